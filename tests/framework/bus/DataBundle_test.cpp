/*
 * Checks the bundle that carries a broadcast's values: its pool, its typed values under string
 * keys, and the copies a recorder keeps. Values are set in a chain and read with a default, whose
 * type also decides which type is asked for. A missing key or a wrong type gives that default and
 * a log line instead of an error, so several tests count log lines as well. Pooled bundles are
 * handed back with recovery, or by the broadcast that takes them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bus_fixture.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "framework/bus/BroadcastRecorder.h"

using zorv::BroadcastCenter;
using zorv::DataBundle;

namespace test {
namespace {

using DataBundleTest = BusTest;

// The values matter to the tests: room_type_garden is 3, so it can be told from the default -1
// when it is read as an int.
enum room_type { room_type_none = -1, room_type_bedroom = 0, room_type_garden = 3 };
enum class Other { One = 1 };
struct PlayerRecord {
    int id = 7;
};

TEST_F(DataBundleTest, PoolIsLastInFirstOut) {
    DataBundle* a = DataBundle::getDefaultBundle();
    DataBundle* b = DataBundle::getDefaultBundle();
    a->recovery();
    b->recovery();
    EXPECT_EQ(DataBundle::getDefaultBundle(), b);
    EXPECT_EQ(DataBundle::getDefaultBundle(), a);
    a->recovery();
    b->recovery();
}

// The refused call still returns the bundle, so a chain goes on after a duplicate. The first
// value, 12, stays.
TEST_F(DataBundleTest, SecondValueUnderAKeyIsRefusedAndLogged) {
    engine::LogCapture log;
    DataBundle* b = DataBundle::getDefaultBundle();
    EXPECT_EQ(b->setValue("shopid", 12)->setValue("shopid", 13), b);
    EXPECT_EQ(log.count("重复的key值"), 1u);
    EXPECT_EQ(b->getValue("shopid", 0), 12);
    b->recovery();
}

TEST_F(DataBundleTest, MissingKeyGivesTheDefaultAndLogsOneLine) {
    engine::LogCapture log;
    // A bundle on the stack works like a pooled one for setting and reading, and needs no
    // recovery.
    DataBundle b;
    EXPECT_EQ(b.getValue("finish", 5), 5);
    EXPECT_FALSE(b.getValue("finish", false));
    EXPECT_EQ(log.count("没有key值为：finish的相关内容"), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Info), 2u);
}

TEST_F(DataBundleTest, ValuesReadBackWithTheirStoredType) {
    DataBundle b;
    PlayerRecord record;
    b.setValue("success", true)
        ->setValue("shopid", 12)
        ->setValue("addlove", 2.5)
        ->setValue("type", "changebg")
        ->setValue("addGold", std::string("1.2k"))
        ->setValue("room_type", room_type_garden)
        ->setValue("PlayerDecoration", &record);
    EXPECT_TRUE(b.getValue("success", false));
    EXPECT_EQ(b.getValue("shopid", -1), 12);
    EXPECT_DOUBLE_EQ(b.getValue("addlove", 0.0), 2.5);
    EXPECT_EQ(b.getValue("type", ""), "changebg");
    // The type is spelled out because the default is a plain literal, while a std::string is
    // wanted back.
    EXPECT_EQ(b.getValue<std::string>("addGold", "0"), "1.2k");
    EXPECT_EQ(b.getValue("room_type", room_type_none), room_type_garden);
    EXPECT_EQ(b.getValue("room_type", -1), 3); // an enumeration also reads as int
    EXPECT_EQ(b.getValue<PlayerRecord*>("PlayerDecoration", nullptr), &record);
}

// One row of the table: store puts a value under "v", and readsDefault reads it as another type
// and tells whether the default came back.
struct Mismatch {
    const char* name;
    std::function<void(DataBundle&)> store;
    std::function<bool(const DataBundle&)> readsDefault;
};

class DataBundleMismatchTest : public DataBundleTest, public ::testing::WithParamInterface<Mismatch> {};

// Each row reads once, so exactly one line about the type is expected. The defaults differ from
// what a conversion would give: a stored 1 read as bool would be true, but the row expects false.
TEST_P(DataBundleMismatchTest, ReadingAnotherTypeGivesTheDefaultAndLogs) {
    engine::LogCapture log;
    DataBundle b;
    GetParam().store(b);
    EXPECT_TRUE(GetParam().readsDefault(b));
    EXPECT_EQ(log.count("another type"), 1u);
}

// An enumeration reads as int, but the IntAsEnum row shows that the reverse is refused, even
// though 3 is a value of room_type. The last lambda turns name into part of the test's name, so a
// new row needs a unique one made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DataBundleMismatchTest,
    ::testing::Values(
        Mismatch{"IntAsDouble", [](DataBundle& b) { b.setValue("v", 3); },
                 [](const DataBundle& b) { return b.getValue("v", -1.0) == -1.0; }},
        Mismatch{"DoubleAsInt", [](DataBundle& b) { b.setValue("v", 3.0); },
                 [](const DataBundle& b) { return b.getValue("v", -1) == -1; }},
        Mismatch{"IntAsBool", [](DataBundle& b) { b.setValue("v", 1); },
                 [](const DataBundle& b) { return b.getValue("v", false) == false; }},
        Mismatch{"StringAsInt", [](DataBundle& b) { b.setValue("v", "12"); },
                 [](const DataBundle& b) { return b.getValue("v", -1) == -1; }},
        Mismatch{"IntAsEnum", [](DataBundle& b) { b.setValue("v", 3); },
                 [](const DataBundle& b) { return b.getValue("v", room_type_none) == room_type_none; }},
        Mismatch{"EnumAsOtherEnum", [](DataBundle& b) { b.setValue("v", room_type_garden); },
                 [](const DataBundle& b) { return b.getValue("v", Other::One) == Other::One; }},
        Mismatch{"RecordAsString", [](DataBundle& b) { b.setValue("v", std::make_shared<PlayerRecord>()); },
                 [](const DataBundle& b) { return b.getValue<std::string>("v", "d") == "d"; }}),
    [](const auto& p) { return std::string(p.param.name); });

// A stored null counts as a value: the key exists and the default is not used. The defaults here
// are non-null, so a null result can't come from them.
TEST_F(DataBundleTest, StoredNullReadsAsNullNotAsTheDefault) {
    DataBundle b;
    PlayerRecord fallback;
    b.setValue("PlayerDecoration", nullptr);
    EXPECT_TRUE(b.haskey("PlayerDecoration"));
    EXPECT_EQ(b.getValue<PlayerRecord*>("PlayerDecoration", &fallback), nullptr);
    EXPECT_EQ(b.getValue<std::shared_ptr<PlayerRecord>>("PlayerDecoration", std::make_shared<PlayerRecord>()),
              nullptr);
}

class Marker : public engine::Component {};

TEST_F(DataBundleTest, SceneObjectReadsNullOnceDestroyedAndAsItsRealType) {
    auto* go = engine::GameObject::create("stage");
    auto* marker = go->addComponent<Marker>();
    DataBundle b;
    b.setValue("scriptObj", marker);
    EXPECT_EQ(b.getValue<Marker*>("scriptObj", nullptr), marker);
    // Asking for the base type also finds the object, so the reader needn't know the class that
    // was stored.
    EXPECT_EQ(b.getValue<engine::Component*>("scriptObj", nullptr), marker);
    engine::GameObject::destroy(go);
    // No frame has run since destroy, so the bundle must notice the destruction itself and not
    // wait for the memory to go.
    EXPECT_EQ(b.getValue<Marker*>("scriptObj", nullptr), nullptr);
}

TEST_F(DataBundleTest, RecoveryTwiceDoesNotHandOneBundleOutTwice) {
    engine::LogCapture log;
    DataBundle* a = DataBundle::getDefaultBundle();
    a->recovery();
    // The second call must change nothing but the log. Were the bundle pooled twice, x and y would
    // be the same object and two users would overwrite each other's values.
    a->recovery();
    EXPECT_EQ(log.count("already in the pool"), 1u);
    DataBundle* x = DataBundle::getDefaultBundle();
    DataBundle* y = DataBundle::getDefaultBundle();
    EXPECT_NE(x, y);
    x->recovery();
    y->recovery();
}

// The pool must not take in a bundle it didn't make: plain ends with this test, and the pool would
// be left with a dangling pointer.
TEST_F(DataBundleTest, BundleMadeOutsideThePoolIsOnlyEmptiedByRecovery) {
    std::size_t pooled = DataBundle::poolSize();
    DataBundle plain;
    plain.setValue("preMode", 0);
    plain.recovery();
    EXPECT_TRUE(plain.empty());
    EXPECT_EQ(DataBundle::poolSize(), pooled);
}

TEST_F(DataBundleTest, RecorderKeepsACopyOfEachPayload) {
    zorv::BroadcastRecorder rec{"PauchesComplete", "share_success"};
    BroadcastCenter::BoradCast("PauchesComplete",
                               DataBundle::getDefaultBundle()->setValue("success", true)->setValue("shopid", 12));
    BroadcastCenter::BoradCast("share_success");
    ASSERT_EQ(rec.events().size(), 2u);
    const auto* purchase = rec.last("PauchesComplete");
    // Stops the test before the lines below read through a missing event or an empty payload.
    ASSERT_TRUE(purchase && purchase->payload);
    // The broadcast has already emptied its bundle, so 12 can only come from the recorder's own
    // copy.
    EXPECT_EQ(purchase->payload->getValue("shopid", -1), 12);
    EXPECT_TRUE(purchase->payload->getValue("success", false));
    // An event sent without a bundle is recorded too, with no payload instead of an empty one.
    EXPECT_FALSE(rec.last("share_success")->payload.has_value());
}

} // namespace
} // namespace test
