// Furniture of the cats' house: thirty pieces by name, each in three skins
// (classic, pastel, royal), drawn in its own design box and fitted to the canvas
// standing on its bottom edge, so the same piece serves as picture and icon.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

// Paints a piece of furniture chosen by name and skin. paintFurniture looks the name up in a
// table, fits the piece's design box to the canvas and hands the piece's draw function a Box for
// coordinates and a Look for colours. Draw functions work in design units with y growing downward
// and build a picture from back to front, mostly through fig, which adds shading and outline. A
// trim colour with zero alpha means the skin has no trim, and pieces then skip that detail or use
// a colour of their own.
constexpr float kPi = 3.14159265f;

// Colours of one skin. The trim is optional: test trim.a before painting with it, since the
// classic and pastel skins leave it fully transparent.
struct Look {
    RGBA fabric, fabric2, wood, trim;
};

// Maps design units to the canvas by scaling about the origin and then shifting. Shapes go through
// the call operator, positions through x and y, and lengths such as line widths through k, which
// must not include the shift.
struct Box {
    float s, ox, oy;
    Shape operator()(const Shape& sh) const { return moved(scaled(sh, 0, 0, s), ox, oy); }
    float x(float v) const { return ox + v * s; }
    float y(float v) const { return oy + v * s; }
    float k(float v) const { return v * s; }
};

using Draw = std::function<void(Canvas&, const Box&, const Look&)>;

// The box sets both scale and placement, so a new piece should reach down to y = h or it will
// float above the common floor line.
struct Piece {
    float w, h; // design box; the floor is at y = h
    Draw draw;
};

// Fills a shape given in design units, with an outline in a darker shade of its own colour. The
// gradient runs between the top and bottom of the mapped shape, so a small part gets the full
// light-to-dark range, not a slice of the whole piece's. Line and drop are in design units too.
void fig(Canvas& c, const Box& B, const Shape& s, RGBA col, float line = 3, float drop = 0) {
    c.figure(B(s), vgrad(shade(col, 1.12f), B(s).y0, shade(col, 0.92f), B(s).y1), shade(col, 0.58f), B.k(line), B.k(drop));
}

// Serves two table entries, at widths 240 and 150. Back and seat scale with the width, while arms
// and feet keep their size and hold to the edges: the right arm starts at w - 34, which is 206 or
// 116.
void sofa(Canvas& c, const Box& B, const Look& L, float w) {
    float cx = w / 2;
    fig(c, B, roundRect(cx - w * 0.43f, 10, w * 0.86f, 70, 24), L.fabric, 3, 4);
    fig(c, B, roundRect(cx - w * 0.46f, 56, w * 0.92f, 44, 16), shade(L.fabric, 0.94f));
    // The arms come after the seat so that they cover its ends.
    fig(c, B, unite(roundRect(4, 36, 30, 66, 14), roundRect(w - 34, 36, 30, 66, 14)), shade(L.fabric, 1.06f));
    // Feet run from y = 100 to 120, the floor of both boxes, and overlap the arms by 2 units so no
    // gap shows.
    c.fill(B(unite(roundRect(14, 100, 12, 20, 4), roundRect(w - 26, 100, 12, 20, 4))), shade(L.wood, 0.75f));
    c.fill(B(capsule(cx, 60, cx, 96, 1.6f)), withAlpha(shade(L.fabric, 0.6f), 0.7f));
    if (L.trim.a > 0) c.fill(B(roundRect(cx - w * 0.4f, 14, w * 0.8f, 6, 3)), L.trim);
}

const std::map<std::string, Piece>& pieces() {
    // Built on the first call and kept for the rest of the run, so references into it stay valid.
    // Keys must be lower case because paintFurniture lowers the requested name before searching.
    static const std::map<std::string, Piece> table = {
        {"rug", {220, 70, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, ellipse(110, 38, 106, 30), L.fabric, 3, 3);
             c.fill(B(ellipse(110, 38, 84, 20)), shade(L.fabric, 1.3f));
             c.fill(B(ellipse(110, 38, 60, 12)), L.fabric2);
             // The ring left between the two ellipses lies outside the pale inner oval, so the
             // trim covers none of it.
             if (L.trim.a > 0) c.fill(B(subtract(ellipse(110, 38, 96, 25), ellipse(110, 38, 92, 22))), L.trim);
         }}},
        {"lamp", {120, 240, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(30, 226, 60, 12, 6), shade(L.wood, 0.8f), 3, 3);
             // The pole goes up to y = 80 and the shade, painted next, reaches down to 90 and
             // hides its end.
             c.fill(B(roundRect(56, 80, 8, 150, 4)), hex("#8a7f99"));
             fig(c, B, polygon({{34, 90}, {86, 90}, {104, 30}, {16, 30}}, 6), L.fabric);
             // The soft edge makes this pale ellipse read as light at the shade's lower opening.
             c.fill(B(ellipse(60, 92, 26, 5)), withAlpha(hex("#fff3b0"), 0.9f), B.k(3));
             if (L.trim.a > 0) c.fill(B(roundRect(18, 84, 84, 6, 3)), L.trim);
         }}},
        {"cattree", {160, 260, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(10, 236, 140, 22, 8), L.fabric, 3, 3);
             for (float x : {50.0f, 110.0f}) {
                 fig(c, B, roundRect(x - 10, 60, 20, 178, 6), hex("#e6c79a"));
                 // Rope windings are short slanted strokes every 12 units, 14 of them from y = 70
                 // to 226. The shelves painted afterwards cover those behind them.
                 for (float y = 70; y < 230; y += 12) c.fill(B(capsule(x - 8, y, x + 8, y + 4, 1.2f)), hex("#c9a474"));
             }
             fig(c, B, roundRect(20, 130, 120, 18, 8), L.fabric);
             fig(c, B, roundRect(8, 44, 96, 20, 9), L.fabric);
             fig(c, B, ellipse(120, 46, 30, 24), L.fabric2);
             c.fill(B(ellipse(120, 50, 16, 14)), shade(L.fabric2, 0.5f));
             c.fill(B(capsule(30, 148, 30, 176, 2)), hex("#8a7f99"));
             // The toy hangs from the middle shelf: its string ends at y = 176, just inside the
             // ball, whose top is at 174.
             fig(c, B, circle(30, 182, 8), L.trim.a > 0 ? L.trim : hex("#ff6f91"), 2);
         }}},
        {"clock", {120, 150, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, circle(60, 60, 52), L.wood, 3, 4);
             c.fill(B(circle(60, 60, 42)), pal::white);
             for (int i = 0; i < 12; ++i) {
                 float a = static_cast<float>(i) * kPi / 6;
                 // Marks are 30 degrees apart, starting at three o'clock. Where i % 3 is 0, at 3,
                 // 6, 9 and 12 o'clock, the dot has radius 3 instead of 1.8.
                 c.fill(B(circle(60 + std::cos(a) * 34, 60 + std::sin(a) * 34, i % 3 ? 1.8f : 3)), pal::ink);
             }
             c.fill(B(unite(capsule(60, 60, 60, 32, 2.6f), capsule(60, 60, 80, 68, 2.6f))), pal::ink);
             c.fill(B(capsule(60, 112, 60, 138, 2)), L.trim.a > 0 ? L.trim : hex("#8a7f99"));
             // The bob is painted over the lower end of the rod and ends at y = 149, just within
             // the box of 150.
             fig(c, B, circle(60, 140, 9), L.trim.a > 0 ? L.trim : pal::gold, 2);
             c.fill(B(unite(polygon({{24, 22}, {30, 4}, {42, 14}}, 2), polygon({{96, 22}, {90, 4}, {78, 14}}, 2))), L.wood); // cat ears on top
         }}},
        {"sofa", {240, 120, [](Canvas& c, const Box& B, const Look& L) { sofa(c, B, L, 240); }}},
        {"xiaoshafa", {150, 120, [](Canvas& c, const Box& B, const Look& L) { sofa(c, B, L, 150); }}},
        {"armchair", {150, 130, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(20, 6, 110, 80, 30), L.fabric, 3, 4);
             fig(c, B, roundRect(14, 66, 122, 40, 14), shade(L.fabric, 0.94f));
             // Both arms are joined into one shape, so they share a gradient and a single call,
             // and they overlap the seat that was painted before them.
             fig(c, B, unite(roundRect(2, 40, 28, 70, 12), roundRect(120, 40, 28, 70, 12)), shade(L.fabric, 1.06f));
             c.fill(B(unite(roundRect(14, 108, 10, 20, 4), roundRect(126, 108, 10, 20, 4))), shade(L.wood, 0.75f));
         }}},
        {"bed", {240, 150, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(4, 10, 34, 136, 10), L.wood, 3, 4);
             fig(c, B, roundRect(202, 60, 30, 86, 10), L.wood, 3, 4);
             fig(c, B, roundRect(20, 80, 200, 46, 12), pal::white);
             // The blanket hides the right part of the mattress; the pillow follows it and rests
             // on the uncovered left end, overlapping the blanket's edge by 4 units.
             fig(c, B, roundRect(80, 70, 140, 48, 14), L.fabric);
             c.fill(B(roundRect(80, 70, 140, 12, 6)), shade(L.fabric, 1.25f));
             fig(c, B, roundRect(30, 56, 54, 30, 14), L.fabric2);
             // The rail goes over the bottom of the mattress and both end boards, tying them
             // together at the floor.
             c.fill(B(roundRect(24, 124, 196, 22, 6)), shade(L.wood, 0.8f));
             if (L.trim.a > 0) c.fill(B(circle(21, 24, 8)), L.trim);
         }}},
        {"nightstand", {110, 120, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(8, 30, 94, 80, 8), L.wood, 3, 4);
             for (float y : {42.0f, 74.0f}) {
                 c.fill(B(roundRect(16, y, 78, 26, 5)), shade(L.wood, 0.86f));
                 // Half the drawer height of 26 puts the knob in its middle. Without trim the knob
                 // keeps a yellow of its own, so the drawers still read as drawers.
                 c.fill(B(circle(55, y + 13, 4)), L.trim.a > 0 ? L.trim : hex("#f4d35e"));
             }
             c.fill(B(unite(roundRect(14, 108, 10, 12, 3), roundRect(86, 108, 10, 12, 3))), shade(L.wood, 0.7f));
             fig(c, B, polygon({{40, 28}, {70, 28}, {62, 6}, {48, 6}}, 3), L.fabric, 2);
         }}},
        {"cushion", {140, 70, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, ellipse(70, 40, 66, 28), L.fabric, 3, 4);
             // A lighter ellipse set above the centre makes the top look puffed up.
             c.fill(B(ellipse(70, 34, 46, 14)), shade(L.fabric, 1.25f));
             for (float x : {40.0f, 100.0f}) c.fill(B(circle(x, 40, 3)), shade(L.fabric, 0.7f));
             if (L.trim.a > 0) c.fill(B(unite(circle(6, 40, 5), circle(134, 40, 5))), L.trim);
         }}},
        {"wardrobe", {150, 250, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(6, 8, 138, 232, 10), L.wood, 3, 4);
             c.fill(B(roundRect(16, 20, 56, 206, 6)), shade(L.wood, 0.88f));
             c.fill(B(roundRect(78, 20, 56, 206, 6)), shade(L.wood, 0.88f));
             // Handles centred on x = 64 and 86 stand on either side of the gap between the doors,
             // which runs from 72 to 78.
             for (float x : {64.0f, 86.0f}) c.fill(B(roundRect(x - 3, 110, 6, 24, 3)), L.trim.a > 0 ? L.trim : hex("#f4d35e"));
             c.fill(B(roundRect(0, 2, 150, 12, 6)), shade(L.wood, 1.1f));
             c.fill(B(unite(roundRect(14, 238, 14, 12, 3), roundRect(122, 238, 14, 12, 3))), shade(L.wood, 0.7f));
         }}},
        {"windowseat", {200, 200, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(20, 4, 160, 120, 12), pal::white, 3, 4);
             // vgrad takes canvas heights, so the ends of the pane go through B.y. Bare design
             // numbers would put the gradient in the wrong place at other scales; fig does this
             // mapping by itself.
             c.fill(B(roundRect(32, 16, 136, 96, 6)), vgrad(hex("#9fdcff"), B.y(16), hex("#e4f7ff"), B.y(112)));
             c.fill(B(roundRect(96, 16, 8, 96, 2)), pal::white);
             fig(c, B, roundRect(6, 126, 188, 70, 10), L.wood, 3, 4);
             // The seat pad overlaps both the window frame above and the bench below, which hides
             // the gap between them at y = 124 to 126.
             fig(c, B, roundRect(12, 116, 176, 22, 11), L.fabric);
             fig(c, B, roundRect(24, 96, 44, 26, 12), L.fabric2, 2.5f);
         }}},
        {"plant", {120, 170, [](Canvas& c, const Box& B, const Look& L) {
             for (int i = 0; i < 7; ++i) {
                 // Leaves fan out around straight up: i = 3 gives -90 degrees, and the outer ones
                 // lean 1.2 radians to either side.
                 float ang = -kPi / 2 + (static_cast<float>(i) - 3) * 0.4f;
                 float lx = 60 + std::cos(ang) * 42, ly = 74 + std::sin(ang) * 42;
                 // The leaf is drawn upright, so it is turned by its angle plus a quarter turn to
                 // point away from the pot. The middle leaf comes out with no turn.
                 fig(c, B, rotated(ellipse(lx, ly, 16, 32), lx, ly, ang + kPi / 2), i % 2 ? hex("#7dcf6a") : hex("#5fb85a"), 2.5f);
             }
             // The pot follows the leaves so that it covers their lower ends.
             fig(c, B, polygon({{24, 100}, {96, 100}, {84, 168}, {36, 168}}, 5), L.fabric, 3, 4);
             if (L.trim.a > 0) c.fill(B(roundRect(28, 108, 64, 6, 3)), L.trim);
         }}},
        {"deskchair", {120, 170, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(24, 6, 72, 80, 20), L.fabric, 3, 4);
             fig(c, B, roundRect(14, 84, 92, 22, 10), shade(L.fabric, 0.92f));
             c.fill(B(roundRect(55, 106, 10, 40, 4)), hex("#8a7f99"));
             // Foot bar and stub are one shape, so their crossing does not show. The wheels come
             // afterwards and cover the underside of the bar.
             c.fill(B(unite(capsule(20, 160, 100, 160, 4), capsule(60, 146, 60, 160, 4))), hex("#6f6680"));
             for (float x : {20.0f, 60.0f, 100.0f}) c.fill(B(circle(x, 164, 5)), pal::ink);
         }}},
        {"bookshelf", {160, 240, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(6, 6, 148, 232, 8), L.wood, 3, 4);
             static const char* books[] = {"#f2615c", "#5bb6f0", "#7dcf6a", "#ffb84d", "#a98be8", "#3fc1b0"};
             for (int r = 0; r < 4; ++r) {
                 // Shelves start at y = 16, 71, 126 and 181 and are 48 high, so the last ends at
                 // 229, inside the case that ends at 238.
                 float y = 16 + static_cast<float>(r) * 55;
                 c.fill(B(roundRect(16, y, 128, 48, 4)), shade(L.wood, 0.68f));
                 for (int b = 0; b < 6; ++b) {
                     // Gives uneven heights without random numbers. The remainder is at most 11,
                     // so books are 34 to 45 high and fit the 48-unit shelf; book 1 on the top
                     // shelf gets 34 + 7 = 41.
                     float bh = 34 + static_cast<float>((b * 7 + r * 3) % 12);
                     // The top is found from the shelf's bottom, so books of different heights
                     // stand on one line. Adding the row to the colour index shifts the colours by
                     // one from shelf to shelf.
                     c.fill(B(roundRect(20 + b * 20.0f, y + 48 - bh, 16, bh, 3)), hex(books[(b + r) % 6]));
                 }
             }
             if (L.trim.a > 0) c.fill(B(roundRect(6, 6, 148, 8, 4)), L.trim);
         }}},
        {"globe", {110, 150, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(30, 136, 50, 12, 6), L.wood, 3, 3);
             c.fill(B(roundRect(51, 110, 8, 28, 3)), L.wood);
             // The holder follows a circle 8 units wider than the globe, from the upper right
             // round to the lower left, and meets the stem below the ball.
             c.fill(B(arc(55, 64, 50, 3, -0.6f, 2.2f)), L.trim.a > 0 ? L.trim : hex("#b8860b"));
             fig(c, B, circle(55, 64, 42), hex("#5bb6f0"), 3, 3);
             c.fill(B(unite(ellipse(40, 52, 16, 12), unite(ellipse(70, 80, 14, 10), ellipse(66, 44, 8, 6)))), hex("#7dcf6a"));
         }}},
        {"readingnook", {180, 180, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, polygon({{10, 176}, {10, 60}, {90, 6}, {170, 60}, {170, 176}}, 8), L.fabric, 3, 4);
             // The large corner radius turns the top of the opening into an arch; the cushion
             // painted next lies across its lower part.
             c.fill(B(roundRect(34, 70, 112, 106, 50)), shade(L.fabric, 0.55f));
             fig(c, B, roundRect(30, 140, 120, 30, 14), L.fabric2);
             fig(c, B, roundRect(60, 122, 36, 22, 4), hex("#fff6e6"), 2);
             if (L.trim.a > 0) c.fill(B(circle(90, 40, 9)), L.trim);
         }}},
        {"desklamp", {110, 130, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, ellipse(40, 122, 32, 8), shade(L.fabric, 0.8f), 3, 3);
             // The two arm segments meet at (30, 70), which makes the elbow. The head is painted
             // later and covers the upper end.
             c.fill(B(unite(capsule(40, 120, 30, 70, 4), capsule(30, 70, 64, 36, 4))), hex("#8a7f99"));
             fig(c, B, rotated(polygon({{50, 26}, {86, 20}, {102, 58}, {58, 64}}, 6), 76, 42, 0.2f), L.fabric);
             c.fill(B(ellipse(84, 66, 16, 5)), withAlpha(hex("#fff3b0"), 0.9f), B.k(3));
         }}},
        {"hammock", {240, 170, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, unite(roundRect(6, 20, 14, 148, 5), roundRect(220, 20, 14, 148, 5)), L.wood, 3, 4);
             c.fill(B(unite(capsule(13, 30, 60, 80, 1.6f), capsule(227, 30, 180, 80, 1.6f))), hex("#8a7f99"));
             // Cutting away everything above y = 66 leaves the lower part of the ellipse, a bowl
             // that hangs from there down to 120.
             Shape sling = subtract(ellipse(120, 70, 70, 50), roundRect(40, 0, 160, 66, 0));
             fig(c, B, sling, L.fabric, 3, 4);
             // Stripes are cut to the sling, because straight strokes down to y = 120 would stick
             // out where its curve rises at the sides.
             for (float x = 70; x < 180; x += 18) c.fill(B(intersect(capsule(x, 70, x, 120, 2), sling)), shade(L.fabric, 1.25f));
         }}},
        {"curtain", {200, 220, [](Canvas& c, const Box& B, const Look& L) {
             c.fill(B(roundRect(4, 6, 192, 10, 5)), L.wood);
             for (int side = 0; side < 2; ++side) {
                 float x0 = side ? 110 : 14;
                 // The two panels mirror each other: each is 76 wide at the rail and narrows to
                 // about half that at the hem, gathered toward the outer side.
                 Shape drape = polygon({{x0, 14}, {x0 + 76, 14}, {x0 + (side ? 40 : 36), 200}, {x0 + (side ? 76 : 0), 214}}, 6);
                 fig(c, B, drape, L.fabric, 3, 3);
                 // Three folds to a panel, leaning 6 units outward to follow the gathered cloth
                 // and cut to its shape so they end at the hem.
                 for (float x = x0 + 16; x < x0 + 70; x += 18) c.fill(B(intersect(capsule(x, 18, x + (side ? 6 : -6), 200, 1.6f), drape)), shade(L.fabric, 0.8f));
             }
             fig(c, B, unite(roundRect(30, 120, 40, 12, 6), roundRect(130, 120, 40, 12, 6)), L.trim.a > 0 ? L.trim : L.fabric2, 2);
         }}},
        {"toybox", {160, 120, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, circle(50, 40, 18), hex("#f2615c"), 2.5f);
             fig(c, B, circle(104, 34, 14), hex("#5bb6f0"), 2.5f);
             c.fill(B(capsule(76, 30, 92, 4, 2.5f)), hex("#8a7f99"));
             fig(c, B, starShape(92, 6, 10, 5, 5, 1), pal::gold, 2);
             // The chest comes after the balls and the wand, so they seem to stick out of it; the
             // first ball reaches down to y = 58, while the chest begins at 46.
             fig(c, B, roundRect(10, 46, 140, 72, 10), L.fabric, 3, 4);
             c.fill(B(roundRect(10, 46, 140, 14, 7)), shade(L.fabric, 1.2f));
             fig(c, B, heartShape(80, 88, 32), L.fabric2, 2);
         }}},
        {"scratchpost", {120, 200, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(6, 180, 108, 18, 7), L.fabric, 3, 3);
             fig(c, B, roundRect(46, 30, 28, 152, 6), hex("#e6c79a"));
             // Windings run every 11 units from y = 40 to 172, thirteen in all, and stop short of
             // the base at 180.
             for (float y = 40; y < 176; y += 11) c.fill(B(capsule(48, y, 72, y + 4, 1.2f)), hex("#c9a474"));
             fig(c, B, roundRect(16, 16, 88, 18, 9), L.fabric);
             c.fill(B(capsule(90, 34, 90, 70, 1.6f)), hex("#8a7f99"));
             fig(c, B, circle(90, 76, 8), L.trim.a > 0 ? L.trim : hex("#ff6f91"), 2);
         }}},
        {"beanbag", {160, 110, [](Canvas& c, const Box& B, const Look& L) {
             // The ellipses are joined before drawing so the bag gets one contour. Two separate
             // figures would show an outline across the middle.
             Shape bag = unite(ellipse(80, 70, 74, 38), ellipse(64, 40, 40, 32));
             fig(c, B, bag, L.fabric, 3, 4);
             c.fill(B(ellipse(70, 56, 36, 16)), shade(L.fabric, 0.85f));
             c.fill(B(ellipse(56, 30, 14, 8)), withAlpha(pal::white, 0.35f));
         }}},
        {"fairylights", {240, 90, [](Canvas& c, const Box& B, const Look& L) {
             // The cable is the lowest stretch of a circle of radius 200 centred above the box at
             // y = -150, so it sags to y = 50 in the middle.
             c.fill(B(arc(120, -150, 200, 1.6f, 0.95f, 2.19f)), hex("#6f6680"));
             static const char* bulbs[] = {"#ffe066", "#ff8fa8", "#8fd3ff", "#9be58a"};
             for (int i = 0; i < 9; ++i) {
                 // Nine bulbs have eight gaps, hence the division by 8. The angles run from 0.98
                 // to 2.16 and so stay just inside the ends of the cable. These three numbers must
                 // match the arc above.
                 float a = 0.98f + static_cast<float>(i) * (1.18f / 8);
                 float x = 120 + std::cos(a) * 200, y = -150 + std::sin(a) * 200;
                 // With a trim colour the odd bulbs take it and the even ones keep their own;
                 // without one the four bulb colours simply repeat.
                 RGBA col = L.trim.a > 0 && i % 2 ? L.trim : hex(bulbs[i % 4]);
                 // The soft halo goes first so that the bulb stays crisp on top of it.
                 c.fill(B(circle(x, y + 12, 12)), withAlpha(col, 0.3f), B.k(6));
                 fig(c, B, ellipse(x, y + 12, 6, 9), col, 1.5f);
             }
         }}},
        {"cathouse", {180, 180, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(20, 70, 140, 106, 8), L.wood, 3, 4);
             fig(c, B, polygon({{6, 80}, {90, 10}, {174, 80}}, 6), L.fabric, 3, 0);
             c.fill(B(unite(circle(90, 124, 30), roundRect(60, 124, 60, 52, 0))), shade(L.wood, 0.4f));
             // The ears use the same dark tone as the doorway, so the opening reads as a cat's
             // head.
             c.fill(B(unite(polygon({{66, 102}, {72, 86}, {82, 100}}, 2), polygon({{114, 102}, {108, 86}, {98, 100}}, 2))), shade(L.wood, 0.4f));
             fig(c, B, roundRect(66, 80, 48, 16, 4), L.trim.a > 0 ? L.trim : pal::cream, 2);
         }}},
        {"flowerbed", {220, 100, [](Canvas& c, const Box& B, const Look& L) {
             // The seed is a fixed word and does not depend on the skin.
             Dice d("flowers");
             for (int i = 0; i < 9; ++i) {
                 float x = 24 + static_cast<float>(i) * 21, y = d.range(18, 40);
                 c.fill(B(capsule(x, y, x, 64, 2)), hex("#5fb85a"));
                 // Petals go through fabric, second fabric and white in turn, so a skin changes
                 // two flowers out of three.
                 RGBA petal = i % 3 == 0 ? L.fabric : i % 3 == 1 ? L.fabric2 : hex("#ffffff");
                 for (int p = 0; p < 5; ++p) {
                     float a = static_cast<float>(p) * 2 * kPi / 5;
                     c.fill(B(circle(x + std::cos(a) * 7, y + std::sin(a) * 7, 6)), petal);
                 }
                 c.fill(B(circle(x, y, 4.5f)), pal::gold);
             }
             // The planter comes last: stems reach down to y = 64 and it begins at 60, hiding
             // their ends.
             fig(c, B, roundRect(6, 60, 208, 38, 10), L.wood, 3, 4);
         }}},
        {"bench", {220, 120, [](Canvas& c, const Box& B, const Look& L) {
             for (float y : {14.0f, 36.0f}) fig(c, B, roundRect(12, y, 196, 16, 6), L.wood);
             fig(c, B, roundRect(6, 66, 208, 20, 7), L.wood, 3, 4);
             c.fill(B(unite(roundRect(22, 84, 12, 34, 4), roundRect(186, 84, 12, 34, 4))), hex("#6f6680"));
             // These supports are painted over the back slats but also over the seat's upper edge,
             // which joins the two.
             c.fill(B(unite(roundRect(26, 12, 8, 56, 3), roundRect(186, 12, 8, 56, 3))), hex("#6f6680"));
             fig(c, B, roundRect(80, 56, 60, 14, 7), L.fabric, 2);
         }}},
        {"fountain", {200, 180, [](Canvas& c, const Box& B, const Look& L) {
             // Angles beyond pi lie above the centre here, so both arcs are jets rising over the
             // basin. They mirror each other: 1.05 to 1.6 pi on the left, 1.4 to 1.95 pi on the
             // right.
             c.fill(B(unite(arc(100, 60, 36, 3, kPi * 1.05f, kPi * 1.6f), arc(100, 60, 36, 3, kPi * 1.4f, kPi * 1.95f))), withAlpha(hex("#8fd3ff"), 0.9f));
             fig(c, B, roundRect(88, 30, 24, 90, 6), hex("#d3d6de"));
             fig(c, B, ellipse(100, 34, 30, 9), hex("#c7ccd6"), 2.5f);
             // The bowl and its straight rim are joined so that they share one outline; the water
             // and trim are laid on top afterwards.
             fig(c, B, unite(ellipse(100, 140, 94, 30), roundRect(6, 112, 188, 30, 10)), hex("#c7ccd6"), 3, 4);
             c.fill(B(ellipse(100, 124, 80, 16)), hex("#6cc3e8"));
             if (L.trim.a > 0) c.fill(B(roundRect(8, 128, 184, 6, 3)), L.trim);
             c.fill(B(ellipse(70, 120, 14, 4)), withAlpha(pal::white, 0.6f));
         }}},
        {"swing", {180, 240, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, unite(polygon({{6, 238}, {30, 6}, {44, 6}, {22, 238}}, 3), polygon({{174, 238}, {150, 6}, {136, 6}, {158, 238}}, 3)), L.wood, 3, 4);
             fig(c, B, roundRect(20, 4, 140, 14, 6), L.wood);
             // The ropes run on to y = 170, past the seat's top at 166, so the seat painted next
             // covers their ends.
             c.fill(B(unite(capsule(62, 16, 62, 170, 1.6f), capsule(118, 16, 118, 170, 1.6f))), hex("#8a7f99"));
             fig(c, B, roundRect(46, 166, 88, 16, 7), L.fabric, 3, 3);
         }}},
        {"gardenlamp", {90, 240, [](Canvas& c, const Box& B, const Look& L) {
             fig(c, B, roundRect(20, 222, 50, 16, 6), hex("#6f6680"), 3, 3);
             c.fill(B(roundRect(40, 70, 10, 156, 4)), hex("#6f6680"));
             // The glow goes under the lantern, and its soft edge of 10 units makes it fade out
             // around the glass.
             c.fill(B(circle(45, 44, 34)), withAlpha(hex("#fff3b0"), 0.45f), B.k(10));
             fig(c, B, roundRect(22, 28, 46, 44, 8), hex("#fff3b0"), 3);
             fig(c, B, polygon({{14, 30}, {45, 6}, {76, 30}}, 4), L.trim.a > 0 ? L.trim : hex("#6f6680"));
         }}},
    };
    return table;
}

std::string lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, and plain char may be signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// Picks the skin's colours. Pastel and royal are fixed sets, the same for every piece; classic
// chooses two fabrics by the name's hash, so pieces vary while one name keeps its colours within a
// given standard library. Skin 3 wraps round to classic, 5 to royal.
Look lookFor(const std::string& type, int skin) {
    static const RGBA classic[6] = {hex("#5bb6f0"), hex("#ff9f43"), hex("#7dcf6a"), hex("#f2615c"), hex("#3fc1b0"), hex("#ffb84d")};
    std::size_t h = std::hash<std::string>{}(type);
    switch (skin % 3) {
    case 1: // pastel
        return {hex("#ffc6d6"), hex("#bfeee0"), hex("#f1dcc3"), RGBA{0, 0, 0, 0}};
    case 2: // royal
        return {hex("#7a4fd0"), hex("#f4c430"), hex("#7b4a2d"), hex("#f4c430")};
    default:
        // The remainder and the quotient of the same hash pick the two fabrics. A hash of 20 gives
        // entry 2 and (3 + 1) % 6 = 4.
        return {classic[h % 6], classic[(h / 6 + 1) % 6], pal::wood, RGBA{0, 0, 0, 0}};
    }
}

} // namespace

Insets paintFurniture(Canvas& c, const Art& a) {
    std::string type = lower(a.str("type", "sofa"));
    const auto& table = pieces();
    auto it = table.find(type);
    if (it == table.end()) {
        // Unknown names take the first piece whose name they contain, else a sofa.
        it = table.find("sofa");
        for (auto p = table.begin(); p != table.end(); ++p) {
            if (type.find(p->first) != std::string::npos) it = p;
        }
    }
    const Piece& piece = it->second;
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    float margin = std::min(W, H) * 0.04f;
    // The tighter direction decides the scale, so the piece keeps its proportions and stays inside
    // the margins. A 240 by 240 canvas with the 240 by 120 sofa has margins of 9.6 and a scale of
    // min(0.92, 1.84) = 0.92.
    float s = std::min((W - 2 * margin) / piece.w, (H - 2 * margin) / piece.h);
    // Centred across, but set against the bottom margin, so pieces of different heights share a
    // floor. For that sofa oy is 240 - 9.6 - 110.4 = 120, which puts its floor at 230.4.
    Box B{s, (W - piece.w * s) / 2, H - margin - piece.h * s};
    piece.draw(c, B, lookFor(type, a.integer("skin", 0)));
    return {};
}

} // namespace artgen
