/*
 * Keeps writes in a pending set and answers reads from it before turning to the committed state
 * that a derived store supplies. Flush passes the whole set to Commit and empties it only on
 * success, so a failed flush can be tried again with nothing lost.
 */
#include "engine/store/BufferedStore.h"

#include <set>

namespace Engine {

bool BufferedStore::Has(std::string_view key) const
{
    return Get(key).has_value();
}

std::optional<std::string> BufferedStore::Get(std::string_view key) const
{
    // A pending entry without text is a delete and is returned as absent. This lookup must precede
    // the wipe test, or records set after DeleteAll would be hidden.
    if (auto pending = _pending.records.find(key); pending != _pending.records.end())
        return pending->second;
    if (_pending.deleteAll)
        return std::nullopt;
    return ReadCommitted(key);
}

void BufferedStore::Set(std::string_view key, std::string_view text)
{
    _pending.records.insert_or_assign(std::string(key), std::string(text));
}

void BufferedStore::Delete(std::string_view key)
{
    // The wipe already hides committed records, so dropping the pending write is enough.
    if (_pending.deleteAll) {
        if (auto pending = _pending.records.find(key); pending != _pending.records.end())
            _pending.records.erase(pending);
        return;
    }
    _pending.records.insert_or_assign(std::string(key), std::nullopt);
}

void BufferedStore::DeleteAll()
{
    _pending.deleteAll = true;
    // Earlier record writes are void, but pending aside copies stay.
    _pending.records.clear();
}

std::vector<std::string> BufferedStore::Keys() const
{
    // The set merges both sources without duplicates and keeps the keys in order.
    std::set<std::string, std::less<>> keys;
    if (!_pending.deleteAll) {
        for (auto& key : CommittedKeys())
            keys.insert(std::move(key));
    }
    for (const auto& [key, text] : _pending.records) {
        if (text)
            keys.insert(key);
        else
            keys.erase(key);
    }
    return { keys.begin(), keys.end() };
}

void BufferedStore::SetAside(std::string_view key, std::string_view text)
{
    _pending.aside.push_back({ std::string(key), std::string(text) });
}

std::vector<AsideRecord> BufferedStore::AsideRecords() const
{
    std::vector<AsideRecord> records = CommittedAside();
    records.insert(records.end(), _pending.aside.begin(), _pending.aside.end());
    return records;
}

bool BufferedStore::Flush()
{
    // With nothing pending, Commit is not called at all.
    if (!HasPendingWrites())
        return true;
    if (!Commit(_pending))
        return false;
    _pending = {};
    return true;
}

bool BufferedStore::HasPendingWrites() const
{
    return _pending.deleteAll || !_pending.records.empty() || !_pending.aside.empty();
}

}
