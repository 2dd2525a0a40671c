#pragma once
// The game's sound service: short effects and looping music by clip name
// ("audio/" + name), both on one shared source, the main camera's (each
// scene's camera hands its source over when it is created). Effect clips are
// loaded on first use and kept; a name without a resource is remembered as
// absent. Two switches, music and sound, start on and are not saved.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace zorv {

class AudioManager {
public:
    AudioManager() = delete;
    using Clip = std::shared_ptr<const engine::AudioClip>;

    inline static std::map<std::string, Clip, std::less<>> mDicAudio;
    inline static engine::Handle<engine::AudioSource> m_defaultPlayer;
    inline static bool m_musicEnable = true;
    inline static bool m_soundEnable = true;
    inline static float m_musicVolume = 1;
    inline static float m_soundVolume = 1;

    static engine::AudioSource* defaultPlayer() { return m_defaultPlayer.get(); }
    static void setDefaultPlayer(engine::AudioSource* source) { m_defaultPlayer = engine::Handle(source); }

    // An effect, once, on the shared source; nothing when sound is off or there is no source.
    static void playAudio(const std::string& clipName);
    static void playAudio(engine::AudioSource* source, const std::string& clipName);
    static void playAudio(engine::AudioSource* source, const Clip& clip);
    static void playAudio(engine::AudioSource* source);
    // The cached effect clip, loading it on first use; null when it has no resource.
    static Clip addClip(const std::string& name);
    static void RemoveClip(const std::string& name, bool destory);
    static void removeAll(bool destory);

    // Switches the source to the looping music "audio/" + name; nothing while music is off.
    static void playMusic(engine::AudioSource* source, const std::string& name);
    static void playMusic(engine::AudioSource* source, const Clip& clip);
    static void playMusic(engine::AudioSource* source);
    static void pauseMusic(engine::AudioSource* source);
    static void resumeMusic(engine::AudioSource* source);
    static void stopMusic(engine::AudioSource* source);
    static void changeBGVal();
    static void closeBG();
    static void isCloseAudio(bool val);

    // The volume scale that makes an effect sound at m_soundVolume on a source
    // whose own volume is sourceVolume (a silent source stays silent).
    static float effectScale(float sourceVolume);
    // Back to the start values (tests).
    static void reset();
};

} // namespace zorv
