/*
 * Keeps a node's place in the scene tree and the active state that follows from it. A node is
 * listed either among its parent's children or among the world's roots, and SetParent changes the
 * link and the list together. SetActive and SetParent both end in RefreshActiveState, which goes
 * down the subtree and has the world refresh each component. Creating children, destroying and
 * registering components are passed on to the world.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <limits>

namespace Engine {

GameObject::GameObject(World& world, std::string name)
    : _world(world)
    , _name(std::move(name))
{
}

GameObject::~GameObject() = default;

bool GameObject::IsActiveInHierarchy() const
{
    for (const GameObject* object = this; object; object = object->_parent)
        if (!object->_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActiveState();
}

void GameObject::RefreshActiveState()
{
    // Indexed, with the size read again each turn, because a hook that adds a component may
    // reallocate the vector.
    for (std::size_t i = 0; i < _components.size(); ++i)
        _world.Refresh(*_components[i]);
    // A hook may change the tree; walk a copy of the children.
    auto children = _children;
    // A child that a hook moved elsewhere is skipped; SetParent has already refreshed it in its
    // new place.
    for (GameObject* child : children)
        if (child->_parent == this)
            child->RefreshActiveState();
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::Warning(Str(_name, ": SetLayer expected a layer from 0 to 31, got ", layer, "; kept ", _layer));
        return;
    }
    _layer = layer;
}

void GameObject::DetachFromParent()
{
    if (_parent)
        std::erase(_parent->_children, this);
    else
        _world.RemoveRoot(*this);
    _parent = nullptr;
}

void GameObject::SetParent(GameObject* parent)
{
    if (parent == _parent)
        return;
    if (_destroyed || (parent && parent->_destroyed)) {
        Log::Warning(Str(_name, ": SetParent on a destroyed object is ignored"));
        return;
    }
    for (const GameObject* up = parent; up; up = up->_parent) {
        if (up == this) {
            Log::Warning(
                Str(_name, ": cannot become a child of ", parent->_name, ", which lies below it; kept in place"));
            return;
        }
    }
    // Must run while _parent still names the old parent, which decides the list the object is
    // removed from.
    DetachFromParent();
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    else
        _world.AddRoot(*this);
    RefreshActiveState();
}

GameObject& GameObject::CreateChild(std::string name)
{
    return _world.CreateObject(std::move(name), this);
}

// Takes one name per turn: "Panel/Button" finds the child Panel, then Button below it. The first
// live match is final, so a same-named sibling is not tried if the rest of the path fails. An
// empty path gives nullptr.
GameObject* GameObject::FindChild(std::string_view path) const
{
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->_children)
            if (!child->_destroyed && child->_name == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject& GameObject::GetRoot()
{
    GameObject* object = this;
    while (object->_parent)
        object = object->_parent;
    return *object;
}

int GameObject::GetSiblingIndex() const
{
    const auto& siblings = _parent ? _parent->_children : _world.GetRootObjects();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index)
{
    auto& siblings = _parent ? _parent->_children : _world._roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // The index counts places after the removal: with A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void GameObject::Destroy()
{
    _world.Destroy(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    // The owner is set before Register, so hooks run from there can already reach their object.
    added._gameObject = this;
    _components.push_back(std::move(component));
    _world.Register(added);
}

}
