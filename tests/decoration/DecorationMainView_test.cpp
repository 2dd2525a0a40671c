// The decoration screen: its template holds every node the screen and the
// room drawing look up, love is shown and floats up from the seat that
// earned it, rooms switch only when unlocked, and the love advert pays once
// per watched video, also when the video ends after the screen closed.
#include <gtest/gtest.h>

#include "data/config/GameBaseConfig.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "framework/platform/AdsScript.h"
#include "game/hud/effectManager.h"
#include <filesystem>
#include "tests/decoration/DecoScreenFixture.h"

namespace decoscreentest {
namespace {

using zorv::AdsScript;
using zorv::SimulatedAdService;

using DecorationScreen = DecoScreenTest;

// Works on freshly instantiated prefabs without opening the screen, so a renamed node is reported
// by path rather than as a null inside the screen's code. Paths that do not resolve are gathered
// in one list and compared with an empty one at the end, so a single run names them all.
TEST_F(DecorationScreen, EveryNodeLookedUpIsInTheTemplates) {
    ASSERT_NE(engine::Resources::instantiate("Prefab/GamePanel/Decoration_panel"), nullptr);
    engine::GameObject* o = engine::Resources::instantiate("Prefab/uiPrefab/DecorationMainView");
    ASSERT_NE(o, nullptr);
    // The background root is the first child of the first child of the screen's first child.
    engine::GameObject* bg = o->child(0)->child(0)->child(0);
    std::vector<std::string> missing;
    for (const char* path :
         {"roomParent/roomBg", "maskPanel", "topPanel/expbg/txt_level", "topPanel/expbg/txt_pecent",
          "topPanel/expbg/exp_progress", "topPanel/expbg/expicon", "topPanel/expbg/eft", "topPanel/coinbg/txt_num",
          "topPanel/coinbg/eft", "topPanel/gembg/txt_num", "topPanel/gembg/eft", "bottomPanel/btn_changeRoom",
          "bottomPanel/btn_changeFurniture", "bottomPanel/btn_travel/img_warning", "bottomPanel/btn_handbook",
          "bottomPanel/btn_changeFunc", "bottomPanel/btn_drawLucky", "changeRoomPanel/btn_close",
          "changeSkinPanel/tips", "changeSkinPanel/btn_close", "changeSkinTipsPanel/btn_close",
          "catListPanel/scrollRect/content", "catListPanel/selectPanel", "catListPanel/btn_close",
          "buyPanel/txt_name", "buyPanel/btn_close", "buyPanel/btn_buy"})
        if (!bg->find(path)) missing.push_back(path);
    // These are looked up by name at any depth, so they may move within the template, while the
    // entries above must keep their exact path.
    for (const char* name : {"btn_catselect", "btn_wheel", "btn_Diamondshop", "btn_ads_diamond", "btn_exchange"})
        if (!bg->findDeep(name)) missing.push_back(name);
    for (const char* name : {"img_fur", "txt_slotNum", "txt_price"})
        if (!bg->find("buyPanel")->findDeep(name)) missing.push_back(name);
    for (const char* room : {"btn_living", "btn_bedroom", "btn_study", "btn_garret", "btn_backyard"})
        for (const char* child : {"img_lock", "selected"})
            if (!bg->find(std::string("changeRoomPanel/") + room + "/" + child))
                missing.push_back(std::string(room) + "/" + child);
    engine::GameObject* rooms = bg->find("roomParent/roomBg");
    ASSERT_EQ(rooms->childCount(), 5u);
    // Each table row is looked up in the room it names, with the enum value as child index. The
    // order of the rooms in the template must therefore match room_type.
    for (std::size_t n = 0; n < GameData::m_decorationDatas.size(); ++n) {
        const auto& r = GameData::m_decorationDatas.entry(n).second;
        engine::GameObject* room = rooms->child(static_cast<std::size_t>(r.m_parentRoomType));
        // A node added after "slotPos" would take its place as the one left visible, and the seats
        // would be hidden with the pieces.
        EXPECT_EQ(room->child(room->childCount() - 1)->name(), "slotPos") << "the redraw hides all but the last";
        // The empty suffix checks the piece's own node.
        for (const char* child : {"", "/img_config", "/btn_buy"})
            if (!room->find(r.m_objName + child)) missing.push_back(r.m_objName + child);
        // Seat nodes count from 1 up to m_slot, each with four children: a piece with three seats
        // gives 3 * 4 = 12 paths.
        for (int i = 1; i <= r.m_slot; ++i)
            for (const char* child : {"btn_addCat", "img_icon", "lifeAnim/img_life", "lifeAnim/Text"}) {
                const std::string path = "slotPos/" + r.m_objName + "/slot" + std::to_string(i) + "/" + child;
                if (!room->find(path)) missing.push_back(path);
            }
        if (!room->find("slotPos/" + r.m_objName + "/btn_changeSkin")) missing.push_back(r.m_objName + " skin");
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// The fish flies under the screen's own panels: the room switcher, the cat list
// and the others open over the dimming "maskPanel", and the fish is drawn before it.
TEST_F(DecorationScreen, TheFlyingBonusIsDrawnUnderTheScreensPanels) {
    DecorationMainView& v = openScreen();
    engine::GameObject* mask = v.node("maskPanel");
    ASSERT_NE(mask, nullptr);
    // Searching from the mask's parent proves that both share it; sibling indices can be compared
    // only between children of one parent.
    engine::GameObject* fish = mask->parent()->find("btn_flyFish(Clone)");
    ASSERT_NE(fish, nullptr) << "the fish shares the panels' parent";
    EXPECT_LT(fish->siblingIndex(), mask->siblingIndex());
    for (const char* panel : {"changeRoomPanel", "catListPanel", "changeSkinPanel", "buyPanel"})
        EXPECT_LT(fish->siblingIndex(), v.node(panel)->siblingIndex()) << panel;
}

// The first values are set before the screen opens, so they test its initial fill. The level
// changes while the screen is open, and the test calls updateTopPanel to have it shown. "20/40" is
// the experience held over what level 1 needs; the last level has no such goal and shows "MAX".
TEST_F(DecorationScreen, TopBarShowsLevelLoveAndDiamonds) {
    PlayerData::setLove(12345);
    PlayerData::setDiamond(7);
    PlayerData::m_exp = 20;
    DecorationMainView& v = openScreen();
    EXPECT_EQ(textOf(v.node("topPanel/coinbg/txt_num")), GameBaseConfig::getNumberWithUnit(12345));
    EXPECT_EQ(textOf(v.node("topPanel/gembg/txt_num")), "7");
    EXPECT_EQ(textOf(v.node("topPanel/expbg/txt_level")), "1");
    EXPECT_EQ(textOf(v.node("topPanel/expbg/txt_pecent")), "20/40");

    PlayerData::m_level = 2; // the last level of the fixture's table
    v.updateTopPanel();
    EXPECT_EQ(textOf(v.node("topPanel/expbg/txt_pecent")), "MAX");
}

TEST_F(DecorationScreen, LoveEarnedOnASeatFloatsUpThereAndReachesTheBar) {
    PlayerData::m_playerDecorationsDic[room_type::type_livingRoom][0].m_catIds[0] = 1;
    DecorationMainView& v = openScreen();
    engine::GameObject* figure = seat(v, kSofa, 1)->find("lifeAnim");
    EXPECT_FALSE(active(figure));
    // One frame of love production pays the seat's 5 s at 2 love/s.
    PlayerData::m_playerDecorationsDic[room_type::type_livingRoom][0].m_timing[0] = 5;
    // A step of 0 s is enough, because the seat's timer already stands at cat 1's full cycle. The
    // test does not refresh the screen itself, so both the figure and the bar have to follow from
    // this one call.
    PlayerData::updateDecrationAddLove(0);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 10);
    EXPECT_TRUE(active(figure));
    EXPECT_EQ(textOf(figure->find("Text")), "+" + GameBaseConfig::getNumberWithUnit(10));
    EXPECT_EQ(textOf(v.node("topPanel/coinbg/txt_num")), GameBaseConfig::getNumberWithUnit(10));
    settle(80); // rise and fade
    EXPECT_FALSE(active(figure));
}

TEST_F(DecorationScreen, LoveOfARoomNotShownDrawsNoFigure) {
    DecorationMainView& v = openScreen();
    PlayerDecoration& sofa = PlayerData::m_playerDecorationsDic[room_type::type_livingRoom][0];
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    // The bundle names the bedroom while the living room is shown, yet it carries the living
    // room's sofa. The room value alone has to keep the figure from being drawn.
    db->setValue("room_type", room_type::type_bedroom);
    db->setValue("sortIndex", 0);
    db->setValue("addlove", 5.0);
    db->setValue("PlayerDecoration", &sofa);
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_ADDLOVE, db);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(active(seat(v, kSofa, i)->find("lifeAnim")));
}

// One tap in the room switcher. The living room is held in all cases, so it is not listed under
// unlocked, and expecting it means that the tap was refused.
struct RoomCase {
    const char* what;
    std::vector<room_type> unlocked;
    const char* button;
    room_type expected; // the room shown after the tap
    const char* background;
};

class RoomSwitch : public DecoScreenTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomSwitch, OpensUnlockedRoomsOnly) {
    const RoomCase& c = GetParam();
    // Naming the key creates an empty entry, which is what unlocks a room; no piece is needed.
    for (room_type r : c.unlocked) PlayerData::m_playerDecorationsDic[r];
    DecorationMainView& v = openScreen();
    // Only the study case takes this step. The living room's picture is replaced by the bedroom's
    // first, so the test can tell that the study leaves the picture before it in place.
    if (c.expected == room_type::type_study) v.openRoom(room_type::type_bedroom); // the picture shown last
    click(v.node("bottomPanel/btn_changeRoom"));
    engine::GameObject* btn = v.m_changeRoomPanel->find(c.button);
    click(btn); // a locked button is not interactable; a stray call must still not open it
    // Gives the switch time to finish before the rooms are read.
    settle(40);
    EXPECT_EQ(v.m_curSelectType, c.expected) << c.what;
    // Exactly one of the five rooms may be active, the one whose index equals the expected enum
    // value.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(v.m_roomBg->child(i)->activeSelf(), static_cast<int>(i) == static_cast<int>(c.expected));
    EXPECT_EQ(v.m_roomBg->getComponent<engine::Image>()->sprite()->path, c.background);
    // The switcher closes after a choice and stays open after a refused one.
    EXPECT_EQ(v.m_changeRoomPanel->activeSelf(), c.expected == room_type::type_livingRoom);
}

// The study row runs living room, bedroom, study: the bedroom sets room_ws, and that picture is
// still there when the study's node is shown. The garret row has no entry for its room, so the
// living room, its room_kt picture and the open switcher all stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSwitch,
    ::testing::Values(
        RoomCase{"bedroom unlocked", {room_type::type_bedroom}, "btn_bedroom", room_type::type_bedroom,
                 "ui/common/decorationView/room_ws/room_ws"},
        RoomCase{"study keeps the bedroom picture", {room_type::type_bedroom, room_type::type_study}, "btn_study",
                 room_type::type_study, "ui/common/decorationView/room_ws/room_ws"},
        RoomCase{"garret locked", {}, "btn_garret", room_type::type_livingRoom,
                 "ui/common/decorationView/room_kt/room_kt"}));

// The study has an entry but no pieces and still counts as unlocked. The selected mark follows the
// room on screen, which is the living room after opening, so an unlocked room is not marked by
// that alone.
TEST_F(DecorationScreen, RoomSwitcherShowsLocksAndTheRoomShown) {
    PlayerData::m_playerDecorationsDic[room_type::type_study];
    DecorationMainView& v = openScreen();
    v.updateChangeRoomPanel();
    const struct {
        const char* button;
        bool unlocked, selected;
    } rows[] = {{"btn_living", true, true}, {"btn_bedroom", false, false}, {"btn_study", true, false},
                {"btn_garret", false, false}, {"btn_backyard", false, false}};
    for (const auto& r : rows) {
        engine::GameObject* btn = v.m_changeRoomPanel->find(r.button);
        EXPECT_EQ(interactable(btn), r.unlocked) << r.button;
        EXPECT_EQ(btn->find("img_lock")->activeSelf(), !r.unlocked) << r.button;
        EXPECT_EQ(btn->find("selected")->activeSelf(), r.selected) << r.button;
    }
}

TEST_F(DecorationScreen, TravelOpensFromThreePiecesInAnyRooms) {
    // With the sofa from SetUp this makes two pieces, one short of what travel needs.
    PlayerData::addDecoration(room_type::type_livingRoom, kRug);
    DecorationMainView& v = openScreen();
    click(v.node("bottomPanel/btn_travel"));
    frame();
    EXPECT_EQ(topMessage(), "<key_travel_locked>");
    // The refusal is checked in two ways: by the message on top and by the absence of the travel
    // view among the requested views.
    const std::vector<int> before = requestedSinceOpen();
    EXPECT_EQ(std::count(before.begin(), before.end(), zorv::ui_view_travel), 0);

    // The third piece goes into another room, so the test passes only if pieces are counted over
    // all rooms and not in the one shown.
    PlayerData::m_playerDecorationsDic[room_type::type_bedroom];
    PlayerData::addDecoration(room_type::type_bedroom, 6);
    click(v.node("bottomPanel/btn_travel"));
    const std::vector<int> after = requestedSinceOpen();
    EXPECT_EQ(std::count(after.begin(), after.end(), zorv::ui_view_travel), 1);
}

TEST_F(DecorationScreen, TheTravelBadgeFollowsAReachedBox) {
    DecorationMainView& v = openScreen();
    EXPECT_FALSE(v.node("bottomPanel/btn_travel/img_warning")->activeSelf());
    PlayerData::initTravel();
    zorv::Common::PlayerTravelPlace& place = PlayerData::m_playerPlaceDic[0];
    place.m_isTraveling = true;
    place.m_catId = 1;
    // m_boxTime is in minutes and m_time in seconds, so the journey stands exactly at its first
    // box: a box time of 10 gives 600 s. Reaching the time has to be enough, without passing it.
    place.m_time = 60.0 * GameData::m_travelPlaceDatas.find(0)->m_boxTime;
    // The screen is already open and its badge is off, so the change has to arrive through the
    // broadcast.
    zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_ADVENTURE_BOX);
    EXPECT_TRUE(v.node("bottomPanel/btn_travel/img_warning")->activeSelf());
}

// Succeeds plays to the end, Fails is started but reports a failure, and Missing has no video to
// start.
enum class Video { Succeeds, Fails, Missing };

class LoveAdvert : public DecoScreenTest, public ::testing::WithParamInterface<Video> {};

// Love starts at 100 rather than 0, so adding the reward can be told from overwriting the balance:
// 100 + 500 = 600. In the two unpaid cases the balance, the advert count, the bar and the save
// file must all stay untouched.
TEST_P(LoveAdvert, PaysOnlyAWatchedVideo) {
    const Video c = GetParam();
    PlayerData::setLove(100);
    DecorationMainView& v = openScreen();
    if (c == Video::Fails) ads->m_outcome = SimulatedAdService::Outcome::ShowFailed;
    if (c == Video::Missing) ads->setAvailable(false);
    click(v.m_topPanel->findDeep("btn_ads_diamond"));
    // A video that fails still counts as shown; only an unavailable one does not. finishVideo is
    // called just when there is something to finish.
    EXPECT_EQ(ads->showCount(), c == Video::Missing ? 0 : 1);
    if (ads->showCount() > 0) ads->finishVideo();
    settle(20);
    const bool paid = c == Video::Succeeds;
    EXPECT_DOUBLE_EQ(PlayerData::Love(), paid ? 600 : 100);
    EXPECT_EQ(PlayerData::m_loveAdsNum, paid ? 1 : 0);
    EXPECT_EQ(textOf(v.node("topPanel/coinbg/txt_num")), paid ? "600" : "100");
    // Passing true includes inactive objects, so an effect that was created but hidden would be
    // counted as well.
    EXPECT_EQ(v.gameObject().getComponentsInChildren<effectManager>(true).size(), paid ? 1u : 0u);
    // The payment is written to disk at once. The check works only as long as nothing before the
    // payment writes this file, so a save added to the opening of the screen would break the
    // unpaid cases.
    EXPECT_EQ(std::filesystem::exists(zorv::Global::mWritePath + "gamedata.assets"), paid);
    if (c == Video::Fails) {
        EXPECT_EQ(topMessage(), "<key_adsFailed>");
    }
    const std::vector<std::string> sent = analytics();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ads_love|param,1"), 1) << "sent whether or not a video played";
    // The callback is static and would outlive this advert, so it has to be cleared in all three
    // cases, even when no video was shown.
    EXPECT_FALSE(AdsScript::mVideoCallback);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoveAdvert, ::testing::Values(Video::Succeeds, Video::Fails, Video::Missing));

TEST_F(DecorationScreen, TheFifthAdvertPaysAndTheSixthIsRefused) {
    // One below the limit: the next advert is the last one paid, and the one after it must be
    // refused.
    PlayerData::m_loveAdsNum = zorv::Global::MAX_LOVE_ADSNUM - 1;
    DecorationMainView& v = openScreen();
    v.keyLoveAds();
    ads->finishVideo();
    settle(20);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 500);
    // At the limit the tap must stop before the advert service is reached, so showCount stays at
    // 1, the balance stays at 500 and the limit message appears.
    v.keyLoveAds();
    frame();
    EXPECT_EQ(ads->showCount(), 1);
    EXPECT_EQ(topMessage(), "<key_fiveLimite>");
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 500);
    const std::vector<std::string> sent = analytics();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ads_love|param,1"), 1) << "a refused tap sends nothing";
}

class AdvertButtonAnimation : public DecoScreenTest, public ::testing::WithParamInterface<int> {};

// Counts 0 and 4 leave adverts to watch, so the button has to be tweening; at 5 the limit is
// reached and it must stand still. 4 and 5 lie on either side of the boundary.
TEST_P(AdvertButtonAnimation, WaitsToDrawTheEyeOnlyWhileAdvertsAreLeft) {
    PlayerData::m_loveAdsNum = GetParam();
    DecorationMainView& v = openScreen();
    engine::GameObject* btn = v.m_topPanel->findDeep("btn_ads_diamond");
    EXPECT_EQ(engine::Tween::isTweening(btn->transform()), GetParam() < zorv::Global::MAX_LOVE_ADSNUM);
    // The other buttons keep their cycles whatever the count.
    EXPECT_TRUE(engine::Tween::isTweening(v.m_topPanel->findDeep("btn_wheel")->transform()));
}

INSTANTIATE_TEST_SUITE_P(Counts, AdvertButtonAnimation, ::testing::Values(0, 4, 5));

// The payment must not depend on the screen that asked for it. Once the other view is loaded, v
// must not be used any more, so the checks read only player data and the static callback. A count
// of 1 and a balance of 500 together show that the reward came once.
TEST_F(DecorationScreen, AVideoEndingAfterTheScreenClosedStillPaysOnce) {
    DecorationMainView& v = openScreen();
    v.keyLoveAds();
    zorv::UI::UIManager::loadView(zorv::ui_view_GameUI, nullptr); // the screen goes while the video plays
    settle(5);
    ads->finishVideo();
    settle(20);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 500);
    EXPECT_EQ(PlayerData::m_loveAdsNum, 1);
    EXPECT_FALSE(AdsScript::mVideoCallback);
}

} // namespace
} // namespace decoscreentest
