// Colliders under a world point, as the board finds the stage under a finger.
#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "tests/engine/core/engine_fixture.h"

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vec2;

namespace {

// Boxes hang under a parent that is moved and scaled, so every query also tests the way from world
// to local space.
class PointQuery : public test::EngineTest {
protected:
    GameObject* racks = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        racks = GameObject::create("racks");
        // A child at local (x, y) lies at world (10 + x / 2, y / 2), and its collider has half its
        // local size.
        racks->transform().setLocalPosition({10, 0, 0});
        racks->transform().setLocalScale({0.5f, 0.5f, 1});
    }
    BoxCollider2D* box(const char* name, engine::Vec3 pos, Vec2 size, const char* tag = "stage") {
        GameObject* o = GameObject::create(name, racks);
        o->setTag(tag);
        o->transform().setLocalPosition(pos);
        BoxCollider2D* b = o->addComponent<BoxCollider2D>();
        b->setSize(size);
        return b;
    }
};

TEST_F(PointQuery, FindsABoxUnderAScaledMovedParent) {
    BoxCollider2D* stage = box("stage:0-0", {4, 2, 0}, {2, 1});
    // World centre (12, 1), half size (0.5, 0.25).
    EXPECT_EQ(Physics2D::overlapPoint({12.4f, 1.2f}), stage);
    // Just outside on each axis: 0.6 is past the half width 0.5, and 0.3 past the half height
    // 0.25.
    EXPECT_EQ(Physics2D::overlapPoint({12.6f, 1}), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({12, 1.3f}), nullptr);
    stage->setOffset({1, 0}); // local offset, scaled too
    EXPECT_EQ(Physics2D::overlapPoint({12.6f, 1}), stage);
    // A ray without a direction answers like a point query at its origin.
    EXPECT_EQ(Physics2D::raycast({12.6f, 1}, {0, 0}).collider, stage);
}

TEST_F(PointQuery, IgnoresInactiveObjectsAndDisabledColliders) {
    BoxCollider2D* a = box("a", {0, 0, 0}, {4, 4});
    BoxCollider2D* b = box("b", {0, 0, -1}, {4, 4});
    EXPECT_EQ(Physics2D::overlapPointAll({10, 0}).size(), 2u);
    b->gameObject().setActive(false);
    EXPECT_EQ(Physics2D::overlapPointAll({10, 0}), (std::vector<Collider2D*>{a}));
    a->setEnabled(false);
    EXPECT_TRUE(Physics2D::overlapPointAll({10, 0}).empty());
    // Both children are switched on again below, yet neither is found, because an inactive parent
    // hides them.
    racks->setActive(false);
    b->gameObject().setActive(true);
    a->setEnabled(true);
    EXPECT_TRUE(Physics2D::overlapPointAll({10, 0}).empty());
    racks->setActive(true);
    GameObject::destroy(&a->gameObject()); // gone at once, though freed at the end of the frame
    EXPECT_EQ(Physics2D::overlapPointAll({10, 0}), (std::vector<Collider2D*>{b}));
}

// Smaller z counts as nearer. Age only settles the tie at z 0, where the box created later comes
// first; by age alone, front would follow older.
TEST_F(PointQuery, OrderIsNearestZFirstThenNewestFirst) {
    BoxCollider2D* back = box("back", {0, 0, 2}, {4, 4});
    BoxCollider2D* front = box("front", {0, 0, -2}, {4, 4});
    BoxCollider2D* older = box("older", {0, 0, 0}, {4, 4}, "content");
    BoxCollider2D* newer = box("newer", {0, 0, 0}, {4, 4});
    EXPECT_EQ(Physics2D::overlapPointAll({10, 0}), (std::vector<Collider2D*>{front, newer, older, back}));
}

TEST_F(PointQuery, RotatedBoxesAndRaysWithADirection) {
    BoxCollider2D* bar = box("bar", {0, 0, 0}, {8, 1});
    bar->transform().setLocalRotationZ(90); // now tall: world half size (0.25, 2)
    EXPECT_EQ(Physics2D::overlapPoint({10, 1.9f}), bar);
    // Unturned, the bar would reach from x 8 to 12 and cover this point.
    EXPECT_EQ(Physics2D::overlapPoint({11, 0}), nullptr);
    // The bar's left side is at 9.75, so the distance is 4.75 in world units although the
    // direction has length 2. The limit of 4 below ends that ray at x 9, short of the bar.
    auto hit = Physics2D::raycast({5, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-4);
    EXPECT_NEAR(hit.point.x, 9.75f, 1e-4);
    EXPECT_FALSE(Physics2D::raycast({5, 0}, {1, 0}, 4.0f));
    EXPECT_FALSE(Physics2D::raycast({5, 0}, {-1, 0}));
}

TEST_F(PointQuery, LayerMaskAndCircles) {
    GameObject* o = GameObject::create("coin", racks);
    o->setLayer(3);
    auto* circle = o->addComponent<engine::CircleCollider2D>();
    circle->setRadius(2); // world radius 1
    // (0.7, 0.7) is 0.99 from the centre and (0.8, 0.8) is 1.13; a square of the same half size
    // would take both.
    EXPECT_EQ(Physics2D::overlapPoint({10.7f, 0.7f}), circle);
    EXPECT_EQ(Physics2D::overlapPoint({10.8f, 0.8f}), nullptr);
    // The mask has one bit per layer, so only bit 3 lets a collider on layer 3 through.
    EXPECT_EQ(Physics2D::overlapPoint({10, 0}, 1 << 2), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({10, 0}, 1 << 3), circle);
}

} // namespace
