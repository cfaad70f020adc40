// A frame of the demo table through the SDL backend (offscreen, software renderer, no
// framebuffer acceleration) next to a bare SDL loop that draws the same textures at the
// same places: the difference is what the engine adds (scene walk, layout, sorting,
// draw-list building, caches). The ratio benchmark runs both in turns and reports it.
#include "engine/FrameDriver.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/FakePlatform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/PixelFilter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "levelplay/LevelBehaviour.h"
#include "levelplay/LevelPlayInstaller.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;

// The level scene in a world drawn by the SDL backend.
struct EngineTable {
    std::unique_ptr<Engine::SdlBackend> backend;
    Engine::FakeWallClock clock;
    Engine::FakePlatform platform;
    std::unique_ptr<Engine::World> world;
    // The table's world is current for its set-up too.
    std::unique_ptr<Engine::World::Scope> scope;
    std::unique_ptr<Engine::FrameDriver> driver;

    EngineTable()
    {
        Engine::SdlBackend::UseOffscreenDrivers();
        backend = Engine::SdlBackend::Create({ Width, Height, "bench", false });
        world = std::make_unique<Engine::World>(*backend, clock, platform.View());
        scope = std::make_unique<Engine::World::Scope>(*world);
        driver = std::make_unique<Engine::FrameDriver>(*world, clock);
        MyGame::LevelPlay::RegisterLevelTemplates(world->GetTemplates());
        world->GetScenes().Register("Level", MyGame::LevelPlay::LevelBehaviour::BuildScene);
        world->LoadScene("Level");
        // Past the first frames, so textures and text lines are loaded.
        driver->Step(10);
    }
    void Frame() { driver->Step(1); }
};

// The same picture drawn by hand, as well as a hand-written loop could: every part loaded
// up front as 32-bit ARGB at the size it is drawn, opaque ones unblended, one copy per
// draw command of the engine's list.
struct BareLoop {
    struct Item {
        SDL_Texture* texture = nullptr;
        SDL_Rect source {};
        bool wholeTexture = true;
        SDL_FRect target {};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color {};
    };
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<std::string, SDL_Texture*> textures;
    std::vector<Item> items;
    SDL_Color clear {};

    static bool Opaque(SDL_Surface* image)
    {
        for (int y = 0; y < image->h; ++y) {
            const auto* row
                = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
            for (int x = 0; x < image->w; ++x)
                if ((row[x] >> 24) != 0xffu)
                    return false;
        }
        return true;
    }

    explicit BareLoop(Engine::World& world)
    {
        window = SDL_CreateWindow("bare", 0, 0, Width, Height, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        TTF_Init();
        Engine::DrawList list;
        Engine::SceneRenderer::CollectFrame(world, list);
        auto byte = [](float c) { return static_cast<Uint8>(std::lround(c * 255)); };
        clear = { byte(list.clearColor.r), byte(list.clearColor.g), byte(list.clearColor.b), 255 };
        std::map<std::pair<std::string, int>, TTF_Font*> fonts;
        std::map<std::string, SDL_Surface*> images;
        for (const Engine::DrawCommand& command : list.commands) {
            Item item;
            item.color = { byte(command.color.r), byte(command.color.g), byte(command.color.b), byte(command.color.a) };
            item.angle = command.angle;
            item.flip = static_cast<SDL_RendererFlip>(
                (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0));
            item.target = { command.center.x - command.size.x / 2, command.center.y - command.size.y / 2,
                command.size.x, command.size.y };
            if (command.kind == Engine::DrawCommand::Kind::Sprite && command.sprite) {
                SDL_Surface*& image = images[command.sprite->path];
                if (!image) {
                    SDL_Surface* loaded = IMG_Load(command.sprite->path.c_str());
                    image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(loaded);
                }
                SDL_Rect part { 0, 0, image->w, image->h };
                if (command.source.width > 0)
                    part = { static_cast<int>(command.source.x), static_cast<int>(command.source.y),
                        static_cast<int>(command.source.width), static_cast<int>(command.source.height) };
                // Each part at the size it is drawn, as a hand-written loop would prepare it.
                int width = static_cast<int>(std::lround(item.target.w)),
                    height = static_cast<int>(std::lround(item.target.h));
                SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
                SDL_BlitScaled(image, &part, sized, nullptr);
                item.texture = SDL_CreateTextureFromSurface(renderer, sized);
                SDL_FreeSurface(sized);
                SDL_SetTextureBlendMode(item.texture,
                    Opaque(image) && command.color == Engine::Color::White() ? SDL_BLENDMODE_NONE
                                                                             : SDL_BLENDMODE_BLEND);
                item.target = { std::round(item.target.x), std::round(item.target.y), static_cast<float>(width),
                    static_cast<float>(height) };
                textures["part " + std::to_string(items.size())] = item.texture;
            } else if (command.kind == Engine::DrawCommand::Kind::Text) {
                TTF_Font*& font = fonts[{ *command.font, command.pixelSize }];
                if (!font)
                    font = TTF_OpenFont(Engine::Fonts::PathOf(*command.font).c_str(), command.pixelSize);
                SDL_Surface* surface
                    = TTF_RenderUTF8_Blended(font, command.text->c_str(), SDL_Color { 255, 255, 255, 255 });
                item.texture = SDL_CreateTextureFromSurface(renderer, surface);
                item.target.w = static_cast<float>(surface->w);
                item.target.h = static_cast<float>(surface->h);
                SDL_FreeSurface(surface);
                textures["text " + std::to_string(items.size())] = item.texture;
            } else {
                continue;
            }
            items.push_back(item);
        }
        for (auto& [key, font] : fonts)
            TTF_CloseFont(font);
        for (auto& [key, image] : images)
            SDL_FreeSurface(image);
    }
    ~BareLoop()
    {
        for (auto& [key, texture] : textures)
            SDL_DestroyTexture(texture);
        TTF_Quit();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    void Frame()
    {
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
        for (const Item& item : items) {
            SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
            SDL_SetTextureAlphaMod(item.texture, item.color.a);
            const SDL_Rect* source = item.wholeTexture ? nullptr : &item.source;
            if (item.angle == 0 && item.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer, item.texture, source, &item.target);
            else
                SDL_RenderCopyExF(renderer, item.texture, source, &item.target, item.angle, nullptr, item.flip);
        }
        SDL_RenderPresent(renderer);
    }
};

void BM_LevelSceneFrame(benchmark::State& state)
{
    EngineTable table;
    for (auto _ : state)
        table.Frame();
}
BENCHMARK(BM_LevelSceneFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlLoopSameTextures(benchmark::State& state)
{
    EngineTable table;
    BareLoop bare(*table.world);
    state.counters["draws"] = static_cast<double>(bare.items.size());
    for (auto _ : state)
        bare.Frame();
}
BENCHMARK(BM_BareSdlLoopSameTextures)->Unit(benchmark::kMillisecond);

// Both in turns, in one run, since the machine is noisy: the engine frame's time over the
// bare loop's. The goal is at most 1.3.
void BM_LevelSceneOverBareLoopRatio(benchmark::State& state)
{
    EngineTable table;
    BareLoop bare(*table.world);
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        table.Frame();
        auto middle = Clock::now();
        bare.Frame();
        auto end = Clock::now();
        engineSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    state.counters["engine_ms"] = engineSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareSeconds * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelSceneOverBareLoopRatio)->Unit(benchmark::kMillisecond)->MinTime(3);

// The overlay's blur of a screen-sized snapshot with the default three passes (six
// filterings), the hitch a window with blur adds when it opens.
void BM_BlurThreePassesFullScreen(benchmark::State& state)
{
    std::vector<std::uint32_t> a(static_cast<std::size_t>(Width) * Height, 0xff2e7d4fu), b;
    for (std::size_t i = 0; i < a.size(); i += 7)
        a[i] = 0xffffffffu;
    const std::array<Engine::Vector2, 4> taps { { { -0.5f, -0.5f }, { -0.5f, 0.5f }, { 0.5f, 0.5f },
        { 0.5f, -0.5f } } };
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            Engine::FilterFourTaps(a, b, Width, Height, taps);
            Engine::FilterFourTaps(b, a, Width, Height, taps);
        }
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_BlurThreePassesFullScreen)->Unit(benchmark::kMillisecond);

}
