/*
 * Fits text by comparing its preferred size with its rectangle, then scaling the transform,
 * shrinking the font or, for a split line, moving both boxes.
 */
#include "framework/widgets/TextFit.h"

#include <algorithm>

#include "engine/gameobject.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace zorv::UI {

void fitTextToWidth(engine::Text& text) {
    text.setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    const float room = text.rectTransform().rect().width;
    const float needed = text.preferredWidth();
    // Text that fits gets scale 1, which also undoes an earlier shrink. A room of 150 with 200
    // needed gives 0.75; a width of zero or less is never divided.
    const float s = needed > room && needed > 0 && room > 0 ? room / needed : 1.f;
    text.transform().setLocalScale({s, s, 1});
}

void fitTextToHeight(engine::Text& text, int minSize) {
    const float room = text.rectTransform().rect().height;
    while (text.fontSize() > minSize && text.preferredHeight() > room) text.setFontSize(text.fontSize() - 1);
}

void centreSplitLine(engine::Text& label, engine::Text& value) {
    engine::RectTransform& l = label.rectTransform();
    engine::RectTransform& v = value.rectTransform();
    const float lw = l.rect().width, vw = v.rect().width;
    const float left = l.anchoredPosition().x - l.pivot().x * lw; // the boxes' edges from their anchor
    // Read before either box moves. The box widths stay unchanged, so a repeated call finds the
    // same gap.
    const float gap = v.anchoredPosition().x - v.pivot().x * vw - (left + lw);
    const float lNeed = std::min(label.preferredWidth(), lw), vNeed = std::min(value.preferredWidth(), vw);
    // The anchor's place on the parent, from its middle.
    const engine::GameObject* up = label.gameObject().parent();
    const engine::RectTransform* parent = up ? up->getComponent<engine::RectTransform>() : nullptr;
    const float anchor = (l.anchorMin().x - 0.5f) * (parent ? parent->rect().width : 0.f);
    // Measured from the anchor: words 60 and 30 wide with a gap of 10 start at -50 under a centred
    // anchor, so the label ends at 10 and the value begins at 20.
    const float start = -(lNeed + gap + vNeed) / 2 - anchor;
    // The label's box ends where its words do; the value's starts after the gap.
    l.setAnchoredPosition({start + lNeed - (1 - l.pivot().x) * lw, l.anchoredPosition().y});
    v.setAnchoredPosition({start + lNeed + gap + v.pivot().x * vw, v.anchoredPosition().y});
}

} // namespace zorv::UI
