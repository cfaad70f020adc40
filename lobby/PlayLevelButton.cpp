/*
 * Labels the play button with a level number and runs the given action when it is tapped. SetData
 * may be called again to replace both the number and the action; Start hooks the button to Click,
 * which reads _onClick at the moment of the tap.
 */
#include "lobby/PlayLevelButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/ILevel.h"
#include "services/AudioManager.h"
#include "services/LocaleLoader.h"

#include <string>

namespace MyGame::Lobby {

void PlayLevelButton::SetData(int level, bool isGenerateLevel, std::function<void()> onClick)
{
    (void)isGenerateLevel;
    std::string number = std::to_string(Level::ILevel::ToRealIndexLevel(level));
    if (Engine::Text* label = text.Get()) {
        auto* loader = label->GetGameObject().GetComponent<Services::LocaleLoader>();
        // An existing loader is reused, so repeated SetData calls do not stack loaders on the
        // label.
        if (!loader)
            loader = &label->GetGameObject().AddComponent<Services::LocaleLoader>();
        loader->Fill("str_lobby_play", std::vector<std::string> { number });
    }
    if (Engine::Text* decoration = textDecorationIndexLevel.Get())
        decoration->SetText(number);
    _onClick = std::move(onClick);
}

void PlayLevelButton::Start()
{
    if (Engine::Button* target = button.Get())
        target->OnClick.Add(GetLifetime().Token(), [this] { Click(); });
}

void PlayLevelButton::Destroyed()
{
    if (Engine::Button* target = button.Get())
        target->OnClick.Clear();
}

void PlayLevelButton::Click()
{
    if (Services::IAudioManager* audio = Services::AudioManager::Instance())
        audio->PlaySound("audio_main_click");
    if (_onClick)
        _onClick();
}

}
