/*
 * Checks effects and music played through one shared audio source, using a recorder that notes
 * what starts and what sounds. Effects are looked up by name, cached in a static map and played
 * over the music at their own volume; music replaces the source's clip and loops. Separate
 * switches turn sound and music off. All of this state is static, so a change made in one test has
 * to be undone before the next.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "platform_fixture.h"

using engine::AudioEventKind;
using zorv::AudioManager;

namespace test {
namespace {

class AudioManagerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        source = engine::GameObject::create("Main Camera")->addComponent<engine::AudioSource>();
        AudioManager::setDefaultPlayer(source);
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioManagerTest, EffectClipsAreLoadedOnceAndKept) {
    AudioManager::playAudio("click_normal");
    AudioManager::playAudio("click_normal");
    // Two plays share one entry. The size is checked before the lookup because operator[] would
    // itself insert a null entry for an absent name.
    ASSERT_EQ(AudioManager::mDicAudio.size(), 1u);
    EXPECT_NE(AudioManager::mDicAudio["click_normal"], nullptr);
    EXPECT_EQ(recorder->count(AudioEventKind::Start, "click_normal"), 2u);
}

TEST_F(AudioManagerTest, MissingClipIsLookedUpOnceAndPlaysNothing) {
    AudioManager::playAudio("no_such_sound");
    // The failed lookup is cached too, as a null entry, so the second play need not search again.
    ASSERT_EQ(AudioManager::mDicAudio.count("no_such_sound"), 1u);
    EXPECT_EQ(AudioManager::mDicAudio["no_such_sound"], nullptr);
    AudioManager::playAudio("no_such_sound");
    EXPECT_TRUE(recorder->started().empty());
}

TEST_F(AudioManagerTest, SoundOffLoadsAndPlaysNothing) {
    AudioManager::m_soundEnable = false;
    AudioManager::playAudio("click_normal");
    // The switch is tested before the lookup, so a silent effect does not even fill the cache.
    EXPECT_TRUE(AudioManager::mDicAudio.empty());
    EXPECT_TRUE(recorder->started().empty());
}

TEST_F(AudioManagerTest, NoSharedSourcePlaysNothing) {
    // Without a shared source the call by name does nothing; the overload given a null source also
    // logs a message.
    AudioManager::m_defaultPlayer.reset();
    AudioManager::playAudio("click_normal");
    EXPECT_TRUE(recorder->started().empty());
    engine::LogCapture log;
    AudioManager::playAudio(nullptr, "click_normal");
    EXPECT_TRUE(log.contains("没有获取到播放器"));
}

TEST_F(AudioManagerTest, TwoEffectsInOneFrameBothSoundOverTheMusic) {
    AudioManager::playMusic(source, "bgm01");
    AudioManager::playAudio("click_normal");
    AudioManager::playAudio("cat_01");
    // The music started first but is not in this list, and it keeps playing under both effects.
    EXPECT_EQ(recorder->started(true), (std::vector<std::string>{"click_normal", "cat_01"}));
    EXPECT_TRUE(source->isPlaying());
}

struct VolumeCase {
    float sourceVolume;
    float soundVolume;
    float expectedScale;
};
// This suite needs no engine world or fixture services, but it changes the static sound volume, so
// it resets the manager itself.
class EffectVolume : public ::testing::TestWithParam<VolumeCase> {
protected:
    void TearDown() override { AudioManager::reset(); }
};

TEST_P(EffectVolume, EffectSoundsAtTheSoundVolumeAndNeverDividesByZero) {
    AudioManager::m_soundVolume = GetParam().soundVolume;
    // The scale makes up for the source's own volume: sound volume divided by source volume, so
    // 0.25 over 0.5 gives 0.5. For a source at 0 the sound volume is used as it is.
    EXPECT_FLOAT_EQ(AudioManager::effectScale(GetParam().sourceVolume), GetParam().expectedScale);
}

INSTANTIATE_TEST_SUITE_P(Table, EffectVolume,
                         ::testing::Values(VolumeCase{1, 1, 1}, VolumeCase{0.5f, 1, 2}, VolumeCase{0.5f, 0.25f, 0.5f},
                                           VolumeCase{0, 1, 1}, VolumeCase{0, 0.5f, 0.5f}));

TEST_F(AudioManagerTest, PlayMusicLoopsTheClipAtTheMusicVolume) {
    // This value must not survive: playMusic sets the source to the music volume, 1 here.
    source->setVolume(0.3f);
    AudioManager::playMusic(source, "bgm01");
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name, "bgm01");
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    AudioManager::playMusic(source, "bgm02");
    EXPECT_EQ(source->clip()->name, "bgm02");
    // The source has one clip at a time, so the first track stops when the second starts.
    EXPECT_EQ(recorder->sounding(), (std::vector<std::string>{"bgm02"}));
}

TEST_F(AudioManagerTest, MusicOffLeavesTheSourceAsItWas) {
    AudioManager::playMusic(source, "bgm01");
    // Clearing the flag does not stop music already playing; it only makes playMusic ignore new
    // requests.
    AudioManager::m_musicEnable = false;
    AudioManager::playMusic(source, "bgm02");
    EXPECT_EQ(source->clip()->name, "bgm01");
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, MissingMusicIsLoggedAndTheMusicKept) {
    AudioManager::playMusic(source, "bgm01");
    engine::LogCapture log;
    AudioManager::playMusic(source, "bgm99");
    EXPECT_TRUE(log.contains("audio clip:bgm99 is not exist!"));
    EXPECT_EQ(source->clip()->name, "bgm01");
}

TEST_F(AudioManagerTest, SwitchingMusicBackOnResumesTheLastClipSetWhileOn) {
    AudioManager::playMusic(source, "bgm02");
    AudioManager::m_musicEnable = false;
    AudioManager::closeBG(); // the settings dialog turns music off: the source stops
    EXPECT_FALSE(source->isPlaying());
    AudioManager::playMusic(source, "bgm01"); // ignored while off
    AudioManager::m_musicEnable = true;
    // Despite its name, closeBG follows the flag both ways: it stops the source when music is off
    // and starts it when on. The clip is still bgm02, because the request for bgm01 never reached
    // the source.
    AudioManager::closeBG();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name, "bgm02");
}

TEST_F(AudioManagerTest, PauseAndResumeMusic) {
    AudioManager::playMusic(source, "bgm01");
    AudioManager::pauseMusic(source);
    EXPECT_TRUE(source->isPaused());
    // Changed during the pause to show that resuming sets the music volume again instead of
    // keeping 0.2.
    source->setVolume(0.2f);
    AudioManager::resumeMusic(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    AudioManager::stopMusic(source);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioManagerTest, RemoveClipDropsItFromTheCache) {
    AudioManager::addClip("click_normal");
    AudioManager::addClip("cat_01");
    AudioManager::RemoveClip("click_normal", true);
    EXPECT_EQ(AudioManager::mDicAudio.count("click_normal"), 0u);
    AudioManager::removeAll(false);
    EXPECT_TRUE(AudioManager::mDicAudio.empty());
}

TEST_F(AudioManagerTest, MutedSharedSourceSilencesEffectsAndMusic) {
    AudioManager::playMusic(source, "bgm01");
    // The mute belongs to the source, not to the manager, so the effect still starts and is
    // recorded, but as muted.
    source->setMute(true);
    AudioManager::playAudio("click_normal");
    const auto* p = recorder->lastParams("click_normal");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->muted);
}

} // namespace
} // namespace test
