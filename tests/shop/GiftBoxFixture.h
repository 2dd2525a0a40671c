#pragma once
// The gift-box dialog's set-up: the hud fixture with all 35 cats (named
// "Cat <id>", 10 experience each, every skeleton), the message texts the
// dialog shows, a stand-in advert service and host, and a random source
// that plays back chosen draws and records every integer range asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/selectable.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedAdService.h"
#include "framework/platform/SimulatedHost.h"
#include "shop/RewardBoxView.h"
#include "tests/game/hud/HudFixture.h"

namespace shoptest {

class RecordingRandom : public engine::RandomSource {
public:
    explicit RecordingRandom(std::vector<std::pair<int, int>>* ranges, std::vector<int>* draws)
        : m_ranges(ranges), m_draws(draws) {}
    int range(int lo, int hi) override {
        m_ranges->push_back({lo, hi});
        if (m_draws->empty()) return lo;
        const int v = m_draws->front();
        m_draws->erase(m_draws->begin());
        return v;
    }
    float range(float lo, float) override { return lo; }

private:
    std::vector<std::pair<int, int>>* m_ranges;
    std::vector<int>* m_draws;
};

class GiftBoxTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        BaseData::m_catDatas = {};
        zorv::Common::GameData::m_catSpineData = {};
        for (int id = 0; id < 35; ++id) {
            CatData cat;
            cat.m_id = id;
            cat.m_name = "Cat " + std::to_string(id);
            cat.m_addExp = 10;
            BaseData::m_catDatas.insert(id, cat);
            zorv::Common::GameData::m_catSpineData.insert(id, "cat_" + std::to_string(id));
        }
        BaseData::m_msg.insert("key_upgrade_foryou", "Upgraded for you!");
        BaseData::m_msg.insert("key_rewardbox_tips", "Watch a video to raise this cat one level");
        zorv::Common::GameData::m_msgDynDatas.insert("key_adsFailed", "The video could not play");
        ads = std::make_shared<zorv::SimulatedAdService>();
        zorv::AdsScript::setService(ads);
        zorv::AdsScript::reset();
        zorv::AdsScript::startMediation();
        host = std::make_shared<zorv::SimulatedHost>();
        zorv::Common::MobileMethd::setHost(host);
        engine::Random::setSource(std::make_unique<RecordingRandom>(&ranges, &draws));
    }
    void TearDown() override {
        engine::Random::setSource(nullptr);
        zorv::Common::MobileMethd::setHost(nullptr);
        zorv::AdsScript::reset();
        zorv::AdsScript::setService(nullptr);
        zorv::Common::GameData::m_msgDynDatas.clear();
        BaseData::m_msg.clear();
        HudTest::TearDown();
    }

    // Highest cat c, slot `rackId` a gift.
    static void giftAt(int rackId, int c) {
        PlayerDataBase::setCurOpenedCatId(c);
        PlayerCatRack* s = PlayerData::getCatRackDataById(rackId);
        s->m_catId = -1;
        s->m_isGift = true;
        s->m_Opened = false;
    }

    // Opens the dialog as the board does and runs its start.
    RewardBoxView* open(int rackId) {
        auto param = std::make_shared<zorv::UI::uiParam>();
        param->PutIntValue("rackId", rackId);
        zorv::UI::UIManager::LoadDialg(zorv::ui_view_dialog_rewardBox, param);
        frame();
        return view();
    }
    // A gift in slot rackId under highest cat c, opened with the given draw, its buttons shown.
    RewardBoxView* revealed(int rackId, int c, int draw) {
        giftAt(rackId, c);
        draws = {draw};
        RewardBoxView* v = open(rackId);
        EXPECT_NE(v, nullptr);
        untilButtons();
        return v;
    }
    static RewardBoxView* view() {
        engine::GameObject* o = engine::GameObject::findGlobal("RewardBoxView(Clone)");
        return o ? o->getComponent<RewardBoxView>() : nullptr;
    }
    static void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) frame();
    }
    // Box, opening and the cat's rise: the buttons show.
    static void untilButtons() { wait(3.5f); }
    static bool shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    static bool usable(const engine::Handle<engine::GameObject>& o) {
        return shown(o) && o->getComponent<engine::Button>()->interactable();
    }
    // A tap as the button takes it: shown and not greyed.
    static void click(const engine::Handle<engine::GameObject>& o) {
        ASSERT_TRUE(usable(o));
        o->getComponent<engine::Button>()->onClick().invoke();
    }
    // The int ranges asked for whose width is n (the dialog's draw over its window).
    bool drewOver(int n) const {
        for (auto [lo, hi] : ranges)
            if (lo == 0 && hi == n) return true;
        return false;
    }
    // The analytics events sent under a name.
    int analytics(const std::string& name) const {
        int n = 0;
        for (const zorv::HostCall& c : host->callsTo("tdEvent"))
            if (!c.args.empty() && std::get<std::string>(c.args[0]) == name) ++n;
        return n;
    }

    std::shared_ptr<zorv::SimulatedAdService> ads;
    std::shared_ptr<zorv::SimulatedHost> host;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> draws;
};

} // namespace shoptest
