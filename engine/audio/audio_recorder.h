#pragma once
// A backend that plays nothing and writes down what it was asked: the headless
// stand-in that tests read (what played, at which volume, looping, stopped).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

enum class AudioEventKind { Start, Update, Pause, Resume, Stop, Finished };

struct AudioEvent {
    AudioEventKind kind;
    VoiceId voice;
    std::string clip; // clip name, e.g. "click_normal"
    VoiceParams params;
};

class AudioRecorder : public AudioBackend {
public:
    void start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void finished(VoiceId voice) override;

    const std::vector<AudioEvent>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    // Clip names of every started voice, in order.
    std::vector<std::string> started(bool oneShotsOnly = false) const;
    std::size_t count(AudioEventKind kind, std::string_view clip = {}) const;
    // The voices sounding now, by clip name; paused ones included.
    std::vector<std::string> sounding() const;
    // Latest parameters of the newest voice of a clip; null when it never played.
    const VoiceParams* lastParams(std::string_view clip) const;

private:
    struct Live {
        std::string clip;
        VoiceParams params;
    };
    std::vector<AudioEvent> m_events;
    std::map<VoiceId, Live> m_live;
};

} // namespace engine
