/*
 * Loads animator controllers and clips by name from JSON and keeps one shared copy of each.
 * AnimationLibrary asks a Cache, which on a miss runs a loader; the loader checks the name, reads
 * the file and hands the JSON to FromJson. Loading a controller fetches its clips through the same
 * library, so its states arrive pointing at finished clips, or at null where one failed. Find then
 * resolves the state names that Animator is given.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <utility>

namespace Engine {

namespace {
// Names become file names; anything that could leave the folder is refused.
bool IsPlainName(const std::string& name)
{
    // Refuses an empty name, "ui/open" and names that start with a dot such as "..", while
    // "hero.run" passes.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

template <class T> class Cache {
public:
    using Loader = std::shared_ptr<const T> (*)(const std::string& name);

    std::shared_ptr<const T> Get(const std::string& name, Loader load)
    {
        // A new generation drops all entries at once. Animators that share an old object keep it
        // alive until they let go of it.
        if (_generation != Resources::Generation()) {
            _items.clear();
            _generation = Resources::Generation();
        }
        auto found = _items.find(name);
        // A stored null counts as found, so a failed load is not tried or reported again until the
        // generation changes.
        if (found != _items.end())
            return found->second;
        // Stored before loading so that a controller naming itself cannot recurse.
        _items[name] = nullptr;
        auto loaded = load(name);
        _items[name] = loaded;
        return loaded;
    }

private:
    std::map<std::string, std::shared_ptr<const T>, std::less<>> _items;
    int _generation = -1;
};

// Reads `file` and parses it with `parse`; nothing after a warning when either fails.
template <class T, class Parse>
std::shared_ptr<const T> Load(const char* kind, const std::string& name, const std::string& file, Parse parse)
{
    if (!IsPlainName(name)) {
        Log::Warning(Str(kind, " '", name, "': expected a plain name (no folders)"));
        return nullptr;
    }
    auto json = Resources::LoadJson(file);
    if (!json)
        return nullptr;
    std::optional<T> parsed = parse(*json);
    return parsed ? std::make_shared<const T>(std::move(*parsed)) : nullptr;
}

std::shared_ptr<const AnimationClip> LoadClip(const std::string& name)
{
    std::string file = AnimationLibrary::ClipFile(name);
    return Load<AnimationClip>(
        "animation clip", name, file, [&](const Json& json) { return AnimationClip::FromJson(json, file, name); });
}

std::shared_ptr<const AnimatorController> LoadController(const std::string& name)
{
    std::string file = AnimationLibrary::ControllerFile(name);
    return Load<AnimatorController>("animator controller", name, file,
        [&](const Json& json) { return AnimatorController::FromJson(json, file, name, &AnimationLibrary::Clip); });
}
}

AnimatorController::AnimatorController(std::string name, std::string layer)
    : _name(std::move(name))
    , _layer(std::move(layer))
{
}

// A state with a known name is replaced in its place. Adding a new one may move the others in
// memory and leave pointers from Find dangling, so add states before an Animator uses the
// controller.
void AnimatorController::AddState(AnimatorState state)
{
    for (auto& existing : _states)
        if (existing.name == state.name) {
            existing = std::move(state);
            return;
        }
    _states.push_back(std::move(state));
}

const AnimatorState* AnimatorController::Find(std::string_view name) const
{
    std::string_view shortName = name;
    // With the layer "BaseLayer", "BaseLayer.Move" is looked up as "Move". Another prefix is left
    // on and finds nothing unless a state has that full name. The size test comes first so that
    // the index of the dot lies within the name.
    if (name.size() > _layer.size() && name.substr(0, _layer.size()) == _layer && name[_layer.size()] == '.')
        shortName = name.substr(_layer.size() + 1);
    for (const auto& state : _states)
        if (state.name == shortName)
            return &state;
    return nullptr;
}

// Less strict than the clip reader: a bad state is skipped with a warning and the others still
// load.
std::optional<AnimatorController> AnimatorController::FromJson(
    const Json& json, const std::string& file, std::string name, ClipSource clips)
{
    if (!json.is_object()) {
        Log::Warning(Str(file, ": /: expected a controller object; the controller '", name, "' is skipped"));
        return std::nullopt;
    }
    ContentProblems logged(ContentProblems::Report::ToWarningLog);
    JsonReader reader(json, file, logged);
    reader.CheckKnown({ "layer", "defaultState", "states" });
    AnimatorController controller(std::move(name));
    reader.Read("layer", controller._layer);
    reader.Read("defaultState", controller._defaultState);
    JsonReader states = reader.Child("states");
    for (auto it = states.Object().begin(); it != states.Object().end(); ++it) {
        const std::string& stateName = it.key();
        if (!it.value().is_object()) {
            states.Warn(stateName, "expected a state object with a clip; state skipped");
            continue;
        }
        JsonReader entry = states.At(it.value(), states.PathOf(stateName));
        entry.CheckKnown({ "clip", "speed", "next" });
        AnimatorState state;
        state.name = stateName;
        const Json* clip = entry.Find("clip");
        if (!clip || !clip->is_string() || clip->get<std::string>().empty()) {
            entry.Warn("clip", "expected the name of a clip; state skipped");
            continue;
        }
        state.clipName = clip->get<std::string>();
        if (const Json* speed = entry.Find("speed")) {
            if (!speed->is_number() || !std::isfinite(speed->get<double>()) || speed->get<double>() < 0) {
                entry.Warn("speed", "expected a speed of 0 or more; state skipped");
                continue;
            }
            state.speed = speed->get<float>();
        }
        entry.Read("next", state.next);
        // A clip that fails to load leaves null here and the state is kept: Find still knows its
        // name, but Animator::Play does nothing with it.
        state.clip = clips ? clips(state.clipName) : nullptr;
        controller._states.push_back(std::move(state));
    }
    // Checked after the loop because `next` may name a state that comes later in the file. A state
    // with an unknown `next` is reported but kept.
    for (const auto& state : controller._states)
        if (!state.next.empty() && !controller.Find(state.next))
            Log::Warning(Str(file, ": /states/", state.name, "/next: no state named '", state.next,
                "'; the state stays at its end"));
    if (!controller._defaultState.empty() && !controller.Find(controller._defaultState))
        reader.Warn("defaultState", Str("no state named '", controller._defaultState, "'; starts with none"));
    return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name)
{
    // Lives until the program ends and is separate from the controllers' cache, so clips fetched
    // while a controller loads do not touch the map that is waiting for that controller.
    static Cache<AnimationClip> cache;
    return cache.Get(name, &LoadClip);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name)
{
    static Cache<AnimatorController> cache;
    return cache.Get(name, &LoadController);
}

}
