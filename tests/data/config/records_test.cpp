// The few operations the configuration rows offer, the keyed tables that hold
// them and the colour markers of travel texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "data/config/CatData.h"
#include "data/config/CinemaData.h"
#include "data/config/ConfigReader.h"
#include "framework/common/ConfigTable.h"
#include "data/config/DecorationData.h"
#include "data/config/GameData.h"
#include "data/config/ItemData.h"
#include "data/config/Prop.h"
#include "data/config/Global.h"
#include "data/config/RewardItemData.h"
#include "data/config/TravelPlaceData.h"
#include "engine/log.h"

using namespace zorv::Common;

// Exercises the small operations of the row types, the keyed ConfigTable, and the path from XML to
// rows. ConfigDocument::parse yields a document, forEachRow hands each element to a callback, and
// the row's readers fill a record that the callback moves into the table. Texts and lists read
// this way depend on the document's store, so the table must take that store through keep before
// the document is destroyed. Only the message lookup test changes a shared GameData table, and it
// restores it.
TEST(CatRecord, AccessorySlotsOutsideZeroToTwoAreLoggedAndIgnored) {
    CatData cat;
    EXPECT_EQ(cat.getShiping(0), -1); // no accessory named the cat yet
    cat.setShiping(2, 41);
    EXPECT_EQ(cat.getShiping(2), 41);

    engine::LogCapture log;
    // An out-of-range read gives the same -1 as an empty slot, so the log entry is the only way to
    // tell the two apart.
    EXPECT_EQ(cat.getShiping(3), -1);
    EXPECT_TRUE(log.contains("getShiping error:3"));
    cat.setShiping(3, 7);
    cat.setShiping(-1, 7);
    EXPECT_TRUE(log.contains("setShiping error:3"));
    EXPECT_TRUE(log.contains("setShiping error:-1"));
    // The whole array is compared to show that the refused writes to slots 3 and -1 did not land
    // in a neighbouring slot.
    EXPECT_EQ(cat.m_shipingIdx, (std::array<int, 3>{-1, -1, 41}));
}

TEST(Records, SmallPredicates) {
    DecorationData d;
    // Owned from the start means exactly one unlock id, and that id is -1. Two of them, or a
    // single real id, do not count.
    d.m_unlockIds = {-1};
    EXPECT_TRUE(d.isOwnAtFirst());
    d.m_unlockIds = {-1, -1};
    EXPECT_FALSE(d.isOwnAtFirst());
    d.m_unlockIds = {3};
    EXPECT_FALSE(d.isOwnAtFirst());
    EXPECT_FALSE(d.canUnlockNewRoom());
    d.m_unlockRoomType = zorv::room_type::type_bedroom;
    EXPECT_TRUE(d.canUnlockNewRoom());

    CinemaData line;
    for (const char* cat : {"0", "1", "2"}) {
        line.m_roleIcon = cat;
        EXPECT_TRUE(line.isCatSpeaking());
    }
    // The match is on the exact text, not on a parsed number: "00" would equal 0 as a number but
    // is no cat.
    for (const char* other : {"", "3", "00", "girl"}) {
        line.m_roleIcon = other;
        EXPECT_FALSE(line.isCatSpeaking());
    }

    RewardItemData prize;
    for (ItemType t : {ITEM_SHIPING, ITEM_SKIN}) {
        prize.m_rewardType = t;
        EXPECT_TRUE(prize.needChecked());
    }
    prize.m_rewardType = ITEM_DIAMOND;
    EXPECT_FALSE(prize.needChecked());

    Prop p;
    p.m_type = Prop_type_journeyTime;
    EXPECT_TRUE(p.isSpecial());
    p.m_type = Prop_type_catDiscount;
    EXPECT_TRUE(p.isSpecial());
    p.m_type = Prop_type_autoComp;
    EXPECT_FALSE(p.isSpecial());

    TravelPlaceData place;
    place.m_needTime = 30;
    // Floating-point division of 30 by a zero count gives infinity, where an integer division
    // would be undefined behaviour.
    EXPECT_TRUE(std::isinf(place.getInterVal())); // nothing sets the story count
}

TEST(ConfigTable, KeepsDocumentOrderAndRefusesRepeatedKeys) {
    ConfigTable<int, std::string> t;
    EXPECT_TRUE(t.insert(5, "five"));
    EXPECT_TRUE(t.insert(1, "one"));
    EXPECT_TRUE(t.insert(3, "three"));
    EXPECT_FALSE(t.insert(1, "uno"));
    EXPECT_EQ(t.at(1), "one");
    // Iteration follows insertion, so keys 5, 1, 3 come out as "513" and not sorted. The refused
    // second insert of 1 must not add a digit.
    std::string order;
    for (const auto& [k, v] : t) order += std::to_string(k);
    EXPECT_EQ(order, "513");
    // entry takes a position, not a key: position 2 is the third row inserted, which has key 3.
    EXPECT_EQ(t.entry(2).second, "three");
    EXPECT_EQ(t.find(4), nullptr);
    EXPECT_THROW(t.at(4), std::out_of_range);
}

TEST(ConfigTable, FindsEveryKeyAfterGrowingAndKeepsARefusedKey) {
    ConfigTable<int, int> numbers;
    EXPECT_EQ(numbers.find(0), nullptr); // nothing allocated yet
    // 200 keys without a reserve make the table grow several times. Negative keys are included so
    // that hashing or indexing by key has to cope with them.
    for (int k = -300; k < 300; k += 3) ASSERT_TRUE(numbers.insert(k, k * 2));
    for (int k = -300; k < 300; ++k) {
        const int* v = numbers.find(k);
        // In C++ the remainder of a negative multiple of 3 is also 0, so this test picks out the
        // inserted keys on both sides of zero.
        if (k % 3 == 0) {
            ASSERT_NE(v, nullptr) << k;
            EXPECT_EQ(*v, k * 2);
        } else {
            EXPECT_EQ(v, nullptr) << k;
        }
    }
    EXPECT_EQ(numbers.entry(0).first, -300);

    ConfigTable<std::string, std::string> texts;
    texts.reserve(2);
    // Moving from a heap string normally empties it, so a key taken too early would show up in the
    // comparison below.
    std::string key = "a key long enough to live on the heap";
    EXPECT_TRUE(texts.insert(key, std::string("first")));
    std::string again = key, value = "second";
    // std::move is only a cast; insert may take the contents only once it knows the key is new.
    EXPECT_FALSE(texts.insert(std::move(again), std::move(value)));
    EXPECT_EQ(again, key); // a refused row leaves its key and value to the caller
    EXPECT_EQ(value, "second");
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(texts.insert("k" + std::to_string(i), std::to_string(i)));
    EXPECT_EQ(texts.at(key), "first");
    EXPECT_EQ(texts.at("k57"), "57");
    texts.clear();
    EXPECT_FALSE(texts.contains(key));
    EXPECT_TRUE(texts.insert(key, std::string("back")));
}

// Texts and lists read into a table's store stay good as long as any copy of
// the table lives, after the document and the table they were read by are gone.
TEST(ConfigStore, RowsReadIntoTheStoreOutliveTheirDocument) {
    ConfigTable<int, ItemData> copy;
    {
        ConfigTable<int, ItemData> table;
        {
            auto doc = ConfigDocument::parse("t", "<T><I id=\"1\" name=\"a\ttabbed\nname\" k=\"7, 8,-9\" e=\"0,9\"/>"
                                                  "<I id=\"2\" name=\"\" k=\"5\" e=\"-1\"/></T>",
                                             "T");
            doc->forEachRow("I", [&](const ConfigRow& row) {
                ItemData it;
                it.m_id = row.integer("id");
                row.text("name", it.m_name);
                it.m_rewId = row.list<int>("k");
                it.m_RewType = row.list<ItemType>("e", ITEM_NONE, ITEM_MAX - 1);
                table.insert(it.m_id, std::move(it));
            });
            // Must run before the document goes out of scope at the end of this block, since the
            // rows already in the table still use the store.
            table.keep(doc->takeStore());
        }
        // The copy has to hold the store on its own account, because the original is cleared and
        // then destroyed.
        copy = table;
        table.clear();
    }
    const ItemData& first = copy.at(1);
    EXPECT_EQ(first.m_name, "a tabbed name"); // as the parser's own whitespace rule gives it
    // strlen stops at the first zero byte, so equal lengths prove that the stored text is
    // terminated right after its last character.
    EXPECT_EQ(std::strlen(first.m_name.c_str()), first.m_name.size());
    EXPECT_EQ(first.m_rewId, (std::vector<int>{7, 8, -9}));
    EXPECT_EQ(first.m_RewType, (std::vector<ItemType>{ITEM_COIN, ITEM_CHUNK}));
    EXPECT_TRUE(copy.at(2).m_name.empty());
    EXPECT_EQ(copy.at(2).m_RewType, (std::vector<ItemType>{ITEM_NONE}));
}

// A list read into the store is refused with the words the vector readers use.
TEST(ConfigStore, ListsAreRefusedAsTheVectorReadersRefuseThem) {
    // In order: an empty element, an empty list, no number, two numbers without a comma, a value
    // above the 32-bit limit of 2147483647, and one value beyond each end of the allowed range.
    // The upper bound ITEM_MAX - 1 is inclusive, as is ITEM_NONE, which is -1.
    for (const char* value : {"1,,2", "", "x", "1, 2 3", "3000000000", "1,10", "-2"}) {
        const std::string text = std::string("<T><I e=\"") + value + "\"/></T>";
        auto doc = ConfigDocument::parse("t", text, "T");
        std::string stored, vector;
        doc->forEachRow("I", [&](const ConfigRow& row) {
            try {
                row.list<ItemType>("e", ITEM_NONE, ITEM_MAX - 1);
            } catch (const ConfigError& e) {
                stored = e.what();
            }
            try {
                row.enumList<ItemType>("e", ITEM_NONE, ITEM_MAX - 1);
            } catch (const ConfigError& e) {
                vector = e.what();
            }
        });
        // Needed because two readers that both accepted the value would leave two empty strings,
        // and the comparison below would pass.
        EXPECT_FALSE(stored.empty()) << value;
        EXPECT_EQ(stored, vector) << value;
    }
}

// Values code sets own a copy: the text or list they came from may go.
TEST(ConfigStore, ValuesSetByCodeOwnTheirCopy) {
    ItemData it;
    {
        std::string name = "a name long enough to live on the heap";
        it.m_name = name;
        std::vector<int> ids{4, 5};
        it.m_rewId = ids;
        // Same length, so the string can overwrite its buffer in place. A record that merely
        // pointed at it would now read a row of x.
        name.assign(name.size(), 'x');
        ids.assign({0, 0});
    }
    ItemData copy = it;
    it.m_name = "other";
    it.m_rewId = {1};
    EXPECT_EQ(copy.m_name, "a name long enough to live on the heap");
    EXPECT_EQ(copy.m_rewId, (std::vector<int>{4, 5}));
    EXPECT_EQ(std::string("[") + copy.m_name + "]", "[a name long enough to live on the heap]");
    EXPECT_EQ(it.m_name, "other");
}

TEST(MessageLookup, MissingKeysGiveTheEmptyText) {
    const auto saved = GameData::m_msgDynDatas;
    GameData::m_msgDynDatas.clear();
    GameData::m_msgDynDatas.insert("key_ok", "OK");
    EXPECT_EQ(GameData::getMsgByKey("key_ok"), "OK");
    EXPECT_EQ(GameData::getMsgByKey("key_nope"), "");
    GameData::m_msgDynDatas = saved;
}

struct ColourCase {
    const char* in;
    const char* out;
};

class ColourMarkers : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourMarkers, BecomeRichTextTags) {
    auto converted = zorv::Global::TravelDesStrReplace(GetParam().in);
    // Stops here when there is no value, since dereferencing an empty optional below would be
    // undefined.
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(*converted, GetParam().out);
}

// An opening marker takes 14 characters: "#color=" (7), six digits, and one closing character that
// is dropped unchecked. The digits themselves are copied as they stand, keeping their case.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColourMarkers,
    ::testing::Values(ColourCase{"plain", "plain"}, ColourCase{"", ""},
                      ColourCase{"a #color=ff8800#red#/color# b", "a <color=#ff8800>red</color> b"},
                      ColourCase{"#color=111111#x#/color##color=222222#y#/color#",
                                 "<color=#111111>x</color><color=#222222>y</color>"},
                      // The character after the digits goes whatever it is.
                      ColourCase{"#color=123456Xword", "<color=#123456>word"},
                      // Closing markers alone are replaced too.
                      ColourCase{"a#/color#b", "a</color>b"},
                      ColourCase{"#color=ABCDEF#", "<color=#ABCDEF>"}));

// "#color=123456" has 13 of the 14 characters an opening marker needs. One short marker rejects
// the whole text, even after a complete one, as the last case shows.
TEST(ColourMarkersShort, NeverReadPastTheEnd) {
    for (const char* text : {"#color=", "#color=12", "ok #color=123456", "#color=123456#x #color=ab"})
        EXPECT_FALSE(zorv::Global::TravelDesStrReplace(text).has_value()) << text;
}
