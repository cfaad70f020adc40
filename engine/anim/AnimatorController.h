#pragma once
#include "engine/Json.h"
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorState {
    // The short name ("Move"); the animator plays it as "Move" or "<layer>.Move".
    std::string name;
    std::string clipName;
    // Nothing when the clip did not load (its file was reported when it was read).
    std::shared_ptr<const AnimationClip> clip;
    // Multiplies the animator's speed.
    float speed = 1;
    // The state that follows when a clip that does not loop has played to its end.
    std::string next;
};

// The states an animator can play, each naming a clip, authored as data
// (assets/anim/controllers/<name>.json):
//
//   { "layer": "BaseLayer", "defaultState": "ShirtStatic",
//     "states": { "ShirtStatic": { "clip": "CardShirtStatic" },
//                 "ShirtRotateToHide": { "clip": "CardFlip", "next": "FaceStatic", "speed": 1 } } }
//
// The layer defaults to "BaseLayer"; the default state is entered when the animator
// first steps without having been told to play anything.
class AnimatorController {
public:
    // Reads the controller and loads its clips through `clips` (usually AnimationLibrary::Clip).
    // A bad state entry is reported and skipped; the rest of the controller stays usable.
    using ClipSource = std::shared_ptr<const AnimationClip> (*)(const std::string& name);
    static std::optional<AnimatorController> FromJson(
        const Json& json, const std::string& file, std::string name, ClipSource clips);

    AnimatorController() = default;
    AnimatorController(std::string name, std::string layer = "BaseLayer");
    void AddState(AnimatorState state);
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }

    const std::string& GetName() const { return _name; }
    const std::string& GetLayer() const { return _layer; }
    const std::string& GetDefaultState() const { return _defaultState; }
    const std::vector<AnimatorState>& GetStates() const { return _states; }
    // By "<layer>.<state>" or the short name; nullptr when there is none.
    const AnimatorState* Find(std::string_view name) const;
    std::string FullName(const AnimatorState& state) const { return _layer + "." + state.name; }

private:
    std::string _name;
    std::string _layer = "BaseLayer";
    std::string _defaultState;
    std::vector<AnimatorState> _states;
};

// Clips and controllers by name under the asset root, loaded on first use and kept until
// the root changes. An unknown or bad one is reported once and answers nullptr after.
class AnimationLibrary {
public:
    static std::shared_ptr<const AnimationClip> Clip(const std::string& name);
    static std::shared_ptr<const AnimatorController> Controller(const std::string& name);
    static std::string ClipFile(const std::string& name) { return "anim/clips/" + name + ".json"; }
    static std::string ControllerFile(const std::string& name) { return "anim/controllers/" + name + ".json"; }
};

}
