/*
 * Plays each voice on a mixer channel and keeps two maps, voice to channel and channel to voice,
 * which must agree before a call reaches the mixer. Starting and stopping change the maps; the
 * other calls only look the channel up, and do nothing for a voice without one.
 */
#include "engine/sdl/sdl_audio_backend.h"

namespace engine {
namespace {

float loudness(const VoiceParams& p) { return p.muted ? 0.0f : p.volume; }

} // namespace

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<Mixer> mixer) : m_mixer(mixer ? std::move(mixer) : std::make_shared<Mixer>()) {
    if (!m_mixer->isOpen()) m_mixer->open();
}

int SdlAudioBackend::channelOf(VoiceId voice) const {
    auto it = m_channels.find(voice);
    if (it == m_channels.end()) return -1;
    auto owner = m_owners.find(it->second);
    return owner != m_owners.end() && owner->second == voice ? it->second : -1;
}

void SdlAudioBackend::start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    // Frees the voice's old channel first, so a voice holds one at most; if play then fails, the
    // voice is left with none.
    stop(voice);
    int channel = m_mixer->play(clip.file, loudness(params), params.loop);
    if (channel < 0) return;
    // The channel may still be listed for a voice that was never stopped; its entry goes, so that
    // stale voices do not pile up.
    if (auto previous = m_owners.find(channel); previous != m_owners.end()) m_channels.erase(previous->second);
    m_owners[channel] = voice;
    m_channels[voice] = channel;
}

void SdlAudioBackend::update(VoiceId voice, const VoiceParams& params) {
    int channel = channelOf(voice);
    if (channel >= 0) m_mixer->setVolume(channel, loudness(params));
}

void SdlAudioBackend::pause(VoiceId voice) {
    int channel = channelOf(voice);
    if (channel >= 0) m_mixer->pause(channel);
}

void SdlAudioBackend::resume(VoiceId voice) {
    int channel = channelOf(voice);
    if (channel >= 0) m_mixer->resume(channel);
}

void SdlAudioBackend::stop(VoiceId voice) {
    int channel = channelOf(voice);
    if (channel >= 0) {
        m_mixer->stop(channel);
        m_owners.erase(channel);
    }
    m_channels.erase(voice);
}

} // namespace engine
