#pragma once
// What a whole-game run does as a player: frames of 1/60 s, taps at screen
// points and on drawn widgets, the board's slots on screen, the open screens;
// and a restart from a player state that a test lays down in the save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/sdl/font_measurer.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/rgba_image.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/GuidView.h"
#include "game/board/CatProductLogic.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flow/DateRequest.h"
#include "game/hud/GameUI.h"
#include "tests/scenario/HeadlessGameFixture.h"
#include "tests/support/Gestures.h"

// Pictures of the whole screen, as a person sees it, into CATRACKS_SHOT_DIR
// (or the test's own folder).
struct Shots {
    explicit Shots(const std::filesystem::path& folder)
        : dir(std::getenv("CATRACKS_SHOT_DIR") && *std::getenv("CATRACKS_SHOT_DIR")
                  ? std::filesystem::path(std::getenv("CATRACKS_SHOT_DIR"))
                  : folder / "shots"),
          target(engine::Application::kDesignWidth, engine::Application::kDesignHeight,
                 engine::MemoryTarget::kBandRows),
          renderer(target, engine::installDefaultFontMeasurer()) {
        std::filesystem::create_directories(dir);
    }
    void take(const std::string& name) {
        renderer.renderFrame();
        engine::RgbaImage image = renderer.capture();
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(engine::savePng(image, (dir / name).string()));
    }

    std::filesystem::path dir;
    engine::MemoryTarget target;
    engine::SceneRenderer renderer;
};

class ScenarioPlay : public HeadlessGameFixture {
protected:
    using HeadlessGameFixture::HeadlessGameFixture;

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::tick(1.0f / 60);
    }
    // The mouse, with a frame after each press and release; a merge waits two
    // frames after its move and its release.
    static const testsupport::Gestures& hands() {
        static const testsupport::Gestures mouse{[](int n) { frames(n); }};
        return mouse;
    }
    static constexpr testsupport::DragTiming kDrag{.moves = 1, .afterPress = 1, .afterMove = 2, .afterRelease = 2};
    static void tap(engine::Vec2 p) { hands().tap(p); }
    static CatProductLogic* board() {
        ICatCompoundManager* m = ICatCompoundManager::Instance();
        return m ? m->catProductLogic() : nullptr;
    }
    static engine::Vec2 screenOfSlot(int idx) { return testsupport::Gestures::slotPoint(idx); }
    static GameUI* mainScreen() {
        engine::GameObject* o = engine::GameObject::findGlobal("GameUI(Clone)");
        return o ? o->getComponent<GameUI>() : nullptr;
    }
    static bool viewOpen(zorv::ui_view id) {
        if (!zorv::UI::UIManager::instance) return false;
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views())
            if (v->m_uiType == id) return true;
        return false;
    }
    static bool storyOpen() { return viewOpen(zorv::ui_view_CinemaView) || viewOpen(zorv::ui_view_InsetView); }
    // Taps the middle of the screen while a story plays, until done() holds;
    // false when it never does.
    static bool tapThroughStoriesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300; ++i) {
            if (!storyOpen() && done()) return true;
            if (storyOpen()) tap({360, 640});
            frames(15);
        }
        return false;
    }
    static bool tapThroughStories() {
        return tapThroughStoriesUntil([] { return zorv::Global::m_curTech == zorv::Common::step_catRack; });
    }
    // The centre of a widget's rectangle on screen (an overlay canvas has its
    // world points in pixels).
    static engine::Vec2 centreOf(engine::GameObject& widget) {
        engine::RectTransform* rt = widget.getComponent<engine::RectTransform>();
        if (!rt) return {widget.transform().position().x, widget.transform().position().y};
        const auto c = rt->worldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static void tapWidget(engine::GameObject& widget) { hands().tap(widget); }
    // The cat of slot a dragged onto the cat of slot b.
    static void merge(int a, int b) { hands().merge(a, b, kDrag); }
    // The guide panel of the main screen and the object it points at.
    static zorv::UI::GuidView* mainGuide() {
        GameUI* ui = mainScreen();
        engine::GameObject* panel = ui ? ui->teach().mTeachPanel.get() : nullptr;
        return panel ? panel->getComponent<zorv::UI::GuidView>() : nullptr;
    }
    // Boots the title scene and taps into the game.
    static void bootIntoGame() {
        ASSERT_TRUE(engine::Engine::loadSceneNow("title"));
        frames(5);
        tap({360, 640});
        frames(3);
        ASSERT_EQ(engine::Engine::sceneName(), "Game");
    }
    // A player who has come this far: boots a new game, lets setState shape
    // the player, saves, and starts the game again from that save, as a
    // player who closed the game there would.
    static void restartWith(const std::function<void()>& setState) {
        bootIntoGame();
        PlayerData::m_teachStepVal |= 1 << zorv::Common::step_catCompound; // saves are refused before it
        setState();
        ASSERT_TRUE(PlayerData::saveToFile());
        engine::Engine::reset();
        DateRequest::reset();
        PlayerData::clearPlayerCatRack();
        zorv::Global::m_initRes = false;
        zorv::Global::m_curTech = zorv::Common::step_none;
        engine::Input::setMobile(false);
        bootIntoGame();
    }
    static void completed(std::initializer_list<zorv::Common::teach_Idx> steps) {
        for (auto s : steps) PlayerData::m_teachStepVal |= 1 << s;
    }
};
