/*
 * Drives three notices through their static show functions or through a merge, then compares the
 * global player data, the saved preferences and the texts on screen. The player data and config
 * tables are static, so each test writes the values it depends on before it opens anything. A
 * refused notice shows as a null return. The room texts are tested once per language, with the
 * message table loaded for that test alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/GameLoader.h"
#include "data/config/ItemData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/widgets/CustomText.h"
#include "game/dialogs/ProgressNotices.h"
#include "tests/game/hud/HudFixture.h"

namespace hudtest {
namespace {

using namespace zorv::Common;

using Notices = HudTest;

TEST_F(Notices, TheRatingPromptShowsFiveTimesAtMostOncePerDay) {
    // The count starts at 4, so a single showing brings it to the limit of 5 and no loop over five
    // days is needed.
    PlayerData::m_israte = false;
    PlayerData::m_isshowrateToday = false;
    PlayerData::m_ratshowNum = 4;
    ASSERT_NE(RateView::showRateView(), nullptr);
    frame();
    EXPECT_EQ(PlayerData::m_ratshowNum, 5);
    EXPECT_TRUE(PlayerData::m_isshowrateToday);
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kRateShowNum), 5);
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kRateToday), 1);
    EXPECT_EQ(RateView::showRateView(), nullptr); // already shown today
    PlayerData::m_isshowrateToday = false;         // a new day
    // The daily flag is clear again, so this refusal can come only from the count, while the one
    // before it came with the flag still set.
    EXPECT_EQ(RateView::showRateView(), nullptr); // five showings: never again
}

TEST_F(Notices, RatingOnceStopsThePromptForGood) {
    PlayerData::m_israte = false;
    PlayerData::m_isshowrateToday = false;
    PlayerData::m_ratshowNum = 0;
    engine::GameObject* prompt = RateView::showRateView();
    ASSERT_NE(prompt, nullptr);
    frame();
    zorv::UI::BaseUI::Find(prompt, "Button", true)->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_TRUE(PlayerData::m_israte);
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kRateFlag), 1);
    EXPECT_EQ(openViews(), std::vector<int>{zorv::ui_view_rate}); // the prompt stays open
    // With the daily flag cleared and the count far below five, the recorded rating is the one
    // reason left to refuse.
    PlayerData::m_isshowrateToday = false;
    EXPECT_EQ(RateView::showRateView(), nullptr);
}

TEST_F(Notices, AMergeLevelUpOpensTheNoticeWithTheLevelsReward) {
    completeAllSteps();
    // The three lists run in parallel: entry 0 of each together describes one reward, here 15 of
    // ITEM_DIAMOND, which the first slot shows as "+15".
    ItemData gems;
    gems.m_id = 101;
    gems.m_RewType = {ITEM_DIAMOND};
    gems.m_rewId = {0};
    gems.m_RewNum = {15};
    GameData::m_itemData.insert(101, gems);
    // The row is copied out before the table is emptied below, so its other fields keep their
    // loaded values. Key 1 has to be present at this point.
    zorv::Common::LevelData row = *GameData::m_levelData.find(1);
    row.m_rewItem = 101;
    GameData::m_levelData = {};
    zorv::Common::LevelData first;
    // Row 0 asks for 40 and the player starts at 35, so the merge only has to bring the rest. Row
    // 0 has no reward and row 1 has item 101, so "+15" also proves that the reward is taken from
    // the level reached, not from the one left. The keys count from 0, which is why row 1 is
    // announced as level 2.
    first.m_exp = 40;
    first.m_rewItem = -1;
    GameData::m_levelData.insert(0, first);
    GameData::m_levelData.insert(1, row);
    PlayerData::setExp(35);
    PlayerDataBase::setCurOpenedCatId(5);
    GameUI& ui = open();
    ui.MergeSuccess(2);
    frame();
    engine::GameObject* notice = engine::GameObject::findGlobal("addLevelView(Clone)");
    ASSERT_NE(notice, nullptr);
    auto* view = notice->getComponent<addLevelView>();
    engine::GameObject* slot0 = view->m_rewardPawn->child(0);
    EXPECT_EQ(slot0->find("num")->getComponent<engine::Text>()->text(), "+15");
    // No stage of the shipped board unlocks exactly at level 1 here, or one does: the second slot follows.
    EXPECT_EQ(view->m_rewardPawn->child(1)->activeSelf(), !view->m_imgName.empty());
    // The notice names the level reached, and the second slot says what its "+1" is.
    EXPECT_NE(zorv::UI::BaseUI::Find(notice, "txt_level", true)->getComponent<engine::Text>()->text().find("2"),
              std::string::npos);
    auto* caption = view->m_rewardPawn->child(1)->find("caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getComponent<zorv::UI::CustomText>()->m_msgTextKey, "key_levelup_shelf");
    // The table outlives the test, so the made-up item is taken out again.
    GameData::m_itemData = {};
}

// The list is compared whole: one entry means that neither opening the notice nor the frame ran
// the callback, and that the press ran it once, with the room the notice was opened for.
TEST_F(Notices, TheRoomNoticeRunsItsCallbackOnlyFromThePicture) {
    EXPECT_EQ(UnlockRoomView::showMsg(zorv::room_type::type_none, nullptr), nullptr);
    std::vector<zorv::room_type> opened;
    UnlockRoomView* view =
        UnlockRoomView::showMsg(zorv::room_type::type_bedroom, [&](zorv::room_type t) { opened.push_back(t); });
    ASSERT_NE(view, nullptr);
    frame();
    zorv::UI::BaseUI::Find(&view->gameObject(), "img_room", true)->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_EQ(opened, std::vector<zorv::room_type>{zorv::room_type::type_bedroom});
}

// The notice says what happened: its title and the new room's name, in the
// player's language, beside the room's picture.
class RoomNoticeText : public Notices, public ::testing::WithParamInterface<res_Location> {};

TEST_P(RoomNoticeText, NamesTheNewRoom) {
    // A scope guard: the destructor empties the shared message table even when an ASSERT below
    // leaves the test early. It is built before the notice opens, so the texts are there to be
    // looked up.
    struct Texts {
        explicit Texts(res_Location l) { zorv::Common::GameLoader::ParserMsg(BaseData::m_msg, "xmlData/msg", l); }
        ~Texts() { BaseData::m_msg = {}; }
    } texts(GetParam());
    UnlockRoomView* view = UnlockRoomView::showMsg(zorv::room_type::type_bedroom, nullptr);
    ASSERT_NE(view, nullptr);
    frame();
    // A missing node or component yields a marker string instead of a null access, so the
    // comparison fails with a readable message.
    auto text = [&](const char* node) {
        engine::GameObject* o = zorv::UI::BaseUI::Find(&view->gameObject(), node, true);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? std::string(t->text()) : std::string("<no text>");
    };
    EXPECT_EQ(text("title"), *BaseData::m_msg.find("key_newRoom"));
    EXPECT_EQ(text("txt_name"), *BaseData::m_msg.find("key_bedroom"));
    // The comparisons with the table would also hold if the wrong language had been loaded, since
    // both sides would change together. The literal words pin the language down.
    EXPECT_EQ(text("txt_name"), GetParam() == res_Location_ch ? "卧室" : "Bedroom");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RoomNoticeText, ::testing::Values(res_Location_en, res_Location_ch));

} // namespace
} // namespace hudtest
