#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SyncedStore.h"

#include <gtest/gtest.h>

namespace {

// The browser copies its save folder out after each flush: a copy must follow every flush
// that made writes durable, and only those, or a reload finds stale or half-made saves.
TEST(SyncedStore, SyncsAfterEachFlushThatMadeWritesDurable)
{
    auto owned = std::make_unique<Engine::MemoryStore>();
    Engine::MemoryStore& memory = *owned;
    int syncs = 0;
    Engine::SyncedStore store(std::move(owned), [&] { ++syncs; });

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(syncs, 0) << "a flush with nothing to write copies nothing";

    store.Set("level", "1");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(syncs, 1);

    Engine::LogCapture log;
    memory.SetFlushFails(true);
    store.Set("level", "2");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(syncs, 1) << "a failed flush made nothing durable";
    EXPECT_TRUE(store.HasPendingWrites());

    memory.SetFlushFails(false);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(syncs, 2) << "the retried writes are copied once they are durable";
    memory.DropUnflushed();
    EXPECT_EQ(store.Get("level"), "2");
}

}
