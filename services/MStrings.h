#pragma once
#include "core/saves/SaveComponent.h"
#include "services/StringsManager.h"

#include <string>
#include <string_view>
#include <tuple>

namespace MyGame::Services {

// The chosen locale, persisted under "strings".
struct StringsState {
    // A locale code of the string table; empty until the first run chose one.
    std::string CurrentLocale;

    static StringsState Default() { return {}; }
    static constexpr auto Fields() { return std::tuple { Core::Field("CurrentLocale", &StringsState::CurrentLocale) }; }
};

// Remembers the locale and hands it to the StringsManager when it is made. The first run
// chooses the locale from the device language; later runs keep the stored one even when
// the device's language changed. One per process, made on first use through Instance()
// (the core's start touches it); a restart drops it and the next use reads the store again.
class MStrings : public Core::SaveComponent<StringsState> {
public:
    static MStrings& Instance();

    std::string_view ComponentName() const override { return "strings"; }

    // Loads the state and chooses the locale. A stored locale the string table does not
    // have is chosen again from the device language, so the game never shows bare keys.
    void Init();
    // Nothing to do: making the instance is what chooses the language.
    void Start() { }

    const std::string& CurrentLocale() const { return State().CurrentLocale; }
    // Switches to the locale of `language` (the default locale for an unmapped language)
    // unless that is the stored one. Written at the next save point.
    void ChangeLanguage(const Language& language);

protected:
    StringsState CreateDefaultState() const override { return StringsState::Default(); }
    void ClearComponent() override;
};

}
