#pragma once
// A sound emitter on a scene object: one main clip (music or a looping sound)
// with play, stop, pause and loop, plus overlapping one-shots. Volume and mute
// apply to both. Playback time runs on unscaled time, so a zero time scale
// does not stop the music. Everything stops when the component is destroyed.
//
// Template: <AudioSource clip="bgm01" loop="true" volume="0.8" mute="false" playOnAwake="true"/>
// (clip names are resources "audio/<name>").
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // Changing the clip stops what the source plays; the new clip waits for play().
    void setClip(std::shared_ptr<const AudioClip> clip);

    // Starts the clip from its beginning (again, when it already plays).
    void play();
    void stop(); // the clip and every one-shot
    void pause();
    void unPause();
    bool isPlaying() const { return m_voice != 0 && !m_paused; }
    bool isPaused() const { return m_voice != 0 && m_paused; }
    float time() const { return m_time; }

    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    float volume() const { return m_volume; }
    void setVolume(float volume); // clamped to 0..1
    bool mute() const { return m_mute; }
    void setMute(bool mute);
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool on) { m_playOnAwake = on; }

    // Plays a clip once over whatever plays, at volume * volumeScale. Null: nothing.
    void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
    std::size_t oneShotCount() const { return m_oneShots.size(); }

    void configure(const TemplateNode& node) override;
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroyed() override;

private:
    struct OneShot {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;
        float scale;
        float time = 0;
    };
    VoiceParams params(bool oneShot, float scale = 1) const;
    void stopMain();
    void refreshVoices();
    void advance(float dt);

    std::shared_ptr<const AudioClip> m_clip;
    VoiceId m_voice = 0;
    bool m_paused = false;
    float m_time = 0;
    bool m_loop = false;
    float m_volume = 1;
    bool m_mute = false;
    bool m_playOnAwake = false;
    std::vector<OneShot> m_oneShots;
};

} // namespace engine
