#pragma once
// Easing curves: the standard Penner set. evaluate() maps the linear progress
// t in [0, 1] to the eased progress (back and elastic curves leave 0..1).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The overshoot of the back curves and the amplitude of the elastic ones.
inline constexpr float kDefaultOvershoot = 1.70158f;

// overshoot: back curves' overshoot, elastic curves' amplitude (below 1 counts as 1).
// period: elastic curves' period as a fraction of the duration (0: 0.3, 0.45 for InOut).
float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

// "OutBack", "outBack", "out-back" and "out_back" all name Ease::OutBack.
std::optional<Ease> easeFromName(std::string_view name);

} // namespace engine
