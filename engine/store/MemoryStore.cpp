/*
 * Supplies the committed side of BufferedStore from plain containers, which change only in Commit.
 */
#include "engine/store/MemoryStore.h"

#include "engine/Log.h"

namespace Engine {

std::optional<std::string> MemoryStore::ReadCommitted(std::string_view key) const
{
    auto found = _records.find(key);
    if (found == _records.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> MemoryStore::CommittedKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(_records.size());
    for (const auto& [key, text] : _records)
        keys.push_back(key);
    return keys;
}

bool MemoryStore::Commit(const Changes& changes)
{
    // Refusing before anything is touched keeps a flush all or nothing.
    if (_flushFails) {
        Log::Warning("Memory store: flush refused (set to fail); the changes stay pending");
        return false;
    }
    // The wipe must come first: DeleteAll followed by Set of one key has to leave that key, not an
    // empty store. The aside copies are not wiped.
    if (changes.deleteAll)
        _records.clear();
    for (const auto& [key, text] : changes.records) {
        if (text)
            _records.insert_or_assign(key, *text);
        else
            _records.erase(key);
    }
    _aside.insert(_aside.end(), changes.aside.begin(), changes.aside.end());
    return true;
}

}
