#pragma once
#include "engine/Component.h"

namespace Engine {

// Fits its rectangle to the screen's safe area (clear of notches and system bars), for
// the branch of a canvas that holds the interface. It follows every change of the screen.
class SafeArea : public Component {
public:
    // Sets the anchors now; also done when started and every frame after.
    void Apply();

protected:
    void Start() override { Apply(); }
    void Update(float) override { Apply(); }
};

}
