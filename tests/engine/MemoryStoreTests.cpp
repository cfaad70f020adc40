#include "engine/Log.h"
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

namespace {

// Callers of the store test their failure paths against this: a refused flush keeps the
// writes visible and pending, and the flushed state is what a restart finds.
TEST(MemoryStore, RefusedFlushKeepsWritesPending)
{
    Engine::MemoryStore store;
    store.Set("level", "1");
    ASSERT_TRUE(store.Flush());

    Engine::LogCapture log;
    store.SetFlushFails(true);
    store.Set("level", "2");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "flush refused"), 1);
    EXPECT_EQ(store.Get("level"), "2");
    EXPECT_TRUE(store.HasPendingWrites());

    store.SetFlushFails(false);
    EXPECT_TRUE(store.Flush());
    store.DropUnflushed();
    EXPECT_EQ(store.Get("level"), "2");

    store.SetFlushFails(true);
    store.Set("level", "3");
    EXPECT_FALSE(store.Flush());
    store.DropUnflushed();
    EXPECT_EQ(store.Get("level"), "2");
}

}
