/*
 * Plays sound effects and one piece of music through an SDL_mixer library loaded at run time. open
 * must succeed before anything can sound; until then the play and load calls report failure and
 * the music controls do nothing. Effects are cached by file name and played on whichever channel
 * is free, whose number the caller then uses to control the sound. Music has its own single slot,
 * and starting a new piece frees the old one. close undoes open in reverse, releasing music and
 * effects while the device is still open.
 */
#include "engine/sdl/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/sdl/sdl_runtime.h"
#include "engine/shared_library.h"

namespace engine {
namespace {

// SDL2_mixer, opened when audio is first opened, not at start: with the
// decoders, the synthesiser and the sound servers' clients it pulls in it is
// the largest library the game uses, and a headless run never plays a sound.
// SDL_mixer.h gives the types and constants; every call goes through here.
struct MixLibrary {
    // decltype takes the type from the header without calling the function or needing it at link
    // time, so a pointer cannot drift from its declaration.
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_LoadMUS) loadMus = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    std::string error; // why it is unusable; empty when every function is there
};

// The soname opened must be the one the headers describe.
static_assert(SDL_MIXER_MAJOR_VERSION == 2, "libSDL2_mixer-2.0.so.0 is SDL_mixer 2");

const MixLibrary& mix() {
    // A function-local static is filled at the first call and kept, so a failed load is not tried
    // again.
    static const MixLibrary table =
        SharedLibrary::table<MixLibrary>("libSDL2_mixer-2.0.so.0", [](SharedLibrary& lib, MixLibrary& t) {
            // The chain stops at the first take that returns false, so later pointers may still be
            // null. Calls through the table therefore rely on open having found error empty.
            return lib.take(t.init, "Mix_Init") && lib.take(t.quit, "Mix_Quit") &&
                   lib.take(t.openAudio, "Mix_OpenAudio") && lib.take(t.closeAudio, "Mix_CloseAudio") &&
                   lib.take(t.allocateChannels, "Mix_AllocateChannels") && lib.take(t.loadWavRw, "Mix_LoadWAV_RW") &&
                   lib.take(t.freeChunk, "Mix_FreeChunk") && lib.take(t.groupAvailable, "Mix_GroupAvailable") &&
                   lib.take(t.volume, "Mix_Volume") && lib.take(t.playChannel, "Mix_PlayChannel") &&
                   lib.take(t.pause, "Mix_Pause") && lib.take(t.resume, "Mix_Resume") &&
                   lib.take(t.haltChannel, "Mix_HaltChannel") && lib.take(t.playing, "Mix_Playing") &&
                   lib.take(t.loadMus, "Mix_LoadMUS") && lib.take(t.freeMusic, "Mix_FreeMusic") &&
                   lib.take(t.volumeMusic, "Mix_VolumeMusic") && lib.take(t.playMusic, "Mix_PlayMusic") &&
                   lib.take(t.pauseMusic, "Mix_PauseMusic") && lib.take(t.resumeMusic, "Mix_ResumeMusic") &&
                   lib.take(t.haltMusic, "Mix_HaltMusic") && lib.take(t.playingMusic, "Mix_PlayingMusic");
        });
    return table;
}

int mixVolume(float v) {
    // Written as a negation so that NaN gives silence as well as zero and negative values.
    if (!(v > 0)) return 0;
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64, 0.1 rounds from 12.8 to 13, and 1.5 is held at 128.
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

} // namespace

Mixer::~Mixer() { close(); }

bool Mixer::open(int frequency, int channels) {
    if (m_open) return true;
    // Tested before the audio subsystem is acquired, so this failure has nothing to undo.
    if (!mix().error.empty()) {
        Log::error("sound cannot be played, playing silently: " + mix().error);
        return false;
    }
    if (!sdl::acquireSubsystem(SDL_INIT_AUDIO, "audio")) return false;
    mix().init(MIX_INIT_OGG);
    // The 2 asks for stereo output and has nothing to do with the channels parameter, which counts
    // sounds mixed at once. A buffer of 1024 sample frames lasts about 23 ms at 44100 Hz.
    if (mix().openAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is read before the clean-up calls, which could replace SDL's error text.
        Log::error("audio device could not open, playing silently: " + std::string(SDL_GetError()));
        mix().quit();
        sdl::releaseSubsystem(SDL_INIT_AUDIO);
        return false;
    }
    // The count SDL_mixer returns is the one kept, and m_paused is sized to match it.
    m_channels = mix().allocateChannels(std::max(channels, 1));
    m_paused.assign(static_cast<std::size_t>(m_channels), false);
    m_open = true;
    return true;
}

void Mixer::close() {
    if (!m_open) return;
    // Both calls need the library still initialised, and unloadAll halts the channels only while
    // m_open is true.
    stopMusic();
    unloadAll();
    mix().closeAudio();
    mix().quit();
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
            // The 0 tells SDL_mixer not to close the stream itself.
            chunk = mix().loadWavRw(rw, 0);
            SDL_RWclose(rw);
        }
        if (!chunk) Log::error("sound '" + file + "' cannot be loaded: " + std::string(SDL_GetError()));
        // A failure is cached too, as null: later calls return false without reading the file or
        // logging again, until unloadAll empties the cache.
        it = m_chunks.emplace(file, chunk).first;
    }
    return it->second != nullptr;
}

int Mixer::play(const std::string& file, float volume, bool loop) {
    if (!load(file)) return -1;
    Mix_Chunk* chunk = m_chunks[file];
    // Set the volume before the first sample is mixed: find a free channel first.
    int channel = mix().groupAvailable(-1);
    // No playing sound is cut off to make room; the new one is dropped.
    if (channel < 0) {
        Log::warning("no free sound channel for '" + file + "'");
        return -1;
    }
    mix().volume(channel, mixVolume(volume));
    // For effects the count is of repeats: 0 plays once and -1 loops without end.
    int played = mix().playChannel(channel, chunk, loop ? -1 : 0);
    // The channel may still carry the flag of an earlier sound that was paused.
    if (played >= 0 && played < m_channels) m_paused[static_cast<std::size_t>(played)] = false;
    return played;
}

void Mixer::setVolume(int channel, float volume) {
    if (validChannel(channel)) mix().volume(channel, mixVolume(volume));
}

void Mixer::pause(int channel) {
    // An idle channel is not marked, or its flag would wait there with nothing to resume.
    if (!validChannel(channel) || !playing(channel)) return;
    mix().pause(channel);
    m_paused[static_cast<std::size_t>(channel)] = true;
}

void Mixer::resume(int channel) {
    if (!validChannel(channel)) return;
    mix().resume(channel);
    m_paused[static_cast<std::size_t>(channel)] = false;
}

void Mixer::stop(int channel) {
    if (!validChannel(channel)) return;
    mix().haltChannel(channel);
    m_paused[static_cast<std::size_t>(channel)] = false;
}

void Mixer::stopAll() {
    if (!m_open) return;
    mix().haltChannel(-1);
    m_paused.assign(m_paused.size(), false);
}

// SDL_mixer counts a paused channel as playing, so this stays true during a pause.
bool Mixer::playing(int channel) const { return validChannel(channel) && mix().playing(channel) != 0; }

bool Mixer::paused(int channel) const {
    // The flag alone is not enough: unloadAll halts the channels without clearing it, so the
    // channel must also still hold a sound.
    return validChannel(channel) && m_paused[static_cast<std::size_t>(channel)] && playing(channel);
}

bool Mixer::playMusic(const std::string& file, float volume, bool loop) {
    if (!m_open) return false;
    // The old music goes first, so if the new file fails to load the result is silence, not the
    // previous piece.
    stopMusic();
    Mix_Music* music = mix().loadMus(file.c_str());
    if (!music) {
        Log::error("music '" + file + "' cannot be loaded: " + std::string(SDL_GetError()));
        return false;
    }
    m_music = music;
    mix().volumeMusic(mixVolume(volume));
    // Unlike the effects' count, this one is of plays, so once is 1.
    if (mix().playMusic(music, loop ? -1 : 1) != 0) {
        Log::error("music '" + file + "' cannot play: " + std::string(SDL_GetError()));
        // Frees the music just loaded and clears m_music, so nothing stays behind after a failed
        // start.
        stopMusic();
        return false;
    }
    return true;
}

void Mixer::setMusicVolume(float volume) {
    if (m_open) mix().volumeMusic(mixVolume(volume));
}

void Mixer::pauseMusic() {
    if (m_open) mix().pauseMusic();
}

void Mixer::resumeMusic() {
    if (m_open) mix().resumeMusic();
}

void Mixer::stopMusic() {
    if (!m_music) return;
    // Halted before it is freed, so the mixer is no longer reading it.
    mix().haltMusic();
    mix().freeMusic(static_cast<Mix_Music*>(m_music));
    m_music = nullptr;
}

bool Mixer::musicPlaying() const { return m_open && m_music && mix().playingMusic() != 0; }

void Mixer::unloadAll() {
    // The channels stop before their samples are freed. This silences all effects but leaves the
    // music alone.
    if (m_open) mix().haltChannel(-1);
    for (auto& [file, chunk] : m_chunks)
        if (chunk) mix().freeChunk(chunk);
    m_chunks.clear();
}

} // namespace engine
