// The rooms as the eye sees them: no piece, seat, buy or skin button lies
// under a button of the bars (where it could not be tapped, or would hide
// the piece), the skin-mode banner leaves the bars' buttons free, and the
// skin panel is a plate around its row of skins with the locked skin's tip
// on it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/selectable.h"
#include "tests/decoration/DecoScreenFixture.h"
#include "tests/support/ScreenRects.h"

namespace decoscreentest {
namespace {

using testsupport::Box;
using testsupport::boxOf;
using testsupport::overlap;

using RoomLayout = DecoScreenTest;

// Every button of the top and bottom bars, hidden ones too (they show later),
// and the bars' counters.
std::vector<engine::GameObject*> barButtons(DecorationMainView& v) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* bar : {v.m_topPanel.get(), v.m_bottomPanel.get()})
        for (std::size_t i = 0; i < bar->childCount(); ++i) {
            engine::GameObject* c = bar->child(i);
            if (c->getComponent<engine::Button>() || c->name().ends_with("bg")) out.push_back(c);
        }
    return out;
}

void showAll(engine::GameObject* o) {
    o->setActive(true);
    for (std::size_t i = 0; i < o->childCount(); ++i) showAll(o->child(i));
}

TEST_F(RoomLayout, NoPieceSeatOrItsButtonsLieUnderTheBars) {
    DecorationMainView& v = openScreen();
    const std::vector<engine::GameObject*> bars = barButtons(v);
    ASSERT_GE(bars.size(), 12u);
    for (std::size_t r = 0; r < v.m_roomBg->childCount(); ++r) {
        engine::GameObject* room = v.m_roomBg->child(r);
        showAll(room);
        std::vector<engine::GameObject*> drawn;
        room->visit(true, [&](const engine::GameObject& o) {
            const std::string& n = o.name();
            if (n == "img_config" || n == "btn_buy" || n == "btn_addCat" || n == "btn_changeSkin" || n == "img_icon")
                drawn.push_back(const_cast<engine::GameObject*>(&o));
            return true;
        });
        ASSERT_FALSE(drawn.empty()) << room->name();
        for (engine::GameObject* d : drawn)
            for (engine::GameObject* b : bars)
                EXPECT_EQ(overlap(boxOf(*d), boxOf(*b)), 0)
                    << room->name() << ": " << d->parent()->name() << "/" << d->name() << " " << boxOf(*d)
                    << " lies under " << b->name() << " " << boxOf(*b);
        room->setActive(r == 0);
    }
}

TEST_F(RoomLayout, TheSkinBannerLeavesTheBarsButtonsFree) {
    DecorationMainView& v = openScreen();
    engine::GameObject* banner = v.m_bg->find("changeSkinTipsPanel");
    ASSERT_NE(banner, nullptr);
    banner->setActive(true);
    for (engine::GameObject* b : barButtons(v))
        EXPECT_EQ(overlap(boxOf(*banner), boxOf(*b)), 0) << "the banner " << boxOf(*banner) << " covers " << b->name();
}

TEST_F(RoomLayout, TheSkinPanelHoldsItsSkinsAndTheTipClosely) {
    DecorationMainView& v = openScreen();
    engine::GameObject* panel = v.m_bg->find("changeSkinPanel");
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    const Box plate = boxOf(*panel);
    engine::GameObject* tip = panel->find("tips");
    ASSERT_NE(tip, nullptr);
    // Under each skin in turn, the tip stays on the plate.
    for (int k = 1; k <= 4; ++k) {
        engine::GameObject* item = panel->find("layout/item" + std::to_string(k));
        ASSERT_NE(item, nullptr);
        v.skins().showSkinFromTip(77, item);
        EXPECT_TRUE(testsupport::inside(boxOf(*tip), plate))
            << "tip under item" << k << " " << boxOf(*tip) << " off " << plate;
    }
    // Top to bottom: the plate's edge, the title, the skins, the tip, the edge; no wide empty band between.
    const Box title = boxOf(*panel->find("title")), item = boxOf(*panel->find("layout/item1")), t = boxOf(*tip);
    for (float g : {plate.y1 - title.y1, title.y0 - item.y1, item.y0 - t.y1, t.y0 - plate.y0}) {
        EXPECT_GE(g, 0) << "overlap in the skin panel";
        EXPECT_LE(g, 60) << "an empty band in the skin panel";
    }
}

} // namespace
} // namespace decoscreentest
