/*
 * Resolves a key and its parameters through StringsManager and writes the result to the text
 * widget beside it. The widget is looked up once, by Start or by an earlier Fill, so Fill works
 * before Start too.
 */
#include "services/LocaleLoader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "services/StringsManager.h"

namespace MyGame::Services {

void LocaleLoader::Start()
{
    // The subscription ends with the component's memory; the check covers the moment
    // between its object's destruction and that.
    _localeChanged = StringsManager::Instance().OnLocaleChanged.Add([this] {
        if (!GetGameObject().IsDestroyed())
            SetText();
    });
    Load();
}

void LocaleLoader::Load()
{
    if (_loaded)
        return;
    // Set before the lookup, so a missing widget is not searched for again.
    _loaded = true;
    _text = GetGameObject().GetComponent<Engine::Text>();
    SetText();
}

void LocaleLoader::SetText()
{
    if (!_text) {
        if (!_reportedNoWidget) {
            _reportedNoWidget = true;
            Engine::Log::Warning(Engine::Str("LocaleLoader on ", GetGameObject().GetName(),
                ": the object has no text widget, so the text of ", _key, " is shown nowhere"));
        }
        return;
    }
    _text->SetText(StringsManager::Get(_key, _parameters));
}

void LocaleLoader::Fill(const std::string& key)
{
    if (!key.empty())
        _key = key;
    Load();
    // Load shows the text only on its first run; later fills depend on this call.
    SetText();
}

void LocaleLoader::Fill(const std::string& key, std::optional<std::vector<std::string>> parameters)
{
    // Stored first, because the call below formats with them. Filling by key alone keeps the
    // earlier parameters.
    _parameters = std::move(parameters);
    Fill(key);
}

}
