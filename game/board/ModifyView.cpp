/*
 * Runs a sheet of three tabbed lists and ties it to the board's restyling mode. A tab tap goes
 * through tabTo, which grows the tab and sets m_page, then flushView, which swaps the scroll
 * area's content and fills it from the config tables. On the style page the board reports shelves
 * through the two registered messages, and a style tap goes out to the manager as an id. The
 * colour page, the background page, the exit button and destruction take the board out of the
 * mode. m_page must be set before flushView, which reads it to pick the page.
 */
#include "framework/ui/NodeHelpers.h"
#include "game/board/ModifyView.h"

#include <algorithm>
#include <any>
#include <string>

#include "data/config/BaseData.h"
#include "data/player/PlayerDataBase.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/template.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"

namespace {

constexpr float kChosenScale = 1.15f;
const char* const kContentStage = "Content_stage";
const char* const kContentColor = "Content_color";
const char* const kContentBg = "Content_bg";

// The board of the running merge mode, or null outside it.
CatProductLogic* board() {
    ICatCompoundManager* manager = ICatCompoundManager::Instance();
    return manager ? manager->catProductLogic() : nullptr;
}

// Does nothing on null, so callers may pass the result of an expired handle or a failed lookup.
void setScale(engine::GameObject* o, float s) {
    if (o) o->transform().setLocalScale({s, s, 1});
}

// A button's handlers are replaced, never stacked, when an item is rewired.
using zorv::UI::onClick;

} // namespace

// Values absent from the template keep the defaults set in the header, since the current value is
// passed as the fallback.
void ModifyView::configure(const engine::TemplateNode& node) {
    BaseUI::configure(node);
    m_selectedHight = node.number("selectedHight", m_selectedHight);
    m_itemsOffsetX = node.number("itemsOffsetX", m_itemsOffsetX);
    if (node.has("itemTemplate")) m_itemTemplate = node.str("itemTemplate");
}

void ModifyView::onCreate() {
    // The pointer form of any_cast gives null when the message carries another type, so such a
    // message is ignored instead of throwing.
    registerMethod("modifySelected", [this](const std::any& a) {
        if (auto* o = std::any_cast<engine::GameObject*>(&a)) modifySelected(*o);
    });
    registerMethod("modifySelectedCancel", [this](const std::any& a) {
        if (auto* o = std::any_cast<engine::GameObject*>(&a)) modifySelectedCancel(*o);
    });
}

void ModifyView::onStart() { BaseUI::onStart(); }

void ModifyView::onDestroyed() {
    // Closed by another screen or a scene change: the board must not stay in the
    // mode. Its handle on this dialog already reads null here.
    if (CatProductLogic* logic = board(); logic && logic->isInModify() && !logic->modifyUI())
        logic->exitModifyStage();
    BaseUI::onDestroyed();
}

// Looks up the nodes, wires the buttons and opens on the style page. Without "Panel/bg" it stops
// before the wiring and the page setup.
void ModifyView::initView(std::shared_ptr<zorv::UI::uiParam> param) {
    BaseUI::initView(param);
    engine::GameObject* panel = gameObject().find("Panel");
    m_panel = engine::Handle<engine::Image>(panel ? panel->getComponent<engine::Image>() : nullptr);
    m_root = engine::Handle<engine::GameObject>(gameObject().find("Panel/bg"));
    engine::GameObject* root = m_root.get();
    if (!root) {
        engine::Log::error("ModifyView: the dialog has no node \"Panel/bg\"");
        return;
    }
    engine::GameObject* scroll = root->find("Scroll View");
    m_scroll = engine::Handle<engine::ScrollRect>(scroll ? scroll->getComponent<engine::ScrollRect>() : nullptr);
    // Wraps a button action so that the click sound plays first. The action is moved into the
    // returned lambda, which owns it from then on.
    auto click = [](std::function<void()> fn) {
        return [fn = std::move(fn)] {
            zorv::AudioManager::playAudio("click_normal");
            fn();
        };
    };
    registButtonEvent(root, "btn_rack_stage", click([this] { keyStagePage(); }));
    registButtonEvent(root, "btn_rack_color", click([this] { keyColorPage(); }));
    registButtonEvent(root, "btn_rack_bg", click([this] { keyBgPage(); }));
    registButtonEvent(root, "btn_exit", click([this] { keyExit(); }));

    m_page = mdfypage_type_stageStyle;
    engine::GameObject* tab = root->find("btn_rack_stage");
    flushSelectedBtn(tab ? engine::RectTransform::of(*tab) : nullptr);
    // Touches outside the sheet reach the board, where they select shelves.
    if (engine::Image* p = m_panel.get()) p->setRaycastTarget(false);
    flushView();
}

// Moves the extra height from the old tab to the new one. With 10 extra, a tab of 80 grows to 90
// and returns to 80 when another is picked. The early return for the tab already selected keeps a
// second tap from growing it to 100.
void ModifyView::flushSelectedBtn(engine::RectTransform* trans) {
    if (!trans || trans == m_curSelectedBtn.get()) return;
    if (engine::RectTransform* prev = m_curSelectedBtn.get()) {
        engine::Vec2 s = prev->sizeDelta();
        prev->setSizeDelta({s.x, s.y - m_selectedHight});
    }
    engine::Vec2 s = trans->sizeDelta();
    trans->setSizeDelta({s.x, s.y + m_selectedHight});
    m_curSelectedBtn = engine::Handle<engine::RectTransform>(trans);
}

// Sets m_page even when the tab node is missing, so the page still changes while the tall tab
// stays where it was.
void ModifyView::tabTo(const char* button, mdfypage_type page) {
    engine::GameObject* root = m_root.get();
    engine::GameObject* tab = root ? root->find(button) : nullptr;
    flushSelectedBtn(tab ? engine::RectTransform::of(*tab) : nullptr);
    m_page = page;
}

void ModifyView::keyStagePage() {
    tabTo("btn_rack_stage", mdfypage_type_stageStyle);
    flushView();
    // The other two pages make the panel catch touches, so coming back here has to undo that
    // before shelves can be selected again.
    if (engine::Image* p = m_panel.get()) p->setRaycastTarget(false);
}

void ModifyView::keyColorPage() {
    tabTo("btn_rack_color", mdfypage_type_stageColor);
    if (engine::Image* p = m_panel.get()) p->setRaycastTarget(true);
    // flushView leaves the mode itself for the background page but not for this one, so it is done
    // here.
    leaveBoardMode();
    // The page shows its own (empty) content rather than the last page's items,
    // which would look choosable while the selection is gone.
    flushView();
}

void ModifyView::keyBgPage() {
    tabTo("btn_rack_bg", mdfypage_type_Bg);
    flushView();
    if (engine::Image* p = m_panel.get()) p->setRaycastTarget(true);
}

void ModifyView::keyExit() {
    // With the mode left first, onDestroyed normally finds nothing to end.
    leaveBoardMode();
    zorv::UI::UIManager::DestoryView(this);
}

void ModifyView::leaveBoardMode() {
    m_selectedModyObject.clear();
    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->exitModifyStage();
}

// Also makes the node the scroll area's content, which flushStageStyle and flushStageBg read back
// to know where their items go. It does not hide the previous page; flushView has done that by
// then.
engine::GameObject* ModifyView::showContent(const char* name) {
    engine::ScrollRect* scroll = m_scroll.get();
    if (!scroll) return nullptr;
    engine::RectTransform* view = scroll->viewport();
    engine::GameObject* content = view ? view->gameObject().find(name) : nullptr;
    if (!content) {
        engine::Log::error(std::string("ModifyView: the scroll view has no \"") + name + "\"");
        return nullptr;
    }
    content->setActive(true);
    scroll->setContent(engine::RectTransform::of(*content));
    return content;
}

// The old content has to be hidden before showContent replaces scroll->content(), which is the
// link to it used here. The chosen item loses its enlargement, but m_curSelectedItem keeps
// pointing at it.
void ModifyView::flushView() {
    setScale(m_curSelectedItem.get(), 1);
    if (engine::ScrollRect* scroll = m_scroll.get())
        if (engine::RectTransform* shown = scroll->content()) shown->gameObject().setActive(false);
    // The hint speaks of shelves, so it shows on the style page only.
    if (engine::GameObject* root = m_root.get())
        if (engine::GameObject* tip = root->find("tip")) tip->setActive(m_page == mdfypage_type_stageStyle);
    switch (m_page) {
    case mdfypage_type_Bg:
        showContent(kContentBg);
        flushStageBg();
        leaveBoardMode();
        break;
    case mdfypage_type_stageColor: showContent(kContentColor); break;
    case mdfypage_type_stageStyle:
        showContent(kContentStage);
        flushStageStyle();
        break;
    default: break;
    }
}

// Finds items by name, which itemFor sets to the decimal id: background 3 is the child called "3".
engine::GameObject* ModifyView::itemOf(const char* contentName, int id) const {
    engine::ScrollRect* scroll = m_scroll.get();
    engine::RectTransform* view = scroll ? scroll->viewport() : nullptr;
    engine::GameObject* content = view ? view->gameObject().find(contentName) : nullptr;
    return content ? content->find(std::to_string(id)) : nullptr;
}

// A child already named after the id is returned untouched, so revisiting a page makes no
// duplicates. Null means that "itemTmp" is missing or the prefab could not be made; callers skip
// that id.
engine::GameObject* ModifyView::itemFor(engine::GameObject* content, int id) {
    const std::string name = std::to_string(id);
    if (engine::GameObject* item = content->find(name)) return item;
    engine::GameObject* tmp = content->find("itemTmp");
    if (!tmp) {
        engine::Log::error("ModifyView: \"" + content->name() + "\" has no \"itemTmp\"");
        return nullptr;
    }
    engine::GameObject* item = engine::Resources::instantiate(m_itemTemplate, content);
    if (!item) return nullptr;
    item->setActive(true);
    item->setName(name);
    item->transform().setLocalScale({1, 1, 1});
    // The list's own template child decides the item's size and place on the page.
    engine::RectTransform* from = engine::RectTransform::of(*tmp);
    engine::RectTransform* to = engine::RectTransform::of(*item);
    to->setSizeDelta(from->sizeDelta());
    item->transform().setLocalPosition(tmp->transform().localPosition());
    return item;
}

// Adds width plus m_itemsOffsetX for each active child except the template. Three items 100 wide
// with an offset of 20 give 3 * 120 = 360; with no items the width is 0. The height is kept.
void ModifyView::fitContent(engine::GameObject* content) const {
    float width = 0;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        engine::GameObject* c = content->child(i);
        if (!c->activeSelf() || c->name() == "itemTmp") continue;
        width += engine::RectTransform::of(*c)->rect().width + m_itemsOffsetX;
    }
    engine::RectTransform* rt = engine::RectTransform::of(*content);
    rt->setSizeDelta({width, rt->sizeDelta().y});
}

void ModifyView::flushStageStyle() {
    engine::ScrollRect* scroll = m_scroll.get();
    engine::GameObject* content = scroll && scroll->content() ? &scroll->content()->gameObject() : nullptr;
    if (content) {
        for (const auto& [id, style] : BaseData::m_rackDatas) {
            // Asked before itemFor, which creates a missing item; afterwards the lookup would
            // succeed for old and new alike. Items that already exist keep their icon and handler.
            const bool fresh = !content->find(std::to_string(id));
            engine::GameObject* item = itemFor(content, id);
            if (!item || !fresh) continue;
            if (engine::GameObject* iconObj = item->find("icon"))
                if (auto* icon = iconObj->getComponent<engine::Image>()) {
                    icon->setSpritePath(style.m_icon);
                    icon->setNativeSize();
                }
            // The handler outlives the loop, so it captures this copy of the id rather than the
            // loop's binding.
            const int styleId = id;
            onClick(item, [this, styleId] {
                zorv::AudioManager::playAudio("click_normal");
                keySelectedStageItem(styleId);
            });
        }
        fitContent(content);
    }
    // Entering the mode does not depend on the list: it happens even when the content is missing.
    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->InModifySatge(&gameObject());
}

void ModifyView::flushStageBg() {
    engine::ScrollRect* scroll = m_scroll.get();
    engine::GameObject* content = scroll && scroll->content() ? &scroll->content()->gameObject() : nullptr;
    if (!content) return;
    for (const auto& [id, bg] : BaseData::m_gameBgDatas) {
        const bool fresh = !content->find(std::to_string(id));
        engine::GameObject* item = itemFor(content, id);
        if (!item) continue;
        if (fresh) {
            if (auto* image = item->getComponent<engine::Image>()) image->setSpritePath(bg.m_icon);
            // The background item shows the picture itself; the style icon slot stays empty.
            if (engine::GameObject* icon = item->find("icon")) icon->setActive(false);
            const int bgId = id;
            onClick(item, [this, bgId] {
                zorv::AudioManager::playAudio("click_normal");
                keySelectedBgItem(bgId);
            });
        }
        // Runs for old items too. flushView has set the previously chosen item back to scale 1, so
        // the background in use must be enlarged again on each visit.
        if (id == PlayerDataBase::m_curUsedBgIdx) choose(item);
    }
    fitContent(content);
}

void ModifyView::choose(engine::GameObject* item) {
    setScale(m_curSelectedItem.get(), 1);
    m_curSelectedItem = engine::Handle<engine::GameObject>(item);
    setScale(item, kChosenScale);
}

void ModifyView::keySelectedStageItem(int idx) {
    // Shelves destroyed since they were selected leave empty handles. These go first, so that the
    // emptiness test counts living shelves.
    std::erase_if(m_selectedModyObject, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    if (m_selectedModyObject.empty()) return;
    if (!BaseData::m_rackDatas.find(idx)) {
        engine::Log::error("ModifyView: no shelf style " + std::to_string(idx));
        return;
    }
    choose(itemOf(kContentStage, idx));
    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->changeSelectedStageStyle(idx);
}

void ModifyView::keySelectedBgItem(int idx) {
    // An id outside the table would be saved and then drawn as nothing.
    if (!BaseData::m_gameBgDatas.find(idx)) {
        engine::Log::error("ModifyView: no board background " + std::to_string(idx));
        return;
    }
    choose(itemOf(kContentBg, idx));
    // Stored before the board is told, and also when there is no manager, so the next flushStageBg
    // marks this item.
    PlayerDataBase::m_curUsedBgIdx = idx;
    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->setGameBg(idx);
}

// Adds without checking for a duplicate. modifySelectedCancel removes every entry for the object,
// so one cancel undoes repeated selections.
void ModifyView::modifySelected(engine::GameObject* obj) {
    if (obj) m_selectedModyObject.emplace_back(obj);
}

void ModifyView::modifySelectedCancel(engine::GameObject* obj) {
    std::erase_if(m_selectedModyObject,
                  [obj](const engine::Handle<engine::GameObject>& h) { return !h || h.get() == obj; });
}

// Returns the living shelves in the order they were selected, skipping expired handles without
// removing them.
std::vector<engine::GameObject*> ModifyView::selectedStages() const {
    std::vector<engine::GameObject*> out;
    for (const auto& h : m_selectedModyObject)
        if (engine::GameObject* o = h.get()) out.push_back(o);
    return out;
}
