#pragma once
// A clean engine per test, a scene object to animate and a 0.25 s frame.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace test {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        box = engine::GameObject::create("box");
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::Random::setSource(nullptr);
    }
    engine::Transform& tf() { return box->transform(); }
    engine::Vec3 pos() const { return box->transform().localPosition(); }

    engine::GameObject* box = nullptr;
    engine::HeadlessDriver driver{0.25f};
};

} // namespace test
