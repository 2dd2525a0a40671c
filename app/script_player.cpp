/*
 * Plays a parsed script as finger and keyboard input, one step a frame. Before each frame the
 * caller asks beforeFrame, which expands the next command into a queue of steps when the queue is
 * empty and runs the front one. Shots are not steps: their file names go back to the caller, which
 * writes the pictures. Those tied to a frame number are filed by the constructor and fetched with
 * shotsAfter. After the last frame drain must come before missedShot, which reports whatever drain
 * left behind.
 */
#include "app/script_player.h"

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

// The finger a script plays with: the mouse's finger on the desktop.
constexpr int kFinger = 0;

bool rootMatches(const engine::GameObject& root, std::string_view name) {
    const std::string& n = root.name();
    // 7 is the length of "(Clone)". With the lengths tied like this, "Board" matches
    // "Board(Clone)" but not "Board2(Clone)".
    return n == name || (n.size() == name.size() + 7 && n.starts_with(name) && n.ends_with("(Clone)"));
}

} // namespace

// Tries three searches from strict to loose and returns the first hit, or null. The order decides
// which node wins when a name occurs more than once.
engine::GameObject* findNodeByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    std::string_view first = std::string_view(path).substr(0, slash);
    const auto& roots = engine::Engine::roots();
    for (const auto& root : roots) {
        if (!root->alive() || !rootMatches(*root, first)) continue;
        if (slash == std::string::npos) return root.get();
        // A matching root without the rest of the path does not end the search, since another root
        // may have the same name.
        if (engine::GameObject* o = root->find(std::string_view(path).substr(slash + 1))) return o;
    }
    for (const auto& root : roots)
        if (root->alive())
            if (engine::GameObject* o = root->find(path)) return o;
    // Only a bare name, with no slash, is searched for with findDeep.
    if (slash == std::string::npos)
        for (const auto& root : roots)
            if (root->alive())
                if (engine::GameObject* o = root->findDeep(path)) return o;
    return nullptr;
}

engine::Vec2 screenPointOf(const engine::GameObject& object) {
    if (auto* rt = object.getComponent<engine::RectTransform>()) {
        auto corners = rt->worldCorners();
        // The middle of two opposite corners is used because a rect's own position is its pivot,
        // which need not be its centre.
        engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        auto* canvas = object.getComponentInParent<engine::Canvas>();
        const engine::Camera* cam = canvas ? canvas->eventCamera() : engine::Camera::main();
        // Without a camera the world position itself is taken as the screen point.
        return cam ? cam->worldToScreenPoint(centre).xy() : centre.xy();
    }
    engine::Vec3 p = object.transform().position();
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->worldToScreenPoint(p).xy() : p.xy();
}

// Each axis scales by itself: on a screen twice as wide as the design, x 360 becomes 720.
engine::Vec2 designToScreen(engine::Vec2 design) {
    return {design.x * static_cast<float>(engine::Application::screenWidth()) / engine::Application::kDesignWidth,
            design.y * static_cast<float>(engine::Application::screenHeight()) / engine::Application::kDesignHeight};
}

ScriptPlayer::ScriptPlayer(InputScript script) : m_commands(std::move(script.commands)) {
    for (const ScriptCommand& c : m_commands)
        if (c.op == ScriptOp::Shot && c.atFrame) m_frameShots.emplace(*c.atFrame, FrameShot{c.text, c.line});
}

int ScriptPlayer::currentLine() const {
    // While steps are queued m_next already points past their command, so the line comes from
    // m_runningLine. 0 means no command is left.
    if (!m_steps.empty()) return m_runningLine;
    return m_next < m_commands.size() ? m_commands[m_next].line : 0;
}

std::vector<std::string> ScriptPlayer::beforeFrame() {
    std::vector<std::string> shots;
    // Passes over shots and commands that queue nothing, such as "wait 0", without spending a
    // frame. For a tap followed by "shot a.png", frame 1 presses, frame 2 releases, and the call
    // before frame 3 returns the shot, which shows the state after frame 2.
    while (!failed() && m_steps.empty() && m_next < m_commands.size()) {
        const ScriptCommand& c = m_commands[m_next++];
        m_runningLine = c.line;
        if (c.op == ScriptOp::Shot) {
            if (!c.atFrame) shots.push_back(c.text);
            continue;
        }
        if (!start(c)) break;
    }
    if (!failed() && !m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
    return shots;
}

std::vector<std::string> ScriptPlayer::drain() {
    std::vector<std::string> shots;
    // With "wait 60", "shot a.png" and 60 frames, the last wait step uses frame 60 and no
    // beforeFrame call follows, so the shot is collected here. Any other command needs a frame and
    // stops the loop.
    while (m_steps.empty() && m_next < m_commands.size() && m_commands[m_next].op == ScriptOp::Shot) {
        const ScriptCommand& c = m_commands[m_next++];
        if (!c.atFrame) shots.push_back(c.text);
    }
    return shots;
}

std::vector<std::string> ScriptPlayer::shotsAfter(std::uint64_t frame) const {
    std::vector<std::string> out;
    auto [lo, hi] = m_frameShots.equal_range(frame);
    for (auto it = lo; it != hi; ++it) out.push_back(it->second.file);
    return out;
}

std::string ScriptPlayer::missedShot(std::uint64_t framesRun) const {
    int line = 0;
    std::string what;
    for (std::size_t i = m_next; i < m_commands.size(); ++i) {
        const ScriptCommand& c = m_commands[i];
        if (c.op == ScriptOp::Shot && !c.atFrame) {
            line = c.line;
            what = "shot " + c.text + " was not reached";
            break;
        }
    }
    // upper_bound leaves out shots for framesRun itself, which were due after the last frame. Of
    // all missed shots the one on the earliest script line is reported.
    for (auto it = m_frameShots.upper_bound(framesRun); it != m_frameShots.end(); ++it) {
        if (line != 0 && it->second.line > line) continue;
        line = it->second.line;
        what = "shot after frame " + std::to_string(it->first) + " is past the last frame, " + std::to_string(framesRun);
    }
    if (line == 0) return {};
    return "line " + std::to_string(line) + ": " + what + " (raise --frames)";
}

// Runs when the command starts, not when the script is parsed, so a node created by earlier steps
// can be found.
bool ScriptPlayer::nodePoint(const ScriptCommand& c, const std::string& path, engine::Vec2& out) {
    engine::GameObject* o = findNodeByPath(path);
    if (!o) {
        m_error = "line " + std::to_string(c.line) + ": no node '" + path + "' in the scene";
        return false;
    }
    if (!o->activeInHierarchy()) {
        m_error = "line " + std::to_string(c.line) + ": node '" + path + "' is not active";
        return false;
    }
    out = screenPointOf(*o);
    return true;
}

// Queues moves + 2 steps; moves must be at least 1. From x 100 to 300 with 4 moves the finger goes
// to 150, 200, 250 and 300, so it is already at the target when released.
void ScriptPlayer::dragSteps(engine::Vec2 from, engine::Vec2 to, int moves) {
    m_steps.push_back([from] { engine::Input::pressFinger(kFinger, from); });
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        engine::Vec2 p = from + (to - from) * t;
        m_steps.push_back([p] { engine::Input::moveFinger(kFinger, p); });
    }
    m_steps.push_back([to] { engine::Input::releaseFinger(kFinger, to); });
}

bool ScriptPlayer::start(const ScriptCommand& c) {
    engine::Vec2 a, b;
    switch (c.op) {
    case ScriptOp::Wait:
        // An empty step does nothing but use up its frame.
        for (int i = 0; i < c.frames; ++i) m_steps.push_back([] {});
        return true;
    case ScriptOp::Tap:
    case ScriptOp::TapNode:
        if (c.op == ScriptOp::Tap) a = designToScreen(c.from);
        else if (!nodePoint(c, c.node, a)) return false;
        m_steps.push_back([a] { engine::Input::pressFinger(kFinger, a); });
        m_steps.push_back([a] { engine::Input::releaseFinger(kFinger, a); });
        return true;
    case ScriptOp::Drag:
        dragSteps(designToScreen(c.from), designToScreen(c.to), c.frames);
        return true;
    case ScriptOp::DragNode:
        // Both ends are resolved before anything is queued, so a missing target never leaves the
        // finger pressed. The points stay fixed even if the nodes move during the drag.
        if (!nodePoint(c, c.node, a) || !nodePoint(c, c.toNode, b)) return false;
        dragSteps(a, b, c.frames);
        return true;
    case ScriptOp::Type: {
        std::string text = c.text;
        m_steps.push_back([text] { engine::Input::typeText(text); });
        return true;
    }
    case ScriptOp::Shot: return true;
    }
    return true;
}

} // namespace app
