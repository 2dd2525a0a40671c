/*
 * Steps a particle system through fixed quarter-second frames and checks how many particles live,
 * where they are and how they look. Each test builds its system with make(), adjusts the settings,
 * calls play() and then steps the driver. A particle is born at age zero during a step and first
 * moves in the next, so after n steps the opening burst is (n - 1) * 0.25 s old.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"

using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;

namespace test {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override {
        engine::Engine::reset();
        // The random source is global: without this, the script one test installs would still be
        // in place for the next test.
        engine::Random::setSource(nullptr);
    }
    // A system that does not start by itself, with fixed starts.
    ParticleSystem* make(engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::create("eft", parent);
        auto* ps = go->addComponent<ParticleSystem>();
        auto& s = ps->settings();
        s.playOnAwake = false;
        s.burst = 5;
        // Equal ends leave nothing to chance: speed 2 at angle 90 moves each particle 0.5 along +y
        // per step.
        s.lifetime = {1, 1};
        s.speed = {2, 2};
        s.size = {0.5f, 0.5f};
        s.angle = {90, 90};
        return ps;
    }
    engine::HeadlessDriver driver{0.25f};
};

TEST_F(ParticleTest, BurstLivesItsLifetimeThenTheSystemStops) {
    ParticleSystem* ps = make();
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    driver.step();
    ASSERT_EQ(ps->particleCount(), 5u);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
    EXPECT_EQ(p.position.y, 0); // born this frame
    driver.step();
    EXPECT_NEAR(ps->particles()[0].position.y, 0.5f, 1e-5f);
    // The burst is 0.25 s old here; three more steps bring it to exactly 1 s, which is enough to
    // die.
    driver.step(3);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLife) {
    ParticleSystem* ps = make();
    ps->settings().startColor = {1, 1, 1, 1};
    ps->settings().endColor = {1, 0, 0, 0};
    ps->settings().endSize = 0;
    ps->play();
    driver.step(3); // born at 0.25, now half way through a 1 s life
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.size, 0.25f, 1e-5f);
}

TEST_F(ParticleTest, PlayReachesChildSystemsAndStopClears) {
    ParticleSystem* root = make();
    ParticleSystem* child = make(&root->gameObject());
    child->gameObject().setActive(false); // inactive children are played too, but wait
    root->play();
    EXPECT_TRUE(child->isPlaying());
    driver.step();
    EXPECT_EQ(root->particleCount(), 5u);
    EXPECT_EQ(child->particleCount(), 0u);
    root->stop(true, true);
    EXPECT_EQ(root->particleCount(), 0u);
    EXPECT_FALSE(root->isPlaying());
    root->play(false);
    driver.step();
    root->stop();
    EXPECT_EQ(root->particleCount(), 5u); // live ones finish their lives
    root->clear();
    EXPECT_EQ(root->particleCount(), 0u);
}

TEST_F(ParticleTest, RateAndLoopKeepEmitting) {
    ParticleSystem* ps = make();
    ps->settings().burst = 0;
    // 1.5 particles per step: the count is 6 after four steps because the half left over carries
    // into the next one.
    ps->settings().rate = 6;
    ps->settings().loop = true;
    ps->settings().lifetime = {10, 10};
    ps->play();
    driver.step(4);
    EXPECT_EQ(ps->particleCount(), 6u);
    driver.step(4);
    EXPECT_EQ(ps->particleCount(), 12u);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleTest, StartsComeFromTheRandomSource) {
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // Taken in the order lifetime, speed, size, angle, as final values and not as fractions of a
    // range: 3.0 as a fraction of {1, 3} would give speed 7.
    for (float v : {1.0f, 3.0f, 0.2f, 0.0f, 0.0f}) scripted->pushFloat(v);
    engine::Random::setSource(std::move(scripted));
    ParticleSystem* ps = make();
    auto& s = ps->settings();
    s.burst = 1;
    s.lifetime = {0.5f, 1};
    s.speed = {1, 3};
    s.size = {0.2f, 0.4f};
    s.angle = {0, 360};
    ps->play();
    driver.step(2);
    ASSERT_EQ(ps->particleCount(), 1u);
    const auto& p = ps->particles()[0];
    EXPECT_FLOAT_EQ(p.lifetime, 1);
    EXPECT_FLOAT_EQ(p.startSize, 0.2f);
    EXPECT_NEAR(p.position.x, 0.75f, 1e-5f); // speed 3 along +x for 0.25 s
}

TEST_F(ParticleTest, InactiveSystemDoesNotSimulate) {
    ParticleSystem* ps = make();
    ps->play();
    ps->gameObject().setActive(false);
    // Had the burst gone off, it would be only 0.75 s old now and still counted.
    driver.step(4);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->gameObject().setActive(true);
    driver.step();
    EXPECT_EQ(ps->particleCount(), 5u);
}

} // namespace
} // namespace test
