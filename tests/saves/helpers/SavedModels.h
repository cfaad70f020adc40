#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestHelpers {

// A persisted model made and initialized the way the game does it (subscribed to the live
// core's save event, its record loaded); destroying it tears the model down.
class OpenModel {
public:
    virtual ~OpenModel() = default;
    // Moves the model to a state of its own for each generation, so the kill test can tell
    // flushes apart. A model with no way to be changed from outside keeps its state.
    virtual void Change(std::int64_t generation) { (void)generation; }
};

// One persisted model of the game: a row of the damaged-record table and of the kill test.
struct SavedModel {
    // The model's store key.
    std::string key;
    // A record text the model writes back unchanged after loading it, with every member
    // away from its first-run value.
    std::string sample;
    std::function<std::unique_ptr<OpenModel>()> open;
};

// Every persisted model; a model that starts saving adds its row here.
const std::vector<SavedModel>& SavedModels();

}
