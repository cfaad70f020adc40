#include "economy/PlayerSettings.h"

namespace MyGame::Economy {

void PlayerSettings::Load(const Engine::JsonReader& json)
{
    for (auto [key, field] :
        { std::pair { "startCoins", &startCoins }, std::pair { "showRateUsLevel", &showRateUsLevel },
            std::pair { "repeatRateUsEachLevel", &repeatRateUsEachLevel } }) {
        json.Read(key, *field);
        if (*field < 0) {
            json.Warn(key, Engine::Str("cannot be negative, got ", *field, "; read as 0"));
            *field = 0;
        }
    }
    json.CheckKnown({ "startCoins", "showRateUsLevel", "repeatRateUsEachLevel" });
}

}
