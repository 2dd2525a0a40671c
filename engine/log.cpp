/*
 * Each message is cleaned of unprintable bytes once, echoed to stderr if its level reaches the
 * threshold, then passed as a record to every registered sink. The sinks, the id counter and the
 * threshold live in one process-wide state that the Log functions share. LogCapture uses the same
 * path: its constructor registers a sink that appends to its own list, and its destructor removes
 * that sink.
 */
#include "engine/log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

LogState& state() {
    // Built on first use, so code that runs during static initialisation can already log.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

// The length of the well-formed UTF-8 sequence that starts text[at], 0 when
// none does (the byte ranges of the Unicode standard's table of well-formed
// sequences: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    // Past the end this reads 0, which no continuation range accepts, so a sequence cut off by the
    // end of the text counts as invalid.
    const auto byte = [&](std::size_t i) -> unsigned {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned b0 = byte(0);
    if (b0 < 0x80) return 1;
    if (in(b0, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
    if (in(b0, 0xE0, 0xEF)) {
        // The second byte carries the limits: E0 80 would be overlong, and ED A0 would start the
        // surrogates at U+D800.
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(b0, 0xF0, 0xF4)) {
        // F4 8F BF BF is U+10FFFF, so F4 90 is refused.
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

bool allPrintableAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    return true;
}

} // namespace

std::string Log::printable(std::string_view text) {
    std::string out(text);
    if (allPrintableAscii(text)) return out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        const unsigned b0 = static_cast<unsigned char>(text[i]);
        // One byte: a control or DEL. Two bytes from C2 80 to C2 9F: a C1 control.
        const bool control = (n == 1 && (b0 < 0x20 || b0 == 0x7F)) ||
                             (n == 2 && b0 == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (n == 0 || control) {
            // An invalid sequence loses only its first byte before the scan resumes, so a good
            // character right after it survives: E2 41 becomes a space and 'A'. A C1 control such
            // as C2 85 becomes two spaces, which keeps the length unchanged.
            const std::size_t blank = n == 0 ? 1 : n;
            for (std::size_t k = 0; k < blank; ++k) out[i + k] = ' ';
            i += blank;
        } else {
            i += n;
        }
    }
    return out;
}

void Log::write(LogLevel level, std::string_view raw) {
    LogState& s = state();
    const std::string text = printable(raw);
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.sinks.empty()) return;
    LogRecord record{level, text};
    // Copy: a sink may detach itself (a LogCapture going out of scope in a callback).
    auto sinks = s.sinks;
    // Sinks run in the order of their ids; one added during the loop first hears the next record.
    for (auto& [id, sink] : sinks) sink(record);
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }
void Log::setStderrLevel(LogLevel level) { state().stderrLevel = level; }
LogLevel Log::stderrLevel() { return state().stderrLevel; }

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address while registered.
    m_sink = Log::addSink([this](const LogRecord& r) { m_records.push_back(r); });
}

LogCapture::~LogCapture() { Log::removeSink(m_sink); }

// Counts records, not occurrences: a text holding the fragment twice adds one, and an empty
// fragment matches every record.
std::size_t LogCapture::count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& r : m_records)
        if (r.text.find(fragment) != std::string::npos) ++n;
    return n;
}

std::size_t LogCapture::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& r : m_records)
        if (r.level == level) ++n;
    return n;
}

} // namespace engine
