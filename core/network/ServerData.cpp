/*
 * Turns JSON text from outside into a ServerData, or into nothing when a checked part does not
 * fit. FromJson tests the size, parses, then passes the known members in turn to a StrictReader,
 * which returns false at the first misfit and keeps the reason with its path in `problem`. That
 * false lands in `ok`, which stops later members from being read, and ends in `reject`. A record
 * is therefore taken whole or not at all.
 */
#include "core/network/ServerData.h"

#include "core/update/GameVersion.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace MyGame::Core {

namespace {

// Reads one record; the first problem ends the reading and is the one reported.
class StrictReader {
public:
    std::string problem;

    // Returns false so that a reader can report and leave in one statement. A problem already
    // stored is kept.
    bool Fail(std::string_view path, std::string_view reason)
    {
        if (problem.empty())
            problem = Engine::Str(path, ": ", reason);
        return false;
    }

    bool ReadText(const Engine::Json& json, std::string_view path, std::string& into)
    {
        if (!json.is_string())
            return Fail(path, Engine::Str("expected a text, got ", json.type_name()));
        into = json.get<std::string>();
        return true;
    }

    // Fills a local list and moves it out after the last item has passed, so a bad item leaves
    // `into` as it was. A number as third item of disabledPlacements is reported at
    // "/disabledPlacements/2".
    bool ReadTexts(const Engine::Json& json, std::string_view path, std::vector<std::string>& into)
    {
        if (!json.is_array())
            return Fail(path, Engine::Str("expected a list of texts, got ", json.type_name()));
        std::vector<std::string> read;
        for (std::size_t i = 0; i < json.size(); ++i) {
            read.emplace_back();
            if (!ReadText(json[i], Engine::Str(path, "/", i), read.back()))
                return false;
        }
        into = std::move(read);
        return true;
    }

    bool ReadLevel(const Engine::Json& json, std::string_view path, int& into)
    {
        // To nlohmann 3.0 is a floating-point number, so it fails here just as 3.5 does; 3 goes on
        // to the range check.
        if (!json.is_number_integer())
            return Fail(path, Engine::Str("expected a whole number, got ", json.dump()));
        // nlohmann keeps non-negative numbers as unsigned, so a signed one is negative.
        bool inRange = json.is_number_unsigned() && json.get<std::uint64_t>() <= INT_MAX;
        // 2147483647 passes, 2147483648 and -1 do not. This must precede get<int>(), which narrows
        // an oversized value without an error.
        if (!inRange)
            return Fail(path, Engine::Str("expected a level from 0 to ", INT_MAX, ", got ", json.dump()));
        into = json.get<int>();
        return true;
    }

    bool ReadAdsLevels(const Engine::Json& json, std::string_view path, std::vector<AdsLevel>& into)
    {
        if (!json.is_array())
            return Fail(path, Engine::Str("expected a list of objects, got ", json.type_name()));
        std::vector<AdsLevel> read;
        for (std::size_t i = 0; i < json.size(); ++i) {
            std::string itemPath = Engine::Str(path, "/", i);
            const Engine::Json& item = json[i];
            if (!item.is_object())
                return Fail(itemPath, Engine::Str("expected an object, got ", item.type_name()));
            // An item without "level" keeps level 0 and one without "adsTypes" an empty list, so
            // {} is accepted.
            AdsLevel level;
            if (auto found = item.find("level");
                found != item.end() && !ReadLevel(*found, itemPath + "/level", level.level))
                return false;
            if (auto found = item.find("adsTypes");
                found != item.end() && !ReadTexts(*found, itemPath + "/adsTypes", level.adsTypes))
                return false;
            read.push_back(std::move(level));
        }
        into = std::move(read);
        return true;
    }
};

}

std::optional<ServerData> ServerData::FromJson(std::string_view text, std::string_view source)
{
    auto reject = [&](std::string_view reason) {
        Engine::Log::Warning(Engine::Str("ServerData from ", source, ": ", reason, "; the record was ignored"));
        return std::nullopt;
    };
    // Tested before parsing, so an oversized text costs no parse; exactly 1048576 bytes still
    // pass.
    if (text.size() > MaxTextBytes)
        return reject(Engine::Str("the text is ", text.size(), " bytes long, more than ", MaxTextBytes));
    std::optional<Engine::Json> json = Engine::ParseJson(text, Engine::Str("ServerData from ", source));
    if (!json)
        return std::nullopt;
    if (!json->is_object())
        return reject(Engine::Str("/: expected an object, got ", json->type_name()));

    ServerData data;
    StrictReader reader;
    // A member set to null is present, not missing: it yields a pointer here and then fails its
    // type check.
    auto member = [&](const char* name) -> const Engine::Json* {
        auto found = json->find(name);
        return found == json->end() ? nullptr : &*found;
    };
    bool ok = true;
    if (const Engine::Json* value = member("version"); value && ok) {
        ok = reader.ReadText(*value, "/version", data.version);
        // The parsed version serves only as a test; the record keeps the text itself.
        if (ok && !GameVersion::Parse(data.version))
            ok = reader.Fail(
                "/version", Engine::Str("expected major.minor.patch with decimal parts, got \"", data.version, "\""));
    }
    if (const Engine::Json* value = member("eventName"); value && ok)
        ok = reader.ReadText(*value, "/eventName", data.eventName);
    if (const Engine::Json* value = member("adsLevels"); value && ok)
        ok = reader.ReadAdsLevels(*value, "/adsLevels", data.adsLevels);
    if (const Engine::Json* value = member("disabledPlacements"); value && ok)
        ok = reader.ReadTexts(*value, "/disabledPlacements", data.disabledPlacements);
    if (!ok)
        return reject(reader.problem);
    return data;
}

}
