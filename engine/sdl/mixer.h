#pragma once
// Sound output through SDL2_mixer: sound effects as chunks on numbered
// channels, and one streamed music track. One Mixer per process (the device
// is global): open it at start-up, close it (or destroy it) at exit. Every call
// is safe on a closed mixer and does nothing. SDL2_mixer is loaded by the
// first open(), so a process that never opens one never maps it.
#include <map>
#include <vector>
#include <string>

struct Mix_Chunk;

namespace engine {

class Mixer {
public:
    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // False (logged) when there is no audio device; the game then plays silently.
    bool open(int frequency = 44100, int channels = 32);
    void close();
    bool isOpen() const { return m_open; }
    int channelCount() const { return m_channels; }

    // Decodes a WAV or OGG file once; false (logged once) when it cannot.
    bool load(const std::string& file);
    // The channel it plays on, or -1 (no free channel, bad file, closed).
    int play(const std::string& file, float volume, bool loop);
    void setVolume(int channel, float volume);
    void pause(int channel);
    void resume(int channel);
    void stop(int channel);
    void stopAll();
    bool playing(int channel) const;
    bool paused(int channel) const;

    bool playMusic(const std::string& file, float volume, bool loop);
    void setMusicVolume(float volume);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    bool musicPlaying() const;

    // Frees every decoded chunk (channels are stopped first).
    void unloadAll();

private:
    bool validChannel(int channel) const { return m_open && channel >= 0 && channel < m_channels; }

    bool m_open = false;
    int m_channels = 0;
    // Our own pause flags: SDL_mixer stores the pause moment as its tick count,
    // so a pause in the first millisecond after start-up reads as not paused.
    std::vector<bool> m_paused;
    std::map<std::string, Mix_Chunk*> m_chunks; // null: failed, not retried
    void* m_music = nullptr;                    // Mix_Music
};

} // namespace engine
