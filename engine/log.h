#pragma once
// Process-wide log with levels. Sinks see every record; stderr shows records at
// or above a threshold. Tests attach a LogCapture to read what was logged.
// A record holds printable UTF-8 only (see printable()): text that came from
// outside (a reply, a file) cannot write control sequences to a terminal or
// lines of its own.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogRecord {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void write(LogLevel level, std::string_view text);
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    // The text with every byte that is not part of a printable UTF-8 character
    // replaced by a space, one for one: C0 controls and DEL, the C1 controls
    // (U+0080..U+009F) and every byte of an invalid or cut-off sequence.
    static std::string printable(std::string_view text);

    static int addSink(Sink sink);
    static void removeSink(int id);
    // Records below this level are not echoed to stderr (sinks still get them).
    static void setStderrLevel(LogLevel level);
    static LogLevel stderrLevel();
};

// Records everything logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return m_records; }
    bool contains(std::string_view fragment) const { return count(fragment) > 0; }
    std::size_t count(std::string_view fragment) const;
    std::size_t count(LogLevel level) const;
    void clear() { m_records.clear(); }

private:
    int m_sink;
    std::vector<LogRecord> m_records;
};

} // namespace engine
