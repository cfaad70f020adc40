#pragma once
#include "engine/Component.h"

#include <string>

namespace MyGame::Core {

// Marks an object with an id, so lessons and other screens can find it
// (World::FindComponents<Indicator>() and compare Id()).
class Indicator : public Engine::Component {
public:
    explicit Indicator(std::string id = {})
        : _id(std::move(id))
    {
    }

    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

private:
    std::string _id;
};

}
