/*
 * Checks the audio source against a recording backend, which logs start, stop and finish events in
 * place of listening to real sound. Each test sets up a source, advances time with a headless
 * driver in fixed quarter-second steps, then compares the source's own state with the recorder's
 * log. The step size and the clip lengths are chosen to fit together: two steps are exactly one
 * "beep" and four are one "tune". Engine, backend and resource root are global, so the fixture
 * sets them before each test and puts them back after it.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/components.h"
#include "engine/resources.h"
#include "engine/template.h"

using engine::Audio;
using engine::AudioEventKind;
using engine::AudioRecorder;
using engine::AudioSource;

namespace test {
namespace {

// Clips under tests/engine/audio/data/audio: "beep" lasts 0.5 s, "tune" 1 s.
class AudioTest : public ::testing::Test {
protected:
    // The resource root has to be set before any test asks for a clip, and the recorder is
    // installed before the source exists so that nothing it plays is missed.
    void SetUp() override {
        engine::Engine::reset();
        engine::Resources::setRoot(CATRACKS_TEST_DATA "/../audio/data");
        recorder = &Audio::installRecorder();
        source = engine::GameObject::create("Main Camera")->addComponent<AudioSource>();
    }
    // Removes the recorder and restores the usual data root, so that later suites in the same
    // program do not inherit this one's settings.
    void TearDown() override {
        engine::Engine::reset();
        Audio::setBackend(nullptr);
        engine::Resources::setRoot(CATRACKS_TEST_DATA);
    }
    AudioRecorder* recorder = nullptr;
    AudioSource* source = nullptr;
    // Each step moves time on by 0.25 s.
    engine::HeadlessDriver driver{0.25f};
};

TEST_F(AudioTest, ClipsByNameAndTheirLength) {
    auto beep = Audio::clip("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->name, "beep");
    EXPECT_NEAR(Audio::clipLength(*beep), 0.5f, 1e-4f);
    EXPECT_FALSE(Audio::clip("nothing"));
    // An empty name gives no clip, just like an unknown one.
    EXPECT_FALSE(Audio::clip(""));
}

TEST_F(AudioTest, LoopingMusicPlaysUntilStopped) {
    source->setClip(Audio::clip("tune"));
    source->setLoop(true);
    source->setVolume(0.8f);
    source->play();
    ASSERT_EQ(recorder->events().size(), 1u);
    const auto& start = recorder->events()[0];
    EXPECT_EQ(start.kind, AudioEventKind::Start);
    EXPECT_EQ(start.clip, "tune");
    EXPECT_TRUE(start.params.loop);
    EXPECT_FLOAT_EQ(start.params.volume, 0.8f);
    EXPECT_EQ(start.params.source, "Main Camera");
    // Ten steps are 2.5 s: the 1 s clip has wrapped twice and stands at 0.5 s.
    driver.step(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->count(AudioEventKind::Stop, "tune"), 1u);
    EXPECT_TRUE(recorder->sounding().empty());
}

TEST_F(AudioTest, ANonLoopingClipEndsByItself) {
    source->setClip(Audio::clip("beep"));
    source->play();
    driver.step();
    EXPECT_TRUE(source->isPlaying());
    // The second step reaches 0.5 s, the full length, and the clip is logged as Finished; Stop is
    // the event for a sound cut off from outside.
    driver.step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->count(AudioEventKind::Finished, "beep"), 1u);
}

TEST_F(AudioTest, OneShotsOverlapAndScaleTheSourceVolume) {
    source->setClip(Audio::clip("tune"));
    source->setLoop(true);
    source->setVolume(0.5f);
    source->play();
    source->playOneShot(Audio::clip("beep"), 1.6f);
    source->playOneShot(Audio::clip("beep"), 0.5f);
    // A null clip is ignored: the log below still holds just two one-shots.
    source->playOneShot(nullptr);
    EXPECT_EQ(recorder->started(true), (std::vector<std::string>{"beep", "beep"}));
    // Event 0 is the music, so the effects are 1 and 2. Their volume is the source's times their
    // own scale: 0.5 * 1.6 = 0.8 and 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(recorder->events()[1].params.volume, 0.8f);
    EXPECT_FLOAT_EQ(recorder->events()[2].params.volume, 0.25f);
    EXPECT_FALSE(recorder->events()[1].params.loop);
    EXPECT_EQ(source->oneShotCount(), 2u);
    EXPECT_EQ(recorder->sounding().size(), 3u); // the music goes on under the effects
    // Half a second ends both beeps, while the looping tune goes on.
    driver.step(2);
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, MuteSilencesEverythingWithoutStoppingIt) {
    source->setClip(Audio::clip("tune"));
    source->play();
    source->setMute(true);
    // Started while the source is already muted, so muting must cover new sounds as well as those
    // already playing.
    source->playOneShot(Audio::clip("beep"));
    EXPECT_TRUE(recorder->lastParams("tune")->muted);
    EXPECT_TRUE(recorder->lastParams("beep")->muted);
    EXPECT_TRUE(source->isPlaying());
    source->setMute(false);
    EXPECT_FALSE(recorder->lastParams("tune")->muted);
}

TEST_F(AudioTest, PauseHoldsTheTimeAndPlayRestarts) {
    source->setClip(Audio::clip("tune"));
    source->play();
    driver.step();
    source->pause();
    // Two more seconds pass, longer than the whole clip, yet the time must stay at the 0.25 s
    // reached before the pause.
    driver.step(8);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    // Playing again while the clip sounds cuts it off and begins at 0, which logs one Stop and a
    // second Start. Pausing and resuming log neither.
    source->play();
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(recorder->count(AudioEventKind::Start, "tune"), 2u);
    EXPECT_EQ(recorder->count(AudioEventKind::Stop, "tune"), 1u);
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne) {
    source->setClip(Audio::clip("tune"));
    source->play();
    source->setClip(Audio::clip("beep"));
    // The new clip is only loaded into the source; it needs its own play() to sound.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->count(AudioEventKind::Stop, "tune"), 1u);
}

TEST_F(AudioTest, PlaysOnAfterTimeScaleZero) {
    engine::Time::setTimeScale(0);
    source->setClip(Audio::clip("beep"));
    source->play();
    driver.step(2);
    EXPECT_FALSE(source->isPlaying()); // real time went by
}

TEST_F(AudioTest, DestroyingTheObjectStopsItsSounds) {
    source->setClip(Audio::clip("tune"));
    source->setLoop(true);
    source->play();
    source->playOneShot(Audio::clip("beep"));
    // Both the loop and the one-shot must end with the object. The source belongs to it, so only
    // the recorder is asked afterwards.
    engine::GameObject::destroy(&source->gameObject());
    driver.step();
    EXPECT_TRUE(recorder->sounding().empty());
}

TEST_F(AudioTest, TemplateSourcePlaysOnAwake) {
    // The component types are registered before the template is instantiated, so that it can build
    // them.
    engine::registerMotionComponents();
    engine::GameObject* camera = engine::Resources::instantiate("Prefab/music_player");
    ASSERT_TRUE(camera);
    auto* music = camera->getComponent<AudioSource>();
    ASSERT_TRUE(music);
    // Nothing here calls play(): the template itself starts the music, with its own loop and
    // volume settings.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.7f);
    EXPECT_EQ(recorder->started(), std::vector<std::string>{"tune"});
}

} // namespace
} // namespace test
