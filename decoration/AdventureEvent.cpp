/*
 * Plays the pages of one event group and then runs a callback. showEvent packs the group, place,
 * cat name and callback into a parameter object, initView unpacks it, and onStart finds the
 * widgets and shows the first page. From there taps go through nextTalk to showPage, which either
 * types the text at once or lets the cat walk in first. Running out of pages and the close button
 * both end in handleExit.
 */
#include "decoration/AdventureEvent.h"

#include <string>

#include "data/config/BaseData.h"
#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "decoration/TravelWidgets.h"
#include "engine/gameobject.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/NodeHelpers.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"

using namespace zorv::Common;
using namespace travelui;

namespace {

// The pages of an event group in table order; null when the group is unknown.
const EventData* page(int group, int idx) {
    const auto* pages = GameData::m_eventData.find(group);
    if (!pages || idx < 0) return nullptr;
    int i = 0;
    // idx is a position, not a row id: with rows keyed 5, 8 and 9, idx 1 gives the row keyed 8.
    // Past the last row the result is null.
    for (const auto& [id, row] : *pages)
        if (i++ == idx) return &row;
    return nullptr;
}

int pageCount(int group) {
    const auto* pages = GameData::m_eventData.find(group);
    return pages ? pages->count() : 0;
}

} // namespace

AdventureEvent* AdventureEvent::showEvent(int idx, int placeId, const std::string& catName,
                                          std::function<void()> callback) {
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("idx", idx);
    param->PutIntValue("placeId", placeId);
    param->PutStringValue("name", catName);
    if (callback) param->setValue("skipcallback", std::move(callback));
    return dynamic_cast<AdventureEvent*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_adventureEvent, param));
}

void AdventureEvent::onCreate() {
    BaseUI::onCreate();
    // Must exist before initView runs, which drops the callback when there is no event to add it
    // to.
    m_skipCallback = std::make_unique<zorv::UI::SkipEvent>();
}

void AdventureEvent::initView(std::shared_ptr<zorv::UI::uiParam> param) {
    BaseUI::initView(param);
    if (!param) param = ParamSession();
    if (!param) return;
    // m_eventId is static, so this also changes what EventId() answers. With no parameters at all
    // the early return leaves the previous value in place.
    m_eventId = param->GetIntValue("idx", 0);
    m_placeId = param->GetIntValue("placeId", 0);
    m_catName = param->GetStringValue("name", "");
    if (param->haskey("skipcallback")) {
        auto cb = param->getValue<std::function<void()>>("skipcallback", {});
        if (cb && m_skipCallback) m_skipCallback->addListener(std::move(cb));
    }
}

void AdventureEvent::onStart() {
    BaseUI::onStart();
    engine::GameObject* first = gameObject().childCount() ? gameObject().child(0) : nullptr;
    engine::GameObject* second = first && first->childCount() ? first->child(0) : nullptr;
    m_bg = engine::Handle<engine::GameObject>(at(second, "bg"));
    engine::GameObject* bg = m_bg.get();
    if (engine::GameObject* t = at(bg, "txt_content")) m_text = engine::Handle<engine::Text>(t->getComponent<engine::Text>());
    if (engine::GameObject* t = at(bg, "txt_title")) m_title = engine::Handle<engine::Text>(t->getComponent<engine::Text>());
    if (engine::GameObject* p = at(bg, "img_mask/img_place"))
        m_placeBg = engine::Handle<engine::Image>(p->getComponent<engine::Image>());
    m_eventNum = pageCount(m_eventId);
    showNamedCat(at(bg, "img_mask/img_cat"));
    registButtonEvent(bg, "clickPanel", [this] {
        // A tap while the text is still typing does nothing.
        if (engine::Text* t = m_text.get(); t && engine::Tween::isTweening(*t)) return;
        nextTalk();
    });
    registButtonEvent(bg, "btn_close", [this] { keyExit(); });
    showPage();
}

// The cat the story names (by its travel name) walks in, not a stand-in.
void AdventureEvent::showNamedCat(engine::GameObject* picture) const {
    if (!picture || m_catName.empty()) return;
    // The first cat with this travel name wins; when none matches, the picture already in the
    // layout stays.
    for (const auto& [id, cat] : BaseData::m_catDatas)
        if (cat.m_travelName == m_catName) {
            zorv::UI::setSprite(picture, kNamedCatPicture + std::to_string(id));
            return;
        }
}

// Type 0 types its text at once, type 1 brings the cat in first. A page of another type leaves the
// screen as it was, and a tap still moves on from it.
void AdventureEvent::showPage() {
    const EventData* p = page(m_eventId, m_curIdx);
    if (!p) return;
    if (p->m_type == 0)
        refreshData();
    else if (p->m_type == 1)
        startTask(starAnima());
}

void AdventureEvent::refreshData() {
    const EventData* p = page(m_eventId, m_curIdx);
    if (!p) return;
    // The place picture is set on page 0 only and stays for the rest of the group.
    if (m_curIdx == 0)
        if (const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(m_placeId); d && m_placeBg)
            m_placeBg->setSpritePath(d->m_imgName);
    if (engine::Text* title = m_title.get()) title->setText(p->m_title);
    if (engine::Text* text = m_text.get()) {
        std::string content = p->m_text;
        replaceAll(content, "#CatName#", m_catName);
        // The typing of the page before is stopped first, or it would go on writing into this
        // text. The new content then takes 0.5 seconds whatever its length, and this tween is the
        // one the tap handler tests before turning the page.
        engine::Tween::killTweensOf(*text);
        text->setSupportRichText(true);
        text->setText("");
        engine::WidgetTween::text(*text, content, 0.5f, true);
    }
}

engine::Task AdventureEvent::starAnima() {
    co_await engine::nextFrame();
    if (engine::GameObject* cat = at(m_bg.get(), "img_mask/img_cat")) {
        const engine::Vec3 p = cat->transform().localPosition();
        // Relative to where the cat stands: from x = -200 it walks to 10.
        engine::Tween::localMoveX(cat->transform(), p.x + 210, 0.5f).setEase(engine::Ease::OutBack);
    }
    refreshData();
}

// With 3 pages the index runs 0, 1, 2, and the third tap makes it 3 and exits. An empty group
// exits on the first tap.
void AdventureEvent::nextTalk() {
    ++m_curIdx;
    if (m_curIdx >= m_eventNum) {
        handleExit();
        return;
    }
    showPage();
}

void AdventureEvent::keyExit() {
    zorv::AudioManager::playAudio("click_normal");
    handleExit();
}

void AdventureEvent::handleExit() {
    // Once only: the box that follows must not open twice.
    if (m_exited) return;
    m_exited = true;
    // Listeners run before the view is destroyed and while EventId() still names this event. The
    // reset comes last and touches only the static, no member of the destroyed view.
    if (m_skipCallback) m_skipCallback->invoke();
    zorv::UI::UIManager::DestoryView(this);
    m_eventId = -1;
}
