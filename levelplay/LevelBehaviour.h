#pragma once
#include "cards/ChoiceType.h"
#include "core/scenes/EscapeActionStack.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/WeakRef.h"
#include "levelplay/LevelAttempt.h"
#include "levels/records/LevelData.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class GameObject;
class SpriteRenderer;
class World;
}

namespace MyGame::LevelPlay {

class ControlPanel;
class GameLevel;

using Level::GameLevel::ChoiceType;

// The controller of the scene "Level" and the loop of one attempt at one level: it builds
// the card table and the panel, deals once the loading screen has gone, takes the
// predictions, books coins and attempts, ends the level with the win or lose window, pays
// the coins of a win, and leaves for the next level or the lobby through the level model.
// A retry or the next level loads the scene afresh, so one LevelBehaviour plays one attempt.
class LevelBehaviour : public Core::MyBehaviour {
public:
    static constexpr const char* ObjectName = "LevelFlow";
    static constexpr const char* SpawnCardName = "SpawnCard";

    // Builds the scene "Level" into the world (the scene factory).
    static void BuildScene(Engine::World& world);

    // Raised when the player leaves with the panel's exit or repeat button.
    Engine::Event<> OnLevelExit;

    // The developer tools' shortcuts: end the running level now as won or lost, as its
    // own end test would. Ignored once the level has ended or is being left.
    void WinNow();
    void LoseNow();

    GameLevel* GetTable() const { return _gameLevelBehaviour.Get(); }
    int Attempts() const { return _attempt ? _attempt->Attempts() : 0; }
    int CountCoins() const { return _attempt ? _attempt->CountCoins() : 0; }
    bool IsNonAction() const { return _isNonAction; }

    // Wired by the scene.
    Engine::GameObject* levelObject = nullptr;
    Engine::GameObject* spawnCard = nullptr;
    ControlPanel* controlPanel = nullptr;
    Engine::SpriteRenderer* back = nullptr;
    std::vector<Engine::GameObject*> eventNoneObjects;
    std::vector<Engine::GameObject*> eventChristmasObjects;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void SetUp();
    void Decorate();
    void OnSceneAnimationFinished();
    void MadePlayerChoice(ChoiceType choiceType);
    void OnEnrollmentCoins(ChoiceType choiceType, bool isTrue);
    void OnAnimationCardFinished(ChoiceType choiceType, bool isTrue, bool noCard);
    void OnAnimationControlPanelFinished(bool noCard);
    void Leave(bool repeat);
    void Win();
    void Lose();
    void DoubleReward(std::function<void(bool)> onComplete);
    void CheckRateUs(std::function<void()> then);
    void HandleTransitionAfterWinWindow(bool isSubmit);
    void CheckReward(bool shownBefore, std::function<void(bool)> then);
    // Once per scene: the first of continue, lobby, retry or exit decides where it goes.
    bool TakeTransition();

    Engine::WeakRef<GameLevel> _gameLevelBehaviour;
    std::optional<LevelAttempt> _attempt;
    Engine::Subscription _sceneAnimationFinished;
    Core::EscapeActionId _backAction = 0;
    bool _isAnimation = false;
    bool _isNonAction = false;
    bool _dealStarted = false;
    bool _doubleRewardPaid = false;
    bool _transitionTaken = false;
};

}
