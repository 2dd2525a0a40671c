#pragma once
// The on-screen log overlay of the debug running mode: the main camera adds it
// only then, and in any other mode it removes itself at creation. It keeps the latest log lines (what LogScript::Log is given, and
// what the engine log records while the overlay exists) and two buttons: one
// hides and shows the text, one clears it. The layout below is what a renderer
// draws each frame; a press is handled by click().
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "framework/common/Singleton.h"

namespace zorv {

class LogScript : public Singleton<LogScript> {
public:
    static constexpr std::size_t kMaxLines = 200;

    struct Item {
        enum Kind { Button, Label };
        Kind kind;
        engine::Rect rect; // screen pixels, from the top-left corner
        std::string text;
    };

    // Whether the log text is drawn; kept across scene loads.
    inline static bool m_enable = true;

    // Appends a line to the overlay's log when an overlay exists.
    static void Log(std::string_view text);

    // The log text: the kept lines, each after a line break.
    const std::string& sb() const { return m_sb; }
    std::size_t lineCount() const { return m_lines.size(); }
    void clear();

    // What is drawn now, in drawing order.
    std::vector<Item> layout() const;
    // A press at a screen point; true when it hit a button.
    bool click(engine::Vec2 point);

    ~LogScript() override;
    void onCreate() override;
    void onDestroyed() override;

private:
    void append(std::string_view text);
    void rebuild();

    std::deque<std::string> m_lines;
    std::string m_sb;
    int m_sink = -1;
};

} // namespace zorv
