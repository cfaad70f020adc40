#pragma once
#include "engine/Component.h"

#include <string>

namespace Zembra::Main::Windows {

// Sorts the world renderer on its object (a world text, say) among the sprites: sets its
// sorting layer and order once, before its first frame.
class ExtendedMeshRenderer final : public Engine::Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

protected:
    void Start() override;
};

}
