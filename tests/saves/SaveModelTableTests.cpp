// Every persisted model against every way its stored text can be wrong: that model alone
// falls back, the others load their records untouched.
#include "core/registry/GameCore.h"
#include "core/saves/SaveDB.h"
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/store/MemoryStore.h"
#include "tests/saves/helpers/SavedModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using MyGame::Core::GameCore;
using MyGame::Core::SaveDB;
using TestHelpers::SavedModel;
using TestHelpers::SavedModels;

// Keeps the members in the order of the text, as the records do.
using OrderedJson = nlohmann::ordered_json;

// A new fault needs a row in Faults to run and a case in BadText to get its own text. Without the
// case it would fall through to the empty result there and be stored as a missing key, while
// IsDamage would still expect a warning for it.
enum class Fault { Missing, NotJson, WrongShape, MissingMembers, WrongMemberTypes, Huge };

struct FaultCase {
    const char* name;
    Fault fault;
};
constexpr FaultCase Faults[] = {
    { "missing", Fault::Missing },
    { "not JSON", Fault::NotJson },
    { "wrong shape", Fault::WrongShape },
    { "missing members", Fault::MissingMembers },
    { "wrong member types", Fault::WrongMemberTypes },
    { "huge", Fault::Huge },
};

// Tells which faults must leave a warning and a set-aside copy. An absent key or absent members
// are filled from defaults quietly; any other fault counts as damage.
bool IsDamage(Fault fault)
{
    return fault != Fault::Missing && fault != Fault::MissingMembers;
}

// The sample without its first member.
OrderedJson WithoutFirstMember(const SavedModel& model)
{
    // Ordered parsing matters here: the default json type sorts its keys, so begin() would be the
    // alphabetically first member rather than the first one written.
    OrderedJson sample = OrderedJson::parse(model.sample);
    sample.erase(sample.begin());
    return sample;
}

// The stored text for the fault, or nothing for a missing key.
std::optional<std::string> BadText(const SavedModel& model, Fault fault)
{
    switch (fault) {
    case Fault::Missing:
        return std::nullopt;
    case Fault::NotJson:
        // Dropping the last character removes the closing brace, so the object never ends and
        // cannot be parsed.
        return model.sample.substr(0, model.sample.size() - 1);
    case Fault::WrongShape:
        // Still valid JSON, but an array where the model expects an object.
        return "[" + model.sample + "]";
    case Fault::MissingMembers:
        return WithoutFirstMember(model).dump();
    case Fault::WrongMemberTypes: {
        OrderedJson sample = OrderedJson::parse(model.sample);
        OrderedJson& first = sample.begin().value();
        // The replacement always differs in type from the original: Level 12 becomes "wrong",
        // while a string such as GameVersion becomes 12345. The other members stay good, so one
        // bad member is enough to damage the record.
        first = first.is_string() ? OrderedJson(12345) : OrderedJson("wrong");
        return sample.dump();
    }
    case Fault::Huge:
        // Trailing spaces keep the text valid JSON with the right content, so only its length,
        // which exceeds the limit by the size of the sample, can get it refused.
        return model.sample + std::string(SaveDB::MaxRecordBytes, ' ');
    }
    return std::nullopt;
}

struct SaveModelTable : ::testing::Test {
    // First, so what follows is made in its world.
    Engine::Headless host;
    // The fixture keeps a typed reference because the tests need Keys and AsideRecords; the cast
    // relies on the store installed here being a MemoryStore.
    Engine::MemoryStore& store
        = static_cast<Engine::MemoryStore&>(SaveDB::SetStore(std::make_unique<Engine::MemoryStore>()));
    GameCore& core = host.world.CreateObject("[MainCore]").AddComponent<GameCore>();

    // Makes and loads every model, lets them write through the core's save event, and
    // returns the texts they wrote, by key.
    std::map<std::string, std::string> LoadAndSaveAll()
    {
        // All models are open together when the event fires, as neighbours in one game. They are
        // torn down only when the method returns, after the texts have been read, so nothing done
        // in teardown can show up in the result.
        std::vector<std::unique_ptr<TestHelpers::OpenModel>> open;
        for (const SavedModel& model : SavedModels())
            open.push_back(model.open());
        core.OnSave.Emit();
        std::map<std::string, std::string> written;
        for (const SavedModel& model : SavedModels())
            written[model.key] = store.Get(model.key).value_or("(nothing written)");
        return written;
    }
};

TEST_F(SaveModelTable, AFreshInstallStartsFromDefaultsAndSamplesRoundTrip)
{
    {
        // The inner scope destroys these models before the samples are stored, so LoadAndSaveAll
        // does not meet a second set listening to the same save event.
        std::vector<std::unique_ptr<TestHelpers::OpenModel>> open;
        for (const SavedModel& model : SavedModels())
            open.push_back(model.open());
        EXPECT_TRUE(store.Keys().empty()) << "nothing is written before the first save";
    }
    for (const SavedModel& model : SavedModels())
        store.Set(model.key, model.sample);
    auto written = LoadAndSaveAll();
    // Compares raw text, so a changed member order or number format fails as well as a changed
    // value.
    for (const SavedModel& model : SavedModels())
        EXPECT_EQ(written[model.key], model.sample) << model.key;
}

TEST_F(SaveModelTable, OnlyTheDamagedModelFallsBack)
{
    // Taken while the store is still empty, so these are the first-run texts. It has to come
    // before any sample is stored.
    const std::map<std::string, std::string> defaults = LoadAndSaveAll();

    for (const SavedModel& target : SavedModels()) {
        for (const FaultCase& c : Faults) {
            SCOPED_TRACE(target.key + ": " + c.name);
            store.DeleteAll();
            (void)store.Flush();
            for (const SavedModel& model : SavedModels())
                store.Set(model.key, model.sample);
            std::optional<std::string> bad = BadText(target, c.fault);
            if (bad)
                store.Set(target.key, *bad);
            else
                store.Delete(target.key);
            // The harmless faults are compared with this snapshot rather than with an empty list,
            // so the check holds whatever earlier cases have set aside.
            const auto asideBefore = store.AsideRecords();

            // Made anew for each case and just before loading, so the counts below cover this case
            // alone.
            Engine::LogCapture log;
            auto written = LoadAndSaveAll();

            std::string expected = defaults.at(target.key);
            if (c.fault == Fault::MissingMembers) {
                // What is there is kept; only what is missing takes its first-run value.
                OrderedJson merged = OrderedJson::parse(expected);
                const OrderedJson present = WithoutFirstMember(target);
                // Members are laid over the defaults, which keeps the order the model writes. For
                // test_progress the result has Level 0 from the defaults and Coins 3400 from the
                // sample. A record with one member, such as event, becomes an empty object and
                // ends up as pure defaults.
                for (const auto& [name, value] : present.items())
                    merged[name] = value;
                expected = merged.dump();
            }
            EXPECT_EQ(written[target.key], expected);
            for (const SavedModel& model : SavedModels()) {
                if (model.key == target.key)
                    continue;
                EXPECT_EQ(written[model.key], model.sample) << "neighbour " << model.key;
            }

            const int warnings = log.Count(Engine::LogLevel::Warning);
            if (IsDamage(c.fault)) {
                // One warning in total, and the next check finds the target's key in it, so no
                // neighbour can have complained.
                EXPECT_EQ(warnings, 1);
                EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "save record \"" + target.key + "\" is damaged"), 1);
                auto aside = store.AsideRecords();
                // Key and text together are unique to this target and fault, so copies from other
                // cases cannot be counted here.
                EXPECT_EQ(std::count(aside.begin(), aside.end(), Engine::AsideRecord { target.key, *bad }), 1)
                    << "the bad text is kept apart";
            } else {
                EXPECT_EQ(warnings, 0);
                EXPECT_EQ(store.AsideRecords(), asideBefore);
            }
        }
    }
}

}
