/*
 * Measures text with fonts opened through SDL_ttf. Advance and LineHeight ask TtfFonts::Get for
 * the font on each call and turn to the approximate measurer when it gives null.
 * ScopedTtfMeasurement installs such a measurer in the current world and puts the previous one
 * back when it ends.
 */
#include "engine/backend/sdl/TtfTextMeasurer.h"

#include "engine/World.h"

#include "engine/Log.h"
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

namespace Engine {

TtfFonts::TtfFonts()
{
    _ready = TTF_Init() == 0;
    if (!_ready)
        Log::Warning(Str(
            "text: SDL_ttf could not start (", TTF_GetError(), "); texts are measured approximately and not drawn"));
}

TtfFonts::~TtfFonts()
{
    for (auto& [key, font] : _fonts)
        if (font)
            TTF_CloseFont(font);
    if (_ready)
        TTF_Quit();
}

TTF_Font* TtfFonts::Get(const std::string& name, int pixelSize)
{
    if (!_ready)
        return nullptr;
    auto key = std::make_pair(name, pixelSize);
    // A stored null counts as found, so a request that failed even with the default font is not
    // tried again at that size.
    if (auto it = _fonts.find(key); it != _fonts.end())
        return it->second;
    std::string path = Fonts::PathOf(name);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Keyed by name alone: a missing font asked for at 12 and at 20 pixels logs one warning.
        if (!_warned[name])
            Log::Warning(Str("text: font '", name, "' could not be opened",
                path.empty() ? std::string() : Str(" (", TTF_GetError(), ")"), "; drawn in ", Fonts::DefaultFont));
        _warned[name] = true;
        // This check ends the recursion: when the default font itself fails, null is returned.
        if (name != Fonts::DefaultFont)
            font = Get(Fonts::DefaultFont, pixelSize);
    }
    _fonts[key] = font;
    return font;
}

float TtfTextMeasurer::Advance(const std::string& fontName, int pixelSize, char32_t previous, char32_t codepoint)
{
    TTF_Font* font = _fonts.Get(fontName, pixelSize);
    if (!font)
        return _fallback.Advance(fontName, pixelSize, previous, codepoint);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &advance) != 0)
        return 0;
    // A zero previous means there is no pair to kern. An advance of 10 with a kerning of -1 gives
    // 9.
    int kerning = previous
        ? TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous), static_cast<Uint32>(codepoint))
        : 0;
    return static_cast<float>(advance + kerning);
}

float TtfTextMeasurer::LineHeight(const std::string& fontName, int pixelSize)
{
    TTF_Font* font = _fonts.Get(fontName, pixelSize);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : _fallback.LineHeight(fontName, pixelSize);
}

ScopedTtfMeasurement::ScopedTtfMeasurement()
    : _world(World::Current())
{
    if (!_world)
        return;
    _previous = TextMeasurement::GetInstalled();
    TextMeasurement::Set(&_measurer);
}

ScopedTtfMeasurement::~ScopedTtfMeasurement()
{
    // Restores only while the same world is current and this measurer is still installed, so a
    // measurer set later is not overwritten.
    if (_world && World::Current() == _world && TextMeasurement::GetInstalled() == &_measurer)
        TextMeasurement::Set(_previous);
}

}
