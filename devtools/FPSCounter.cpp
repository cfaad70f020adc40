#include "devtools/FPSCounter.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MyGame::Devtools {

namespace {

bool AnotherLives(const Engine::World& world, const FPSCounter* self)
{
    // Asked of the world rather than kept in a flag, so nothing is left over when a counter
    // goes with a restart and another comes.
    for (FPSCounter* counter : world.FindComponents<FPSCounter>(Engine::Search::IncludeInactive))
        if (counter != self && !counter->GetGameObject().IsDestroyed())
            return true;
    return false;
}

}

bool FPSCounter::Exists(const Engine::World& world)
{
    return AnotherLives(world, nullptr);
}

Engine::Rect FPSCounter::LabelBox(int screenWidth, int screenHeight)
{
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float b = std::min(w, h) * 0.075f;
    return { w * 0.25f - b, 0, 2 * b, b };
}

int FPSCounter::LabelFontSize(int screenWidth, int screenHeight)
{
    return static_cast<int>(std::floor(LabelBox(screenWidth, screenHeight).height * 0.6f));
}

void FPSCounter::Created()
{
    if (AnotherLives(GetWorld(), this)) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    GetGameObject().SetSurvivesSceneLoads();
    _startTime = static_cast<float>(GetWorld().GetTime().GetRealTime());
    StartRoutine([this] {
        Measure();
        return Engine::Wait::Seconds(MeasureSeconds);
    });
}

void FPSCounter::Measure()
{
    float now = static_cast<float>(GetWorld().GetTime().GetRealTime());
    float interval = now - _startTime;
    // No real time passed (a paused clock): keep the last rate rather than show infinity.
    if (interval > 0)
        _fpsValue = static_cast<float>(_framesCounter) / interval;
    _framesCounter = 0;
    _startTime = now;
}

void FPSCounter::Update(float)
{
    ++_framesCounter;
    if (!_fpsCounterEnabled)
        return;
    Engine::World& world = GetWorld();
    Engine::ILogConsole* overlay = world.GetPlatform().logConsole;
    if (!overlay)
        return;
    const Engine::Screen& screen = world.GetScreen();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(_fpsValue));
    // A red channel of 255 in the original style saturates to full red.
    overlay->Label(LabelBox(screen.GetWidth(), screen.GetHeight()), text,
        LabelFontSize(screen.GetWidth(), screen.GetHeight()), Engine::Color { 1, 0, 0, 1 });
}

}
