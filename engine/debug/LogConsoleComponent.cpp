/*
 * Ties the log console to the component's lifetime, attaching it on creation and detaching it on
 * destruction, if the platform has one.
 */
#include "engine/debug/LogConsoleComponent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Platform.h"

namespace Engine {

void LogConsoleComponent::Created()
{
    if (ILogConsole* console = GetWorld().GetPlatform().logConsole)
        console->Attach();
}

void LogConsoleComponent::Destroyed()
{
    if (ILogConsole* console = GetWorld().GetPlatform().logConsole)
        console->Detach();
}

}
