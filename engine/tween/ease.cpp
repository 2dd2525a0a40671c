/*
 * Turns linear progress into eased progress, and finds a curve by its spelled name. evaluateEase
 * clamps the input and then picks a closed formula; the bounce and elastic families go through two
 * helpers, and the in and in-out forms of bounce are mirrored or halved from its out form. The
 * functions keep no state, so the same arguments give the same result.
 */
#include "engine/tween/ease.h"

#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of the same steepness, each reaching 1 where it hands over to the next. At t =
// 2/2.75 the second has t reduced to 0.5/2.75, which gives 0.25 + 0.75 = 1. The added constants
// are the low points of the rebounds.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elastic(Ease ease, float t, float amplitude, float period) {
    // The ends are returned exactly, as the decaying sine only comes near 0 and 1 there.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = ease == Ease::InOutElastic ? 0.45f : 0.3f;
    float s;
    // An amplitude below 1 would put the argument of asin out of its range. At exactly 1 both
    // branches agree, since asin(1) is a quarter turn.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        // The phase shift makes the sine equal 1/amplitude in size at the joint, so the product is
        // 1 there and the curve meets its end value whatever the amplitude.
        s = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    switch (ease) {
    case Ease::InElastic: {
        float u = t - 1;
        return -(amplitude * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / period));
    }
    case Ease::OutElastic:
        return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
    // InOutElastic is the one case left. Both halves give 0.5 at u = 0, so they join without a
    // step.
    default: {
        float u = t * 2 - 1;
        if (u < 0) return -0.5f * (amplitude * std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / period));
        return amplitude * std::pow(2.0f, -10 * u) * std::sin((u - s) * (2 * kPi) / period) * 0.5f + 1;
    }
    }
}

} // namespace

float evaluateEase(Ease ease, float t, float overshoot, float period) {
    // Clamping keeps the square roots of the circular curves away from negative arguments, and
    // makes the exact comparisons with 0 and 1 below work for input outside the range.
    if (t <= 0) t = 0;
    if (t >= 1) t = 1;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1;
        return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8 * t * t * t * t;
        float u = t - 1;
        return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1;
        return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16 * t * t * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u * u * u + 1;
    }
    // Without the test the curve would start at 2^-10, about 0.001, instead of 0; OutExpo has the
    // same gap at its end.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
        return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
        float u = t - 1;
        return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
        float u = 2 * t - 2;
        return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    // The overshoot argument serves as the amplitude here, so with the default the amplitude is
    // 1.70158.
    case Ease::InOutElastic: return elastic(ease, t, overshoot, period);
    // Dips below 0 before it rises: with s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158),
    // about -0.088.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        float s2 = s * 1.525f;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
        u -= 2;
        return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 - 0.765625)
    // * 0.5, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) * 0.5f : outBounce(2 * t - 1) * 0.5f + 0.5f;
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"linear", Ease::Linear},         {"insine", Ease::InSine},         {"outsine", Ease::OutSine},
        {"inoutsine", Ease::InOutSine},   {"inquad", Ease::InQuad},         {"outquad", Ease::OutQuad},
        {"inoutquad", Ease::InOutQuad},   {"incubic", Ease::InCubic},       {"outcubic", Ease::OutCubic},
        {"inoutcubic", Ease::InOutCubic}, {"inquart", Ease::InQuart},       {"outquart", Ease::OutQuart},
        {"inoutquart", Ease::InOutQuart}, {"inquint", Ease::InQuint},       {"outquint", Ease::OutQuint},
        {"inoutquint", Ease::InOutQuint}, {"inexpo", Ease::InExpo},         {"outexpo", Ease::OutExpo},
        {"inoutexpo", Ease::InOutExpo},   {"incirc", Ease::InCirc},         {"outcirc", Ease::OutCirc},
        {"inoutcirc", Ease::InOutCirc},   {"inelastic", Ease::InElastic},   {"outelastic", Ease::OutElastic},
        {"inoutelastic", Ease::InOutElastic}, {"inback", Ease::InBack},     {"outback", Ease::OutBack},
        {"inoutback", Ease::InOutBack},   {"inbounce", Ease::InBounce},     {"outbounce", Ease::OutBounce},
        {"inoutbounce", Ease::InOutBounce},
    };
    std::string key;
    // Separators are dropped and letters lowered, so "In-Out Quad" becomes "inoutquad"; table
    // entries must be in that form to be found. The cast to unsigned char is needed because
    // tolower is undefined for negative values. An empty or unknown name ends in nullopt.
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [n, e] : kNames)
        if (n == key) return e;
    return std::nullopt;
}

} // namespace engine
