#pragma once
// The dialog tests' set-up: the hud fixture (board data, view table, screen
// manager) plus the shipped message tables, named cats, a scripted advert
// stand-in, a recorder on the bus keys the dialogs send, and helpers that
// open a dialog, find its nodes under "Canvas/Panel/bg" and tap its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/GameLoader.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastRecorder.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/SimulatedAdService.h"
#include "game/GameComponents.h"
#include "game/dialogs/DialogComponents.h"
#include "tests/game/hud/HudFixture.h"

namespace dialogtest {

// The ways a rewarded video can fail to pay: the show fails, the player closes
// it early (the advert service then reports nothing back, so no message), or
// no video is available.
struct VideoFailCase {
    const char* name;
    zorv::SimulatedAdService::Outcome outcome;
    bool available;
    bool message; // the failure message box opens
};

inline std::vector<VideoFailCase> videoFailures() {
    using Outcome = zorv::SimulatedAdService::Outcome;
    return {{"ShowFailed", Outcome::ShowFailed, true, true},
            {"ClosedEarly", Outcome::ClosedWithoutReward, true, false},
            {"NoneAvailable", Outcome::RewardedThenClosed, false, true}};
}

inline std::string videoFailName(const ::testing::TestParamInfo<VideoFailCase>& p) { return p.param.name; }

class DialogTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        registerGameComponents();
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(BaseData::m_msg, "xmlData/msg", res_Location_en));
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(zorv::Common::GameData::m_msgDynDatas, "xmlData/msg_dyn",
                                                        res_Location_en));
        for (int id = 0; id < BaseData::m_catDatas.count(); ++id)
            BaseData::m_catDatas.find(id)->m_name = "Cat number " + std::to_string(id);
        ads = testsupport::startScriptedAds();
        DialogSeams::showCinema = [this](int group, std::function<void()> end) {
            cinemas.push_back(group);
            if (end) end(); // the scene ends at once
        };
        bus = std::make_unique<zorv::BroadcastRecorder>(std::initializer_list<std::string_view>{
            "Flush_Money", "Flush_GameUI", "excute_teach", "refresh_fish", "flush_flyTime", "share_success"});
    }
    void TearDown() override {
        bus.reset();
        DialogSeams::clear();
        testsupport::stopScriptedAds();
        BaseData::m_msg.clear();
        zorv::Common::GameData::m_msgDynDatas.clear();
        HudTest::TearDown();
    }

    template <class View>
    View* openDialog(int viewId, std::shared_ptr<zorv::UI::uiParam> param = nullptr) {
        auto* view = dynamic_cast<View*>(zorv::UI::UIManager::LoadDialg(viewId, std::move(param)));
        EXPECT_NE(view, nullptr) << "view " << viewId;
        frame();
        return view;
    }

    static engine::GameObject* node(zorv::UI::BaseUI* view, std::string_view path) {
        engine::GameObject* bg = view->gameObject().find("Canvas/Panel/bg");
        return bg ? bg->find(path) : nullptr;
    }
    static std::string text(zorv::UI::BaseUI* view, std::string_view path) {
        engine::GameObject* o = node(view, path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool shown(zorv::UI::BaseUI* view, std::string_view path) {
        engine::GameObject* o = node(view, path);
        return o && o->activeInHierarchy();
    }
    static bool interactable(zorv::UI::BaseUI* view, std::string_view path) {
        engine::GameObject* o = node(view, path);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    // A tap as the button takes it: only while it may be operated.
    static void tap(zorv::UI::BaseUI* view, std::string_view path) {
        engine::GameObject* o = node(view, path);
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        if (b->enabled() && b->interactable() && o->activeInHierarchy()) b->onClick().invoke();
    }
    static void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) frame();
    }

    // The payload value of the latest event under key, or def.
    int lastInt(std::string_view key, std::string_view field, int def = -99) const {
        const zorv::BroadcastRecorder::Event* e = bus->last(key);
        if (!e || !e->payload) return def;
        return e->payload->getValue<int>(field, def);
    }

    std::shared_ptr<zorv::SimulatedAdService> ads;
    std::unique_ptr<zorv::BroadcastRecorder> bus;
    std::vector<int> cinemas;
};

} // namespace dialogtest
