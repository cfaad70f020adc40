#include "engine/backend/sdl/WebLoop.h"

#ifdef __EMSCRIPTEN__
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace Engine {

namespace {

constexpr double MaxDeltaSeconds = 0.25;

struct BrowserLoop {
    World* world = nullptr;
    double lastMs = 0;
    int frames = 0;
    // Set from LoseFocusNow until the tab is shown again.
    bool focusLost = false;
};

BrowserLoop& Loop()
{
    static BrowserLoop loop;
    return loop;
}

// clang-format off
EM_JS(void, turnup_page_frame_shown, (int frames), {
    var status = Module.turnup;
    if (!status)
        return;
    status.frames = frames;
    if (frames === 1) {
        status.firstFrameMs = performance.now();
        if (Module.onFirstFrame)
            Module.onFirstFrame();
    }
});

EM_JS(void, turnup_page_game_ended, (), {
    if (Module.onGameEnded)
        Module.onGameEnded();
});
// clang-format on

void RunOneFrame()
{
    BrowserLoop& loop = Loop();
    double now = emscripten_get_now();
    double delta = std::clamp((now - loop.lastMs) / 1000.0, 0.0, MaxDeltaSeconds);
    loop.lastMs = now;
    loop.world->RunFrame(static_cast<float>(delta));
    turnup_page_frame_shown(++loop.frames);
    if (loop.world->IsQuitRequested()) {
        emscripten_cancel_main_loop();
        turnup_page_game_ended();
    }
}

void Frame(void*)
{
    if (!Loop().world->IsQuitRequested())
        RunOneFrame();
}

// The backend turns SDL's focus notices into the world's; the browser's own blur and
// focus arrive that way too, and the world ignores a second notice of the same kind.
void PushFocusEvent(bool gained)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

bool CanRunFrameNow()
{
    const BrowserLoop& loop = Loop();
    return loop.world && !loop.world->IsQuitRequested() && !loop.world->IsInFrame();
}

// Losing focus is a save point; the frame that hears of it runs at once, because the
// browser calls no more animation frames for a hidden tab, or none at all for a page
// being left.
void LoseFocusNow()
{
    BrowserLoop& loop = Loop();
    if (loop.focusLost)
        return;
    loop.focusLost = true;
    PushFocusEvent(false);
    RunOneFrame();
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* change, void*)
{
    if (!CanRunFrameNow())
        return EM_FALSE;
    if (change->hidden) {
        LoseFocusNow();
    } else {
        Loop().focusLost = false;
        PushFocusEvent(true);
        // Time spent hidden is not game time.
        Loop().lastMs = emscripten_get_now();
    }
    return EM_FALSE;
}

}

[[noreturn]] void RunInBrowser(World& world)
{
    BrowserLoop& loop = Loop();
    loop.world = &world;
    loop.lastMs = emscripten_get_now();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_main_loop_arg(Frame, nullptr, 0, EM_TRUE);
    // emscripten_set_main_loop_arg does not return when it simulates an endless loop.
    __builtin_unreachable();
}

}

// Called by the page when it is being left (reload, navigation, closing) or frozen: the
// game loses focus within this call, so its saves are flushed while the page still runs.
// A tab hidden first has flushed already and runs no second frame here.
extern "C" EMSCRIPTEN_KEEPALIVE void turnup_web_page_leaving()
{
    if (Engine::CanRunFrameNow())
        Engine::LoseFocusNow();
}

// The page's probe of the scene (Module.turnup.describe): the first object of that name,
// whether it is active, its centre in canvas pixels, whether a tap there would land on it
// (nothing covers it) and its text when it has one; "null" when there is no such object.
// Read-only, so it cannot change the game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* turnup_web_describe(const char* name)
{
    static std::string answer;
    Engine::World* world = Engine::Loop().world;
    Engine::GameObject* object = world && name ? world->FindObject(name) : nullptr;
    if (!object) {
        answer = "null";
        return answer.c_str();
    }
    Engine::Json json = { { "active", object->IsActiveInHierarchy() } };
    Engine::Vector2 centre = world->GetMainCamera().WorldToScreen(object->GetTransform().GetPosition());
    if (const auto* rect = object->GetComponent<Engine::RectTransform>())
        centre = rect->GetScreenCenter();
    json["x"] = centre.x;
    json["y"] = centre.y;
    bool tappable = false;
    if (const auto* events = world->FindComponent<Engine::EventSystem>())
        for (Engine::GameObject* hit = events->RaycastObject(centre); hit && !tappable; hit = hit->GetParent())
            tappable = hit == object;
    json["tappable"] = tappable;
    if (const auto* text = object->GetComponent<Engine::Text>())
        json["text"] = text->GetText();
    answer = json.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
    return answer.c_str();
}

#endif
