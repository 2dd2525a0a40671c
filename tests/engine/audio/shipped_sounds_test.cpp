// The sounds the game plays by name are shipped, small and of one format.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/resources.h"

namespace test {
namespace {

// The music flag picks the length bounds: 2 to 8 seconds for music, above 0 and at most 1 second
// for other sounds.
struct SoundCase {
    const char* name;
    bool music;
};

class ShippedSound : public ::testing::TestWithParam<SoundCase> {
protected:
    // The resource root is shared by the whole program, so it points at the shipped assets only
    // for the length of one test and TearDown puts the test data back.
    void SetUp() override { engine::Resources::setRoot(CATRACKS_TEST_DATA "/../../../assets"); }
    void TearDown() override { engine::Resources::setRoot(CATRACKS_TEST_DATA); }
};

TEST_P(ShippedSound, IsAShortMonoClip) {
    const SoundCase& c = GetParam();
    auto clip = engine::Audio::clip(c.name);
    ASSERT_TRUE(clip) << c.name;
    std::ifstream in(clip->file, std::ios::binary);
    unsigned char head[36];
    // A file that cannot be opened or is shorter than 36 bytes stops here, so the checks below
    // never look at unset bytes.
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head), sizeof head));
    EXPECT_EQ(head[22] | (head[23] << 8), 1) << "mono";
    // The bytes are joined lowest first: 22050 is 0x5622, stored as 22 56 00.
    EXPECT_EQ(head[24] | (head[25] << 8) | (head[26] << 16), 22050);
    float seconds = engine::Audio::clipLength(*clip);
    if (c.music) {
        EXPECT_GE(seconds, 2.0f);
        EXPECT_LE(seconds, 8.0f);
    } else {
        EXPECT_GT(seconds, 0.0f);
        EXPECT_LE(seconds, 1.0f);
    }
}

// The clip name doubles as the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Game, ShippedSound,
    ::testing::Values(SoundCase{"bgm01", true}, SoundCase{"bgm02", true}, SoundCase{"double_bgm01", true},
                      SoundCase{"click_normal", false}, SoundCase{"click_buy", false},
                      SoundCase{"draw_item", false}, SoundCase{"draw_effect", false}, SoundCase{"new_cat", false},
                      SoundCase{"levelup", false}, SoundCase{"click_open", false}, SoundCase{"click_cage", false},
                      SoundCase{"cat_hechen", false}, SoundCase{"cage_reward", false}, SoundCase{"cat_01", false},
                      SoundCase{"cat_02", false}, SoundCase{"cat_03", false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace test
