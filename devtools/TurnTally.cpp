/*
 * Keeps a running count of button presses across sessions. The stored count is read once when the
 * component is created, and each scene load then looks up the button and panel by name and hooks
 * onto them again. A press raises the count, saves the record and rewrites the label, while
 * WriteToDB waits until focus is lost or the game quits.
 */
#include "devtools/TurnTally.h"

#include "core/saves/SaveDB.h"
#include "core/saves/SaveRecord.h"
#include "devtools/DemoTable.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include <tuple>

namespace MyGame::App {

namespace {

struct DemoTableState {
    int Turns = 0;

    static constexpr auto Fields() { return std::tuple { Core::Field("Turns", &DemoTableState::Turns) }; }
};

std::string TallyText(int turns)
{
    return Engine::Str("Turns in all: ", turns);
}

}

TurnTally& TurnTally::Create(Engine::World& world)
{
    Engine::GameObject& object = world.CreateObject("[TurnTally]");
    object.SetSurvivesSceneLoads();
    return object.AddComponent<TurnTally>();
}

void TurnTally::Created()
{
    // Without a stored record the count stays at 0.
    if (auto state = Core::SaveDB::Load<DemoTableState>(RecordName))
        _turns = state->Turns;
    _sceneLoaded = GetWorld().OnSceneLoaded.Add([this](const std::string&) { Attach(); });
}

void TurnTally::Attach()
{
    Engine::World& world = GetWorld();
    Engine::GameObject* buttonObject = world.FindObject(DevTools::DemoTable::TurnButtonName);
    if (!buttonObject)
        return;
    auto* button = buttonObject->GetComponent<Engine::Button>();
    Engine::GameObject* panel = world.FindObject("ControlPanel");
    if (!button || !panel) {
        Engine::Log::Warning("TurnTally: the demo table has no turn button on a control panel; turns are not counted");
        return;
    }
    // The lambda captures this component, so its lifetime token bounds the handler.
    button->OnClick.Add(GetLifetime().Token(), [this] { Count(); });
    auto& text = Engine::Widgets::CreateText(*panel, TextName, TallyText(_turns), 34, { 900, 50 });
    text.SetColor(Engine::Color::FromRgba8(0xc9, 0xd6, 0xdf));
    text.GetRectTransform()->Place({ 0.5f, 0 }, { 0, 40 }, { 900, 50 });
    // Held weakly because this object survives scene loads while the label sits on the scene's
    // panel; Count checks it before use.
    _text = Engine::RefTo(text);
}

void TurnTally::Count()
{
    // A press at 4 saves 5 and shows "Turns in all: 5".
    ++_turns;
    Core::SaveDB::Save(RecordName, DemoTableState { _turns });
    if (Engine::Text* text = _text.Get())
        text->SetText(TallyText(_turns));
}

void TurnTally::FocusLost()
{
    Core::SaveDB::WriteToDB();
}

void TurnTally::Quitting()
{
    Core::SaveDB::WriteToDB();
}

}
