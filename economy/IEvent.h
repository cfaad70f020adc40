#pragma once
#include "economy/EventType.h"

namespace MyGame::Economy {

// Which seasonal event is on; scenes read it when they start.
class IEvent {
public:
    virtual ~IEvent() = default;
    // An event other than None is on.
    virtual bool IsEvent() const = 0;
    virtual Economy::EventType EventType() const = 0;
};

}
