#pragma once
// The script a headless run replays (docs/headless.md): one command a line,
// '#' starts a comment. Parsed here into commands; ScriptPlayer runs them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace app {

enum class ScriptOp {
    Wait,     // wait N: N frames
    Tap,      // tap X Y: down, one frame, up (two frames)
    TapNode,  // tap-node PATH: the same at the node's centre
    Drag,     // drag X1 Y1 X2 Y2 [N]: down, N moving frames, up (N + 2 frames)
    DragNode, // drag-node PATH PATH2 [N]: the same between two nodes' centres
    Type,     // type TEXT: the rest of the line typed in one frame
    Shot,     // shot FILE: a screenshot now; shot FRAME FILE: after that frame
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;
    int frames = 0;              // Wait: frames; Drag, DragNode: moving frames
    engine::Vec2 from, to;       // Tap: from; Drag: from and to (design space)
    std::string node, toNode;    // TapNode, DragNode
    std::string text;            // Type: the text; Shot: the file
    std::optional<std::uint64_t> atFrame; // Shot: after this frame, else now
};

struct InputScript {
    std::vector<ScriptCommand> commands;
};

// Frames a drag moves for when the line does not say.
inline constexpr int kDefaultDragFrames = 10;

// Parses a whole script; on a bad line returns nullopt with error "line N: ...".
std::optional<InputScript> parseInputScript(std::string_view text, std::string& error);

} // namespace app
