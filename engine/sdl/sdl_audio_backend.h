#pragma once
// The engine's audio voices played through a Mixer: each voice gets a mixer
// channel while it sounds. Install it once at desktop start-up with
// Audio::setBackend; it keeps the mixer open for as long as it is installed.
// A channel that was reused by a newer voice no longer answers to the old one.
#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/sdl/mixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the mixer when it is not open yet; without a device every call is silent.
    explicit SdlAudioBackend(std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>());

    void start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    // Volume and mute follow at once; a change of the loop flag takes effect
    // when the voice is next started (SDL_mixer fixes it per play).
    void update(VoiceId voice, const VoiceParams& params) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;

    Mixer& mixer() const { return *m_mixer; }
    // The channel a voice sounds on, or -1.
    int channelOf(VoiceId voice) const;

private:
    std::shared_ptr<Mixer> m_mixer;
    std::map<VoiceId, int> m_channels;    // voice -> channel
    std::map<int, VoiceId> m_owners;      // channel -> voice that last started on it
};

} // namespace engine
