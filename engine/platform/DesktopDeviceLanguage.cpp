/*
 * Takes the locale from the first environment variable that is set and not empty, and leaves its
 * conversion to LanguageNameFromLocale.
 */
#include "engine/platform/DesktopDeviceLanguage.h"

#include <cstdlib>

namespace Engine {

std::string DesktopDeviceLanguage::GetLanguage()
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return LanguageNameFromLocale(value);
    }
    return LanguageNameFromLocale("");
}

}
