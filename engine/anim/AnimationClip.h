#pragma once
#include "engine/Color.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/anim/Ease.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a clip track drives on its object. Positions, scales and rotation are local;
// opacity, colour and sprite go to the object's IOpacityTarget, IColorTarget and
// ISpriteTarget; "active" shows or hides the object.
enum class ClipProperty {
    Position,
    PositionX,
    PositionY,
    PositionZ,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    Opacity,
    Color,
    Sprite,
    Active,
};

std::optional<ClipProperty> ParseClipProperty(std::string_view name);
std::string_view NameOf(ClipProperty property);
// Numbers in a value of the property: 3 for vectors, 4 for colours, 0 for sprite names.
int ComponentCount(ClipProperty property);

struct ClipKey {
    float time = 0;
    // The numbers of the value (x, y, z / r, g, b, a / one number; 1 or 0 for "active").
    std::array<float, 4> value {};
    std::string sprite;
    // The curve from this key to the next; held until the next key when `hold` is set.
    Ease ease = Ease::Linear;
    bool hold = false;
};

struct ClipTrack {
    // A child path from the animated object ("Body/Shirt"); empty for the object itself.
    std::string path;
    ClipProperty property = ClipProperty::Position;
    // In time order; at least one.
    std::vector<ClipKey> keys;

    // The value at `time`: the first key's before it, the last key's after it.
    std::array<float, 4> SampleNumbers(float time) const;
    const std::string& SampleSprite(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

// A keyframed animation authored as data (assets/anim/clips/<name>.json):
//
//   { "loop": false, "length": 0.3,
//     "tracks": [ { "path": "Body", "property": "scale.x",
//                   "keys": [ { "time": 0, "value": 1, "ease": "InQuad" }, { "time": 0.3, "value": 0 } ] } ],
//     "events": [ { "time": 0.3, "name": "CompleteAnim" } ] }
//
// The length defaults to the time of the last key or event.
class AnimationClip {
public:
    // Nothing, after one warning naming the file and the field, when a track, key or
    // event is bad: a half-read clip would animate wrongly, so the whole clip is skipped.
    static std::optional<AnimationClip> FromJson(const Json& json, const std::string& file, std::string name);

    const std::string& GetName() const { return _name; }
    float GetLength() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<ClipTrack>& GetTracks() const { return _tracks; }
    // In time order.
    const std::vector<ClipEvent>& GetEvents() const { return _events; }

private:
    std::string _name;
    float _length = 0;
    bool _loop = false;
    std::vector<ClipTrack> _tracks;
    std::vector<ClipEvent> _events;
};

}
