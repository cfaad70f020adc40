#pragma once

namespace MyGame::Economy {

// Installs the economy's models in the registry's slots (see Game); app/ calls it once
// before the loader creates the core.
void InstallModels();

}
