#pragma once
// One frame of the scene as flat drawing commands in design space (lower-left
// origin, y up): what the scene collector (scene_collect.h) reads off the
// widgets, skeletons and particles, and what scene_paint.h hands to a Painter.
// Plain data, rebuilt every frame; it names files, never textures.
// Keeping it plain data lets the collector stay free of SDL and the painter
// free of the widgets.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct DrawVertex {
    Vec2 position; // design space
    Color color;
    Vec2 uv; // 0..1, v up
};

// A stretch of one laid-out line of text in one look; size in design units.
struct DrawSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 14;
};

enum class DrawKind {
    Mesh,     // triangles, textured when texture names a file
    TextLine, // one line of text, its top-left corner at the box's top-left
    Fill,     // a plain rectangle (a camera's background)
};

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    int clip = -1; // index into DrawList::clips; -1: unclipped
    std::string texture;
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0; // indices count from firstVertex
    std::size_t firstSpan = 0, spanCount = 0;
    Rect box;         // TextLine: the line's box; Fill: the rectangle
    std::string font; // TextLine: a font file replacing the default; "" for the default
    float turn = 0;   // TextLine: degrees anticlockwise about pivot, the line's middle
    Vec2 pivot;
    Color color;      // Fill
};

struct DrawList {
    // The colour the whole design area starts in (the lowest camera's
    // background when it sees the whole screen): a renderer that begins its
    // own frame clears to it, one drawing into a begun frame fills it first.
    std::optional<Color> background;
    std::vector<DrawCommand> commands;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawSpan> spans;
    std::vector<Rect> clips; // design rectangles

    void clear() {
        background.reset();
        commands.clear();
        vertices.clear();
        indices.clear();
        spans.clear();
        clips.clear();
    }
    std::size_t count(DrawKind kind) const {
        std::size_t n = 0;
        for (const DrawCommand& c : commands) n += c.kind == kind;
        return n;
    }
};

} // namespace engine
