#pragma once
#include "engine/ui/TextMeasurer.h"

#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace Engine {

class World;

// Open TrueType fonts by name and pixel size (see Fonts), kept until the cache goes.
// Holds SDL_ttf open while it lives; a font that cannot be opened falls back to the
// default font, and is reported once.
class TtfFonts {
public:
    TtfFonts();
    ~TtfFonts();
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    bool IsReady() const { return _ready; }
    // nullptr when not even the default font opens.
    _TTF_Font* Get(const std::string& name, int pixelSize);

private:
    bool _ready = false;
    std::map<std::pair<std::string, int>, _TTF_Font*> _fonts;
    std::map<std::string, bool> _warned;
};

// Measures with the real fonts, so layouts match what the SDL backend draws. Works without
// a window (SDL_ttf needs no video), so headless tests can check that texts fit.
class TtfTextMeasurer final : public ITextMeasurer {
public:
    explicit TtfTextMeasurer(TtfFonts& fonts)
        : _fonts(fonts)
    {
    }

    float Advance(const std::string& font, int pixelSize, char32_t previous, char32_t codepoint) override;
    float LineHeight(const std::string& font, int pixelSize) override;

private:
    TtfFonts& _fonts;
    ApproximateTextMeasurer _fallback;
};

// A measurer with its own fonts (tests), installed in the current world, if there is one,
// for its lifetime; worlds made later take it with TextMeasurement::Set(&Measurer()).
class ScopedTtfMeasurement {
public:
    ScopedTtfMeasurement();
    ~ScopedTtfMeasurement();
    ScopedTtfMeasurement(const ScopedTtfMeasurement&) = delete;
    ScopedTtfMeasurement& operator=(const ScopedTtfMeasurement&) = delete;

    ITextMeasurer& Measurer() { return _measurer; }

private:
    TtfFonts _fonts;
    TtfTextMeasurer _measurer { _fonts };
    World* _world = nullptr;
    ITextMeasurer* _previous = nullptr;
};

}
