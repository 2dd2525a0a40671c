// The helpers of Global that work on what the screen shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using namespace zorv::Common;
using zorv::Global;

namespace {

// The paths match the m_catTex values that SetUp gives the accessory rows. crown_box shares both
// slot and path with crown but is a bounding box, so code that matched by path alone would change
// it too.
const char* kCatSkeleton = R"(<skeleton width="100" height="100">
  <slot name="head" attachment="hat"/>
  <slot name="neck" attachment="scarf"/>
  <slot name="top" attachment="crown"/>
  <skin name="default">
    <attachment slot="head" name="hat" path="ornament_hat"/>
    <attachment slot="neck" name="scarf" path="ornament_scarf"/>
    <attachment slot="top" name="crown" path="ornament_crown"/>
    <attachment slot="top" name="crown_box" path="ornament_crown" type="boundingbox"/>
  </skin>
</skeleton>)";

// Replaces the static cat and accessory tables and the player hooks with a small known set, and
// puts the saved ones back in TearDown so that later tests in the same process see their own
// state.
class CatAccessories : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        m_savedCats = GameData::m_catDatas;
        m_savedOrnaments = GameData::m_ornamentData;
        m_savedHooks = Global::playerHooks;
        GameData::m_catDatas.clear();
        GameData::m_ornamentData.clear();
        // Rows 0..2 name the attachments of each slot on every cat.
        const char* tex[] = {"ornament_hat", "ornament_scarf", "ornament_crown"};
        // The id encodes both slot and cat: id 4 gets m_pos 4 % 3 = 1, m_cat 4 / 3 = 1 and the
        // texture "ornament_scarf".
        for (int id = 0; id < 6; ++id) {
            ornamentData o;
            o.m_id = id;
            o.m_pos = id % 3;
            o.m_cat = id / 3;
            o.m_catTex = tex[id % 3];
            GameData::m_ornamentData.insert(id, o);
        }
        CatData cat;
        cat.m_id = 1;
        // Rows 3, 4 and 5 are cat 1's hat, scarf and crown.
        cat.m_shipingIdx = {3, 4, 5};
        GameData::m_catDatas.insert(1, cat);
        // With the next hook this gives one accessory for each case: 3 is owned and worn, 4 is
        // owned but not worn, 5 is not owned.
        Global::playerHooks.isHasOrnamentData = [](int id) { return id == 3 || id == 4; };
        Global::playerHooks.isOpenOrnamentLevel = [](int id) { return id == 3; }; // 4 is taken off
        std::string error;
        m_data = engine::SkeletonData::parse("test_cat", kCatSkeleton, &error);
        // A failed assertion here skips the test body, so no test builds a Skeleton from null
        // data. TearDown still runs and restores the tables.
        ASSERT_TRUE(m_data) << error;
    }
    void TearDown() override {
        GameData::m_catDatas = m_savedCats;
        GameData::m_ornamentData = m_savedOrnaments;
        Global::playerHooks = m_savedHooks;
        engine::Engine::reset();
    }

    // Returns the alpha of the first attachment with that name. The -1 for an unknown name equals
    // no value the tests expect, so a misspelt name fails instead of passing as hidden.
    float alphaOf(engine::Skeleton& s, const char* name) {
        for (const engine::Attachment& a : s.attachments())
            if (a.name() == name) return a.alpha;
        return -1;
    }

    BaseData::Table<CatData> m_savedCats;
    BaseData::Table<ornamentData> m_savedOrnaments;
    Global::PlayerHooks m_savedHooks;
    std::shared_ptr<engine::SkeletonData> m_data;
};

} // namespace

TEST_F(CatAccessories, OnlyOwnedAndWornAccessoriesShow) {
    engine::Skeleton skeleton(m_data);
    Global::flushCatShiping(skeleton, 1);
    EXPECT_EQ(alphaOf(skeleton, "hat"), 1.0f);
    EXPECT_EQ(alphaOf(skeleton, "scarf"), 0.0f); // owned but taken off
    EXPECT_EQ(alphaOf(skeleton, "crown"), 0.0f); // not owned
    EXPECT_EQ(alphaOf(skeleton, "crown_box"), 1.0f) << "only region attachments change";

    // Hiding ignores ownership: the hat is owned and worn, yet it goes to 0 as well.
    Global::hideCatShiping(skeleton, 1);
    EXPECT_EQ(alphaOf(skeleton, "hat"), 0.0f);
}

// The table holds cat 1 only, so id 30 has no row. The call must cope with that and still leave
// the hat hidden.
TEST_F(CatAccessories, UnknownCatShowsNone) {
    engine::Skeleton skeleton(m_data);
    Global::flushCatShiping(skeleton, 30);
    EXPECT_EQ(alphaOf(skeleton, "hat"), 0.0f);
}

class PictureFit : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // A negative spriteW leaves the image without a sprite, while 0 gives it a sprite with no
    // width. The size is set again after setSprite so that each test starts from the size it asked
    // for, whatever setting a sprite does to it.
    engine::Image* imageSized(engine::Vec2 size, int spriteW, int spriteH) {
        engine::GameObject* go = engine::GameObject::create("picture");
        auto* image = go->addComponent<engine::Image>();
        engine::RectTransform::of(*go)->setSizeDelta(size);
        if (spriteW >= 0) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->width = spriteW;
            sprite->height = spriteH;
            image->setSprite(sprite);
        }
        engine::RectTransform::of(*go)->setSizeDelta(size);
        return image;
    }
};

// The side that is kept sets the scale for the other. For 20x40 in 100x50 the height 50 stays and
// the width becomes 50 * 20 / 40 = 25. For 40x20 the width 100 stays and the height is 100 * 20 /
// 40 = 50. A square counts as not tall, so 80x30 grows to 80x80, past its old height.
TEST_F(PictureFit, KeepsTheHeightForTallPicturesAndTheWidthOtherwise) {
    engine::Image* tall = imageSized({100, 50}, 20, 40);
    EXPECT_EQ(Global::scaleImage(tall), tall);
    EXPECT_EQ(tall->rectTransform().sizeDelta(), (engine::Vec2{25, 50}));

    engine::Image* wide = imageSized({100, 50}, 40, 20);
    Global::scaleImage(wide);
    EXPECT_EQ(wide->rectTransform().sizeDelta(), (engine::Vec2{100, 50}));

    engine::Image* square = imageSized({80, 30}, 16, 16);
    Global::scaleImage(square);
    EXPECT_EQ(square->rectTransform().sizeDelta(), (engine::Vec2{80, 80}));
}

TEST_F(PictureFit, PicturesWithoutASizeLeaveTheWidgetAlone) {
    // One zero side is enough to leave the size alone, since no usable ratio can be formed from
    // it.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 10}, std::pair{10, 0}}) {
        engine::Image* image = imageSized({60, 40}, w, h);
        Global::scaleImage(image);
        EXPECT_EQ(image->rectTransform().sizeDelta(), (engine::Vec2{60, 40}));
    }
    engine::Image* none = imageSized({60, 40}, -1, -1);
    Global::scaleImage(none);
    EXPECT_EQ(none->rectTransform().sizeDelta(), (engine::Vec2{60, 40}));
    EXPECT_EQ(Global::scaleImage(nullptr), nullptr);
}

TEST(CanvasPosition, TheCameraCentreIsTheCanvasCentre) {
    engine::Engine::reset();
    engine::GameObject* camObject = engine::GameObject::create("Main Camera");
    auto* camera = camObject->addComponent<engine::Camera>();
    engine::GameObject* canvas = engine::GameObject::create("Canvas");
    engine::RectTransform* rect = engine::RectTransform::of(*canvas);
    rect->setSizeDelta({720, 1280});

    // The result is measured from the canvas centre, not from a corner, so the point the camera
    // looks at gives (0, 0).
    const engine::Vec2 centre = Global::WorldToUGUIPosition(*rect, *camera, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // A point at the top edge of the view sits half the canvas above its centre.
    const engine::Vec3 top = camera->viewportToWorldPoint({0.5f, 1.0f, 0});
    // Viewport height 1.0 lies 0.5 above the middle, and 0.5 * 1280 = 640.
    EXPECT_NEAR(Global::WorldToUGUIPosition(*rect, *camera, top).y, 640, 1e-2);
    engine::Engine::reset();
}

TEST(Screenshot, WritesTheCaptureToThePrivateFolderAtTheEndOfTheFrame) {
    engine::Engine::reset();
    const std::string savedPath = Global::mWritePath;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "catracks-screenshot-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The path ends in a slash, the form in which initData leaves mWritePath.
    Global::mWritePath = dir.string() + "/";
    std::vector<int> asked;
    // Stands in for the real capture: it records the rectangle it was asked for and returns four
    // bytes, which is the file size checked below. It refers to the local list asked, so it must
    // not stay installed after this test.
    Global::captureScreenPng = [&](int x, int y, int w, int h) {
        asked = {x, y, w, h};
        return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
    };

    engine::GameObject* host = engine::GameObject::create("host");
    auto* owner = host->addComponent<engine::Camera>(); // any component can run the task
    owner->startTask(Global::screenShotWithArea(10, 20, 300, 400));
    EXPECT_TRUE(asked.empty()) << "the capture waits for the end of the frame";
    // One frame is enough for the waiting task to reach its capture and write the file. The
    // rectangle must arrive unchanged and in the order x, y, width, height.
    engine::HeadlessDriver(1.0f / 60).step();
    EXPECT_EQ(asked, (std::vector<int>{10, 20, 300, 400}));
    EXPECT_EQ(std::filesystem::file_size(dir / "Screenshot.png"), 4u);

    // Without any capture nothing is written and the failure is logged.
    Global::captureScreenPng = nullptr;
    // The file from the first capture has to go, or the check that nothing was written would find
    // it.
    std::filesystem::remove(dir / "Screenshot.png");
    // Must exist before the frame runs, because the task logs its failure during that step.
    engine::LogCapture log;
    owner->startTask(Global::screenShotWithArea(10, 20, 300, 400));
    engine::HeadlessDriver(1.0f / 60).step();
    EXPECT_FALSE(std::filesystem::exists(dir / "Screenshot.png"));
    EXPECT_TRUE(log.contains("screenshot: the screen could not be captured"));

    Global::mWritePath = savedPath;
    std::filesystem::remove_all(dir);
    engine::Engine::reset();
}
