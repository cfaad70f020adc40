/*
 * Keeps factories in a map ordered by name, which is also the order of GetNames. The template
 * bodies live in this source, so the explicit instantiations at the end supply them to the others.
 */
#include "engine/SceneRegistry.h"

#include "engine/Log.h"

namespace Engine {

template <class Factory> void FactoryRegistry<Factory>::Register(std::string name, Factory factory)
{
    if (!factory) {
        Log::Warning(Str("register ", _kind, " '", name, "': no factory given; not registered"));
        return;
    }
    // The warning comes before the insert, which moves `name` away.
    if (Has(name))
        Log::Warning(Str("register ", _kind, " '", name, "': registered twice; the later factory is kept"));
    _factories.insert_or_assign(std::move(name), std::move(factory));
}

template <class Factory> const Factory* FactoryRegistry<Factory>::Find(std::string_view name) const
{
    auto it = _factories.find(name);
    // The pointer stays valid while other names are added, since map nodes do not move.
    return it == _factories.end() ? nullptr : &it->second;
}

template <class Factory> std::vector<std::string> FactoryRegistry<Factory>::GetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : _factories)
        names.push_back(name);
    return names;
}

template class FactoryRegistry<SceneFactory>;
template class FactoryRegistry<TemplateFactory>;

}
