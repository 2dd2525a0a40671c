/*
 * Shows one travel reward and reports the claim to whoever opened the dialog. showView stores the
 * reward and the callback, onStart builds the widgets and their delayed entry, and the two buttons
 * lead to keyGet or keyDouble. A finished video comes back through onAdsCallback, which sets
 * isDouble and rearranges the widgets; keyGet later hands that flag to the callback and closes the
 * view. Once m_claimed is set, neither a button nor a late video changes the reward.
 */
#include "decoration/AdventureBox.h"

#include <string>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/TravelView.h"
#include "decoration/TravelWidgets.h"
#include "dialogs/WaringView.h"
#include "dialogs/cinemaView.h"
#include "engine/gameobject.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"

using namespace zorv::Common;
using namespace travelui;
using zorv::AdsScript;

namespace {

engine::Graphic* graphicOf(engine::GameObject* o) { return o ? o->getComponent<engine::Graphic>() : nullptr; }

void clearWhite(engine::Graphic* g) {
    if (g) g->setColor(engine::Color{1, 1, 1, 0});
}

// The amount keeps its own colour (white would vanish on the light panel); it only starts hidden.
void clear(engine::Graphic* g) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = 0;
    g->setColor(c);
}

} // namespace

// The fields are filled after LoadDialg returns, and onStart reads them for the name, picture and
// amount, so onStart must run later than this. Returns null for ITEM_NONE, or when the loaded view
// is not an AdventureBox; the callback is then never called.
AdventureBox* AdventureBox::showView(ItemType type, int rewardNum, std::function<void(bool)> callback) {
    if (type == ITEM_NONE) return nullptr;
    auto* view = dynamic_cast<AdventureBox*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_adventureBox, nullptr));
    if (view) {
        view->m_type = type;
        view->mCallback = std::move(callback);
        view->m_rewardNum = rewardNum;
    }
    return view;
}

void AdventureBox::onStart() {
    BaseUI::onStart();
    // The canvas node's "Panel/bg".
    root = engine::Handle<engine::GameObject>(gameObject().find("Canvas/Panel/bg"));
    engine::GameObject* r = root.get();
    if (!r) return;
    m_icon = engine::Handle<engine::GameObject>(r->find("img_icon"));
    m_icon1 = engine::Handle<engine::GameObject>(r->find("img_icon1"));
    engine::GameObject* num = r->find("txt_num");
    setText(num, zorv::Global::getItemName(m_type, -1) + " X " + std::to_string(m_rewardNum));
    if (engine::GameObject* eft = r->find("boxEft1"))
        m_boxEft1 = engine::Handle<engine::SkeletonGraphic>(eft->getComponent<engine::SkeletonGraphic>());
    if (engine::GameObject* light = r->find("img_light"))
        m_light = engine::Handle<engine::Image>(light->getComponent<engine::Image>());
    const std::string picture = TravelView::getIconPathByType(m_type);
    for (engine::GameObject* icon : {m_icon.get(), m_icon1.get()})
        if (!picture.empty()) setSprite(icon, picture, true);
    registButtonEvent(r, "btn_get", [this] { keyGet(); });
    registButtonEvent(r, "btn_double", [this] { keyDouble(); });

    engine::Graphic* icon = graphicOf(m_icon.get());
    engine::Graphic* icon1 = graphicOf(m_icon1.get());
    engine::Graphic* text = graphicOf(num);
    // All three start invisible, but only m_icon and the light get a fade below; m_icon1 stays
    // transparent until a doubled reward needs a second picture.
    for (engine::Graphic* g : {icon, icon1, static_cast<engine::Graphic*>(m_light.get())}) clearWhite(g);
    clear(text);
    if (icon) engine::WidgetTween::fade(*icon, 1, 1).setDelay(1);
    if (text) engine::WidgetTween::fade(*text, 1, 1).setDelay(1);
    if (engine::Image* light = m_light.get()) {
        engine::WidgetTween::fade(*light, 1, 0.5f).setDelay(1);
        engine::Tween::localRotateZ(light->gameObject().transform(), 360, 2, engine::RotateMode::FastBeyond360)
            .setEase(engine::Ease::Linear)
            .setLoops(-1)
            .setDelay(1);
    }
    if (engine::GameObject* i = m_icon.get()) {
        const engine::Vec3 p = i->transform().localPosition();
        engine::Tween::localMoveY(i->transform(), p.y + 50, 0.5f).setEase(engine::Ease::OutBack).setDelay(1);
    }
    // The tutorial step is checked when the dialog exits, not when it opens, so a step completed
    // in between keeps scene 15 from starting.
    addExitListener([](BaseUI*) {
        if (!PlayerData::isTeachCompleted(step_cubeShop)) cinemaView::showCinema(15);
    });
}

// m_claimed is set and the callback moved out of the member before it runs, so a second tap or a
// call back into this method pays nothing more. The callback gets only the flag, not an amount:
// for a reward of 800 shown doubled as 1600 it receives true, and the multiplying is left to it.
void AdventureBox::keyGet() {
    zorv::AudioManager::playAudio("click_normal");
    if (m_claimed) return;
    m_claimed = true;
    std::function<void(bool)> done = std::move(mCallback);
    mCallback = nullptr;
    if (done) done(isDouble);
    zorv::UI::UIManager::DestoryView(this);
}

void AdventureBox::keyDouble() {
    zorv::AudioManager::playAudio("click_normal");
    if (m_claimed || isDouble) return;
    // The dialog gone (and claimed) while the video played, nothing is doubled afterwards.
    zorv::requestVideoFor(engine::Handle<AdventureBox>(this),
                    [](AdventureBox& v, bool ok, const std::string& network) { v.onAdsCallback(ok, network); });
}

void AdventureBox::onAdsCallback(bool success, const std::string& /*network*/) {
    AdsScript::mVideoCallback = nullptr;
    if (!success) {
        WaringView::showMsgByKey("key_adsFailed");
        return;
    }
    if (m_claimed) return;
    // Set before the widgets are looked up, so the claim counts as doubled even when root is gone
    // and the next check returns.
    isDouble = true;
    engine::GameObject* r = root.get();
    if (!r) return;
    show(r->find("btn_double"), false);
    engine::GameObject* num = r->find("txt_num");
    // Spaced as the single amount is ("Got Love X 1600", not "LoveX 1600").
    setText(num, GameData::getMsgByKey("key_get_reward") + zorv::Global::getItemName(m_type, -1) + " X " +
                     std::to_string(2 * m_rewardNum));
    if (engine::GameObject* get = r->find("btn_get")) {
        const engine::Vec3 p = get->transform().localPosition();
        get->transform().setLocalPosition({0, p.y, p.z});
    }
    engine::GameObject* icon = m_icon.get();
    engine::GameObject* icon1 = m_icon1.get();
    if (!icon) return;
    // The entry rise has to end before the position is read, or it would go on moving this icon
    // after the second one is placed.
    engine::Tween::killTweensOf(icon->transform(), true);
    engine::Vec3 p = icon->transform().localPosition();
    // Makes room for a centred pair. An icon at x = 0 goes to -50; m_icon1 starts on that same
    // spot and slides 100 to the right, ending at 50.
    p.x -= 50;
    icon->transform().setLocalPosition(p);
    if (engine::Graphic* t = graphicOf(num)) {
        engine::Tween::killTweensOf(*t, true);
        engine::WidgetTween::fade(*t, 1, 0.5f);
    }
    if (!icon1) return;
    if (engine::Graphic* g = graphicOf(icon1)) engine::WidgetTween::fade(*g, 1, 0.5f);
    icon1->transform().setLocalPosition({p.x, p.y, p.z});
    engine::Tween::localMove(icon1->transform(), {p.x + 100, p.y, p.z}, 0.5f).setEase(engine::Ease::OutBack);
}
