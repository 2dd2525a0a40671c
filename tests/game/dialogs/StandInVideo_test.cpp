// The stand-in advert's video as the player meets it: a panel over every
// screen that counts the seconds down, then a close button; the reward comes
// only when the player closes it, and the panel goes with the video.
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/platform/PlatformServices.h"
#include "framework/platform/StandInVideoPanel.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

using zorv::AdsScript;

class StandInVideo : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_hook = zorv::PlatformServices::installFrameHook();
    }
    void TearDown() override {
        engine::Engine::removeHook(m_hook);
        DialogTest::TearDown();
    }
    void useLanguage(res_Location language) {
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(zorv::Common::GameData::m_msgDynDatas, "xmlData/msg_dyn",
                                                        language));
    }
    // The advert pattern of every offer.
    void requestVideo() {
        ASSERT_TRUE(AdsScript::canplayVideo());
        AdsScript::mVideoCallback += [this](bool ok, const std::string&) { results.push_back(ok); };
        AdsScript::RequestVideo("");
    }
    static engine::GameObject* panel() { return engine::GameObject::findGlobal("StandInVideo(Clone)"); }
    static std::string panelText(std::string_view path) {
        engine::GameObject* o = panel() ? panel()->find(path) : nullptr;
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool closeShown() {
        engine::GameObject* o = panel() ? panel()->find("Panel/closeBtn") : nullptr;
        return o && o->activeInHierarchy();
    }
    // The close button as the fixture's taps take it: only while it shows.
    static void tapClose() {
        engine::GameObject* o = panel()->find("Panel/closeBtn");
        if (o->activeInHierarchy()) o->getComponent<engine::Button>()->onClick().invoke();
        frame();
    }

    int m_hook = 0;
    std::vector<bool> results;
};

struct LanguageCase {
    const char* name;
    res_Location language;
    const char* countdown; // at the start of a 3 s video
    const char* done;
    const char* close;
};

class StandInVideoTexts : public StandInVideo, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StandInVideoTexts, CountsDownThenWaitsForTheCloseThatPays) {
    useLanguage(GetParam().language);
    requestVideo();
    frame();
    ASSERT_NE(panel(), nullptr) << "the video shows at once";
    EXPECT_EQ(panelText("Panel/countdown"), GetParam().countdown);
    EXPECT_FALSE(closeShown()) << "no close before the video has run";
    wait(3.1f);
    EXPECT_TRUE(closeShown());
    EXPECT_EQ(panelText("Panel/countdown"), GetParam().done);
    EXPECT_EQ(panelText("Panel/closeBtn/label"), GetParam().close);
    wait(10);
    EXPECT_TRUE(results.empty()) << "nothing pays before the player closes the video";
    ASSERT_NE(panel(), nullptr) << "it waits for the player";
    tapClose();
    EXPECT_EQ(results, std::vector<bool>{true});
    frame();
    EXPECT_EQ(panel(), nullptr) << "the panel goes with the video";
}

INSTANTIATE_TEST_SUITE_P(Languages, StandInVideoTexts,
                         ::testing::Values(LanguageCase{"English", res_Location_en, "Reward in 3 s",
                                                        "Reward earned: close the video to collect it", "Close"},
                                           LanguageCase{"Chinese", res_Location_ch, "3 秒后获得奖励",
                                                        "奖励已获得，关闭视频即可领取", "关闭"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StandInVideo, AVideoThatCannotPlayShowsNoPanel) {
    ads->m_outcome = zorv::SimulatedAdService::Outcome::ShowFailed;
    requestVideo();
    frame();
    frame();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(StandInVideo, ItCoversTheScreenSoTapsDoNotReachTheGameBelow) {
    requestVideo();
    frame();
    ASSERT_NE(panel(), nullptr);
    auto* rect = panel()->find("Panel")->getComponent<engine::RectTransform>();
    const auto c = rect->worldCorners();
    EXPECT_LE(c[0].x, 0.5f);
    EXPECT_LE(c[0].y, 0.5f);
    EXPECT_GE(c[2].x, engine::Application::screenWidth() - 0.5f);
    EXPECT_GE(c[2].y, engine::Application::screenHeight() - 0.5f);
    EXPECT_TRUE(panel()->find("Panel")->getComponent<engine::Image>()->raycastTarget());
}

} // namespace
} // namespace dialogtest
