#include "engine/sdl/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {
namespace {

int mixVolume(float v) {
    if (!(v > 0)) return 0;
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

} // namespace

Mixer::~Mixer() { close(); }

bool Mixer::open(int frequency, int channels) {
    if (m_open) return true;
    if (!sdl::acquireSubsystem(SDL_INIT_AUDIO, "audio")) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::error("audio device could not open, playing silently: " + std::string(Mix_GetError()));
        Mix_Quit();
        sdl::releaseSubsystem(SDL_INIT_AUDIO);
        return false;
    }
    m_channels = Mix_AllocateChannels(std::max(channels, 1));
    m_paused.assign(static_cast<std::size_t>(m_channels), false);
    m_open = true;
    return true;
}

void Mixer::close() {
    if (!m_open) return;
    stopMusic();
    unloadAll();
    Mix_CloseAudio();
    Mix_Quit();
    sdl::releaseSubsystem(SDL_INIT_AUDIO);
    m_open = false;
    m_channels = 0;
}

bool Mixer::load(const std::string& file) {
    if (!m_open || file.empty()) return false;
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) {
        // The stream is closed here, not by SDL_mixer: its own close is
        // skipped when a file turns out not to be a sound.
        Mix_Chunk* chunk = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!chunk) Log::error("sound '" + file + "' cannot be loaded: " + std::string(Mix_GetError()));
        it = m_chunks.emplace(file, chunk).first;
    }
    return it->second != nullptr;
}

int Mixer::play(const std::string& file, float volume, bool loop) {
    if (!load(file)) return -1;
    Mix_Chunk* chunk = m_chunks[file];
    // Set the volume before the first sample is mixed: find a free channel first.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        Log::warning("no free sound channel for '" + file + "'");
        return -1;
    }
    Mix_Volume(channel, mixVolume(volume));
    int played = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (played >= 0 && played < m_channels) m_paused[static_cast<std::size_t>(played)] = false;
    return played;
}

void Mixer::setVolume(int channel, float volume) {
    if (validChannel(channel)) Mix_Volume(channel, mixVolume(volume));
}

void Mixer::pause(int channel) {
    if (!validChannel(channel) || !playing(channel)) return;
    Mix_Pause(channel);
    m_paused[static_cast<std::size_t>(channel)] = true;
}

void Mixer::resume(int channel) {
    if (!validChannel(channel)) return;
    Mix_Resume(channel);
    m_paused[static_cast<std::size_t>(channel)] = false;
}

void Mixer::stop(int channel) {
    if (!validChannel(channel)) return;
    Mix_HaltChannel(channel);
    m_paused[static_cast<std::size_t>(channel)] = false;
}

void Mixer::stopAll() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    m_paused.assign(m_paused.size(), false);
}

bool Mixer::playing(int channel) const { return validChannel(channel) && Mix_Playing(channel) != 0; }

bool Mixer::paused(int channel) const {
    return validChannel(channel) && m_paused[static_cast<std::size_t>(channel)] && playing(channel);
}

bool Mixer::playMusic(const std::string& file, float volume, bool loop) {
    if (!m_open) return false;
    stopMusic();
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
        Log::error("music '" + file + "' cannot be loaded: " + std::string(Mix_GetError()));
        return false;
    }
    m_music = music;
    Mix_VolumeMusic(mixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::error("music '" + file + "' cannot play: " + std::string(Mix_GetError()));
        stopMusic();
        return false;
    }
    return true;
}

void Mixer::setMusicVolume(float volume) {
    if (m_open) Mix_VolumeMusic(mixVolume(volume));
}

void Mixer::pauseMusic() {
    if (m_open) Mix_PauseMusic();
}

void Mixer::resumeMusic() {
    if (m_open) Mix_ResumeMusic();
}

void Mixer::stopMusic() {
    if (!m_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(static_cast<Mix_Music*>(m_music));
    m_music = nullptr;
}

bool Mixer::musicPlaying() const { return m_open && m_music && Mix_PlayingMusic() != 0; }

void Mixer::unloadAll() {
    if (m_open) Mix_HaltChannel(-1);
    for (auto& [file, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    m_chunks.clear();
}

} // namespace engine
