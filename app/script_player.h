#pragma once
// Plays an input script into engine/input, one frame at a time: before each
// frame the runner asks it for that frame's input, and for the screenshots due
// before the frame or after the one that just ran. Node paths are resolved
// when their command starts, so a tap meets the screen as it is then.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace app {

// A scene object by node path: "Canvas/btn_start" starts at a root named
// "Canvas" (or "Canvas(Clone)"); a path that starts at no root is tried under
// every root; a single name is also looked for anywhere. Null when none.
engine::GameObject* findNodeByPath(const std::string& path);
// Where an object shows on the screen (pixels from the lower left): the centre
// of its rectangle for widgets, its position through the main camera otherwise.
engine::Vec2 screenPointOf(const engine::GameObject& object);
// A design-space point as a screen point.
engine::Vec2 designToScreen(engine::Vec2 design);

class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script);

    // Runs the commands that take no frame up to the next one that does, and
    // injects that command's input for the coming frame. Returns the files of
    // the screenshots to take now, before that frame. On a step that cannot run
    // (a node that is not there) it stops and sets error().
    std::vector<std::string> beforeFrame();
    // Screenshots asked for after frame number frame (frames run so far).
    std::vector<std::string> shotsAfter(std::uint64_t frame) const;
    // The screenshots left when no frame follows: the ones reached without one.
    std::vector<std::string> drain();

    // The first screenshot that the run never reached, when frames ended
    // after framesRun: "line N: ..." naming it, else empty.
    std::string missedShot(std::uint64_t framesRun) const;

    bool finished() const { return m_next >= m_commands.size() && m_steps.empty(); }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // The line of the command running or next to run (0 when finished).
    int currentLine() const;

private:
    using Step = std::function<void()>;
    bool start(const ScriptCommand& c);
    bool nodePoint(const ScriptCommand& c, const std::string& path, engine::Vec2& out);
    void dragSteps(engine::Vec2 from, engine::Vec2 to, int moves);

    std::vector<ScriptCommand> m_commands;
    struct FrameShot {
        std::string file;
        int line = 0;
    };
    std::multimap<std::uint64_t, FrameShot> m_frameShots;
    std::size_t m_next = 0;
    int m_runningLine = 0;
    std::deque<Step> m_steps; // one per frame of the command under way
    std::string m_error;
};

} // namespace app
