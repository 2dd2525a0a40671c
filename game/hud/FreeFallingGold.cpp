/*
 * Drops coins from above the screen at random intervals and takes them back after they land. While
 * m_isFalling is set, the ground's onUpdate counts down to the next batch and showFlyGoldEffect
 * takes coins from the pool. Each CoinBody then moves itself, detects its own landing and reports
 * it to the ground, whose onContact counts landings and recycles the coin. Coins and ground must
 * share a parent, because landings compare their local positions.
 */
#include "game/hud/FreeFallingGold.h"

#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/common/GameobjectPool.h"

using zorv::Common::GameobjectPool;

namespace {

constexpr const char* kPool = "goldeft";

float nextDelta() { return engine::Random::range(FreeFallingGold::m_minDelta, FreeFallingGold::m_maxDelta); }

} // namespace

void FreeFallingGold::startShow() {
    // A repeated call changes nothing, so the running interval is not restarted.
    if (m_isFalling) return;
    m_timeing = 0;
    m_curDelta = nextDelta();
    m_isFalling = true;
}

// Only coins that have landed once are in the map and go back here. Those still in the air keep
// falling and are recycled through their own contacts.
void FreeFallingGold::stop() {
    m_isFalling = false;
    for (auto& [id, contact] : m_recodeCollision)
        if (engine::GameObject* coin = contact.coin.get()) GameobjectPool::getIntance()->recleObject(kPool, coin);
    m_recodeCollision.clear();
}

// Unlike stop, this forgets the recorded coins without returning them to the pool.
void FreeFallingGold::reset() {
    m_recodeCollision.clear();
    m_isFalling = false;
    m_curDelta = 0;
    m_timeing = 0;
}

FreeFallingGold* FreeFallingGold::ground() { return s_ground.get(); }

void FreeFallingGold::showFlyGoldEffect(int n) {
    FreeFallingGold* host = ground();
    engine::GameObject* sky = host ? host->gameObject().parent() : nullptr;
    engine::RectTransform* skyRect = sky ? sky->getComponent<engine::RectTransform>() : nullptr;
    if (!skyRect) return;
    // The coins share the ground's canvas: they start 100 units above its top edge.
    const engine::Rect area = skyRect->rect();
    // For an area with y = -960 and height 1920 the top edge is 960, so coins start at 1060.
    const float top = area.y + area.height + 100;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = GameobjectPool::getIntance()->getObject(kPool);
        if (!coin) return;
        if (coin->parent() != sky) coin->setParent(sky, false);
        coin->setActive(true);
        coin->transform().setLocalPosition({engine::Random::range(area.x, area.x + area.width), top, 0});
        // A pooled coin still has the speed of its last fall.
        if (auto* body = coin->getComponent<CoinBody>()) body->setVelocity(0, 0);
        const float s = engine::Random::range(0.4f, 0.8f);
        coin->transform().setLocalScale({s, s, 1});
    }
}

void FreeFallingGold::onCreate() { s_ground = engine::Handle<FreeFallingGold>(this); }

void FreeFallingGold::onDestroyed() {
    // If a newer ground has already registered itself, destroying the old one must not clear it.
    if (s_ground.get() == this) s_ground.reset();
}

void FreeFallingGold::onUpdate(float dt) {
    if (!m_isFalling) return;
    m_timeing += dt;
    if (m_timeing < m_curDelta) return;
    // Subtracting keeps the surplus: 0.35 s against an interval of 0.3 leaves 0.05 for the next
    // one.
    m_timeing -= m_curDelta;
    m_curDelta = nextDelta();
    showFlyGoldEffect(engine::Random::range(m_minNum, m_maxNum));
}

void FreeFallingGold::onContact(engine::GameObject& coin) {
    Contact& c = m_recodeCollision[coin.instanceId()];
    c.coin = engine::Handle<engine::GameObject>(&coin);
    if (++c.count > 1) {
        // The entry goes before the coin does, so its next use under the same instance id starts
        // from zero contacts. The reference c is invalid from here on.
        m_recodeCollision.erase(coin.instanceId());
        GameobjectPool::getIntance()->recleObject(kPool, &coin);
    }
}

void CoinBody::configure(const engine::TemplateNode& node) {
    m_gravity = node.number("gravity", m_gravity);
    m_bounciness = node.number("bounciness", m_bounciness);
}

void CoinBody::onUpdate(float dt) {
    FreeFallingGold* host = FreeFallingGold::ground();
    engine::Transform& t = gameObject().transform();
    engine::Vec3 p = t.localPosition();
    const float before = p.y;
    m_velocityY += m_gravity * dt;
    p.x += m_velocityX * dt;
    p.y += m_velocityY * dt;
    t.setLocalPosition(p);
    const engine::RectTransform* groundRect = host ? host->gameObject().getComponent<engine::RectTransform>() : nullptr;
    // Under another parent the two local heights cannot be compared.
    if (!groundRect || host->gameObject().parent() != gameObject().parent()) {
        // No ground to meet: back to the pool once far below the screen.
        if (p.y < -4000) zorv::Common::GameobjectPool::getIntance()->recleObject(kPool, &gameObject());
        return;
    }
    // A landing is a fall across the ground's top edge (in the shared parent's
    // space), however far the coin moved this frame.
    const engine::Rect r = groundRect->rect();
    const float top = host->gameObject().transform().localPosition().y + r.y + r.height;
    // Not a landing if the coin is rising, was already below the edge, or is still above it. With
    // top = -800, a move from -790 to -830 in one frame counts.
    if (m_velocityY >= 0 || before < top || p.y > top) return;
    p.y = top;
    t.setLocalPosition(p);
    // At the default 0.45, a fall at -1000 turns into a rise at 450.
    m_velocityY = -m_velocityY * m_bounciness;
    // Last, because onContact may hand this coin back to the pool.
    host->onContact(gameObject());
}
