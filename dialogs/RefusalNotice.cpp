/*
 * Shows a refused action as a toast: showRefusal turns the result's reason into a message key, and
 * canvasOf finds the rect to hang the toast on. A reason with an empty key shows nothing.
 */
#include "dialogs/RefusalNotice.h"

#include "data/config/GameData.h"
#include "engine/math.h"
#include "engine/gameobject.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/BaseUI.h"

namespace refusalnotice {

namespace {

// The screen's "Canvas" node, else its first child with a rect (the dialogs' canvas).
engine::RectTransform* canvasOf(zorv::UI::BaseUI& view) {
    engine::GameObject& root = view.gameObject();
    // A "Canvas" node without a rect does not end the search: the children are tried next, then
    // the root itself, which may give null.
    if (engine::GameObject* named = root.find("Canvas"))
        if (auto* rt = named->getComponent<engine::RectTransform>()) return rt;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (auto* rt = root.child(i)->getComponent<engine::RectTransform>()) return rt;
    return root.getComponent<engine::RectTransform>();
}

} // namespace

void showRefusal(zorv::UI::BaseUI& view, const ActionResult& result) {
    if (result.ok) return;
    const char* key = refusalMsgKey(result.reason);
    if (!*key) return;
    zorv::UI::BaseUI::ShowToast(canvasOf(view), zorv::Common::GameData::getMsgByKey(key), engine::Color::black(),
                                "ui/common/shopView/bg4", 20, false);
}

} // namespace refusalnotice
