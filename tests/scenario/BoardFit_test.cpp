// The shipped default board at every player level: each open shelf, with the
// cat standing on it, lies between the title bar and the bottom bar and
// inside the screen's width, so every slot can be seen and tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/config/GameData.h"
#include "engine/physics2d/collider2d.h"
#include "tests/scenario/ScenarioPlay.h"

namespace {

class BoardFit : public ScenarioPlay {
protected:
    BoardFit() : ScenarioPlay("catracks_boardfit_") {}

    // The screen box of a stage's collider: the board and the item above it.
    static engine::Rect screenBoxOf(engine::GameObject& stage) {
        auto* box = stage.getComponent<engine::BoxCollider2D>();
        const engine::Vec2 o = box ? box->offset() : engine::Vec2{};
        const engine::Vec2 h = box ? box->size() / 2 : engine::Vec2{};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Vec2 c : {o - h, o + h, engine::Vec2{o.x - h.x, o.y + h.y}, engine::Vec2{o.x + h.x, o.y - h.y}}) {
            const engine::Vec3 s =
                engine::Camera::main()->worldToScreenPoint(stage.transform().transformPoint({c.x, c.y, 0}));
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static float edge(engine::GameObject& bar, bool top) {
        const auto c = engine::RectTransform::of(bar)->worldCorners();
        return top ? c[1].y : c[0].y;
    }
};

TEST_F(BoardFit, EveryOpenShelfFitsBetweenTheBarsAtEveryLevel) {
    bootIntoGame();
    GameUI* ui = mainScreen();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(board(), nullptr);
    const float titleBottom = edge(*ui->m_viewRoot->find("Title"), false);
    const float bottomTop = edge(*ui->m_viewRoot->find("bottom"), true);
    const int levels = zorv::Common::GameData::m_levelData.count();
    ASSERT_GT(levels, 30);
    for (int level = 0; level < levels; ++level) {
        board()->flushRack(level);
        int open = 0;
        for (int k = 0; k < 42; ++k) {
            engine::GameObject* stage = board()->stageAt(k / 6, k % 6);
            ASSERT_NE(stage, nullptr);
            if (!stage->activeInHierarchy()) continue;
            ++open;
            const engine::Rect r = screenBoxOf(*stage);
            EXPECT_LE(r.y + r.height, titleBottom) << "level " << level << ": slot " << k << " under the title bar";
            EXPECT_GE(r.y, bottomTop) << "level " << level << ": slot " << k << " behind the bottom bar";
            EXPECT_GE(r.x, 0) << "level " << level << ": slot " << k << " off the left edge";
            EXPECT_LE(r.x + r.width, 720) << "level " << level << ": slot " << k << " off the right edge";
        }
        EXPECT_GE(open, 9) << "level " << level;
    }
}

// A level-6 player's full board, the tallest at the first layout's size.
// CATRACKS_SHOT_DIR keeps board_level6.png.
TEST_F(BoardFit, ScreenshotOfAFullBoardAtLevelSix) {
    restartWith([] {
        completed({zorv::Common::step_catRack, zorv::Common::step_catCage});
        PlayerData::setLevel(6);
        for (const auto& slot : PlayerData::m_playerCatRacks)
            if (slot->m_unLocakLevel <= 6) {
                slot->m_catId = slot->ID() % 4;
                slot->m_Opened = true;
            }
    });
    Shots shots(m_folder);
    frames(120);
    shots.take("board_level6.png");
    EXPECT_TRUE(std::filesystem::exists(shots.dir / "board_level6.png"));
}

} // namespace
