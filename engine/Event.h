#pragma once
#include "engine/Lifetime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
struct EventSlotBase {
    bool alive = true;
};
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Has(std::uint64_t id) const = 0;
};
}

// Ends a listener's subscription when destroyed (or on Reset). Movable, not copyable.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id)
        : _state(std::move(state))
        , _id(id)
    {
    }
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (auto state = _state.lock())
            state->Remove(_id);
        _state.reset();
        _id = 0;
    }
    // False once the listener was removed in any way (Reset, the event's Clear, the event gone).
    bool IsActive() const
    {
        auto state = _state.lock();
        return state && _id != 0 && state->Has(_id);
    }

private:
    std::weak_ptr<Detail::EventStateBase> _state;
    std::uint64_t _id = 0;
};

// Keeps several subscriptions of one owner; clearing or destroying it ends them all.
class SubscriptionBag {
public:
    void Add(Subscription subscription) { _items.push_back(std::move(subscription)); }
    SubscriptionBag& operator+=(Subscription subscription)
    {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { _items.clear(); }
    bool IsEmpty() const { return _items.empty(); }

private:
    std::vector<Subscription> _items;
};

// A multicast list of listeners, the `On...` events of the game.
//
// Emit walks a snapshot taken when it starts: a listener added during a raise is first
// heard on the next raise, and a listener removed during a raise is not called for the
// rest of that raise (its owner may be gone). Code that must reach the listeners of a
// moment even after clearing them (a window that clears its events while closing)
// takes them first with Take() and raises the taken event.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A moved-from event is empty and usable; subscriptions follow the listeners.
    Event(Event&& other)
        : _state(std::exchange(other._state, std::make_shared<State>()))
    {
    }
    Event& operator=(Event&& other)
    {
        if (this != &other)
            _state = std::exchange(other._state, std::make_shared<State>());
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The listener stays until the returned subscription ends.
    Subscription Add(Handler handler)
    {
        auto id = _state->Append(std::move(handler), LifetimeToken());
        return Subscription(_state, id);
    }
    // The listener stays while the owner lives; no handle to keep.
    void Add(const LifetimeToken& owner, Handler handler) { _state->Append(std::move(handler), owner); }

    void Emit(Args... args) const
    {
        if (_state->slots.empty())
            return;
        auto snapshot = _state->slots;
        for (const auto& slot : snapshot) {
            if (!slot->alive)
                continue;
            if (slot->owner.IsBound() && !slot->owner.IsAlive()) {
                _state->Remove(slot->id);
                continue;
            }
            slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Emit(args...); }

    bool HasListeners() const
    {
        for (const auto& slot : _state->slots)
            if (slot->alive && (!slot->owner.IsBound() || slot->owner.IsAlive()))
                return true;
        return false;
    }
    std::size_t ListenerCount() const { return _state->slots.size(); }

    // Removes every listener; their subscriptions become inactive.
    void Clear()
    {
        for (auto& slot : _state->slots)
            slot->alive = false;
        _state->slots.clear();
    }
    // Moves the current listeners into a new event and leaves this one empty.
    Event Take()
    {
        Event taken;
        std::swap(taken._state, _state);
        return taken;
    }

private:
    struct Slot : Detail::EventSlotBase {
        std::uint64_t id = 0;
        Handler handler;
        LifetimeToken owner;
    };
    struct State : Detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;

        std::uint64_t Append(Handler handler, LifetimeToken owner)
        {
            auto slot = std::make_shared<Slot>();
            slot->id = nextId++;
            slot->handler = std::move(handler);
            slot->owner = std::move(owner);
            slots.push_back(slot);
            return slot->id;
        }
        bool Has(std::uint64_t id) const override
        {
            for (const auto& slot : slots)
                if (slot->id == id)
                    return true;
            return false;
        }
        void Remove(std::uint64_t id) override
        {
            std::erase_if(slots, [id](const std::shared_ptr<Slot>& slot) {
                if (slot->id != id)
                    return false;
                slot->alive = false;
                return true;
            });
        }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}
