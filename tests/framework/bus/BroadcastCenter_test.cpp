/*
 * Exercises the broadcast bus through its static calls: a key is registered, listeners join its
 * list, and a broadcast passes the key and a bundle down that list. Listeners append to a string
 * journal, so one comparison checks who ran, how often and in what order. The first tests cover
 * keys, listener identity and what becomes of the bundle; the next ones change the list or send
 * again from inside a listener; the last ones use scene components and inherited methods. A key
 * has to be registered before a listener is added to it, and a broadcast takes its bundle over
 * from the sender.
 */
#include <gtest/gtest.h>

#include "bus_fixture.h"
#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/log.h"

using zorv::BroadcastCenter;
using zorv::BroadcastListener;
using zorv::DataBundle;

namespace test {
namespace {

using BroadcastCenterTest = BusTest;

// The second registration answers false and leaves the key's list alone. If it started a fresh
// list, the journal would be empty.
TEST_F(BroadcastCenterTest, RegisteringTwiceKeepsTheListeners) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    EXPECT_TRUE(BroadcastCenter::registerBroadcast("k"));
    BroadcastCenter::addListener("k", &a, &Ear::hear);
    EXPECT_FALSE(BroadcastCenter::registerBroadcast("k"));
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"a:k"}));
}

// Adding to an unknown key answers false and nothing is held back for later, so registering the
// key afterwards starts with an empty list.
TEST_F(BroadcastCenterTest, ListenerAddedBeforeRegistrationIsLost) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    EXPECT_FALSE(BroadcastCenter::addListener("k", &a, &Ear::hear));
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::BoradCast("k");
    EXPECT_TRUE(j.empty());
}

TEST_F(BroadcastCenterTest, ListenersRunInTheOrderAdded) {
    std::vector<std::string> j;
    Ear first{"first", &j};
    Ear second{"second", &j};
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &second, &Ear::hear); // the object made first listens later
    BroadcastCenter::addListener("k", &first, &Ear::hear);
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"second:k", "first:k"}));
}

// The trailing space in the second broadcast is enough to make another key. Neither broadcast
// matches the registered one, so the journal stays empty.
TEST_F(BroadcastCenterTest, KeysAreExactAndCaseSensitive) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    BroadcastCenter::registerBroadcast("Flush_Money");
    BroadcastCenter::addListener("Flush_Money", &a, &Ear::hear);
    BroadcastCenter::BoradCast("flush_money");
    BroadcastCenter::BoradCast("Flush_Money ");
    EXPECT_TRUE(j.empty());
}

TEST_F(BroadcastCenterTest, NullBundleReachesEveryListenerAsNull) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    Ear b{"b", &j};
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Ear::hear);
    BroadcastCenter::addListener("k", &b, &Ear::hear);
    // Both fields start out non-null so that the null found afterwards must have been written by
    // the listener. The address is only compared, not read through.
    a.lastBundle = b.lastBundle = reinterpret_cast<DataBundle*>(&j); // anything but null
    BroadcastCenter::BoradCast("k", nullptr);
    EXPECT_EQ(j.size(), 2u);
    EXPECT_EQ(a.lastBundle, nullptr);
    EXPECT_EQ(b.lastBundle, nullptr);
}

// The sender gives the bundle up even when the key's list is empty. Getting the same pointer from
// the next request shows it went back to the pool, and the missing "x" shows it was emptied on the
// way.
TEST_F(BroadcastCenterTest, BundleWithoutListenersIsStillRecycled) {
    BroadcastCenter::registerBroadcast("k");
    DataBundle* b = DataBundle::getDefaultBundle()->setValue("x", 1);
    BroadcastCenter::BoradCast("k", b);
    DataBundle* again = DataBundle::getDefaultBundle();
    EXPECT_EQ(again, b);
    EXPECT_FALSE(again->haskey("x"));
    again->recovery();
}

TEST_F(BroadcastCenterTest, BundleIsEmptyAfterTheBroadcast) {
    // Reads the value while the broadcast runs and keeps the pointer, so the test can compare the
    // bundle during and after the call.
    struct Keeper {
        DataBundle* kept = nullptr;
        int seen = 0;
        void hear(const std::string&, DataBundle* b) {
            kept = b;
            seen = b->getValue("teachId", -1);
        }
    } keeper;
    BroadcastCenter::registerBroadcast("excute_teach");
    BroadcastCenter::addListener("excute_teach", &keeper, &Keeper::hear);
    BroadcastCenter::BoradCast("excute_teach", DataBundle::getDefaultBundle()->setValue("teachId", 6));
    EXPECT_EQ(keeper.seen, 6);
    ASSERT_NE(keeper.kept, nullptr);
    // The pointer may still be read here because the bundle went back to the pool. Its values are
    // gone, so a listener that needs one later must copy it out, as seen does with 6.
    EXPECT_TRUE(keeper.kept->empty());
}

// With an unknown key the bundle is no longer counted as lent, yet it doesn't return to the pool
// either.
TEST_F(BroadcastCenterTest, UnregisteredKeyDropsTheBundleWithoutPoolingIt) {
    std::size_t pooled = DataBundle::poolSize();
    std::size_t lent = DataBundle::lentCount();
    DataBundle* b = DataBundle::getDefaultBundle()->setValue("x", 1);
    EXPECT_EQ(DataBundle::lentCount(), lent + 1);
    BroadcastCenter::BoradCast("nobody", b);
    EXPECT_EQ(DataBundle::lentCount(), lent);
    // Taking the bundle lowered a pool of 3 to 2, and it stays at 2. An empty pool had to make a
    // new bundle, so it stays at 0; the case also keeps the unsigned subtraction from wrapping.
    EXPECT_EQ(DataBundle::poolSize(), pooled == 0 ? 0 : pooled - 1);
}

// Removal matches target and method together, across keys. Taking out hear silences k1 but leaves
// other on k2, so a component needs one call for each method it added.
TEST_F(BroadcastCenterTest, OneComponentRemovesBothOfItsListenersWithTwoCalls) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    BroadcastCenter::registerBroadcast("k1");
    BroadcastCenter::registerBroadcast("k2");
    BroadcastCenter::addListener("k1", &a, &Ear::hear);
    BroadcastCenter::addListener("k2", &a, &Ear::other);
    BroadcastCenter::removeAllListenersByActions(&a, &Ear::hear);
    BroadcastCenter::BoradCast("k1");
    BroadcastCenter::BoradCast("k2");
    EXPECT_EQ(j, (std::vector<std::string>{"a other:k2"}));
    BroadcastCenter::removeAllListenersByActions(&a, &Ear::other);
    BroadcastCenter::BoradCast("k2");
    EXPECT_EQ(j.size(), 1u);
}

TEST_F(BroadcastCenterTest, ListenersAreEqualOnlyForTheSameTargetAndMethod) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    Ear b{"b", &j};
    EXPECT_EQ(BroadcastListener::bind(&a, &Ear::hear), BroadcastListener::bind(&a, &Ear::hear));
    EXPECT_FALSE(BroadcastListener::bind(&a, &Ear::hear) == BroadcastListener::bind(&b, &Ear::hear));
    EXPECT_FALSE(BroadcastListener::bind(&a, &Ear::hear) == BroadcastListener::bind(&a, &Ear::other));

    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Ear::hear);
    BroadcastCenter::addListener("k", &b, &Ear::hear);
    // A newly bound listener removes the stored one because the two compare equal, so callers
    // needn't keep the object they added. Listener b has the same method but another target and
    // stays.
    BroadcastCenter::removeListener("k", BroadcastListener::bind(&a, &Ear::hear));
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"b:k"}));
}

// The second add finds an equal listener in the list and adds nothing, so one broadcast gives one
// entry, not two.
TEST_F(BroadcastCenterTest, AddingTheSameListenerTwiceRunsItOnce) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Ear::hear);
    BroadcastCenter::addListener("k", &a, &Ear::hear);
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j.size(), 1u);
}

TEST_F(BroadcastCenterTest, RemovingAKeyDropsItsListeners) {
    std::vector<std::string> j;
    Ear a{"a", &j};
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Ear::hear);
    BroadcastCenter::removeBroadCast("k");
    EXPECT_FALSE(BroadcastCenter::isRegistered("k"));
    // Registering the key again must give an empty list. Without this step the broadcast would
    // reach nobody merely because the key is unknown.
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::BoradCast("k");
    EXPECT_TRUE(j.empty());
}

// ---- a listener list that changes while it is dispatched ----

struct Meddler {
    Meddler(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    std::string name;
    std::vector<std::string>* journal;
    // Optional step that changes the bus from inside a dispatch. Tests set it after construction
    // because it often refers to the listener itself.
    std::function<void()> action;
    void hear(const std::string& key, DataBundle*) {
        // Written before the action runs, so the journal shows the order in which listeners were
        // entered, even when the action sends another broadcast.
        journal->push_back(name + ":" + key);
        if (action) action();
    }
};

// The first broadcast gives a:k and b:k, the second only b:k. If removing a shifted the list under
// the running loop, b would be skipped the first time.
TEST_F(BroadcastCenterTest, ListenerRemovingItselfDuringDispatchLetsTheOthersRun) {
    std::vector<std::string> j;
    Meddler a{"a", &j};
    Meddler b{"b", &j};
    a.action = [&] { BroadcastCenter::removeAllListenersByActions(&a, &Meddler::hear); };
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Meddler::hear);
    BroadcastCenter::addListener("k", &b, &Meddler::hear);
    BroadcastCenter::BoradCast("k");
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"a:k", "b:k", "b:k"}));
}

// Listener b is still in the list when the dispatch starts and is removed before its turn. The
// dispatch therefore can't simply run through a copy made at the start; it has to notice the
// removal.
TEST_F(BroadcastCenterTest, ListenerRemovedByAnEarlierOneDoesNotRunInThatDispatch) {
    std::vector<std::string> j;
    Meddler a{"a", &j};
    Meddler b{"b", &j};
    Meddler c{"c", &j};
    a.action = [&] { BroadcastCenter::removeListener("k", BroadcastListener::bind(&b, &Meddler::hear)); };
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Meddler::hear);
    BroadcastCenter::addListener("k", &b, &Meddler::hear);
    BroadcastCenter::addListener("k", &c, &Meddler::hear);
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"a:k", "c:k"}));
}

TEST_F(BroadcastCenterTest, ListenerAddedDuringDispatchRunsFromTheNextBroadcast) {
    std::vector<std::string> j;
    Meddler a{"a", &j};
    Meddler late{"late", &j};
    bool added = false;
    a.action = [&] {
        // The flag limits the add to the first time a is heard. That dispatch ends with a:k alone,
        // and the second one adds a:k and late:k.
        if (!added) BroadcastCenter::addListener("k", &late, &Meddler::hear);
        added = true;
    };
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Meddler::hear);
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"a:k"}));
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"a:k", "a:k", "late:k"}));
}

// All keys vanish while the list of "k" is being run and a bundle is on its way. The dispatch must
// get through this and stop: a has been heard, b no longer is.
TEST_F(BroadcastCenterTest, ListenerDroppingItsOwnKeyEndsNothingBadly) {
    std::vector<std::string> j;
    Meddler a{"a", &j};
    Meddler b{"b", &j};
    a.action = [] { BroadcastCenter::clearAllBroadCasts(); };
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Meddler::hear);
    BroadcastCenter::addListener("k", &b, &Meddler::hear);
    BroadcastCenter::BoradCast("k", DataBundle::getDefaultBundle()->setValue("x", 1));
    EXPECT_EQ(j, (std::vector<std::string>{"a:k"}));
    EXPECT_FALSE(BroadcastCenter::isRegistered("k"));
}

TEST_F(BroadcastCenterTest, NestedBroadcastRecyclesTheInnerBundleFirst) {
    // Outer bundle A carries the event; its listener sends bundle B under
    // another key. B goes back to the pool first, then A; the pool hands out
    // the last one recycled first.
    DataBundle* a = nullptr;
    DataBundle* b = nullptr;
    std::vector<std::string> j;
    Meddler outer{"outer", &j};
    Meddler inner{"inner", &j};
    // Captures a by reference because the outer bundle is taken only after this lambda is made. By
    // the time the broadcast runs it, a points to that bundle.
    outer.action = [&] {
        b = DataBundle::getDefaultBundle()->setValue("inner", true);
        // The outer bundle is still lent out, so the pool must not hand it out a second time.
        EXPECT_NE(b, a);
        BroadcastCenter::BoradCast("inner", b);
        EXPECT_TRUE(a->haskey("outer")); // still full for the listeners after this one
    };
    BroadcastCenter::registerBroadcast("outer");
    BroadcastCenter::registerBroadcast("inner");
    BroadcastCenter::addListener("outer", &outer, &Meddler::hear);
    BroadcastCenter::addListener("inner", &inner, &Meddler::hear);
    a = DataBundle::getDefaultBundle()->setValue("outer", 1);
    BroadcastCenter::BoradCast("outer", a);
    EXPECT_EQ(j, (std::vector<std::string>{"outer:outer", "inner:inner"}));
    // The inner bundle went back first and the outer one last, so the outer one lies on top: the
    // first request gives a, the second b.
    DataBundle* first = DataBundle::getDefaultBundle();
    DataBundle* second = DataBundle::getDefaultBundle();
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    // Returned in the reverse order of taking, which leaves the pool in the order it had before
    // the two requests.
    second->recovery();
    first->recovery();
}

// The outer a sends "k" again, the inner dispatch runs a and b to the end, and only then does the
// outer one go on to b. The journal therefore reads a, a, b, b.
TEST_F(BroadcastCenterTest, SameKeySentFromItsOwnListenerFinishesTheInnerDispatchFirst) {
    std::vector<std::string> j;
    Meddler a{"a", &j};
    Meddler b{"b", &j};
    int depth = 0;
    a.action = [&] {
        // Only the first entry sends: depth is 0 for the outer call and 1 for the inner one.
        // Without the test a would call itself without end.
        if (depth++ == 0) BroadcastCenter::BoradCast("k");
    };
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &a, &Meddler::hear);
    BroadcastCenter::addListener("k", &b, &Meddler::hear);
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(j, (std::vector<std::string>{"a:k", "a:k", "b:k", "b:k"}));
}

// ---- scene-object listeners ----

class Screen : public engine::Component {
public:
    int heard = 0;
    // Listening starts with onStart, not when the component is added, so the key must be
    // registered before the first driver step.
    void onStart() override { BroadcastCenter::addListener("Flush_Money", this, &Screen::flushMoney); }
    // Names the same target and method as onStart. The removal works by that pair, so the two
    // lines must change together.
    void onDestroyed() override { BroadcastCenter::removeAllListenersByActions(this, &Screen::flushMoney); }
    void flushMoney(const std::string&, DataBundle*) { ++heard; }
};

TEST_F(BroadcastCenterTest, DestroyedComponentIsNeverCalledAndRemovesItselfInOnDestroyed) {
    BroadcastCenter::registerBroadcast("Flush_Money");
    auto* go = engine::GameObject::create("GameUI");
    auto* screen = go->addComponent<Screen>();
    engine::HeadlessDriver driver;
    // Runs onStart, which adds the listener. A broadcast before this step would not reach the
    // screen.
    driver.step();
    BroadcastCenter::BoradCast("Flush_Money");
    EXPECT_EQ(screen->heard, 1);
    EXPECT_EQ(BroadcastCenter::listenerCount("Flush_Money"), 1u);

    // From here on the bus must skip the component, although onDestroyed has not yet taken its
    // listener out of the list.
    engine::GameObject::destroy(go);
    BroadcastCenter::BoradCast("Flush_Money"); // memory still there until the end of the frame
    // This is the last point where screen may be read, as the next step ends the frame and with it
    // the component's memory.
    EXPECT_EQ(screen->heard, 1);
    driver.step(); // onDestroyed removes the listener by identity, though its handle reads null
    EXPECT_EQ(BroadcastCenter::listenerCount("Flush_Money"), 0u);
}

// Derived inherits hear, so &Derived::hear and &Base::hear are the same member pointer. The
// listener added under one name is found under the other, and n stays at 1 after the second
// broadcast.
TEST_F(BroadcastCenterTest, ListenerBoundThroughABaseClassMethodMatchesTheSameBinding) {
    struct Base {
        int n = 0;
        void hear(const std::string&, DataBundle*) { ++n; }
    };
    struct Derived : Base {};
    Derived d;
    BroadcastCenter::registerBroadcast("k");
    BroadcastCenter::addListener("k", &d, &Derived::hear);
    BroadcastCenter::BoradCast("k");
    BroadcastCenter::removeAllListenersByActions(&d, &Base::hear);
    BroadcastCenter::BoradCast("k");
    EXPECT_EQ(d.n, 1);
}

} // namespace
} // namespace test
