#pragma once
#include <memory>

namespace Engine {

// A weak view of an owner's life. Callbacks that capture `this` of a component are
// guarded by its token, so they never run after the component is gone.
class LifetimeToken {
public:
    LifetimeToken() = default;
    explicit LifetimeToken(std::weak_ptr<const void> alive)
        : _alive(std::move(alive))
    {
    }
    bool IsAlive() const { return !_alive.expired(); }
    // A default token belongs to nobody and is never alive.
    bool IsBound() const { return _bound; }

private:
    friend class Lifetime;
    LifetimeToken(std::weak_ptr<const void> alive, bool bound)
        : _alive(std::move(alive))
        , _bound(bound)
    {
    }
    std::weak_ptr<const void> _alive;
    bool _bound = false;
};

// Owned by anything whose callbacks must end with it (scene components, windows, models).
// Kill() ends the life early, for objects that are destroyed in steps.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&)
        : Lifetime()
    {
    }
    Lifetime& operator=(const Lifetime&) { return *this; }

    LifetimeToken Token() const { return LifetimeToken(_alive, true); }
    void Kill() { _alive.reset(); }
    bool IsAlive() const { return _alive != nullptr; }

private:
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}
