/*
 * Tests the bonus button by itself, without the screen that would carry it. A small node tree is
 * built by hand, draws are queued, and the button's click is invoked directly. The first draw
 * picks the path: 0 plays the gold animation and pays at its end, while 1 and 2 open the reward
 * dialog, which then makes a draw of its own. Draws must therefore be queued in the order they are
 * used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/flyfish/FlyCat.h"
#include "tests/game/flyfish/FlyFishFixture.h"

namespace flyfishtest {
namespace {

class StandAloneBonus : public FlyFishTest {
protected:
    // A bonus button as a screen would carry it: its own image and button,
    // and a hidden "effect_img" with a "Text" for the gold amount.
    FlyCat& make() {
        engine::GameObject* canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* o = engine::GameObject::create("bonus", canvas);
        o->addComponent<engine::Image>();
        o->addComponent<engine::Button>();
        engine::GameObject* eft = engine::GameObject::create("effect_img", o);
        eft->addComponent<engine::Image>();
        eft->setActive(false);
        engine::GameObject::create("Text", eft)->addComponent<engine::Text>();
        // Added last, when the image, the button and the hidden effect already exist for it to
        // find; the frame after it lets the component start before a test uses m_flyCatBtn.
        auto* cat = o->addComponent<FlyCat>();
        frame();
        return *cat;
    }
};

TEST_F(StandAloneBonus, GoldRisesThenIsPaidSavedAndTheButtonGoes) {
    PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound; // saving starts after the first merge
    PlayerData::setGold(10);
    FlyCat& cat = make();
    // A handle, because the button is destroyed during the test and the handle then turns false,
    // where a plain pointer would dangle.
    engine::Handle<engine::GameObject> button(&cat.gameObject());
    engine::GameObject* eft = cat.gameObject().find("effect_img");
    m_dice->pushInt(0);   // the gold animation
    m_dice->pushInt(777); // the amount
    cat.m_flyCatBtn->onClick().invoke();
    cat.m_flyCatBtn->onClick().invoke(); // a second tap starts nothing more
    EXPECT_TRUE(eft->activeSelf());
    EXPECT_EQ(eft->find("Text")->getComponent<engine::Text>()->text(), "777");
    seconds(1.0f);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 10) << "paid when the animation ends";
    // The last use of eft, which is a child of the button and goes with it.
    EXPECT_GT(eft->transform().localPosition().y, 100);
    seconds(0.7f);
    // 10 + 777, paid between 1.0 and 1.7 seconds after the tap.
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 787);
    EXPECT_FALSE(button);
    EXPECT_TRUE(std::filesystem::exists(zorv::Global::mWritePath + "gamedata.assets"));
    EXPECT_FALSE(dialogOpen());
}

TEST_F(StandAloneBonus, OtherDrawsOpenTheDialogWithARandomReward) {
    for (int draw : {1, 2}) {
        FlyCat& cat = make();
        m_dice->pushInt(draw);
        m_dice->pushInt(150); // the dialog's own draw: diamonds
        cat.m_flyCatBtn->onClick().invoke();
        frame();
        ASSERT_TRUE(dialogOpen()) << draw;
        auto* view = dynamic_cast<FlyCatView*>(zorv::UI::UIManager::instance->views().back());
        // Stops here if the top view is of another type, since the next check reads through the
        // pointer.
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->m_type, 1) << "the dialog reads only \"rewardType\"";
        zorv::UI::UIManager::DestoryView(view);
        seconds(0.5f);
    }
}

} // namespace
} // namespace flyfishtest
