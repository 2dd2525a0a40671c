// The tutorial's guides on the shipped screens, played by taps on what is
// drawn: each guided button takes the tap that the guide asks for, whatever
// else the screen animates meanwhile, and the hole and the arrow lie over the
// button, the arrow on none of the words around it, in the main screen and in
// the dialogs alike. CATRACKS_SHOT_DIR keeps
// the pictures of each guide, in English and in Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/player/PlayerData.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "game/flow/GameManager.h"
#include "tests/scenario/ScenarioPlay.h"

namespace {

using namespace zorv::Common;
using zorv::Global;
using zorv::UI::GuidView;

class TutorialGuides : public ScenarioPlay {
protected:
    TutorialGuides() : ScenarioPlay("catracks_guides_") {}

    // The first guide in the scene that points at something, newest screen first.
    static GuidView* shownGuide() {
        GuidView* found = nullptr;
        for (const auto& root : engine::Engine::roots())
            for (GuidView* g : root->getComponentsInChildren<GuidView>())
                if (g->mTarget) found = g;
        return found;
    }
    // The guide has settled over target: the arrow placed on its centre (its
    // tip just short of it), the hole around it, the dimming on screen.
    static void expectGuideOver(GuidView& g, engine::GameObject& target) {
        const engine::Vec2 centre = centreOf(target);
        const engine::Vec3 arrow = g.mArrow->transform().position();
        EXPECT_NEAR(arrow.x, centre.x, 2) << target.name();
        EXPECT_NEAR(arrow.y, centre.y, 2) << target.name();
        const auto hole = g.mClip->worldCorners();
        const auto box = engine::RectTransform::of(target)->worldCorners();
        EXPECT_NEAR(hole[0].x, box[0].x, 2) << target.name();
        EXPECT_NEAR(hole[0].y, box[0].y, 2) << target.name();
        EXPECT_NEAR(hole[2].x, box[2].x, 2) << target.name();
        EXPECT_NEAR(hole[2].y, box[2].y, 2) << target.name();
        EXPECT_TRUE(g.mMaskPanel->enabled());
        EXPECT_FALSE(g.mMaskPanel->disTouch);
        expectLabelsReadable(g, target);
    }
    // The box a rectangle covers on screen, however it is turned.
    static engine::Rect screenBox(const engine::RectTransform& r) {
        const auto c = r.worldCorners();
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const engine::Vec3& p : c) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The box a text's letters take on screen: its lines inside its rectangle, placed by its alignment.
    static engine::Rect inkBox(const engine::Text& t) {
        const engine::Rect box = screenBox(*engine::RectTransform::of(t.gameObject()));
        const engine::Vec2 size = engine::RectTransform::of(t.gameObject())->size();
        const float scale = size.x > 0 ? box.width / size.x : 1;
        const float w = std::min(t.preferredWidth() * scale, box.width);
        const float h = std::min(t.preferredHeight() * scale, box.height);
        const int a = static_cast<int>(t.alignment());
        const float fx = (a % 3) * 0.5f, fy = 1 - (a / 3) * 0.5f; // 0 left/bottom .. 1 right/top
        return {box.x + (box.width - w) * fx, box.y + (box.height - h) * fy, w, h};
    }
    // The arrow points at the target without covering any words on the
    // screen: the target's labels, nor the words around it on its screen and
    // on the guide's (those a list's viewport clips away are not drawn).
    static void expectLabelsReadable(GuidView& g, engine::GameObject& target) {
        const engine::Rect arrow = screenBox(*engine::RectTransform::of(*g.mArrow));
        std::vector<engine::Text*> texts = g.gameObject().root()->getComponentsInChildren<engine::Text>();
        if (target.root() != g.gameObject().root())
            for (engine::Text* t : target.root()->getComponentsInChildren<engine::Text>()) texts.push_back(t);
        for (engine::Text* t : texts) {
            if (!t->enabled() || t->inheritedAlpha() <= 0 || t->plainText().empty()) continue;
            engine::Rect ink = inkBox(*t);
            for (const engine::RectMask2D* m : t->clippers())
                ink = cut(ink, screenBox(*engine::RectTransform::of(m->gameObject())));
            const bool covered = arrow.x < ink.x + ink.width - 1 && ink.x + 1 < arrow.x + arrow.width &&
                                 arrow.y < ink.y + ink.height - 1 && ink.y + 1 < arrow.y + arrow.height;
            EXPECT_FALSE(covered) << target.name() << ": the arrow covers \"" << t->plainText() << "\" ("
                                  << t->gameObject().pathFromRoot() << ")";
        }
    }
    static engine::Rect cut(engine::Rect a, engine::Rect b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Waits for the guide over target to settle, checks it and taps the target.
    void tapGuided(engine::GameObject& target, const std::string& shot = "") {
        frames(90);
        GuidView* g = shownGuide();
        ASSERT_NE(g, nullptr) << "no guide for " << target.name();
        ASSERT_EQ(g->mTarget.get(), &target);
        expectGuideOver(*g, target);
        if (!shot.empty()) shots().take(shot);
        tapWidget(target);
        frames(3);
    }
    Shots& shots() {
        if (!m_shots) m_shots = std::make_unique<Shots>(m_folder);
        return *m_shots;
    }
    void TearDown() override {
        m_shots.reset();
        engine::Application::setSystemLanguage(engine::SystemLanguage::English);
        ScenarioPlay::TearDown();
    }
    // The node at path under the first node named `first` at any depth in the dialog.
    static engine::GameObject* dialogNode(const char* dialog, const char* first, const char* path = nullptr) {
        engine::GameObject* d = engine::GameObject::findGlobal(dialog);
        engine::GameObject* f = d ? d->findDeep(first) : nullptr;
        return f && path ? f->find(path) : f;
    }

    std::unique_ptr<Shots> m_shots;
};

struct Language {
    const char* code;
    engine::SystemLanguage system;
};

class GuidesIn : public TutorialGuides, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        TutorialGuides::SetUp();
        engine::Application::setSystemLanguage(GetParam().system);
    }
    std::string shot(const char* name) const { return std::string(name) + "_" + GetParam().code + ".png"; }
};

// Story 2 hands over to the cat-shop step; the guided shop button shakes
// every few seconds to draw the eye, and still opens the shop, whose guide
// sits on the first row's buy button.
TEST_P(GuidesIn, TheShopStep) {
    restartWith([] {
        completed({step_catRack, step_catCompound, step_catCage});
        PlayerDataBase::setCurOpenedCatId(4);
    });
    ASSERT_TRUE(storyOpen()) << "a player past cat 3 gets story 2 at start-up";
    ASSERT_TRUE(tapThroughStoriesUntil([] { return Global::m_curTech == step_catShop; }));
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    engine::GameObject* shop = ui->m_viewRoot->find("bottom/btn_shop");
    frames(60 * 3); // however long the player looks at it first
    tapGuided(*shop, shot("step3_main"));
    frames(30);
    ASSERT_TRUE(viewOpen(zorv::ui_view_CatShopView)) << "the guided shop button took no tap";
    engine::GameObject* buy = dialogNode("catShopView(Clone)", "Content");
    buy = buy && buy->childCount() ? buy->child(0)->find("buyBtn") : nullptr;
    ASSERT_NE(buy, nullptr);
    tapGuided(*buy, shot("step3_shop"));
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_catShop));
}

// While the cat shop opens, its guide shows only on the guided button, from
// the first frame it is drawn, and that button takes the tap of a player who
// taps it at once.
TEST_P(GuidesIn, ADialogsGuideStandsOnItsButtonFromItsFirstFrameAndTheButtonWorks) {
    restartWith([] {
        completed({step_catRack, step_catCompound, step_catCage});
        PlayerDataBase::setCurOpenedCatId(4);
    });
    ASSERT_TRUE(tapThroughStoriesUntil([] { return Global::m_curTech == step_catShop; }));
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    tapGuided(*ui->m_viewRoot->find("bottom/btn_shop"));
    bool tapped = false;
    for (int frame = 0; frame < 90 && !tapped; ++frame) {
        frames(1);
        engine::GameObject* buy = dialogNode("catShopView(Clone)", "Content");
        buy = buy && buy->childCount() ? buy->child(0)->find("buyBtn") : nullptr;
        GuidView* g = shownGuide();
        if (!buy || !g || g->mTarget.get() != buy || !g->mArrow->activeInHierarchy()) continue;
        const engine::Vec2 centre = centreOf(*buy);
        const engine::Vec3 arrow = g->mArrow->transform().position();
        EXPECT_NEAR(arrow.x, centre.x, 2) << "frame " << frame;
        EXPECT_NEAR(arrow.y, centre.y, 2) << "frame " << frame;
        tapWidget(*buy);
        tapped = true;
    }
    ASSERT_TRUE(tapped) << "the shop's guide never showed";
    frames(3);
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_catShop)) << "the lit, pointed-at button took no tap";
}

// The achievements step: the settings button, the achievements button in its
// pop-up, then the first claim in the achievements dialog.
TEST_P(GuidesIn, TheAchievementStep) {
    restartWith([] {
        completed({step_catRack, step_catCompound, step_catCage, step_catShop, step_dailySign, step_watchAd});
        PlayerDataBase::setCurOpenedCatId(4);
        PlayerData::setAchiveValue(ACHIEVE_GETCAT, 5);
    });
    frames(30);
    ASSERT_EQ(Global::m_curTech, step_achieveReward);
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    tapGuided(*ui->m_viewRoot->find("bottom/teach1"), shot("step6_main"));
    frames(40); // the pop-up opens
    tapGuided(*ui->m_viewRoot->find("bottom/btn_openset/img_bg/btn_achive"));
    frames(10);
    ASSERT_TRUE(viewOpen(zorv::ui_view_Achieve));
    engine::GameObject* list = dialogNode("AchieveView(Clone)", "scrollView", "Content");
    engine::GameObject* get = list && list->childCount() ? list->child(0)->find("get") : nullptr;
    ASSERT_NE(get, nullptr);
    tapGuided(*get, shot("step6_achieve"));
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_achieveReward));
}

// The cage-upgrade step: the upgrade button, then the dialog's first upgrade.
TEST_P(GuidesIn, TheCageUpgradeStep) {
    restartWith([] {
        completed({step_catRack, step_catCompound, step_catCage, step_catShop, step_dailySign, step_watchAd,
                   step_achieveReward});
        PlayerDataBase::setCurOpenedCatId(4);
    });
    frames(30);
    ASSERT_EQ(Global::m_curTech, step_cage_upgrade);
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    tapGuided(*ui->m_viewRoot->find("bottom/btn_up"));
    frames(10);
    ASSERT_TRUE(viewOpen(zorv::ui_view_dialog_CatCageUpgrade));
    engine::GameObject* upgrade = dialogNode("CatCageUpgradeView(Clone)", "item1", "btn_upgrade");
    ASSERT_NE(upgrade, nullptr);
    tapGuided(*upgrade, shot("step11_upgrade"));
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_cage_upgrade));
}

// The capsule step: the machine's button on the main screen, the free draw,
// then the OK button under the prize, whose name and count stand just above it.
TEST_P(GuidesIn, TheCapsuleStep) {
    restartWith([] {
        completed({step_catRack, step_catCompound, step_catCage, step_catShop, step_dailySign, step_watchAd,
                   step_achieveReward, step_cage_upgrade});
        PlayerDataBase::setCurOpenedCatId(5);
    });
    ASSERT_TRUE(tapThroughStoriesUntil([] { return Global::m_curTech == step_rewardPool; }));
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    tapGuided(*ui->m_viewRoot->find("bottom/btn_chou"), shot("step10_main"));
    frames(30);
    ASSERT_TRUE(viewOpen(zorv::ui_view_dialog_rewardPool));
    engine::GameObject* low = dialogNode("RewardPoolView(Clone)", "btn_low");
    ASSERT_NE(low, nullptr);
    tapGuided(*low);
    engine::GameObject* ok = dialogNode("RewardPoolView(Clone)", "rewardPanel", "btn_close");
    ASSERT_NE(ok, nullptr);
    for (int i = 0; i < 60 && !(shownGuide() && shownGuide()->mTarget.get() == ok); ++i) frames(10); // the draw plays
    tapGuided(*ok, shot("step10_prize"));
    EXPECT_TRUE(PlayerData::isTeachCompleted(step_rewardPool));
}

// A player who taps as fast as the screen takes it, from the first frame of
// each story on: the stories still chain once, and the first step starts
// once, with one guide.
TEST_F(TutorialGuides, StoriesTappedEveryFrameHandOverOnce) {
    bootIntoGame();
    int taps = 0;
    for (; taps < 2000 && !(Global::m_curTech == step_catRack && !storyOpen()); ++taps) {
        engine::Input::pressMouse(0, {360, 640});
        frames(1);
        engine::Input::releaseMouse(0, {360, 640});
        frames(1);
    }
    ASSERT_EQ(Global::m_curTech, step_catRack) << "after " << taps << " taps";
    frames(60);
    EXPECT_FALSE(storyOpen()) << "a story was chained twice";
    int panels = 0;
    for (const auto& root : engine::Engine::roots())
        panels += static_cast<int>(root->getComponentsInChildren<GuidView>().size());
    EXPECT_EQ(panels, 1);
    ASSERT_NE(mainGuide(), nullptr);
    EXPECT_TRUE(mainGuide()->mTarget);
    EXPECT_EQ(GameManager::s_Instance()->m_curState, zorv::GameState_pause); // until the first merge
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidesIn,
                         ::testing::Values(Language{"en", engine::SystemLanguage::English},
                                           Language{"zh", engine::SystemLanguage::ChineseSimplified}),
                         [](const ::testing::TestParamInfo<Language>& i) { return std::string(i.param.code); });

} // namespace
