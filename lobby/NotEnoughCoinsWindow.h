/*
 * Declares the window and the Data passed when opening it: the caller works out the shortfall,
 * wraps it in Data and asks for the window by Name.
 */
#pragma once
#include "engine/SceneRegistry.h"
#include "engine/WeakRef.h"
#include "windows/BaseWindow.h"

namespace Engine {
class Text;
}

namespace MyGame::Lobby {

// "NotEnoughCoinsWindow": how many coins a purchase lacks, and a hint how to earn them.
class NotEnoughCoinsWindow final : public Zembra::Main::Windows::BaseWindow {
public:
    static constexpr const char* Name = "NotEnoughCoinsWindow";

    struct Data {
        // The shortfall, not the balance: a price of 500 with 320 coins gives 180.
        int CountEnoughCoins = 0;
    };

    NotEnoughCoinsWindow(const Zembra::Main::Windows::WindowSettings& settings, Engine::Text* textCountCoins);
    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    void Initialize(const std::any& data) override;
    void Show() override;
    const Data& Info() const { return _info; }

private:
    Engine::WeakRef<Engine::Text> _textCountCoins;
    Data _info;
};

}
