#pragma once
#include "engine/Component.h"
#include "engine/Lifetime.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class World;

// Whether a search looks at inactive objects too.
enum class Search { ActiveOnly, IncludeInactive };

// A node of the scene tree: a name, a transform, components and children. The world owns
// every object; others hold references while it lives, or a WeakRef (RefTo) across frames.
// Destroying an object destroys its children; it happens at the next safe point of the
// frame (see World::Destroy), so an object may destroy itself from inside its callbacks.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& GetWorld() const { return _world; }
    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    const Lifetime& GetLifetime() const { return _lifetime; }

    // --- Tree ---
    GameObject* GetParent() const { return _parent; }
    // Moves the object under `parent` (nullptr: a root) as its last child, keeping the local
    // transform. Moving an object under itself or its own descendant is refused with a warning.
    void SetParent(GameObject* parent);
    const std::vector<GameObject*>& GetChildren() const { return _children; }
    GameObject& CreateChild(std::string name);
    // A descendant by a path of names ("Panel/Button"), or nullptr.
    GameObject* FindChild(std::string_view path) const;
    GameObject& GetRoot();
    int GetSiblingIndex() const;
    // Children are drawn and searched in order; the last one is drawn in front.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // --- State ---
    bool IsActiveSelf() const { return _activeSelf; }
    // Active itself and under active parents.
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);
    int GetLayer() const { return _layer; }
    // Layers run from 0 to 31 (see Camera::SetLayerMask); others are refused with a warning.
    void SetLayer(int layer);
    // Marks a root object to stay when another scene is loaded. Only roots survive; the
    // mark on a child takes effect once the child becomes a root.
    void SetSurvivesSceneLoads(bool survives = true) { _survivesSceneLoads = survives; }
    bool SurvivesSceneLoads() const { return _survivesSceneLoads; }
    // True from the moment Destroy was called.
    bool IsDestroyed() const { return _destroyed; }
    void Destroy();

    // --- Components ---
    // Constructs the component on this object and runs its Created (and Enabled) hooks.
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_freed)
                return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }
    // The first T on this object or a descendant, depth first.
    template <class T> T* GetComponentInChildren(Search search = Search::ActiveOnly) const
    {
        auto all = GetComponentsInChildren<T>(search);
        return all.empty() ? nullptr : all.front();
    }
    template <class T> std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const
    {
        std::vector<T*> found;
        CollectInTree(found, search);
        return found;
    }
    // The first T on this object or an ancestor.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* object = this; object; object = object->_parent)
            if (T* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }

private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void DetachFromParent();
    void RefreshActiveState();
    template <class T> void CollectOwn(std::vector<T*>& found) const
    {
        if (_destroyed)
            return;
        for (const auto& component : _components)
            if (auto* item = dynamic_cast<T*>(component.get()); item && !component->_freed)
                found.push_back(item);
    }
    template <class T> void CollectInTree(std::vector<T*>& found, Search search) const
    {
        if (search == Search::ActiveOnly && !IsActiveInHierarchy())
            return;
        CollectOwn(found);
        for (const GameObject* child : _children)
            child->CollectInTree(found, search);
    }

    World& _world;
    std::string _name;
    Transform _transform { *this };
    Lifetime _lifetime;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _survivesSceneLoads = false;
    bool _destroyed = false;
    bool _freed = false;
};

}
