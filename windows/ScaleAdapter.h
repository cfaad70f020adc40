#pragma once
#include "core/utilities/MyBehaviour.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Zembra::Main::Windows {

// Shrinks chosen interface elements on screens whose shape differs from the design shape
// (5.6 × 10 world units), once, before its first frame (its elements are filled in after it
// is added). Later screen changes are not followed.
class ScaleAdapter final : public MyGame::Core::MyBehaviour {
public:
    enum class StretchType { All = 0, Stretching = 1, Compression = 2 };
    struct Element {
        Engine::Transform* Transform = nullptr;
        StretchType Type = StretchType::All;
    };

    std::vector<Element> elements;

    // The shrink factor (≤ 1) of this screen; 1 until started.
    float Factor() const { return _factor; }
    // Shrinks the element when the type applies to this screen's shape: All always,
    // Stretching on screens narrower than the design, Compression on wider ones.
    void SetScale(Engine::Transform* element, StretchType type) const;

protected:
    void Start() override;

private:
    float _ratioDefaultCanvasScaler = 0.56f;
    float _ratioScreen = 0.56f;
    float _factor = 1;
};

}
