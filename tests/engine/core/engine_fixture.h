/*
 * Gives each engine test a fresh world with Recorder registered and the shared journal empty, and
 * resets both again afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/template.h"
#include "recorder.h"

namespace test {

// A clean world with the test templates under tests/engine/data.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        engine::ComponentRegistry::add<Recorder>("Recorder");
        journal().clear();
    }
    void TearDown() override {
        engine::Engine::reset();
        journal().clear();
    }
    // A quarter second is exact in binary, so sums of steps such as 0.75 compare without rounding
    // error.
    engine::HeadlessDriver driver{0.25f};
};

} // namespace test
