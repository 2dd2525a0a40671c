// Things on the board and in rewards: cages, gift boxes, chests, the lock,
// currencies, stars, medals and the booster items.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

// Draws single items by stacking shapes on a canvas from back to front, so the order of the calls
// decides what covers what. The small helpers take a centre and a size in pixels and derive their
// measures from these, while the larger pictures are laid out in a square of design units that Fit
// maps onto the canvas. The painters read their options from Art, use defaults for missing ones,
// and either hand the work to a helper or draw the layers themselves. paintProp picks among the
// same helpers by booster type. The colour tables are constant, so nothing is carried from one
// call to the next.
constexpr float kPi = 3.14159265f;
// The shorter side sets the scale, so a square design fits whole whatever the canvas proportions.
// A 320 by 160 canvas with a design of 160 gives 1 pixel per unit.
float unit(const Canvas& c, float design) { return static_cast<float>(std::min(c.width(), c.height())) / design; }

// Scales a shape drawn for a design square of `design` pixels onto the canvas centre.
struct Fit {
    // The order of these members matters: they are initialised as declared, and both offsets are
    // computed from s. For a 320 by 160 canvas and a design of 160, s is 1, ox is (320 - 160) / 2
    // = 80 and oy is 0.
    float s, ox, oy;
    Fit(const Canvas& c, float design)
        : s(unit(c, design)), ox((c.width() - design * s) / 2), oy((c.height() - design * s) / 2) {}
    // Scaling about the origin comes first and the move second. The other way round, the offset
    // would be scaled too and shapes would no longer agree with x() and y().
    Shape operator()(const Shape& sh) const { return moved(scaled(sh, 0, 0, s), ox, oy); }
    // Points that bypass operator(), such as gradient ends and text positions, have to go through
    // x() and y() to line up with the mapped shapes.
    float x(float v) const { return ox + v * s; }
    float y(float v) const { return oy + v * s; }
    // For lengths such as outline widths and radii, which scale but must not take the offset.
    float k(float v) const { return v * s; }
};

// paintCage indexes this table with level % 6, so a change in its length has to be made there as
// well.
const RGBA kCageColours[6] = {hex("#5bb6f0"), hex("#7dcf6a"), hex("#ff9f43"), hex("#f2615c"), hex("#a98be8"), hex("#f4c430")};

// The measures are fractions of r, which lets the same coin serve as a 28-unit currency icon and
// as an 11-unit coin in the pot.
void coinAt(Canvas& c, float cx, float cy, float r) {
    c.shadow(circle(cx, cy, r), r * 0.12f, r * 0.15f, 0.25f);
    c.fill(circle(cx, cy, r), hex("#c27c0e"));
    // The face is raised by 0.04 r, which leaves a rim of 0.06 r at the top and 0.14 r at the
    // bottom, and so gives the coin its thickness.
    c.fill(circle(cx, cy - r * 0.04f, r * 0.9f), vgrad(hex("#ffe27a"), cy - r, hex("#f5a623"), cy + r));
    c.fill(circle(cx, cy, r * 0.68f), withAlpha(hex("#d98c12"), 0.55f));
    c.fill(circle(cx, cy - r * 0.03f, r * 0.64f), vgrad(hex("#ffd45c"), cy - r, hex("#f7b531"), cy + r));
    // A paw print stamped on the face.
    RGBA stamp = hex("#d9890f");
    c.fill(ellipse(cx, cy + r * 0.15f, r * 0.26f, r * 0.21f), stamp);
    for (int i = 0; i < 4; ++i) {
        // The toes stand at -150, -110, -70 and -30 degrees. With y growing downwards, negative
        // angles lie above the pad, and the four are symmetric about straight up.
        float a = (-150 + 40 * i) * kPi / 180;
        c.fill(ellipse(cx + std::cos(a) * r * 0.38f, cy + r * 0.1f + std::sin(a) * r * 0.38f, r * 0.1f, r * 0.12f), stamp);
    }
    // The intersection keeps the gloss on the face and off the darker rim.
    c.fill(intersect(circle(cx, cy, r * 0.9f), ellipse(cx - r * 0.3f, cy - r * 0.45f, r * 0.45f, r * 0.22f)),
           withAlpha(pal::white, 0.45f), r * 0.1f);
}

void heartAt(Canvas& c, float cx, float cy, float size) {
    Shape h = heartShape(cx, cy, size);
    c.figure(h, vgrad(hex("#ff8fa8"), cy - size / 2, hex("#f0446b"), cy + size / 2), hex("#b8274c"), size * 0.05f, size * 0.06f);
    c.fill(ellipse(cx - size * 0.24f, cy - size * 0.16f, size * 0.11f, size * 0.07f), withAlpha(pal::white, 0.75f));
}

void diamondAt(Canvas& c, float cx, float cy, float size, RGBA base) {
    // The gem is not centred by height: it reaches 0.32 of size above cy and 0.5 below. A size of
    // 100 goes from 32 above to 50 below and is 100 wide.
    float w = size * 0.5f, t = size * 0.32f, b = size * 0.5f;
    Shape gem = polygon({{cx - w * 0.55f, cy - t}, {cx + w * 0.55f, cy - t}, {cx + w, cy - t * 0.25f}, {cx, cy + b}, {cx - w, cy - t * 0.25f}},
                        size * 0.03f);
    c.figure(gem, vgrad(shade(base, 1.45f), cy - t, base, cy + b), shade(base, 0.5f), size * 0.045f, size * 0.06f);
    // The facets reuse the corners of the outline: a pale crown here, then a lighter middle and a
    // darker right side. The left facet keeps the plain gradient, so the light seems to come from
    // the upper left. Moving a corner of the gem means moving it here too.
    c.fill(polygon({{cx - w * 0.55f, cy - t}, {cx + w * 0.55f, cy - t}, {cx + w, cy - t * 0.25f}, {cx - w, cy - t * 0.25f}}),
           withAlpha(shade(base, 1.7f), 0.8f));
    c.fill(polygon({{cx - w * 0.3f, cy - t * 0.25f}, {cx + w * 0.3f, cy - t * 0.25f}, {cx, cy + b}}), withAlpha(shade(base, 1.25f), 0.6f));
    c.fill(polygon({{cx + w * 0.3f, cy - t * 0.25f}, {cx + w, cy - t * 0.25f}, {cx, cy + b}}), withAlpha(shade(base, 0.75f), 0.6f));
    drawSparkle(c, cx - w * 0.45f, cy - t * 0.55f, size * 0.13f, pal::white);
}

void cubeAt(Canvas& c, float cx, float cy, float size, RGBA base) {
    float r = size * 0.46f, h = r * 0.55f;
    // The corner mid equals left + right - top, which makes the top face a true parallelogram. For
    // size 100, r is 46 and h is 25.3, so top lies 46 above cy and mid 4.6 below it.
    P top{cx, cy - r}, left{cx - r * 0.87f, cy - r + h}, right{cx + r * 0.87f, cy - r + h}, mid{cx, cy - r + 2 * h};
    P bl{left.x, left.y + r}, br{right.x, right.y + r}, bm{mid.x, mid.y + r};
    // One silhouette of the six outer corners carries the outline. The three faces are then filled
    // without lines of their own, so the inner edges show just as changes of shade.
    Shape all = polygon({top, right, br, bm, bl, left}, size * 0.04f);
    c.figure(all, base, size * 0.045f, size * 0.06f);
    c.fill(polygon({top, right, mid, left}), shade(base, 1.35f));
    c.fill(polygon({left, mid, bm, bl}), base);
    c.fill(polygon({mid, right, br, bm}), shade(base, 0.75f));
    c.fill(polygon({{cx - r * 0.2f, cy - r + h * 0.6f}, {cx, cy - r + h * 0.25f}, {cx + r * 0.2f, cy - r + h * 0.6f}, {cx, cy - r + h * 0.95f}}),
           withAlpha(pal::white, 0.7f));
}

void boltAt(Canvas& c, float cx, float cy, float size) {
    // The corners are written on a grid of 64 units around the centre, so the bolt is 60 units
    // tall and 32 wide.
    float s = size / 64;
    Shape bolt = polygon({{cx + 6 * s, cy - 30 * s}, {cx - 16 * s, cy + 4 * s}, {cx - 2 * s, cy + 4 * s}, {cx - 8 * s, cy + 30 * s},
                          {cx + 16 * s, cy - 6 * s}, {cx + 2 * s, cy - 6 * s}},
                         2 * s);
    c.figure(bolt, vgrad(hex("#fff27a"), cy - 30 * s, hex("#ffb703"), cy + 30 * s), hex("#c77800"), 2.5f * s, 3 * s);
}

void clockAt(Canvas& c, float cx, float cy, float size) {
    float r = size * 0.36f;
    // Bells and feet go down before the case, which then covers their inner ends. A bell's centre
    // lies about 1.1 r from the middle and its radius is 0.32 r, so it tucks well under the case.
    c.figure(unite(circle(cx - r * 0.75f, cy - r * 0.8f, r * 0.32f), circle(cx + r * 0.75f, cy - r * 0.8f, r * 0.32f)), pal::red,
             size * 0.03f, 0);
    c.figure(unite(capsule(cx - r * 0.6f, cy + r * 0.8f, cx - r * 0.8f, cy + r * 1.1f, r * 0.1f),
                   capsule(cx + r * 0.6f, cy + r * 0.8f, cx + r * 0.8f, cy + r * 1.1f, r * 0.1f)),
             hex("#8a7f99"), size * 0.02f, 0);
    c.figure(circle(cx, cy, r), pal::red, size * 0.04f, size * 0.05f);
    c.fill(circle(cx, cy, r * 0.8f), radial(pal::white, cx - r * 0.2f, cy - r * 0.2f, r, hex("#f2ecf7")));
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * kPi / 6;
        // Every third mark starts further in, at 0.58 r instead of 0.66 r, and so marks the
        // quarters. All of them end at 0.72 r, inside the white face of 0.8 r.
        float in = i % 3 == 0 ? 0.58f : 0.66f;
        c.fill(capsule(cx + std::cos(a) * r * in, cy + std::sin(a) * r * in, cx + std::cos(a) * r * 0.72f, cy + std::sin(a) * r * 0.72f,
                       r * 0.035f),
               pal::ink);
    }
    c.fill(capsule(cx, cy, cx, cy - r * 0.5f, r * 0.06f), pal::ink);
    c.fill(capsule(cx, cy, cx + r * 0.38f, cy + r * 0.12f, r * 0.06f), pal::ink);
    // Painted after the hands to hide the joint where their round ends meet.
    c.fill(circle(cx, cy, r * 0.09f), pal::red);
}

void magnetAt(Canvas& c, float cx, float cy, float size) {
    float r = size * 0.3f, half = size * 0.11f;
    // Angles 0 to pi give the lower half of the ring, because y grows downwards. The legs start at
    // the same height and with the same half width, so the union shows no seam.
    Shape u = unite(arc(cx, cy - size * 0.02f, r, half, 0, kPi), unite(capsule(cx - r, cy - size * 0.02f, cx - r, cy - size * 0.3f, half),
                                                                         capsule(cx + r, cy - size * 0.02f, cx + r, cy - size * 0.3f, half)));
    c.figure(u, vgrad(hex("#ff7b7b"), cy - r, hex("#e23b4e"), cy + r), hex("#a3203a"), size * 0.04f, size * 0.05f);
    // Each tip is as wide as a leg and spans 0.42 to 0.28 of size above cy. The round end of the
    // leg reaches 0.3 + 0.11 = 0.41, so the tip covers it completely.
    Shape tips = unite(roundRect(cx - r - half, cy - size * 0.42f, half * 2, size * 0.14f, size * 0.03f),
                       roundRect(cx + r - half, cy - size * 0.42f, half * 2, size * 0.14f, size * 0.03f));
    c.figure(tips, vgrad(hex("#ffffff"), cy - size * 0.42f, hex("#b8c2d1"), cy - size * 0.28f), hex("#6f7a8c"), size * 0.03f, 0);
    c.fill(arc(cx, cy - size * 0.02f, r, half * 0.25f, 0.9f, 1.6f), withAlpha(pal::white, 0.5f));
}

void potAt(Canvas& c, float cx, float cy, float size) {
    float s = size / 96;
    // Coins come first so that the pot and its rim hide their lower parts. They sit at x offsets
    // -20, -10, 0, 10 and 20, and the odd ones are raised by 20 units instead of 12, which makes
    // the heap uneven.
    for (int i = 0; i < 5; ++i) coinAt(c, cx + (-20 + i * 10) * s, cy - (12 + (i % 2) * 8) * s, 11 * s);
    Shape pot = unite(ellipse(cx, cy + 12 * s, 34 * s, 26 * s), roundRect(cx - 30 * s, cy - 10 * s, 60 * s, 12 * s, 6 * s));
    c.figure(pot, vgrad(hex("#6b5a78"), cy - 10 * s, hex("#3e3348"), cy + 38 * s), hex("#2a2233"), 2.5f * s, 3 * s);
    c.fill(roundRect(cx - 34 * s, cy - 14 * s, 68 * s, 10 * s, 5 * s), hex("#7d6b8b"));
    c.fill(ellipse(cx - 14 * s, cy + 8 * s, 6 * s, 10 * s), withAlpha(pal::white, 0.2f));
}

void tagAt(Canvas& c, float cx, float cy, float size, bool on) {
    float s = size / 96;
    // Switching off greys the tag itself; the hole and the percent sign stay white.
    RGBA col = on ? hex("#ff6f91") : hex("#b9b4c4");
    Shape tag = rotated(polygon({{cx - 30 * s, cy - 18 * s}, {cx + 18 * s, cy - 18 * s}, {cx + 36 * s, cy}, {cx + 18 * s, cy + 18 * s},
                                 {cx - 30 * s, cy + 18 * s}},
                                5 * s),
                        cx, cy, -0.5f);
    c.figure(tag, col, 2.5f * s, 3 * s);
    // The hole is turned by the same angle about the same centre as the tag. With any other pivot
    // it would slide off the pointed end.
    c.fill(rotated(circle(cx + 20 * s, cy, 4.5f * s), cx, cy, -0.5f), pal::white);
    // The outline width is cut to whole pixels and would reach 0 on small tags, hence the floor of
    // 1. At size 40, s is about 0.42, and 2 * s = 0.83 would become 0.
    c.text("%", cx - 6 * s, cy + 4 * s, 30 * s, pal::white, withAlpha(shade(col, 0.5f), 0.9f), std::max(1, static_cast<int>(2 * s)));
}

void multiplier(Canvas& c, float x, float y, float size, const std::string& text) {
    // The outline is 12 percent of the text size in whole pixels, but at least 2: size 30 gives
    // 3.6, cut to 3, and size 10 gives 1.2, raised to 2.
    c.text(text, x, y, size, pal::white, hex("#7a3ccf"), std::max(2, static_cast<int>(size * 0.12f)));
}

} // namespace

Insets paintCage(Canvas& c, const Art& a) {
    Fit F(c, 160);
    // An explicit colour wins over the level. Without one, a negative level counts as 0 and larger
    // ones wrap around, so level 7 takes entry 1.
    RGBA col = a.has("color") ? namedColour(a.str("color"), pal::blue) : kCageColours[std::max(0, a.integer("level", 0)) % 6];
    // Handle, then the carrier's shell, its barred door and the cat peeking out.
    c.figure(F(arc(80, 42, 30, 6, kPi, 2 * kPi)), hex("#8a7f99"), F.k(2.5f), 0);
    Shape shell = F(roundRect(14, 40, 132, 106, 24));
    c.figure(shell, vgrad(shade(col, 1.25f), F.y(40), shade(col, 0.9f), F.y(146)), shade(col, 0.55f), F.k(3.5f), F.k(5));
    c.fill(F(roundRect(14, 86, 132, 8, 4)), withAlpha(shade(col, 0.7f), 0.7f));
    for (int i = 0; i < 3; ++i) c.fill(F(capsule(28, 56.0f + i * 10, 36, 56.0f + i * 10, 2.5f)), withAlpha(shade(col, 0.65f), 0.8f));
    // Mirror image of the left vents about the centre line at 80: 28 to 36 becomes 124 to 132.
    for (int i = 0; i < 3; ++i) c.fill(F(capsule(124, 56.0f + i * 10, 132, 56.0f + i * 10, 2.5f)), withAlpha(shade(col, 0.65f), 0.8f));
    Shape door = F(roundRect(44, 58, 72, 74, 14));
    // The door shape grown by 4 units and filled first leaves a light frame around the dark
    // opening.
    c.fill(grow(door, F.k(4)), hex("#e9edf5"));
    c.fill(door, vgrad(hex("#3b3047"), F.y(58), hex("#251d2e"), F.y(132)));
    // Two eyes in the dark, so a player knows a cat waits inside.
    c.fill(F(unite(ellipse(62.6f, 110, 6, 7), ellipse(97.2f, 110, 6, 7))), hex("#ffe066"));
    c.fill(F(unite(ellipse(62.6f, 111, 2.2f, 5.5f), ellipse(97.2f, 111, 2.2f, 5.5f))), hex("#251d2e"));
    // The bars stand at 54, 71.3, 88.6 and 105.9. The eyes at 62.6 and 97.2 lie in the middle of
    // the first and third gaps, so changing the bar step means moving the eyes and pupils as well.
    for (int i = 0; i < 4; ++i) c.fill(F(capsule(54.0f + i * 17.3f, 60, 54.0f + i * 17.3f, 130, 2.8f)), hex("#e9edf5"));
    c.fill(F(capsule(46, 95, 114, 95, 2.4f)), hex("#e9edf5"));
    c.figure(F(roundRect(110, 88, 12, 16, 4)), hex("#ffd166"), F.k(1.6f), 0);
    c.fill(intersect(shell, F(ellipse(48, 50, 30, 8))), withAlpha(pal::white, 0.35f), F.k(3));
    // The badge counts from 1, so level 0 shows "1". It shows the unwrapped level: level 7 reads
    // "8" although its colour repeats that of level 1. Without the parameter the cage takes the
    // colour of level 0 and gets no badge.
    if (a.has("level")) drawBadge(c, F.x(136), F.y(140), F.k(15), col, std::to_string(a.integer("level") + 1));
    return {};
}

// With an empty Art this gives a pink box with a gold ribbon, which paintProp relies on for the
// gift booster.
Insets paintGift(Canvas& c, const Art& a) {
    Fit F(c, 160);
    RGBA box = namedColour(a.str("color", "pink"), pal::pink);
    RGBA ribbon = namedColour(a.str("ribbon", "gold"), pal::gold);
    Shape body = F(roundRect(26, 70, 108, 76, 10));
    Shape lid = F(roundRect(18, 52, 124, 28, 9));
    c.shadow(unite(body, lid), F.k(5), F.k(5));
    // Shadow and outline are taken from body and lid together. Done one by one, they would draw a
    // dark line across the box where the two overlap.
    c.fill(grow(unite(body, lid), F.k(3.5f)), shade(box, 0.55f));
    c.fill(body, vgrad(shade(box, 1.05f), F.y(70), shade(box, 0.85f), F.y(146)));
    c.fill(intersect(body, F(roundRect(26, 70, 108, 10, 0))), withAlpha(shade(box, 0.6f), 0.5f));
    c.fill(lid, vgrad(shade(box, 1.25f), F.y(52), box, F.y(80)));
    // Polka dots on the paper.
    for (int i = 0; i < 6; ++i) {
        // The upper row starts with dots at 40, 79 and 118, the lower one, shifted by 10, at 50,
        // 89 and 128, with y at 96 and 124.
        float x = 40.0f + (i % 3) * 78 / 2.0f + (i / 3) * 10, y = 96.0f + (i / 3) * 28;
        // The ribbon runs from 68 to 92, so the dots at 79 and 89 would be hidden under it. They
        // move to 115 and 125.
        if (x > 66 && x < 94) x += 36;
        c.fill(intersect(F(circle(x, y, 5)), body), withAlpha(pal::white, 0.45f));
    }
    RGBA rOut = shade(ribbon, 0.6f);
    c.fill(F(roundRect(68, 52, 24, 94, 3)), rOut);
    // Two units narrower on each side than the strip below, which leaves a dark edge along the
    // ribbon.
    c.fill(F(roundRect(70, 52, 20, 94, 3)), vgrad(shade(ribbon, 1.2f), F.y(52), ribbon, F.y(146)));
    // The bow: two loops and a knot.
    Shape loops = F(unite(rotated(ellipse(56, 38, 22, 13), 56, 38, -0.45f), rotated(ellipse(104, 38, 22, 13), 104, 38, 0.45f)));
    c.figure(loops, vgrad(shade(ribbon, 1.3f), F.y(24), ribbon, F.y(54)), rOut, F.k(3), F.k(3));
    c.fill(F(unite(rotated(ellipse(58, 38, 11, 5), 58, 38, -0.45f), rotated(ellipse(102, 38, 11, 5), 102, 38, 0.45f))), withAlpha(rOut, 0.6f));
    // The knot comes last because it has to cover the inner ends of both loops.
    c.figure(F(roundRect(70, 34, 20, 20, 7)), shade(ribbon, 1.1f), F.k(2.5f), 0);
    c.fill(intersect(lid, F(ellipse(40, 58, 20, 5))), withAlpha(pal::white, 0.5f), F.k(2));
    return {};
}

Insets paintGiftOpen(Canvas& c, const Art& a) {
    Fit F(c, 160);
    RGBA box = namedColour(a.str("color", "pink"), pal::pink);
    RGBA ribbon = namedColour(a.str("ribbon", "gold"), pal::gold);
    // Light rising from the open box.
    c.fill(F(polygon({{40, 84}, {120, 84}, {150, 10}, {10, 10}})), vgrad(withAlpha(hex("#fff3b0"), 0), F.y(10), withAlpha(hex("#fff3b0"), 0.8f), F.y(84)), F.k(6));
    // Body after light: the box hides the foot of the beam, which starts at the same height, y 84,
    // and fades to nothing at y 10.
    Shape body = F(roundRect(30, 84, 100, 64, 10));
    c.figure(body, vgrad(shade(box, 1.05f), F.y(84), shade(box, 0.85f), F.y(148)), shade(box, 0.55f), F.k(3.5f), F.k(5));
    c.fill(F(ellipse(80, 88, 46, 8)), hex("#5a3b4f"));
    c.fill(F(roundRect(70, 84, 20, 64, 3)), ribbon);
    // The pivot 128, 52 is the centre of the lid's rectangle, so the lid tilts by about 31 degrees
    // in place. It is turned in design units, before Fit maps it.
    Shape lid = F(rotated(roundRect(100, 40, 56, 24, 8), 128, 52, 0.55f));
    c.figure(lid, vgrad(shade(box, 1.25f), F.y(40), box, F.y(70)), shade(box, 0.55f), F.k(3), F.k(4));
    drawSparkle(c, F.x(60), F.y(50), F.k(12), pal::gold);
    drawSparkle(c, F.x(92), F.y(30), F.k(9), pal::pink);
    drawSparkle(c, F.x(40), F.y(26), F.k(7), pal::blue);
    return {};
}

Insets paintChest(Canvas& c, const Art& a) {
    Fit F(c, 128);
    static const RGBA woods[4] = {hex("#c98f5a"), hex("#9fb3c8"), hex("#f2b531"), hex("#b28be0")};
    // The number n counts from 1, and 0, negative or missing values give the first wood. Four
    // woods repeat, so n = 5 looks like n = 1. A colour parameter overrides the table.
    RGBA wood = a.has("color") ? namedColour(a.str("color"), pal::wood) : woods[std::max(0, a.integer("n", 1) - 1) % 4];
    Shape lid = F(unite(roundRect(14, 40, 100, 30, 6), ellipse(64, 44, 50, 24)));
    Shape lidCut = intersect(lid, F(roundRect(14, 18, 100, 52, 0)));
    Shape body = F(roundRect(16, 66, 96, 48, 8));
    c.shadow(unite(lidCut, body), F.k(4), F.k(4));
    c.fill(grow(unite(lidCut, body), F.k(3)), shade(wood, 0.5f));
    c.fill(body, vgrad(wood, F.y(66), shade(wood, 0.8f), F.y(114)));
    c.fill(lidCut, vgrad(shade(wood, 1.25f), F.y(20), wood, F.y(70)));
    RGBA metal = hex("#f4d35e"), metalDark = hex("#b8860b");
    for (float x : {30.0f, 98.0f}) c.fill(F(roundRect(x - 6, 22, 12, 92, 3)), metal);
    c.fill(F(roundRect(14, 64, 100, 7, 3)), metalDark);
    // The lock plate spans y 58 to 82 and so straddles the seam at 64 to 71. It has to be drawn
    // after the seam.
    c.figure(F(roundRect(54, 58, 20, 24, 5)), metal, F.k(2), 0);
    c.fill(F(unite(circle(64, 67, 3.5f), polygon({{62, 68}, {66, 68}, {67, 76}, {61, 76}}))), shade(wood, 0.4f));
    c.fill(intersect(lidCut, F(ellipse(44, 30, 20, 6))), withAlpha(pal::white, 0.4f), F.k(2));
    return {};
}

Insets paintLock(Canvas& c, const Art& a) {
    Fit F(c, 64);
    RGBA col = namedColour(a.str("color", "#f4c430"), pal::gold);
    c.figure(F(arc(32, 28, 13, 4, kPi, 2 * kPi)), hex("#b9c2d0"), F.k(1.8f), F.k(1.5f));
    // The posts continue the half ring straight down: its ends lie at 32 - 13 = 19 and 32 + 13 =
    // 45, and the capsules use the same half width of 4. They run to y 34, below the body's top
    // edge at 30, which hides their round feet.
    c.fill(F(unite(capsule(19, 28, 19, 34, 4), capsule(45, 28, 45, 34, 4))), hex("#b9c2d0"));
    Shape body = F(roundRect(12, 30, 40, 28, 7));
    c.figure(body, vgrad(shade(col, 1.2f), F.y(30), shade(col, 0.85f), F.y(58)), shade(col, 0.55f), F.k(2.2f), F.k(2.5f));
    c.fill(F(unite(circle(32, 41, 4.2f), polygon({{30, 42}, {34, 42}, {35.5f, 51}, {28.5f, 51}}, 1))), shade(col, 0.45f));
    return {};
}

Insets paintCoin(Canvas& c, const Art&) {
    float s = unit(c, 64);
    // On a 64-pixel canvas the coin spans y 3 to 59, which leaves more room below than above for
    // its shadow.
    coinAt(c, c.width() / 2.0f, c.height() / 2.0f - s, 28 * s);
    return {};
}

Insets paintDiamond(Canvas& c, const Art& a) {
    float s = unit(c, 64);
    diamondAt(c, c.width() / 2.0f, c.height() / 2.0f, 58 * s, namedColour(a.str("color", "#4fc3f7"), hex("#4fc3f7")));
    return {};
}

Insets paintHeart(Canvas& c, const Art&) {
    float s = unit(c, 64);
    heartAt(c, c.width() / 2.0f, c.height() / 2.0f + 2 * s, 56 * s);
    return {};
}

Insets paintCube(Canvas& c, const Art& a) {
    float s = unit(c, 64);
    cubeAt(c, c.width() / 2.0f, c.height() / 2.0f + 2 * s, 58 * s, namedColour(a.str("color", "teal"), hex("#3fc1b0")));
    return {};
}

Insets paintStar(Canvas& c, const Art& a) {
    float s = unit(c, 64), cx = c.width() / 2.0f, cy = c.height() / 2.0f + 2 * s;
    bool empty = a.integer("empty", 0) != 0;
    RGBA col = namedColour(a.str("color", "gold"), pal::gold);
    Shape st = starShape(cx, cy, 29 * s, 13 * s, 5, 3 * s);
    // An unearned star is flat grey without gloss, and the colour parameter has no effect on it.
    if (empty) {
        c.figure(st, hex("#d8d3e0"), 2.5f * s, 2 * s);
        return {};
    }
    c.figure(st, vgrad(shade(col, 1.3f), cy - 29 * s, shade(col, 0.92f), cy + 25 * s), shade(col, 0.58f), 2.5f * s, 3 * s);
    c.fill(intersect(st, ellipse(cx - 6 * s, cy - 10 * s, 9 * s, 6 * s)), withAlpha(pal::white, 0.55f), 2 * s);
    return {};
}

Insets paintMedal(Canvas& c, const Art& a) {
    Fit F(c, 96);
    int n = std::max(0, a.integer("n", 0));
    static const RGBA metals[4] = {hex("#e0a062"), hex("#c7d0dc"), hex("#ffcf40"), hex("#8fd3ff")};
    static const RGBA ribbons[5] = {hex("#f2615c"), hex("#5bb6f0"), hex("#7dcf6a"), hex("#a98be8"), hex("#ff9f43")};
    // Metal and ribbon cycle with lengths 4 and 5, so a pair returns after 20 medals. For n = 4
    // the metal is entry 0 again, while the ribbon is entry 4.
    RGBA metal = metals[n % 4], rib = ribbons[n % 5];
    c.figure(F(polygon({{30, 4}, {46, 4}, {56, 44}, {40, 44}}, 2)), rib, F.k(2), F.k(2));
    c.figure(F(polygon({{66, 4}, {50, 4}, {40, 44}, {56, 44}}, 2)), shade(rib, 0.85f), F.k(2), F.k(2));
    // The top of the disc at 60 - 27 = 33 lies above the ribbon ends at 44, so the disc hides
    // where the two bands cross and stop.
    Shape disc = F(circle(48, 60, 27));
    c.figure(disc, vgrad(shade(metal, 1.25f), F.y(33), shade(metal, 0.85f), F.y(87)), shade(metal, 0.55f), F.k(2.5f), F.k(3));
    c.fill(F(circle(48, 60, 20)), withAlpha(shade(metal, 0.8f), 0.6f));
    Shape st = F(starShape(48, 61, 15, 7, 5, 1.5f));
    c.fill(st, shade(metal, 1.4f));
    c.text(std::to_string(n + 1), F.x(72), F.y(82), F.k(18), pal::white, shade(rib, 0.5f), std::max(1, static_cast<int>(F.k(2))));
    return {};
}

Insets paintProp(Canvas& c, const Art& a) {
    Fit F(c, 96);
    std::string type = a.str("type", "clock");
    bool on = a.integer("on", 1) != 0;
    float cx = F.x(48), cy = F.y(50), size = F.k(80);
    // A soft round plate under every booster, in the booster's colour.
    RGBA plate = type.rfind("love", 0) == 0 ? hex("#ffd1dc") : type.rfind("gold", 0) == 0 ? hex("#ffe8a8")
               : type == "magnet" ? hex("#ffd6d6") : type == "lightning" ? hex("#d7ecff") : type == "clock" ? hex("#dff4d7")
               : hex("#eadfff");
    // Switching a booster off greys the plate. Of the pictures on it, just the discount tag is
    // given the flag and changes too.
    if (!on) plate = hex("#e4e1ea");
    c.fill(circle(cx, cy, F.k(44)), withAlpha(shade(plate, 0.85f), 0.9f));
    // A radius of 41 over one of 44 leaves a rim of 3 units.
    c.fill(circle(cx, cy, F.k(41)), radial(shade(plate, 1.3f), cx - F.k(10), cy - F.k(12), F.k(50), plate));
    if (type == "gold2") {
        coinAt(c, cx - F.k(4), cy - F.k(2), F.k(28));
        multiplier(c, F.x(70), F.y(74), F.k(30), "x2");
    } else if (type == "gold5") {
        potAt(c, cx, cy + F.k(2), size);
        multiplier(c, F.x(70), F.y(76), F.k(30), "x5");
    } else if (type == "love2") {
        heartAt(c, cx - F.k(4), cy, F.k(58));
        multiplier(c, F.x(70), F.y(74), F.k(30), "x2");
    } else if (type == "love5") {
        // The lower left heart is drawn first, so the upper right one overlaps it.
        heartAt(c, cx - F.k(14), cy + F.k(4), F.k(40));
        heartAt(c, cx + F.k(12), cy - F.k(10), F.k(40));
        multiplier(c, F.x(70), F.y(76), F.k(30), "x5");
    } else if (type == "magnet") {
        magnetAt(c, cx, cy + F.k(4), size);
    } else if (type == "lightning") {
        boltAt(c, cx, cy, size * 0.95f);
    } else if (type == "discount") {
        tagAt(c, cx, cy, size, on);
    } else if (type == "diamond") {
        diamondAt(c, cx, cy, size * 0.75f, hex("#4fc3f7"));
    } else if (type == "cube") {
        cubeAt(c, cx, cy, size * 0.75f, hex("#3fc1b0"));
    } else if (type == "gift") {
        Art g;
        // paintGift takes no position and fills whatever canvas it gets, so it works on a separate
        // one of the same size, which is then laid over the plate.
        Canvas inner(c.width(), c.height());
        paintGift(inner, g);
        c.over(inner);
    } else { // clock
        // Unknown types end here too. They get the clock, but on the last plate colour of the
        // chain above and not on the clock's own.
        clockAt(c, cx, cy + F.k(3), size);
    }
    return {};
}

// Exposed for the other painter files: the gems of diamond packs.
void drawDiamond(Canvas& c, float cx, float cy, float size) { diamondAt(c, cx, cy, size, hex("#4fc3f7")); }

} // namespace artgen
