// The DrawList onto the painter. Only painter headers here (see draw_list.h).
#include "engine/sdl/scene_paint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/painter.h"

namespace engine {
namespace {

// One axis-aligned rectangle of a mesh, as UiMesh::addQuad and the collector
// write them: corners lower-left, upper-left, upper-right, lower-right, in two
// triangles (0, 1, 2) and (2, 3, 0), one colour, the uv square on the axes too.
struct Quad {
    Rect rect; // may be mirrored (negative size)
    Rect uv;
    Color color;
};

bool quadAt(const DrawList& list, const DrawCommand& c, std::size_t i, Quad& q) {
    const int* ix = &list.indices[c.firstIndex + i];
    int a = ix[0], b = ix[1], k = ix[2], d = ix[4];
    if (ix[3] != k || ix[5] != a) return false;
    auto n = static_cast<int>(c.vertexCount);
    if (a < 0 || b < 0 || k < 0 || d < 0 || a >= n || b >= n || k >= n || d >= n) return false;
    const DrawVertex* v = &list.vertices[c.firstVertex];
    const DrawVertex &lo = v[a], &up = v[b], &hi = v[k], &rt = v[d];
    if (lo.position.x != up.position.x || hi.position.x != rt.position.x) return false;
    if (lo.position.y != rt.position.y || up.position.y != hi.position.y) return false;
    if (lo.uv.x != up.uv.x || hi.uv.x != rt.uv.x || lo.uv.y != rt.uv.y || up.uv.y != hi.uv.y) return false;
    if (!(lo.color == up.color) || !(lo.color == hi.color) || !(lo.color == rt.color)) return false;
    q.rect = Rect{lo.position.x, lo.position.y, hi.position.x - lo.position.x, hi.position.y - lo.position.y};
    q.uv = Rect{lo.uv.x, lo.uv.y, hi.uv.x - lo.uv.x, hi.uv.y - lo.uv.y};
    q.color = lo.color;
    return true;
}

// The mesh as rectangles, when it is nothing else (sliced images, bar fills).
bool asQuads(const DrawList& list, const DrawCommand& c, std::vector<Quad>& out) {
    out.clear();
    if (c.indexCount == 0 || c.indexCount % 6 != 0) return false;
    Quad q;
    for (std::size_t i = 0; i < c.indexCount; i += 6) {
        if (!quadAt(list, c, i, q)) return false;
        out.push_back(q);
    }
    return true;
}

Rect upright(Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

void paintMesh(Painter& painter, const DrawList& list, const DrawCommand& c, std::vector<Quad>& quads,
               std::vector<MeshVertex>& vertices, std::vector<int>& indices) {
    if (asQuads(list, c, quads)) {
        // A whole picture keeps its fractional place (smooth moves); parts of
        // one share rounded edges so they meet without seams.
        bool whole = quads.size() == 1 && quads[0].uv == Rect{0, 0, 1, 1};
        for (const Quad& q : quads) {
            if (c.texture.empty()) painter.fillRect(upright(q.rect), q.color);
            else if (whole) painter.drawSprite({c.texture, q.rect, q.color});
            else painter.drawRegion(c.texture, q.rect, q.uv, q.color);
        }
        return;
    }
    vertices.clear();
    for (std::size_t i = 0; i < c.vertexCount; ++i) {
        const DrawVertex& v = list.vertices[c.firstVertex + i];
        vertices.push_back({v.position, v.color, v.uv});
    }
    indices.assign(list.indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex),
                   list.indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex + c.indexCount));
    painter.drawMesh(vertices, indices, c.texture);
}

// The rows of the screen a command can draw on, top and bottom (past its
// last), from its vertices, box or clip; a margin of a few pixels for the
// rounding of edges. Text reaches past its box by its glyphs' size.
struct Rows {
    int top = 0, bottom = 0;
};

Rows commandRows(const DrawList& list, const DrawCommand& c, const Letterbox& box) {
    constexpr Rows kAll{INT_MIN / 2, INT_MAX / 2};
    float low = 0, high = 0;
    switch (c.kind) {
    case DrawKind::Fill:
        low = std::min(c.box.y, c.box.y + c.box.height);
        high = std::max(c.box.y, c.box.y + c.box.height);
        break;
    case DrawKind::Mesh:
        if (c.vertexCount == 0) return {0, 0};
        low = high = list.vertices[c.firstVertex].position.y;
        for (std::size_t i = 1; i < c.vertexCount; ++i) {
            const float y = list.vertices[c.firstVertex + i].position.y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        break;
    case DrawKind::TextLine: {
        if (c.turn != 0) return kAll;
        // Laid out from the box's top down, a line for each line break.
        float size = 0, lines = 1;
        for (std::size_t i = 0; i < c.spanCount; ++i) {
            const DrawSpan& s = list.spans[c.firstSpan + i];
            size = std::max(size, static_cast<float>(s.size));
            lines += static_cast<float>(std::count(s.text.begin(), s.text.end(), '\n'));
        }
        const float boxTop = std::max(c.box.y, c.box.y + c.box.height);
        high = boxTop + 2 * size;
        low = std::min(std::min(c.box.y, c.box.y + c.box.height), boxTop - (3 * lines + 2) * size);
        break;
    }
    }
    if (c.clip >= 0) {
        const Rect& clip = list.clips[static_cast<std::size_t>(c.clip)];
        low = std::max(low, std::min(clip.y, clip.y + clip.height));
        high = std::min(high, std::max(clip.y, clip.y + clip.height));
        if (high < low) return {0, 0};
    }
    const float top = box.offsetY + (box.designHeight - high) * box.scale;
    const float bottom = box.offsetY + (box.designHeight - low) * box.scale;
    if (!(top > -1e6f) || !(bottom < 1e6f)) return kAll; // far off, or not a number: drawn in every band
    return {static_cast<int>(std::floor(top)) - 2, static_cast<int>(std::ceil(bottom)) + 2};
}

} // namespace

void paintDrawList(Painter& painter, const DrawList& list, bool cleared, const BandDrawn& done) {
    if (painter.leftScreen()) {
        // The screen left's pictures go before the new screen's are read.
        std::vector<std::string> files;
        for (const DrawCommand& c : list.commands)
            if (!c.texture.empty() && std::find(files.begin(), files.end(), c.texture) == files.end()) files.push_back(c.texture);
        painter.keepOnlyPictures(files);
    }
    const Letterbox& box = painter.letterbox();
    const int height = box.pixelHeight;
    const int bandRows = painter.target().bandRows();
    // Every line of text is laid out and looked up first, under its clip, and
    // the pieces not kept yet are rendered together, so that each face
    // changes size as seldom as it can; then all is drawn in order.
    int clip = -1;
    auto follow = [&](int to) {
        if (to == clip) return;
        if (clip >= 0) painter.popClip();
        clip = to;
        if (clip >= 0) painter.pushClip(list.clips[static_cast<std::size_t>(clip)]);
    };
    auto textStyle = [](const DrawCommand& c, const DrawSpan& first) {
        TextStyle style;
        style.size = first.size;
        style.alignH = TextAlignH::Left;
        style.alignV = TextAlignV::Top;
        style.wrap = false;
        style.truncate = false;
        style.font = c.font;
        return style;
    };
    std::vector<Rows> rows;
    std::vector<Quad> quads;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    std::vector<TextSpan> spans;
    for (int top = 0, shown = 0; shown < height || shown == 0;) {
        const bool first = shown == 0;
        if (!first) painter.beginBand(top);
        if (list.background && !cleared) painter.fillRect({0, 0, box.designWidth, box.designHeight}, *list.background);
        if (first) {
            painter.beginTexts();
            for (const DrawCommand& c : list.commands) {
                if (c.kind != DrawKind::TextLine) continue;
                follow(c.clip);
                spans.clear();
                for (std::size_t i = 0; i < c.spanCount; ++i) {
                    const DrawSpan& s = list.spans[c.firstSpan + i];
                    spans.push_back({s.text, s.color, s.bold, s.italic, s.size});
                }
                painter.addText(spans, c.box, textStyle(c, list.spans[c.firstSpan]), c.turn);
            }
            follow(-1);
            painter.renderTexts();
            if (bandRows > 0)
                for (const DrawCommand& c : list.commands) rows.push_back(commandRows(list, c, box));
        }
        std::size_t line = 0;
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            // The first band draws all: what the frame reads and keeps is the same.
            const bool skipped = !first && (rows[i].bottom <= top || rows[i].top >= top + bandRows);
            if (c.kind == DrawKind::TextLine && skipped) ++line;
            if (skipped) continue;
            follow(c.clip);
            switch (c.kind) {
            case DrawKind::Fill: painter.fillRect(c.box, c.color); break;
            case DrawKind::Mesh: paintMesh(painter, list, c, quads, vertices, indices); break;
            case DrawKind::TextLine:
                painter.drawAddedText(line++, c.box, textStyle(c, list.spans[c.firstSpan]), c.turn, c.pivot);
                break;
            }
        }
        follow(-1);
        if (bandRows <= 0 || bandRows >= height) {
            if (done) done(0, height);
            break;
        }
        if (done) done(shown, top + bandRows - shown);
        shown = top + bandRows;
        // The last band ends at the screen's end, over rows shown already.
        top = std::min(shown, height - bandRows);
    }
}

} // namespace engine
