// The screen base: its life cycle inside the screen manager, the "Panel"
// dimming, the exit listeners and the widget helpers.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "tests/framework/ui/screen_fixture.h"

using engine::GameObject;
using zorv::UI::BaseUI;
using zorv::UI::UIManager;

namespace {

// PlainDialog opens and closes without a tween, PopDialog has an entry and an exit animation, and
// ProbeView records its hooks in a static list.
constexpr int kPlain = 2002, kPop = 1001, kProbe = 2003;

class Screen : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        manager({{kPlain, "Prefab/ui/PlainDialog"}, {kPop, "Prefab/ui/PopDialog"}, {kProbe, "Prefab/ui/ProbeView"}});
    }
    // Needs a prefab with Canvas/Panel; neither lookup is checked for null.
    static engine::Image* panel(BaseUI* screen) {
        return screen->gameObject().find("Canvas/Panel")->getComponent<engine::Image>();
    }
};

TEST_F(Screen, TheStartHookRunsOnTheNextFrameAfterTheOpenerSetItsFields) {
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("level", 3);
    auto* probe = dynamic_cast<test::ProbeView*>(UIManager::LoadDialg(kProbe, param));
    ASSERT_NE(probe, nullptr);
    // These two hooks run inside LoadDialg, while initView and start wait for the next frame. That
    // gap lets an opener fill in fields on the returned screen.
    EXPECT_EQ(test::ProbeView::events, (std::vector<std::string>{"create", "reAppear"}));
    probe->m_fromOpener = 42; // what a static opener does right after opening
    driver.step();
    EXPECT_EQ(probe->seenAtStart, 42);
    EXPECT_EQ(probe->paramAtStart, 3);
    EXPECT_EQ(test::ProbeView::events, (std::vector<std::string>{"create", "reAppear", "initView", "start"}));
}

TEST_F(Screen, DestroyingAScreenTellsItsExitListeners) {
    BaseUI* dialog = UIManager::LoadDialg(kProbe);
    std::vector<BaseUI*> heard;
    // The listener keeps the bare pointer for comparison; it must not be followed once the screen
    // is destroyed.
    dialog->addExitListener([&](BaseUI* s) { heard.push_back(s); });
    driver.step();
    // The screen closes without animation, yet its listeners are told when the frame ends and not
    // inside this call.
    UIManager::DestoryView(dialog);
    EXPECT_TRUE(heard.empty()); // at the end of the frame
    driver.step();
    EXPECT_EQ(heard, std::vector<BaseUI*>{dialog});
    EXPECT_EQ(test::ProbeView::events.back(), "destroyed");
}

TEST_F(Screen, WithoutATweenNodeThePanelStaysAsOnTheTemplate) {
    BaseUI* dialog = UIManager::LoadDialg(kPlain);
    seconds(1);
    // The template's own alpha: without a tween node the panel is neither cleared at start nor
    // dimmed to 0.8.
    EXPECT_FLOAT_EQ(panel(dialog)->color().a, 0.5f);
    EXPECT_EQ(dialog->gameObject().find("Canvas/bg")->transform().localScale(), engine::Vec3::one());
}

TEST_F(Screen, ThePanelIsClearedAtStartAndDimsWithTheEntry) {
    BaseUI* dialog = UIManager::LoadDialg(kPop);
    driver.step();
    // Clearing comes with the first frame, before the entry has raised the alpha. The panel then
    // goes from 0 to 0.8 and back to 0 on exit.
    EXPECT_EQ(panel(dialog)->color(), engine::Color::clear());
    seconds(0.6f);
    EXPECT_NEAR(panel(dialog)->color().a, 0.8f, 1e-4);
    // A null completion callback is accepted.
    dialog->showExitAnimation(nullptr);
    seconds(0.6f);
    EXPECT_NEAR(panel(dialog)->color().a, 0.0f, 1e-4);
}

TEST_F(Screen, NoExitAnimationClosesAtOnceEvenAfterAnEntryAnimation) {
    BaseUI* dialog = UIManager::LoadDialg(kPop);
    // Turns off the exit alone. The entry still plays for the 0.6 s below, and the close then
    // finishes inside DestoryView.
    dialog->m_exitWithTweener = false;
    seconds(0.6f);
    engine::Handle<BaseUI> gone(dialog);
    UIManager::DestoryView(dialog);
    EXPECT_FALSE(gone);
}

TEST_F(Screen, TheEntryCompletionRunsTheInitCallback) {
    BaseUI* dialog = UIManager::LoadDialg(kPop);
    int ran = 0;
    // Set before the first frame, so it is in place when the entry starts. The entry ends
    // somewhere between 0.4 s and 0.7 s, and the callback runs once.
    dialog->m_initTweenerCallback = [&] { ++ran; };
    seconds(0.4f);
    EXPECT_EQ(ran, 0);
    seconds(0.3f);
    EXPECT_EQ(ran, 1);
}

TEST_F(Screen, FocusPropertyGetsAndSets) {
    BaseUI* dialog = UIManager::LoadDialg(kProbe);
    // A newly opened screen already has the focus. Each change through the setter runs the
    // matching hook, disAppear on loss and reAppear on gain.
    EXPECT_TRUE(dialog->IsFocusView());
    dialog->setIsFocusView(false);
    EXPECT_FALSE(dialog->IsFocusView());
    EXPECT_EQ(test::ProbeView::events.back(), "disAppear");
    dialog->setIsFocusView(true);
    EXPECT_TRUE(dialog->IsFocusView());
    EXPECT_EQ(test::ProbeView::events.back(), "reAppear");
}

TEST_F(Screen, FindLooksAtDirectChildrenOrSearchesTheTree) {
    BaseUI* dialog = UIManager::LoadDialg(kPlain);
    GameObject* canvas = dialog->gameObject().find("Canvas");
    // Without the deep search the name is a path from the given node, so btn_close, two levels
    // further down, needs its full path. The deep search finds it by its bare name.
    EXPECT_EQ(BaseUI::Find(canvas, "btn_close", false), nullptr);
    EXPECT_EQ(BaseUI::Find(canvas, "bg/title/btn_close", false), canvas->find("bg/title/btn_close"));
    EXPECT_EQ(BaseUI::Find(canvas, "btn_close", true), canvas->find("bg/title/btn_close"));
    EXPECT_EQ(BaseUI::Find(canvas, "missing", true), nullptr);
    EXPECT_EQ(BaseUI::Find(nullptr, "bg", true), nullptr);
}

TEST_F(Screen, RegistButtonEventWiresADeepButton) {
    BaseUI* dialog = UIManager::LoadDialg(kPlain);
    int clicks = 0;
    engine::Button* b = BaseUI::registButtonEvent(&dialog->gameObject(), "btn_close", [&] { ++clicks; });
    ASSERT_NE(b, nullptr);
    // Invoking the event directly tests the wiring without an event system or a tap.
    b->onClick().invoke();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Screen, RegistButtonEventOnAMissingWidgetLogsAndGoesOn) {
    BaseUI* dialog = UIManager::LoadDialg(kPlain);
    engine::LogCapture log;
    // Two ways to fail: the node is missing, or it exists but has no button. Both return null and
    // log the same message, so a caller has to check before using the result.
    EXPECT_EQ(BaseUI::registButtonEvent(&dialog->gameObject(), "btn_missing", [] {}), nullptr);
    EXPECT_EQ(BaseUI::registButtonEvent(&dialog->gameObject(), "bg", [] {}), nullptr); // no button there
    EXPECT_EQ(log.count("registButtonEvent: no button"), 2u);
}

TEST_F(Screen, FadeOutFadesActiveImagesAndSkipsInactiveSubtrees) {
    BaseUI* dialog = UIManager::LoadDialg(kPlain);
    GameObject* bg = dialog->gameObject().find("Canvas/bg");
    GameObject* title = bg->find("title");
    // The inactive title hides btn_close from the fade, so that image keeps its alpha of 1 while
    // bg itself reaches 0.
    title->setActive(false);
    BaseUI::fadeOut(0.5f, bg);
    seconds(0.6f);
    EXPECT_NEAR(bg->getComponent<engine::Image>()->color().a, 0, 1e-4);
    EXPECT_FLOAT_EQ(title->find("btn_close")->getComponent<engine::Image>()->color().a, 1);
}

TEST_F(Screen, FadeOutOfATypeDeactivatesNodesWithoutAPicture) {
    BaseUI* dialog = UIManager::LoadDialg(kPlain);
    GameObject* title = dialog->gameObject().find("Canvas/bg/title");
    title->addComponent<engine::CanvasGroup>();
    BaseUI::fadeOut<engine::CanvasGroup>(0.5f, dialog->gameObject().find("Canvas/bg"));
    // No frame is driven before this check, so the node is deactivated within the call and not at
    // the end of the 0.5 s. The title has a canvas group but no image to fade.
    EXPECT_FALSE(title->activeSelf());
}

} // namespace
