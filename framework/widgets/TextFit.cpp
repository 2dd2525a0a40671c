#include "framework/widgets/TextFit.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace zorv::UI {

void fitTextToWidth(engine::Text& text) {
    text.setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    const float room = text.rectTransform().rect().width;
    const float needed = text.preferredWidth();
    const float s = needed > room && needed > 0 && room > 0 ? room / needed : 1.f;
    text.transform().setLocalScale({s, s, 1});
}

void fitTextToHeight(engine::Text& text, int minSize) {
    const float room = text.rectTransform().rect().height;
    while (text.fontSize() > minSize && text.preferredHeight() > room) text.setFontSize(text.fontSize() - 1);
}

} // namespace zorv::UI
