#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/WeakRef.h"

namespace Engine {
class Text;
class World;
}

namespace MyGame::App {

// How often the demo table's button was pressed, over every session, shown on the table's
// control panel and kept in the save store under "demo_table". Until the game's own
// scenes exist it is the progress a player makes that must outlive a restart (or a reload
// of the browser page). Like the game's models it writes its record with each change and
// makes it durable when the game loses focus or quits.
class TurnTally final : public Engine::Component {
public:
    static constexpr const char* RecordName = "demo_table";
    static constexpr const char* TextName = "TurnTally";

    // Puts the tally on an object of its own that survives scene loads.
    static TurnTally& Create(Engine::World& world);
    int GetTurns() const { return _turns; }

protected:
    void Created() override;
    void FocusLost() override;
    void Quitting() override;

private:
    // Hooks onto the demo table's button and shows the count on its panel, in every scene
    // that shows the demo table.
    void Attach();
    void Count();

    int _turns = 0;
    Engine::Subscription _sceneLoaded;
    Engine::WeakRef<Engine::Text> _text;
};

}
