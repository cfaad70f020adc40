#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace TestHelpers {

// Lines written by probes and hooks, in the order they happened.
struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    // The lines so far, leaving the journal empty.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A component that writes "<name>:<hook>" for every life-cycle hook and runs an optional
// action from Start, Update or Destroyed.
class Probe : public Engine::Component {
public:
    Probe(Journal& journal, std::string name)
        : _journal(journal)
        , _name(std::move(name))
    {
    }

    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onDestroyed;
    int updates = 0;

protected:
    void Created() override { Note("created"); }
    void Enabled() override { Note("enabled"); }
    void Start() override
    {
        Note("start");
        if (onStart)
            onStart(*this);
    }
    void Update(float) override
    {
        ++updates;
        Note("update");
        if (onUpdate)
            onUpdate(*this);
    }
    void FocusLost() override { Note("focus-lost"); }
    void FocusRegained() override { Note("focus-regained"); }
    void Quitting() override { Note("quitting"); }
    void Disabled() override { Note("disabled"); }
    void Destroyed() override
    {
        Note("destroyed");
        if (onDestroyed)
            onDestroyed(*this);
    }

private:
    void Note(const char* hook) { _journal.Add(_name + ":" + hook); }

    Journal& _journal;
    std::string _name;
};

using Lines = std::vector<std::string>;

}
