/*
 * Plays effects and music on engine audio sources, with the two switches and two volumes held as
 * static state. Effects named by string go through addClip, which fills the clip cache, and then
 * effectScale, which offsets the source's own volume; music is loaded afresh, set to loop and
 * played at the music volume. Calls that name no source use the default player and do nothing
 * until one has been set.
 */
#include "framework/platform/AudioManager.h"

#include "engine/log.h"

namespace zorv {

float AudioManager::effectScale(float sourceVolume) {
    // A source at volume 0 is silent whatever the scale; do not divide by it.
    if (sourceVolume <= 0) return m_soundVolume;
    // The source multiplies its own volume by this scale. With m_soundVolume 0.5 on a source at
    // 0.25 the scale is 2, and 0.25 * 2 gives 0.5 again.
    return m_soundVolume / sourceVolume;
}

AudioManager::Clip AudioManager::addClip(const std::string& name) {
    // A hit may be a remembered null, so callers have to test the returned clip.
    if (auto it = mDicAudio.find(name); it != mDicAudio.end()) return it->second;
    Clip clip = engine::Resources::loadAudioClip("audio/" + name);
    mDicAudio.emplace(name, clip); // an absent clip is remembered too: it is looked up once
    return clip;
}

void AudioManager::playAudio(const std::string& clipName) {
    engine::AudioSource* source = defaultPlayer();
    if (!m_soundEnable || !source) return;
    Clip clip = addClip(clipName);
    if (!clip) return;
    source->playOneShot(clip, effectScale(source->volume()));
}

void AudioManager::playAudio(engine::AudioSource* source, const std::string& clipName) {
    if (!source) {
        engine::Log::error("没有获取到播放器");
        return;
    }
    if (!m_soundEnable) return;
    Clip clip = addClip(clipName);
    if (!clip) return;
    source->playOneShot(clip, effectScale(source->volume()));
}

void AudioManager::playAudio(engine::AudioSource* source, const Clip& clip) {
    if (!source || !clip) return;
    source->playOneShot(clip, m_soundVolume);
}

void AudioManager::playAudio(engine::AudioSource* source) {
    if (!source || !m_soundEnable) return;
    source->setVolume(m_musicVolume);
    source->play();
}

// Erasing drops only the cache's reference; a source or caller that shares the clip keeps it
// alive. Removing a name remembered as absent makes the next addClip look for the resource again.
void AudioManager::RemoveClip(const std::string& name, bool destory) {
    if (auto it = mDicAudio.find(name); it != mDicAudio.end()) mDicAudio.erase(it);
    if (destory) engine::Resources::unloadUnusedAssets();
}

void AudioManager::removeAll(bool /*destory*/) {
    mDicAudio.clear();
    engine::Resources::unloadUnusedAssets();
}

void AudioManager::playMusic(engine::AudioSource* source, const std::string& name) {
    if (!m_musicEnable || !source) return;
    Clip clip = engine::Resources::loadAudioClip("audio/" + name); // music is not kept in the effect cache
    if (!clip) {
        engine::Log::error("audio clip:" + name + " is not exist!");
        return;
    }
    playMusic(source, clip);
}

void AudioManager::playMusic(engine::AudioSource* source, const Clip& clip) {
    if (!m_musicEnable || !source || !clip) return;
    // The old clip is stopped before the new one is put in its place.
    if (source->isPlaying()) source->stop();
    source->setClip(clip);
    source->play();
    source->setLoop(true);
    source->setVolume(m_musicVolume);
}

void AudioManager::playMusic(engine::AudioSource* source) {
    // A source that is already playing is left alone, so repeated calls do not restart the track.
    if (!m_musicEnable || !source || source->isPlaying()) return;
    source->setLoop(true);
    source->play();
    source->setVolume(m_musicVolume);
}

void AudioManager::pauseMusic(engine::AudioSource* source) {
    if (source && source->isPlaying()) source->pause();
}

void AudioManager::resumeMusic(engine::AudioSource* source) {
    if (!source || source->isPlaying()) return;
    source->unPause();
    source->setVolume(m_musicVolume);
}

void AudioManager::stopMusic(engine::AudioSource* source) {
    if (source) source->stop();
}

void AudioManager::changeBGVal() {
    // Effects started later read this new volume in effectScale, so a change of music volume does
    // not alter their loudness.
    if (engine::AudioSource* source = defaultPlayer()) source->setVolume(m_musicVolume);
}

// Applies the current music switch to the shared source, so m_musicEnable has to be changed before
// the call.
void AudioManager::closeBG() { isCloseAudio(m_musicEnable); }

// True starts the shared source and false stops it, whatever the music switch says.
void AudioManager::isCloseAudio(bool val) {
    engine::AudioSource* source = defaultPlayer();
    if (!source) return;
    if (val)
        source->play();
    else
        source->stop();
}

// The player is forgotten too, so setDefaultPlayer must be called again before anything sounds on
// the shared source.
void AudioManager::reset() {
    mDicAudio.clear();
    m_defaultPlayer.reset();
    m_musicEnable = true;
    m_soundEnable = true;
    m_musicVolume = 1;
    m_soundVolume = 1;
}

} // namespace zorv
