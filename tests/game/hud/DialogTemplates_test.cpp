/*
 * Checks nine shared UI prefabs against hand-written lists of the child nodes that their screens
 * look up by path. A row pairs a prefab path with node paths, and googletest hands the rows one at
 * a time to a single test body, which passes its row to expectTemplateNodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/NodeList.h"

namespace hudtest {
namespace {

using testsupport::TemplateNodes;

// WithParamInterface adds the row as a parameter to the existing HudTest fixture, so its SetUp and
// TearDown still run around each row.
class SharedDialogTemplates : public HudTest, public ::testing::WithParamInterface<TemplateNodes> {};

// Every node the dialogs look up is in their template, so none of them meets
// a missing node at a click.
TEST_P(SharedDialogTemplates, HoldEveryNodeTheDialogLooksUp) { testsupport::expectTemplateNodes(GetParam()); }

// Node paths are plain strings, so a dialog that starts looking up another node needs its path
// added here by hand. Cases are numbered by position: a row inserted in the middle renumbers the
// ones after it in filters and reports.
INSTANTIATE_TEST_SUITE_P(
    All, SharedDialogTemplates,
    ::testing::Values(
        TemplateNodes{"Prefab/uiPrefab/WaringView", {"Panel/bg/Text", "Panel/bg/Button"}},
        TemplateNodes{"Prefab/uiPrefab/WatchAdCallbackDialog",
                      {"Panel/bg/txt_content", "Panel/bg/btn_close", "Panel/bg/btn_ad"}},
        TemplateNodes{"Prefab/uiPrefab/WatchAdTipDialog",
                      {"Panel/bg/txt_title", "Panel/bg/txt_content", "Panel/bg/progress/img_progress",
                       "Panel/bg/progress/txt_progress", "Panel/bg/img_anim", "Panel/bg/Button", "Panel/bg/btn_ad"}},
        TemplateNodes{"Prefab/uiPrefab/rewardView",
                      {"Panel/frame/bg/root/sureBtn", "Panel/frame/bg/root/icon", "Panel/frame/bg/root/num",
                       "Panel/frame/bg/root/Title/tarMoney", "Panel/frame/bg/root/Title/tarDian"}},
        TemplateNodes{"Prefab/uiPrefab/addLevelView",
                      {"Panel/frame/bg/root/closeBtn", "Panel/frame/bg/root/rewardPawn/slot0/icon",
                       "Panel/frame/bg/root/rewardPawn/slot0/num", "Panel/frame/bg/root/rewardPawn/slot1/icon",
                       "Panel/frame/bg/root/rewardPawn/slot1/num"}},
        TemplateNodes{"Prefab/uiPrefab/UnlockMoreDialog",
                      {"Panel/bg/Button", "Panel/bg/Text", "Panel/bg/cat1", "Panel/bg/cat2", "Panel/bg/CAT",
                       "Panel/bg/effect"}},
        TemplateNodes{"Prefab/uiPrefab/UnlockRoomDialog", {"Panel/bg/img_room", "Panel/bg/Button"}},
        TemplateNodes{"Prefab/uiPrefab/RateView", {"Panel/bg/Button", "Panel/bg/btn_exit"}},
        TemplateNodes{"Prefab/goldeft", {"coin"}}));

} // namespace
} // namespace hudtest
