#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/bus/BroadcastCenter.h"

namespace test {

// A bus without keys and a clean engine world.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        zorv::BroadcastCenter::clearAllBroadCasts();
    }
    void TearDown() override {
        zorv::BroadcastCenter::clearAllBroadCasts();
        engine::Engine::reset();
    }
};

// A plain listener that writes "<name>:<key>" into a shared journal.
struct Ear {
    std::string name;
    std::vector<std::string>* journal;
    zorv::DataBundle* lastBundle = nullptr;
    void hear(const std::string& key, zorv::DataBundle* bundle) {
        journal->push_back(name + ":" + key);
        lastBundle = bundle;
    }
    void other(const std::string& key, zorv::DataBundle*) { journal->push_back(name + " other:" + key); }
    zorv::BroadcastListener listener() { return zorv::BroadcastListener::bind(this, &Ear::hear); }
};

} // namespace test
