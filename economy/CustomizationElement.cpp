/*
 * Turns the customization enumerations into fixed texts for messages.
 */
#include "economy/CustomizationElement.h"

namespace MyGame::Economy {

const char* ToString(CustomizationType type)
{
    switch (type) {
    case CustomizationType::ColorShirtCard:
        return "ColorShirtCard";
    case CustomizationType::ColorBackField:
        return "ColorBackField";
    }
    // Reached only by a number that is none of the enumerators; callers get a printable text,
    // never null.
    return "unknown";
}

const char* ToString(ReceiveType type)
{
    switch (type) {
    case ReceiveType::Price:
        return "Price";
    case ReceiveType::Advertise:
        return "Advertise";
    case ReceiveType::UnlockLevel:
        return "UnlockLevel";
    }
    // As above, a value outside the enumeration still yields a valid text.
    return "unknown";
}

}
