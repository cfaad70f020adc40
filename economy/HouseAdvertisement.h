#pragma once
#include "core/scenes/EscapeActionStack.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/WeakRef.h"
#include "engine/platform/AdNetwork.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
class Image;
class Text;
}

namespace MyGame::Economy {

// The house advertisement: what a network without a screen of its own (the simulated
// one of the desktop and the browser) shows. A full-screen canvas above the windows and
// the loading screen, on the game's art and texts, with the countdown and a close button
// (the back key closes too). While it shows, pointers never reach the game and game time
// stands still; the advertising model silences sound and music.
class HouseAdvertisement : public Core::MyBehaviour, public Engine::IAdPresenter {
public:
    // Above the windows (500) and the loading screen (1000).
    static constexpr int SortingOrder = 2000;
    static constexpr const char* CanvasName = "HouseAdvertisement";

    void ShowAd(const Engine::AdScreen& screen, std::function<void()> close) override;
    void HideAd() override;

    bool IsShowing() const { return _screen != nullptr; }

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void Destroyed() override;

private:
    void Build(Engine::GameObject& root);
    void Refresh();
    void Close();

    const Engine::AdScreen* _screen = nullptr;
    std::function<void()> _close;
    Engine::WeakRef<Engine::GameObject> _canvas;
    Engine::Text* _countdown = nullptr;
    Engine::Image* _progress = nullptr;
    Engine::GameObject* _closeButton = nullptr;
    Core::EscapeActionId _escape {};
    bool _hasEscape = false;
    float _timeScale = 1;
    std::string _shownText;
};

}
