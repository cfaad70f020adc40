#include "engine/backend/sdl/SdlBackend.h"

#include "engine/Log.h"
#include "engine/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace Engine {

namespace {
constexpr SDL_Color TableGreen { 0x1e, 0x5e, 0x3b, 0xff };
constexpr SDL_Color CaptionColour { 0xf5, 0xf0, 0xe1, 0xff };
}

struct SdlBackend::Impl {
    SdlWindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ttfReady = false;
    TTF_Font* font = nullptr;
    SDL_Texture* caption = nullptr;
    int captionWidth = 0;
    int captionHeight = 0;
    // The output height the caption was rendered for; a resize renders it again.
    int captionForHeight = 0;
    bool fontWarned = false;

    ~Impl()
    {
        if (caption)
            SDL_DestroyTexture(caption);
        if (font)
            TTF_CloseFont(font);
        if (ttfReady)
            TTF_Quit();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    Vector2 ToPixels(int x, int y) const
    {
        int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        return { static_cast<float>(x) * static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1)),
            static_cast<float>(y) * static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1)) };
    }

    void RenderCaption(int outputHeight)
    {
        if (options.caption.empty() || !ttfReady || captionForHeight == outputHeight)
            return;
        captionForHeight = outputHeight;
        if (caption) {
            SDL_DestroyTexture(caption);
            caption = nullptr;
        }
        if (font)
            TTF_CloseFont(font);
        font = TTF_OpenFont(options.fontPath.c_str(), std::max(outputHeight / 12, 8));
        if (!font) {
            if (!fontWarned)
                Log::Warning(Str("window: font ", options.fontPath, " not found (", TTF_GetError(),
                    "); the title is not drawn"));
            fontWarned = true;
            return;
        }
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, options.caption.c_str(), CaptionColour);
        if (!surface)
            return;
        caption = SDL_CreateTextureFromSurface(renderer, surface);
        captionWidth = surface->w;
        captionHeight = surface->h;
        SDL_FreeSurface(surface);
    }
};

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlWindowOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(Str("window: SDL could not start its video (", SDL_GetError(), ")"));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Log::Error(Str("window: could not open a window (", SDL_GetError(), ")"));
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::Error(Str("window: no renderer is available (", SDL_GetError(), ")"));
        return nullptr;
    }
    impl->ttfReady = TTF_Init() == 0;
    if (!impl->ttfReady)
        Log::Warning(Str("window: text rendering is unavailable (", TTF_GetError(), ")"));
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) { }

SdlBackend::~SdlBackend() = default;

void SdlBackend::PollInput(std::vector<InputEvent>& events)
{
    SDL_Event event;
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
            if (!event.key.repeat
                && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                events.push_back(InputEvent::Of(InputEventType::Back));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                events.push_back(InputEvent::Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                                                       : InputEventType::PointerUp,
                    _impl->ToPixels(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEMOTION:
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
    if (SDL_GetRendererOutputSize(_impl->renderer, &width, &height) == 0)
        screen.SetSize(width, height);
}

void SdlBackend::Present(World&)
{
    SDL_Renderer* renderer = _impl->renderer;
    SDL_SetRenderDrawColor(renderer, TableGreen.r, TableGreen.g, TableGreen.b, TableGreen.a);
    SDL_RenderClear(renderer);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    _impl->RenderCaption(height);
    if (_impl->caption) {
        SDL_Rect where { (width - _impl->captionWidth) / 2, height / 3 - _impl->captionHeight / 2, _impl->captionWidth,
            _impl->captionHeight };
        SDL_RenderCopy(renderer, _impl->caption, nullptr, &where);
    }
    SDL_RenderPresent(renderer);
}

}
