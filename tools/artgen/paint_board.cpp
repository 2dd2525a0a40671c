// The merge board: shelf boards in eight styles, their uprights, the empty-slot
// marker, the selection glow and the restyling wrench.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

// Paints the board's parts by laying shapes over each other from back to front, so the order of
// the fill and figure calls decides what stays visible. Most painters derive a scale s from the
// canvas width and give their measurements in units of it, so a wider picture gets thicker parts
// too; paintLight uses fractions of width and height instead. paintShelf and paintPillar take
// their colours from the same style table through styleOf, so equal style numbers match. Only the
// shelf adds a surface pattern, through grain.
constexpr float kPi = 3.14159265f;

// top colours the lit surface, front the face below it, and grain the marks drawn over them. kind
// selects the pattern in grain, and 3 also gets a white line in paintShelf.
struct Material {
    RGBA top, front, grain;
    int kind; // 0 wood, 1 bamboo, 2 stone, 3 painted, 4 metal, 5 glass
};

// The eight shelf styles, in the order of the shelf table: oak, maple, birch
// (framed), floating white, cherry, walnut (framed), bamboo, glass.
const Material kStyles[8] = {
    {hex("#e6b27a"), hex("#c98f5a"), hex("#b07444"), 0},
    {hex("#f0b77c"), hex("#d9894f"), hex("#bf6f3a"), 0},
    {hex("#f4e2c2"), hex("#dcc39a"), hex("#c2a67a"), 0},
    {hex("#fbf6ee"), hex("#e3d9cb"), hex("#cfc2b0"), 3},
    {hex("#e58f73"), hex("#c4654d"), hex("#a9503b"), 0},
    {hex("#a8734f"), hex("#82553a"), hex("#6a432c"), 0},
    {hex("#d9cf7a"), hex("#b5a84f"), hex("#8f8436"), 1},
    {hex("#d6f1fb"), hex("#a9d8ee"), hex("#ffffff"), 5},
};

// A missing style gives 0, negative numbers become 0 and large ones wrap, so 9 uses row 1. The
// clamp has to come before the remainder, because -1 % 8 is -1 in C++ and would index before the
// table.
const Material& styleOf(const Art& a) { return kStyles[std::max(0, a.integer("style", 0)) % 8]; }

// Draws the material's marks in the band x0..x1, y0..y1. The seed names the dice sequence, so a
// style repeats its own pattern. Painted boards have no case and stay plain.
void grain(Canvas& c, const Shape& area, const Material& m, float x0, float x1, float y0, float y1, float s, int seed) {
    Dice d("grain" + std::to_string(seed));
    switch (m.kind) {
    case 0: // wood: long thin streaks
        for (int i = 0; i < 6; ++i) {
            float y = y0 + (y1 - y0) * (0.15f + 0.7f * d.next());
            // A streak can start near the middle and run past x1, so the intersection with area is
            // what keeps it inside the board.
            float a = x0 + (x1 - x0) * d.next() * 0.5f, b = a + (x1 - x0) * (0.25f + 0.4f * d.next());
            c.fill(intersect(capsule(a, y, b, y + d.range(-1, 1) * s, 0.9f * s), area), withAlpha(m.grain, 0.55f));
        }
        break;
    case 1: // bamboo: nodes
        // For a board at scale 1 the band runs from 6 to 194, which puts nodes at 36, 82, 128 and
        // 174.
        for (float x = x0 + 30 * s; x < x1 - 10 * s; x += 46 * s) c.fill(intersect(capsule(x, y0, x, y1, 1.6f * s), area), m.grain);
        break;
    case 2: // marble: soft veins
        for (int i = 0; i < 3; ++i) {
            float ax = x0 + (x1 - x0) * d.next(), bx = ax + d.range(20, 50) * s;
            c.fill(intersect(capsule(ax, y0, bx, y1, 1.1f * s), area), withAlpha(m.grain, 0.5f), 1.5f * s);
        }
        break;
    case 5: // glass: shine streaks
        // Each streak leans right towards the top. At scale 1 on the board they start at 26, 86
        // and 146.
        for (float x = x0 + 20 * s; x < x1 - 20 * s; x += 60 * s) c.fill(intersect(capsule(x, y1, x + 14 * s, y0, 2.5f * s), area), withAlpha(pal::white, 0.7f));
        break;
    case 4: // metal: rivets
        for (float x = x0 + 12 * s; x < x1; x += (x1 - x0 - 24 * s) / 3) c.fill(circle(x, (y0 + y1) / 2, 2.4f * s), withAlpha(m.grain, 0.9f));
        break;
    default:
        break;
    }
}

} // namespace

// With outer set, the cubby is drawn first and the board then covers its lower part. The board is
// the same in both forms; only its height in the picture can differ.
Insets paintShelf(Canvas& c, const Art& a) {
    const Material& m = styleOf(a);
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    float s = W / 200.0f;
    int seed = a.integer("style", 0);
    if (a.integer("outer", 0) != 0) {
        // A cubby: back, sides and roof around the board.
        float top = 8 * s, bottom = H - 6 * s;
        Shape frame = roundRect(4 * s, top, W - 8 * s, bottom - top, 8 * s);
        c.figure(frame, m.front, 3 * s, 4 * s);
        // The panel leaves 12 units of frame on each side and ends at H - 32 units. The board
        // starts at H - 34, so it overlaps the panel's lower edge and no gap shows.
        c.fill(roundRect(16 * s, top + 14 * s, W - 32 * s, bottom - top - 40 * s, 4 * s),
               vgrad(mix(m.front, pal::cream, 0.25f), top, mix(m.front, pal::cream, 0.45f), bottom));
        c.fill(roundRect(4 * s, top, W - 8 * s, 14 * s, 6 * s), m.top);
        grain(c, frame, m, 4 * s, W - 4 * s, top, top + 14 * s, s, seed);
    }
    // The board: a lit top surface and a darker front edge. Squarish pictures
    // (icons) centre it; stage pictures keep it at the bottom, where cats sit.
    float y = (a.integer("outer", 0) == 0 && H > W * 0.5f) ? (H - 28 * s) / 2 : H - 34 * s;
    // In the default 200x64 picture y is 30, so the board fills 30 to 58 and leaves 6 units below
    // it.
    Shape board = roundRect(6 * s, y, W - 12 * s, 28 * s, 7 * s);
    Shape top = roundRect(6 * s, y, W - 12 * s, 13 * s, 6 * s);
    c.figure(board, m.front, 3 * s, 4 * s);
    // The square-cornered rectangle is cut to the board to keep its rounded ends. It starts at 12
    // units while the top surface, painted next, reaches 13, so the two overlap without a seam.
    c.fill(intersect(board, roundRect(0, y + 12 * s, W, 18 * s, 0)), vgrad(m.front, y + 12 * s, shade(m.front, 0.85f), y + 28 * s));
    c.fill(top, vgrad(shade(m.top, 1.1f), y, m.top, y + 13 * s));
    // The band covers only the front edge, leaving the top surface clear. Adding 10 keeps the
    // board's seeds apart from the roof's for styles 0 to 7.
    grain(c, board, m, 6 * s, W - 6 * s, y + 13 * s, y + 28 * s, s, seed + 10);
    c.fill(intersect(top, ellipse(W * 0.3f, y + 3 * s, W * 0.22f, 3 * s)), withAlpha(pal::white, 0.45f), 2 * s);
    if (m.kind == 3) c.fill(capsule(14 * s, y + 20 * s, W - 14 * s, y + 20 * s, 1.2f * s), withAlpha(pal::white, 0.6f));
    return {};
}

// The scale comes from the width alone, so a taller picture lengthens the post but keeps the foot
// and corners the same size.
Insets paintPillar(Canvas& c, const Art& a) {
    const Material& m = styleOf(a);
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    float s = W / 24.0f;
    bool bottom = a.integer("bottom", 0) != 0;
    float foot = bottom ? 14 * s : 0;
    Shape post = roundRect(5 * s, 2 * s, W - 10 * s, H - 4 * s - foot, 4 * s);
    c.figure(post, vgrad(m.top, 0, m.front, H), shade(m.front, 0.62f), 2 * s, 0);
    c.fill(intersect(post, roundRect(5 * s, 0, 4 * s, H, 0)), withAlpha(pal::white, 0.35f));
    // Drawn after the post to cover its end. In a 24x200 picture the post runs from 2 to 184 and
    // the foot from 182 to 196, a 2-unit overlap that hides the joint.
    if (bottom) c.figure(roundRect(1 * s, H - foot - 4 * s, W - 2 * s, foot, 4 * s), m.front, 2 * s, 0);
    return {};
}

// Draws a paw print over a soft dark ellipse and reads no parameters of the entry.
Insets paintSlot(Canvas& c, const Art&) {
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height()), s = W / 128.0f;
    c.fill(ellipse(W / 2, H * 0.78f, 52 * s, 16 * s), withAlpha(hex("#4a3b52"), 0.18f), 3 * s);
    RGBA paw = withAlpha(pal::white, 0.75f);
    float cx = W / 2, cy = H * 0.45f;
    c.fill(ellipse(cx, cy + 10 * s, 16 * s, 13 * s), paw);
    for (int i = 0; i < 4; ++i) {
        // Gives -155, -112, -69 and -26 degrees. As y grows downwards, negative angles lie above
        // the pad, so the toes spread in an almost even arc around straight up.
        float ang = (-155 + 43 * i) * kPi / 180;
        c.fill(ellipse(cx + std::cos(ang) * 26 * s, cy + 6 * s + std::sin(ang) * 24 * s, 6.5f * s, 8 * s), paw);
    }
    return {};
}

Insets paintSelect(Canvas& c, const Art& a) {
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height()), s = W / 200.0f;
    RGBA col = namedColour(a.str("color", "#ffe066"), hex("#ffe066"));
    // Cutting a smaller ellipse out of a larger one leaves a band 10 units wide: at 200x96 the
    // radii are 94 by 42 outside and 84 by 32 inside.
    Shape ring = subtract(ellipse(W / 2, H / 2, W / 2 - 6 * s, H / 2 - 6 * s), ellipse(W / 2, H / 2, W / 2 - 16 * s, H / 2 - 16 * s));
    // The wider, fainter glow goes first so that the ring painted after it stays crisp.
    c.fill(grow(ring, 4 * s), withAlpha(col, 0.35f), 6 * s);
    c.fill(ring, withAlpha(col, 0.9f));
    return {};
}

Insets paintWrench(Canvas& c, const Art&) {
    float s = c.width() / 64.0f;
    Shape handle = capsule(18 * s, 48 * s, 40 * s, 26 * s, 6 * s);
    // The small circle and the rectangle are cut from the upper right of the head, which opens the
    // jaw on the side away from the handle.
    Shape head = subtract(circle(44 * s, 20 * s, 13 * s), unite(circle(50 * s, 14 * s, 6.5f * s), roundRect(46 * s, 0, 20 * s, 14 * s, 0)));
    Shape w = rotated(unite(handle, head), 32 * s, 32 * s, 0.1f);
    c.figure(w, vgrad(hex("#eef2f7"), 0, hex("#a9b3c2"), 64 * s), hex("#5f6878"), 2.2f * s, 2.5f * s);
    // The line needs the same rotation and centre as the wrench to stay on it. Before turning, its
    // ends and the handle's all satisfy x + y = 66 units, so it runs along the handle's middle.
    c.fill(rotated(capsule(20 * s, 46 * s, 34 * s, 32 * s, 1.5f * s), 32 * s, 32 * s, 0.1f), withAlpha(hex("#5f6878"), 0.5f));
    return {};
}

Insets paintLight(Canvas& c, const Art& a) {
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    RGBA col = namedColour(a.str("color", "#fff3b0"), hex("#fff3b0"));
    // The beam widens from 40% of the width at the top to 90% at its lower end, and grows stronger
    // downwards. The gradient runs to the full height but the beam stops at 90%, so its opacity
    // reaches about 0.5 and not 0.55.
    c.fill(polygon({{W * 0.3f, 0}, {W * 0.7f, 0}, {W * 0.95f, H * 0.9f}, {W * 0.05f, H * 0.9f}}),
           vgrad(withAlpha(col, 0.05f), 0, withAlpha(col, 0.55f), H), W * 0.08f);
    // The pool of light is centred just above the beam's lower edge and painted over it, which
    // hides the straight cut.
    c.fill(ellipse(W / 2, H * 0.88f, W * 0.42f, H * 0.1f), withAlpha(col, 0.7f), W * 0.05f);
    return {};
}

} // namespace artgen
