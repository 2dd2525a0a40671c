// Anchors, pivot and size delta to rectangles and corners, and the bond
// between the anchored position and the transform's local position.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks how anchors, pivot, size delta and anchored position become a rectangle, a local position
// and world corners. A table of cases runs against a 400 x 200 parent, and a second fixture moves,
// resizes and reparents one child anchored to its parent's top-left corner. The rule behind the
// numbers is that the local position is the anchor point, measured from the parent's pivot, plus
// the anchored position. A change to either position has to show in the other.
struct GeometryCase {
    const char* name;
    // Anchors are fractions of the parent, and the size delta is added to the span between them:
    // stretchedInset gives 400 - 20 = 380 by 200 - 40 = 160. With both anchors on one point the
    // span is 0 and the delta is the size itself.
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // Measured from the element's own pivot, so x is minus pivot.x times the width: a pivot of (0,
    // 1) on 100 x 50 gives (0, -50).
    Rect rect;           // expected local rectangle
    // For topLeftCorner the anchor point is (-200, 100) from the parent's centre; adding (10, -20)
    // gives (-190, 80).
    Vec2 localPosition;  // expected transform position in the parent
    // The parent's world position plus the local position plus the rect's corner: for
    // topLeftCorner, 1000 - 190 + 0 = 810 and 500 + 80 - 50 = 530.
    Vec3 worldLowerLeft; // expected first world corner
};

// The parent is 400 x 200 with its pivot at its centre, placed at world (1000, 500).
const GeometryCase kCases[] = {
    {"centredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0},
     {950, 475, 0}},
    {"topLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, -50, 100, 50}, {-190, 80}, {810, 530, 0}},
    {"stretchedFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}, {800, 400, 0}},
    {"stretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {0, 0},
     {810, 420, 0}},
    {"stretchedWidthBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {-200, 0, 400, 60}, {0, -70},
     {800, 430, 0}},
    {"pivotRightTop", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20}, {-40, -20, 40, 20}, {195, 95}, {1155, 575, 0}},
};

class RectGeometry : public test::UiTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(RectGeometry, AnchorsPivotAndSizeGiveRectAndCorners) {
    const GeometryCase& c = GetParam();
    GameObject* parent = GameObject::create("parent");
    RectTransform* prt = RectTransform::of(*parent);
    // The parent has no parent of its own to stretch to, so its size delta is its size.
    prt->setSizeDelta({400, 200});
    parent->transform().setLocalPosition({1000, 500, 0});
    GameObject* child = GameObject::create("child", parent);
    RectTransform* rt = RectTransform::of(*child);
    rt->setAnchorMin(c.anchorMin);
    rt->setAnchorMax(c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchored);

    EXPECT_EQ(rt->rect(), c.rect);
    EXPECT_EQ(child->transform().localPosition().xy(), c.localPosition);
    EXPECT_EQ(rt->worldCorners()[0], c.worldLowerLeft);
    auto corners = rt->worldCorners();
    // Corner 2 is the one opposite corner 0, the upper right. Adding width and height is enough
    // because nothing here is rotated or scaled.
    EXPECT_EQ(corners[2], (Vec3{c.worldLowerLeft.x + c.rect.width, c.worldLowerLeft.y + c.rect.height, 0}));
    EXPECT_EQ(rt->anchoredPosition(), c.anchored);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, RectGeometry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& p) { return std::string(p.param.name); });

// The parent stays at the world origin, unrotated and unscaled, so the child's world and local
// positions agree. Its anchor point is (-200, 100), which puts it at (-180, 70) to start with.
class RectTransformTest : public test::UiTest {
protected:
    GameObject* parent = nullptr;
    RectTransform* child = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        parent = GameObject::create("parent");
        RectTransform::of(*parent)->setSizeDelta({400, 200});
        GameObject* c = GameObject::create("child", parent);
        child = RectTransform::of(*c);
        child->setAnchorMin({0, 1});
        child->setAnchorMax({0, 1});
        child->setSizeDelta({50, 50});
        child->setAnchoredPosition({20, -30});
    }
};

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    engine::Transform& t = child->gameObject().transform();
    EXPECT_EQ(t.localPosition(), (Vec3{-180, 70, 0}));
    t.setLocalPosition({-100, 0, 5});
    // The anchored position is the local position less the anchor point: (-100, 0) - (-200, 100) =
    // (100, -100).
    EXPECT_EQ(child->anchoredPosition(), (Vec2{100, -100}));
    EXPECT_EQ(t.localPosition().z, 5); // depth is the transform's own
    child->setAnchoredPosition({0, 0});
    EXPECT_EQ(t.localPosition(), (Vec3{-200, 100, 5}));
    t.setPosition({10, 10, 5}); // a world move counts as a move too
    EXPECT_EQ(child->anchoredPosition(), (Vec2{210, -90}));
}

TEST_F(RectTransformTest, ParentResizeKeepsTheOffsetFromTheAnchors) {
    // The anchor point moves out to (-300, 200), so the local position has to change for the
    // offset (20, -30) to stay.
    RectTransform::of(*parent)->setSizeDelta({600, 400});
    EXPECT_EQ(child->anchoredPosition(), (Vec2{20, -30}));
    EXPECT_EQ(child->gameObject().transform().localPosition().xy(), (Vec2{-280, 170}));
}

TEST_F(RectTransformTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheAnchoredPosition) {
    GameObject* other = GameObject::create("other");
    RectTransform::of(*other)->setSizeDelta({100, 100});
    child->gameObject().setParent(other, false);
    EXPECT_EQ(child->anchoredPosition(), (Vec2{20, -30}));
    // In the 100 x 100 parent the top-left anchor is at (-50, 50), and the kept offset (20, -30)
    // leads to (-30, 20).
    EXPECT_EQ(child->gameObject().transform().localPosition().xy(), (Vec2{-30, 20}));
}

TEST_F(RectTransformTest, ReparentingKeepingTheWorldPoseKeepsTheWorldPosition) {
    GameObject* other = GameObject::create("other");
    RectTransform::of(*other)->setSizeDelta({100, 100});
    other->transform().setLocalPosition({50, 0, 0});
    Vec3 before = child->gameObject().transform().position();
    child->gameObject().setParent(other, true);
    EXPECT_EQ(child->gameObject().transform().position(), before);
    // World (-180, 70) is (-230, 70) as seen from the parent at x = 50; less its anchor point
    // (-50, 50) that is (-180, 20).
    EXPECT_EQ(child->anchoredPosition(), (Vec2{-180 - 50 + 50, 70 - 50}));
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsMoveTheEdges) {
    // The edges start at (-5, -55) and (45, -5) from the anchor. Moving only the lower-left one to
    // (0, -100) leaves a size of 45 x 95.
    child->setOffsetMin({0, -100}); // lower-left corner relative to the anchor
    EXPECT_EQ(child->rect().width, 45);
    EXPECT_EQ(child->rect().height, 95);
    EXPECT_EQ(child->offsetMin(), (Vec2{0, -100}));
    EXPECT_EQ(child->offsetMax(), (Vec2{45, -5})); // the other corner stays

    child->setInsetAndSizeFromParentEdge(engine::RectEdge::Right, 10, 30);
    // Measuring from the right edge moves the anchor there too, so the inset is kept relative to
    // that edge.
    EXPECT_EQ(child->anchorMin().x, 1);
    // Corner 3 is the lower right one.
    Vec3 lowerRight = child->worldCorners()[3];
    EXPECT_FLOAT_EQ(lowerRight.x, 190); // 10 inside the right edge at 200
    EXPECT_EQ(child->rect().width, 30);
}

TEST_F(RectTransformTest, ScreenPointToLocalFollowsScaleAndRotation) {
    parent->transform().setLocalPosition({360, 640, 0});
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setLocalRotationZ(90);
    Vec2 local;
    ASSERT_TRUE(RectTransform::of(*parent)->screenPointToLocal({360, 700}, nullptr, local));
    // The point is (0, 60) from the parent; undoing the 90 degree turn gives (60, 0) and the scale
    // of 2 gives (30, 0). With a null camera, screen pixels are taken as world units.
    EXPECT_NEAR(local.x, 30, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    // A zero scale flattens the x axis, so no single local point matches a screen point and the
    // call must report failure.
    parent->transform().setLocalScale({0, 2, 1});
    EXPECT_FALSE(RectTransform::of(*parent)->screenPointToLocal({360, 700}, nullptr, local));
}

TEST_F(RectTransformTest, TemplateElementKeepsItsAnchorsWhenPlacedUnderAParent) {
    GameObject* alone = engine::Resources::instantiate("Prefab/ui/rect_panel");
    ASSERT_NE(alone, nullptr);
    RectTransform* badge = RectTransform::of(*alone->find("badge"));
    EXPECT_EQ(badge->anchorMin(), (Vec2{1, 1}));
    EXPECT_EQ(badge->rect(), (Rect{-20, -10, 40, 20}));

    // Built detached, then placed under a 600 x 600 host: the panel stretches to
    // the host minus its insets and the badge stays at its offset from the corner.
    GameObject* host = GameObject::create("host");
    RectTransform::of(*host)->setSizeDelta({600, 600});
    GameObject* placed = engine::Resources::instantiate("Prefab/ui/rect_panel", host);
    ASSERT_NE(placed, nullptr);
    // The panel's insets take 20 off the host's 600, which puts its right edge at 290 when
    // centred.
    EXPECT_EQ(RectTransform::of(*placed)->rect().width, 580);
    GameObject* placedBadge = placed->find("badge");
    EXPECT_EQ(RectTransform::of(*placedBadge)->anchoredPosition(), (Vec2{-30, -20}));
    // The panel's top-right corner is at (290, 290), and the badge's offset (-30, -20) from it
    // gives (260, 270).
    EXPECT_EQ(placedBadge->transform().position(), (Vec3{260, 270, 0}));
}

TEST_F(RectTransformTest, WidgetsBeforeTheElementShareTheOneRectTransform) {
    GameObject* icon = engine::Resources::instantiate("Prefab/ui/image_first");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getComponents<RectTransform>().size(), 1u);
    // An x of 0 and a y of minus the height mean a pivot at the top left, so the image reads the
    // element's size and pivot from the one shared component.
    EXPECT_EQ(icon->getComponent<engine::Image>()->rectTransform().rect(), (Rect{0, -32, 64, 32}));
}

} // namespace
