/*
 * Owns the installed audio backend and answers questions about clips. A silent backend stands in
 * until setBackend or installRecorder replaces it, so backend() can always return a reference.
 * Clip lengths come from the WAV headers and are cached by file path.
 */
#include "engine/audio/audio_backend.h"

#include <cstring>
#include <fstream>
#include <map>

#include "engine/audio/audio_recorder.h"

namespace engine {
namespace {

// Never destroyed: sources freed during static destruction may still call it.
std::unique_ptr<AudioBackend>& installed() {
    static auto* b = new std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
    return *b;
}

// Joining single bytes works on any host byte order and alignment: 44 AC 00 00 (hex) gives 44100.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Length of a RIFF/WAVE file from its "fmt " and "data" chunks; 0 when not one.
float wavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    // The cap bounds the work on a file with endless tiny chunks.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return 0;
        std::uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = le32(fmt + 8);
            // 16 bytes are already read, and chunks are padded to an even length: a size of 18
            // skips 2 more.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // 176400 bytes at 88200 per second last 2 s. A "data" chunk before "fmt " gives 0, as
            // the rate is still unknown.
            return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

} // namespace

AudioBackend& Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Replacing the backend destroys the old one, so references from backend() must not be kept
    // across this call.
    installed() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    return *installed();
}

AudioBackend& Audio::backend() { return *installed(); }

AudioRecorder& Audio::installRecorder() {
    auto recorder = std::make_unique<AudioRecorder>();
    // Taken before the move; the recorder itself stays where it is, so the reference holds until
    // the next setBackend.
    AudioRecorder& r = *recorder;
    setBackend(std::move(recorder));
    return r;
}

VoiceId Audio::nextVoice() {
    static VoiceId next = 0;
    // The first id is 1.
    return ++next;
}

std::shared_ptr<const AudioClip> Audio::clip(std::string_view name) {
    if (name.empty()) return nullptr;
    return Resources::loadAudioClip("audio/" + std::string(name));
}

float Audio::clipLength(const AudioClip& clip) {
    static std::map<std::string, float> lengths;
    auto it = lengths.find(clip.file);
    if (it != lengths.end()) return it->second;
    float s = wavSeconds(clip.file);
    // A length of 0 is cached too, so an unreadable file isn't opened again.
    lengths.emplace(clip.file, s);
    return s;
}

} // namespace engine
