/*
 * Runs a delayed callback as a routine started on the component itself.
 */
#include "core/utilities/MyBehaviour.h"

namespace MyGame::Core {

Engine::RoutineHandle MyBehaviour::DoActionAfterDelay(float delay, std::function<void()> onComplete)
{
    return StartRoutine(Engine::Routines::After(delay, std::move(onComplete)));
}

}
