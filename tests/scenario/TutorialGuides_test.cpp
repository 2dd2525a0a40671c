// The tutorial's guides on the shipped screens, played by taps on what is
// drawn: each guided button takes the tap that the guide asks for, whatever
// else the screen animates meanwhile.
#include <gtest/gtest.h>

#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "game/flow/GameManager.h"
#include "tests/scenario/ScenarioPlay.h"

namespace {

using namespace zorv::Common;
using zorv::Global;

class TutorialGuides : public ScenarioPlay {
protected:
    TutorialGuides() : ScenarioPlay("catracks_guides_") {}
};

// Story 2 hands over to the cat-shop step; the guided shop button shakes
// every few seconds to draw the eye, and still opens the shop.
TEST_F(TutorialGuides, TheShopStepOpensTheShopAlthoughItsButtonShakes) {
    restartWith([] {
        completed({step_catRack, step_catCompound, step_catCage});
        PlayerDataBase::setCurOpenedCatId(4);
    });
    ASSERT_TRUE(storyOpen()) << "a player past cat 3 gets story 2 at start-up";
    ASSERT_TRUE(tapThroughStoriesUntil([] { return Global::m_curTech == step_catShop; }));
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    zorv::UI::GuidView* guide = mainGuide();
    ASSERT_NE(guide, nullptr);
    engine::GameObject* shop = ui->m_viewRoot->find("bottom/btn_shop");
    ASSERT_EQ(guide->mTarget.get(), shop);
    // However long the player looks at it first, the tap goes through.
    for (int wait : {70, 60 * 4}) {
        frames(wait);
        tapWidget(*shop);
        frames(30);
        if (viewOpen(zorv::ui_view_CatShopView)) break;
    }
    EXPECT_TRUE(viewOpen(zorv::ui_view_CatShopView)) << "the guided shop button took no tap";
}

} // namespace
