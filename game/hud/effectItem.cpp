/*
 * Moves one reward icon through a timed chain: StartEffect hides it and schedules startShowMoney,
 * which runs three hops and then starts an endless bob and schedules fly. Delayed steps are called
 * by their registered names, tween steps by nested completion callbacks. m_endPos is read when the
 * flight starts, so it may be set after StartEffect.
 */
#include "game/hud/effectItem.h"

#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/template.h"

effectItem::effectItem() {
    // invoke() finds the methods by these strings; they must match the names used below.
    registerMethod("startShowMoney", [this] { startShowMoney(); });
    registerMethod("fly", [this] { fly(); });
}

void effectItem::configure(const engine::TemplateNode& node) {
    // The present value is passed as the fallback for a node without the key.
    m_Pos1 = node.vec3("pos1", m_Pos1);
    m_Pos2 = node.vec3("pos2", m_Pos2);
    m_Pos3 = node.vec3("pos3", m_Pos3);
    m_flyValue = node.number("flyValue", m_flyValue);
}

void effectItem::onDestroyed() {
    if (m_bob.valid()) m_bob.kill();
}

void effectItem::StartEffect() {
    transform().setLocalScale({0, 0, 0});
    invoke("startShowMoney", 0.1f);
}

void effectItem::startShowMoney() {
    engine::Transform& t = transform();
    engine::Tween::scale(t, engine::Vec3{1, 1, 1}, 0.15f).setLink(*this);
    // The callbacks hold a handle rather than this, and look the item up again at each stage
    // because it may be gone by then.
    engine::Handle<engine::Component> self(this);
    engine::Tween::localMove(t, m_Pos1, 0.15f).setLink(*this).onComplete([self] {
        auto* me = dynamic_cast<effectItem*>(self.get());
        if (!me) return;
        engine::Tween::localMove(me->transform(), me->m_Pos2, 0.25f).setLink(*me).onComplete([self] {
            auto* me2 = dynamic_cast<effectItem*>(self.get());
            if (!me2) return;
            engine::Tween::localMove(me2->transform(), me2->m_Pos3, 0.1f).setLink(*me2).onComplete([self] {
                auto* me3 = dynamic_cast<effectItem*>(self.get());
                if (!me3) return;
                // With the default 0.5 the flight starts about 1.1 s after StartEffect: 0.1 wait,
                // 0.15 + 0.25 + 0.1 of hops, then 0.5 of bobbing.
                me3->invoke("fly", me3->m_flyValue);
                const float leg = engine::Random::range(0.4f, 0.55f);
                me3->m_bob = engine::Tween::localMove(me3->transform(), me3->m_Pos2, leg)
                                 .setLoops(-1, engine::LoopType::Yoyo)
                                 .setLink(*me3);
            });
        });
    });
}

void effectItem::fly() {
    // The flight takes over the position from the bob.
    if (m_bob.valid()) m_bob.kill();
    engine::GameObject* target = m_endPos.get();
    // Without a target the icon stays where it is for the length of the tween, then goes inactive
    // too.
    const engine::Vec3 to = target ? target->transform().position() : transform().position();
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Tween::move(transform(), to, engine::Random::range(0.55f, 0.75f)).setLink(*this).onComplete([self] {
        if (engine::GameObject* o = self.get()) o->setActive(false);
    });
}
