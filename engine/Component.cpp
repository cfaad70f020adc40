/*
 * Forwards a component's requests to its object and world, so the component must already be
 * attached when these methods run.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

World& Component::GetWorld() const
{
    return _gameObject->GetWorld();
}

Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // Stored before the refresh, so IsActiveAndEnabled already gives the new answer there.
    _enabled = enabled;
    GetWorld().Refresh(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && !_freed && !_gameObject->IsDestroyed() && _gameObject->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(RoutineStep step)
{
    if (_gameObject->IsDestroyed())
        return {};
    // The owner pointer passed here is the key by which StopAllRoutines finds the routine.
    return GetWorld().GetRoutines().Start(std::move(step), { this, _lifetime.Token(), _gameObject->GetName() });
}

void Component::StopAllRoutines()
{
    GetWorld().GetRoutines().StopOwnedBy(this);
}

}
