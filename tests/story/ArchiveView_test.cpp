/*
 * Walks through the handbook's three tabs as a player does and checks what each cell shows for
 * reached and locked cats. A test sets progress with reach and accessories in the player data,
 * opens the view, and then taps nodes by path. Cells are addressed by their position on the page,
 * so the cat behind a cell is the position plus the page times the page size, nine for cats and
 * five for accessories. The later tests cover the accessory switches, the cat card and the share
 * reward, which hangs on a flag for the day and on a broadcast.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/config/CatData.h"
#include "data/config/Global.h"
#include "data/player/PlayerPrefs.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "framework/widgets/CustomText.h"
#include "engine/transform.h"
#include "tests/story/HandbookFixture.h"

namespace handbooktest {
namespace {

using Outcome = zorv::SimulatedSocialNetwork::Outcome;

class Handbook : public HandbookTest {
protected:
    // k is the place on the page, 0 to 8, not the cat's id.
    static std::string cell(int k) { return "catPhoto/catList/cat" + std::to_string(k); }
    static std::string shipin(int k) { return "shipinPhoto/shipinList/cat" + std::to_string(k); }
    // Counts from the page shown now, so it reaches the given page only when the tab stands on its
    // first one.
    void pageTo(ArchiveView* view, const char* tab, int page) {
        for (int i = 0; i < page; ++i) tap(view, std::string(tab) + "/nextBtn");
    }
    // Gives null when the holder is missing or empty, which the tests read as no figure being
    // drawn.
    static engine::SkeletonGraphic* figureIn(zorv::UI::BaseUI* view, const std::string& path) {
        engine::GameObject* holder = node(view, path + "/catitem");
        if (!holder || holder->childCount() == 0) return nullptr;
        return holder->child(0)->getComponent<engine::SkeletonGraphic>();
    }
    // The accessory of cat c's first slot.
    static int firstAccessory(int cat) { return BaseData::m_catDatas.find(cat)->getShiping(0); }
    // The alpha of the figure's attachment that draws slot 0's accessory, -1 without one.
    static float firstSlotAlpha(engine::SkeletonGraphic* figure) {
        const auto* row = GameData::m_ornamentData.find(0);
        if (!figure || !row) return -1;
        // Only region attachments count, and one matches when its path occurs in the texture text
        // of the accessory row. The first match decides.
        for (engine::Attachment* a : figure->skeleton().skinAttachments("default"))
            if (a->isRegion() && row->m_catTex.find(a->path()) != std::string::npos) return a->alpha;
        // Kept apart from 0, which means that the attachment exists but is switched off.
        return -1;
    }
};

struct CatPageCase {
    const char* name;
    int reached;
    int page;
};

class HandbookCatPage : public Handbook, public ::testing::WithParamInterface<CatPageCase> {};

// reached is the highest cat reached and is itself included, so 3 means the four cats 0 to 3.
TEST_P(HandbookCatPage, ShowsReachedCatsAndShadowsTheRest) {
    const CatPageCase& c = GetParam();
    reach(c.reached);
    ArchiveView* view = openHandbook();
    pageTo(view, "catPhoto", c.page);
    ASSERT_EQ(view->m_pageIdx, c.page);
    for (int k = 0; k < 9; ++k) {
        // On page 1, cell 4 is cat 13; on page 3, cell 8 would be cat 35.
        const int id = k + c.page * 9;
        SCOPED_TRACE("cat " + std::to_string(id));
        // There are 35 cats with ids 0 to 34, so the last page has a single empty place.
        if (id >= 35) {
            EXPECT_FALSE(shown(view, cell(k))) << "no cat past the last level";
            continue;
        }
        ASSERT_TRUE(shown(view, cell(k)));
        EXPECT_EQ(text(view, cell(k) + "/num"), std::to_string(id + 1));
        const bool reached = id <= c.reached;
        EXPECT_EQ(spriteOf(view, cell(k) + "/icon"),
                  (reached ? "ui/cat/cat_" : "ui/catShadow/cat_") + std::to_string(id));
        EXPECT_EQ(shown(view, cell(k) + "/name"), reached);
        // The name is filled in for locked cats too and merely hidden.
        EXPECT_EQ(text(view, cell(k) + "/name"), "Cat number " + std::to_string(id));
        // Going by what is shown, lock marks a reached cat, while unlock and suo mark one not yet
        // reached.
        EXPECT_EQ(shown(view, cell(k) + "/lock"), reached);
        EXPECT_EQ(shown(view, cell(k) + "/unlock"), !reached);
        EXPECT_EQ(shown(view, cell(k) + "/suo"), !reached);
    }
}

// BoundaryOnSecondPage puts the change inside a page: cells 0 to 4 are cats 9 to 13 and reached,
// cells 5 to 8 are cats 14 to 17 and in shadow.
INSTANTIATE_TEST_SUITE_P(, HandbookCatPage,
                         ::testing::Values(CatPageCase{"FourReachedFirstPage", 3, 0},
                                           CatPageCase{"FourReachedLastPage", 3, 3},
                                           CatPageCase{"AllReachedLastPage", 34, 3},
                                           CatPageCase{"FirstCatOnlySecondPage", 0, 1},
                                           CatPageCase{"BoundaryOnSecondPage", 13, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// 35 cats at nine a page make four pages with indexes 0 to 3, so going back from 0 leads to 3 and
// on from 3 to 0.
TEST_F(Handbook, PagesWrapBothWaysAndTheDotsFollow) {
    ArchiveView* view = openHandbook();
    tap(view, "catPhoto/lastBtn");
    EXPECT_EQ(view->m_pageIdx, 3) << "before the first page comes the last";
    tap(view, "catPhoto/nextBtn");
    EXPECT_EQ(view->m_pageIdx, 0) << "after the last page comes the first";
    // Moves to page 1, so dot 1 is the one that must stand out.
    tap(view, "catPhoto/nextBtn");
    for (int k = 0; k < 4; ++k) {
        const std::string dot = "catPhoto/pageList/dot" + std::to_string(k);
        if (k == 1) {
            EXPECT_EQ(spriteOf(view, dot), "ui/common/archiveView/003");
            EXPECT_EQ(sizeOf(view, dot), engine::Vec2(28, 28)) << "the current dot at its native size";
        } else {
            EXPECT_EQ(spriteOf(view, dot), "ui/common/archiveView/001");
            EXPECT_EQ(sizeOf(view, dot), engine::Vec2(23, 21));
        }
    }
}

// The pages follow the number of cat levels: a level past the last full page
// gets a page of its own on both tabs.
TEST_F(Handbook, ALevelPastTheLastFullPageGetsAPageOnBothTabs) {
    // The count is global, so it is kept here and put back at the end for the tests that follow.
    const int levels = zorv::Global::m_catTypeNum;
    // Set before opening. 37 is one more than four full pages of nine and two more than seven full
    // pages of five, so both tabs need one further page.
    zorv::Global::m_catTypeNum = 37;
    ArchiveView* view = openHandbook();
    tap(view, "catPhoto/lastBtn");
    EXPECT_EQ(view->m_pageIdx, 4) << "37 cats need five pages of nine";
    tap(view, "bg/decorationBtn");
    // The new tab starts on page 0, so one step back lands on its last page.
    tap(view, "shipinPhoto/lastBtn");
    EXPECT_EQ(view->m_pageIdx, 7) << "37 cats need eight pages of five";
    zorv::Global::m_catTypeNum = levels;
}

// The subtitle under the tabs said the Cats text on every tab.
TEST_F(Handbook, TheSubtitleTellsWhatTheTabShownCollects) {
    ArchiveView* view = openHandbook();
    // Compares the message key instead of the text, so the result does not depend on the language
    // loaded.
    auto key = [&] { return node(view, "bg/tip")->getComponent<zorv::UI::CustomText>()->m_msgTextKey; };
    EXPECT_EQ(key(), "key_archive_tip");
    tap(view, "bg/decorationBtn");
    EXPECT_EQ(key(), "key_archive_tip_shipin");
    tap(view, "bg/picBtn");
    EXPECT_EQ(key(), "key_archive_tip_pics");
    tap(view, "bg/catBtn");
    EXPECT_EQ(key(), "key_archive_tip");
}

TEST_F(Handbook, ATabSwitchStartsThatTabOnItsFirstPage) {
    reach(10);
    ArchiveView* view = openHandbook();
    // Leaves the cat tab on page 2, as a page index carried over to the next tab would otherwise
    // go unseen.
    pageTo(view, "catPhoto", 2);
    tap(view, "bg/decorationBtn");
    EXPECT_EQ(view->m_tab, ArchiveView::Tab::Accessories);
    EXPECT_EQ(view->m_pageIdx, 0);
    EXPECT_FALSE(shown(view, "catPhoto"));
    EXPECT_TRUE(shown(view, "shipinPhoto"));
    EXPECT_FALSE(shown(view, "picRoot"));
    EXPECT_TRUE(figureIn(view, shipin(0))) << "cat 0 of accessories page 0";
    // The tab shown has the button picture btn01 and its own icon variant; the others have btn.
    // For the cat tab the icon goes from maomi back to xiaomao when it is chosen again.
    EXPECT_EQ(spriteOf(view, "bg/decorationBtn"), "ui/common/archiveView/btn01");
    EXPECT_EQ(spriteOf(view, "bg/decorationBtn/icon"), "ui/common/archiveView/lingdang2");
    EXPECT_EQ(spriteOf(view, "bg/catBtn"), "ui/common/archiveView/btn");
    EXPECT_EQ(spriteOf(view, "bg/catBtn/icon"), "ui/common/archiveView/maomi");
    // Seven accessory pages: the last one is reached backwards from the first.
    tap(view, "shipinPhoto/lastBtn");
    EXPECT_EQ(view->m_pageIdx, 6);
    tap(view, "bg/catBtn");
    EXPECT_EQ(view->m_pageIdx, 0);
    EXPECT_EQ(spriteOf(view, "bg/catBtn/icon"), "ui/common/archiveView/xiaomao");
    EXPECT_TRUE(shown(view, "catPhoto"));
}

TEST_F(Handbook, AReachedCatOpensItsCardAndALockedOneDoesNot) {
    reach(3);
    ArchiveView* view = openHandbook();
    tap(view, cell(5) + "/icon");
    EXPECT_FALSE(shown(view, "catDes")) << "cat 5 is not reached";
    tap(view, cell(2) + "/icon");
    ASSERT_TRUE(shown(view, "catDes"));
    EXPECT_EQ(text(view, "catDes/card/bg/name"), "Cat number 2") << "the cat's own name";
    EXPECT_EQ(text(view, "catDes/card/bg/des"), BaseData::m_catDatas.find(2)->m_describ);
    EXPECT_FALSE(text(view, "catDes/card/bg/des").empty());
    EXPECT_FALSE(shown(view, "catDes/card/bg/icon"));
    // Read right after the tap, before a frame has passed, while the card is still at scale 0. The
    // wait below lets it grow to full size.
    EXPECT_EQ(node(view, "catDes/card")->transform().localScale().x, 0.0f) << "it grows from nothing";
    engine::SkeletonGraphic* figure = figureIn(view, "catDes/card/bg");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->skeletonData()->name(), "cat_2");
    wait(0.4f);
    EXPECT_FLOAT_EQ(node(view, "catDes/card")->transform().localScale().x, 1.0f);

    // The card is reused: closing and opening another cat shows that cat.
    tap(view, "catDes/card/closeBtn");
    EXPECT_FALSE(shown(view, "catDes"));
    tap(view, cell(3) + "/icon");
    // Exactly one child shows that the figure of cat 2 was taken away and not left below the new
    // one.
    EXPECT_EQ(node(view, "catDes/card/bg/catitem")->childCount(), 1u);
    EXPECT_EQ(figureIn(view, "catDes/card/bg")->skeletonData()->name(), "cat_3");
    EXPECT_EQ(text(view, "catDes/card/bg/name"), "Cat number 3");
    EXPECT_EQ(text(view, "catDes/card/bg/des"), BaseData::m_catDatas.find(3)->m_describ);
}

// The same cell object serves each page. If the tap set for cat 0 stayed on it after the page
// changed, the card of cat 0 would open here.
TEST_F(Handbook, ACellRedrawnAsLockedLosesItsTapToTheCard) {
    // Page 0 cell 0 is cat 0 (reached), page 1 cell 0 is cat 9 (not reached).
    reach(4);
    ArchiveView* view = openHandbook();
    pageTo(view, "catPhoto", 1);
    tap(view, cell(0) + "/icon");
    EXPECT_FALSE(shown(view, "catDes"));
}

TEST_F(Handbook, AccessoriesShowOwnedSwitchesAndLocks) {
    reach(5);
    const int a0 = firstAccessory(0);
    const int a1 = BaseData::m_catDatas.find(0)->getShiping(1);
    // A positive value is an accessory that is worn, a negative one is owned but switched off, and
    // an accessory without an entry is not owned.
    PlayerData::m_ornamentData[a0] = 2;  // worn
    PlayerData::m_ornamentData[a1] = -1; // owned, switched off
    ArchiveView* view = openHandbook();
    tap(view, "bg/decorationBtn");

    const std::string c0 = shipin(0);
    // Owned accessories count whether worn or not, so the two entries above give 2 of 3.
    EXPECT_EQ(text(view, c0 + "/getNum"), "2/3");
    EXPECT_TRUE(shown(view, c0 + "/rewIcon"));
    EXPECT_EQ(spriteOf(view, c0 + "/rewIcon"), "ui/common/battle_gold_1");
    const CatData& cat0 = *BaseData::m_catDatas.find(0);
    const float bonus = PlayerData::GetOrnamentsBuffByCatData(cat0);
    EXPECT_GT(bonus, 0.0f);
    EXPECT_EQ(text(view, c0 + "/addRate").back(), '%');
    // stof stops at the percent sign, so the text compares as a number.
    EXPECT_FLOAT_EQ(std::stof(text(view, c0 + "/addRate")), bonus);
    EXPECT_FALSE(shown(view, c0 + "/icon")) << "a reached cat shows its figure, not its picture";
    EXPECT_TRUE(figureIn(view, c0));
    // Slot 0 worn, slot 1 switched off though owned, slot 2 not owned.
    EXPECT_TRUE(shown(view, c0 + "/dj0/icon"));
    // The picture number is the accessory id modulo 3 plus 1, which runs from 1 to 3; an id
    // divisible by 3 gives shipin1.
    EXPECT_EQ(spriteOf(view, c0 + "/dj0/icon"), "ui/common/shipin/cat1_shipin" + std::to_string(a0 % 3 + 1));
    EXPECT_FALSE(shown(view, c0 + "/dj0/lock"));
    EXPECT_FALSE(shown(view, c0 + "/dj1/icon"));
    EXPECT_TRUE(shown(view, c0 + "/dj1/lock"));
    EXPECT_TRUE(shown(view, c0 + "/dj2/lock"));
    // A tap on a slot that is not owned must not give the accessory away.
    tap(view, c0 + "/dj2");
    EXPECT_FALSE(PlayerData::isHasOrnamentData(BaseData::m_catDatas.find(0)->getShiping(2)));

    // A locked cat: shadow, no bonus, every slot locked.
    tap(view, "shipinPhoto/nextBtn");
    // Place 1 on page 1 is 1 + 1 * 5 = 6, the first cat past the reached cat 5.
    const std::string c6 = shipin(1); // cat 6 on page 1
    EXPECT_TRUE(shown(view, c6 + "/icon"));
    EXPECT_EQ(spriteOf(view, c6 + "/icon"), "ui/catShadow/cat_6");
    EXPECT_FALSE(shown(view, c6 + "/rewIcon"));
    EXPECT_FALSE(shown(view, c6 + "/addRate"));
    EXPECT_EQ(text(view, c6 + "/getNum"), "0/3");
    EXPECT_FALSE(figureIn(view, c6));
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(shown(view, c6 + "/dj" + std::to_string(s) + "/lock"));
}

// Taps the same switch off and on again. Ownership must survive both taps, while the slot icon,
// the lock and the attachment on the figure follow the switch.
TEST_F(Handbook, ASwitchTogglesTheAccessoryAndItsAttachmentWithoutSaving) {
    reach(2);
    const int a0 = firstAccessory(1);
    PlayerData::m_ornamentData[a0] = 1;
    ArchiveView* view = openHandbook();
    tap(view, "bg/decorationBtn");
    const std::string c1 = shipin(1);
    EXPECT_FLOAT_EQ(firstSlotAlpha(figureIn(view, c1)), 1.0f) << "the worn accessory shows on the figure";
    tap(view, c1 + "/dj0");
    EXPECT_FALSE(PlayerData::isOpenOrnamentLevel(a0));
    EXPECT_FLOAT_EQ(firstSlotAlpha(figureIn(view, c1)), 0.0f) << "switched off, it leaves the figure";
    EXPECT_TRUE(PlayerData::isHasOrnamentData(a0));
    EXPECT_FALSE(shown(view, c1 + "/dj0/icon"));
    EXPECT_TRUE(shown(view, c1 + "/dj0/lock")) << "switched off shows the lock though owned";
    tap(view, c1 + "/dj0");
    EXPECT_TRUE(PlayerData::isOpenOrnamentLevel(a0));
    EXPECT_TRUE(shown(view, c1 + "/dj0/icon"));
    EXPECT_FLOAT_EQ(firstSlotAlpha(figureIn(view, c1)), 1.0f);
    // The switch changes the player data in memory; no save file may appear from it.
    EXPECT_FALSE(std::filesystem::exists(zorv::Global::mWritePath + "gamedata.assets"));
}

TEST_F(Handbook, FromTheDecorationScreenReachedCatsShowTheirLoveBonus) {
    reach(3);
    PlayerData::m_ornamentData[firstAccessory(0)] = 3;
    // With equal rates the love and gold bonus could not be told apart, and the last check would
    // prove nothing.
    GameData::m_ornamentData.find(firstAccessory(0))->m_loveRate = 2.5f; // apart from its gold rate
    ArchiveView* view = openHandbook(true);
    EXPECT_TRUE(view->isFromDecoration);
    tap(view, "bg/decorationBtn");
    const std::string c0 = shipin(0);
    EXPECT_EQ(spriteOf(view, c0 + "/rewIcon"), "ui/common/life");
    EXPECT_FLOAT_EQ(node(view, c0 + "/rewIcon")->transform().localScale().x, 0.5f);
    const float love = PlayerData::GetOrnamentsLoveBuffByCatData(*BaseData::m_catDatas.find(0));
    EXPECT_FLOAT_EQ(std::stof(text(view, c0 + "/addRate")), love);
    EXPECT_NE(love, PlayerData::GetOrnamentsBuffByCatData(*BaseData::m_catDatas.find(0)));
}

TEST_F(Handbook, CatsMissingFromTheTableAreHiddenNotCrashed) {
    // Leaves only cats 0 to 2 in the table while the number of levels stays as it was, so the
    // pages still ask for cats that have no row.
    BaseData::m_catDatas = {};
    for (int id = 0; id < 3; ++id) {
        CatData cat;
        cat.m_id = id;
        cat.m_icon = "ui/cat/cat_" + std::to_string(id);
        BaseData::m_catDatas.insert(id, cat);
    }
    reach(2);
    ArchiveView* view = openHandbook();
    EXPECT_TRUE(shown(view, cell(2)));
    EXPECT_FALSE(shown(view, cell(3)));
    tap(view, "bg/decorationBtn");
    EXPECT_TRUE(shown(view, shipin(2)));
    EXPECT_FALSE(shown(view, shipin(3)));
    // Called directly, because a hidden cell cannot be tapped. An id without a row must leave the
    // card closed.
    view->showCatCard(30);
    EXPECT_FALSE(shown(view, "catDes"));
}

// How the upload ends and how many diamonds the first try must bring.
struct ShareCase {
    const char* name;
    Outcome upload;
    int paid;
};

class HandbookShare : public Handbook, public ::testing::WithParamInterface<ShareCase> {};

// The first share pays 10 only when the upload succeeds. The second one succeeds in each case: it
// pays the 10 after an error or a cancel and nothing after a success, so the balance is 10 either
// way.
TEST_P(HandbookShare, TheFirstConfirmedShareOfTheDayPaysOnce) {
    reach(3);
    social->m_uploadOutcome = GetParam().upload;
    ArchiveView* view = openHandbook();
    tap(view, cell(1) + "/icon");
    EXPECT_FALSE(shown(view, "catDes/card/shareBtn/eft_diamond")) << "the hint is kept hidden";
    shareVia(view, "catDes/card/shareBtn");
    ASSERT_EQ(social->posts().size(), 1u);
    EXPECT_EQ(social->posts()[0].graphPath, "me/photos");
    EXPECT_EQ(PlayerData::Diamond(), GetParam().paid);
    EXPECT_EQ(PlayerData::m_shareRewardCompound, GetParam().paid > 0);
    // The flag is also stored in the preferences, as 1 or 0, so the day's payment is remembered
    // beyond the player data in memory.
    EXPECT_EQ(engine::Prefs::getInt(PlayerPrefs::kShareRewardCompound, 0), GetParam().paid > 0 ? 1 : 0);
    EXPECT_FALSE(PlayerData::m_shareRewardTravel) << "the viewer's flag is its own";

    social->m_uploadOutcome = Outcome::Success;
    shareVia(view, "catDes/card/shareBtn");
    EXPECT_EQ(PlayerData::Diamond(), 10) << "whatever the first try did, the day pays 10 once";
    // A further success broadcast on the same day must not pay either.
    zorv::BroadcastCenter::BoradCast("share_success");
    EXPECT_EQ(PlayerData::Diamond(), 10);
}

INSTANTIATE_TEST_SUITE_P(, HandbookShare,
                         ::testing::Values(ShareCase{"UploadSucceeds", Outcome::Success, 10},
                                           ShareCase{"UploadFails", Outcome::Error, 0},
                                           ShareCase{"PlayerCancels", Outcome::Cancelled, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Handbook, TheRewardWaitsForTheNextDayAndAClosedHandbookHearsNothing) {
    // Set before opening, so the success broadcast finds the reward already used up.
    PlayerData::m_shareRewardCompound = true; // the new-cat dialog paid today already
    ArchiveView* view = openHandbook();
    zorv::BroadcastCenter::BoradCast("share_success");
    EXPECT_EQ(PlayerData::Diamond(), 0);
    tap(view, "catPhoto/closeBtn");
    wait(0.5f);
    // The view must really be gone, or the last check would say nothing about a closed handbook.
    ASSERT_EQ(engine::GameObject::findGlobal("ArchiveView(Clone)"), nullptr);
    // With the flag cleared a handbook that still listened would pay now, so a balance of 0 shows
    // that closing ended its subscription.
    PlayerData::m_shareRewardCompound = false; // the daily reset
    zorv::BroadcastCenter::BoradCast("share_success");
    EXPECT_EQ(PlayerData::Diamond(), 0);
}

// Each tab has a close button below its own root. The wait lets the closed view go before the next
// round opens a new one; the cat tab's button is used in the test above.
TEST_F(Handbook, EveryTabCanCloseTheHandbook) {
    for (const char* tab : {"bg/decorationBtn", "bg/picBtn"}) {
        ArchiveView* view = openHandbook();
        tap(view, tab);
        const std::string root = std::string(tab) == "bg/picBtn" ? "picRoot" : "shipinPhoto";
        tap(view, root + "/closeBtn");
        wait(0.5f);
        EXPECT_EQ(engine::GameObject::findGlobal("ArchiveView(Clone)"), nullptr) << root;
    }
}

} // namespace
} // namespace handbooktest
