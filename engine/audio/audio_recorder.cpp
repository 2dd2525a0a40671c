/*
 * Keeps two records of what it is asked: a list of events in call order and a map of the voices
 * still live. start() enters a voice in the map; the other calls look it up there first, so one
 * for an unknown or ended voice leaves no event. The queries read the events for history and the
 * map for the present, and clearing the events leaves live voices in place.
 */
#include "engine/audio/audio_recorder.h"

namespace engine {

void AudioRecorder::start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    m_live[voice] = Live{clip.name, params};
    m_events.push_back({AudioEventKind::Start, voice, clip.name, params});
}

void AudioRecorder::update(VoiceId voice, const VoiceParams& params) {
    auto it = m_live.find(voice);
    if (it == m_live.end()) return;
    it->second.params = params;
    m_events.push_back({AudioEventKind::Update, voice, it->second.clip, params});
}

void AudioRecorder::pause(VoiceId voice) {
    if (auto it = m_live.find(voice); it != m_live.end())
        m_events.push_back({AudioEventKind::Pause, voice, it->second.clip, it->second.params});
}

void AudioRecorder::resume(VoiceId voice) {
    if (auto it = m_live.find(voice); it != m_live.end())
        m_events.push_back({AudioEventKind::Resume, voice, it->second.clip, it->second.params});
}

void AudioRecorder::stop(VoiceId voice) {
    auto it = m_live.find(voice);
    if (it == m_live.end()) return;
    // The event copies its clip and parameters from the map entry, so it has to be added before
    // the entry is erased.
    m_events.push_back({AudioEventKind::Stop, voice, it->second.clip, it->second.params});
    m_live.erase(it);
}

void AudioRecorder::finished(VoiceId voice) {
    auto it = m_live.find(voice);
    if (it == m_live.end()) return;
    m_events.push_back({AudioEventKind::Finished, voice, it->second.clip, it->second.params});
    m_live.erase(it);
}

std::vector<std::string> AudioRecorder::started(bool oneShotsOnly) const {
    std::vector<std::string> out;
    for (auto& e : m_events)
        if (e.kind == AudioEventKind::Start && (!oneShotsOnly || e.params.oneShot)) out.push_back(e.clip);
    return out;
}

// An empty clip name matches each event of the kind, whatever its clip.
std::size_t AudioRecorder::count(AudioEventKind kind, std::string_view clip) const {
    std::size_t n = 0;
    for (auto& e : m_events)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

std::vector<std::string> AudioRecorder::sounding() const {
    std::vector<std::string> out;
    // Runs in ascending voice id, and a clip with two live voices appears twice.
    for (auto& [id, live] : m_live) out.push_back(live.clip);
    return out;
}

// A live voice wins over history; only when the clip has none does the latest event naming it
// answer. The pointer leads into the map or the event list, so copy the parameters before making
// further calls on the recorder.
const VoiceParams* AudioRecorder::lastParams(std::string_view clip) const {
    const VoiceParams* found = nullptr;
    VoiceId newest = 0;
    for (auto& [id, live] : m_live)
        if (live.clip == clip && id >= newest) {
            newest = id;
            found = &live.params;
        }
    if (found) return found;
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if (it->clip == clip) return &it->params;
    return nullptr;
}

} // namespace engine
