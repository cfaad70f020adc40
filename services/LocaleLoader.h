#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace MyGame::Services {

// Fills the text widget on its own object with the text of a key, and fills it again
// whenever the locale changes. Without parameters the text is formatted with one empty
// argument, so a placeholder in it shows as nothing.
class LocaleLoader : public Core::MyBehaviour {
public:
    LocaleLoader() = default;
    explicit LocaleLoader(std::string key, std::optional<std::vector<std::string>> parameters = std::nullopt)
        : _key(std::move(key))
        , _parameters(std::move(parameters))
    {
    }

    // Shows `key` (an empty key keeps the one set before).
    void Fill(const std::string& key);
    void Fill(const std::string& key, std::optional<std::vector<std::string>> parameters);

    const std::string& GetKey() const { return _key; }
    const std::optional<std::vector<std::string>>& GetParameters() const { return _parameters; }

protected:
    void Start() override;

private:
    void Load();
    void SetText();

    std::string _key;
    std::optional<std::vector<std::string>> _parameters;
    bool _loaded = false;
    Engine::Text* _text = nullptr;
    bool _reportedNoWidget = false;
    Engine::Subscription _localeChanged;
};

}
