/*
 * Chooses the font metrics for the current world and supplies a fixed-proportion fallback when
 * there are no real ones. The choice and its change counter sit in one slot among the world's
 * services, which each call looks up afresh.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/Backend.h"
#include "engine/World.h"

namespace Engine {

float ApproximateTextMeasurer::Advance(const std::string&, int pixelSize, char32_t, char32_t codepoint)
{
    // At size 20 a letter advances 12 and a space 6, whatever the font.
    return static_cast<float>(pixelSize) * (codepoint == U' ' ? 0.3f : 0.6f);
}

float ApproximateTextMeasurer::LineHeight(const std::string&, int pixelSize)
{
    return static_cast<float>(pixelSize) * 1.2f;
}

namespace {
// The current world's choice of measurer.
struct MeasurerSlot {
    ITextMeasurer* measurer = nullptr;
    int generation = 0;
    ApproximateTextMeasurer approximate;
};
MeasurerSlot& Slot()
{
    return World::CurrentServices().Get<MeasurerSlot>();
}
}

ITextMeasurer& TextMeasurement::Get()
{
    MeasurerSlot& slot = Slot();
    if (slot.measurer)
        return *slot.measurer;
    World* world = World::Current();
    ITextMeasurer* backend = world ? world->GetBackend().GetTextMeasurer() : nullptr;
    return backend ? *backend : slot.approximate;
}

ITextMeasurer* TextMeasurement::GetInstalled()
{
    return Slot().measurer;
}

void TextMeasurement::Set(ITextMeasurer* measurer)
{
    Slot().measurer = measurer;
    // Counts up even when the same pointer is set again.
    ++Slot().generation;
}

int TextMeasurement::Generation()
{
    return Slot().generation;
}

}
