#pragma once
// The gold coins that rain across the main screen while gold production is
// boosted. FreeFallingGold sits on the ground the coins land on (a strip of
// the main screen); its spawn state and the coins' contact counts are static,
// shared by every instance, and outlive the screen: only stop() ends them.
// A coin bounces once on the ground and goes back to the pool "goldeft" on
// its second contact.
//
// CoinBody is the coin's falling body: gravity and one bounce off the ground.
// It lives on the coin template, is switched on and off with the coin, and
// reports every landing to FreeFallingGold::onContact.
#include <cstdint>
#include <map>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

class FreeFallingGold : public engine::Component {
public:
    // A coin that has touched the ground and how many times.
    struct Contact {
        engine::Handle<engine::GameObject> coin;
        int count = 0;
    };
    // Keyed by the coin's instance id, so a destroyed coin never aliases a new one.
    inline static std::map<std::uint64_t, Contact> m_recodeCollision;
    inline static bool m_isFalling = false;
    inline static float m_minDelta = 0.1f;
    inline static float m_maxDelta = 0.5f;
    inline static int m_minNum = 1;
    inline static int m_maxNum = 3; // excluded
    inline static float m_curDelta = 0;
    inline static float m_timeing = 0;

    static void startShow();
    static void stop();
    // Spawns n coins just above the top edge of the screen, spread across it.
    static void showFlyGoldEffect(int n);
    // The ground the coins land on: the live instance, or null.
    static FreeFallingGold* ground();
    // Back to the start values (tests and scene changes).
    static void reset();

    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroyed() override;
    // A coin touched the ground.
    void onContact(engine::GameObject& coin);

private:
    inline static engine::Handle<FreeFallingGold> s_ground;
};

class CoinBody : public engine::Component {
public:
    float m_gravity = -2400;   // canvas units per second squared
    float m_bounciness = 0.45f; // share of the speed kept by a bounce
    float m_velocityY = 0;
    float m_velocityX = 0;

    void setVelocity(float x, float y) {
        m_velocityX = x;
        m_velocityY = y;
    }
    void onUpdate(float dt) override;
    void configure(const engine::TemplateNode& node) override;
};
