#include "levels/LevelState.h"

namespace MyGame::Core {

void SaveCodec<Level::LevelSaveData>::Write(const Level::LevelSaveData& value, std::string& out, const RecordPath&)
{
    // The members in declaration order, each in the form the level records give it.
    out += "{\"ActiveCardPoint\":";
    out += value.ActiveCardPoint.ToJson().dump();
    out += ",\"PlacesCardsPoint\":";
    out += Level::GameLevel::Field::StackPoints::ListToJson(value.PlacesCardsPoint).dump();
    out += ",\"ActiveCard\":";
    out += value.ActiveCard.ToJson().dump();
    out += ",\"CountCards\":";
    Detail::AppendWhole(static_cast<std::int64_t>(value.CountCards), out);
    out += ",\"ResultType\":";
    Detail::AppendWhole(static_cast<std::int64_t>(value.ResultType), out);
    out += '}';
}

void SaveCodec<Level::LevelSaveData>::Read(
    const Engine::Json& json, Level::LevelSaveData& value, RecordFindings& findings, const RecordPath& path)
{
    if (!json.is_object()) {
        findings.Fatal(path, "expected an object");
        return;
    }
    // A number outside its range (a card count past any layout) keeps its default, which
    // the level model mends on load like any other entry it cannot play.
    Engine::ContentProblems logged(Engine::ContentProblems::Report::ToWarningLog);
    value = Level::LevelSaveData::FromJson(Engine::JsonReader(json, "save record \"level\"", logged, path.ToString()));
}

}
