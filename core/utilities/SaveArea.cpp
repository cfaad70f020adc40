/*
 * Subtracts the safe area's height from the full screen height.
 */
#include "core/utilities/SaveArea.h"

#include "engine/Screen.h"

namespace MyGame::Core {

float SaveArea::Top() const
{
    return static_cast<float>(_screen.GetHeight()) - _screen.GetSafeArea().height;
}

}
