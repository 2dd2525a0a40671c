// Every node the board, the slot views, the title screen and the reward
// burst look up by name exists in the shipped templates.
#include <string>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/NodeList.h"

namespace boardtest {
namespace {

using testsupport::TemplateNodes;

class ShippedTemplates : public BoardTest, public ::testing::WithParamInterface<TemplateNodes> {};

// One test runs per template, so a missing node is reported against its own prefab.
TEST_P(ShippedTemplates, HaveTheNodesTheCodeLooksUp) { testsupport::expectTemplateNodes(GetParam()); }

// Pairs each prefab path with the node paths looked up below its root, where a slash steps down to
// a child. The list is built when the tests are registered, before a fixture's SetUp() has run, so
// it cannot draw on data loaded there.
std::vector<TemplateNodes> allTemplates() {
    std::vector<TemplateNodes> out = {
        {"Prefab/GamePanel/CatCompound_panel", {"cat_rack/racks", "openboxEft", "bg"}},
        {"Prefab/rack/pillar_1", {"stage_pos"}},
        {"Prefab/rack/pillar_2", {"stage_pos"}},
        {"Prefab/cat/box", {"coin", "coin/goldnum"}},
        {"Prefab/cat/gift_box", {"coin", "coin/goldnum"}},
        {"Prefab/cat/cat", {"coin", "coin/goldnum"}},
        {"Prefab/uiPrefab/MainView",
         {"Panel", "Panel/bg", "Panel/tapcontinue", "Panel/sp_title", "Panel/sp_cat1", "Panel/sp_cat2", "Panel/sp_cat3",
          "Panel/sp_cat4"}},
        {"Prefab/Item/effectItem", {"money", "diamond"}},
    };
    // The stages stage_0 to stage_7 share one set of nodes.
    for (int i = 0; i < 8; ++i)
        out.push_back({"Prefab/rack/stage_" + std::to_string(i), {"cat_pos", "select", "wrench", "light"}});
    return out;
}

INSTANTIATE_TEST_SUITE_P(All, ShippedTemplates, ::testing::ValuesIn(allTemplates()));

// The stage prefabs are taken from the rack table, so a row that names a missing prefab fails too.
// Each needs both the tag and a box collider to be hit as a stage.
TEST_F(BoardTest, StagesAreHitAsStagesAndScenesLoad) {
    for (const auto& row : BaseData::m_rackDatas) {
        engine::GameObject* stage = engine::Resources::instantiate(row.second.m_prefab);
        ASSERT_NE(stage, nullptr) << row.second.m_prefab;
        EXPECT_TRUE(stage->compareTag("stage"));
        EXPECT_NE(stage->getComponent<engine::BoxCollider2D>(), nullptr);
    }
    // Clears the stages made above, so that the global lookups below are answered by the loaded
    // scene.
    engine::Engine::reset();
    EXPECT_TRUE(engine::Engine::loadSceneNow("Game"));
    EXPECT_NE(engine::GameObject::findGlobal("EventSystem"), nullptr);
    EXPECT_TRUE(engine::GameObject::findGlobal("Main Camera")->compareTag("MainCamera"));
}

} // namespace
} // namespace boardtest
