#pragma once
#include "engine/Lifetime.h"

namespace Engine {

// Holds a scene object or component that may be destroyed before the holder: Get()
// answers nullptr from the moment its owner is destroyed.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object, LifetimeToken token)
        : _object(object)
        , _token(std::move(token))
    {
    }

    T* Get() const { return _object && _token.IsAlive() ? _object : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = WeakRef(); }

private:
    T* _object = nullptr;
    LifetimeToken _token;
};

// A weak reference to anything with GetLifetime() (game objects, components).
template <class T> WeakRef<T> RefTo(T& object)
{
    return WeakRef<T>(&object, object.GetLifetime().Token());
}

}
