/*
 * Turns script text into a list of commands, checking each line's word count and number ranges
 * before anything is played. parseInputScript cuts the text into lines, strips comments and gives
 * each remaining line to a short-lived LineParser, which picks the command by its first word. The
 * first bad line ends the parse, so a caller gets the whole script or none of it. Node paths and
 * files are not looked up here.
 */
#include "app/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

// Splits on any white space, so the '\r' of a CRLF line end never becomes part of a word.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole word must be the number: "12px" stops at 'p' and is refused. from_chars also accepts
// "inf" and "nan", which isfinite turns away.
bool number(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Being unsigned, it refuses "-1" as well as trailing letters and values too large for 64 bits.
bool count(const std::string& s, std::uint64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The rest of a line after its first word, without the spaces around it.
std::string restAfterWord(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    std::size_t gap = line.find_first_of(" \t", start);
    if (gap == std::string_view::npos) return {};
    std::size_t text = line.find_first_not_of(" \t", gap);
    if (text == std::string_view::npos) return {};
    // The inner spacing is kept and the end trimmed: "type  a  b \r" gives "a  b".
    std::size_t end = line.find_last_not_of(" \t\r");
    return std::string(line.substr(text, end - text + 1));
}

// Parses one line. It keeps a reference to the caller's error string, so that string must outlive
// it, and parse needs at least one word.
class LineParser {
public:
    LineParser(int line, std::vector<std::string> w, std::string& error)
        : m_line(line), m_words(std::move(w)), m_error(error) {}

    std::optional<ScriptCommand> parse(std::string_view raw) {
        const std::string& op = m_words[0];
        ScriptCommand c;
        c.line = m_line;
        if (op == "wait") {
            c.op = ScriptOp::Wait;
            std::uint64_t n = 0;
            // arity comes first in this and the other checks, because the helpers after it index
            // m_words without a bounds test. The upper limit keeps the cast to int exact; 0 is
            // accepted.
            if (!arity(1, 1) || !count(m_words[1], n) || n > 1000000) return fail("wait takes a number of frames");
            c.frames = static_cast<int>(n);
        } else if (op == "tap") {
            c.op = ScriptOp::Tap;
            if (!arity(2, 2) || !point(1, c.from)) return fail("tap takes a position: tap X Y");
        } else if (op == "tap-node") {
            c.op = ScriptOp::TapNode;
            if (!arity(1, 1)) return fail("tap-node takes one node path");
            c.node = m_words[1];
        } else if (op == "drag") {
            c.op = ScriptOp::Drag;
            if (!arity(4, 5) || !point(1, c.from) || !point(3, c.to) || !moves(5, c.frames))
                return fail("drag takes two positions and a number of frames: drag X1 Y1 X2 Y2 [FRAMES]");
        } else if (op == "drag-node") {
            c.op = ScriptOp::DragNode;
            if (!arity(2, 3) || !moves(3, c.frames))
                return fail("drag-node takes two node paths and a number of frames: drag-node FROM TO [FRAMES]");
            c.node = m_words[1];
            c.toNode = m_words[2];
        } else if (op == "type") {
            c.op = ScriptOp::Type;
            c.text = restAfterWord(raw);
            if (c.text.empty()) return fail("type takes the text to type");
        } else if (op == "shot") {
            c.op = ScriptOp::Shot;
            if (!arity(1, 2)) return fail("shot takes a file, or a frame and a file: shot [FRAME] FILE");
            // Three words mean the frame form: "shot 120 out.png" sets atFrame to 120, while "shot
            // out.png" leaves it empty. The file is the last word in both.
            if (m_words.size() == 3) {
                std::uint64_t frame = 0;
                if (!count(m_words[1], frame)) return fail("shot FRAME FILE takes a frame number, not '" + m_words[1] + "'");
                c.atFrame = frame;
            }
            c.text = m_words.back();
        } else {
            return fail("unknown command '" + op + "' (wait, tap, tap-node, drag, drag-node, type, shot)");
        }
        return c;
    }

private:
    bool arity(std::size_t min, std::size_t max) const {
        return m_words.size() - 1 >= min && m_words.size() - 1 <= max;
    }
    bool point(std::size_t at, engine::Vec2& out) const {
        return number(m_words[at], out.x) && number(m_words[at + 1], out.y);
    }
    // The optional number of moving frames of a drag, at word index at.
    bool moves(std::size_t at, int& out) const {
        // A missing count is valid and gives the default; a count below 1 is refused because the
        // player divides by it.
        out = kDefaultDragFrames;
        if (m_words.size() <= at) return true;
        std::uint64_t n = 0;
        if (!count(m_words[at], n) || n < 1 || n > 100000) return false;
        out = static_cast<int>(n);
        return true;
    }
    std::nullopt_t fail(const std::string& message) {
        m_error = "line " + std::to_string(m_line) + ": " + message;
        return std::nullopt;
    }

    int m_line;
    std::vector<std::string> m_words;
    std::string& m_error;
};

} // namespace

std::optional<InputScript> parseInputScript(std::string_view text, std::string& error) {
    InputScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    // The last line sets pos to size + 1, which ends the loop. Text ending in '\n' gives one more,
    // empty line, which is skipped below.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Comments end a line, except in the text a type command types.
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0].starts_with('#')) continue;
        // The words are split again after the cut: "tap 1 2 # here" becomes three words. At least
        // one word remains, since lines starting with '#' were skipped above.
        if (w[0] != "type")
            if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
                line = line.substr(0, hash);
                w = words(line);
            }
        auto command = LineParser(lineNo, std::move(w), error).parse(line);
        if (!command) return std::nullopt;
        script.commands.push_back(std::move(*command));
    }
    return script;
}

} // namespace app
