#pragma once
#include "core/registry/GameCore.h"
#include "core/registry/IDependentComponent.h"
#include "core/saves/SaveDB.h"
#include "engine/Event.h"
#include "engine/Log.h"

#include <string_view>

namespace MyGame::Core {

// The base of every persisted model: owns the model's state record, loads it once from the
// save store under ComponentName and writes it back whenever the core raises OnSave.
//
// Initialize (called from the model's Init) subscribes to the core's OnSave and loads;
// PrepareClear ends that subscription, so after it only a direct Save still writes. The
// subscription also ends with the component.
template <SaveRecordType T> class SaveComponent : public IDependentComponent {
public:
    SaveComponent() = default;
    ~SaveComponent() override = default;
    // The save handler captures the component, so it stays where it was made.
    SaveComponent(const SaveComponent&) = delete;
    SaveComponent& operator=(const SaveComponent&) = delete;

    // The store key; a fixed text per model class.
    virtual std::string_view ComponentName() const = 0;

    void PrepareClear() override
    {
        _onSave.Reset();
        PrepareClearComponent();
    }
    void Clear() override { ClearComponent(); }

protected:
    // A new first-run record; no side effects (it also serves as the base a stored record
    // is laid over). First-run actions go where IsFirstRun() says so.
    virtual T CreateDefaultState() const = 0;

    virtual void Initialize()
    {
        if (GameCore* core = GameCore::Instance())
            _onSave = core->OnSave.Add([this] { OnSave(); });
        else
            Engine::Log::Warning(Engine::Str("save record \"", ComponentName(),
                "\": no core to save with; the model saves only when asked to directly"));
        Load();
    }

    void Load()
    {
        LoadedRecord<T> loaded = SaveDB::LoadOver(ComponentName(), CreateDefaultState());
        _state = std::move(loaded.record);
        _loadResult = loaded.result;
    }
    // Writes the record as it is (without PrepareForSave); flushes too when asked.
    void Save(bool isWriteToDB)
    {
        SaveDB::Save(ComponentName(), _state);
        if (isWriteToDB)
            SaveDB::WriteToDB();
    }
    // The core's save event: lets the model update its record, then writes it. Never flushes.
    void OnSave()
    {
        PrepareForSave();
        SaveDB::Save(ComponentName(), _state);
    }
    // Copies live data into the record just before a routine save.
    virtual void PrepareForSave() { }
    // Back to the first-run record; nothing is written.
    void Reset() { _state = CreateDefaultState(); }

    // Unsubscribes from other components' events.
    virtual void PrepareClearComponent() { }
    // Drops the process-wide instance, for a model that has one.
    virtual void ClearComponent() { }

    T& State() { return _state; }
    const T& State() const { return _state; }

    // True when the last load found no record under the key, which is when first-run
    // actions (such as granting starting items) belong. A damaged record is not a first run.
    bool IsFirstRun() const { return _loadResult == LoadResult::Absent; }
    LoadResult GetLoadResult() const { return _loadResult; }

private:
    T _state {};
    LoadResult _loadResult = LoadResult::Absent;
    Engine::Subscription _onSave;
};

}
