// Cost of finding the widget under a finger on a busy screen, and of one
// frame's layout pass over it, after a change and with none.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

// A screen of 40 rows with 25 pictures each, five levels deep.
void buildScreen() {
    Engine::reset();
    GameObject* root = GameObject::create("Canvas");
    root->addComponent<Canvas>();
    GameObject* panel = GameObject::create("panel", root);
    RectTransform* prt = RectTransform::of(*panel);
    prt->setAnchorMin({0, 0});
    prt->setAnchorMax({1, 1});
    prt->setSizeDelta({0, 0});
    panel->addComponent<VerticalLayoutGroup>();
    for (int r = 0; r < 40; ++r) {
        GameObject* row = GameObject::create("row", panel);
        RectTransform::of(*row);
        row->addComponent<HorizontalLayoutGroup>();
        for (int c = 0; c < 25; ++c) {
            GameObject* cell = GameObject::create("cell", row);
            RectTransform::of(*cell)->setSizeDelta({20, 20});
            GameObject* icon = GameObject::create("icon", cell);
            RectTransform::of(*icon)->setSizeDelta({16, 16});
            icon->addComponent<Image>();
        }
    }
    Canvas::forceUpdateCanvases();
}

void BM_RaycastBusyScreen(benchmark::State& state) {
    buildScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::raycastAll({360, 640}));
    Engine::reset();
}
BENCHMARK(BM_RaycastBusyScreen);

// Extra row, no target of its own: the same cast right after one picture
// turned, so the walk cannot pass any subtree by and measures every box again.
void BM_RaycastBusyScreenAfterTurn(benchmark::State& state) {
    buildScreen();
    Transform& icon = GameObject::findGlobal("Canvas")->find("panel/row/cell/icon")->transform();
    float turn = 0;
    for (auto _ : state) {
        turn = turn == 0 ? 1 : 0;
        icon.setLocalRotationZ(turn);
        benchmark::DoNotOptimize(EventSystem::raycastAll({360, 640}));
    }
    Engine::reset();
}
BENCHMARK(BM_RaycastBusyScreenAfterTurn);

// A frame in which one cell changed size: the whole screen is laid out again.
void BM_LayoutBusyScreen(benchmark::State& state) {
    buildScreen();
    RectTransform* cell = RectTransform::of(*GameObject::findGlobal("Canvas")->find("panel/row/cell"));
    float size = 20;
    for (auto _ : state) {
        size = size == 20 ? 21 : 20;
        cell->setSizeDelta({size, size});
        LayoutRebuilder::rebuildAll();
    }
    Engine::reset();
}
BENCHMARK(BM_LayoutBusyScreen);

// A frame in which nothing changed: the layout is not run.
void BM_LayoutStillScreen(benchmark::State& state) {
    buildScreen();
    for (auto _ : state) LayoutRebuilder::rebuildAll();
    Engine::reset();
}
BENCHMARK(BM_LayoutStillScreen);

} // namespace

BENCHMARK_MAIN();
