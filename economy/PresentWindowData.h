#pragma once
#include "economy/CustomizationElement.h"
#include "economy/EventType.h"

namespace MyGame::Economy {

// The request record of the gift window "PresentWindow" (the window itself lives with the
// window system): the gift, and the seasonal event it is given for, if any.
struct PresentWindowData {
    static constexpr const char* WindowName = "PresentWindow";

    CustomizationElement Element;
    // None unless a caller gives an event gift; it picks the event's texts.
    Economy::EventType EventType = Economy::EventType::None;
};

}
