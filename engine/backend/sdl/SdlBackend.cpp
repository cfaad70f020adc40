/*
 * Shows draw lists in an SDL window and turns SDL events into the engine's input. UpdateScreen
 * fits a portrait game area into the window and tells the Screen its size; Present collects the
 * world's commands, draws them inside that area and advances the frame counter by which the caches
 * age. Impl holds the SDL objects and is also the render device, whose targets keep their pixels
 * in memory and are uploaded to a texture when drawn. Textures depend on the renderer, so Impl
 * destroys them first. SDL's renderer is a state machine: viewport, blend mode, tint and scale
 * persist between calls, and much of the order below follows from that.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/Math.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/backend/sdl/TtfTextMeasurer.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelFilter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/TriangleMesh.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

namespace Engine {

namespace {

// Around the game area when the window is not of its shape: the page's background.
constexpr SDL_Color BorderColor { 0x10, 0x14, 0x12, 0xff };

Uint8 ToByte(float channel)
{
    // Clamping comes after rounding, so values outside 0 to 1 saturate: 1.5 gives 383 and then
    // 255, and -0.2 gives -51 and then 0.
    return static_cast<Uint8>(std::clamp(static_cast<int>(std::lround(channel * 255)), 0, 255));
}

SDL_Color ToSdl(Color color)
{
    return { ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a) };
}

// Loads a PNG as 32-bit ARGB, the software renderer's own format, so copies take its fast
// blitters rather than converting every pixel on every frame.
SDL_Texture* LoadArgbTexture(SDL_Renderer* renderer, const std::string& path, bool& opaque)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    // The converted surface is a separate one, so the loaded original can be freed at once,
    // whether or not the conversion worked.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return nullptr;
    opaque = true;
    SDL_LockSurface(argb);
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width * 4. Alpha is the
    // top byte of an ARGB pixel; the first one below 255 settles the question and ends both loops.
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xffu) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb);
    SDL_FreeSurface(argb);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Text textures unused for this many frames are dropped.
constexpr int TextCacheFrames = 300;

struct LoadedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Every pixel fully opaque: copied without blending when drawn untinted.
    bool opaque = false;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int lastUsed = 0;
};

// A texture part drawn at one size, kept so the software renderer blits it unscaled.
struct ScaledKey {
    // The texture is compared by address. Once it is destroyed SDL may give a new texture the same
    // address, so entries must be dropped with ForgetScaled before the texture goes.
    SDL_Texture* texture;
    int x, y, w, h, width, height;
    friend bool operator<(const ScaledKey& a, const ScaledKey& b)
    {
        return std::tie(a.texture, a.x, a.y, a.w, a.h, a.width, a.height)
            < std::tie(b.texture, b.x, b.y, b.w, b.h, b.width, b.height);
    }
};
struct ScaledTexture {
    SDL_Texture* texture = nullptr;
    int uses = 0;
    int lastUsed = 0;
};
// Scaled copies unused for this many frames are dropped.
constexpr int ScaledCacheFrames = 120;

// Destroys the textures of the cache entries `drop` picks and forgets the entries.
template <class Cache, class Drop> void DropCached(Cache& cache, Drop drop)
{
    // erase returns the next entry, so the iterator moves on by itself just when nothing was
    // erased. An entry may hold no texture, such as text that failed to render or a scaled size
    // seen once.
    for (auto it = cache.begin(); it != cache.end();)
        if (drop(*it)) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
}

// A pixel image's texture, made again when the image's version changes.
struct PixelTexture {
    SDL_Texture* texture = nullptr;
    // Starts at -1 to mark an entry that has received no image yet.
    int version = -1;
};

struct Target {
    int width = 0;
    int height = 0;
    // The picture itself, one ARGB value per pixel, row by row. display is a texture made from it
    // on demand, and dirty says that the texture lags behind.
    std::vector<std::uint32_t> pixels;
    SDL_Texture* display = nullptr;
    bool dirty = true;
};

}

struct SdlBackend::Impl final : IRenderDevice {
    SdlWindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool imageReady = false;
    std::unique_ptr<TtfFonts> fonts;
    std::unique_ptr<TtfTextMeasurer> measurer;
    std::unordered_map<std::string, LoadedTexture> textures;
    std::unordered_map<std::string, TextTexture> texts;
    std::map<int, Target> targets;
    std::map<ScaledKey, ScaledTexture> scaled;
    std::unordered_map<int, PixelTexture> pixelTextures;
    // The software renderer scales (and blends) per pixel on every copy; scaled copies of
    // what is drawn at the same size frame after frame make those copies plain blits.
    bool cacheScaled = false;
    // Target ids count up from 1 and are not reused, so an id kept after ReleaseTarget finds
    // nothing instead of somebody else's target.
    int nextTarget = 1;
    int frame = 0;
    int presented = 0;
    DrawList list;
    // Height over width of the game area, chosen when a scene loads; 0 before the first.
    float shape = 0;
    // The game area in output pixels.
    SDL_Rect area {};

    ~Impl() override
    {
        // Textures belong to the renderer and the renderer to the window, so they go in that
        // order. The measurer was built on the fonts and goes before them. The null checks let
        // this also clean up after a Create that stopped halfway.
        for (auto& [id, target] : targets)
            if (target.display)
                SDL_DestroyTexture(target.display);
        for (auto& [key, text] : texts)
            if (text.texture)
                SDL_DestroyTexture(text.texture);
        for (auto& [key, copy] : scaled)
            if (copy.texture)
                SDL_DestroyTexture(copy.texture);
        for (auto& [path, loaded] : textures)
            if (loaded.texture)
                SDL_DestroyTexture(loaded.texture);
        for (auto& [id, image] : pixelTextures)
            if (image.texture)
                SDL_DestroyTexture(image.texture);
        measurer.reset();
        fonts.reset();
        if (imageReady)
            IMG_Quit();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // A pointer's window point in the game area's pixels.
    Vector2 ToPixels(int x, int y) const
    {
        // On high-density displays the window is measured in points and the output in pixels. With
        // a 400-point window, an 800-pixel output and an area at x 50, point 100 becomes 200 and
        // then 150. A point on the border gives a value below zero or beyond the area.
        int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        return { static_cast<float>(x) * static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1))
                - static_cast<float>(area.x),
            static_cast<float>(y) * static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1))
                - static_cast<float>(area.y) };
    }

    // Fits the game area into the output; a new shape only when the screen allows one.
    void UpdateArea(const Screen& screen, int width, int height)
    {
        // A phone's portrait screens, from 9:16 to 9:21.
        constexpr float TallestShape = 21.0f / 9.0f, ShortestShape = 16.0f / 9.0f;
        width = std::max(width, 1);
        height = std::max(height, 1);
        // The shape stays as chosen while the screen holds it closed, so resizing the window in
        // the middle of a scene changes the area's size and borders but not its proportions.
        if (shape == 0 || screen.IsShapeOpen())
            shape = std::clamp(static_cast<float>(height) / static_cast<float>(width), ShortestShape, TallestShape);
        // Tries the full width first and falls back to the full height. A 1600 x 900 output has
        // shape 0.56, clamped to 1.78; that would need 2844 rows, so the area becomes 506 x 900 at
        // x 547. A 1000 x 3000 output is clamped to 2.33 and gives 1000 x 2333 at y 333.
        int areaWidth = width, areaHeight = static_cast<int>(std::lround(static_cast<float>(width) * shape));
        if (areaHeight > height) {
            areaHeight = height;
            areaWidth = std::min(width, static_cast<int>(std::lround(static_cast<float>(height) / shape)));
        }
        area = { (width - areaWidth) / 2, (height - areaHeight) / 2, std::max(areaWidth, 1), std::max(areaHeight, 1) };
    }

    // --- Resources ---

    const LoadedTexture& Texture(const std::string& path)
    {
        // Failures are stored as well, with a null texture, so a missing file is warned about once
        // and not read again on each frame. The returned reference stays good as the map grows,
        // because unordered_map does not move its elements.
        auto it = textures.find(path);
        if (it != textures.end())
            return it->second;
        LoadedTexture loaded;
        loaded.texture = LoadArgbTexture(renderer, path, loaded.opaque);
        if (loaded.texture)
            SDL_QueryTexture(loaded.texture, nullptr, nullptr, &loaded.width, &loaded.height);
        else
            Log::Warning(Str("image ", path, " could not be loaded (", IMG_GetError(), "); drawn as a magenta box"));
        return textures.emplace(path, loaded).first->second;
    }

    TextTexture* TextLine(const std::string& font, int pixelSize, const std::string& text)
    {
        // The separators keep the parts apart: without them size 1 with the text "2x" and size 12
        // with the text "x" would share one key.
        std::string key = Str(font, '\x1f', pixelSize, '\x1f', text);
        auto it = texts.find(key);
        if (it == texts.end()) {
            TextTexture made;
            if (TTF_Font* ttf = fonts ? fonts->Get(font, pixelSize) : nullptr)
                if (SDL_Surface* surface
                    = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color { 255, 255, 255, 255 })) {
                    made.texture = SDL_CreateTextureFromSurface(renderer, surface);
                    made.width = surface->w;
                    made.height = surface->h;
                    SDL_FreeSurface(surface);
                    if (made.texture)
                        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                }
            it = texts.emplace(std::move(key), made).first;
        }
        // Each request counts as use, including one for a text that could not be rendered. Such an
        // entry stays empty, and is not tried again until it has gone unused long enough to be
        // dropped.
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    void DropOldTexts()
    {
        DropCached(texts, [this](const auto& entry) { return frame - entry.second.lastUsed > TextCacheFrames; });
    }

    void DropOldScaled()
    {
        DropCached(scaled, [this](const auto& entry) { return frame - entry.second.lastUsed > ScaledCacheFrames; });
    }

    void ForgetScaled(SDL_Texture* texture)
    {
        DropCached(scaled, [texture](const auto& entry) { return entry.first.texture == texture; });
    }

    // The part of `texture` scaled to width x height, made on its second use in a row of
    // frames (a size that changes every frame, as in a flip, is not worth a copy).
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height)
    {
        ScaledTexture& entry = scaled[{ texture, source.x, source.y, source.w, source.h, width, height }];
        // The count goes on if the last use was in this frame or the one before, and restarts at 1
        // otherwise. Uses in frames 10 and 11 give 1 and 2, so the copy is made in frame 11; uses
        // in frames 10 and 12 give 1 and 1. Two draws within one frame also reach 2.
        entry.uses = entry.lastUsed >= frame - 1 ? entry.uses + 1 : 1;
        entry.lastUsed = frame;
        if (entry.texture || entry.uses < 2)
            return entry.texture;
        SDL_Texture* copy
            = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        // The source's tint has not been touched yet, so Copy can still fall back to drawing it
        // directly.
        if (!copy)
            return nullptr;
        // Target and blend mode are saved because this runs in the middle of drawing a list,
        // possibly into a camera's canvas.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        SDL_SetRenderTarget(renderer, copy);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // The pixels are transferred as they are, alpha included and without tint. Blending here
        // would mix them with the cleared background, and a tint baked in now would be applied
        // again when the copy is drawn.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopy(renderer, texture, &source, nullptr);
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetRenderTarget(renderer, previous);
        // Draw works with this mode, and untextured geometry such as Fill takes its blending from
        // it.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(copy, mode);
        entry.texture = copy;
        return copy;
    }

    SDL_Texture* TargetTexture(Target& target)
    {
        if (!target.display) {
            target.display = SDL_CreateTexture(
                renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, target.width, target.height);
            if (!target.display)
                return nullptr;
            SDL_SetTextureBlendMode(target.display, SDL_BLENDMODE_BLEND);
            target.dirty = true;
        }
        if (target.dirty) {
            // The last argument is the length of a row in bytes, four per pixel. Scaled copies
            // made from the earlier content are dropped along with it, or they would go on showing
            // the old picture.
            SDL_UpdateTexture(target.display, nullptr, target.pixels.data(), target.width * 4);
            ForgetScaled(target.display);
            target.dirty = false;
        }
        return target.display;
    }

    // --- Drawing ---

    void Fill(const DrawCommand& command, Color color)
    {
        SDL_Color c = ToSdl(color);
        // Angles are in degrees. With y pointing down, a positive angle turns the box clockwise,
        // as SDL_RenderCopyExF does for images: at 90 degrees the corner (-hx, -hy) lands at (hy,
        // -hx), the top right.
        float radians = command.angle * 3.14159265358979f / 180.0f;
        float cosine = std::cos(radians), sine = std::sin(radians);
        float hx = command.size.x / 2, hy = command.size.y / 2;
        const float corners[4][2] = { { -hx, -hy }, { hx, -hy }, { hx, hy }, { -hx, hy } };
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = { command.center.x + corners[i][0] * cosine - corners[i][1] * sine,
                command.center.y + corners[i][0] * sine + corners[i][1] * cosine };
            vertices[i].color = c;
            vertices[i].tex_coord = { 0, 0 };
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int indices[6] = { 0, 1, 2, 0, 2, 3 };
        SDL_RenderGeometry(renderer, nullptr, vertices, 4, indices, 6);
    }

    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, const DrawCommand& command,
        const SDL_FPoint* pivot = nullptr)
    {
        SDL_Color c = ToSdl(command.color);
        // The modulation is stored on the texture, which many commands share, so it is set for
        // each draw, even for plain white.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        int flip = (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
        // Angles under a hundredth of a degree count as none, which keeps rounding noise from
        // forcing the slower rotated copy.
        bool straight = std::fabs(command.angle) < 0.01f && flip == 0;
        if (straight && cacheScaled && source) {
            int width = static_cast<int>(std::lround(target.w)), height = static_cast<int>(std::lround(target.h));
            float scaleX = 1, scaleY = 1;
            SDL_RenderGetScale(renderer, &scaleX, &scaleY);
            // A copy pays off just when the size really changes. Under another render scale, as in
            // RenderCamera, SDL would stretch it once more, so the cache is left aside there.
            if ((width != source->w || height != source->h) && width > 0 && height > 0 && scaleX == 1 && scaleY == 1)
                if (SDL_Texture* copy = ScaledCopy(texture, *source, width, height)) {
                    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                    SDL_GetTextureBlendMode(texture, &mode);
                    SDL_SetTextureBlendMode(copy, mode);
                    SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(copy, c.a);
                    // Rounded to whole pixels, so that the prepared copy is placed without any
                    // resampling.
                    SDL_Rect at { static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)),
                        width, height };
                    SDL_RenderCopy(renderer, copy, nullptr, &at);
                    return;
                }
        }
        // The plain copy is much cheaper on the software renderer.
        if (straight)
            SDL_RenderCopyF(renderer, texture, source, &target);
        else
            SDL_RenderCopyExF(
                renderer, texture, source, &target, command.angle, pivot, static_cast<SDL_RendererFlip>(flip));
    }

    static SDL_FRect Box(const DrawCommand& command)
    {
        return { command.center.x - command.size.x / 2, command.center.y - command.size.y / 2, command.size.x,
            command.size.y };
    }

    void DrawSprite(const DrawCommand& command)
    {
        const LoadedTexture* loaded = command.sprite ? &Texture(command.sprite->path) : nullptr;
        // A command without a sprite is a plain coloured box. A sprite whose image failed to load
        // shows the placeholder colour, but keeps the command's alpha so that it fades like the
        // real one.
        if (!loaded || !loaded->texture) {
            Fill(command, command.sprite ? PlaceholderColor.WithAlpha(command.color.a) : command.color);
            return;
        }
        SDL_Rect source { 0, 0, loaded->width, loaded->height };
        if (command.source.width > 0 && command.source.height > 0 && command.sprite->size.x > 0
            && command.sprite->size.y > 0) {
            // The source rectangle is in the sprite's catalogue units, and the file may have
            // another resolution. With a sprite 100 wide and a file 200 wide, kx is 2, so x 10 and
            // width 20 become 20 and 40. The lower bound of 1 keeps a thin part from vanishing.
            float kx = static_cast<float>(loaded->width) / command.sprite->size.x;
            float ky = static_cast<float>(loaded->height) / command.sprite->size.y;
            source = { static_cast<int>(std::lround(command.source.x * kx)),
                static_cast<int>(std::lround(command.source.y * ky)),
                std::max(1, static_cast<int>(std::lround(command.source.width * kx))),
                std::max(1, static_cast<int>(std::lround(command.source.height * ky))) };
        }
        // An opaque image drawn untinted needs no blending: a plain copy.
        bool plain = loaded->opaque && command.color == Color::White();
        // Set before Copy, which passes the mode on to a scaled copy. It is set for each draw
        // because a tinted draw of the same image needs blending.
        SDL_SetTextureBlendMode(loaded->texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        Copy(loaded->texture, &source, Box(command), command);
    }

    void DrawText(const DrawCommand& command)
    {
        if (!command.text || !command.font)
            return;
        TextTexture* line = TextLine(*command.font, command.pixelSize, *command.text);
        if (!line)
            return;
        // The text keeps its measured size and is not stretched to the box: it begins at the box's
        // left edge and is centred vertically.
        float width = static_cast<float>(line->width) * command.scale;
        float height = static_cast<float>(line->height) * command.scale;
        SDL_FRect box = Box(command);
        SDL_FRect target { box.x, box.y + (box.h - height) / 2, width, height };
        // SDL measures the pivot from the target's corner. For a box centred at (50, 20), 100 x 40
        // in size, with text 20 high, the target starts at (0, 10) and the pivot is (50, 10), so
        // the text turns about the box's centre and not its own.
        SDL_FPoint pivot { command.center.x - target.x, command.center.y - target.y };
        // The null source keeps text out of the scaled cache, so DropOldTexts can destroy a text
        // texture without looking for copies of it.
        Copy(line->texture, nullptr, target, command, &pivot);
    }

    void DrawTarget(const DrawCommand& command)
    {
        auto it = targets.find(command.target);
        if (it == targets.end())
            return;
        if (SDL_Texture* texture = TargetTexture(it->second)) {
            SDL_Rect whole { 0, 0, it->second.width, it->second.height };
            Copy(texture, &whole, Box(command), command);
        }
    }

    SDL_Texture* TextureOf(const PixelImage& image)
    {
        PixelTexture& cached = pixelTextures[image.id];
        if (cached.texture && cached.version == image.version)
            return cached.texture;
        if (cached.texture)
            SDL_DestroyTexture(cached.texture);
        // Clears the pointer just destroyed, so that the early returns below cannot leave it in
        // the cache.
        cached = {};
        std::size_t bytes = static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
        // The upload reads four bytes per pixel, so a 2 x 3 image must hold exactly 24. Any other
        // size, zero included, gives no texture, and the triangles are then drawn in their vertex
        // colours alone.
        if (bytes == 0 || image.rgba.size() != bytes)
            return nullptr;
        cached.texture
            = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!cached.texture) {
            Log::Warning(
                Str("window: no texture for a ", image.width, " x ", image.height, " image (", SDL_GetError(), ")"));
            return nullptr;
        }
        SDL_UpdateTexture(cached.texture, nullptr, image.rgba.data(), image.width * 4);
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        cached.version = image.version;
        return cached.texture;
    }

    void DrawTriangles(const DrawCommand& command)
    {
        const TriangleMesh* mesh = command.mesh;
        if (!mesh || mesh->vertices.empty() || mesh->indices.empty())
            return;
        SDL_Texture* texture = mesh->image ? TextureOf(*mesh->image) : nullptr;
        bool clipped = mesh->clip.width > 0 && mesh->clip.height > 0;
        if (clipped) {
            SDL_Rect clip { static_cast<int>(mesh->clip.x), static_cast<int>(mesh->clip.y),
                static_cast<int>(std::ceil(mesh->clip.width)), static_cast<int>(std::ceil(mesh->clip.height)) };
            SDL_RenderSetClipRect(renderer, &clip);
        }
        // SDL reads positions, colours and texture coordinates straight out of the vertex array,
        // one stride apart. The colour is taken as four bytes from r onwards, so r, g, b and a
        // must stay adjacent and in that order in TriangleVertex.
        const TriangleVertex& first = mesh->vertices.front();
        constexpr int stride = static_cast<int>(sizeof(TriangleVertex));
        // SDL refuses indices past the vertex count itself, so a bad mesh draws nothing.
        SDL_RenderGeometryRaw(renderer, texture, &first.position.x, stride,
            reinterpret_cast<const SDL_Color*>(&first.r), stride, &first.uv.x, stride,
            static_cast<int>(mesh->vertices.size()), mesh->indices.data(), static_cast<int>(mesh->indices.size()),
            static_cast<int>(sizeof(int)));
        // The clip would otherwise stay in force for the commands that follow.
        if (clipped)
            SDL_RenderSetClipRect(renderer, nullptr);
    }

    void Draw(const DrawList& drawList)
    {
        // A world that never asked for the screen (tests drawing a headless world) is drawn
        // over the whole window.
        if (shape == 0) {
            int width = 1, height = 1;
            // The shape stays 0 here, so this is worked out again on each draw until UpdateScreen
            // has set one.
            SDL_GetRendererOutputSize(renderer, &width, &height);
            area = { 0, 0, std::max(width, 1), std::max(height, 1) };
        }
        // The border, then the game area in its own colour; a clear would ignore the viewport.
        SDL_RenderSetViewport(renderer, nullptr);
        // Without blending the two colours replace whatever was there, alpha included.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, BorderColor.r, BorderColor.g, BorderColor.b, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetViewport(renderer, &area);
        SDL_Color clear = ToSdl(drawList.clearColor);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_Rect whole { 0, 0, area.w, area.h };
        SDL_RenderFillRect(renderer, &whole);
        // The commands rely on this: untextured triangles use the renderer's blend mode, and with
        // none a translucent fill would overwrite what lies below it.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Commands are drawn in list order, so later ones cover earlier ones.
        for (const DrawCommand& command : drawList.commands) {
            switch (command.kind) {
            case DrawCommand::Kind::Sprite:
                DrawSprite(command);
                break;
            case DrawCommand::Kind::Fill:
                Fill(command, command.color);
                break;
            case DrawCommand::Kind::Text:
                DrawText(command);
                break;
            case DrawCommand::Kind::RenderTarget:
                DrawTarget(command);
                break;
            case DrawCommand::Kind::Triangles:
                DrawTriangles(command);
                break;
            }
        }
    }

    std::optional<FramePixels> ReadPixels(int width, int height)
    {
        FramePixels pixels;
        pixels.width = width;
        pixels.height = height;
        // SDL writes rows of width * 4 bytes for the whole output, so the caller must pass the
        // output's real size, as CaptureFrame does.
        pixels.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // The whole window, border included: a read covers only the viewport.
        SDL_RenderSetViewport(renderer, nullptr);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.argb.data(), width * 4) != 0) {
            Log::Warning(Str("window: could not read the frame's pixels (", SDL_GetError(), ")"));
            return std::nullopt;
        }
        return pixels;
    }

    // --- IRenderDevice ---

    int CreateTarget(int width, int height) override
    {
        Target target;
        target.width = std::max(width, 1);
        target.height = std::max(height, 1);
        // Zero is fully transparent, so a target drawn before anything was rendered into it shows
        // nothing.
        target.pixels.assign(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height), 0);
        int id = nextTarget++;
        targets.emplace(id, std::move(target));
        return id;
    }

    void ReleaseTarget(int id) override
    {
        auto it = targets.find(id);
        if (it == targets.end())
            return;
        if (it->second.display) {
            // Has to come before the destruction, because the scaled copies are looked up by this
            // texture's address.
            ForgetScaled(it->second.display);
            SDL_DestroyTexture(it->second.display);
        }
        targets.erase(it);
    }

    void RenderCamera(World& world, std::uint32_t layerMask, int id) override
    {
        auto it = targets.find(id);
        if (it == targets.end())
            return;
        Target& target = it->second;
        // The canvas lives just for this call. What lasts is target.pixels, which CopyTarget and
        // FilterTarget can work on without the renderer.
        SDL_Texture* canvas = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, target.width, target.height);
        if (!canvas) {
            Log::Warning(Str(
                "window: no off-screen texture of ", target.width, " x ", target.height, " (", SDL_GetError(), ")"));
            return;
        }
        SDL_SetRenderTarget(renderer, canvas);
        const Screen& screen = world.GetScreen();
        // The commands are in screen pixels, so the renderer shrinks or stretches them: a target
        // 200 wide for a screen 1000 wide gives 0.2.
        SDL_RenderSetScale(renderer, static_cast<float>(target.width) / static_cast<float>(screen.GetWidth()),
            static_cast<float>(target.height) / static_cast<float>(screen.GetHeight()));
        DrawList pass;
        SceneRenderer::Collect(world, pass, { layerMask, false });
        Draw(pass);
        SDL_RenderSetScale(renderer, 1, 1);
        // Reading takes place while the canvas is still the render target; after the switch below
        // the same call would read the window.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, target.pixels.data(), target.width * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(canvas);
        target.dirty = true;
    }

    void CopyTarget(int from, int to) override
    {
        auto source = targets.find(from);
        auto target = targets.find(to);
        if (source == targets.end() || target == targets.end() || from == to)
            return;
        Target& s = source->second;
        Target& t = target->second;
        if (s.width == t.width && s.height == t.height) {
            t.pixels = s.pixels;
        } else {
            // Takes the nearest source pixel by integer division. From width 2 to width 4, the
            // columns 0, 1, 2, 3 read 0, 0, 1, 1. As x stays below t.width, the result stays below
            // s.width.
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x)
                    t.pixels[static_cast<std::size_t>(y * t.width + x)] = s.pixels[static_cast<std::size_t>(
                        (y * s.height / t.height) * s.width + x * s.width / t.width)];
        }
        t.dirty = true;
    }

    void FilterTarget(int from, int to, const std::array<Vector2, 4>& taps) override
    {
        auto source = targets.find(from);
        auto target = targets.find(to);
        if (source == targets.end() || target == targets.end() || from == to)
            return;
        // The filter works on two buffers of one size; for different sizes the picture is copied
        // and resampled without applying the taps.
        if (source->second.width != target->second.width || source->second.height != target->second.height) {
            CopyTarget(from, to);
            return;
        }
        FilterFourTaps(source->second.pixels, target->second.pixels, source->second.width, source->second.height, taps);
        target->second.dirty = true;
    }
};

void SdlBackend::UseOffscreenDrivers()
{
    // SDL reads these variables when its subsystems start, so this must be called before Create
    // and before any audio device is opened. The last argument of 1 replaces values already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    static const std::string runtime = (std::filesystem::temp_directory_path() / "turnup-sdl-runtime").string();
    // With an error_code the two calls below report failure through it rather than by throwing,
    // and the result is not examined. The directory is limited to its owner, as XDG_RUNTIME_DIR is
    // expected to be.
    std::error_code error;
    std::filesystem::create_directories(runtime, error);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, error);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlWindowOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(Str("window: SDL could not start its video (", SDL_GetError(), ")"));
        return nullptr;
    }
    // From here on an early return is enough to clean up, since Impl's destructor releases
    // whatever has been made. It also quits the SDL subsystems, so it must not exist before they
    // have started.
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Art is drawn smaller than its reference size on most screens; smooth it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        std::max(options.width, 1), std::max(options.height, 1), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Log::Error(Str("window: could not open a window (", SDL_GetError(), ")"));
        return nullptr;
    }
    if (options.minimumWidth > 0 || options.minimumHeight > 0)
        SDL_SetWindowMinimumSize(impl->window, std::max(options.minimumWidth, 1), std::max(options.minimumHeight, 1));
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    impl->renderer
        = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    // The software renderer is the fallback where no accelerated one can be made. Both ask for
    // target textures, which ScaledCopy and RenderCamera draw into.
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!impl->renderer) {
        Log::Error(Str("window: no renderer is available (", SDL_GetError(), ")"));
        return nullptr;
    }
    // IMG_Init returns the formats that are ready, so the PNG bit is tested by itself. A failure
    // here is no reason to stop: sprites then appear as placeholder boxes.
    impl->imageReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!impl->imageReady)
        Log::Warning(Str("window: PNG loading is unavailable (", IMG_GetError(), "); images show as magenta boxes"));
    impl->fonts = std::make_unique<TtfFonts>();
    // The measurer refers to the fonts, so they must outlive it. Without usable fonts it stays
    // null, and GetTextMeasurer returns null.
    if (impl->fonts->IsReady()) {
        impl->measurer = std::make_unique<TtfTextMeasurer>(*impl->fonts);
    }
    SDL_RendererInfo info;
    impl->cacheScaled = SDL_GetRendererInfo(impl->renderer, &info) == 0 && std::string(info.name) == "software";
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::PollInput(std::vector<InputEvent>& events)
{
    SDL_Event event;
    // Drains SDL's queue completely, so that no event waits for a later frame.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            events.push_back(InputEvent::Of(InputEventType::Quit));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                events.push_back(InputEvent::Of(InputEventType::FocusLost));
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                events.push_back(InputEvent::Of(InputEventType::FocusRegained));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            events.push_back(InputEvent::Of(InputEventType::FocusLost));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.push_back(InputEvent::Of(InputEventType::FocusRegained));
            break;
        case SDL_KEYDOWN:
            // Key repeat is skipped so that holding the key sends a single Back. The Android back
            // button is accepted by key symbol or by scancode.
            if (!event.key.repeat
                && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK
                    || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                events.push_back(InputEvent::Of(InputEventType::Back));
            break;
        // Touches arrive as SDL's mouse events too (its touch-to-mouse default), so one
        // finger and the mouse make the same single pointer stream.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                events.push_back(InputEvent::Pointer(
                    event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                    _impl->ToPixels(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on whether or not a button is held; telling a drag from a hover is
            // left to the receiver.
            events.push_back(
                InputEvent::Pointer(InputEventType::PointerMove, _impl->ToPixels(event.motion.x, event.motion.y)));
            break;
        default:
            break;
        }
    }
}

void SdlBackend::UpdateScreen(Screen& screen)
{
    int width = 0, height = 0;
    // On failure the screen keeps its last size, and the area with it.
    if (SDL_GetRendererOutputSize(_impl->renderer, &width, &height) != 0)
        return;
    _impl->UpdateArea(screen, width, height);
    // The game sees the size of its area and not of the window, in keeping with ToPixels, whose
    // points are relative to the same area.
    screen.SetSize(_impl->area.w, _impl->area.h);
}

Rect SdlBackend::GetGameArea() const
{
    // In output pixels, measured from the window's top left. It is empty until UpdateScreen or a
    // first draw has set it.
    const SDL_Rect& area = _impl->area;
    return { static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
        static_cast<float>(area.h) };
}

void SdlBackend::ResizeWindow(int width, int height)
{
    SDL_SetWindowSize(_impl->window, std::max(width, 1), std::max(height, 1));
}

bool SdlBackend::SetWindowIcon(const std::string& path)
{
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Log::Warning(Str("window: the icon ", path, " could not be loaded (", IMG_GetError(), ")"));
        return false;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed straight away.
    SDL_SetWindowIcon(_impl->window, icon);
    SDL_FreeSurface(icon);
    return true;
}

IRenderDevice* SdlBackend::GetRenderDevice()
{
    return _impl.get();
}

ITextMeasurer* SdlBackend::GetTextMeasurer()
{
    return _impl->measurer.get();
}

void SdlBackend::Present(World& world)
{
    SceneRenderer::CollectFrame(world, _impl->list);
    _impl->Draw(_impl->list);
    SDL_RenderPresent(_impl->renderer);
    ++_impl->frame;
    ++_impl->presented;
    // Sweeps the caches once in 60 presents, so a text goes between 301 and 360 frames after its
    // last use, and a scaled copy between 121 and 180.
    if (_impl->frame % 60 == 0) {
        _impl->DropOldTexts();
        _impl->DropOldScaled();
    }
}

std::optional<FramePixels> SdlBackend::CaptureFrame(World& world)
{
    // Draws the world afresh and reads it without presenting, because the buffer's content is
    // undefined after SDL_RenderPresent. The frame counter stays put, so captures do not age the
    // caches.
    SceneRenderer::CollectFrame(world, _impl->list);
    _impl->Draw(_impl->list);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_impl->renderer, &width, &height);
    return _impl->ReadPixels(width, height);
}

bool SdlBackend::SaveScreenshot(World& world, const std::string& path)
{
    auto pixels = CaptureFrame(world);
    return pixels && SavePng(*pixels, path);
}

std::string SdlBackend::GetRendererName() const
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(_impl->renderer, &info) == 0 ? std::string(info.name) : std::string();
}

int SdlBackend::GetPresentedFrames() const
{
    return _impl->presented;
}

bool SavePng(const FramePixels& pixels, const std::string& path)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return false;
    // The surface borrows the pixels and does not copy them, so they must outlive it;
    // SDL_FreeSurface leaves them alone. The const_cast is there because SDL's parameter is not
    // const, while saving just reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.argb.data()),
        pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Warning(Str("screenshot: no surface for ", path, " (", SDL_GetError(), ")"));
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        Log::Warning(Str("screenshot: could not write ", path, " (", IMG_GetError(), ")"));
    SDL_FreeSurface(surface);
    return saved;
}

}
