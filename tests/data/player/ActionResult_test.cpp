// A refused player action reaches the player as a text from the message
// table: every reason needs a key that the table has in both languages.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "tests/data/config/config_support.h"
#include "data/player/ActionResult.h"

namespace {

constexpr Refusal kAllRefusals[] = {
    Refusal::Refusal_notEnoughGold, Refusal::Refusal_notEnoughDiamonds, Refusal::Refusal_notEnoughLove,
    Refusal::Refusal_notEnoughCubes, Refusal::Refusal_boardFull,       Refusal::Refusal_alreadyOwned,
    Refusal::Refusal_locked,         Refusal::Refusal_soldOut,         Refusal::Refusal_nothingToClaim,
    Refusal::Refusal_coolDown,       Refusal::Refusal_dailyLimit,      Refusal::Refusal_unknownItem,
};

} // namespace

TEST(ActionResult, EveryRefusalHasAMessageInBothLanguages) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((configtest::shippedAssets() + "/xmlData/msg_dyn.xml").c_str()));
    for (Refusal why : kAllRefusals) {
        const std::string key = refusalMsgKey(why);
        ASSERT_FALSE(key.empty()) << refusalName(why);
        pugi::xml_node item = doc.child("Msg").find_child_by_attribute("Item", "id", key.c_str());
        ASSERT_TRUE(item) << refusalName(why) << ": no " << key << " in the table";
        const std::string ch = item.attribute("content_ch").as_string();
        const std::string en = item.attribute("content_en").as_string();
        EXPECT_FALSE(ch.empty()) << key;
        EXPECT_FALSE(en.empty()) << key;
        EXPECT_NE(ch, en) << key << " is the same in both languages";
    }
    EXPECT_STREQ(refusalMsgKey(Refusal::Refusal_none), "");
}
