// The opening story's diary pictures show something: the closed diary and
// the photo of the house full of cats are drawings of several colours, not
// a blank plate of one or two.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/resources.h"
#include "engine/sdl/rgba_image.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

// Colours (to 1/16 of a channel) that cover at least 1% of the opaque pixels.
int mainColours(const engine::RgbaImage& png) {
    std::map<int, int> counts;
    int opaque = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const engine::Rgba p = png.at(x, y);
            if (p.a < 200) continue;
            ++opaque;
            ++counts[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
        }
    int n = 0;
    for (const auto& [colour, count] : counts) n += count * 100 >= opaque ? 1 : 0;
    return n;
}

TEST(StoryPictures, TheDiaryAndItsPhotoAreDrawingsNotBlankCards) {
    for (const char* path : {"ui/common/CinemaView/diary_close", "ui/common/CinemaView/diary_room"}) {
        const auto sprite = engine::Resources::loadSprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        const auto png = engine::loadPng(sprite->file);
        ASSERT_TRUE(png.has_value()) << sprite->file;
        EXPECT_GE(mainColours(*png), 5) << path;
    }
}

} // namespace
} // namespace storytest
