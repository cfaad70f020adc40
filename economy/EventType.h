#pragma once
#include <array>

namespace MyGame::Economy {

// The seasonal event that is on, stored and compared as its number.
enum class EventType { None = 0, Christmas = 1 };

constexpr std::array<EventType, 2> AllValues(EventType)
{
    return { EventType::None, EventType::Christmas };
}

// The enumeration's name ("Christmas"); the gift window's event texts end in it, lower case.
constexpr const char* ToString(EventType type)
{
    switch (type) {
    case EventType::None:
        return "None";
    case EventType::Christmas:
        return "Christmas";
    }
    return "None";
}

}
