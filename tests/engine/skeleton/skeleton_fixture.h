#pragma once
// A clean engine with the skeleton test assets (tests/engine/skeleton/data) as
// the resource root and the motion components registered.
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace test {

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA "/../skeleton/data");
        engine::SkeletonData::clearCache();
        engine::registerEngineComponents();
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        engine::SkeletonData::clearCache();
    }
    // A scene object with a built skeleton of the test cat.
    engine::SkeletonAnimation* makeCat(const char* name = "cat") {
        auto* go = engine::GameObject::create(name);
        auto* anim = go->addComponent<engine::SkeletonAnimation>();
        anim->setSkeletonData("test_cat");
        anim->initialize(true);
        return anim;
    }
    engine::HeadlessDriver driver{0.25f};
};

} // namespace test
