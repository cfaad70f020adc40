#pragma once
#include "engine/WeakRef.h"

namespace Zembra::Main::Windows {

// A weak reference to a part a template may leave out.
template <class T> Engine::WeakRef<T> RefOrNone(T* object)
{
    return object ? Engine::RefTo(*object) : Engine::WeakRef<T>();
}

}
