#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
std::size_t NextServiceId();
// One small number per type, handed out on first use; it indexes every world's table.
template <class T> std::size_t ServiceId()
{
    static const std::size_t id = NextServiceId();
    return id;
}
}

// The services one world owns or borrows, at most one per type. What lives here ends with
// the world: two worlds in one process (a game and a content check, two games in a test)
// never see each other's.
//
// Owned services are destroyed in the reverse order of their making, after the world's
// objects. A borrowed one (a component publishing itself, like the windows manager) is a
// plain pointer that its owner clears when it goes.
class WorldServices {
public:
    WorldServices() = default;
    ~WorldServices() { Clear(); }
    WorldServices(const WorldServices&) = delete;
    WorldServices& operator=(const WorldServices&) = delete;

    // The service of type T, or nullptr.
    template <class T> T* Find() const
    {
        std::size_t id = Detail::ServiceId<T>();
        return id < _entries.size() ? static_cast<T*>(_entries[id].object) : nullptr;
    }
    // The owned service of type T, made by `make()` (returning std::unique_ptr<T>) on first use.
    template <class T, class Make> T& GetOrMake(Make&& make)
    {
        if (T* found = Find<T>())
            return *found;
        std::unique_ptr<T> made = make();
        return Adopt(std::move(made));
    }
    // The owned service of type T, default-made on first use.
    template <class T> T& Get()
    {
        return GetOrMake<T>([] { return std::make_unique<T>(); });
    }
    // Owns `service` as the service of type T, in place of any earlier one.
    template <class T> T& Adopt(std::unique_ptr<T> service)
    {
        Drop<T>();
        T& adopted = *service;
        Entry& entry = EntryOf(Detail::ServiceId<T>());
        entry.object = service.release();
        entry.destroy = [](void* object) { delete static_cast<T*>(object); };
        entry.order = ++_made;
        return adopted;
    }
    // Lends `service` (not owned) as the service of type T; nullptr takes it away.
    template <class T> void Lend(T* service)
    {
        Drop<T>();
        if (service)
            EntryOf(Detail::ServiceId<T>()).object = service;
    }
    // Ends the service of type T (destroys it when owned).
    template <class T> void Drop() { DropAt(Detail::ServiceId<T>()); }
    // Ends every service, the owned ones in the reverse order of their making.
    void Clear();

private:
    struct Entry {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
        std::size_t order = 0;
    };
    Entry& EntryOf(std::size_t id)
    {
        if (id >= _entries.size())
            _entries.resize(id + 1);
        return _entries[id];
    }
    void DropAt(std::size_t id);

    std::vector<Entry> _entries;
    std::size_t _made = 0;
};

namespace Detail {
// The current world's services, kept by World::Scope; read on every X::Instance().
inline WorldServices* currentServices = nullptr;
// The misuse of asking outside every world, and what stands in where it only logs.
WorldServices& ServicesOfNoWorld();
}

// The current world's services, for headers that need no more of the world (the same as
// World::CurrentServices: asking outside every world is a programmer mistake).
inline WorldServices& CurrentServices()
{
    return Detail::currentServices ? *Detail::currentServices : Detail::ServicesOfNoWorld();
}
// The current world's services, or nullptr outside every world.
inline WorldServices* FindCurrentServices()
{
    return Detail::currentServices;
}

}
