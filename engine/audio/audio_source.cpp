/*
 * Turns the state of a sound source into calls on the installed audio backend. The main clip holds
 * at most one voice, with id 0 meaning none, while one-shots each hold their own in a list.
 * Setters change a field and then send fresh parameters to the running voices. The backend reports
 * nothing back, so advance() keeps time for each voice and decides when it has ended.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/template.h"

namespace engine {

AudioSource::~AudioSource() {
    // Normally onDestroyed already stopped everything; this covers sources freed uncreated.
    stopMain();
    for (auto& s : m_oneShots) Audio::backend().stop(s.voice);
}

VoiceParams AudioSource::params(bool oneShot, float scale) const {
    VoiceParams p;
    // The product is clamped, not the scale: volume 0.4 with scale 2 gives 0.8, and volume 0.8
    // with scale 2 gives 1.
    p.volume = std::clamp(m_volume * scale, 0.0f, 1.0f);
    p.loop = oneShot ? false : m_loop;
    p.muted = m_mute;
    p.oneShot = oneShot;
    p.source = created() ? gameObject().pathFromRoot() : std::string();
    return p;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again returns here, so it plays on undisturbed. A different clip ends
    // only the main voice; one-shots keep sounding.
    if (clip == m_clip) return;
    stopMain();
    m_clip = std::move(clip);
}

void AudioSource::stopMain() {
    if (m_voice == 0) return;
    Audio::backend().stop(m_voice);
    m_voice = 0;
    m_paused = false;
    m_time = 0;
}

void AudioSource::play() {
    // Also clears a pause, so playing a paused source starts it afresh under a new voice id.
    stopMain();
    if (!m_clip) return;
    m_voice = Audio::nextVoice();
    m_time = 0;
    Audio::backend().start(m_voice, *m_clip, params(false));
}

void AudioSource::stop() {
    stopMain();
    for (auto& s : m_oneShots) Audio::backend().stop(s.voice);
    m_oneShots.clear();
}

void AudioSource::pause() {
    if (m_voice == 0 || m_paused) return;
    m_paused = true;
    Audio::backend().pause(m_voice);
}

void AudioSource::unPause() {
    if (m_voice == 0 || !m_paused) return;
    m_paused = false;
    Audio::backend().resume(m_voice);
}

void AudioSource::refreshVoices() {
    if (m_voice != 0) Audio::backend().update(m_voice, params(false));
    // Each one-shot keeps its own scale, so its level is worked out again from the source's new
    // volume.
    for (auto& s : m_oneShots) Audio::backend().update(s.voice, params(true, s.scale));
}

void AudioSource::setLoop(bool loop) {
    if (loop == m_loop) return;
    m_loop = loop;
    if (m_voice != 0) Audio::backend().update(m_voice, params(false));
}

void AudioSource::setVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == m_volume) return;
    m_volume = volume;
    refreshVoices();
}

void AudioSource::setMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    refreshVoices();
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    OneShot s{Audio::nextVoice(), clip, std::max(volumeScale, 0.0f)};
    Audio::backend().start(s.voice, *clip, params(true, s.scale));
    m_oneShots.push_back(std::move(s));
}

void AudioSource::advance(float dt) {
    if (m_voice != 0 && !m_paused) {
        m_time += dt;
        float length = Audio::clipLength(*m_clip);
        // A length of 0 means unknown: the main voice then has no end here and counts as playing
        // until it is stopped.
        if (length > 0 && m_time >= length) {
            if (m_loop) {
                // Keeps the overshoot, so the position stays in step: 4.5 s into a 2 s clip
                // becomes 0.5 s. The backend already has the loop flag and needs no call.
                m_time = std::fmod(m_time, length);
            } else {
                Audio::backend().finished(m_voice);
                m_voice = 0;
                m_time = 0;
            }
        }
    }
    // A one-shot of unknown length (not WAV) is let go after a while: the
    // backend plays it to its end by itself.
    constexpr float kUnknownLength = 5;
    // One-shots age even while the main clip is paused, since pause() leaves them alone. Returning
    // true drops the entry, after the backend has been told.
    std::erase_if(m_oneShots, [dt](OneShot& s) {
        s.time += dt;
        float length = Audio::clipLength(*s.clip);
        if (length <= 0) length = kUnknownLength;
        if (s.time < length) return false;
        Audio::backend().finished(s.voice);
        return true;
    });
}

void AudioSource::configure(const TemplateNode& node) {
    if (node.has("clip")) {
        std::string name = node.str("clip");
        m_clip = Audio::clip(name);
        // A missing sound leaves the object silent rather than unbuilt.
        if (!m_clip) Log::error("audio clip 'audio/" + name + "' is missing: " + node.where());
    }
    // The current value serves as the default, so an attribute left out changes nothing.
    m_loop = node.flag("loop", m_loop);
    m_volume = std::clamp(node.number("volume", m_volume), 0.0f, 1.0f);
    m_mute = node.flag("mute", m_mute);
    m_playOnAwake = node.flag("playOnAwake", m_playOnAwake);
}

void AudioSource::onCreate() {
    // The flag is read only at creation; setting it later starts nothing.
    if (m_playOnAwake && m_clip) play();
}

void AudioSource::onUpdate(float) { advance(Time::unscaledDeltaTime()); }

void AudioSource::onDestroyed() { stop(); }

} // namespace engine
