// The world through the camera: its background, skeletons and particles, the
// canvases that live in the camera's view, and overlays above it all.
#include <fstream>

#include "engine/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "tests/render/render_fixture.h"

namespace test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// A camera 12.8 units high over the 1280-pixel screen: 100 pixels a unit,
// (0, 0) at the screen's centre.
class WorldDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Skeleton art: a green body, a red hat over its upper half, a blue one.
        m_dir.png("spine/green_cat.png", 16, 16, [](int, int) { return kGreen; });
        m_dir.png("spine/green_cat_hat.png", 16, 16, [](int, int y) { return y < 8 ? kRed : engine::Rgba{}; });
        m_dir.png("spine/blue_cat.png", 16, 16, [](int, int) { return kBlue; });
        writeSkeleton("green_cat", "<slot name=\"hat\" attachment=\"hat\"/>"
                                   "<skin name=\"default\"><attachment slot=\"hat\" name=\"hat\" alpha=\"0\"/></skin>");
        writeSkeleton("blue_cat", "");
        engine::Resources::setRoot(m_dir.path());
        engine::SkeletonData::clearCache();

        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        m_camera = cam->addComponent<engine::Camera>();
        m_camera->setOrthographicSize(6.4f);
        m_camera->setBackgroundColor(Color(0.5f, 0.5f, 0.5f));
    }
    void TearDown() override {
        RenderTest::TearDown();
        engine::SkeletonData::clearCache();
    }

    void writeSkeleton(const std::string& name, const std::string& inside) {
        std::ofstream(m_dir.file("spine/" + name + ".xml"))
            << "<skeleton width=\"160\" height=\"160\">" << inside
            << "<animation name=\"standby\" duration=\"1\" loop=\"true\"/></skeleton>";
    }
    engine::SkeletonAnimation* cat(const std::string& skeleton, Vec3 at, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(skeleton, parent);
        o->transform().setPosition(at);
        auto* s = o->addComponent<engine::SkeletonAnimation>();
        EXPECT_TRUE(s->setSkeletonData(skeleton));
        s->setStartingAnimation("standby");
        s->initialize(true);
        return s;
    }
    engine::ParticleSystem* burst(GameObject* parent, Vec3 at, float size, Color colour) {
        GameObject* o = GameObject::create("burst", parent);
        o->transform().setLocalPosition(at);
        auto* ps = o->addComponent<engine::ParticleSystem>();
        engine::ParticleSettings& s = ps->settings();
        s.burst = 4;
        s.speed = {0, 0};
        s.lifetime = {10, 10};
        s.size = {size, size};
        s.startColor = s.endColor = colour;
        ps->play();
        return ps;
    }

    Scratch m_dir;
    engine::Camera* m_camera = nullptr;
};

const engine::Rgba kGrey{128, 128, 128, 255};

TEST_F(WorldDrawingTest, CameraBackgroundFillsItsViewport) {
    frame();
    EXPECT_TRUE(near(at(10, 10), kGrey, 3));
    EXPECT_TRUE(near(at(710, 1270), kGrey, 3));
    m_camera->setRect({0, 0, 0.5f, 1}); // the left half only
    frame();
    EXPECT_TRUE(near(at(100, 640), kGrey, 3));
    EXPECT_TRUE(near(at(600, 640), kBlack));
}

TEST_F(WorldDrawingTest, SkeletonShowsItsArtAtItsDataSizeThroughTheCamera) {
    cat("green_cat", {2, 1, 0}); // 1.6 units: 160 pixels around (560, 740)
    frame();
    EXPECT_TRUE(near(at(560, 740), kGreen));
    EXPECT_TRUE(near(at(485, 665), kGreen));
    EXPECT_TRUE(near(at(560, 830), kGrey, 3));
    EXPECT_TRUE(near(at(470, 740), kGrey, 3));
    // The camera moves: the cat moves the other way on the screen.
    m_camera->transform().setPosition({2, 1, -10});
    frame();
    EXPECT_TRUE(near(at(360, 640), kGreen));
}

TEST_F(WorldDrawingTest, AttachmentsShowOnceVisible) {
    engine::SkeletonAnimation* s = cat("green_cat", {0, 0, 0});
    frame();
    EXPECT_TRUE(near(at(360, 690), kGreen)); // the hat's half, while the hat is hidden
    s->skeleton().findAttachment("hat", "hat")->alpha = 1;
    frame();
    EXPECT_TRUE(near(at(360, 690), kRed));
    EXPECT_TRUE(near(at(360, 590), kGreen)); // the lower half shows the body
}

TEST_F(WorldDrawingTest, NearerSkeletonsDrawOverFartherOnes) {
    cat("green_cat", {0, 0, -1}); // nearer the camera, made first
    cat("blue_cat", {0.5f, 0, 0});
    frame();
    EXPECT_TRUE(near(at(380, 640), kGreen));
    EXPECT_TRUE(near(at(460, 640), kBlue)); // past the green one
}

TEST_F(WorldDrawingTest, WorldParticlesAreSquaresOfTheirSizeInWorldUnits) {
    burst(nullptr, {-2, 0, 0}, 0.5f, Color(1, 0, 0)); // 50 pixels around (160, 640)
    driver.step();
    frame();
    EXPECT_TRUE(near(at(160, 640), kRed));
    EXPECT_TRUE(near(at(180, 660), kRed));
    EXPECT_TRUE(near(at(195, 640), kGrey, 3));
}

TEST_F(WorldDrawingTest, CameraCanvasDrawsOverTheWorldAndOverlaysOverBoth) {
    cat("green_cat", {0, 0, 0});
    GameObject* view = GameObject::create("CameraCanvas");
    auto* c = view->addComponent<engine::Canvas>();
    c->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    c->setWorldCamera(m_camera);
    c->setPlaneDistance(5);
    box(view, "blue", {360, 640}, {60, 60}, Color(0, 0, 1));
    GameObject* overlay = canvas("Overlay");
    box(overlay, "red", {360, 620}, {20, 20}, Color(1, 0, 0));
    frame();
    EXPECT_TRUE(near(at(360, 660), kBlue));  // the camera canvas covers the cat
    EXPECT_TRUE(near(at(360, 620), kRed));   // the overlay covers both
    EXPECT_TRUE(near(at(360, 700), kGreen)); // the cat around them
}

TEST_F(WorldDrawingTest, SkeletonWidgetDrawsItsArtInsideItsRectangle) {
    GameObject* c = canvas("Canvas");
    GameObject* o = widget(c, "cat", {0, 0}, {300, 200});
    auto* g = o->addComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(g->setSkeletonData("blue_cat"));
    g->initialize(true);
    frame();
    EXPECT_TRUE(near(at(360, 640), kBlue));
    EXPECT_TRUE(near(at(455, 640), kBlue));    // square art fitted into 300x200: 200 wide
    EXPECT_TRUE(near(at(480, 640), kGrey, 3)); // the widget's rectangle, but no art
    g->setAlpha(0.5f);
    frame();
    EXPECT_TRUE(near(at(360, 640), engine::Rgba{64, 64, 191, 255}, 6));
}

TEST_F(WorldDrawingTest, ParticlesUnderACanvasDrawBetweenTheirObjectsWidgets) {
    GameObject* c = canvas("Canvas");
    engine::Image* under = box(c, "under", {360, 640}, {200, 200}, Color(0, 0, 1));
    burst(&under->gameObject(), {0, 0, 0}, 40, Color(1, 0, 0)); // 40 canvas units
    box(c, "over", {400, 640}, {40, 200}, Color(0, 1, 0));
    driver.step();
    frame();
    EXPECT_TRUE(near(at(350, 640), kRed));   // over its parent image
    EXPECT_TRUE(near(at(385, 640), kGreen)); // under the later sibling
    EXPECT_TRUE(near(at(360, 700), kBlue));
}

} // namespace
} // namespace test
