// A screen drawn in bands (MemoryTarget's bandRows) must give the bytes the
// whole screen gives, for every kind of draw the painter has, wherever a
// band's edge cuts it: each list is drawn whole and in bands of several
// heights, two frames each (the second draws with what the first kept).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/render_target.h"
#include "engine/sdl/scene_paint.h"
#include "engine/sdl/text_metrics.h"
#include "sdl_test_support.h"

namespace engine {
namespace {

// The constructor writes each PNG into the scratch directory and keeps its path, which the draw
// commands later use as the texture name. The directory is a member, so the files must live as
// long as this object; pictures() keeps one for the whole run.
struct Pictures {
    test::ScratchDir dir;
    std::string noisy, soft, panel, stripes, small;
    Pictures() {
        noisy = test::writePng(dir, "noisy.png", 37, 23, [](int x, int y) {
            // The products run past 255 and wrap in the cast, which makes neighbouring pixels
            // differ sharply. The blue channel stays in range: at x 36 it is 200 - 180 = 20.
            return Rgba{static_cast<std::uint8_t>(x * 7 ^ y * 13), static_cast<std::uint8_t>(x * y * 3),
                        static_cast<std::uint8_t>(200 - x * 5), 255};
        });
        soft = test::writePng(dir, "soft.png", 50, 50, [](int x, int y) {
            // Alpha falls off with the squared distance from the centre: 255 in the middle, 255 -
            // 625 / 3 = 47 at the middle of the left edge, and in the corner 255 - 416, which max
            // holds at 0 instead of letting the cast wrap.
            const int dx = x - 25, dy = y - 25;
            return Rgba{static_cast<std::uint8_t>(x * 5), 180, static_cast<std::uint8_t>(y * 5),
                        static_cast<std::uint8_t>(std::max(0, 255 - (dx * dx + dy * dy) / 3))};
        });
        // Rows and columns alike in its middle and edges: kept as bands once stretched.
        panel = test::writePng(dir, "panel.png", 40, 40, [](int x, int y) {
            // The middle runs from pixel 12 to 27 of 40, so the border is 12 / 40 = 0.3 of the
            // picture. The lists below pass 0.3 as the uv border for this picture and must change
            // with it.
            const bool middle = x >= 12 && x < 28 && y >= 12 && y < 28;
            return middle ? Rgba{250, 240, 220, 230}
                          : Rgba{static_cast<std::uint8_t>(90 + x * 3), 60, static_cast<std::uint8_t>(y * 5), 255};
        });
        // Large, opaque, of few colours: held as runs of pixels.
        stripes = test::writePng(dir, "stripes.png", 720, 1280, [](int x, int y) {
            // Cells of 90 by 70 pixels take their colour from the sum of column and row, so the
            // stripes step diagonally: pixel (100, 75) is in cell (1, 1), and 2 % 3 picks the
            // third colour.
            return (x / 90 + y / 70) % 3 == 0   ? Rgba{30, 90, 160, 255}
                   : (x / 90 + y / 70) % 3 == 1 ? Rgba{200, 180, 40, 255}
                                                : Rgba{20, 140, 60, 255};
        });
        small = test::writePng(dir, "small.png", 8, 8, [](int x, int y) {
            // Alpha steps from 60 to 228, so no pixel is fully opaque or fully clear and each one
            // has to be blended.
            return Rgba{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30), 120,
                        static_cast<std::uint8_t>(60 + 24 * ((x + y) % 8))};
        });
    }
};

// Draw commands as the scene's collector writes them.
struct ListMaker {
    DrawList list;

    // Returns the index by which later commands name this clip. It holds only for this list, and
    // -1, the default elsewhere, leaves a command unclipped.
    int clip(const Rect& r) {
        list.clips.push_back(r);
        return static_cast<int>(list.clips.size()) - 1;
    }
    void fill(const Rect& r, Color color, int clip = -1) {
        DrawCommand c;
        c.kind = DrawKind::Fill;
        c.box = r;
        c.color = color;
        c.clip = clip;
        list.commands.push_back(c);
    }
    // Rectangles as one mesh, each its own uv part: a sprite, a nine-slice's
    // cells, a region; a negative size mirrors.
    struct Part {
        Rect rect;
        Rect uv{0, 0, 1, 1};
    };
    // All the parts go into one command. Corners are written in the order (x, y), up, across,
    // down, and with a negative width the second pair lies left of the first while uv still runs
    // forward, which mirrors the picture.
    void quads(const std::string& texture, const std::vector<Part>& parts, Color color = Color::white(),
               int clip = -1) {
        // mesh() notes where the vertices and indices begin, so it has to run before anything is
        // pushed, and finish() after the last push.
        DrawCommand c = mesh(texture, clip);
        for (const Part& p : parts) {
            // Indices count from the mesh's first vertex, not from the list's: the second part has
            // base 4 and gets 4, 5, 6, 6, 7, 4 wherever the mesh starts.
            const int base = static_cast<int>(list.vertices.size() - c.firstVertex);
            const Rect& r = p.rect;
            const Rect& uv = p.uv;
            list.vertices.push_back({{r.x, r.y}, color, {uv.x, uv.y}});
            list.vertices.push_back({{r.x, r.y + r.height}, color, {uv.x, uv.y + uv.height}});
            list.vertices.push_back({{r.x + r.width, r.y + r.height}, color, {uv.x + uv.width, uv.y + uv.height}});
            list.vertices.push_back({{r.x + r.width, r.y}, color, {uv.x + uv.width, uv.y}});
            for (int i : {0, 1, 2, 2, 3, 0}) list.indices.push_back(base + i);
        }
        finish(c);
    }
    void nineSlice(const std::string& texture, const Rect& r, float border, float uvBorder, Color color,
                   int clip = -1) {
        // Four cut lines each way give three columns and three rows. With x 30, width 610 and
        // border 12 they are 30, 42, 628 and 640. The border is in screen units and uvBorder is a
        // share of the picture, so the corners may be stretched too.
        const float xs[4] = {r.x, r.x + border, r.x + r.width - border, r.x + r.width};
        const float ys[4] = {r.y, r.y + border, r.y + r.height - border, r.y + r.height};
        const float us[4] = {0, uvBorder, 1 - uvBorder, 1};
        std::vector<Part> parts;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                parts.push_back({{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                                 {us[col], us[row], us[col + 1] - us[col], us[row + 1] - us[row]}});
        quads(texture, parts, color, clip);
    }
    // Triangles (three indices each, counted from the mesh's first vertex).
    void triangles(const std::string& texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices,
                   int clip = -1) {
        // The caller's indices are copied unchanged, which works because they already count from
        // this mesh's first vertex. Their order is kept as well, and the clipped list relies on
        // that.
        DrawCommand c = mesh(texture, clip);
        list.vertices.insert(list.vertices.end(), vertices.begin(), vertices.end());
        list.indices.insert(list.indices.end(), indices.begin(), indices.end());
        finish(c);
    }
    void text(const std::string& s, int size, const Rect& box, Color color, float turn = 0, int clip = -1) {
        DrawCommand c;
        c.kind = DrawKind::TextLine;
        c.clip = clip;
        c.box = box;
        c.turn = turn;
        // The line turns about the middle of its box, so a turned line can reach rows that the box
        // itself doesn't touch.
        c.pivot = {box.x + box.width / 2, box.y + box.height / 2};
        c.firstSpan = list.spans.size();
        list.spans.push_back({s, color, false, false, size});
        c.spanCount = 1;
        list.commands.push_back(c);
    }

private:
    DrawCommand mesh(const std::string& texture, int clip) const {
        DrawCommand c;
        c.kind = DrawKind::Mesh;
        c.texture = texture;
        c.clip = clip;
        c.firstVertex = list.vertices.size();
        c.firstIndex = list.indices.size();
        return c;
    }
    // The counts are whatever was added since mesh() took the starting sizes, so no other command
    // may push vertices or indices in between.
    void finish(DrawCommand& c) {
        c.vertexCount = list.vertices.size() - c.firstVertex;
        c.indexCount = list.indices.size() - c.firstIndex;
        list.commands.push_back(c);
    }
};

const Pictures& pictures() {
    // Built on the first call and kept until the program ends, so the PNGs are written once and
    // every list names the same files.
    static const Pictures p;
    return p;
}

// The three colours separate the ways a picture can be modulated: alpha alone, colour channels
// alone, and both together.
const Color kFaded(1, 1, 1, 0.6f);
const Color kTinted(1, 0.7f, 0.4f);
const Color kTintedFaded(0.5f, 1, 0.8f, 0.75f);

// One frame's list of each kind of draw, placed so that band edges of any
// height cross them.
DrawList fills() {
    ListMaker m;
    m.fill({0, 0, 720, 1280}, Color(0.2f, 0.3f, 0.4f));
    // The lower edges are fractional while the upper ones come out whole: 13.5 + 300.5 = 314 and
    // 100.25 + 900.75 = 1001.
    m.fill({13.5f, 100.25f, 300.5f, 900.75f}, Color(1, 0, 0, 0.5f));
    m.quads("", {{{400, 60, 250, 1100}}}, Color(0, 1, 0.5f, 0.7f));
    m.quads("", {{{30, 1000, 650, 200}}}, Color(0.3f, 0.2f, 1));
    // The clip covers y 300 to 801. Its odd height keeps its two edges from both falling on band
    // edges of an even height.
    const int c = m.clip({100, 300, 500, 501});
    m.fill({0, 0, 720, 1280}, Color(0.9f, 0.9f, 0.1f, 0.3f), c);
    return m.list;
}

DrawList sprites() {
    const Pictures& p = pictures();
    // The sprites overlap and most are blended, so a pixel's final bytes also depend on the draws
    // being applied in the same order within each band.
    ListMaker m;
    m.fill({0, 0, 720, 1280}, Color(0.1f, 0.1f, 0.12f));
    m.quads(p.noisy, {{{0, 0, 720, 1280}}});               // stretched over the screen
    m.quads(p.soft, {{{10.6f, 1100.3f, 50, 50}}});         // its own size, at a fractional place
    m.quads(p.soft, {{{100.4f, 200.7f, 300.2f, 700.9f}}}); // stretched, soft alpha
    m.quads(p.soft, {{{400, 300, 200, 640}}}, kTinted);
    m.quads(p.soft, {{{450, 100, 240, 900}}}, kFaded);
    m.quads(p.noisy, {{{60, 900, 111, 333}}}, kTintedFaded); // opaque, tinted and faded
    m.quads(p.soft, {{{600, 1000, -200, 250}}});             // mirrored across
    m.quads(p.soft, {{{50, 700, 300, -260}}}, kFaded);       // mirrored upside down, faded
    m.quads(p.soft, {{{-40, 1200, 120, 130}}});              // partly off the screen
    m.quads(p.soft, {{{650, -30, 100, 200}}}, kTinted);
    m.quads(p.small, {{{300, 500, 8, 8}}}); // one pixel to one
    return m.list;
}

DrawList slices() {
    const Pictures& p = pictures();
    ListMaker m;
    m.quads(p.noisy, {{{0, 0, 720, 1280}}});
    // Corners of 12 units show the panel's 12 border pixels one to one, while the next two slices
    // stretch the same border to 20 and 16.
    m.nineSlice(p.panel, {30, 150, 610, 1000}, 12, 0.3f, Color(1, 0.9f, 0.9f, 0.95f)); // a dialog
    m.nineSlice(p.panel, {100.5f, 400.5f, 500.3f, 300.6f}, 20, 0.3f, Color::white());
    m.nineSlice(p.panel, {200, 20, 450, 1200}, 16, 0.3f, kFaded);
    m.nineSlice(p.soft, {60, 600, 200, 350}, 12, 0.24f, kTinted);
    // Regions: a bar's fill, a sheet's frames side by side, one mirrored.
    m.quads(p.noisy, {{{450, 500, 200, 120}, {0.2f, 0.1f, 0.5f, 0.7f}}});
    // Two halves of one picture meet at x 170 within a single mesh, so a seam or a doubled column
    // there would show up in the comparison.
    m.quads(p.soft, {{{20, 50, 150, 600}, {0, 0, 0.5f, 1}}, {{170, 50, 150, 600}, {0.5f, 0, 0.5f, 1}}}, kFaded);
    m.quads(p.noisy, {{{700, 900, -300, 100}, {0.1f, 0.1f, 0.8f, 0.8f}}});
    return m.list;
}

DrawList runs() {
    const Pictures& p = pictures();
    ListMaker m;
    m.quads(p.stripes, {{{0, 0, 720, 1280}}}); // covers the screen: the fill is left out
    m.quads(p.soft, {{{200, 300, 300, 640}}});
    return m.list;
}

DrawList runsMoved() {
    const Pictures& p = pictures();
    ListMaker m;
    m.fill({0, 0, 720, 1280}, Color(0.5f, 0.1f, 0.1f));
    // Moved by 37 and -45, the picture ends at y 1235 and leaves a strip at the left and another
    // of 45 rows at the top where the fill shows.
    m.quads(p.stripes, {{{37, -45, 720, 1280}}});                           // one to one, cut by the screen
    m.quads(p.stripes, {{{100, 100, 300, 900}, {0.1f, 0.1f, 0.3f, 0.7f}}}); // part of it, stretched
    const int c = m.clip({50, 200, 400, 733});
    m.quads(p.stripes, {{{0, 0, 720, 1280}}}, Color::white(), c);
    return m.list;
}

DrawList clipped() {
    const Pictures& p = pictures();
    ListMaker m;
    m.fill({0, 0, 720, 1280}, Color(0.15f, 0.2f, 0.1f));
    const int list = m.clip({40, 210, 640, 777});          // a scrolled list
    const int inner = m.clip({100.5f, 300.25f, 300, 333}); // inside it, as nested clips end up
    const int edge = m.clip({-100, 1000, 400, 600});       // past the screen
    // Rows are 130 apart and 120 high, and the list's clip spans y 210 to 987. Row 0 (120 to 240)
    // is cut at its lower edge, row 6 (900 to 1020) at its upper one, and row 7 starts at 1030,
    // wholly outside.
    for (int i = 0; i < 8; ++i) {
        const float y = 120 + 130.0f * static_cast<float>(i);
        m.nineSlice(p.panel, {60, y, 600, 120}, 14, 0.3f, i % 2 ? kFaded : Color::white(), list);
        m.quads(p.soft, {{{80, y + 10, 100, 100}}}, i % 3 ? Color::white() : kTintedFaded, list);
        m.text("Row " + std::to_string(i), 40, {200, y + 30, 300, 60}, Color(1, 1, 0.8f), 0, list);
    }
    m.quads(p.noisy, {{{0, 100, 720, 1000}}}, Color::white(), inner);
    m.quads(p.soft, {{{50, 250, 600, 820}}}, kTinted, inner);
    m.quads(p.soft, {{{-20, 900, 300, 330}}}, Color::white(), edge);
    m.quads(p.panel, {{{10, 150, 600, 900}, {0.3f, 0.3f, 0.4f, 0.4f}}}, kFaded, inner); // a middle: rows alike
    // Two triangles that make a rectangle, not in the collector's order:
    // the renderer copies them as a stretched rectangle.
    m.triangles(p.soft,
                {{{300, 150}, Color::white(), {0, 0}},
                 {{300, 1150}, Color::white(), {0, 1}},
                 {{650, 1150}, Color::white(), {1, 1}},
                 {{650, 150}, Color::white(), {1, 0}}},
                {0, 1, 2, 0, 2, 3}, list);
    m.triangles("",
                {{{100, 200}, Color(1, 0, 0, 0.5f), {}},
                 {{100, 1100}, Color(1, 0, 0, 0.5f), {}},
                 {{500, 1100}, Color(1, 0, 0, 0.5f), {}},
                 {{500, 200}, Color(1, 0, 0, 0.5f), {}}},
                {0, 1, 2, 0, 2, 3}, inner);
    return m.list;
}

DrawList texts() {
    ListMaker m;
    m.fill({0, 0, 720, 1280}, Color(0.05f, 0.1f, 0.2f));
    m.text("Gold 12345", 48, {30.5f, 1150.2f, 600, 60}, Color::white());
    m.text("\xE7\x8C\xAB\xE5\x92\xAA Cat", 64, {40, 900, 600, 80}, Color(1, 0.8f, 0.3f));
    m.text("faded, small", 18, {300, 640, 300, 24}, Color(1, 1, 1, 0.5f));
    // Sizes grow by 3 from 20, so the last line, at 53, is taller than its box of 50. The step of
    // 47.3 gives the lines different fractional positions.
    for (int i = 0; i < 12; ++i)
        m.text("line " + std::to_string(i), 20 + 3 * i, {20.0f + 11 * i, 60.0f + 47.3f * i, 500, 50},
               Color(0.8f, 1, 0.8f));
    const int c = m.clip({100, 500, 300, 101});
    m.text("half shown", 60, {100, 470, 500, 80}, Color(1, 0.5f, 0.5f), 0, c);
    m.text("turned", 50, {300, 300, 250, 60}, Color::white(), 30);
    // The box covers y 700 to 760 and the clip y 500 to 601, so only the turn about the box's
    // middle can bring any of this line into view.
    m.text("turned far", 40, {200, 700, 400, 60}, Color(0.6f, 0.9f, 1), -75, c);
    return m.list;
}

DrawList meshes() {
    const Pictures& p = pictures();
    ListMaker m;
    m.fill({0, 0, 720, 1280}, Color(0.2f, 0.2f, 0.2f));
    // A textured fan, a skin's shape, and coloured triangles.
    std::vector<DrawVertex> fan{{{360, 640}, Color::white(), {0.5f, 0.5f}}};
    std::vector<int> fanIndices;
    // Vertex 0 is the centre and rim point i is vertex i + 1, so triangle i joins the centre to
    // rim points i - 1 and i. Point 12 repeats the place of point 0 to close the shape: 13 rim
    // points, 12 triangles.
    for (int i = 0; i <= 12; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 12;
        fan.push_back({{360 + 330 * std::cos(a), 640 + 600 * std::sin(a)},
                       Color(1, 1, 1, 0.9f),
                       {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
        if (i > 0) fanIndices.insert(fanIndices.end(), {0, i, i + 1});
    }
    m.triangles(p.noisy, fan, fanIndices);
    m.triangles("",
                {{{20, 20}, Color(1, 0, 0, 1), {}},
                 {{700, 200}, Color(0, 1, 0, 0.5f), {}},
                 {{100, 1260}, Color(0, 0, 1, 0.8f), {}}},
                {0, 1, 2});
    // A rectangle whose picture runs a quarter turn from the screen.
    m.triangles(p.soft,
                {{{400, 100}, kTinted, {0, 0}},
                 {{400, 1000}, kTinted, {1, 0}},
                 {{650, 1000}, kTinted, {1, 1}},
                 {{650, 100}, kTinted, {0, 1}}},
                {0, 1, 2, 2, 3, 0});
    const int c = m.clip({0, 400, 720, 300});
    m.triangles(p.soft, fan, fanIndices, c);
    return m.list;
}

// Holds a function rather than a finished list, so the pictures are written only when a test runs,
// not while the static table is set up.
struct Case {
    const char* name;
    DrawList (*make)();
};

const Case kCases[] = {{"fills", fills},         {"sprites", sprites}, {"slices", slices}, {"runs", runs},
                       {"runsMoved", runsMoved}, {"clipped", clipped}, {"texts", texts},   {"meshes", meshes}};

class BandPaintTest : public ::testing::TestWithParam<Case> {
protected:
    // One TextMetrics serves every case and every painter in the suite. It must exist before
    // draw() runs, as each Painter is given it.
    static void SetUpTestSuite() { s_text = std::make_shared<TextMetrics>(FontSettings{}); }
    static void TearDownTestSuite() { s_text.reset(); }
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    // Two frames of the list, whole (bandRows 0) or band by band.
    static std::vector<RgbaImage> draw(const DrawList& list, int bandRows) {
        // Each call gets its own target and painter, so nothing kept from a run with another band
        // height can affect this one. The two frames share them on purpose.
        MemoryTarget target(720, 1280, bandRows);
        Painter painter(target, s_text);
        std::vector<RgbaImage> frames;
        for (int frame = 0; frame < 2; ++frame) {
            painter.beginFrame(Color(0.3f, 0.1f, 0.3f));
            RgbaImage image(720, 1280);
            bool read = true;
            // The callback runs when a band's rows are painted, and they must be copied out here.
            // settleFill() comes before the read so that the fill is settled in the rows being
            // copied.
            paintDrawList(painter, list, false, [&](int first, int count) {
                painter.settleFill();
                // readRows stands before && so that it still runs after an earlier band has
                // failed; the other way round, one failure would skip all later bands.
                if (bandRows > 0) read = target.readRows(image, first, count) && read;
            });
            EXPECT_TRUE(read);
            if (bandRows == 0) image = target.readPixels();
            painter.endFrame();
            frames.push_back(std::move(image));
        }
        return frames;
    }

    static inline std::shared_ptr<TextMetrics> s_text;
};

TEST_P(BandPaintTest, BandsGiveTheWholeScreensBytes) {
    ASSERT_TRUE(s_text->ready());
    const DrawList list = GetParam().make();
    const std::vector<RgbaImage> whole = draw(list, 0);
    // 32 and 128 divide 1280 evenly. The others leave a short last band: 6 rows for 7, 80 for 100
    // and 281 for 333.
    for (const int rows : {7, 32, 100, 128, 333}) {
        const std::vector<RgbaImage> banded = draw(list, rows);
        for (std::size_t f = 0; f < whole.size(); ++f) {
            // This has to stop the test, because std::mismatch below takes its length from the
            // whole picture and would read past a shorter banded one.
            ASSERT_EQ(banded[f].pixels.size(), whole[f].pixels.size());
            const auto diff = std::mismatch(whole[f].pixels.begin(), whole[f].pixels.end(), banded[f].pixels.begin());
            // Four bytes make a pixel, so byte 5770 is pixel 1442, reported as x 2, y 2.
            const auto at = static_cast<std::size_t>(diff.first - whole[f].pixels.begin()) / 4;
            EXPECT_TRUE(diff.first == whole[f].pixels.end())
                << "bands of " << rows << " rows, frame " << f + 1 << ": first at x " << at % 720 << ", y " << at / 720;
        }
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Draws, BandPaintTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
} // namespace engine
