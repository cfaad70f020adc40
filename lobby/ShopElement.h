#pragma once
#include "core/utilities/MyBehaviour.h"
#include "economy/CustomizationElement.h"
#include "engine/WeakRef.h"

#include <functional>

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}

namespace MyGame::Lobby {

// One cell of the shop: the element's picture and its state (in use, owned, price,
// advertisement, locked until a level); a tap goes to the shop's handler.
class ShopElement final : public Core::MyBehaviour {
public:
    Engine::WeakRef<Engine::Image> image;
    Engine::WeakRef<Engine::Button> buyButton;
    Engine::WeakRef<Engine::GameObject> buyGO;
    Engine::WeakRef<Engine::GameObject> activeGO;
    Engine::WeakRef<Engine::GameObject> useGO;
    Engine::WeakRef<Engine::GameObject> advertiseGO;
    Engine::WeakRef<Engine::Text> price;
    Engine::WeakRef<Engine::GameObject> lockGO;
    Engine::WeakRef<Engine::Text> lockText;
    Engine::WeakRef<Engine::Animator> lightGO;

    // Returns true after a purchase with coins.
    using ClickHandler = std::function<bool(ShopElement&)>;

    void Initialize(const Economy::CustomizationElement& data, ClickHandler onClick);
    // Shows the element; `isFull` also replaces the picture.
    void UpdateData(const Economy::CustomizationElement& data, bool isFull);
    // Shows the element's current state, asked of the customization model again.
    void UpdateData();
    void SetLight();
    const Economy::CustomizationElement& Data() const { return _data; }
    // An inert cell holds a card back's missing table colour, keeping the two columns.
    bool IsEmpty() const { return _data.Name.empty(); }

private:
    void Show();

    Economy::CustomizationElement _data;
    ClickHandler _onClick;
};

}
