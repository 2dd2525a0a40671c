/*
 * Collects log lines and describes the overlay as rectangles with text. Lines arrive through
 * append, both from the static Log and from the sink that onCreate registers with the engine log.
 * layout then shows the joined text, and click changes the state that layout reads. m_lines and
 * m_sb hold the same content in two forms and must change together.
 */
#include "framework/platform/LogScript.h"

#include "framework/common/RunState.h"
#include "engine/gameobject.h"
#include "engine/log.h"

namespace zorv {
namespace {

constexpr engine::Rect kToggleButton{850, 150, 100, 30};
constexpr engine::Rect kClearButton{850, 100, 100, 30};
constexpr engine::Rect kTextLabel{10, 100, 800, 400};

} // namespace

void LogScript::Log(std::string_view text) {
    if (LogScript* self = s_Instance()) self->append(text);
}

void LogScript::onCreate() {
    // Developers only: in any other running mode the overlay removes itself.
    if (RunState::runingMode != Game_RuningMode_Debug) {
        engine::GameObject::destroy(this);
        return;
    }
    Singleton::onCreate();
    if (s_Instance() != this) return; // a second overlay removed itself
    // The sink captures this, so it has to be removed before the object is gone.
    m_sink = engine::Log::addSink([this](const engine::LogRecord& r) { append(r.text); });
}

LogScript::~LogScript() {
    if (m_sink >= 0) engine::Log::removeSink(m_sink);
}

void LogScript::onDestroyed() {
    if (m_sink >= 0) engine::Log::removeSink(m_sink);
    // With -1 here the destructor does not remove the same sink a second time.
    m_sink = -1;
    Singleton::onDestroyed();
}

void LogScript::append(std::string_view text) {
    m_lines.emplace_back(text);
    // Only the latest lines are kept, so a long session does not grow the text without end.
    if (m_lines.size() > kMaxLines) {
        // The 201st line pushes out the first. rebuild already includes the new line, hence the
        // return before the appends below.
        m_lines.pop_front();
        rebuild();
        return;
    }
    m_sb += '\n';
    m_sb += text;
}

void LogScript::rebuild() {
    m_sb.clear();
    for (const auto& line : m_lines) {
        m_sb += '\n';
        m_sb += line;
    }
}

void LogScript::clear() {
    m_lines.clear();
    m_sb.clear();
}

std::vector<LogScript::Item> LogScript::layout() const {
    std::vector<Item> items;
    items.push_back({Item::Button, kToggleButton, m_enable ? "停止Log" : "启动Log"});
    // Hiding only stops the drawing: append still collects lines, and click ignores the clear
    // button while it is not shown.
    if (!m_enable) return items;
    if (!m_sb.empty()) items.push_back({Item::Label, kTextLabel, m_sb});
    items.push_back({Item::Button, kClearButton, "清理"});
    return items;
}

bool LogScript::click(engine::Vec2 point) {
    if (kToggleButton.contains(point)) {
        m_enable = !m_enable;
        return true;
    }
    if (m_enable && kClearButton.contains(point)) {
        clear();
        return true;
    }
    return false;
}

} // namespace zorv
