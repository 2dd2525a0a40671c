// Toasts: their size from the measured text, where they rise to and when they go.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/framework/ui/screen_fixture.h"

using engine::GameObject;
using engine::Vec2;
using zorv::UI::BaseUI;

namespace {

class Toast : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas = GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        rect = engine::RectTransform::of(*canvas); // 720 x 1280: the screen
        engine::Text::setMeasurer(nullptr);        // the fixed metric: the same sizes in every run
    }
    GameObject* piece(const char* name) const { return canvas->find(name); }
    Vec2 size(const char* name) const { return piece(name)->getComponent<engine::RectTransform>()->sizeDelta(); }
    float y(const char* name) const { return piece(name)->transform().localPosition().y; }

    GameObject* canvas = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(Toast, IsSizedByItsTextAndRisesFromTheBottom) {
    // Size 20 is drawn at 26: "Saved 5" is six letters 13 wide and a space 8, 86 wide,
    // with margins of 48 across and 24 up and down.
    BaseUI::ShowToast(rect, "Saved 5", engine::Color::black(), "ui/common/shopView/bg4", 20, false);
    ASSERT_NE(piece("toastbg"), nullptr);
    ASSERT_NE(piece("toastText"), nullptr);
    const float width = piece("toastText")->getComponent<engine::Text>()->preferredWidth() + 48;
    EXPECT_EQ(piece("toastText")->getComponent<engine::Text>()->fontSize(), 26);
    EXPECT_EQ(size("toastbg"), (Vec2{width, 26 + 24}));
    EXPECT_FLOAT_EQ(size("toastText").x, width);
    EXPECT_FLOAT_EQ(y("toastbg"), -640 + 25);
    EXPECT_FLOAT_EQ(y("toastText"), -640 + 25);
    auto* bg = piece("toastbg")->getComponent<engine::Image>();
    EXPECT_EQ(bg->type(), engine::ImageType::Sliced);
    EXPECT_EQ(bg->spritePath(), "ui/common/shopView/bg4");
    EXPECT_EQ(piece("toastText")->getComponent<engine::Text>()->color(), engine::Color::black());
    seconds(1.05f);
    // At rest below the frame of a centred dialog (the cat shop's ends 110 above the bottom),
    // and wholly on the screen.
    EXPECT_FLOAT_EQ(y("toastbg"), -640 + 70);
    EXPECT_FLOAT_EQ(y("toastText"), -640 + 70);
    EXPECT_LT(y("toastbg") + size("toastbg").y / 2, -640 + 110);
    EXPECT_GT(y("toastbg") - size("toastbg").y / 2, -640);
}

TEST_F(Toast, HeightWithTextTakesTheTextsHeight) {
    BaseUI::ShowToast(rect, "Saved 5", engine::Color::black(), "ui/common/shopView/bg4", 20, true);
    const float line = piece("toastText")->getComponent<engine::Text>()->preferredHeight();
    EXPECT_EQ(size("toastbg").y, line + 24); // one line of the text plus the margins
}

TEST_F(Toast, RunsOnUnscaledTimeWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0);
    BaseUI::ShowToast(rect, "Paused", engine::Color::black(), "ui/common/shopView/bg4", 20, false);
    seconds(1.4f);
    EXPECT_FLOAT_EQ(y("toastbg"), -640 + 70);
    EXPECT_FLOAT_EQ(piece("toastText")->getComponent<engine::Text>()->color().a, 1); // the fade waits 1.5 s
    seconds(0.5f);
    ASSERT_NE(piece("toastText"), nullptr);
    EXPECT_LT(piece("toastText")->getComponent<engine::Text>()->color().a, 1);
    seconds(0.3f); // 2.2 s: both faded and gone
    EXPECT_EQ(piece("toastbg"), nullptr);
    EXPECT_EQ(piece("toastText"), nullptr);
}

TEST_F(Toast, AnEmptyTextShowsNothing) {
    BaseUI::ShowToast(rect, "", engine::Color::black(), "ui/common/shopView/bg4", 20, false);
    EXPECT_EQ(canvas->childCount(), 0u);
}

TEST_F(Toast, TheTextOnlyFormWaitsWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0);
    BaseUI::ShowToast(rect, "Hi", engine::Color::black(), 20);
    EXPECT_EQ(piece("toastbg"), nullptr);
    EXPECT_EQ(size("toastText"), (Vec2{30, 30}));
    seconds(3);
    EXPECT_FLOAT_EQ(y("toastText"), -440);
    engine::Time::setTimeScale(1);
    seconds(2.2f);
    EXPECT_EQ(piece("toastText"), nullptr);
}

TEST_F(Toast, TheTopMessageDropsInFromAboveTheTopEdge) {
    BaseUI::ShowTopMsg(rect, "Hi", engine::Color::black(), "ui/common/shopView/bg4", 20);
    EXPECT_EQ(size("toastbg"), (Vec2{30, 34}));
    EXPECT_FLOAT_EQ(y("toastbg"), 640 + 17);
    seconds(1.05f);
    EXPECT_FLOAT_EQ(y("toastbg"), 640 - 17);
    EXPECT_FLOAT_EQ(y("toastText"), 640 - 17);
    seconds(1.1f);
    EXPECT_EQ(piece("toastbg"), nullptr);
}

TEST_F(Toast, TapsGoThroughAToast) {
    eventSystem();
    int clicks = 0;
    GameObject* b = GameObject::create("btn", canvas);
    engine::RectTransform::of(*b)->setSizeDelta({200, 100});
    b->transform().setLocalPosition({0, -600, 0});
    b->addComponent<engine::Image>();
    b->addComponent<engine::Button>()->onClick().addListener([&] { ++clicks; });
    BaseUI::ShowToast(rect, "Saved", engine::Color::black(), "ui/common/shopView/bg4", 20, false);
    tap({360, 25}); // on the toast as it comes up
    EXPECT_EQ(clicks, 1);
}

} // namespace
