#pragma once
#include "cards/ChoiceType.h"
#include "core/utilities/MyBehaviour.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class GameObject;
}

namespace MyGame::LevelPlay {

using Level::GameLevel::ChoiceType;

// A prediction widget of the control panel: its buttons report their ChoiceType to the
// callback the panel gives it. The buttons are named after their prediction ("Big",
// "Red", "Hearts", ...), the names the tutorial points at.
class BaseElementChoice : public Core::MyBehaviour {
public:
    void SetOnChoice(std::function<void(ChoiceType)> onChoice) { _onChoice = std::move(onChoice); }

protected:
    void Choose(ChoiceType choice) const
    {
        if (_onChoice)
            _onChoice(choice);
    }
    // A round chip button named `name` with a symbol on it and, when `labelKey` is set, a
    // localized label under it; a tap calls `onClick`.
    static Engine::Button& MakeChip(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
        const std::string& symbol, const std::string& labelKey, std::function<void()> onClick);

private:
    std::function<void(ChoiceType)> _onChoice;
};

// Higher or lower than the active card.
class BigOrLess final : public BaseElementChoice {
public:
    static BigOrLess& Build(Engine::GameObject& parent);
    void ClickBig() const { Choose(ChoiceType::Big); }
    void ClickLess() const { Choose(ChoiceType::Less); }
};

// Red or black; each chip shows its suits too, so colour is not the only cue.
class RedOrBlack final : public BaseElementChoice {
public:
    static RedOrBlack& Build(Engine::GameObject& parent);
    void ClickRed() const { Choose(ChoiceType::Red); }
    void ClickBlack() const { Choose(ChoiceType::Black); }
};

// One of the four suits.
class ChoiceSuit final : public BaseElementChoice {
public:
    static ChoiceSuit& Build(Engine::GameObject& parent);
    void ClickClubs() const { Choose(ChoiceType::Clubs); }
    void ClickDiamonds() const { Choose(ChoiceType::Diamonds); }
    void ClickHearts() const { Choose(ChoiceType::Hearts); }
    void ClickSpades() const { Choose(ChoiceType::Spades); }
};

}
