// The shelf restyling dialog over the board: entering and leaving the
// board's restyling mode, selecting shelves by tap and stroke, restyling them
// (item, name and place kept, the upright above following the outer frame),
// choosing a background, and both choices surviving a save and a load.
#include <algorithm>
#include <string>
#include <vector>

#include "data/config/GameLoader.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/bus/DataBundle.h"
#include "game/board/ModifyView.h"
#include "game/board/RackEditData.h"
#include "game/board/RackSprite.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/NodeList.h"

namespace hudtest {
namespace {

// Plays the restyling dialog against the board and checks that the two agree on mode, selection
// and looks. openDialog() puts the dialog over the main screen; tapStages() and the press, dragTo
// and release helpers select shelves on the board, while click() and clickItem() work the dialog's
// buttons. A chosen style goes to the selected shelves, whose objects are replaced and stay
// selected, and the player's cells keep the style id for saving. Within the dialog the mode runs
// only on the style page, so changing page or closing must clear marks and selection on both
// sides.
class RestyleTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Registered before a test opens the dialog or sends a restyling request itself.
        zorv::BroadcastCenter::registerBroadcast(BaseData::BROADCAST_Notify_Rackmodify);
        BaseData::m_gameBgDatas = {};
        // A fatal failure in SetUp skips the test body, so no test goes on after the background
        // table failed to load.
        ASSERT_TRUE(zorv::Common::GameLoader::ParserBackGround(BaseData::m_gameBgDatas));
        PlayerDataBase::m_curUsedBgIdx = 0;
        completeAllSteps();
    }
    void TearDown() override {
        // The table is static and would otherwise carry over into the next test.
        BaseData::m_gameBgDatas = {};
        HudTest::TearDown();
    }

    // The main screen over the board, then the dialog, started.
    ModifyView& openDialog() {
        open();
        auto* view = dynamic_cast<ModifyView*>(zorv::UI::UIManager::LoadDialg(zorv::ui_view_ModifyView, nullptr));
        // ASSERT_NE returns without a value, which a function returning a reference cannot do, so
        // this check is an EXPECT.
        EXPECT_NE(view, nullptr);
        frame();
        frame();
        return *view;
    }

    // Calls the button's handlers directly, with no pointer position or raycast. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    static void click(ModifyView& v, const char* button) {
        engine::GameObject* b = v.m_root->find(button);
        ASSERT_NE(b, nullptr) << button;
        b->getComponent<engine::Button>()->onClick().invoke();
    }
    static void clickItem(ModifyView& v, const char* content, int id) {
        engine::GameObject* item = v.itemOf(content, id);
        ASSERT_NE(item, nullptr) << content << " " << id;
        item->getComponent<engine::Button>()->onClick().invoke();
    }
    // A missing child counts as not shown, the same as an inactive one.
    bool shown(int row, int column, const char* child) {
        engine::GameObject* o = board().stageAt(row, column)->find(child);
        return o && o->activeSelf();
    }
    bool pillarArtOn(int row, int column) { return board().pillarAt(row, column)->getComponent<RackSprite>()->enabled(); }
    std::string bgSprite() {
        engine::GameObject* bg = board().gameObject().find("bg");
        return bg->getComponent<engine::Image>()->spritePath();
    }
    // Each cell gets a full press and release, which is one toggle: naming a selected cell again
    // takes it out of the selection.
    void tapStages(std::vector<std::pair<int, int>> cells) {
        for (auto [r, c] : cells) {
            press(r, c);
            release(r, c);
        }
    }
};

using testsupport::TemplateNodes;

class RestyleTemplates : public RestyleTest, public ::testing::WithParamInterface<TemplateNodes> {};

// Node paths are plain strings, so renaming a node in a prefab causes no compile error; the rows
// below list what has to be there.
TEST_P(RestyleTemplates, HaveTheNodesTheCodeLooksUp) { testsupport::expectTemplateNodes(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    All, RestyleTemplates,
    ::testing::Values(
        TemplateNodes{"Prefab/uiPrefab/ModifyView",
                      {"Panel", "Panel/bg", "Panel/bg/btn_rack_stage", "Panel/bg/btn_rack_color", "Panel/bg/btn_rack_bg",
                       "Panel/bg/btn_exit", "Panel/bg/Scroll View", "Panel/bg/Scroll View/Viewport/Content_stage/itemTmp",
                       "Panel/bg/Scroll View/Viewport/Content_color",
                       "Panel/bg/Scroll View/Viewport/Content_bg/itemTmp"}},
        TemplateNodes{"Prefab/uiPrefab/ModifyViewItem", {"icon"}}));

TEST_F(RestyleTest, OpeningEntersTheModeAndMarksEveryShownShelf) {
    ModifyView& v = openDialog();
    EXPECT_EQ(v.page(), ModifyView::mdfypage_type_stageStyle);
    EXPECT_TRUE(board().isInModify());
    EXPECT_EQ(board().modifyUI(), &v.gameObject());
    EXPECT_FALSE(v.m_panel->raycastTarget()); // touches reach the board
    // Wrench and pulse must match the shelf's own visibility: a shelf that is not shown gets
    // neither.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 6; ++j) {
            engine::GameObject* stage = board().stageAt(i, j);
            engine::GameObject* wrench = stage->find("wrench");
            EXPECT_EQ(wrench->activeSelf(), stage->activeSelf()) << i << "-" << j;
            EXPECT_EQ(engine::Tween::isTweening(wrench->transform()), stage->activeSelf()) << i << "-" << j;
        }
    // The wrenches pulse up to 1.1 and back.
    engine::GameObject* wrench = board().stageAt(0, 0)->find("wrench");
    // Some 18 frames take the pulse up and another 18 bring it down. The tolerance of 0.035, about
    // a third of the 0.1 swing, allows for the peak falling between two frames.
    for (int f = 0; f < 18; ++f) frame();
    EXPECT_NEAR(wrench->transform().localScale().x, 1.1f, 0.035f);
    for (int f = 0; f < 18; ++f) frame();
    EXPECT_NEAR(wrench->transform().localScale().x, 1.0f, 0.035f);
    // One item per style, side by side, and the selected tab stands taller.
    float width = 0;
    // Each item adds its own width plus one m_itemsOffsetX, the last one included, so the content
    // is one offset wider than the gaps between items need.
    for (const auto& [id, style] : BaseData::m_rackDatas) {
        engine::GameObject* item = v.itemOf("Content_stage", id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->find("icon")->getComponent<engine::Image>()->spritePath(), style.m_icon);
        width += engine::RectTransform::of(*item)->rect().width + v.m_itemsOffsetX;
    }
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*v.m_root->find("Scroll View/Viewport/Content_stage"))->sizeDelta().x, width);
    EXPECT_FLOAT_EQ(engine::RectTransform::of(*v.m_root->find("btn_rack_stage"))->sizeDelta().y,
                    engine::RectTransform::of(*v.m_root->find("btn_rack_bg"))->sizeDelta().y + v.m_selectedHight);
}

TEST_F(RestyleTest, TapsAndStrokesToggleShelvesAndStartNoDrag) {
    // Slot 0 is the shelf at row 0, column 0, so the first tap lands on a cat, where a press
    // outside the mode would start a drag.
    placeCat(0, 2);
    ModifyView& v = openDialog();
    tapStages({{0, 0}});
    EXPECT_TRUE(shown(0, 0, "select"));
    EXPECT_FALSE(shown(0, 0, "wrench"));
    EXPECT_FALSE(board().isDragging()); // a cat's shelf is selected, the cat stays
    EXPECT_EQ(v.selectedStages(), std::vector<engine::GameObject*>{board().stageAt(0, 0)});

    tapStages({{0, 0}});
    EXPECT_FALSE(shown(0, 0, "select"));
    EXPECT_TRUE(shown(0, 0, "wrench"));
    EXPECT_TRUE(v.selectedStages().empty());

    // One stroke across a row toggles each shelf it passes once.
    press(1, 0);
    dragTo(1, 1);
    // The same position again stands for a finger resting on one shelf; a second toggle there
    // would drop it from the selection.
    dragTo(1, 1);
    dragTo(1, 2);
    release(1, 2);
    // The order is checked too: both lists hold the shelves in the order the stroke passed them.
    const std::vector<engine::GameObject*> row = {board().stageAt(1, 0), board().stageAt(1, 1), board().stageAt(1, 2)};
    EXPECT_EQ(v.selectedStages(), row);
    EXPECT_EQ(board().selectedStages(), row);
    EXPECT_EQ(slot(0).m_catId, 2);
}

TEST_F(RestyleTest, AStyleWithoutSelectionChangesNothing) {
    ModifyView& v = openDialog();
    const int flushes = board().flushCount();
    engine::GameObject* before = board().stageAt(0, 0);
    // With nothing selected the choice must leave no trace: no redraw, the same shelf object, the
    // old style id and no item marked in the dialog.
    clickItem(v, "Content_stage", 3);
    EXPECT_EQ(board().flushCount(), flushes);
    EXPECT_EQ(board().stageAt(0, 0), before);
    EXPECT_EQ(cell(0, 0).m_rackId, 0);
    EXPECT_EQ(v.curSelectedItem(), nullptr);
}

TEST_F(RestyleTest, SelectedShelvesTakeEachChosenStyleAndKeepTheirCats) {
    placeCat(1, 3);
    ModifyView& v = openDialog();
    // Kept as a pointer because the new shelf must receive this very object, not a fresh one drawn
    // from the slot.
    engine::GameObject* cat = board().stageAt(0, 1)->find("content");
    ASSERT_NE(cat, nullptr);
    tapStages({{0, 0}, {0, 1}, {1, 2}});
    // The shelf objects from before the change. A restyled cell must hold none of them, which
    // shows that the shelf was replaced and not just relabelled; the list is renewed after each
    // round.
    std::vector<engine::GameObject*> old = board().selectedStages();
    const int flushes = board().flushCount();

    int lastFlush = flushes;
    // The second style can only land if the first round handed the selection over to the new shelf
    // objects. A list still holding the replaced ones would fail here.
    for (int style : {4, 6}) {
        clickItem(v, "Content_stage", style);
        EXPECT_GT(board().flushCount(), lastFlush); // the board was redrawn with the new shelves
        lastFlush = board().flushCount();
        for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 2}}) {
            EXPECT_EQ(cell(r, c).m_rackId, style) << r << "-" << c;
            engine::GameObject* stage = board().stageAt(r, c);
            EXPECT_EQ(stage->getComponent<RackEditData>()->m_stageId, style);
            // The cell's ID has to survive the replacement, since it ties the shelf object to its
            // cell.
            EXPECT_EQ(stage->getComponent<RackEditData>()->m_pckIdx, cell(r, c).ID());
            EXPECT_TRUE(shown(r, c, "select")); // still selected: a second choice restyles them again
            EXPECT_EQ(std::find(old.begin(), old.end(), stage), old.end());
        }
        EXPECT_EQ(v.selectedStages(), board().selectedStages());
        EXPECT_EQ(board().stageAt(0, 1)->find("content"), cat);
        EXPECT_EQ(v.curSelectedItem(), v.itemOf("Content_stage", style));
        EXPECT_FLOAT_EQ(v.curSelectedItem()->transform().localScale().x, 1.15f);
        old = board().selectedStages();
    }
    // Choosing 6 must also shrink the item that was enlarged for 4.
    EXPECT_FLOAT_EQ(v.itemOf("Content_stage", 4)->transform().localScale().x, 1.0f);
    EXPECT_EQ(cell(0, 2).m_rackId, 2);       // unselected shelves keep theirs
}

TEST_F(RestyleTest, TheUprightAboveFollowsTheOuterFrame) {
    ModifyView& v = openDialog();
    ASSERT_EQ(cell(0, 0).m_rackId, 0);
    ASSERT_EQ(cell(0, 2).m_rackId, 2); // outer-framed: the upright above it is hidden
    // The upright above a shelf of row 0 is found in row 1. Column 0 starts visible, is hidden by
    // style 5 and returns with style 1. Column 2 starts hidden by style 2, stays hidden with 5 and
    // appears with 1.
    EXPECT_TRUE(pillarArtOn(1, 0));
    EXPECT_FALSE(pillarArtOn(1, 2));
    tapStages({{0, 0}, {0, 2}});
    clickItem(v, "Content_stage", 5); // outer-framed for both
    EXPECT_FALSE(pillarArtOn(1, 0));
    EXPECT_FALSE(pillarArtOn(1, 2));
    clickItem(v, "Content_stage", 1);
    EXPECT_TRUE(pillarArtOn(1, 0));
    EXPECT_TRUE(pillarArtOn(1, 2));
}

TEST_F(RestyleTest, TheBackgroundPageEndsTheModeAndChoosesAtOnce) {
    ModifyView& v = openDialog();
    tapStages({{0, 0}, {1, 1}});
    click(v, "btn_rack_bg");
    EXPECT_EQ(v.page(), ModifyView::mdfypage_type_Bg);
    EXPECT_FALSE(board().isInModify());
    EXPECT_TRUE(v.selectedStages().empty());
    EXPECT_TRUE(board().selectedStages().empty());
    // The panel catches touches again, so they no longer pass through to the board.
    EXPECT_TRUE(v.m_panel->raycastTarget());
    // The shelf at 0, 2 was never selected: plain wrenches have to go as well as selection marks,
    // and their tweens must stop and not run on behind a hidden node.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {0, 2}}) {
        EXPECT_FALSE(shown(r, c, "wrench"));
        EXPECT_FALSE(shown(r, c, "select"));
        EXPECT_FALSE(engine::Tween::isTweening(board().stageAt(r, c)->find("wrench")->transform()));
    }
    EXPECT_EQ(v.curSelectedItem(), v.itemOf("Content_bg", 0)); // the one in use

    clickItem(v, "Content_bg", 2);
    // One click stores the index and changes the picture, with no confirming step.
    EXPECT_EQ(PlayerDataBase::m_curUsedBgIdx, 2);
    EXPECT_EQ(bgSprite(), "ui/gameBg/bg_2");
    EXPECT_FLOAT_EQ(v.itemOf("Content_bg", 2)->transform().localScale().x, 1.15f);
    EXPECT_FLOAT_EQ(v.itemOf("Content_bg", 0)->transform().localScale().x, 1.0f);

    // Back on the style page the mode runs again and presses select.
    click(v, "btn_rack_stage");
    EXPECT_TRUE(board().isInModify());
    EXPECT_FALSE(v.m_panel->raycastTarget());
    tapStages({{0, 1}});
    // A size of 1 shows that the two shelves selected before the page change did not come back.
    EXPECT_EQ(v.selectedStages().size(), 1u);
}

TEST_F(RestyleTest, TheColourPageShowsItsOwnEmptyPageWithTheModeOff) {
    ModifyView& v = openDialog();
    // Selected first, so that switching the page has something to clear.
    tapStages({{0, 0}});
    click(v, "btn_rack_color");
    EXPECT_EQ(v.page(), ModifyView::mdfypage_type_stageColor);
    EXPECT_FALSE(board().isInModify());
    EXPECT_TRUE(v.selectedStages().empty());
    EXPECT_TRUE(v.m_root->find("Scroll View/Viewport/Content_color")->activeSelf());
    EXPECT_FALSE(v.m_root->find("Scroll View/Viewport/Content_stage")->activeSelf());
    // A press on the board now plays again.
    EXPECT_FALSE(shown(0, 0, "select"));
}

TEST_F(RestyleTest, IdsOutsideTheTablesChangeNothing) {
    ModifyView& v = openDialog();
    tapStages({{0, 0}});
    engine::LogCapture log;
    // The dialog gets an id past the end of the table, the board directly one below its start.
    // Both are refused without losing the selection, so a valid choice could still follow.
    v.keySelectedStageItem(99);
    board().changeStage(-1);
    EXPECT_EQ(cell(0, 0).m_rackId, 0);
    EXPECT_EQ(board().selectedStages().size(), 1u);
    v.keySelectedBgItem(99);
    EXPECT_EQ(PlayerDataBase::m_curUsedBgIdx, 0);
    EXPECT_EQ(bgSprite(), "ui/gameBg/bg_0");
    EXPECT_TRUE(log.contains("no shelf style 99"));
    EXPECT_TRUE(log.contains("no board background 99"));
}

TEST_F(RestyleTest, TheModeEndsHoweverTheDialogGoes) {
    {
        ModifyView& v = openDialog();
        tapStages({{0, 0}});
        click(v, "btn_exit");
        EXPECT_FALSE(board().isInModify());
        EXPECT_FALSE(shown(0, 0, "select"));
        // Gives the dialog time to finish closing. Its object is gone afterwards, so v must not be
        // used from here on.
        for (int f = 0; f < 60; ++f) frame();
        EXPECT_EQ(engine::GameObject::findGlobal("ModifyView(Clone)"), nullptr);
    }
    // Replaced by a full-screen switch: the board must play again afterwards.
    zorv::UI::UIManager::LoadDialg(zorv::ui_view_ModifyView, nullptr);
    frame();
    frame();
    ASSERT_TRUE(board().isInModify());
    // No exit button is pressed on this path: the mode has to end because the dialog goes away,
    // not because of a click.
    zorv::UI::UIManager::loadView(zorv::ui_view_GameUI, nullptr);
    for (int f = 0; f < 60; ++f) frame();
    EXPECT_FALSE(board().isInModify());
    placeCat(0, 1);
    // The cat was placed after the board had been drawn, so its slot is redrawn before the press.
    board().flushRack(0);
    press(0, 0);
    // Within the mode the same press would select the shelf, so a drag proves that the board is
    // back in play.
    EXPECT_TRUE(board().isDragging());
    release(0, 0);
}

TEST_F(RestyleTest, TheBusDrivesTheModeWithTheListedPayloads) {
    build();
    // The type picks the action: changeStageStyle starts the mode for the object in scriptObj,
    // change_stage_selected restyles the selection, changebg sets the background, and an unlisted
    // value such as the last one ends the mode.
    auto send = [](auto fill) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        fill(*db);
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Notify_Rackmodify, db);
    };
    // A bare object with no dialog component, so the board has to cope with a listener that cannot
    // answer.
    engine::GameObject* ui = engine::GameObject::create("listener");
    send([ui](zorv::DataBundle& db) {
        db.setValue("type", std::string("changeStageStyle"));
        db.setValue("scriptObj", ui);
    });
    EXPECT_TRUE(board().isInModify());
    EXPECT_EQ(board().modifyUI(), ui);
    board().setectItemInModify(board().stageAt(1, 0)); // the listener hears nothing: logged, not fatal
    send([](zorv::DataBundle& db) {
        db.setValue("type", std::string("change_stage_selected"));
        // Despite its key this is a style id, not a shelf position: the 7 ends up in the m_rackId
        // of the selected shelf.
        db.setValue("stageIdx", 7);
    });
    EXPECT_EQ(cell(1, 0).m_rackId, 7);
    send([](zorv::DataBundle& db) {
        db.setValue("type", std::string("changebg"));
        db.setValue("bgid", 3);
    });
    EXPECT_EQ(bgSprite(), "ui/gameBg/bg_3");
    send([](zorv::DataBundle& db) { db.setValue("type", std::string("anything")); });
    EXPECT_FALSE(board().isInModify());
    EXPECT_TRUE(board().selectedStages().empty());
    EXPECT_FALSE(shown(1, 0, "select"));
}

TEST_F(RestyleTest, ChoicesSurviveASaveAndALoad) {
    ModifyView& v = openDialog();
    tapStages({{0, 0}, {1, 1}});
    clickItem(v, "Content_stage", 5);
    click(v, "btn_rack_bg");
    clickItem(v, "Content_bg", 1);
    click(v, "btn_exit");
    ASSERT_TRUE(PlayerData::saveToFile());
    engine::Engine::reset();
    // Put back to 0 so that the 1 expected below can only come from the saved file.
    PlayerDataBase::m_curUsedBgIdx = 0;
    PlayerData::loadFromFile();
    EXPECT_EQ(PlayerDataBase::m_curUsedBgIdx, 1);
    EXPECT_EQ(cell(0, 0).m_rackId, 5);
    EXPECT_EQ(cell(1, 1).m_rackId, 5);
    // An unselected neighbour keeps its own style through the save and the load.
    EXPECT_EQ(cell(0, 1).m_rackId, 1);

    // A new board draws the stored shelves and background.
    m_manager.reset();
    // The old manager is dropped first, and the tagged camera exists before build() makes the new
    // board.
    engine::GameObject* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    build();
    EXPECT_EQ(board().stageAt(0, 0)->getComponent<RackEditData>()->m_stageId, 5);
    // The stored id alone would not show what was drawn; the source path proves that the shelf
    // came from the prefab of style 5.
    EXPECT_NE(board().stageAt(0, 0)->sourceFile().find("stage_5"), std::string::npos);
    EXPECT_EQ(bgSprite(), "ui/gameBg/bg_1");
}

} // namespace
} // namespace hudtest
