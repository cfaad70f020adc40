#pragma once
#include "cards/ChoiceType.h"
#include "core/utilities/MyBehaviour.h"
#include "engine/WeakRef.h"
#include "levels/records/LevelType.h"

#include <functional>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Text;
class World;
}
namespace MyGame::Services {
class LocaleLoader;
}

namespace MyGame::LevelPlay {

class BigOrLess;
class RedOrBlack;
class ChoiceSuit;

using Level::GameLevel::ChoiceType;

// What the level flow asks of its controls.
class IControlPanel {
public:
    virtual ~IControlPanel() = default;
    // Shows the prediction widgets of the level type with the coins each pays.
    virtual void InitDownPanel(Level::LevelType levelType, std::function<void(ChoiceType)> onChoice) = 0;
    // The title, the attempt marks and the exit and repeat buttons the level allows.
    virtual void InitUpPanel(int attempts, int levelIndex, bool isGenerateLevel, std::function<void()> onBack,
        std::function<void()> onRepeat)
        = 0;
    // Marks one more spent attempt; `attempts` is what is left.
    virtual void TryChangeAttempts(int attempts) = 0;
};

// The level's heads-up display: the title, one mark per spent attempt, the exit and
// repeat buttons, the prediction widgets of the level type and the coin pop-up.
class ControlPanel : public Core::MyBehaviour, public IControlPanel {
public:
    static constexpr const char* ExitButtonName = "ExitButton";
    static constexpr const char* RepeatButtonName = "RepeatButton";
    // Attempt marks the panel holds; a level with more shows only these.
    static constexpr int MaxAttemptMarks = 5;

    // The panel on an overlay canvas of its own.
    static ControlPanel& Build(Engine::World& world);

    void InitDownPanel(Level::LevelType levelType, std::function<void(ChoiceType)> onChoice) override;
    void InitUpPanel(int attempts, int levelIndex, bool isGenerateLevel, std::function<void()> onBack,
        std::function<void()> onRepeat) override;
    void TryChangeAttempts(int attempts) override;

    void ClickBackButton();
    void ClickRepeatButton();
    void TryAnimationCoinReward(int countCoins, std::function<void()> onComplete);

    // The spent marks shown, for tests and the developer tools.
    int SpentMarks() const;

private:
    void Click(ChoiceType choiceType);

    Engine::WeakRef<Engine::GameObject> _coinRewardParent;
    Services::LocaleLoader* _levelName = nullptr;
    std::vector<Engine::GameObject*> _attemptsImages;
    std::vector<Engine::GameObject*> _attemptSlots;
    Engine::GameObject* _backLeft = nullptr;
    Engine::GameObject* _buttonLeft = nullptr;
    Engine::GameObject* _backRight = nullptr;
    Engine::GameObject* _buttonRight = nullptr;
    BigOrLess* _bigOrLess = nullptr;
    RedOrBlack* _redOrBlack = nullptr;
    ChoiceSuit* _choiceSuit = nullptr;
    Engine::Text* _bigOrLessCoin = nullptr;
    Engine::Text* _redOrBlackCoin = nullptr;
    Engine::Text* _choiceSuitCoin = nullptr;
    std::function<void(ChoiceType)> _onChoice;
    std::function<void()> _onBack;
    std::function<void()> _onRepeat;
    int _attempts = 0;
};

}
