/*
 * Tests the handbook's picture pages and the viewer that opens from them. A test puts its picture
 * table and collected ids into the static game and player data, opens the page, then acts through
 * button taps and reads the result from the nodes. That data has to be in place before the page
 * opens. A page holds six cells, so cell k of page p stands for picture p * 6 + k. The later tests
 * follow a share from the viewer to the diamonds and the two daily flags, which the handbook and
 * the viewer have in common.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/PlayerPrefs.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "tests/story/HandbookFixture.h"

namespace handbooktest {
namespace {

using Outcome = zorv::SimulatedSocialNetwork::Outcome;

// The viewer helpers search for the dialog again on each call and keep no pointer, so a viewer
// that has closed shows up as null.
class TravelPictures : public HandbookTest {
protected:
    // k is the cell's place on the current page, 0 to 5, not the picture's id.
    static std::string pic(int k) { return "picRoot/picList/pic" + std::to_string(k); }
    ArchiveView* openPictures() {
        ArchiveView* view = openHandbook();
        tap(view, "bg/picBtn");
        return view;
    }
    static WatchPicView* viewer() {
        engine::GameObject* o = engine::GameObject::findGlobal("WatchPicDialog(Clone)");
        return o ? o->getComponent<WatchPicView>() : nullptr;
    }
    // Paths start below Canvas/Panel/bg. The result is null when no viewer is open as well as when
    // the node is missing.
    static engine::GameObject* viewerNode(std::string_view path) {
        WatchPicView* v = viewer();
        engine::GameObject* bg = v ? v->gameObject().find("Canvas/Panel/bg") : nullptr;
        return bg ? bg->find(path) : nullptr;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on after it.
    void tapViewer(std::string_view path) {
        engine::GameObject* o = viewerNode(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->onClick().invoke();
    }
    enum class Cell { ComingSoon, Locked, Unlocked };
    // The order matters: the coming-soon mark is tested before the lock, and a cell showing
    // neither counts as unlocked.
    static Cell stateOf(ArchiveView* view, int k) {
        if (shown(view, pic(k) + "/img_comingsoon")) return Cell::ComingSoon;
        return shown(view, pic(k) + "/img_lock") ? Cell::Locked : Cell::Unlocked;
    }
};

// page is the number of taps on the next button, and cells holds one letter for each of the six
// cells.
struct PicPageCase {
    const char* name;
    int rows;
    std::vector<int> collected;
    int page;
    std::vector<char> cells; // c coming soon, l locked, u unlocked
};

class TravelPicturePage : public TravelPictures, public ::testing::WithParamInterface<PicPageCase> {};

TEST_P(TravelPicturePage, ShowsEachCellLockedUnlockedOrComingSoon) {
    const PicPageCase& c = GetParam();
    pictures(c.rows);
    PlayerData::m_playerTravelCollectList = c.collected;
    ArchiveView* view = openPictures();
    for (int i = 0; i < c.page; ++i) tap(view, "picRoot/nextBtn");
    // Stops here if the taps did not reach the page, since the cell checks would then describe
    // another one.
    ASSERT_EQ(view->m_pageIdx, c.page);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        const Cell want = c.cells[static_cast<std::size_t>(k)] == 'c'   ? Cell::ComingSoon
                          : c.cells[static_cast<std::size_t>(k)] == 'l' ? Cell::Locked
                                                                        : Cell::Unlocked;
        EXPECT_EQ(stateOf(view, k), want);
        // Holds for unlocked cells too: a collected id alone does not bring up the new mark.
        EXPECT_FALSE(shown(view, pic(k) + "/img_new"));
    }
}

// On the last page of the full table the first cell is picture 2 * 6 = 12, so the collected ids 12
// and 17 unlock cells 0 and 5. With three rows, saved ids 5 and 40 have no picture: cell 5 stays
// coming soon and nothing else changes.
INSTANTIATE_TEST_SUITE_P(
    , TravelPicturePage,
    ::testing::Values(PicPageCase{"FourPicturesFirstPage", 4, {2}, 0, {'l', 'l', 'u', 'l', 'c', 'c'}},
                      PicPageCase{"FourPicturesSecondPage", 4, {2}, 1, {'c', 'c', 'c', 'c', 'c', 'c'}},
                      PicPageCase{"FourPicturesThirdPage", 4, {2}, 2, {'c', 'c', 'c', 'c', 'c', 'c'}},
                      PicPageCase{"FullTableLastPage", 18, {12, 17}, 2, {'u', 'l', 'l', 'l', 'l', 'u'}},
                      PicPageCase{"EmptyTable", 0, {}, 0, {'c', 'c', 'c', 'c', 'c', 'c'}},
                      PicPageCase{"SavedIdsPastTheTable", 3, {5, 40}, 0, {'l', 'l', 'l', 'c', 'c', 'c'}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TravelPictures, AGapInThePictureTableWaitsAsComingSoon) {
    pictures(6);
    // Replaces the table just made by pictures(6) with one that has a hole in the middle.
    GameData::m_travelCollectDatas = {};
    for (int id : {0, 1, 3, 4, 5}) { // row 2 is missing, the last key is still 5
        zorv::Common::TravelCollectData row;
        row.m_id = id;
        row.m_imgName = "ui/common/travelView/pic_0";
        GameData::m_travelCollectDatas.insert(id, row);
    }
    // Picture 2 is collected, so only its missing row can explain the coming-soon state: the row
    // is needed before the collected list counts.
    PlayerData::m_playerTravelCollectList = {2};
    ArchiveView* view = openPictures();
    EXPECT_EQ(stateOf(view, 2), Cell::ComingSoon);
    tap(view, pic(2) + "/img_icon");
    // A viewer would be looked up after this frame, so the null below means that the tap opened
    // none.
    frame();
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(TravelPictures, AnUnlockedPictureOpensTheViewerOnItAndALockedOneDoesNothing) {
    pictures(12);
    PlayerData::m_playerTravelCollectList = {2, 6};
    ArchiveView* view = openPictures();
    // Picture 1 is not in the collected list, so this is the tap on a locked cell.
    tap(view, pic(1) + "/img_icon");
    frame();
    EXPECT_EQ(viewer(), nullptr);
    tap(view, pic(2) + "/img_icon");
    frame();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->m_id, 2);
    auto* image = viewerNode("img_icon")->getComponent<engine::Image>();
    EXPECT_EQ(image->sprite()->path, "ui/common/travelView/pic_2");
    EXPECT_EQ(image->gameObject().getComponent<engine::RectTransform>()->sizeDelta(), engine::Vec2(360, 240));
    tapViewer("Button");
    // Closing takes time; the viewer is expected to be gone within half a second, not at once.
    wait(0.5f);
    EXPECT_EQ(viewer(), nullptr);

    // Cell 0 of page 1 is picture 6 (unlocked); back on page 0 cell 0 is
    // picture 0, locked: the tap from page 1 must not linger.
    tap(view, "picRoot/nextBtn");
    tap(view, "picRoot/lastBtn");
    tap(view, pic(0) + "/img_icon");
    frame();
    EXPECT_EQ(viewer(), nullptr);
    tap(view, "picRoot/nextBtn");
    // The same cell node as in the tap before, but on page 1 it stands for picture 1 * 6 + 0 = 6.
    tap(view, pic(0) + "/img_icon");
    frame();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->m_id, 6);
}

// An id without a row is logged and still yields a viewer whose close button works, so a caller
// gets no null for it.
TEST_F(TravelPictures, AViewerOnAnUnknownPictureStillOpensAndCloses) {
    engine::LogCapture log;
    WatchPicView* v = WatchPicView::showMsg(99);
    ASSERT_NE(v, nullptr);
    frame();
    EXPECT_TRUE(log.contains("no picture 99"));
    tapViewer("Button");
    wait(0.5f);
    EXPECT_EQ(viewer(), nullptr);
}

// The two booleans preset the daily flags of the handbook and the viewer; paid is the diamond
// total after the first share.
struct ViewerShareCase {
    const char* name;
    bool handbookPaidToday;
    bool viewerPaidToday;
    Outcome upload;
    // In the cases below this follows the handbook's flag alone: once that is set the hint is
    // hidden, even where the viewer still pays 10.
    bool hint;
    int paid;
};

class TravelPictureShare : public TravelPictures, public ::testing::WithParamInterface<ViewerShareCase> {};

TEST_P(TravelPictureShare, PaysEachDailyFlagOnce) {
    const ViewerShareCase& c = GetParam();
    // Both flags are set before the page and the viewer open, because the hint is checked before
    // anything is shared.
    PlayerData::m_shareRewardCompound = c.handbookPaidToday;
    PlayerData::m_shareRewardTravel = c.viewerPaidToday;
    social->m_uploadOutcome = c.upload;
    PlayerData::m_playerTravelCollectList = {0};
    ArchiveView* view = openPictures();
    tap(view, pic(0) + "/img_icon");
    frame();
    WatchPicView* v = viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(viewerNode("btn_share/eft_diamond")->activeSelf(), c.hint);
    if (c.hint) {
        // The hint's animation is looked for only after 1.5 seconds, not as soon as the viewer
        // opens.
        wait(1.5f);
        EXPECT_TRUE(engine::Tween::isTweening(viewerNode("btn_share/eft_diamond")->transform()));
    }
    shareVia(v, "btn_share");
    EXPECT_EQ(PlayerData::Diamond(), c.paid);
    // A paying share in the viewer also uses up the handbook's flag, while a failed upload leaves
    // it as it was.
    EXPECT_TRUE(PlayerData::m_shareRewardCompound == (c.handbookPaidToday || c.paid > 0));
    if (c.paid > 0) {
        EXPECT_FALSE(viewerNode("btn_share/eft_diamond")->activeSelf());
        // The viewer's flag must reach the stored preferences as 1, not just the static in memory.
        EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kShareRewardTravel, 0), 1);
    }

    // A second share the same day pays nothing more.
    social->m_uploadOutcome = Outcome::Success;
    // Compared with the total at this point, so the check holds for the 20 and the 10 case alike.
    const int before = PlayerData::Diamond();
    if (c.paid > 0) {
        shareVia(v, "btn_share");
        EXPECT_EQ(PlayerData::Diamond(), before);
    }
}

// Each unset flag is worth 10: with neither paid the share gives 10 + 10 = 20, with only the
// handbook paid it gives 10. A failed upload gives 0 although both flags are open.
INSTANTIATE_TEST_SUITE_P(, TravelPictureShare,
                         ::testing::Values(ViewerShareCase{"NeitherPaidBothPay", false, false, Outcome::Success, true, 20},
                                           ViewerShareCase{"HandbookPaidViewerStillPays", true, false, Outcome::Success,
                                                           false, 10},
                                           ViewerShareCase{"BothPaidNothing", true, true, Outcome::Success, false, 0},
                                           ViewerShareCase{"UploadFailsPaysNothing", false, false, Outcome::Error, true,
                                                           0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TravelPictures, AClosedViewerNoLongerPays) {
    // Opened directly, without the handbook page, so this test opens no other screen that could
    // react to the share.
    WatchPicView::showMsg(0);
    frame();
    tapViewer("Button");
    wait(0.5f);
    // The broadcast below proves something only if the viewer is really gone.
    ASSERT_EQ(viewer(), nullptr);
    // Sent by hand in place of a finished share; the unchanged flag and diamonds show that the
    // closed viewer no longer reacts to it.
    zorv::BroadcastCenter::BoradCast("share_success");
    EXPECT_FALSE(PlayerData::m_shareRewardTravel);
    EXPECT_EQ(PlayerData::Diamond(), 0);
}

} // namespace
} // namespace handbooktest
