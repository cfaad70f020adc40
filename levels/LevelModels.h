#pragma once

namespace MyGame::Level {

// Installs the level model in its registry slot (see Game); app/ calls it once before the
// loader creates the core.
void InstallModels();

}
