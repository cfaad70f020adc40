#include "engine/WorldServices.h"

#include <algorithm>

namespace Engine {

namespace Detail {
std::size_t NextServiceId()
{
    static std::size_t next = 0;
    return next++;
}
}

void WorldServices::DropAt(std::size_t id)
{
    if (id >= _entries.size() || !_entries[id].object)
        return;
    // Cleared before the destructor runs, so a service that asks for itself while it goes
    // finds nothing instead of a half-destroyed object.
    Entry entry = std::exchange(_entries[id], Entry {});
    if (entry.destroy)
        entry.destroy(entry.object);
}

void WorldServices::Clear()
{
    // A destructor may make or drop services; take the newest owned one each round.
    for (;;) {
        auto newest = std::max_element(_entries.begin(), _entries.end(),
            [](const Entry& a, const Entry& b) { return (a.destroy ? a.order : 0) < (b.destroy ? b.order : 0); });
        if (newest == _entries.end() || !newest->destroy)
            break;
        DropAt(static_cast<std::size_t>(newest - _entries.begin()));
    }
    for (Entry& entry : _entries)
        entry = {};
}

}
