/*
 * Checks how a component singleton registers, gives way and is replaced. Creating the component
 * makes it the instance; destroying its object makes it absent at once, while onDestroyed runs
 * only in a later driver step. The tests work in that gap, where an old and a new instance
 * overlap.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "framework/common/Singleton.h"

namespace {

class GameManager : public zorv::Singleton<GameManager> {
public:
    bool ownCreateRan = false;
    // An override replaces the base version, so it has to pass the call on itself.
    void onCreate() override {
        Singleton::onCreate();
        ownCreateRan = true;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

TEST_F(SingletonTest, FirstInstanceRegistersASecondDestroysItsOwnObject) {
    int raised = 0;
    // InstanceSet is static and survives from test to test, so it starts empty here. The handler
    // below holds a reference to a local, so it must be removed again before the test returns.
    GameManager::InstanceSet = nullptr;
    GameManager::InstanceSet += [&] { ++raised; };
    auto* first = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    EXPECT_EQ(GameManager::s_Instance(), first);
    auto* secondObject = engine::GameObject::create("GameManager2");
    secondObject->addComponent<GameManager>();
    EXPECT_TRUE(secondObject->destroyQueued());
    EXPECT_EQ(GameManager::s_Instance(), first);
    EXPECT_EQ(raised, 1);
    engine::HeadlessDriver().step(); // the second one's onDestroyed must not clear the first
    EXPECT_EQ(GameManager::s_Instance(), first);
    EXPECT_TRUE(GameManager::s_InstanceExists());
    GameManager::InstanceSet = nullptr;
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsAbsentAndANewOneTakesOver) {
    auto* firstObject = engine::GameObject::create("GameManager");
    firstObject->addComponent<GameManager>();
    engine::GameObject::destroy(firstObject);
    EXPECT_FALSE(GameManager::s_InstanceExists());
    // The object is only queued for destruction here, yet the accessor already answers null.
    EXPECT_EQ(GameManager::s_Instance(), nullptr);
    // A new scene's instance is created before the old one's onDestroyed has run.
    auto* next = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    EXPECT_TRUE(next->ownCreateRan);
    // This runs the old instance's onDestroyed, which must leave the newer registration alone.
    engine::HeadlessDriver().step();
    EXPECT_EQ(GameManager::s_Instance(), next);
}

TEST_F(SingletonTest, SceneLoadClearsTheInstance) {
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    engine::Engine::destroyAll();
    EXPECT_FALSE(GameManager::s_InstanceExists());
}

} // namespace
