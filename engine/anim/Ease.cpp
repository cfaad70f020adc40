/*
 * Maps linear progress to eased progress with one formula per curve, and converts curves to and
 * from their names. Evaluate pins both ends before it picks a formula, so the formulas only see
 * progress strictly between 0 and 1. Bounce and elastic are written as "out" curves and reflected
 * to give the "in" versions; InOut then builds the two-sided shapes from an "in" curve. ParseEase
 * and NameOf search the same table, so a name survives a round trip.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;
// InOut halves the height of the curve it is given, so the overshoot is enlarged to compensate:
// 1.70158 dips about 10% below the start, and 2.595 dips about 20%, which halves to 10% again.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;

// The size is written out: a new curve needs a larger count, a row here and a case in Evaluate.
constexpr std::array<std::pair<Ease, std::string_view>, 25> Names { {
    { Ease::Linear, "Linear" },
    { Ease::InSine, "InSine" },
    { Ease::OutSine, "OutSine" },
    { Ease::InOutSine, "InOutSine" },
    { Ease::InQuad, "InQuad" },
    { Ease::OutQuad, "OutQuad" },
    { Ease::InOutQuad, "InOutQuad" },
    { Ease::InCubic, "InCubic" },
    { Ease::OutCubic, "OutCubic" },
    { Ease::InOutCubic, "InOutCubic" },
    { Ease::InQuart, "InQuart" },
    { Ease::OutQuart, "OutQuart" },
    { Ease::InOutQuart, "InOutQuart" },
    { Ease::InExpo, "InExpo" },
    { Ease::OutExpo, "OutExpo" },
    { Ease::InOutExpo, "InOutExpo" },
    { Ease::InBack, "InBack" },
    { Ease::OutBack, "OutBack" },
    { Ease::InOutBack, "InOutBack" },
    { Ease::InElastic, "InElastic" },
    { Ease::OutElastic, "OutElastic" },
    { Ease::InOutElastic, "InOutElastic" },
    { Ease::InBounce, "InBounce" },
    { Ease::OutBounce, "OutBounce" },
    { Ease::InOutBounce, "InOutBounce" },
} };

// Four parabolas joined end to end. The first reaches 1 at t = 1/2.75; the later ones dip to 0.75,
// 0.9375 and 0.984375. For t = 0.5 the second applies: 7.5625 * 0.04545² + 0.75 = 0.7656.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A decaying sine around 1. At t = 1 the formula gives about 1.0005, so the exact end comes from
// Evaluate.
float OutElastic(float t)
{
    constexpr float period = 2 * Pi / 3;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * period) + 1;
}

// Mirrors an "in" curve into the "in-out" shape.
template <class In> float InOut(float t, In in)
{
    // With x² and t = 0.75 the second half gives 1 - 0.5² / 2 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}
}

float Evaluate(Ease ease, float t)
{
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0))
        return 0;
    // Exactly 1, which the tweens compare against to write their end value without rounding.
    if (t >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
    case Ease::InBack:
        return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack:
        return InOut(t, [](float x) { return (BackInOutOvershoot + 1) * x * x * x - BackInOutOvershoot * x * x; });
    case Ease::InElastic:
        return 1 - OutElastic(1 - t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOut(t, [](float x) { return 1 - OutElastic(1 - x); });
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name)
{
    // The match is exact, including case.
    for (const auto& [ease, text] : Names)
        if (text == name)
            return ease;
    return std::nullopt;
}

std::string_view NameOf(Ease ease)
{
    for (const auto& [value, text] : Names)
        if (value == ease)
            return text;
    return "Linear";
}

}
