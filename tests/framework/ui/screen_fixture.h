/*
 * Gives each screen test a fresh engine world and puts the process-wide state back afterwards.
 * SetUp empties the world, points resources at the test templates, registers the components and
 * resets the static UI and config data; TearDown undoes this. A test then calls manager() with a
 * table from view id to template, opens screens through the static UIManager, and moves time on
 * with seconds() or tap(). ProbeView logs its lifecycle calls in one static list, so the order can
 * be compared across several screens.
 */
#pragma once
// A clean world at the phone's design size with the test templates of
// tests/framework/ui/data, a screen manager whose loader opens templates by
// view id, and helpers to step time and tap the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/Global.h"
#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/resources.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/ScreenComponents.h"
#include "framework/ui/UIManager.h"

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// vector types' own namespace.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
} // namespace engine

namespace test {

// A screen that records what happens to it, in order.
class ProbeView : public zorv::UI::BaseUI {
public:
    // Shared by all probes and outlives them, so "destroyed" can still be read once the screen is
    // gone. SetUp clears it.
    inline static std::vector<std::string> events;
    int m_fromOpener = 0; // an opener's public field
    // Stays -1 until onStart copies m_fromOpener, which tells "never started" from "started with
    // the field still 0".
    int seenAtStart = -1;
    int paramAtStart = -1;

    void onCreate() override { events.push_back("create"); }
    void onStart() override {
        BaseUI::onStart();
        seenAtStart = m_fromOpener;
        events.push_back("start");
    }
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override {
        // A null param and a param without "level" both read as -1, so this value alone cannot
        // tell them apart.
        paramAtStart = param ? param->GetIntValue("level", -1) : -1;
        events.push_back("initView");
    }
    void onReAppear() override { events.push_back("reAppear"); }
    void onDisAppear() override { events.push_back("disAppear"); }
    void onDestroyed() override {
        events.push_back("destroyed");
        BaseUI::onDestroyed();
    }
};

class ScreenTest : public ::testing::Test {
protected:
    // The old root is saved before it is replaced, and the cache is cleared after the switch so
    // that no template cached under another root is served. Components are registered here, before
    // a test instantiates templates that refer to them by name.
    void SetUp() override {
        engine::Engine::reset();
        engine::Input::reset();
        m_oldRoot = engine::Resources::root();
        engine::Resources::setRoot(dataDir());
        engine::Resources::clearCache();
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::registerEngineComponents();
        zorv::UI::registerScreenComponents();
        engine::ComponentRegistry::add<ProbeView>("ProbeView");
        resetStatics();
        zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
        ProbeView::events.clear();
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::Input::reset();
        // Also drops the loader that manager() installed. That lambda captures this fixture, so it
        // must not stay in the static delegate after the test ends.
        resetStatics();
        engine::Resources::setRoot(m_oldRoot);
        engine::Resources::clearCache();
        zorv::Global::m_currentGame = zorv::Game_Mode_none;
        GameBaseConfig::m_curLanguage = res_Location_en;
    }
    static void resetStatics() {
        using zorv::UI::UIManager;
        UIManager::next_PrefabView = -1;
        UIManager::m_maxCanvasSortLayer = 0;
        UIManager::m_viewWillLoadDelegate = nullptr;
        UIManager::m_onViewLoadDelegate = nullptr;
        GameBaseConfig::m_runingMode = Game_RuningMode_Release;
        BaseData::m_viewDatas.clear();
        BaseData::m_msg.clear();
    }

    static std::string dataDir() { return std::string(CATRACKS_TEST_DATA) + "/../ui/data"; }
    static std::string assetsDir() { return std::string(CATRACKS_TEST_DATA) + "/../../../assets"; }

    // Installs a loader that opens the template of an id, then makes the scene's manager.
    zorv::UI::UIManager* manager(std::map<int, std::string> views) {
        // Filled before the manager is created, because a manager may open its first screen as it
        // comes up.
        loaderTable = std::move(views);
        // The lambda looks the id up in loaderTable at call time, so a later change to the table
        // takes effect. An id not in the table gives null.
        zorv::UI::UIManager::m_onViewLoadDelegate += [this](int id) -> engine::GameObject* {
            auto it = loaderTable.find(id);
            return it == loaderTable.end() ? nullptr : engine::Resources::instantiate(it->second);
        };
        return engine::GameObject::create("UIManager")->addComponent<zorv::UI::UIManager>();
    }

    // The value -100 stands for "no canvas found", which keeps it apart from a sorting order of 0.
    static int order(const zorv::UI::BaseUI* screen) {
        const engine::Canvas* c = screen->gameObject().getComponentInChildren<engine::Canvas>(true);
        return c ? c->sortingOrder() : -100;
    }
    // Reads through UIManager::instance, so a manager must exist before this is called.
    static std::vector<zorv::UI::BaseUI*> stack() { return zorv::UI::UIManager::instance->views(); }

    // Steps whole frames for at least s seconds.
    void seconds(float s) { driver.step(static_cast<int>(std::ceil(s / driver.dt() - 1e-3f))); }
    // Press and release each get a frame of their own, so one tap moves time on by two frames,
    // 0.04 s with the driver below.
    void tap(engine::Vec2 screenPoint) {
        engine::Input::pressFinger(0, screenPoint);
        driver.step();
        engine::Input::releaseFinger(0, screenPoint);
        driver.step();
    }
    static engine::EventSystem* eventSystem() {
        return engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
    }

    // The frame length sets how seconds() rounds: 0.51 s is 25.5 frames and becomes 26, while 0.1
    // s stays at 5 because 1e-3 is taken off before rounding up.
    engine::HeadlessDriver driver{0.02f};
    std::map<int, std::string> loaderTable;

private:
    // Held from SetUp to TearDown, so a test may call setRoot freely in between.
    std::string m_oldRoot;
};

} // namespace test
