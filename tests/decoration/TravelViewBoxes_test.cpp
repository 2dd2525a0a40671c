/*
 * Tests the three boxes of a travel journey, from the weighted roll to the reward paid. Most
 * dialog tests first write a journey into PlayerData and then open the travel dialog, which draws
 * its box row from that record and picks the box waiting to be opened. Opening a box takes a value
 * from the scripted random source, so the value has to be pushed beforehand; claiming in the
 * AdventureBox dialog then records the reward in the place and pays it. The very first box of a
 * place goes through the AdventureEvent story before its box dialog. The configuration tables, the
 * player data and the random source are global, so tests change them freely and rely on the
 * fixture to set them up again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decoration/TravelFixture.h"

namespace traveltest {
namespace {

using zorv::SimulatedAdService;
using namespace zorv::Common;

// ---- The roll ------------------------------------------------------------------

struct Band {
    // The value the random source hands to the roll; type and amount are what the roll must make
    // of it.
    int r;
    ItemType type;
    int amount;
};

class TravelRoll : public TravelTest, public ::testing::WithParamInterface<Band> {};

// Weights 10, 10, 10 and a cat bonus of 5 on the cubes: r is 1..35.
TEST_P(TravelRoll, PicksTheBandHoldingR) {
    GameData::m_travelPlaceDatas.find(0)->m_rewardWeight = {10, 10, 10};
    BaseData::m_catDatas.find(2)->m_travelCubeAddWeight = 5;
    random->pushInt(GetParam().r);
    const TravelView::Roll roll = TravelView::rollBox(0, 2);
    EXPECT_EQ(roll.type, GetParam().type);
    EXPECT_EQ(roll.amount, GetParam().amount);
}

// The cases are the first and last r of each band. The running sums are 10, 20 and 10 + 10 + 15 =
// 35, so r = 10 is still diamonds and r = 11 is already love; a comparison off by one fails at one
// of these edges. The amounts are place 0's reward numbers for the same types.
INSTANTIATE_TEST_SUITE_P(Travel, TravelRoll,
                         ::testing::Values(Band{1, ITEM_DIAMOND, 30}, Band{10, ITEM_DIAMOND, 30},
                                           Band{11, ITEM_LOVE, 800}, Band{20, ITEM_LOVE, 800},
                                           Band{21, ITEM_CHUNK, 20}, Band{35, ITEM_CHUNK, 20}));

TEST_F(TravelTest, RollAsksForOneToTheWholeWeight) {
    // Notes the bounds it is asked for and answers with the highest value allowed, which must land
    // in the last band.
    struct Recording : engine::RandomSource {
        std::vector<std::pair<int, int>>* asked;
        int range(int lo, int hi) override {
            asked->push_back({lo, hi});
            return hi - 1;
        }
        float range(float lo, float) override { return lo; }
    };
    std::vector<std::pair<int, int>> asked;
    auto source = std::make_unique<Recording>();
    // A plain pointer to a local vector: the source is handed over on the next line, so the bounds
    // are read through the vector, which must outlive the rolls.
    source->asked = &asked;
    engine::Random::setSource(std::move(source));
    BaseData::m_catDatas.find(2)->m_travelCubeAddWeight = 5;
    EXPECT_EQ(TravelView::rollBox(0, 2).type, ITEM_CHUNK);
    // The upper bound is exclusive. Place 0 weighs 30 + 50 + 20 and the cat adds 5 to the cubes,
    // 105 in all, so the roll asks for 1 up to but not including 106.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 106}}));
    // No weight at all: nothing is rolled.
    GameData::m_travelPlaceDatas.find(0)->m_rewardWeight = {0, 0, 0};
    // The bonus has to go too, otherwise the cubes would keep a weight of 5 and still be rolled.
    BaseData::m_catDatas.find(2)->m_travelCubeAddWeight = 0;
    EXPECT_EQ(TravelView::rollBox(0, 2).type, ITEM_NONE);
    // setSource replaced the fixture's scripted source, so its pointer is cleared and not left
    // pointing at an object no longer in use.
    random = nullptr;
}

struct Floor {
    int place;
    double speed; // love per second of the cat; L = speed x 10 minutes
    // The love rolled, and what the box pays once the floor has been applied.
    int amount, paid;
};

class TravelLoveFloor : public TravelTest, public ::testing::WithParamInterface<Floor> {};

// A love box below L is raised to L times the place's factor; one at or above L stays as rolled.
// With speed 0.1, L is 60: 50 becomes 60 x 1.2 = 72 at place 0, while 60 and 61 are kept. At place
// 2 the product falls just short of 108 and is cut to 107, not rounded.
TEST_P(TravelLoveFloor, RaisesASmallLoveBox) {
    const Floor& f = GetParam();
    BaseData::m_catDatas.find(2)->m_loveProductSpd = f.speed;
    EXPECT_EQ(TravelView::loveFloor(f.place, 2, f.amount), f.paid);
}

// L = 600 x speed. The factors are single floats: 1.8f is slightly below 1.8.
INSTANTIATE_TEST_SUITE_P(Travel, TravelLoveFloor,
                         ::testing::Values(Floor{0, 0.1, 50, 72}, Floor{1, 0.1, 50, 90}, Floor{2, 0.1, 50, 107},
                                           Floor{3, 0.1, 50, 90}, Floor{0, 0.1, 60, 60}, Floor{0, 0.1, 61, 61},
                                           Floor{2, 1.0, 5, 1079}));

// ---- The box row ----------------------------------------------------------------

TEST_F(TravelTest, BoxRowShowsOpenedFillingAndLockedBoxes) {
    // Boxes fall due every 600 seconds. At 900 box 0 is past, box 1 is halfway from 600 to 1200
    // with 300 seconds left, and box 2 waits for 1800, which is 30 minutes.
    PlayerTravelPlace& s = journey(0, 2, 900);
    // A recorded reward type is what marks a box as opened. Without it box 0 would be waiting, and
    // m_curBoxIdx would be 0 and not -1.
    s.m_rewardTypes[0] = ITEM_DIAMOND;
    s.m_rewardNums[0] = 30;
    open();
    EXPECT_EQ(view->m_curBoxIdx, -1);
    EXPECT_TRUE(shown("leftPanel/box_item0/img_open"));
    EXPECT_EQ(text("leftPanel/box_item0/img_open/Txt"), "30");
    EXPECT_EQ(sprite("leftPanel/box_item0/img_icon"), "ui/common/travelView/adven_tb_02");
    EXPECT_FALSE(interactable("leftPanel/box_item0/img_icon"));
    EXPECT_TRUE(shown("leftPanel/box_item1/img_traveling"));
    EXPECT_EQ(text("leftPanel/box_item1/img_traveling/Txt"), "00:05:00");
    auto* fill = node("leftPanel/box_item1/img_traveling/img_progress")->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_TRUE(shown("leftPanel/box_item2/img_lock"));
    EXPECT_EQ(text("leftPanel/box_item2/img_lock/Text"), "Found after 30 min");
    EXPECT_EQ(sprite("leftPanel/box_item2/img_icon"), "ui/common/travelView/adven_bx_01");
}

TEST_F(TravelTest, IdlePlaceLocksEveryBoxAndATapTogglesWhatItGives) {
    open();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text("leftPanel/box_item" + std::to_string(i) + "/img_lock/Text"),
                  "Found after " + std::to_string(10 * (i + 1)) + " min");
    // With no journey running, a tap on a box opens nothing: it swaps the panel below for a
    // preview of the rewards, and a second tap on the same box swaps it back.
    tap("leftPanel/box_item0/img_icon");
    EXPECT_TRUE(shown("leftPanel/rewardPanel"));
    EXPECT_FALSE(shown("leftPanel/startPanel"));
    EXPECT_EQ(sprite("leftPanel/rewardPanel/rewardList/reward1"), "ui/common/travelView/adven_tb_03");
    EXPECT_FLOAT_EQ(node("leftPanel/rewardPanel/bg")->transform().localScale().x, -1);
    tap("leftPanel/box_item0/img_icon");
    EXPECT_FALSE(shown("leftPanel/rewardPanel"));
    EXPECT_TRUE(shown("leftPanel/startPanel"));
    // On a locked place the lock panel comes back.
    tap("leftPanel/btn_next");
    // The next place is still locked, so the preview has to give way to the lock panel here and
    // not to the start panel.
    tap("leftPanel/box_item1/img_icon");
    EXPECT_EQ(sprite("leftPanel/rewardPanel/bg"), "ui/common/travelView/adven_bg_05");
    tap("leftPanel/box_item1/img_icon");
    EXPECT_TRUE(shown("leftPanel/lockPanel"));
}

// ---- Opening, doubling and claiming -------------------------------------------------

// Place 0 in its second round with box 0 waiting; the roll is scripted to diamonds (30).
class TravelClaim : public TravelTest {
protected:
    void SetUp() override {
        TravelTest::SetUp();
        // 600 seconds is exactly when box 0 falls due. Round 1 matters as well: in a place's first
        // round, box 0 would tell its event before showing the box dialog.
        PlayerTravelPlace& s = journey(0, 2, 600);
        s.m_round = 1;
        PlayerData::setDiamond(0);
        open();
        ASSERT_EQ(view->m_curBoxIdx, 0);
    }
    // The pushed 1 lies in the diamonds' band, 1 to 30, and is used up by this opening, so each
    // call pushes its own. The topmost box dialog is returned, which with two open is the newer
    // one; the frame lets it start before its nodes are used.
    AdventureBox* openBox() {
        random->pushInt(1);
        view->openBox();
        auto* box = top<AdventureBox>();
        EXPECT_NE(box, nullptr);
        frame();
        return box;
    }
    static engine::GameObject* boxNode(AdventureBox* b, std::string_view path) {
        return b->gameObject().find("Canvas/Panel/bg/" + std::string(path));
    }
    static std::string boxText(AdventureBox* b, std::string_view path) {
        auto* t = boxNode(b, path)->getComponent<engine::Text>();
        return t ? t->text() : "<none>";
    }
};

TEST_F(TravelClaim, SingleClaimRecordsAndPaysTheBox) {
    AdventureBox* box = openBox();
    EXPECT_EQ(boxText(box, "txt_num"), GameData::getMsgByKey("key_diamond") + " X 30");
    tapNode(boxNode(box, "btn_get"));
    // A reference to the live record, so the checks further down see what the claim and the clock
    // write into it.
    const PlayerTravelPlace& s = *PlayerData::getPlaceDataById(0);
    EXPECT_EQ(s.m_rewardTypes[0], ITEM_DIAMOND);
    EXPECT_EQ(s.m_rewardNums[0], 30);
    EXPECT_EQ(PlayerData::Diamond(), 30);
    EXPECT_EQ(bus->count("adven_box"), 1u);
    EXPECT_TRUE(shown("leftPanel/box_item0/img_open"));
    EXPECT_TRUE(shown("leftPanel/box_item1/img_traveling"));
    // The journey goes on to box 1.
    PlayerData::updateTravelTime(1);
    EXPECT_DOUBLE_EQ(s.m_time, 601);
}

TEST_F(TravelClaim, VideoDoublesWhatTheClaimPays) {
    AdventureBox* box = openBox();
    tapNode(boxNode(box, "btn_double"));
    // Ends the scripted video; the frame after it lets the dialog take in the result before it is
    // checked.
    ads->finishVideo();
    frame();
    EXPECT_TRUE(box->isDouble);
    EXPECT_FALSE(boxNode(box, "btn_double")->activeSelf());
    EXPECT_EQ(boxText(box, "txt_num"),
              GameData::getMsgByKey("key_get_reward") + GameData::getMsgByKey("key_diamond") + " X 60");
    EXPECT_EQ(PlayerData::Diamond(), 0); // the dialog itself pays nothing
    tapNode(boxNode(box, "btn_get"));
    EXPECT_EQ(PlayerData::Diamond(), 60);
    // The place records the doubled amount too, so the opened box shows what was really paid.
    EXPECT_EQ(PlayerData::getPlaceDataById(0)->m_rewardNums[0], 60);
}

struct VideoFail {
    const char* name;
    SimulatedAdService::Outcome outcome;
    bool available;
    // Whether a message dialog must open: it does when the video fails to show or none is
    // available, but not when the player closes it early.
    bool message;
};

class TravelDoubleFails : public TravelClaim, public ::testing::WithParamInterface<VideoFail> {};

// However the video fails, the dialog stays open with the single reward, and the claim still pays
// 30.
TEST_P(TravelDoubleFails, LeaveTheSingleClaim) {
    ads->m_outcome = GetParam().outcome;
    ads->setAvailable(GetParam().available);
    AdventureBox* box = openBox();
    tapNode(boxNode(box, "btn_double"));
    ads->finishVideo();
    frame();
    EXPECT_FALSE(box->isDouble);
    EXPECT_EQ(top<WaringView>() != nullptr, GetParam().message);
    tapNode(boxNode(box, "btn_get"));
    EXPECT_EQ(PlayerData::Diamond(), 30);
}

INSTANTIATE_TEST_SUITE_P(Travel, TravelDoubleFails,
                         ::testing::Values(VideoFail{"ShowFailed", SimulatedAdService::Outcome::ShowFailed, true, true},
                                           VideoFail{"ClosedEarly", SimulatedAdService::Outcome::ClosedWithoutReward,
                                                     true, false},
                                           VideoFail{"NoneAvailable", SimulatedAdService::Outcome::RewardedThenClosed,
                                                     false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The video's result can arrive after the reward has been claimed and the dialog closed. The
// second of waiting gives the dialog time to go, so the late result meets a finished claim and
// must change neither the love of the record nor the payment.
TEST_F(TravelClaim, VideoEndingAfterTheClaimDoublesNothing) {
    AdventureBox* box = openBox();
    tapNode(boxNode(box, "btn_double"));
    tapNode(boxNode(box, "btn_get"));
    wait(1);
    ads->finishVideo();
    frame();
    EXPECT_EQ(PlayerData::Diamond(), 30);
    EXPECT_EQ(PlayerData::getPlaceDataById(0)->m_rewardNums[0], 30);
}

TEST_F(TravelClaim, BoxClaimedTwicePaysOnce) {
    AdventureBox* first = openBox();
    // Box 0 is still unclaimed, so it is rolled again and a second dialog opens over the first,
    // both for the same box.
    AdventureBox* second = openBox(); // a second tap before the first dialog is claimed
    ASSERT_NE(first, second);
    engine::GameObject* get = boxNode(first, "btn_get");
    tapNode(get);
    // Called directly, so the button's own state cannot stop it. Together with the second dialog
    // that makes three claims on one box; 30 diamonds, not 60 or 90, shows that only the first one
    // counts.
    first->keyGet(); // a second tap in the same frame
    tapNode(boxNode(second, "btn_get"));
    EXPECT_EQ(PlayerData::Diamond(), 30);
    EXPECT_EQ(bus->count("adven_box"), 1u);
}

// The reward is written at the claim and not at the opening. A dialog closed early therefore
// leaves no record: the box goes on waiting, and opening it again takes a new roll.
TEST_F(TravelClaim, ClosingWithoutClaimLeavesTheBoxWaiting) {
    AdventureBox* box = openBox();
    zorv::UI::UIManager::DestoryView(box);
    wait(1);
    EXPECT_EQ(PlayerData::getPlaceDataById(0)->m_rewardTypes[0], ITEM_NONE);
    EXPECT_EQ(view->m_curBoxIdx, 0);
    EXPECT_NE(openBox(), nullptr); // rolled again
}

TEST_F(TravelClaim, ThirdClaimEndsTheJourney) {
    PlayerTravelPlace& s = *PlayerData::getPlaceDataById(0);
    // Boxes 0 and 1 are recorded as opened and box 2 is not, -1 being the number of an unopened
    // box. At 1800 seconds, 3 x 600, the third is due.
    s.m_rewardTypes = {ITEM_LOVE, ITEM_LOVE, ITEM_NONE};
    s.m_rewardNums = {800, 800, -1};
    s.m_time = 1800;
    // The dialog was opened in SetUp with box 0 waiting; it must read the changed record again
    // before m_curBoxIdx can move to 2.
    view->updateBoxPanel(true);
    ASSERT_EQ(view->m_curBoxIdx, 2);
    random->pushInt(1);
    tap("leftPanel/box_item2/img_icon");
    AdventureBox* box = top<AdventureBox>();
    ASSERT_NE(box, nullptr);
    frame();
    tapNode(boxNode(box, "btn_get"));
    // The last claim pays and then empties the record for the next journey: the rewards are
    // cleared, the round goes from 1 to 2 of the 3 needed, and the cat has to be chosen again.
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.m_round, 2);
    EXPECT_EQ(s.m_rewardNums[2], -1);
    EXPECT_EQ(PlayerData::Diamond(), 30);
    EXPECT_EQ(text("leftPanel/txt_des2"), "Trips: 2/3");
    EXPECT_TRUE(shown("leftPanel/box_item2/img_lock"));
    EXPECT_EQ(text("leftPanel/startPanel/txt_name"), "Traveller: Pick a cat");
}

TEST_F(TravelClaim, StoryFollowsTheBoxUntilTheCubeShopStep) {
    ConfigTable<int, CinemaData> lines;
    CinemaData line;
    line.m_groupId = 15;
    line.m_text = "A box!";
    lines.insert(0, line);
    GameData::m_cinemaData.insert(15, std::move(lines));
    // Counts the requests to load the story view, so the test need not look for an open dialog.
    auto storyOpened = [this] {
        return std::count(m_requested.begin(), m_requested.end(), static_cast<int>(zorv::ui_view_CinemaView));
    };
    tapNode(boxNode(openBox(), "btn_get"));
    wait(1);
    EXPECT_EQ(storyOpened(), 0);
    // Clears just this step's bit, which the fixture had set. Box 0 was claimed with the bit on
    // and brought no story; box 1, due at 1200 seconds, is claimed with it off and must bring one.
    PlayerData::m_teachStepVal &= ~(1u << step_cubeShop);
    PlayerData::getPlaceDataById(0)->m_time = 1200;
    view->updateBoxPanel(false);
    tapNode(boxNode(openBox(), "btn_get"));
    wait(1);
    EXPECT_EQ(storyOpened(), 1);
    // Emptied by hand, as the travel fixture's own TearDown does not name this table.
    GameData::m_cinemaData = {};
}

// ---- The first box and its event ---------------------------------------------------------

TEST_F(TravelTest, FirstBoxOfAPlaceTellsTheEventThenPaysCubes) {
    // The place is in its first round here, unlike in TravelClaim, so box 0 leads to the event.
    journey(0, 3, 600);
    PlayerData::setChuck(0);
    open();
    random->pushInt(1); // would be diamonds: the first box ignores the roll
    tap("leftPanel/box_item0/img_icon");
    auto* event = top<AdventureEvent>();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(top<AdventureBox>(), nullptr);
    frame();
    // The id is set while the event is on screen and goes back to -1 as soon as the last page is
    // tapped away.
    EXPECT_EQ(AdventureEvent::EventId(), 0);
    engine::GameObject* bg = event->gameObject().find("Canvas/Panel/bg");
    auto textOf = [bg](const char* path) { return bg->find(path)->getComponent<engine::Text>()->text(); };
    EXPECT_EQ(textOf("txt_title"), "Page 0");
    // The page's text appears bit by bit, and a tap turns the page only once it is complete. The
    // 0.6 seconds below are 36 frames, enough for this short text.
    tapNode(bg->find("clickPanel")); // still typing: ignored
    EXPECT_EQ(event->m_curIdx, 0);
    wait(0.6f);
    EXPECT_EQ(textOf("txt_content"), "Kit3 looks around 0");
    EXPECT_EQ(bg->find("img_mask/img_place")->getComponent<engine::Image>()->spritePath(),
              "ui/common/travelView/place_0");
    // Kept before the page turns, because page 1 slides the cat in and only the distance of 210 is
    // checked, not a fixed position.
    const float catX = bg->find("img_mask/img_cat")->transform().localPosition().x;
    tapNode(bg->find("clickPanel"));
    wait(0.7f);
    EXPECT_EQ(textOf("txt_title"), "Page 1");
    EXPECT_NEAR(bg->find("img_mask/img_cat")->transform().localPosition().x, catX + 210, 0.5);
    tapNode(bg->find("clickPanel"));
    EXPECT_EQ(AdventureEvent::EventId(), -1);
    // The box dialog is looked for one frame after the event has ended.
    frame();
    AdventureBox* box = top<AdventureBox>();
    ASSERT_NE(box, nullptr);
    // The pushed 1 would have given 30 diamonds. Cubes, with the place's own number of 20, show
    // that the first box is fixed.
    EXPECT_EQ(box->m_type, ITEM_CHUNK);
    EXPECT_EQ(box->m_rewardNum, 20);
    frame();
    tapNode(box->gameObject().find("Canvas/Panel/bg/btn_get"));
    EXPECT_EQ(PlayerData::Chuck(), 20);
    EXPECT_EQ(PlayerData::getPlaceDataById(0)->m_rewardTypes[0], ITEM_CHUNK);
}

TEST_F(TravelTest, SkippingTheEventStillOpensTheBoxOnce) {
    journey(0, 3, 600);
    open();
    tap("leftPanel/box_item0/img_icon");
    auto* event = top<AdventureEvent>();
    ASSERT_NE(event, nullptr);
    frame();
    engine::GameObject* close = event->gameObject().find("Canvas/Panel/bg/btn_close");
    tapNode(close);
    // Both exits run before the next frame. If each opened the box, two dialogs would be stacked,
    // which top() could not tell from one; hence the count over the open views.
    event->handleExit(); // a second tap in the same frame
    frame();
    int boxes = 0;
    for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views()) boxes += dynamic_cast<AdventureBox*>(v) ? 1 : 0;
    EXPECT_EQ(boxes, 1);
}

// ---- Node paths -----------------------------------------------------------------------

TEST_F(TravelTest, EveryNamedNodeResolves) {
    open();
    std::vector<std::string> paths = {"btn_close", "img_title", "leftPanel/btn_last", "leftPanel/btn_next",
                                      "leftPanel/img_place", "leftPanel/txt_des1", "leftPanel/txt_des2",
                                      "leftPanel/txt_round", "leftPanel/lockPanel/txt_tip",
                                      "leftPanel/rewardPanel/bg", "leftPanel/rewardPanel/rewardList",
                                      "catListPanel/selectPanel", "catListPanel/btn_left", "catListPanel/btn_right",
                                      "catListPanel/btn_close", "tipsPanel/txt_des", "tipsPanel/btn_yes",
                                      "tipsPanel/btn_no", "maskPanel", "rightPanel/Content"};
    for (const char* p : {"img_icon", "txt_name", "txt_rate", "btn_choose", "btn_start", "sp_cat", "mask1/sp_bg"})
        paths.push_back(std::string("leftPanel/startPanel/") + p);
    for (int i = 0; i < 3; ++i)
        for (const char* p : {"img_icon", "img_lock", "img_open/Txt", "img_traveling/img_progress",
                              "img_traveling/Txt"})
            paths.push_back("leftPanel/box_item" + std::to_string(i) + "/" + p);
    for (int k = 0; k < 5; ++k)
        for (const char* p : {"img_lock", "img_text"}) paths.push_back("rightPanel/Content/tab" + std::to_string(k) + "/" + p);
    for (int c = 0; c < 9; ++c)
        for (const char* p : {"img_icon", "txt_name", "img_namebg/suo", "img_indoor", "img_travel"})
            paths.push_back("catListPanel/selectPanel/cell" + std::to_string(c) + "/" + p);
    for (const std::string& p : paths) EXPECT_NE(node(p), nullptr) << p;
    // Ties the layout to the loops above: a sixth tab or a tenth cell would otherwise go
    // unchecked.
    EXPECT_EQ(node("rightPanel/Content")->childCount(), 5u);
    EXPECT_EQ(node("catListPanel/selectPanel")->childCount(), 9u);

    auto* box = AdventureBox::showView(ITEM_LOVE, 5, nullptr);
    auto* event = AdventureEvent::showEvent(0, 0, "Kit", nullptr);
    ASSERT_TRUE(box && event);
    for (const char* p : {"img_icon", "img_icon1", "txt_num", "boxEft1", "img_light", "btn_get", "btn_double"})
        EXPECT_NE(box->gameObject().find(std::string("Canvas/Panel/bg/") + p), nullptr) << p;
    for (const char* p : {"txt_content", "txt_title", "img_mask/img_place", "img_mask/img_cat", "clickPanel",
                          "btn_close"})
        EXPECT_NE(event->gameObject().find(std::string("Canvas/Panel/bg/") + p), nullptr) << p;
    // A box without a reward type opens no dialog, so callers of showView have to expect null.
    EXPECT_EQ(AdventureBox::showView(ITEM_NONE, 5, nullptr), nullptr);
}

// The event named one cat and always showed the same stand-in: the cat it names walks in.
TEST_F(TravelTest, TheEventShowsTheCatItNames) {
    // The first, a middle and the last of the fixture's twelve cats.
    for (int id : {0, 5, 11}) {
        const CatData* cat = BaseData::m_catDatas.find(id);
        ASSERT_NE(cat, nullptr);
        ASSERT_FALSE(cat->m_travelName.empty());
        // The event is given only the travel name, so the picture must be found through it. That
        // needs a name that is not empty, as asserted above, and a match on the whole name:
        // "Kit11" also begins with "Kit1".
        auto* event = AdventureEvent::showEvent(0, 0, cat->m_travelName, nullptr);
        ASSERT_NE(event, nullptr);
        frame();
        frame();
        auto* img = event->gameObject().find("Canvas/Panel/bg/img_mask/img_cat")->getComponent<engine::Image>();
        ASSERT_TRUE(img && img->sprite());
        EXPECT_EQ(img->sprite()->path, AdventureEvent::kNamedCatPicture + std::to_string(id)) << cat->m_travelName;
        zorv::UI::UIManager::DestoryView(event);
        // Gives the closed dialog time to go before the next cat's event opens.
        for (int k = 0; k < 40; ++k) frame();
    }
}

} // namespace
} // namespace traveltest
