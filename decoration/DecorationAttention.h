#pragma once
// What draws the player's eye on the decoration screen: the top bar's lights
// and the bar buttons that bounce, shake or spin, one at a time. Owned by
// DecorationMainView; the lights and the animations are the merge screen's own.
#include "engine/object.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

class DecorationAttention {
public:
    explicit DecorationAttention(engine::Component& screen) : m_screen(screen) {}

    // The lights of the top bar's three figures and every button's cycle.
    void startAll(engine::GameObject* top, engine::GameObject* bottom);
    // Waits a few seconds, plays animation kind (1 bounce, 2 shake, 3 spin)
    // when no other button is playing, and starts over.
    void btnAnimCycle(int kind, engine::GameObject* btn);

    int m_animNum = 0; // buttons animating now

private:
    engine::Component& m_screen;
};
