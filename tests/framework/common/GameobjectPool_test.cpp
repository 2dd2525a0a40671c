/*
 * Checks the shared object pool against a fresh engine world: tests fill queues from templates,
 * take objects out and hand them back. Scene roots show what was really created, while parkedCount
 * shows what waits in a queue. The pool is reached through a static accessor and keeps its queues
 * between tests, so the fixture empties both it and the engine before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "framework/common/GameobjectPool.h"

using zorv::Common::GameobjectPool;

namespace {

class GameobjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        pool()->clearCall();
    }
    void TearDown() override {
        pool()->clearCall();
        engine::Engine::reset();
    }
    static GameobjectPool* pool() { return GameobjectPool::getIntance(); }
    static std::size_t rootCount() { return engine::Engine::roots().size(); }
};

TEST_F(GameobjectPoolTest, TopUpCreatesOnlyWhatIsMissing) {
    pool()->addPools("goldeft", 20);
    EXPECT_EQ(rootCount(), 20u);
    // The number is a level to fill up to, not an amount to add: with 20 parked and 20 wanted,
    // nothing is created.
    pool()->addPools("goldeft", 20);
    EXPECT_EQ(rootCount(), 20u);
    EXPECT_EQ(pool()->parkedCount("goldeft"), 20u);
    for (const auto& r : engine::Engine::roots()) EXPECT_FALSE(r->activeSelf());
}

TEST_F(GameobjectPoolTest, EmptyNameDoesNothing) {
    pool()->addPools("", 5);
    EXPECT_EQ(rootCount(), 0u);
    EXPECT_EQ(pool()->getObject(""), nullptr);
}

TEST_F(GameobjectPoolTest, NameWithoutQueueGivesNullAKnownEmptyQueueMakesOne) {
    EXPECT_EQ(pool()->getObject("goldeft"), nullptr);
    // A count of 0 creates no object but makes the name known, which turns the null above into a
    // fresh clone below.
    pool()->addPools("goldeft", 0);
    engine::GameObject* made = pool()->getObject("goldeft");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(made->name(), "goldeft(Clone)");
}

TEST_F(GameobjectPoolTest, ObjectsComeBackOldestFirstAndInactive) {
    pool()->addPools("goldeft", 2);
    engine::GameObject* a = pool()->getObject("goldeft");
    engine::GameObject* b = pool()->getObject("goldeft");
    ASSERT_NE(a, b);
    a->setActive(true);
    b->setActive(true);
    // b goes back before a, so getting b first shows a queue; a stack would return a.
    pool()->recleObject("goldeft", b);
    pool()->recleObject("goldeft", a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool()->getObject("goldeft"), b);
    EXPECT_EQ(pool()->getObject("goldeft"), a);
}

TEST_F(GameobjectPoolTest, RecyclingCreatesTheQueueAndParksAnObjectOnce) {
    auto* coin = engine::GameObject::create("coin");
    pool()->recleObject("coin", coin);
    pool()->recleObject("coin", coin);
    EXPECT_EQ(pool()->parkedCount("coin"), 1u);
    EXPECT_EQ(pool()->getObject("coin"), coin);
}

TEST_F(GameobjectPoolTest, ObjectsOfAnUnloadedSceneAreForgotten) {
    pool()->addPools("goldeft", 3);
    // The parked objects die without the pool being told, yet the name stays known, so the next
    // request builds a live one.
    engine::Engine::destroyAll();
    EXPECT_EQ(pool()->parkedCount("goldeft"), 0u);
    engine::GameObject* fresh = pool()->getObject("goldeft");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->alive());
}

TEST_F(GameobjectPoolTest, MissingTemplateYieldsNothing) {
    pool()->addPools("no_such_effect", 3);
    EXPECT_EQ(rootCount(), 0u);
    EXPECT_EQ(pool()->getObject("no_such_effect"), nullptr);
}

} // namespace
