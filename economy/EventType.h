#pragma once
#include <array>

namespace MyGame::Economy {

// The seasonal event that is on, stored and compared as its number.
enum class EventType { None = 0, Christmas = 1 };

constexpr std::array<EventType, 2> AllValues(EventType)
{
    return { EventType::None, EventType::Christmas };
}

}
