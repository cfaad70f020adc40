#pragma once

namespace Engine {

struct DrawList;
class World;

// Something drawn over the whole frame after every canvas, such as the developer overlay:
// never part of a camera snapshot, so blurred window backgrounds never show it.
class IFrameOverlay {
public:
    virtual ~IFrameOverlay() = default;
    virtual void AppendTo(World& world, DrawList& list) = 0;
};

}
