#include "engine/ui/TextMeasurer.h"

namespace Engine {

float ApproximateTextMeasurer::Advance(const std::string&, int pixelSize, char32_t, char32_t codepoint)
{
    return static_cast<float>(pixelSize) * (codepoint == U' ' ? 0.3f : 0.6f);
}

float ApproximateTextMeasurer::LineHeight(const std::string&, int pixelSize)
{
    return static_cast<float>(pixelSize) * 1.2f;
}

namespace {
struct MeasurerSlot {
    ITextMeasurer* measurer = nullptr;
    int generation = 0;
};
MeasurerSlot& Slot()
{
    static MeasurerSlot slot;
    return slot;
}
}

ITextMeasurer& TextMeasurement::Get()
{
    static ApproximateTextMeasurer approximate;
    return Slot().measurer ? *Slot().measurer : approximate;
}

void TextMeasurement::Set(ITextMeasurer* measurer)
{
    Slot().measurer = measurer;
    ++Slot().generation;
}

int TextMeasurement::Generation()
{
    return Slot().generation;
}

}
