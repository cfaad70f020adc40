#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// Easing curves for tweens and clip keys: progress 0..1 in, eased progress out, 0 at 0
// and 1 at 1. Back and elastic curves overshoot on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when the caller names no curve.
inline constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

// By the enumerator's name ("OutBack"); nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view NameOf(Ease ease);

}
