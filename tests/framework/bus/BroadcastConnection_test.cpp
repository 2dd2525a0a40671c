/*
 * Checks the connection object that ties a listener's place on the bus to a lifetime. Connecting
 * adds the listener and returns the connection; releasing or destroying it takes the listener out
 * again. The tests follow it through the end of its owner, a move, and the loss of the key it was
 * made for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bus_fixture.h"
#include "framework/bus/BroadcastConnection.h"

using zorv::BroadcastCenter;
using zorv::BroadcastConnection;
using zorv::DataBundle;

namespace test {
namespace {

using BroadcastConnectionTest = BusTest;

// A plain owner: the bus holds no handle to it, so only its connection keeps
// a broadcast from running into it after it has gone.
struct Owner {
    // The key must be registered before an Owner is built, or the connection comes back
    // unconnected. The bus is given this address, so an Owner has to stay where it was built.
    explicit Owner(std::vector<std::string>* j) : journal(j) {
        listening = BroadcastCenter::connect("Flush_Money", this, &Owner::hear);
    }
    void hear(const std::string& key, DataBundle*) { journal->push_back(key); }
    std::vector<std::string>* journal;
    // Declared last and so destroyed first: listening ends while the other members still exist.
    BroadcastConnection listening;
};

TEST_F(BroadcastConnectionTest, AGoneOwnersListenerIsNotCalled) {
    BroadcastCenter::registerBroadcast("Flush_Money");
    std::vector<std::string> j;
    auto owner = std::make_unique<Owner>(&j);
    ASSERT_TRUE(owner->listening.connected());
    BroadcastCenter::BoradCast("Flush_Money");
    owner.reset();
    BroadcastCenter::BoradCast("Flush_Money");
    EXPECT_EQ(j, (std::vector<std::string>{"Flush_Money"}));
    EXPECT_EQ(BroadcastCenter::listenerCount("Flush_Money"), 0u);
}

TEST_F(BroadcastConnectionTest, MovingKeepsOneListenerAndAnUnknownKeyGivesNone) {
    BroadcastCenter::registerBroadcast("k");
    std::vector<std::string> j;
    Ear ear{"ear", &j};
    EXPECT_FALSE(BroadcastCenter::connect("not registered", &ear, &Ear::hear).connected());
    // The optional lets the test end the connection at a chosen point, by reset, while ear lives
    // on.
    std::optional<BroadcastConnection> kept;
    {
        BroadcastConnection first = BroadcastCenter::connect("k", &ear, &Ear::hear);
        kept.emplace(std::move(first));
    } // the moved-from one releases nothing
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"ear:k"}));
    kept.reset();
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j.size(), 1u);
}

// Both connections were made for lists that are gone, yet an equal listener now sits under the
// same key. Releasing by target and method alone would remove it and leave the journal empty.
TEST_F(BroadcastConnectionTest, AConnectionMayOutliveItsKeyAndTheBus) {
    std::vector<std::string> j;
    Ear ear{"ear", &j};
    BroadcastCenter::registerBroadcast("k");
    BroadcastConnection dropped = BroadcastCenter::connect("k", &ear, &Ear::hear);
    BroadcastCenter::removeBroadCast("k");
    BroadcastCenter::registerBroadcast("k");
    BroadcastConnection cleared = BroadcastCenter::connect("k", &ear, &Ear::hear);
    BroadcastCenter::clearAllBroadCasts();
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &ear, &Ear::hear); // the same listener, added anew
    dropped.release();
    cleared.release(); // neither reaches the new key's list
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"ear:k"}));
}

} // namespace
} // namespace test
