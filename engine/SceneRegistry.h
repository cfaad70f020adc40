#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;
class GameObject;

// Builds a scene's objects into the world; called when the scene is loaded.
using SceneFactory = std::function<void(World&)>;
// Fills a freshly made root object (its name is the template's) with components and children.
using TemplateFactory = std::function<void(GameObject&)>;

// Factories by name, registered by app/ (scenes) or by the code that owns a template.
// Registering a name again replaces the factory, with a warning.
template <class Factory> class FactoryRegistry {
public:
    explicit FactoryRegistry(const char* kind)
        : _kind(kind)
    {
    }

    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }
    // The factory, or nullptr.
    const Factory* Find(std::string_view name) const;
    std::vector<std::string> GetNames() const;

private:
    const char* _kind = nullptr;
    std::map<std::string, Factory, std::less<>> _factories;
};

// Scenes by name ("Loader", "Lobby", "Level", developer scenes).
using SceneRegistry = FactoryRegistry<SceneFactory>;
// Object templates by name (windows, loading screen, developer panels).
using TemplateRegistry = FactoryRegistry<TemplateFactory>;

extern template class FactoryRegistry<SceneFactory>;
extern template class FactoryRegistry<TemplateFactory>;

}
