/*
 * Turns a clip's JSON into tracks of timed keys and a list of events, and works out a track's
 * value at a given time. Reading goes down from FromJson through ReadClip, ReadTrack, ReadKey and
 * ReadValue; the first fault found below ends the reading and travels back up, where FromJson logs
 * it and drops the partly filled clip. Sampling does no checks of its own and relies on what
 * reading made sure of: a track has at least one key, and its keys are in time order.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
// Read in both directions, by ParseClipProperty and NameOf. A property without a row here could
// not be named in a clip file and would print as "?".
constexpr std::array<std::pair<ClipProperty, std::string_view>, 13> PropertyNames { {
    { ClipProperty::Position, "position" },
    { ClipProperty::PositionX, "position.x" },
    { ClipProperty::PositionY, "position.y" },
    { ClipProperty::PositionZ, "position.z" },
    { ClipProperty::Scale, "scale" },
    { ClipProperty::ScaleX, "scale.x" },
    { ClipProperty::ScaleY, "scale.y" },
    { ClipProperty::ScaleZ, "scale.z" },
    { ClipProperty::Rotation, "rotation" },
    { ClipProperty::Opacity, "opacity" },
    { ClipProperty::Color, "color" },
    { ClipProperty::Sprite, "sprite" },
    { ClipProperty::Active, "active" },
} };

// Reports the first fault of a clip file; parsing stops there.
struct Fault {
    std::string field;
    std::string reason;
};

// Takes the pointer straight from Find, so a missing field (null) fails just like a string, a
// negative number or a non-finite one. 0 passes.
bool IsTime(const Json* value)
{
    return value && value->is_number() && std::isfinite(value->get<double>()) && value->get<double>() >= 0;
}

// Reads a key's value for the property; a reason when it does not fit.
std::optional<std::string> ReadValue(const Json& value, ClipProperty property, ClipKey& key)
{
    if (property == ClipProperty::Sprite) {
        if (!value.is_string() || value.get<std::string>().empty())
            return "expected a sprite name";
        key.sprite = value.get<std::string>();
        return std::nullopt;
    }
    if (property == ClipProperty::Active) {
        if (!value.is_boolean())
            return "expected true or false";
        // Kept as a number so that it goes through SampleNumbers like the others; Animator::Apply
        // shows the object when it is above 0.5.
        key.value[0] = value.get<bool>() ? 1.0f : 0.0f;
        return std::nullopt;
    }
    int count = ComponentCount(property);
    auto isNumber = [](const Json& item) { return item.is_number() && std::isfinite(item.get<double>()); };
    if (count == 1) {
        if (!isNumber(value))
            return "expected a number";
        key.value[0] = value.get<float>();
        return std::nullopt;
    }
    // Colours may leave out alpha, which is then 1.
    bool fits = value.is_array()
        && (static_cast<int>(value.size()) == count || (property == ClipProperty::Color && value.size() == 3))
        && std::all_of(value.begin(), value.end(), isNumber);
    if (!fits)
        return property == ClipProperty::Color ? "expected 3 or 4 numbers (r, g, b, a from 0 to 1)"
                                               : "expected 3 numbers (x, y, z)";
    // The fourth slot starts at 1 so that the colour [1, 0.5, 0] becomes 1, 0.5, 0, 1. Vectors get
    // that 1 too, but Apply reads only their first three slots. The size check above keeps the
    // loop within the array.
    key.value = { 0, 0, 0, 1 };
    for (std::size_t i = 0; i < value.size(); ++i)
        key.value[i] = value[i].get<float>();
    return std::nullopt;
}

std::optional<Fault> ReadKey(const JsonReader& reader, ClipProperty property, ClipKey& key)
{
    reader.CheckKnown({ "time", "value", "ease" });
    if (!IsTime(reader.Find("time")))
        return Fault { reader.PathOf("time"), "expected a time of 0 or more seconds" };
    key.time = reader.Find("time")->get<float>();
    const Json* value = reader.Find("value");
    if (!value)
        return Fault { reader.PathOf("value"), "missing" };
    if (auto reason = ReadValue(*value, property, key))
        return Fault { reader.PathOf("value"), Str(*reason, " for ", NameOf(property)) };
    // Names and booleans cannot be blended; they switch at their keys.
    key.hold = property == ClipProperty::Sprite || property == ClipProperty::Active;
    if (const Json* ease = reader.Find("ease")) {
        // An easing name on a sprite or active key is still checked, but changes nothing because
        // `hold` is already set.
        std::string name = ease->is_string() ? ease->get<std::string>() : "";
        if (name == "Step")
            key.hold = true;
        else if (auto parsed = ParseEase(name))
            key.ease = *parsed;
        else
            return Fault { reader.PathOf("ease"),
                "expected \"Step\" or an easing name such as \"Linear\" or \"OutQuad\"" };
    }
    return std::nullopt;
}

std::optional<Fault> ReadTrack(const JsonReader& reader, ClipTrack& track)
{
    reader.CheckKnown({ "path", "property", "keys" });
    if (const Json* path = reader.Find("path")) {
        if (!path->is_string())
            return Fault { reader.PathOf("path"), "expected a child path such as \"Body/Shirt\"" };
        track.path = path->get<std::string>();
    }
    const Json* property = reader.Find("property");
    auto parsed = property && property->is_string() ? ParseClipProperty(property->get<std::string>()) : std::nullopt;
    if (!parsed)
        return Fault { reader.PathOf("property"),
            "expected one of position, position.x/y/z, scale, scale.x/y/z, rotation, opacity, color, sprite, active" };
    track.property = *parsed;
    const Json* keys = reader.Find("keys");
    // One key is the minimum because SampleNumbers and SampleSprite index the list without a
    // check, and ReadClip takes the last key of each track.
    if (!keys || !keys->is_array() || keys->empty())
        return Fault { reader.PathOf("keys"), "expected a list of at least one key" };
    for (std::size_t i = 0; i < keys->size(); ++i) {
        std::string field = Str(reader.PathOf("keys"), "/", i);
        if (!(*keys)[i].is_object())
            return Fault { field, "expected a key object with time and value" };
        ClipKey key;
        if (auto fault = ReadKey(reader.At((*keys)[i], field), track.property, key))
            return fault;
        // The binary search in KeyBefore needs this order. Equal times are let through and make a
        // jump: with keys at 0, 0.5, 0.5 and 1, sampling at 0.5 picks the second of the equal
        // keys, while just before that the first one is still being approached.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            return Fault { field + "/time", "keys must be in time order" };
        track.keys.push_back(std::move(key));
    }
    return std::nullopt;
}

// Writes into the caller's fields as it goes, so after a fault they hold a half-read clip that has
// to be thrown away.
std::optional<Fault> ReadClip(
    const JsonReader& reader, bool& loop, float& length, std::vector<ClipTrack>& tracks, std::vector<ClipEvent>& events)
{
    reader.CheckKnown({ "loop", "length", "tracks", "events" });
    if (const Json* value = reader.Find("loop")) {
        if (!value->is_boolean())
            return Fault { reader.PathOf("loop"), "expected true or false" };
        loop = value->get<bool>();
    }
    // Kept apart from `length` so that an absent length differs from an authored 0, which is a
    // fault as soon as a key or event lies later.
    std::optional<float> authoredLength;
    if (const Json* value = reader.Find("length")) {
        if (!IsTime(value))
            return Fault { reader.PathOf("length"), "expected a length of 0 or more seconds" };
        authoredLength = value->get<float>();
    }
    // Either list may be missing, but one that is present must be an array before the loops below
    // index it.
    for (const char* list : { "tracks", "events" })
        if (const Json* value = reader.Find(list); value && !value->is_array())
            return Fault { reader.PathOf(list), "expected a list" };
    if (const Json* list = reader.Find("tracks"))
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string field = Str(reader.PathOf("tracks"), "/", i);
            if (!(*list)[i].is_object())
                return Fault { field, "expected a track object" };
            ClipTrack track;
            if (auto fault = ReadTrack(reader.At((*list)[i], field), track))
                return fault;
            tracks.push_back(std::move(track));
        }
    if (const Json* list = reader.Find("events"))
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string field = Str(reader.PathOf("events"), "/", i);
            const Json& item = (*list)[i];
            if (!item.is_object())
                return Fault { field, "expected an event object with time and name" };
            JsonReader event = reader.At(item, field);
            event.CheckKnown({ "time", "name" });
            if (!IsTime(event.Find("time")))
                return Fault { field + "/time", "expected a time of 0 or more seconds" };
            const Json* name = event.Find("name");
            if (!name || !name->is_string() || name->get<std::string>().empty())
                return Fault { field + "/name", "expected the event's name, such as \"CompleteAnim\"" };
            events.push_back({ event.Find("time")->get<float>(), name->get<std::string>() });
        }
    float last = 0;
    for (const auto& track : tracks)
        last = std::max(last, track.keys.back().time);
    for (const auto& event : events)
        last = std::max(last, event.time);
    // With the last key at 0.3, a length of 0.2 is refused, since playback would end or wrap
    // before reaching it. A length of 0.5 is accepted, and the last key's value then stands for
    // the remaining 0.2 s.
    if (authoredLength && *authoredLength < last)
        return Fault { reader.PathOf("length"), Str("shorter than the last key or event at ", last, " s") };
    length = authoredLength.value_or(last);
    return std::nullopt;
}

// Finds the first key later than `time` by binary search and steps back one. With keys at 0 and
// 0.3, a time of 0.1 gives index 0 and 0.3 gives index 1. A time before the first key also gives
// 0, so SampleNumbers compares the times itself.
template <class Keys> std::size_t KeyBefore(const Keys& keys, float time)
{
    // The last key at or before `time`.
    auto after
        = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& key) { return t < key.time; });
    return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}
}

std::optional<ClipProperty> ParseClipProperty(std::string_view name)
{
    for (const auto& [property, text] : PropertyNames)
        if (text == name)
            return property;
    return std::nullopt;
}

std::string_view NameOf(ClipProperty property)
{
    for (const auto& [value, text] : PropertyNames)
        if (value == property)
            return text;
    return "?";
}

int ComponentCount(ClipProperty property)
{
    switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
        return 3;
    case ClipProperty::Color:
        return 4;
    case ClipProperty::Sprite:
        return 0;
    // The single axes, rotation, opacity and active.
    default:
        return 1;
    }
}

std::array<float, 4> ClipTrack::SampleNumbers(float time) const
{
    std::size_t index = KeyBefore(keys, time);
    const ClipKey& from = keys[index];
    // Nothing to blend: on or past the last key, at or before the first, exactly on a key, or
    // after a key that holds.
    if (index + 1 >= keys.size() || time <= from.time || from.hold)
        return from.value;
    const ClipKey& to = keys[index + 1];
    float span = to.time - from.time;
    // From 1 at 0 s to 0 at 0.3 s, a linear curve at 0.15 s gives t = 0.5 and a value of 0.5. The
    // test on `span` keeps the division away from zero.
    float t = span > 0 ? Evaluate(from.ease, (time - from.time) / span) : 1;
    std::array<float, 4> value {};
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = from.value[i] + (to.value[i] - from.value[i]) * t;
    return value;
}

// The key at or before `time` decides, without blending. The reference points into this track's
// keys, so it is valid only while they stay unchanged.
const std::string& ClipTrack::SampleSprite(float time) const
{
    return keys[KeyBefore(keys, time)].sprite;
}

std::optional<AnimationClip> AnimationClip::FromJson(const Json& json, const std::string& file, std::string name)
{
    if (!json.is_object()) {
        Log::Warning(Str(file, ": /: expected a clip object; the clip '", name, "' is skipped"));
        return std::nullopt;
    }
    AnimationClip clip;
    clip._name = std::move(name);
    // Clips are read where they are first played; what their reading finds goes to the log.
    ContentProblems logged(ContentProblems::Report::ToWarningLog);
    if (auto fault = ReadClip(JsonReader(json, file, logged), clip._loop, clip._length, clip._tracks, clip._events)) {
        Log::Warning(Str(file, ": ", fault->field, ": ", fault->reason, "; the clip '", clip._name, "' is skipped"));
        return std::nullopt;
    }
    // Events, unlike keys, may be listed in any order in the file. Animator::FireEvents walks them
    // front to back and relies on this sort, which leaves events with equal times in file order.
    std::stable_sort(clip._events.begin(), clip._events.end(),
        [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // FireEvents divides by the length of a looping clip to count cycles, so a looping clip has to
    // be longer than 0.
    if (clip._loop && clip._length <= 0) {
        Log::Warning(Str(file, ": /loop: a clip of length 0 cannot loop; '", clip._name, "' plays once"));
        clip._loop = false;
    }
    return clip;
}

}
