// Orthographic camera conversions, and canvases placed on the screen.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "ui_fixture.h"

using engine::Camera;
using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks how an orthographic camera converts between world, screen and viewport points, and how
// canvases fit the screen through a camera or a scaler. SetUp runs the base fixture first, because
// the pixel numbers rest on its 720 x 1280 screen. It then puts the camera at (2, 3, -10), so
// world (2, 3) shows at the screen centre (360, 640) and points on the z = 0 plane come back with
// depth 10. The scaler table at the end uses the plain UI fixture, without this camera, and sets a
// screen size for each case.
class CameraTest : public test::UiTest {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        GameObject* o = GameObject::create("Main Camera");
        o->setTag("MainCamera");
        o->transform().setLocalPosition({2, 3, -10});
        cam = o->addComponent<Camera>();
        // The size is half the visible height: 2 * 6.4 = 12.8 units over 1280 px, and so 7.2 units
        // over the 720 px width.
        cam->setOrthographicSize(6.4f); // 1280 px high: 100 px per world unit
    }
};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(CameraTest, WorldScreenAndViewportRoundTrip) {
    EXPECT_EQ(Camera::main(), cam);
    expectNear(cam->worldToScreenPoint({2, 3, 0}), {360, 640, 10});
    expectNear(cam->worldToScreenPoint({3, 2, 0}), {460, 540, 10});
    // Half the view is 3.6 by 6.4 units, so this point is the lower-left corner of the view,
    // viewport (0, 0).
    expectNear(cam->worldToViewportPoint({2 - 3.6f, 3 - 6.4f, 0}), {0, 0, 10});
    // The last point lies at z = 4, depth 14, so the way back has to use the depth carried in z.
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{-1.5f, 7.25f, 0}, Vec3{5, -2, 4}}) {
        expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(w)), w);
        expectNear(cam->viewportToWorldPoint(cam->worldToViewportPoint(w)), w);
    }
}

TEST_F(CameraTest, RotationAndViewportRectShiftTheMapping) {
    // A camera turned by +90 degrees sees offsets turned by -90: (1, 0) from the camera becomes
    // (0, -1), which is 100 px less in y.
    cam->transform().setLocalRotationZ(90);
    // A world point to the camera's right (+x) shows above the centre when the camera turns left.
    expectNear(cam->worldToScreenPoint({3, 3, 0}), {360, 540, 10});
    cam->transform().setLocalRotationZ(0);
    cam->setRect({0.1f, 0, 1, 1}); // a shaken view: everything moves right by 72 px
    expectNear(cam->worldToScreenPoint({2, 3, 0}), {432, 640, 10});
    // Depth counts from the camera, so a screen z of 0 gives the camera's own plane, world z =
    // -10.
    expectNear(cam->screenToWorldPoint({432, 640, 0}), {2, 3, -10});
}

TEST_F(CameraTest, ScreenPointToLocalInACameraCanvas) {
    GameObject* root = canvas("Canvas");
    Canvas* c = root->getComponent<Canvas>();
    c->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    c->setWorldCamera(cam);
    RectTransform* crt = &c->rectTransform();
    EXPECT_EQ(crt->rect().width, 720);
    EXPECT_EQ(crt->rect().height, 1280);
    GameObject* panel = widget(root, "panel", {100, 50}, {200, 100});
    Vec2 local;
    // The panel's centre is (100, 50) from the screen centre, at pixel (460, 690), which is its
    // local origin.
    ASSERT_TRUE(RectTransform::of(*panel)->screenPointToLocal({460, 690}, cam, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_TRUE(RectTransform::of(*panel)->containsScreenPoint({550, 735}, cam));
    // The panel is 200 wide, so it ends 100 px right of 460; 570 is 110 away, while 550 above is
    // only 90.
    EXPECT_FALSE(RectTransform::of(*panel)->containsScreenPoint({570, 690}, cam));
}

TEST_F(CameraTest, WorldPointToCanvasPositionThroughTheMainCamera) {
    // A world object's place on a canvas: its viewport point spread over the
    // canvas rectangle, relative to the canvas centre.
    GameObject* root = canvas("Canvas");
    root->addComponent<engine::CanvasScaler>();
    engine::Application::setScreenSize(1440, 2560);
    // Applies the scaler to the new screen size without running a frame; the rectangle read next
    // depends on it.
    Canvas::forceUpdateCanvases();
    engine::Rect r = root->getComponent<Canvas>()->rectTransform().rect();
    EXPECT_EQ(r.width, 720); // the design size on a screen twice as big
    Vec3 v = Camera::main()->worldToViewportPoint({3, 2, 0});
    // For x: (0.5 + 1 / 7.2) * 720 - 360 = 100. Doubling both screen sides keeps the aspect, so
    // the viewport point is unchanged.
    Vec2 onCanvas{v.x * r.width - r.width * 0.5f, v.y * r.height - r.height * 0.5f};
    EXPECT_NEAR(onCanvas.x, 100, 1e-3);
    EXPECT_NEAR(onCanvas.y, -100, 1e-3);
}

struct ScalerCase {
    int width, height;
    float match;
    float scale;
};

class CanvasScalerTable : public test::UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTable, ScalesTheDesignSizeToTheScreen) {
    const ScalerCase& c = GetParam();
    engine::Application::setScreenSize(c.width, c.height);
    GameObject* root = canvas("Canvas");
    // Match 0 scales by width and 1 by height: 1080 x 2400 gives 1080 / 720 = 1.5 or 2400 / 1280 =
    // 1.875.
    root->addComponent<engine::CanvasScaler>()->setMatchWidthOrHeight(c.match);
    Canvas::forceUpdateCanvases();
    Canvas* cv = root->getComponent<Canvas>();
    EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4);
    // The canvas always spans the screen width once scaled: at 1.875 its own width is 1080 / 1.875
    // = 576, not the design's 720.
    EXPECT_NEAR(cv->rectTransform().rect().width * c.scale, static_cast<float>(c.width), 1e-2);
    EXPECT_NEAR(root->transform().position().x, static_cast<float>(c.width) / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTable,
                         ::testing::Values(ScalerCase{720, 1280, 0, 1}, ScalerCase{1080, 1920, 0, 1.5f},
                                           ScalerCase{1080, 2400, 0, 1.5f}, ScalerCase{1080, 2400, 1, 1.875f},
                                           ScalerCase{360, 640, 0.5f, 0.5f}));

} // namespace
