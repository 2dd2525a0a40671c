#pragma once
// Where sound goes. The engine's audio sources turn their state into voices
// (one per playing clip or one-shot) and hand them to the installed backend:
// headless, a recorder that tests read; on the desktop the SDL_mixer backend.
// The backend is process-wide and survives Engine::reset().
#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources.h"

namespace engine {

using VoiceId = std::uint64_t;

// What a voice sounds like now. volume is the final 0..1 level; muted voices
// keep running silently so that unmuting resumes in place.
struct VoiceParams {
    float volume = 1;
    bool loop = false;
    bool muted = false;
    bool oneShot = false;
    std::string source; // path of the playing object, for logs and tests
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) = 0;
    // Volume, mute or loop of a running voice changed.
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    // Stopped by its source (stop, a new play, a clip change, the source's end).
    virtual void stop(VoiceId voice) = 0;
    // Reached the end of a non-looping clip by itself.
    virtual void finished(VoiceId voice) { stop(voice); }
};

// Drops everything: the default until a backend is installed.
class NullAudioBackend : public AudioBackend {
public:
    void start(VoiceId, const AudioClip&, const VoiceParams&) override {}
    void update(VoiceId, const VoiceParams&) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void stop(VoiceId) override {}
};

class AudioRecorder;

class Audio {
public:
    // Installs a backend (null: the silent default) and returns it.
    static AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Installs a fresh recorder and returns it: the headless test backend.
    static AudioRecorder& installRecorder();
    static VoiceId nextVoice();

    // Clips by name: "click_normal" is the resource "audio/click_normal".
    static std::shared_ptr<const AudioClip> clip(std::string_view name);
    // Seconds of a clip, read from its WAV header once; 0 when unknown.
    static float clipLength(const AudioClip& clip);
};

} // namespace engine
