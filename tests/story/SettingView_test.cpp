/*
 * Opens the settings screen, taps its buttons and compares three things that have to agree: the
 * global audio switches, the icon sprites and the sounds that were started. The recorded sounds
 * are cleared after opening, so the counts cover the taps alone. One further test follows the
 * tip's scale over time.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/ui_view.h"
#include "story/SettingView.h"
#include "tests/story/ProfileFixture.h"

namespace profiletest {
namespace {

using zorv::AudioManager;

// root() looks below the view that open() stored, so open() has to come first in each test.
class Settings : public ProfileTest {
protected:
    SettingView* open() { return view = openDialog<SettingView>(zorv::ui_view_setting); }
    engine::GameObject* root(std::string_view path) const { return node(view, "root/" + std::string(path)); }
    SettingView* view = nullptr;
};

TEST_F(Settings, TheIconsFollowTheSwitchesAtOpen) {
    AudioManager::m_musicEnable = false;
    open();
    EXPECT_EQ(sprite(root("musicBtn")), SettingView::kMusicOff);
    EXPECT_EQ(sprite(root("clipBtn")), SettingView::kSoundOn);
}

TEST_F(Settings, TurningSoundOffClicksOnceAndTurningItOnClicksNot) {
    open();
    sounds->clear();
    tap(root("clipBtn"));
    EXPECT_FALSE(AudioManager::m_soundEnable);
    EXPECT_EQ(clicks(), 1u) << "played under the old switch";
    EXPECT_EQ(sprite(root("clipBtn")), SettingView::kSoundOff);
    tap(root("clipBtn"));
    EXPECT_TRUE(AudioManager::m_soundEnable);
    EXPECT_EQ(clicks(), 1u) << "turning sound on plays nothing";
    EXPECT_EQ(sprite(root("clipBtn")), SettingView::kSoundOn);
    // A third tap turns sound off again and is heard, which shows that the click depends on the
    // switch's old state and not on how often the button was used.
    tap(root("clipBtn"));
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(Settings, MusicStopsTheSharedSourceAndResumesItsClip) {
    open();
    ASSERT_TRUE(music->isPlaying());
    tap(root("musicBtn"));
    EXPECT_FALSE(AudioManager::m_musicEnable);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(sprite(root("musicBtn")), SettingView::kMusicOff);
    EXPECT_TRUE(AudioManager::m_soundEnable) << "music and sound are separate switches";
    // Cleared so that the last sound started belongs to this tap. A click may come before it, but
    // the clip has to be the last to start.
    sounds->clear();
    tap(root("musicBtn"));
    EXPECT_TRUE(AudioManager::m_musicEnable);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(sounds->started().back(), "bgm01") << "the source's own clip plays again";
    EXPECT_EQ(sprite(root("musicBtn")), SettingView::kMusicOn);
}

TEST_F(Settings, TheSwitchesWorkWithoutAMainCamera) {
    // Without a default player there is no source to stop or resume; the switches must still
    // change.
    AudioManager::setDefaultPlayer(nullptr);
    open();
    tap(root("musicBtn"));
    tap(root("clipBtn"));
    EXPECT_FALSE(AudioManager::m_musicEnable);
    EXPECT_FALSE(AudioManager::m_soundEnable);
}

TEST_F(Settings, TheTipPulsesOnceAndSettles) {
    open();
    engine::GameObject* tip = root("bg/tip");
    ASSERT_NE(tip, nullptr);
    // The waits add up: at 0.25 s the delay still holds the scale at 1, at 0.6 s the pulse is 0.3
    // s old and above 1.25, and at 1.6 s it is over. The z scale is not part of the pulse.
    wait(0.25f);
    EXPECT_FLOAT_EQ(tip->transform().localScale().x, 1.0f) << "it waits 0.3 s";
    wait(0.35f);
    EXPECT_GT(tip->transform().localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(tip->transform().localScale().z, 1.0f);
    wait(1.0f);
    EXPECT_NEAR(tip->transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(Settings, CloseClicksAndCloses) {
    open();
    sounds->clear();
    tap(root("closeBtn"));
    wait(0.1f);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_FALSE(isOpen("SettingView(Clone)"));
}

} // namespace
} // namespace profiletest
