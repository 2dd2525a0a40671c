// Building and leaving a mode manager: construction order, panel, Instance.
#include <string>
#include <vector>

#include "data/player/seams/PlayerSeams.h"
#include "engine/log.h"
#include "tests/game/MergeFixture.h"

namespace gametest {
namespace {

using ModeManagers = MergeTest;

std::vector<std::string> g_steps;

class MidManager : public BaseGameManager {
public:
    void Init(const std::string& gamePrefab, zorv::DataBundle* db) override {
        g_steps.push_back("mid Init");
        BaseGameManager::Init(gamePrefab, db);
    }

protected:
    void construct(const std::string& gamePrefab, zorv::DataBundle* db) override {
        BaseGameManager::construct(gamePrefab, db);
        g_steps.push_back("mid body");
    }
};

class LeafManager : public MidManager {
public:
    void Init(const std::string& gamePrefab, zorv::DataBundle* db) override {
        g_steps.push_back(std::string("leaf Init, panel made: ") + (gamePanel() ? "yes" : "no"));
        MidManager::Init(gamePrefab, db);
    }

protected:
    void construct(const std::string& gamePrefab, zorv::DataBundle* db) override {
        MidManager::construct(gamePrefab, db);
        g_steps.push_back(std::string("leaf body, panel made: ") + (gamePanel() ? "yes" : "no"));
    }
};

TEST_F(ModeManagers, MostDerivedInitRunsBeforeEachClassOwnStepsBaseFirst) {
    g_steps.clear();
    auto manager = BaseGameManager::create<LeafManager>(GameManager::DECORATION_PANEL, nullptr);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"leaf Init, panel made: no", "mid Init", "mid body",
                                                 "leaf body, panel made: yes"}));
}

TEST_F(ModeManagers, ExitDestroysThePanelAndReportsIt) {
    auto manager = BaseGameManager::create<MidManager>(GameManager::DECORATION_PANEL, nullptr);
    engine::GameObject* panel = manager->gamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("Decoration_panel(Clone)"), panel);
    int exited = 0;
    int loaded = 0;
    manager->m_gameExited = [&](BaseGameManager& m) { exited += &m == manager.get(); };
    manager->m_gameLoadedCallback = [&](BaseGameManager&) { ++loaded; };
    manager->initFinished();
    manager->exitGame();
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(manager->gamePanel(), nullptr);
    EXPECT_EQ(engine::GameObject::findGlobal("Decoration_panel(Clone)"), nullptr);
}

class ProbedMergeManager : public CatCompoundManager {
public:
    ProbedMergeManager() = default;
    void Init(const std::string& gamePrefab, zorv::DataBundle* db) override {
        CatCompoundManager::Init(gamePrefab, db);
        instanceSetDuringInit = Instance() != nullptr;
        boardRedrawsDuringInit = catProductLogic() ? catProductLogic()->flushCount() : -1;
    }
    bool instanceSetDuringInit = true;
    int boardRedrawsDuringInit = -1;
};

TEST_F(ModeManagers, MergeManagerIsTheInstanceOnlyOnceBuilt) {
    auto manager = BaseGameManager::create<ProbedMergeManager>(GameManager::COMPOUND_PANEL, nullptr);
    EXPECT_FALSE(manager->instanceSetDuringInit);
    EXPECT_EQ(manager->boardRedrawsDuringInit, 1); // the board laid itself out when it was created
    EXPECT_EQ(ICatCompoundManager::Instance(), manager.get());
    EXPECT_TRUE(PlayerSeams::autoCompound);
    EXPECT_EQ(zorv::Common::GameobjectPool::getIntance()->parkedCount("goldeft"), 20u);
    manager.reset(); // dropped without an exit, as when the scene goes
    EXPECT_EQ(ICatCompoundManager::Instance(), nullptr);
    EXPECT_FALSE(PlayerSeams::autoCompound);
}

TEST_F(ModeManagers, MergePanelWithoutItsBoardIsReportedAndStillRuns) {
    engine::LogCapture log;
    m_manager = BaseGameManager::create<CatCompoundManager>("Prefab/GamePanel/NoBoard_panel", nullptr);
    EXPECT_TRUE(log.contains("猫咪合成模块初始化失败"));
    EXPECT_EQ(m_manager->catProductLogic(), nullptr);
    EXPECT_EQ(run(20, 0.5f), std::vector<int>{20});
}

} // namespace
} // namespace gametest
