// Every shipped skeleton parses, and the cats carry what the board relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_data.h"

namespace test {
namespace {

class ShippedSkeletons : public ::testing::Test {
protected:
    void SetUp() override {
        // Points at the real assets instead of the test data. The cache is cleared on both sides,
        // because it could otherwise return a skeleton loaded under the other root.
        engine::Resources::setRoot(CATRACKS_TEST_DATA "/../../../assets");
        engine::SkeletonData::clearCache();
    }
    void TearDown() override {
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
        engine::SkeletonData::clearCache();
    }
};

TEST_F(ShippedSkeletons, AllParse) {
    engine::LogCapture log;
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(engine::Resources::root() + "/spine")) {
        if (entry.path().extension() != ".xml") continue;
        ++count;
        EXPECT_TRUE(engine::SkeletonData::load(entry.path().stem().string())) << entry.path();
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(ShippedSkeletons, CatsMergeIdleAndWearThreeAccessories) {
    // The ids run from 0 to 34 without a gap, so one missing file stops the test and names its id.
    for (int id = 0; id < 35; ++id) {
        auto cat = engine::SkeletonData::load("cat_" + std::to_string(id));
        ASSERT_TRUE(cat) << id;
        // This reads the loop flag stored in the data, not one given by a caller.
        EXPECT_TRUE(cat->findAnimation("standby") && cat->findAnimation("standby")->loop) << id;
        EXPECT_TRUE(cat->findAnimation("become")) << id;
        int accessories = 0;
        // Counts region attachments whose path starts with "ornament_"; a match further along in
        // the path does not count.
        for (auto& a : cat->defaultSkin().attachments)
            if (a.type == engine::AttachmentType::Region && a.path.rfind("ornament_", 0) == 0) ++accessories;
        EXPECT_EQ(accessories, 3) << id;
    }
    EXPECT_TRUE(engine::SkeletonData::load("cage_box"));
    EXPECT_TRUE(engine::SkeletonData::load("cage_gift"));
}

} // namespace
} // namespace test
