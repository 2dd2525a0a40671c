// The longest texts of both languages stay inside the labels of list items, so
// neighbouring labels never run into each other and no word is cut ("Curren").
#include <gtest/gtest.h>

#include <vector>

#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

struct LabelCase {
    const char* item;
    const char* label;
    std::vector<const char*> texts;
};

class LabelFits : public DialogTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelFits, TheLongestTextsStayInsideTheLabel) {
    engine::GameObject* item = engine::Resources::instantiate(GetParam().item);
    ASSERT_NE(item, nullptr);
    auto* label = item->find(GetParam().label)->getComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    // Taken once, before a text is set, so all texts of the case are measured against the same
    // box.
    const engine::Rect box = label->rectTransform().rect();
    for (const char* text : GetParam().texts) {
        label->setText(text);
        // The height fails when a text wraps to more lines than the box holds; the line widths
        // fail when a line, such as one long word, sticks out sideways. Both are needed, since a
        // single overlong line can still be low enough.
        EXPECT_LE(label->preferredHeight(), box.height) << text << ": " << label->layoutLines().size() << " lines";
        for (const engine::TextLine& line : label->layoutLines()) EXPECT_LE(line.width, box.width) << text;
    }
    // The checks in the loop are EXPECTs, so a failing text does not end the test early and the
    // item is still destroyed here.
    engine::GameObject::destroy(item);
}

INSTANTIATE_TEST_SUITE_P(
    Items, LabelFits,
    ::testing::Values(LabelCase{"Prefab/Item/poolRewardItem", "txt_name",
                                {"Marmalade's Crown", "Sapphire's Scarf", "Pastel Reading Nook", "Royal Reading Nook",
                                 "福尔摩的贝雷帽", "小不点的围巾"}},
                      LabelCase{"Prefab/Item/shopItem1", "txt_tip", {"Current", "Lasts", "Left", "当前", "持续", "剩余"}}));

} // namespace
} // namespace dialogtest
