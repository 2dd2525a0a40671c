/*
 * Checks the flying bonus's reward dialog from opening to closing: what it offers, what each
 * button pays and what stays unpaid. Two tables drive most of it: one opens the dialog and reads
 * its amount, pictures and buttons, the other taps a button and reads the purse, the stored count,
 * the broadcasts and the analytics. What the dialog depends on, such as rewards taken today, best
 * cat, game mode and queued draws, is static state that must be set before the dialog opens. The
 * remaining tests cover failed videos, repeated taps and closing while a video runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/DecorationData.h"
#include "data/player/PlayerPrefs.h"
#include "data/player/PlayerRecords.h"
#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "framework/widgets/CustomText.h"
#include "tests/game/flyfish/FlyFishFixture.h"
#include "tests/support/NodeList.h"
#include "tests/support/PlateColour.h"

namespace flyfishtest {
namespace {

using zorv::SimulatedAdService;

class RewardDialog : public FlyFishTest {
protected:
    // Love production of `perSecond`: one cat seated on a one-seat piece.
    static void loveRate(float perSecond) {
        // Cat 0 sits on the only piece in the living room, so its speed is the player's whole
        // production. The fixture's TearDown empties the piece table and the rooms again.
        zorv::Common::DecorationData piece;
        piece.m_id = 900;
        piece.m_isFurniture = true;
        piece.m_slot = 1;
        zorv::Common::GameData::m_decorationDatas.insert(900, piece);
        BaseData::m_catDatas.find(0)->m_loveProductSpd = perSecond;
        PlayerDecoration seated;
        seated.m_id = 900;
        seated.m_catIds = {0};
        PlayerData::m_playerDecorationsDic[zorv::room_type::type_livingRoom] = {seated};
        // Proves the set-up before an amount is judged by it. A failed ASSERT inside a helper
        // leaves only the helper, so the test goes on, already marked as failed.
        ASSERT_DOUBLE_EQ(PlayerData::getAllCatLoveProduct(), perSecond);
    }
    static std::string desKey(zorv::UI::BaseUI* view) {
        engine::GameObject* o = node(view, "Text_des");
        auto* t = o ? o->getComponent<zorv::UI::CustomText>() : nullptr;
        return t ? t->m_msgTextKey : "<none>";
    }
    static engine::Color numColor(zorv::UI::BaseUI* view) {
        return node(view, "Text_num")->getComponent<engine::Text>()->color();
    }
    // Which of the three kinds' picture and title show ("" for none).
    static std::string kindShown(zorv::UI::BaseUI* view) {
        std::string s;
        // The names are joined, so two kinds showing at once give "golddiamond" or the like, which
        // matches no expected value. The EXPECT inside also demands that each picture and its
        // title show or hide together.
        for (const char* kind : {"gold", "diamond", "love"}) {
            const bool image = shown(view, std::string("img_") + kind);
            EXPECT_EQ(image, shown(view, std::string("titlebg/title_") + kind)) << kind;
            if (image) s += kind;
        }
        return s;
    }
};

// One offer. rewardType is the item type handed to the dialog and kind is what it makes of it: 0
// gives 0, 1 gives 1, 5 gives 2, -1 leaves the kind to the draw, and 3 gives -1, no kind at all.
struct OfferCase {
    const char* name;
    int rewardType;
    zorv::Game_Mode mode;
    // Negative queues no draw. A draw of 199 gives diamonds; from 200 the mode decides: 200 gives
    // gold in Compound, 599 gives love in Decoration, and 300 with no mode gives kind -1.
    int dice;         // the random draw, when the kind is random
    int takenToday;   // rewards already taken today
    float lovePerSec;
    int bestCat;
    int kind;         // m_type
    const char* amount;
    const char* shownKind;
    const char* key;
};

class Offers : public RewardDialog, public ::testing::WithParamInterface<OfferCase> {};

// Sets the static state, opens the dialog and compares everything the player sees with the row.
// The number of rewards taken decides both the amount and the set of buttons.
TEST_P(Offers, ShowTheKindAndTheDaysAmount) {
    const OfferCase& c = GetParam();
    zorv::Global::m_currentGame = c.mode;
    PlayerData::m_fishGetRewardTimes = c.takenToday;
    PlayerDataBase::setCurOpenedCatId(c.bestCat);
    if (c.lovePerSec > 0) loveRate(c.lovePerSec);
    // Must be queued before openReward, because the kind is already settled when that call
    // returns.
    if (c.dice >= 0) m_dice->pushInt(c.dice);
    FlyCatView* view = openReward(c.rewardType);
    EXPECT_EQ(view->m_type, c.kind);
    EXPECT_EQ(text(view, "Text_num"), c.amount);
    EXPECT_EQ(kindShown(view), c.shownKind);
    EXPECT_EQ(desKey(view), c.key);
    // With 4 taken the fifth reward is still free; with 5 taken btn_ok replaces both btn_get and
    // btn_double.
    const bool free = c.takenToday < 5;
    EXPECT_EQ(shown(view, "btn_get"), free);
    EXPECT_EQ(shown(view, "btn_double"), free);
    EXPECT_EQ(shown(view, "btn_ok"), !free);
    EXPECT_TRUE(shown(view, "btn_back"));
}

using zorv::Game_Mode_Compound;
using zorv::Game_Mode_Decoration;
using zorv::Game_Mode_none;

// Free offers show half. Best cat 0 has 800 gold in the fixture's table, so "+400"; cat 1 has
// 1600, so "+800" with 4 taken and "+1.6k" with 5; cat 3 has no row and gets "+0". Love is 300
// seconds of production but at least 500, and the floor comes before the halving: 3 a second makes
// 900, while 1 a second makes 300, is raised to 500 and shows "+250".
INSTANTIATE_TEST_SUITE_P(
    FlyCat, Offers,
    ::testing::Values(
        //       name                 type mode                 dice today love best kind amount  shown      key
        OfferCase{"GoldFree", 0, Game_Mode_Compound, -1, 0, 0, 0, 0, "+400", "gold", "key_get_free_gold"},
        OfferCase{"GoldFifthStillFree", 0, Game_Mode_Compound, -1, 4, 0, 1, 0, "+800", "gold", "key_get_free_gold"},
        OfferCase{"GoldSixthFull", 0, Game_Mode_Compound, -1, 5, 0, 0, 0, "+800", "gold", "key_get_free_gold"},
        OfferCase{"GoldWithoutRow", 0, Game_Mode_Compound, -1, 9, 0, 3, 0, "+0", "gold", "key_get_free_gold"},
        OfferCase{"DiamondsHalfShown", 1, Game_Mode_Compound, -1, 0, 0, 0, 1, "+5", "diamond", "key_get_free_diamond"},
        OfferCase{"DiamondsFull", 1, Game_Mode_Decoration, -1, 7, 0, 0, 1, "+10", "diamond", "key_get_free_diamond"},
        OfferCase{"LoveAtLeast500", 5, Game_Mode_Decoration, -1, 5, 0, 0, 2, "+500", "love", "key_get_free_love"},
        OfferCase{"LoveFloorHalved", 5, Game_Mode_Decoration, -1, 0, 1, 0, 2, "+250", "love", "key_get_free_love"},
        OfferCase{"LoveFiveMinutes", 5, Game_Mode_Compound, -1, 5, 3, 0, 2, "+900", "love", "key_get_free_love"},
        OfferCase{"RandomDiamonds", -1, Game_Mode_Compound, 199, 5, 0, 0, 1, "+10", "diamond", "key_get_free_diamond"},
        OfferCase{"RandomGoldInMerge", -1, Game_Mode_Compound, 200, 5, 0, 1, 0, "+1.6k", "gold", "key_get_free_gold"},
        OfferCase{"RandomLoveInRooms", -1, Game_Mode_Decoration, 599, 0, 0, 0, 2, "+250", "love", "key_get_free_love"},
        OfferCase{"RandomNoMode", -1, Game_Mode_none, 300, 0, 0, 0, -1, "+0", "", "key_get_free_prop"},
        OfferCase{"UnknownType", 3, Game_Mode_Compound, -1, 0, 0, 0, -1, "+0", "", "key_get_free_prop"}),
    [](const ::testing::TestParamInfo<OfferCase>& p) { return std::string(p.param.name); });

TEST_F(RewardDialog, TheAmountTakesTheKindsColour) {
    struct Case {
        int type;
        engine::Color color;
    };
    for (Case c : {Case{0, {253 / 255.0f, 253 / 255.0f, 43 / 255.0f, 1}}, Case{1, {131 / 255.0f, 252 / 255.0f, 252 / 255.0f, 1}},
                   Case{5, {243 / 255.0f, 98 / 255.0f, 85 / 255.0f, 1}}}) {
        FlyCatView* view = openReward(c.type);
        EXPECT_EQ(numColor(view), c.color) << "type " << c.type;
        // Half a second lets the closing finish, so the next pass does not open its dialog over
        // the last one.
        zorv::UI::UIManager::DestoryView(view);
        seconds(0.5f);
    }
}

// The kinds' colours are pale (yellow, cyan): on the dialog's cream they
// could hardly be read. The amount sits on a dark plate: 3:1 at least.
TEST_F(RewardDialog, TheAmountReadsAgainstItsPlate) {
    // The item types of gold, diamonds and love; love is 5 here although its kind is 2.
    for (int type : {0, 1, 5}) {
        FlyCatView* view = openReward(type);
        const auto& t = *node(view, "Text_num")->getComponent<engine::Text>();
        const engine::Color behind = testsupport::colourBehind(t);
        EXPECT_GE(testsupport::contrast(t.color(), behind), 3.0f) << "type " << type;
        zorv::UI::UIManager::DestoryView(view);
        seconds(0.5f);
    }
}

struct PayCase {
    const char* name;
    int type;
    int takenToday;
    const char* button;
    // True if the button must start a video and pay only at its end; false also requires that no
    // advert was shown.
    bool video;
    // Gains on top of a starting 100, so a currency that should not move is checked too, at
    // exactly 100.
    double gold, love;
    int diamonds;
    const char* event; // analytics, "" for none
};

class Paying : public RewardDialog, public ::testing::WithParamInterface<PayCase> {};

// Follows one payment through: tap, video if the row has one, purse, day count, stored count,
// broadcasts, wait flag, analytics, and at last the closed dialog.
TEST_P(Paying, PaysOnceCountsTheDayAndClosesWithTheShortWaitNext) {
    const PayCase& c = GetParam();
    PlayerData::m_fishGetRewardTimes = c.takenToday;
    PlayerData::setGold(100);
    PlayerData::setLove(100);
    PlayerData::setDiamond(100);
    FlyCatView* view = openReward(c.type);
    tap(view, c.button);
    if (c.video) {
        // An ASSERT, because ending the video below means nothing unless one is running.
        ASSERT_TRUE(ads->isShowingVideo());
        EXPECT_DOUBLE_EQ(PlayerData::Gold(), 100) << "nothing before the video ends";
        ads->finishVideo();
    } else {
        EXPECT_EQ(ads->showCount(), 0);
    }
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 100 + c.gold);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 100 + c.love);
    EXPECT_EQ(PlayerData::Diamond(), 100 + c.diamonds);
    EXPECT_EQ(PlayerData::m_fishGetRewardTimes, c.takenToday + 1);
    // Reloading makes the next read come from storage, and the default of -1 cannot pass for a
    // count, which is at least 1 here.
    engine::Prefs::reload(); // stored, not only set
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kFishGetRewardTimes, -1), c.takenToday + 1);
    // Both broadcasts are expected exactly once whatever the kind, even in the row that pays
    // nothing.
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
    EXPECT_EQ(love->count("Flush_Love"), 1u);
    EXPECT_TRUE(zorv::Global::isWatchAdReset);
    // No callback may stay behind after the payment, or a later video could run it again.
    EXPECT_FALSE(zorv::AdsScript::mVideoCallback);
    std::vector<std::string> events;
    // An empty event name leaves the list empty, so those rows require that no event is sent at
    // all.
    if (*c.event) events.push_back(std::string(c.event) + "|param,1");
    EXPECT_EQ(hostCalls("tdEvent"), events);
    seconds(0.5f);
    EXPECT_FALSE(dialogOpen());
}

// The sum paid is the sum shown. Gold of 800 pays 400 through btn_get or btn_double and 800
// through btn_ok once five are taken; love without production rests on the floor of 500 and pays
// 250. Type 3 pays nothing, yet still raises the count from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    FlyCat, Paying,
    ::testing::Values(
        //     name                 type today button        video  gold  love  dia  event
        PayCase{"GoldFree", 0, 0, "btn_get", false, 400, 0, 0, "ads_random_coin"},
        PayCase{"GoldByVideoPaysTheHalfToo", 0, 2, "btn_double", true, 400, 0, 0, "ads_random_coin"},
        PayCase{"GoldSixthByVideo", 0, 5, "btn_ok", true, 800, 0, 0, "ads_random_coin"},
        PayCase{"LoveFree", 5, 4, "btn_get", false, 0, 250, 0, "ads_random_star"},
        PayCase{"LoveByVideoPaysTheHalfToo", 5, 0, "btn_double", true, 0, 250, 0, "ads_random_star"},
        // Diamonds pay the amount the dialog shows: +5 among the day's first five, +10 after.
        PayCase{"DiamondsFreePayTheFiveShown", 1, 0, "btn_get", false, 0, 0, 5, ""},
        PayCase{"DiamondsByVideoPayTheHalfToo", 1, 3, "btn_double", true, 0, 0, 5, ""},
        PayCase{"DiamondsByVideo", 1, 6, "btn_ok", true, 0, 0, 10, ""},
        PayCase{"NothingStillCounts", 3, 0, "btn_get", false, 0, 0, 0, ""}),
    [](const ::testing::TestParamInfo<PayCase>& p) { return std::string(p.param.name); });

TEST_F(RewardDialog, BackPaysNothingAndKeepsTheTablesWait) {
    FlyCatView* view = openReward(0);
    tap(view, "btn_back");
    seconds(0.5f);
    EXPECT_FALSE(dialogOpen());
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::m_fishGetRewardTimes, 0);
    // SetUp cleared this flag, and only a reward taken may raise it; leaving by btn_back must not.
    EXPECT_FALSE(zorv::Global::isWatchAdReset);
    EXPECT_EQ(bus->count("Flush_Money"), 0u);
}

class VideoFails : public RewardDialog, public ::testing::WithParamInterface<dialogtest::VideoFailCase> {};

TEST_P(VideoFails, PayNothingAndKeepTheDialogOpen) {
    ads->m_outcome = GetParam().outcome;
    ads->setAvailable(GetParam().available);
    // Five taken brings up btn_ok, whose reward depends on a video.
    PlayerData::m_fishGetRewardTimes = 5;
    FlyCatView* view = openReward(0);
    tap(view, "btn_ok");
    ads->finishVideo();
    // Twelve frames give a late payment or an unwanted closing time to show.
    seconds(0.2f);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::m_fishGetRewardTimes, 5);
    EXPECT_FALSE(zorv::Global::isWatchAdReset);
    EXPECT_EQ(bus->count("Flush_Money"), 0u);
    // The list is compared in order: the dialog stays open first, and the warning follows it only
    // for failures that carry a message.
    std::vector<int> views{zorv::ui_view_dialog_flycat};
    if (GetParam().message) views.push_back(zorv::ui_view_waringVoiew);
    EXPECT_EQ(openViews(), views);
}

INSTANTIATE_TEST_SUITE_P(FlyCat, VideoFails, ::testing::ValuesIn(dialogtest::videoFailures()),
                         dialogtest::videoFailName);

TEST_F(RewardDialog, ADoubleTapPaysOnce) {
    FlyCatView* view = openReward(0);
    // The click is invoked directly, with no frame between the two calls, so the second arrives
    // before the dialog has had a frame to close.
    auto* get = node(view, "btn_get")->getComponent<engine::Button>();
    get->onClick().invoke();
    get->onClick().invoke(); // a second tap of the same frame, as the dialog goes
    frame();
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 400);
    EXPECT_EQ(PlayerData::m_fishGetRewardTimes, 1);
    EXPECT_EQ(bus->count("Flush_Money"), 1u);
}

TEST_F(RewardDialog, AFreeTapWhileTheVideoPlaysLeavesTheVideoNothingToPay) {
    FlyCatView* view = openReward(0);
    tap(view, "btn_double");
    ASSERT_TRUE(ads->isShowingVideo());
    // The free reward pays 400 and closes the dialog while the video is still running, so the
    // video's end must add neither gold nor a second count.
    tap(view, "btn_get");
    ads->finishVideo();
    seconds(0.5f);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 400);
    EXPECT_EQ(PlayerData::m_fishGetRewardTimes, 1);
    EXPECT_FALSE(zorv::AdsScript::mVideoCallback);
}

TEST_F(RewardDialog, AVideoEndingAfterTheDialogClosedPaysNothing) {
    // A wait of 0 runs no frame at all, so the video ends just after the tap on btn_back; a wait
    // of 1 runs 60 frames first.
    for (float after : {0.0f, 1.0f}) { // during the exit animation, and once the dialog is gone
        FlyCatView* view = openReward(0);
        tap(view, "btn_double");
        ASSERT_TRUE(ads->isShowingVideo());
        tap(view, "btn_back");
        seconds(after);
        ads->finishVideo();
        seconds(0.5f);
        EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0) << after;
        EXPECT_EQ(PlayerData::m_fishGetRewardTimes, 0);
        EXPECT_FALSE(zorv::Global::isWatchAdReset);
        EXPECT_FALSE(zorv::AdsScript::mVideoCallback);
        EXPECT_FALSE(dialogOpen());
    }
}

TEST_F(RewardDialog, TheFreeOfferComesBackAfterTheDailyReset) {
    PlayerData::m_fishGetRewardTimes = 5;
    FlyCatView* view = openReward(0);
    EXPECT_FALSE(shown(view, "btn_get"));
    tap(view, "btn_back");
    seconds(0.5f);
    PlayerData::m_fishGetRewardTimes = 0; // what the daily reset does
    // A new dialog is needed to see the new count, and the old pointer must not be used once its
    // dialog has closed.
    view = openReward(0);
    EXPECT_TRUE(shown(view, "btn_get"));
    EXPECT_EQ(text(view, "Text_num"), "+400");
}

TEST_F(RewardDialog, EveryNodeTheDialogUsesExists) {
    FlyCatView* view = openReward(0);
    testsupport::expectNodes(view->gameObject().find("Canvas/Panel/bg"),
                             {"btn_back", "btn_ok", "btn_get", "btn_double", "Text_num", "Text_des", "img_gold",
                              "img_diamond", "img_love", "titlebg/title_gold", "titlebg/title_diamond",
                              "titlebg/title_love"},
                             "the reward dialog");
    // The nodes being there is not enough: the view's own members must also be bound to them,
    // since its buttons work through these.
    EXPECT_EQ(view->m_bg.get(), view->gameObject().find("Canvas/Panel/bg"));
    for (auto* b : {view->m_backBtn1.get(), view->m_okBtn1.get(), view->m_getBtn.get(), view->m_doubleBtn.get()})
        EXPECT_NE(b, nullptr);
}

} // namespace
} // namespace flyfishtest
