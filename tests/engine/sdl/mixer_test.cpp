/*
 * Writes a short tone to a scratch directory and plays it through Mixer, first directly and then
 * through SdlAudioBackend, checking state rather than sound. MixerTest builds a new four-channel
 * mixer and tone file for each of its tests, and the tests share no state beyond the process and
 * its environment. Whether SDL2_mixer is loaded late is checked in separate probe processes, and a
 * mixer that was never opened is tested without the fixture.
 */
#include "engine/sdl/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/log.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "sdl_test_support.h"
#include "tests/engine/library_probe.h"

namespace engine {
namespace {

// Puts the lowest byte first whatever the host's byte order: 22050 (0x5622) in 4 bytes becomes 22
// 56 00 00. bytes must not exceed 4, as a shift by 32 is undefined.
void writeLe(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit tone, long enough to still play while the test looks.
std::string writeWav(const test::ScratchDir& dir, const std::string& name, float seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string file = dir.file(name);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples. Five seconds give 110250 samples, so 36 + 220500 = 220536.
    writeLe(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    writeLe(out, 16, 4);
    writeLe(out, 1, 2); // PCM
    writeLe(out, 1, 2); // mono
    writeLe(out, rate, 4);
    writeLe(out, rate * 2, 4);
    writeLe(out, 2, 2);
    writeLe(out, 16, 2);
    out.write("data", 4);
    writeLe(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        writeLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
    // The stream is flushed and closed as the function returns, so the caller gets the path of a
    // complete file.
    return file;
}

// Audio on SDL's dummy driver: the whole path runs, nothing is heard.
TEST(MixerLoading, SDL2MixerIsLoadedWithTheFirstOpenNotAtStart) {
    // A process of its own is needed because other tests here open a mixer, which could leave the
    // library mapped in this one.
    EXPECT_EQ(test::runProbe(CATRACKS_SDL_PROBE), "at start: none\n");
    EXPECT_EQ(test::runProbe(std::string(CATRACKS_SDL_PROBE) + " open"),
              "at start: none\nopened: yes\nafter: SDL2_mixer\n");
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_tone = writeWav(m_dir, "tone.wav", 5);
        // A fatal failure here makes gtest skip the test body, so no test runs on a closed mixer.
        ASSERT_TRUE(m_mixer->open(22050, 4));
    }
    test::ScratchDir m_dir;
    std::shared_ptr<Mixer> m_mixer = std::make_shared<Mixer>();
    std::string m_tone;
};

TEST_F(MixerTest, PlaysPausesAndStopsChannels) {
    EXPECT_EQ(m_mixer->channelCount(), 4);
    int ch = m_mixer->play(m_tone, 0.5f, false);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(m_mixer->playing(ch));
    m_mixer->pause(ch);
    EXPECT_TRUE(m_mixer->paused(ch));
    m_mixer->resume(ch);
    EXPECT_FALSE(m_mixer->paused(ch));
    int other = m_mixer->play(m_tone, 1, true);
    EXPECT_NE(other, ch);
    m_mixer->stop(ch);
    EXPECT_FALSE(m_mixer->playing(ch));
    EXPECT_TRUE(m_mixer->playing(other));
    m_mixer->stopAll();
    EXPECT_FALSE(m_mixer->playing(other));
}

TEST_F(MixerTest, BadFilesAndFullChannelsFailQuietly) {
    LogCapture log;
    std::ofstream(m_dir.file("junk.wav")) << "not a sound";
    EXPECT_EQ(m_mixer->play(m_dir.file("junk.wav"), 1, false), -1);
    EXPECT_EQ(m_mixer->play(m_dir.file("junk.wav"), 1, false), -1);
    EXPECT_EQ(log.count("junk.wav"), 1u); // reported once
    // These take all four channels opened in SetUp, so the fifth play has none left and gets -1.
    for (int i = 0; i < 4; ++i) EXPECT_GE(m_mixer->play(m_tone, 1, true), 0);
    EXPECT_EQ(m_mixer->play(m_tone, 1, true), -1);
    m_mixer->stop(99); // out of range: ignored
    EXPECT_FALSE(m_mixer->playMusic(m_dir.file("junk.wav"), 1, true));
}

TEST_F(MixerTest, MusicStreams) {
    EXPECT_TRUE(m_mixer->playMusic(m_tone, 0.3f, true));
    EXPECT_TRUE(m_mixer->musicPlaying());
    m_mixer->pauseMusic();
    m_mixer->resumeMusic();
    m_mixer->stopMusic();
    EXPECT_FALSE(m_mixer->musicPlaying());
}

TEST_F(MixerTest, BackendMapsVoicesToChannels) {
    SdlAudioBackend backend(m_mixer);
    AudioClip clip{"tone", m_tone};
    backend.start(1, clip, {0.8f, true, false, false, "a"});
    backend.start(2, clip, {0.8f, false, true, true, "b"});
    int c1 = backend.channelOf(1), c2 = backend.channelOf(2);
    ASSERT_GE(c1, 0);
    ASSERT_GE(c2, 0);
    EXPECT_NE(c1, c2);
    backend.pause(1);
    EXPECT_TRUE(m_mixer->paused(c1));
    backend.resume(1);
    EXPECT_FALSE(m_mixer->paused(c1));
    backend.stop(1);
    EXPECT_FALSE(m_mixer->playing(c1));
    EXPECT_EQ(backend.channelOf(1), -1);

    // A channel taken over by a newer voice no longer answers to the old one.
    m_mixer->stop(c2); // ended by itself
    backend.start(3, clip, {1, false, false, false, "c"});
    // Channels c1 and c2 are both free by now, and either may be picked. The takeover is checked
    // only if voice 3 landed on c2.
    if (backend.channelOf(3) == c2) {
        EXPECT_EQ(backend.channelOf(2), -1);
        // Voice 2 has lost its channel, so stopping it must not silence voice 3 there.
        backend.stop(2);
        EXPECT_TRUE(m_mixer->playing(c2));
    }
    backend.finished(3);
    EXPECT_EQ(backend.channelOf(3), -1);
}

TEST(MixerClosed, EveryCallIsHarmless) {
    Mixer m;
    EXPECT_FALSE(m.isOpen());
    EXPECT_EQ(m.play("/nonexistent.wav", 1, false), -1);
    m.pause(0);
    m.stop(0);
    m.stopAll();
    EXPECT_FALSE(m.playing(0));
    EXPECT_FALSE(m.playMusic("/nonexistent.ogg", 1, true));
    m.close();
}

} // namespace
} // namespace engine
