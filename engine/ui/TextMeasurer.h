#pragma once
#include <string>

namespace Engine {

// Font metrics for laying out text, in pixels at a pixel size. The SDL backend measures
// with the real fonts; without it an approximation keeps headless layouts deterministic.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // The pen's advance for `codepoint` following `previous` (0 at a line's start), kerning included.
    virtual float Advance(const std::string& font, int pixelSize, char32_t previous, char32_t codepoint) = 0;
    // From one line's top to the next.
    virtual float LineHeight(const std::string& font, int pixelSize) = 0;
};

// Every glyph 0.6 of the size wide (spaces 0.3), lines 1.2 of the size apart.
class ApproximateTextMeasurer final : public ITextMeasurer {
public:
    float Advance(const std::string& font, int pixelSize, char32_t previous, char32_t codepoint) override;
    float LineHeight(const std::string& font, int pixelSize) override;
};

// The measurer text layout uses in the current world: one set for the world, else its
// backend's, else the approximation.
class TextMeasurement {
public:
    static ITextMeasurer& Get();
    // A measurer for the current world; nullptr takes it away. Bumps Generation so cached
    // layouts redo.
    static void Set(ITextMeasurer* measurer);
    static ITextMeasurer* GetInstalled();
    static int Generation();
};

}
