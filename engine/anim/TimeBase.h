#pragma once

namespace Engine {

// Which clock drives a tween or an animator: game time follows the time scale (0 pauses
// it); real time ignores it, for things that must move while the game is paused or sped up.
enum class TimeBase { Game, Real };

}
