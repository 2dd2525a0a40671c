#include "game/hud/GameUIAttention.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/task.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/application.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "game/board/CatCompoundManager.h"
#include "game/hud/FreeFallingGold.h"
#include "game/hud/GameUIScreen.h"

using engine::Sequence;
using engine::Tween;
using zorv::Global;

void GameUIAttention::startAll() {
    m_screen.startTask(delayTopLightAnim(1.0f, engine::Handle<engine::GameObject>(m_screen.node("Title/expbg"))));
    m_screen.startTask(delayTopLightAnim(1.3f, engine::Handle<engine::GameObject>(m_screen.node("Title/coinbg"))));
    m_screen.startTask(delayTopLightAnim(1.6f, engine::Handle<engine::GameObject>(m_screen.node("Title/gembg"))));

    for (const char* path : {"btn_autoComp", "btn_Diamondshop", "bottom/btn_openset", "bottom/btn_changegame"})
        if (engine::GameObject* o = m_screen.node(path)) btnAnimCycle(1, o->transform());
    if (PlayerData::m_diamondAdsNum < Global::MAX_DIAMOND_ADSNUM)
        if (engine::GameObject* o = m_screen.node("btn_ads_diamond")) btnAnimCycle(2, o->transform());
    for (const char* path : {"bottom/btn_chou", "bottom/btn_handbook", "bottom/btn_shop"})
        if (engine::GameObject* o = m_screen.node(path)) btnAnimCycle(2, o->transform());
    if (engine::GameObject* o = m_screen.node("btn_wheel1")) btnAnimCycle(3, o->transform());
}

engine::Task GameUIAttention::delayTopLightAnim(float time, engine::Handle<engine::GameObject> curTrans) {
    co_await engine::seconds(time);
    engine::GameObject* bar = curTrans.get();
    engine::GameObject* eft = bar ? bar->find("eft") : nullptr;
    if (!eft) co_return;
    eft->setActive(true);
    if (engine::SkeletonPlayer* light = engine::SkeletonPlayer::of(*eft)) {
        light->initialize();
        light->state().setAnimation(0, "standby", true);
    }
}

void GameUIAttention::btnAnimCycle(int kind, engine::Transform& curTrans) {
    // The panel lives as long as its screen: the screen's handle guards it.
    const engine::Handle<engine::Component> live = m_screen.alive();
    engine::Handle<engine::GameObject> button(&curTrans.gameObject());
    Sequence wait;
    // Linked, not targeted: an idle button is not "tweening" (a guide waits for tweening targets).
    wait.setLink(curTrans.gameObject());
    wait.appendInterval(static_cast<float>(engine::Random::range(3000, 5000)) / 1000.0f);
    wait.appendCallback([this, live, button, kind] {
        if (!live || !button) return;
        engine::Transform& t = button->transform();
        if (m_animNum >= Global::ANIM_BTN_MAX) {
            // Another button is animating: try again after a second.
            Tween::delayedCall(1, [this, live, button, kind] {
                if (live && button) btnAnimCycle(kind, button->transform());
            }).setLink(*button);
            return;
        }
        m_animNum += 1;
        auto done = [this, live, button, kind] {
            if (!live) return;
            m_animNum = 0;
            if (button) btnAnimCycle(kind, button->transform());
        };
        playBtnAnim(kind, t, done);
    });
}

void GameUIAttention::playBtnAnim(int kind, engine::Transform& t, std::function<void()> done) {
    using engine::Ease;
    // A guided button holds still under its hole; it takes its turn again later.
    if (zorv::UI::GuidView::isGuiding(t.gameObject())) {
        done();
        return;
    }
    if (kind == 1) {
        // Bounce twice, squash once and lift a little, while a quick wiggle
        // plays twice and settles the button back where it stood.
        const float y = t.localPosition().y;
        Sequence bounce;
        bounce.setTarget(t);
        for (int i = 0; i < 2; ++i)
            bounce.append(Tween::scaleY(t, 0.9f, 0.24f)).append(Tween::scaleY(t, 1, 0.24f));
        bounce.append(Tween::scaleY(t, 0.7f, 0.18f)).append(Tween::scaleY(t, 1, 0.18f));
        bounce.append(Tween::localMoveY(t, y + 0.1f, 0.2f));
        Sequence wiggle;
        wiggle.setTarget(t);
        for (float angle : {5.f, 0.f, -5.f, 0.f}) wiggle.append(Tween::localRotateZ(t, angle, 0.04f));
        wiggle.setLoops(2);
        wiggle.append(Tween::localMoveY(t, y, 0.2f));
        wiggle.onComplete(std::move(done));
    } else if (kind == 2) {
        struct Step {
            float angle;
            Ease ease;
        };
        Sequence shake;
        shake.setTarget(t);
        for (const Step& s : {Step{-15, Ease::InOutQuad}, Step{0, Ease::InQuad}, Step{15, Ease::OutQuad},
                              Step{0, Ease::InQuad}, Step{-15, Ease::OutQuad}, Step{0, Ease::InOutQuad}})
            shake.append(Tween::localRotateZ(t, s.angle, 0.1f).setEase(s.ease));
        shake.onComplete(std::move(done));
    } else {
        // Two full turns.
        Tween::localRotateZ(t, 720, 2, engine::RotateMode::FastBeyond360).onComplete(std::move(done));
    }
}

namespace {

bool mainScreenOnTop(const zorv::UI::BaseUI& main) {
    const zorv::UI::UIManager* ui = zorv::UI::UIManager::instance.get();
    if (!ui) return true;
    const std::vector<zorv::UI::BaseUI*> views = ui->views();
    return views.empty() || views.back() == &main;
}

// The sweep of the bobbing hand (the template's 40x60 finger, 24 to 84 above
// its pivot, bobbing 24 higher) pointing at a button from one side: from
// above or below its tip stops short of a centred one-line label; from the
// side it stops at the button's edge, off the label's ends.
engine::Rect handSweep(const engine::Rect& t, int side) {
    const engine::Vec2 c{t.x + t.width / 2, t.y + t.height / 2};
    constexpr float kNear = 24, kLength = 84, kHalf = 20;
    const float edge = std::max(kNear, t.width / 2 - 6);
    switch (side) {
    case 1: return {c.x - kHalf, c.y - kNear - kLength, 2 * kHalf, kLength}; // below, pointing up
    case 2: return {c.x + edge, c.y - kHalf, kLength, 2 * kHalf};           // right, pointing left
    case 3: return {c.x - edge - kLength, c.y - kHalf, kLength, 2 * kHalf}; // left, pointing right
    default: return {c.x - kHalf, c.y + kNear, 2 * kHalf, kLength};         // above, pointing down
    }
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect worldBox(const engine::Transform& t, const engine::Rect& r) {
    const engine::Affine w = t.worldMatrix();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 p = w.apply({i & 1 ? r.x + r.width : r.x, i & 2 ? r.y + r.height : r.y, 0});
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The side the hand points from: the first of above, below, right and left
// whose sweep stays on the screen and off every word and picture near the
// target (a neighbour's label, the title bar's star), else the least covered.
int clearSide(const engine::GameObject& screen, const engine::GameObject& target) {
    const auto* rt = target.getComponent<engine::RectTransform>();
    if (!rt) return 0;
    const engine::Rect t = worldBox(target.transform(), rt->rect());
    const auto contains = [](const engine::Rect& o, const engine::Rect& i) {
        return i.x >= o.x && i.y >= o.y && i.x + i.width <= o.x + o.width && i.y + i.height <= o.y + o.height;
    };
    std::vector<engine::Rect> drawn;
    for (const engine::Graphic* g : screen.getComponentsInChildren<engine::Graphic>()) {
        const engine::GameObject& o = g->gameObject();
        if (!g->enabled() || g->color().a < 0.05f || o.isChildOf(&target) || &o == &target) continue;
        if (zorv::UI::GuidView::isGuiding(o) || o.name().rfind("guideHand", 0) == 0 ||
            (o.parent() && o.parent()->name().rfind("guideHand", 0) == 0))
            continue;
        // A falling coin of the gold boost only passes by.
        if (o.parent() && o.parent()->getComponent<CoinBody>()) continue;
        engine::Rect box;
        if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
            engine::Rect ink;
            if (!zorvUI::textInk(*text, ink)) continue;
            box = worldBox(o.transform(), ink);
        } else {
            box = worldBox(o.transform(), g->rectTransform().rect());
        }
        if (!contains(box, t)) drawn.push_back(box); // what holds the target is its ground
    }
    const float w = engine::Application::kDesignWidth, h = engine::Application::kDesignHeight;
    int best = 0;
    float least = 1e18f;
    for (int side = 0; side < 4; ++side) {
        const engine::Rect b = handSweep(t, side);
        if (b.x < 0 || b.y < 0 || b.x + b.width > w || b.y + b.height > h) continue;
        float covered = 0;
        for (const engine::Rect& d : drawn)
            if (overlaps(b, d))
                covered += (std::min(b.x + b.width, d.x + d.width) - std::max(b.x, d.x)) *
                           (std::min(b.y + b.height, d.y + d.height) - std::max(b.y, d.y));
        if (covered == 0) return side;
        if (covered < least) least = covered, best = side;
    }
    return best;
}

} // namespace

void GameUIAttention::showGuideHand(zorv::DataBundle& db) {
    const int mode = db.getValue<int>("mode", -1);
    const std::string name = db.getValue<std::string>("objName", "");
    if (mode != zorv::Game_Mode_Compound || name.empty()) return;
    const std::vector<std::string>& screens = m_screen.view().m_modeNameArr;
    const int game = static_cast<int>(Global::m_currentGame);
    if (game < 0 || game >= static_cast<int>(screens.size())) return;
    engine::GameObject* screen = engine::GameObject::findGlobal(screens[static_cast<std::size_t>(game)]);
    engine::GameObject* target = screen ? screen->findDeep(name) : nullptr;
    engine::GameObject* first = screen && screen->childCount() > 0 ? screen->child(0) : nullptr;
    engine::RectTransform* rect = first ? first->getComponent<engine::RectTransform>() : nullptr;
    if (!target || !rect) return;
    // One hand at a time: a new hint replaces the old one.
    if (engine::GameObject* old = mGuideHand.get()) engine::GameObject::destroy(old);
    engine::GameObject* hand = engine::Resources::instantiate("Prefab/guideHand", &m_screen.object());
    if (!hand) return;
    mGuideHand = engine::Handle<engine::GameObject>(hand);
    curHandObjName = name;
    const engine::Vec2 p = GameUIScreen::canvasPointOf(*rect, *target);
    hand->transform().setLocalPosition({p.x, p.y, 0});
    // Turned about its pivot on the button's centre to the clear side.
    const int side = clearSide(*screen, *target);
    hand->transform().setLocalScale({1, side == 1 ? -1.0f : 1.0f, 1});
    hand->transform().setLocalRotationZ(side == 2 ? -90.0f : side == 3 ? 90.0f : 0.0f);
    if (engine::GameObject* finger = hand->find("hand")) {
        // From the side the finger stands out to the button's edge.
        engine::Transform& t = finger->transform();
        if (const auto* tr = target->getComponent<engine::RectTransform>(); tr && side >= 2) {
            const float out = std::max(0.0f, tr->rect().width * std::abs(target->transform().lossyScale().x) / 2 - 30);
            t.setLocalPosition({t.localPosition().x, t.localPosition().y + out, t.localPosition().z});
        }
        // A gentle tap towards the button, for as long as the hand stays.
        Tween::localMoveY(t, t.localPosition().y + 24, 0.45f).setLoops(-1, engine::LoopType::Yoyo);
    }
    CatCompoundManager::handExist = true;
    onUpdate(); // asked for while a dialog is open, it waits for the dialog to close
}

void GameUIAttention::onUpdate() {
    if (engine::GameObject* hand = mGuideHand.get()) {
        const bool shown = mainScreenOnTop(m_screen.view());
        if (hand->activeSelf() != shown) hand->setActive(shown);
    }
}

void GameUIAttention::hideHand() {
    if (engine::GameObject* hand = mGuideHand.get()) engine::GameObject::destroy(hand);
    mGuideHand = nullptr;
}

void GameUIAttention::removeHandOn(std::string_view button) {
    if (!mGuideHand || curHandObjName != button) return;
    CatCompoundManager::handExist = false;
    engine::GameObject::destroy(mGuideHand.get());
    mGuideHand = nullptr;
}
