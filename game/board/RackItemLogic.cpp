/*
 * Drives the moving parts of a shelf item: a repeating wobble for cages and gifts, and a coin with
 * an amount that floats up on a payout. flushShow picks the kind and scale from the slot's data,
 * starts or stops the wobble, then hands the drawing to flushRender. showProduct arrives as a
 * message and moves the coin from the resting place that onStart recorded. amountPlace measures
 * the amount's text for both coinRise and payoutPlaces, so the animation and the guide agree on
 * the path.
 */
#include "game/board/RackItemLogic.h"

#include <algorithm>
#include <string>

#include "data/player/PlayerCatRack.h"
#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bus/DataBundle.h"
#include "framework/widgets/GuideHighlightMask.h"

RackItemLogic::RackItemLogic() {
    registerMethod("showProduct", [this](const std::any& a) { showProduct(a); });
    registerMethod("flushCatShiPing", [this](const std::any& a) { flushCatShiPing(a); });
}

void RackItemLogic::onStart() {
    engine::GameObject* coin = gameObject().find("coin");
    m_coinObject = engine::Handle<engine::GameObject>(coin);
    if (coin) {
        coin->setActive(false);
        // Read once, before a payout moves the coin; later payouts start from this place and
        // return to it.
        m_coinPos = coin->transform().localPosition();
    }
    m_slectedCatColor.a = 0.6f;
}

void RackItemLogic::onDestroyed() {
    if (m_tweeners) m_tweeners->kill();
    m_tweeners.reset();
    if (m_coinTween.valid()) m_coinTween.kill();
}

void RackItemLogic::flushShow(PlayerCatRack& pcr) {
    engine::Transform& t = transform();
    // The gift flag is tested first, so it wins over m_Opened.
    if (pcr.m_isGift) {
        m_type = RackItem_gift;
        t.setLocalScale({1, 1, 1});
    } else if (pcr.m_Opened) {
        m_type = RackItem_cat;
        t.setLocalScale({0.7f, 0.7f, 1});
    } else {
        m_type = RackItem_box;
        t.setLocalScale({1, 1, 1});
    }
    // Every kind records its size: a cage that was a cat a moment ago (a swap)
    // must wobble back to its own size, not the cat's.
    m_recodeScale = t.localScale();
    const bool cat = !pcr.m_isGift && pcr.m_Opened && pcr.m_catId >= 0;
    // Stopping puts back m_recodeScale, so the new scale has to be recorded before this. A wobble
    // in progress is left running, so that redraws do not restart it.
    if (cat) stopTweenerAnimation();
    else if (!m_tweeners) showTweenerAnimation();
    flushRender(pcr);
}

// Plays one wobble and queues the next. The rest position is recorded on the first call; a repeat
// comes with m_tweeners still set, so it kills that sequence and restores the rest pose before
// building a new one.
void RackItemLogic::showTweenerAnimation() {
    engine::Transform& t = transform();
    if (!m_recodePos) {
        m_recodePos = t.localPosition();
        m_recodeScale = t.localScale();
    }
    if (m_tweeners) {
        m_tweeners->kill();
        m_tweeners.reset();
        t.setLocalPosition(*m_recodePos);
        t.setLocalScale(m_recodeScale);
        t.setLocalRotationZ(0);
    }
    const float y = m_recodePos->y;
    engine::Sequence s;
    // Two squashes (0.96 s), a deeper one (0.36 s), the lift (0.2 s), two shakes (0.32 s) and the
    // drop (0.2 s) make 2.04 s.
    for (int i = 0; i < 2; ++i)
        s.append(engine::Tween::scaleY(t, 0.9f, 0.24f)).append(engine::Tween::scaleY(t, 1, 0.24f));
    s.append(engine::Tween::scaleY(t, 0.7f, 0.18f)).append(engine::Tween::scaleY(t, 1, 0.18f));
    s.append(engine::Tween::localMoveY(t, y + 0.1f, 0.2f));
    for (int i = 0; i < 2; ++i) {
        s.append(engine::Tween::localRotateZ(t, 5, 0.04f)).append(engine::Tween::localRotateZ(t, 0, 0.04f));
        s.append(engine::Tween::localRotateZ(t, -5, 0.04f)).append(engine::Tween::localRotateZ(t, 0, 0.04f));
    }
    s.append(engine::Tween::localMoveY(t, y, 0.2f));
    // The pause of roughly 1 to 3 s is drawn anew for each run, so neighbouring items do not
    // wobble in step.
    s.setDelay(static_cast<float>(engine::Random::range(1000, 3000)) / 1000.0f);
    s.setLink(*this);
    // A handle rather than this, so a completion that comes after the component is gone finds null
    // and ends the loop.
    engine::Handle<engine::Component> self(this);
    s.onComplete([self] {
        if (auto* item = dynamic_cast<RackItemLogic*>(self.get())) item->showTweenerAnimation();
    });
    m_tweeners = s;
}

void RackItemLogic::stopTweenerAnimation() {
    if (!m_tweeners) return;
    m_tweeners->kill();
    m_tweeners.reset();
    if (m_recodePos) transform().setLocalPosition(*m_recodePos);
    transform().setLocalScale(m_recodeScale);
    transform().setLocalRotationZ(0);
}

// Acts when the bundle's rackId matches this slot; a missing id reads as -1. The label is written
// and the coin put back before coinRise runs, so the rise is worked out for the new amount from
// its resting place.
void RackItemLogic::showProduct(const std::any& arg) {
    const auto* db = std::any_cast<zorv::DataBundle*>(&arg);
    if (!db || !*db) return;
    const int rackId = (*db)->getValue<int>("rackId", -1);
    const std::string text = (*db)->getValue("addGold", "0");
    engine::GameObject* coin = m_coinObject.get();
    if (rackId != m_playerRackIdx || !coin) return;
    coin->setActive(true);
    if (engine::GameObject* num = coin->find("goldnum"))
        if (auto* label = num->getComponent<engine::Text>()) label->setText("+" + text);
    // A payout while the last one still floats starts again from the resting place.
    if (m_coinTween.valid()) m_coinTween.kill();
    const engine::Vec3 p = m_coinPos;
    coin->transform().setLocalPosition(p);
    engine::Handle<engine::GameObject> coinHandle(coin);
    m_coinTween = engine::Tween::localMoveY(coin->transform(), p.y + coinRise(), 0.7f).onComplete([coinHandle, p] {
        if (engine::GameObject* c = coinHandle.get()) {
            c->transform().setLocalPosition(p);
            c->setActive(false);
        }
    });
}

std::optional<RackItemLogic::AmountPlace> RackItemLogic::amountPlace() const {
    const engine::GameObject* coin = m_coinObject.get();
    const engine::GameObject* num = coin ? coin->find("goldnum") : nullptr;
    const engine::Transform* parent = coin ? coin->transform().parent() : nullptr;
    AmountPlace at;
    at.text = num ? num->getComponent<engine::Text>() : nullptr;
    // The amount as the last payout wrote it: the next is much the same.
    if (!at.text || !parent || !zorvUI::textInk(*at.text, at.ink)) return std::nullopt;
    const engine::Affine w = parent->worldMatrix();
    // Subtracting the transformed origin removes the parent's translation and leaves the world
    // step for one unit of the coin's local y.
    at.up = w.apply({0, 1, 0}) - w.apply({0, 0, 0});
    at.now = coin->transform().localPosition().y;
    return at;
}

float RackItemLogic::coinRise() const {
    const std::optional<AmountPlace> at = amountPlace();
    const engine::Camera* camera = at ? zorvUI::screenCameraOf(at->text->gameObject()) : nullptr;
    if (!payoutCeiling || !camera) return kCoinRise;
    // The amount's top where the coin rests, and how far up the screen a unit of rise takes it.
    const engine::Vec3 top = at->text->transform().worldMatrix().apply(
                                 {at->ink.x + at->ink.width / 2, at->ink.y + at->ink.height, 0}) +
                             at->up * (m_coinPos.y - at->now);
    const float y0 = camera->worldToScreenPoint(top).y, y1 = camera->worldToScreenPoint(top + at->up).y;
    // Without upward travel on the screen, the division below would be by zero or flip its sign.
    if (y1 <= y0) return kCoinRise;
    // With the amount's top at pixel 900, one unit up at 1000 and the ceiling at 940, the rise is
    // 40 / 100 = 0.4. A ceiling at 1100 gives 2, cut to 0.6; one at 880 gives -0.2, raised to 0.
    return std::clamp((payoutCeiling() - y0) / (y1 - y0), 0.0f, kCoinRise);
}

std::vector<zorv::UI::GuidView::PassingWords> RackItemLogic::payoutPlaces() {
    std::vector<zorv::UI::GuidView::PassingWords> out;
    const engine::GameObject* board = engine::GameObject::findGlobal("CatCompound_panel(Clone)");
    if (!board) return out;
    for (const RackItemLogic* item : board->getComponentsInChildren<RackItemLogic>()) {
        const std::optional<AmountPlace> at = item->amountPlace();
        if (item->m_type != RackItem_cat || !at) continue;
        // Its corners where the coin rests and where it has risen, whatever
        // moment of a payout it stands at now.
        const engine::Affine t = at->text->transform().worldMatrix();
        zorv::UI::GuidView::PassingWords words;
        words.camera = zorvUI::screenCameraOf(at->text->gameObject());
        // Two x, two y and two heights give eight points per cat. Subtracting at->now takes out
        // the coin's current height, so a coin in mid-flight yields the same points as one at
        // rest.
        for (float x : {at->ink.x, at->ink.x + at->ink.width})
            for (float y : {at->ink.y, at->ink.y + at->ink.height})
                for (float h : {item->m_coinPos.y, item->m_coinPos.y + item->coinRise()})
                    words.points.push_back(t.apply({x, y, 0}) + at->up * (h - at->now));
        out.push_back(std::move(words));
    }
    return out;
}

void RackItemLogic::flushCatShiPing(const std::any& arg) {
    const auto* db = std::any_cast<zorv::DataBundle*>(&arg);
    if (!db || !*db) return;
    // Read for the senders' contract; the ornaments redraw through flushShipingByCatId.
    (void)(*db)->getValue<int>("rackId", -1);
    (void)(*db)->getValue<int>("catId", -1);
}
