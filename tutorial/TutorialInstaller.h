#pragma once

namespace MyGame::Tutorial {

// Installs the tutorial controller in the registry's slot (see Game); app/ calls it once
// before the loader creates the core.
void InstallTutorial();

}
