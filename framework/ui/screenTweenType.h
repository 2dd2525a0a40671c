#pragma once
// How a screen enters and leaves: slides, a scale pop, growing out of an
// object of the mode's main screen, or its two halves sliding in apart.
// Set on the screen's template (BaseUI tweenType).
#include <string_view>

namespace zorv::UI {

enum screenTweenType {
    screenTweenType_none = -1,
    screenTweenType_upTodown = 0,
    screenTweenType_sale = 1,
    screenTweenType_lTor = 2,
    screenTweenType_rTol = 3,
    screenTweenType_target = 4,
    screenTweenType_lTor_X = 5,
    screenTweenType_rTol_X = 6,
    screenTweenType_max = 7, // bound
};

// The member for a template value: its name without "screenTweenType_"
// ("upTodown") or its number ("0"). False for anything else.
bool parseScreenTweenType(std::string_view text, screenTweenType& out);

} // namespace zorv::UI
