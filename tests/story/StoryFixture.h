/*
 * Holds the base class that story tests derive from. A test fills the story table with addGroup,
 * lets a screen open, moves time on with frame or run, presses the scene's button with tap, and
 * reads the result through open and analytics. The view delegate, the story table and the
 * broadcasts are static state, so SetUp puts them into a known condition and TearDown clears them
 * before the base fixture takes down its own part.
 */
#pragma once
// The story tests' set-up: the player fixture (private folder, preferences,
// simulated host), the shipped templates and skeletons, a screen manager that
// opens screens through the game's view loader, the tutorial key on the bus
// and a story table each test writes itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/GameData.h"
#include "engine/application.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/ui/selectable.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/BroadcastRecorder.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"
#include "framework/ui/ScreenComponents.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ViewLoader.h"
#include "dialogs/SharedDialogComponents.h"
#include "story/StoryComponents.h"
#include "tests/data/player/PlayerFixture.h"

namespace storytest {

// Climbs three folders up from the test data folder. Being inline, it is one object however many
// test files include this header.
inline const std::string kAssets = std::string(CATRACKS_TEST_DATA) + "/../../../assets";

// The first three fields have no default and must be given. The type is cast to CinemaType in
// addGroup, so it has to be one of that enum's values.
struct Line {
    int id;
    std::string icon;
    int type;
    int endStep = -1;
    std::string animPos = "";
    std::string text = "line";
};

class StoryTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Resources::setRoot(kAssets);
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::registerEngineComponents();
        zorv::UI::registerScreenComponents();
        registerSharedDialogComponents();
        registerStoryComponents();
        zorv::BroadcastCenter::registerBroadcast(zorv::Common::GameData::BROADCAST_EXCUTETEACH);
        // Emptied before the loader is added, so a handler left from before cannot make a view
        // load twice. The manager is created after this, when the loader is already in place.
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        zorv::UI::UIManager::m_onViewLoadDelegate += &zorv::UI::ViewLoader::LoadView;
        zorv::UI::UIManager::next_PrefabView = -1;
        engine::GameObject::create("UIManager")->addComponent<zorv::UI::UIManager>();
        zorv::Common::GameData::m_cinemaData = {};
    }

    void TearDown() override {
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        zorv::Common::GameData::m_cinemaData = {};
        zorv::BroadcastCenter::clearAllBroadCasts();
        PlayerTest::TearDown();
    }

    // The table has two levels: the group number leads to a table of rows, and the line's id is
    // the key in there. Ids therefore need to be unique only within their group.
    static void addGroup(int group, const std::vector<Line>& lines) {
        zorv::Common::ConfigTable<int, zorv::Common::CinemaData> rows;
        for (const Line& l : lines) {
            zorv::Common::CinemaData d;
            d.m_groupId = group;
            d.m_id = l.id;
            d.m_roleIcon = l.icon;
            d.m_text = l.text;
            d.m_endTechIdx = l.endStep;
            d.m_animPos = l.animPos;
            d.m_type = static_cast<zorv::Common::CinemaType>(l.type);
            rows.insert(l.id, d);
        }
        zorv::Common::GameData::m_cinemaData.insert(group, std::move(rows));
    }

    static void frame(float dt = 1.0f / 60) { engine::Engine::tick(dt); }
    // Moves on in steps of a sixtieth of a second, so run(0.5f) makes about 30 frames. Zero or
    // less makes none.
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }

    // The screen's component, or null when no such screen is open.
    template <class T>
    static T* open(std::string_view name) {
        // An object queued for destruction can still be found by name, so it is counted as closed
        // already.
        engine::GameObject* o = engine::GameObject::findGlobal(name);
        return o && !o->destroyQueued() ? o->getComponent<T>() : nullptr;
    }

    // A tap on the full-screen button of the scene named name.
    static void tap(std::string_view name) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        engine::GameObject* o = engine::GameObject::findGlobal(name);
        ASSERT_NE(o, nullptr);
        engine::GameObject* bg = o->find("Panel/bg");
        ASSERT_NE(bg, nullptr);
        auto* button = bg->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        // A disabled button ignores the tap, as it would a player's, but the frame still runs.
        if (button->enabled()) button->onClick().invoke();
        frame();
    }

    // Each event becomes its first two arguments joined by a bar, "a|b", in the order of the
    // calls. Both have to be present and be strings, otherwise the access throws.
    static std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (const zorv::HostCall& c : zorv::Common::MobileMethd::simulatedHost()->callsTo("tdEvent"))
            out.push_back(std::get<std::string>(c.args.at(0)) + "|" + std::get<std::string>(c.args.at(1)));
        return out;
    }
};

} // namespace storytest
