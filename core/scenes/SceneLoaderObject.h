#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine {
class Animator;
class GameObject;
class Text;
}

namespace MyGame::Core {

class AnimStopAction;

// The loading screen of a scene change, driven by the end marks of its three animations:
// Show covers the screen, then Static cycles while the scene loads, then Hide uncovers it.
// The caller's step of Show runs at the end of the first Static cycle; the caller's step of
// Hide runs at the end of Hide, which starts when the Static cycle under way ends.
class SceneLoaderObject : public MyBehaviour {
public:
    // Looks a text up by key in the current locale.
    using TextSource = std::function<std::string(const std::string& key)>;

    // What the template wires in.
    struct Parts {
        Engine::Animator* animator = nullptr;
        AnimStopAction* animStopAction = nullptr;
        // The loading text, and the object whose scale sizes it.
        Engine::Text* textMeshInitializer = nullptr;
        Engine::GameObject* textMeshTransform = nullptr;
        // The longest text, in characters, shown at full size.
        int maxSymbolNonScale = 0;
        TextSource textOf;
    };

    static constexpr const char* TextKey = "str_scene_loading";

    // Wires the parts in and listens to the relay's end marks.
    void Setup(Parts parts);

    // Fills the loading text, plays Show, then Static; `onComplete` runs at the end of the
    // first Static cycle.
    void Show(std::function<void()> onComplete);
    // Plays Hide when the animation under way ends; `onComplete` runs at the end of Hide.
    void Hide(std::function<void()> onComplete);

    // The text's scale for a text of `characters` characters: full size up to
    // `maxSymbolNonScale`, else their ratio. A limit of 0 or less means no limit.
    static float TextScaleFor(int characters, int maxSymbolNonScale);
    // Characters (code points) of a UTF-8 text.
    static int CharacterCount(const std::string& utf8);

protected:
    void Destroyed() override;

private:
    void OnComplete();
    void Play(const char* state);

    Parts _parts;
    Engine::WeakRef<Engine::Text> _text;
    Engine::WeakRef<Engine::GameObject> _textPlacement;
    Engine::Subscription _animComplete;
    std::function<void()> _onComplete;
    // An animation is playing whose end mark will take the next step.
    bool _animating = false;
    // The text's scale as the template made it; Show scales from it.
    Engine::Vector3 _baseScale { 1, 1, 1 };
};

}
