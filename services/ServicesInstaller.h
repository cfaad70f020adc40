#pragma once

namespace MyGame::Services {

// Plugs the services into the core's start: the vibration service and the audio manager
// on "[AudioManager]" (on the program's devices, Engine::Devices, as they are when the
// core starts), the local notifications on the core's object, the choice of language
// (MStrings) and the settings step of the cold start (MSettings, with music and sound
// handed to the audio manager). Call before the loader creates the core.
void InstallServices();

}
