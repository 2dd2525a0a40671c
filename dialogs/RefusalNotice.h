#pragma once
// How a screen says no to a refused player action that has no notice of its
// own: a toast with the refusal's text from the message table, rising over
// the screen's canvas the way the travel screen's "no more trips" does. The
// toast is a child of that canvas and goes when it has faded or the screen closes.
#include "data/player/ActionResult.h"

namespace zorv::UI {
class BaseUI;
}

namespace refusalnotice {

// Nothing for a result that is not a refusal, or a screen without a canvas.
void showRefusal(zorv::UI::BaseUI& view, const ActionResult& result);

} // namespace refusalnotice
