// The screen stack: opening, closing, focus and the shared sort-order counter.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "framework/bus/DataBundle.h"
#include "tests/framework/ui/screen_fixture.h"

using zorv::UI::BaseUI;
using zorv::UI::UIManager;

namespace {

// kA and kB open the same animated prefab under two ids, so they can be told apart by type.
// kNoScreen loads an object that carries no screen.
constexpr int kMain = 2, kA = 1001, kB = 1002, kPlain = 2002, kProbe = 2003, kNoScreen = 2004;

class ScreenStack : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        manager({{kMain, "Prefab/ui/MainScreen"},
                 {kA, "Prefab/ui/PopDialog"},
                 {kB, "Prefab/ui/PopDialog"},
                 {kPlain, "Prefab/ui/PlainDialog"},
                 {kProbe, "Prefab/ui/ProbeView"},
                 {kNoScreen, "Prefab/ui/NoScreen"}});
    }
    // The main screen with dialogs A and B over it, each started.
    void openMainAB(BaseUI*& main, BaseUI*& a, BaseUI*& b) {
        // Each screen needs its frame before the next one opens, because starting takes a sort
        // order. Without the steps the orders and the counter, which ends at 4, would come out
        // differently.
        main = UIManager::loadView(kMain);
        driver.step();
        a = UIManager::LoadDialg(kA);
        driver.step();
        b = UIManager::LoadDialg(kB);
        driver.step();
    }
};

// Follows the counter through two openings and two closings. A starting screen takes the counter's
// value as its order and moves the counter up by one: main gets 0 and leaves 1, then A gets 1 and
// leaves 2.
TEST_F(ScreenStack, SortOrdersFollowTheWorkedSequence) {
    BaseUI* main = UIManager::loadView(kMain);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 0);
    driver.step();
    EXPECT_EQ(order(main), 0);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 1);

    BaseUI* a = UIManager::LoadDialg(kA);
    EXPECT_EQ(order(a), 0); // 0 is not below 0: focus leaves it
    driver.step();
    EXPECT_EQ(order(a), 1);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 2);

    BaseUI* b = UIManager::LoadDialg(kB);
    // B takes an order twice: 2 when it gets the focus on opening, which leaves 3, and 3 when it
    // starts, which leaves 4.
    EXPECT_EQ(order(b), 2);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 3);
    driver.step();
    EXPECT_EQ(order(b), 3);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 4);

    // Closing the top gives its last order back at once, 4 to 3, but the focus waits for the
    // animation. A then takes order 3 and the counter is 4 again.
    UIManager::DestoryView(b);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 3); // at once
    EXPECT_FALSE(a->IsFocusView());                // only once B's animation ended
    EXPECT_EQ(order(a), 1);
    seconds(0.6f);
    EXPECT_EQ(stack(), (std::vector<BaseUI*>{main, a}));
    EXPECT_TRUE(a->IsFocusView());
    EXPECT_EQ(order(a), 3);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 4);

    UIManager::DestoryView(a);
    // With a single screen left the numbering starts over at once: main gets 0 and the counter 1.
    // Main's later gain of focus leaves both alone.
    EXPECT_EQ(order(main), 0); // one screen left
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 1);
    seconds(0.6f);
    EXPECT_EQ(stack(), std::vector<BaseUI*>{main});
    EXPECT_TRUE(main->IsFocusView());
    EXPECT_EQ(order(main), 0);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 1); // no dialog open
}

TEST_F(ScreenStack, ClosingADialogBelowTheTopDestroysItAtOnce) {
    BaseUI *main, *a, *b;
    openMainAB(main, a, b);
    engine::Handle<BaseUI> gone(a);
    UIManager::DestoryView(a);
    // This prefab has an exit animation, but it is skipped for a dialog that is not on top, so no
    // time has to pass.
    EXPECT_FALSE(gone);
    EXPECT_EQ(stack(), (std::vector<BaseUI*>{main, b}));
    EXPECT_TRUE(b->IsFocusView());
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 4); // two screens left: unchanged
}

TEST_F(ScreenStack, ADialogOpenedDuringAnExitAnimationKeepsTheFocus) {
    BaseUI* main = UIManager::loadView(kMain);
    driver.step();
    BaseUI* a = UIManager::LoadDialg(kA);
    driver.step();
    engine::Handle<BaseUI> closing(a);
    UIManager::DestoryView(a);
    // If the dialog were gone already, the rest of the test would not cover an opening during the
    // animation.
    ASSERT_TRUE(closing); // still animating
    BaseUI* probe = UIManager::LoadDialg(kProbe);
    EXPECT_TRUE(probe->IsFocusView());
    seconds(0.6f);
    EXPECT_FALSE(closing);
    EXPECT_EQ(stack(), (std::vector<BaseUI*>{main, probe}));
    EXPECT_TRUE(probe->IsFocusView());
    // The one reAppear comes from the opening. The end of the other dialog's animation must not
    // hand the focus to a screen that already has it.
    EXPECT_EQ(std::count(test::ProbeView::events.begin(), test::ProbeView::events.end(), "reAppear"), 1);
}

TEST_F(ScreenStack, AFailedFullScreenLoadEmptiesTheStackAndKeepsThePendingId) {
    BaseUI *main, *a, *b;
    openMainAB(main, a, b);
    // The stack is emptied before it is known whether the load works, so a failed load leaves no
    // screen open. The id stays pending, which makes a retry possible.
    EXPECT_EQ(UIManager::loadView(4242), nullptr);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 0);
    EXPECT_EQ(UIManager::instance->NextView(), 4242);
    loaderTable[4242] = "Prefab/ui/PlainDialog";
    // Called without a view, loadView opens the pending id, and on success sets it back to -1,
    // which stands for none.
    BaseUI* retried = UIManager::loadView(nullptr);
    ASSERT_NE(retried, nullptr);
    EXPECT_EQ(retried->m_uiType, 4242);
    EXPECT_EQ(UIManager::instance->NextView(), -1);
}

TEST_F(ScreenStack, AnObjectWithoutAScreenOpensNothing) {
    // Two ways to fail: the first id loads an object without a screen component, the second is not
    // in the table. Neither may leave an entry on the stack.
    EXPECT_EQ(UIManager::LoadDialg(kNoScreen), nullptr);
    EXPECT_EQ(UIManager::LoadDialg(999), nullptr);
    EXPECT_TRUE(stack().empty());
}

TEST_F(ScreenStack, OpeningSetsParametersManagerIdAndFocus) {
    auto param = std::make_shared<zorv::UI::uiParam>();
    param->PutIntValue("level", 7);
    BaseUI* main = UIManager::loadView(kMain);
    BaseUI* dialog = UIManager::LoadDialg(kPlain, param);
    EXPECT_EQ(dialog->m_paramSession, param);
    EXPECT_EQ(dialog->m_manager.get(), UIManager::instance.get());
    EXPECT_EQ(dialog->m_uiType, kPlain);
    EXPECT_TRUE(dialog->IsFocusView());
    // Main loses the focus as soon as the dialog opens; no frame is needed.
    EXPECT_FALSE(main->IsFocusView());
    EXPECT_TRUE(UIManager::instance->isTopView(dialog));
    EXPECT_EQ(UIManager::GetCurrViewObj(), &dialog->gameObject());
}

TEST_F(ScreenStack, TheViewWillLoadEventHearsEveryIdBeforeTheLoad) {
    std::vector<int> heard;
    auto event = std::make_shared<zorv::UI::ViewWillLoad>();
    event->addListener([&](int id) { heard.push_back(id); });
    UIManager::setViewWillLoadDelegate(event);
    UIManager::LoadDialg(kA);
    UIManager::LoadDialg(999);
    // 999 has no prefab and still appears, so the event fires before the load and says nothing
    // about its success.
    EXPECT_EQ(heard, (std::vector<int>{kA, 999}));
}

TEST_F(ScreenStack, TheLastCombinedLoaderDecides) {
    // Loaders added with += are combined, and the last one's result counts. Its null wins although
    // kPlain is in the table given to the manager.
    UIManager::m_onViewLoadDelegate += [](int) -> engine::GameObject* { return nullptr; };
    EXPECT_EQ(UIManager::LoadDialg(kPlain), nullptr);
    EXPECT_TRUE(stack().empty());
}

TEST_F(ScreenStack, ClosingOnAnEmptyStackDoesNothing) {
    UIManager::DestoryCurActived();
    UIManager::DestoryView(nullptr);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 0);
}

TEST_F(ScreenStack, AScreenWithoutAnimationClosesAtOnceAndTheNextGetsTheFocus) {
    BaseUI* main = UIManager::loadView(kMain);
    driver.step();
    BaseUI* dialog = UIManager::LoadDialg(kPlain);
    driver.step();
    engine::Handle<BaseUI> gone(dialog);
    UIManager::DestoryView(dialog);
    EXPECT_FALSE(gone);
    // The focus passes within DestoryView here, as there is no animation to wait for.
    EXPECT_TRUE(main->IsFocusView());
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 1);
}

TEST_F(ScreenStack, FocusHandOverRunsDisappearAndReappear) {
    UIManager::loadView(kMain);
    BaseUI* probe = UIManager::LoadDialg(kProbe);
    UIManager::LoadDialg(kPlain);
    driver.step();
    UIManager::DestoryCurActived();
    // The second dialog opens before the probe has had a frame, so disAppear comes ahead of
    // initView and start: a screen still starts after it has lost the focus. The last reAppear
    // comes from closing the dialog over it.
    EXPECT_EQ(test::ProbeView::events,
              (std::vector<std::string>{"create", "reAppear", "disAppear", "initView", "start", "reAppear"}));
    probe->requestFocus(); // focused already: nothing
    EXPECT_EQ(test::ProbeView::events.size(), 6u);
}

TEST_F(ScreenStack, RequestFocusMovesAScreenInTheStackToTheTop) {
    BaseUI *main, *a, *b;
    openMainAB(main, a, b);
    a->requestFocus();
    // The screen is moved and not added again: B drops below A and the stack keeps three entries.
    EXPECT_EQ(stack(), (std::vector<BaseUI*>{main, b, a}));
    EXPECT_FALSE(b->IsFocusView());
    EXPECT_TRUE(a->IsFocusView());
}

TEST_F(ScreenStack, DestroyAllByTypeKeepsTheOthersInOrder) {
    BaseUI* main = UIManager::loadView(kMain);
    driver.step();
    BaseUI* plain1 = UIManager::LoadDialg(kPlain);
    BaseUI* a = UIManager::LoadDialg(kA);
    // The stack is now main, plain, A, plain, so one of the two matches lies below the top and the
    // other is the top itself.
    UIManager::LoadDialg(kPlain);
    driver.step();
    engine::Handle<BaseUI> first(plain1);
    UIManager::DestoryAllByType(kPlain);
    EXPECT_FALSE(first);
    EXPECT_EQ(stack(), (std::vector<BaseUI*>{main, a}));
    EXPECT_TRUE(a->IsFocusView()); // the old top went: the new top takes the focus
    // A is removed without waiting for its exit animation, and removing the last screen sets the
    // counter to 0.
    UIManager::DestoryAllByType(kA);
    UIManager::DestoryAllByType(kMain);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 0);
}

TEST_F(ScreenStack, DestroyTopWithTypeLoopsWhileTheTopHasTheId) {
    BaseUI* main = UIManager::loadView(kMain);
    UIManager::LoadDialg(kPlain);
    UIManager::LoadDialg(kPlain);
    // With false a single screen goes, three down to two, even though the new top has the same id.
    // With true, closing repeats until the top has another id, which leaves main.
    UIManager::DestoryTopWithType(kPlain, false);
    EXPECT_EQ(stack().size(), 2u);
    UIManager::LoadDialg(kPlain);
    UIManager::DestoryTopWithType(kPlain, true);
    EXPECT_EQ(stack(), std::vector<BaseUI*>{main});
}

TEST_F(ScreenStack, BroadcastListenerOpensTheBundlesDialog) {
    zorv::DataBundle bundle;
    auto param = std::make_shared<zorv::UI::uiParam>();
    // The listener reads the id and the parameters under these two keys. It gets a pointer to a
    // local bundle, while the parameters are shared and live on in the dialog.
    bundle.setValue("type", kPlain);
    bundle.setValue("param", param);
    UIManager::instance->BroadcaseListener("open", &bundle);
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack()[0]->m_uiType, kPlain);
    EXPECT_EQ(stack()[0]->m_paramSession, param);
}

TEST_F(ScreenStack, LoadViewWithFadeFadesThenSwitchesAndSetsTheWayBack) {
    BaseUI* main = UIManager::loadView(kMain);
    driver.step();
    engine::Handle<BaseUI> old(main);
    // The second id is the way back: it becomes the pending view after the switch. At 0.3 s of the
    // 0.5 s fade the old screen is still there; at 0.6 s it has been replaced.
    UIManager::loadViewWithFade(kPlain, kMain, main, 0.5f, nullptr);
    seconds(0.3f);
    EXPECT_TRUE(old);
    seconds(0.3f);
    EXPECT_FALSE(old);
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack()[0]->m_uiType, kPlain);
    EXPECT_EQ(UIManager::instance->NextView(), kMain);
}

// The manager of a scene opens the view the previous scene asked for.
class SceneManager : public test::ScreenTest {};

TEST_F(SceneManager, CreationOpensThePendingViewOnce) {
    loaderTable = {{kPlain, "Prefab/ui/PlainDialog"}};
    // The id is static, so it can be set before a manager exists and survives a change of scene.
    // Opening the view resets it to -1, so the next manager does not open it again.
    UIManager::next_PrefabView = kPlain;
    manager(loaderTable);
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack()[0]->m_uiType, kPlain);
    EXPECT_EQ(UIManager::next_PrefabView, -1);
}

TEST_F(SceneManager, TheEditModeOpensNothing) {
    GameBaseConfig::m_runingMode = Game_RuningMode_Edit;
    UIManager::next_PrefabView = kPlain;
    manager({{kPlain, "Prefab/ui/PlainDialog"}});
    EXPECT_TRUE(stack().empty());
    // The request is kept and not used up, unlike in the normal mode.
    EXPECT_EQ(UIManager::next_PrefabView, kPlain);
}

TEST_F(SceneManager, DestroyingTheManagerClearsTheInstanceAndTheCounter) {
    UIManager* m = manager({{kPlain, "Prefab/ui/PlainDialog"}});
    UIManager::LoadDialg(kPlain);
    driver.step();
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 1);
    engine::GameObject::destroy(&m->gameObject());
    // The manager is destroyed at the end of the frame, and its clean-up is what empties the
    // static instance and counter.
    driver.step();
    EXPECT_FALSE(UIManager::instance);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 0);
    EXPECT_EQ(UIManager::LoadDialg(kPlain), nullptr); // no manager: nothing opens
}

} // namespace
