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

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.sinks.empty()) return;
    LogRecord record{level, std::string(text)};
    // Copy: a sink may detach itself (a LogCapture going out of scope in a callback).
    auto sinks = s.sinks;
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
    m_sink = Log::addSink([this](const LogRecord& r) { m_records.push_back(r); });
}

LogCapture::~LogCapture() { Log::removeSink(m_sink); }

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
