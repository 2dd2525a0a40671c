// Screen widgets: buttons, panels and bars (nine-slice), page dots, text
// pictures, letter icons, switches, bubble pointers, the tutorial arrow and the
// small icons of tabs and the capsule machine.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

// Paints the interface pictures, each from a Canvas for the size and an Art for its options. Most
// painters derive a unit s from the canvas size, build shapes in that unit and stack them from
// shadow and outline up to the highlights. The returned Insets tell how the picture may be
// stretched: buttons without text, panels without a tail and the two bar pictures return slice
// borders, and the others return an empty value. Those borders are worked out from the same radii
// and line widths as the shapes, so a change to one has to be carried into the other.
constexpr float kPi = 3.14159265f;

float W(const Canvas& c) { return static_cast<float>(c.width()); }
float H(const Canvas& c) { return static_cast<float>(c.height()); }
// The shorter side sets the scale, so a drawing placed around the centre fits a canvas that is not
// square.
float unitOf(const Canvas& c, float design) { return std::min(W(c), H(c)) / design; }

void fitText(Canvas& c, const std::string& text, float cx, float cy, float px, float maxWidth, RGBA colour, RGBA outline,
             int outlineWidth) {
    float w = c.textWidth(text, px);
    // Text is shrunk to fit but not enlarged: 200 wide at size 30 with 150 allowed becomes size
    // 22.5. The test for w > 0 keeps empty text from dividing by zero when maxWidth is negative.
    if (w > maxWidth && w > 0) px *= maxWidth / w;
    c.text(text, cx, cy, px, colour, outline, outlineWidth);
}

void musicNote(Canvas& c, float cx, float cy, float s, RGBA col) {
    c.fill(unite(ellipse(cx - 12 * s, cy + 14 * s, 8 * s, 6.5f * s), ellipse(cx + 12 * s, cy + 8 * s, 8 * s, 6.5f * s)), col);
    c.fill(unite(capsule(cx - 5 * s, cy + 13 * s, cx - 5 * s, cy - 16 * s, 2.6f * s), capsule(cx + 19 * s, cy + 7 * s, cx + 19 * s, cy - 22 * s, 2.6f * s)),
           col);
    // The beam's ends at -7.6 and 21.6 are the outer edges of the stems, whose centres are at -5
    // and 19 with a radius of 2.6. Moving a stem means moving the beam with it.
    c.fill(polygon({{cx - 7.6f * s, cy - 18 * s}, {cx + 21.6f * s, cy - 25 * s}, {cx + 21.6f * s, cy - 16 * s}, {cx - 7.6f * s, cy - 9 * s}}, 1 * s), col);
}

void speaker(Canvas& c, float cx, float cy, float s, RGBA col, bool waves) {
    c.fill(polygon({{cx - 20 * s, cy - 8 * s}, {cx - 10 * s, cy - 8 * s}, {cx + 4 * s, cy - 20 * s}, {cx + 4 * s, cy + 20 * s}, {cx - 10 * s, cy + 8 * s},
                    {cx - 20 * s, cy + 8 * s}},
                   2 * s),
           col);
    if (!waves) return;
    c.fill(arc(cx + 4 * s, cy, 10 * s, 2.4f * s, -0.8f, 0.8f), col);
    c.fill(arc(cx + 4 * s, cy, 19 * s, 2.4f * s, -0.8f, 0.8f), col);
}

} // namespace

Insets paintButton(Canvas& c, const Art& a) {
    // w / 180 * 2.5 equals w / 72, so s is the shorter side divided by 72.
    float w = W(c), h = H(c), s = std::min(h / 72.0f, w / 180.0f * 2.5f);
    RGBA col = namedColour(a.str("color", "green"), pal::green);
    bool pressed = a.integer("pressed", 0) != 0;
    float r = std::min(a.num("radius", 24) * s, h / 2 - 4 * s);
    // Pressing moves the face down and thins the lip while the foot stays at h - 4 * s. At s = 1
    // and h = 72 the face spans 2 to 62 when up and 5 to 66 when pressed, so the two pictures can
    // be swapped in place.
    float lip = pressed ? 2 * s : 6 * s, top = pressed ? 5 * s : 2 * s;
    RGBA face = pressed ? shade(col, 0.9f) : col;
    Shape outer = roundRect(3 * s, top, w - 6 * s, h - top - 4 * s, r);
    c.shadow(outer, 3 * s, 3 * s, 0.2f);
    c.fill(grow(outer, 2.5f * s), shade(col, 0.5f));
    c.fill(outer, shade(col, 0.72f));
    Shape body = roundRect(3 * s, top, w - 6 * s, h - top - 4 * s - lip, r);
    c.fill(body, vgrad(shade(face, 1.18f), top, shade(face, 0.96f), h - lip));
    c.fill(intersect(body, roundRect(3 * s + r * 0.5f, top + 4 * s, w - 6 * s - r, (h - lip) * 0.28f, r * 0.5f)),
           withAlpha(pal::white, 0.35f), 2 * s);
    if (std::string t = a.str("text"); !t.empty()) {
        // The text is centred on the face without the lip, so it moves down with a pressed button.
        // The picture is returned without slices, as stretching the middle would distort the
        // letters.
        fitText(c, t, w / 2, top + (h - top - lip - 4 * s) / 2, (h - lip) * 0.42f, w - 2 * r, pal::white, shade(col, 0.45f),
                std::max(1, static_cast<int>(2 * s)));
        return {};
    }
    // The slices keep every rounded corner, the lip and the outline whole.
    int side = static_cast<int>(std::ceil(3 * s + 2.5f * s + r));
    int bottom = static_cast<int>(std::ceil(4 * s + lip + r));
    int topInset = static_cast<int>(std::ceil(top + r));
    return {true, side, bottom, side, topInset};
}

Insets paintPanel(Canvas& c, const Art& a) {
    // s does not go below 1, so panels with a side under 96 keep the full width of edge and
    // corners.
    float w = W(c), h = H(c), s = std::max(1.0f, std::min(w, h) / 96.0f);
    RGBA fill = namedColour(a.str("color", "cream"), pal::cream);
    RGBA edge = namedColour(a.str("edge", "#e8b98a"), hex("#e8b98a"));
    float alpha = a.num("alpha", 1);
    float r = a.num("radius", 22) * s;
    float line = a.num("line", 4) * s;
    std::string tail = a.str("tail");
    Shape box = roundRect(4 * s, 3 * s, w - 8 * s, h - (tail.empty() ? 9 : 22) * s, r);
    if (!tail.empty()) {
        // A callout pointing down at what it describes.
        float tx = tail == "left" ? w * 0.22f : tail == "right" ? w * 0.78f : w * 0.5f;
        // The tail starts at h - 24 * s, 5 * s above the box's lower edge, so the two join into
        // one shape and the edge line runs around both without a seam.
        box = unite(box, polygon({{tx - 14 * s, h - 24 * s}, {tx + 14 * s, h - 24 * s}, {tx, h - 5 * s}}, 2 * s));
    }
    if (alpha >= 0.99f) c.shadow(box, 4 * s, 4 * s, 0.18f);
    c.fill(box, edge);
    Shape inner = grow(box, -line);
    c.fill(inner, fill);
    if (a.integer("stitch", 0) != 0) {
        // Two insets of the same shape, 1.5 * s apart, leave a thin ring that follows the panel's
        // corners.
        Shape stitch = subtract(grow(inner, -4 * s), grow(inner, -5.5f * s));
        c.fill(stitch, withAlpha(edge, 0.6f));
    }
    // Fading comes last and acts on the finished picture. Making each colour see-through instead
    // would let the edge colour show through the fill on top of it.
    if (alpha < 0.99f) c.fade(alpha); // see-through panels such as toasts
    // A tail must keep its shape and place, so a callout is not sliced.
    if (!tail.empty()) return {};
    int side = static_cast<int>(std::ceil(r + line + 4 * s));
    return {true, side, side + static_cast<int>(6 * s), side, side};
}

Insets paintBar(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), s = h / 32.0f;
    RGBA edge = namedColour(a.str("color", "#6b4f7a"), hex("#6b4f7a"));
    Shape frame = roundRect(1 * s, 1 * s, w - 2 * s, h - 2 * s, h / 2 - s);
    c.fill(frame, edge);
    // This inset gives the same outline as the shape in paintBarFill: 1 + 3.5 is its 4.5 * s
    // margin. Change them together, or the fill no longer sits exactly in the track.
    Shape track = grow(frame, -3.5f * s);
    c.fill(track, vgrad(shade(edge, 0.6f), 0, shade(edge, 0.85f), h));
    c.fill(intersect(track, roundRect(0, h * 0.62f, w, h, 0)), withAlpha(pal::white, 0.08f));
    int side = static_cast<int>(std::ceil(h / 2));
    // The upper and lower borders are one less than half the height rounded up, so that a middle
    // row remains: at h = 32 they take 15 each and leave 2 rows, where 16 each would leave none.
    return {true, side, side - 1, side, side - 1};
}

Insets paintBarFill(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), s = h / 32.0f;
    RGBA col = namedColour(a.str("color", "gold"), pal::gold);
    Shape fill = roundRect(4.5f * s, 4.5f * s, w - 9 * s, h - 9 * s, h / 2 - 4.5f * s);
    c.fill(fill, vgrad(shade(col, 1.25f), 4 * s, shade(col, 0.88f), h - 4 * s));
    c.fill(intersect(fill, roundRect(8 * s, 6.5f * s, w - 16 * s, (h - 13 * s) * 0.35f, 3 * s)), withAlpha(pal::white, 0.5f), 1.5f * s);
    int side = static_cast<int>(std::ceil(h / 2));
    return {true, side, side - 1, side, side - 1};
}

Insets paintDot(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), r = std::min(w, h) / 2;
    bool on = a.integer("on", 1) != 0;
    // The state picks just the default colour. With a colour given, the two states differ by the
    // highlight alone.
    RGBA col = namedColour(a.str("color", on ? "#ff8fa8" : "#d8d0e2"), pal::pink);
    c.fill(circle(w / 2, h / 2, r - 1), shade(col, 0.7f));
    c.fill(circle(w / 2, h / 2, r - 2.5f), col);
    if (on) c.fill(circle(w / 2 - r * 0.25f, h / 2 - r * 0.25f, r * 0.3f), withAlpha(pal::white, 0.7f));
    return {};
}

Insets paintLabel(Canvas& c, const Art& a) {
    float w = W(c), h = H(c);
    RGBA col = namedColour(a.str("color", "white"), pal::white);
    RGBA edge = namedColour(a.str("edge", "#7a4f9a"), hex("#7a4f9a"));
    fitText(c, a.str("text", "?"), w / 2, h / 2, h * 0.62f, w - 8, col, edge, std::max(2, static_cast<int>(h / 16)));
    return {};
}

Insets paintIcon(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), r = std::min(w, h) / 2 - 3;
    RGBA col = namedColour(a.str("color", "purple"), pal::purple);
    c.figure(circle(w / 2, h / 2, r), vgrad(shade(col, 1.2f), 0, shade(col, 0.9f), h), shade(col, 0.55f), r * 0.08f, r * 0.08f);
    std::string t = a.str("text", "?");
    // size() counts bytes, so a single letter stored in several bytes also takes the smaller
    // factor. The width limit of 1.6 * r keeps the text inside the disc, which is 2 * r wide.
    fitText(c, t, w / 2, h / 2, r * (t.size() > 1 ? 0.9f : 1.2f), r * 1.6f, pal::white, shade(col, 0.45f), std::max(1, static_cast<int>(r / 16)));
    return {};
}

Insets paintToggle(Canvas& c, const Art& a) {
    float s = unitOf(c, 80), cx = W(c) / 2, cy = H(c) / 2;
    bool on = a.integer("on", 1) != 0;
    RGBA plate = on ? hex("#7dcf6a") : hex("#b9b4c4");
    c.figure(circle(cx, cy, 36 * s), vgrad(shade(plate, 1.2f), cy - 36 * s, shade(plate, 0.9f), cy + 36 * s), shade(plate, 0.55f), 2.5f * s, 3 * s);
    if (a.str("what", "music") == "music") {
        musicNote(c, cx - 2 * s, cy, s, pal::white);
    } else {
        // The speaker loses its waves when off, while the note looks the same in both states and
        // relies on the grey plate and the slash.
        speaker(c, cx + 2 * s, cy, s, pal::white, on);
    }
    if (!on) {
        // The slash ends about 31 * s from the centre, and with its radius of 4.5 * s it just
        // stays within the disc of 36 * s. It comes last so that it crosses the symbol.
        c.fill(capsule(cx - 22 * s, cy - 22 * s, cx + 22 * s, cy + 22 * s, 4.5f * s), hex("#f2615c"));
    }
    return {};
}

Insets paintMarker(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), s = unitOf(c, 40);
    RGBA col = namedColour(a.str("color", "white"), pal::white);
    Shape tail = polygon({{4 * s, 4 * s}, {w - 6 * s, 4 * s}, {w * 0.3f, h - 4 * s}}, 2 * s);
    c.figure(tail, col, 2.5f * s, 2 * s);
    return {};
}

Insets paintHand(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), s = h / 64.0f;
    RGBA col = namedColour(a.str("color", "#ffb84d"), hex("#ffb84d"));
    if (a.integer("down", 0) != 0) {
        // Pointing down at what the tutorial asks for, its tip at the bottom edge.
        s = w / 64.0f;
        Shape shaft = roundRect(w / 2 - 9 * s, 4 * s, 18 * s, h - 40 * s, 9 * s);
        Shape head = polygon({{w / 2 - 26 * s, h - 44 * s}, {w / 2, h - 4 * s}, {w / 2 + 26 * s, h - 44 * s}}, 4 * s);
        c.figure(unite(shaft, head), vgrad(shade(col, 1.2f), 0, shade(col, 0.9f), h), shade(col, 0.55f), 3 * s, 3 * s);
        // Dots stop 60 * s before the end, clear of the head that begins at 44 * s. A 64 by 160
        // picture gets them at 20, 42, 64 and 86; one no taller than 80 * s gets none.
        for (float y = 20 * s; y < h - 60 * s; y += 22 * s) c.fill(circle(w / 2, y, 3.5f * s), withAlpha(pal::white, 0.7f));
        return {};
    }
    // An arrow from the left edge (the pivot) to the right, for "drag from here to there".
    Shape shaft = roundRect(4 * s, h / 2 - 9 * s, w - 40 * s, 18 * s, 9 * s);
    Shape head = polygon({{w - 44 * s, h / 2 - 26 * s}, {w - 4 * s, h / 2}, {w - 44 * s, h / 2 + 26 * s}}, 4 * s);
    Shape arrow = unite(shaft, head);
    c.figure(arrow, vgrad(shade(col, 1.2f), 0, shade(col, 0.9f), h), shade(col, 0.55f), 3 * s, 3 * s);
    for (float x = 20 * s; x < w - 60 * s; x += 22 * s) c.fill(circle(x, h / 2, 3.5f * s), withAlpha(pal::white, 0.7f));
    return {};
}

Insets paintWheelPointer(Canvas& c, const Art& a) {
    // The hub sits exactly at the picture's centre (the point the pointer
    // turns about) and the tip reaches the top edge: it points at one slice.
    float w = W(c), h = H(c), s = unitOf(c, 200), cx = w / 2, cy = h / 2;
    RGBA col = namedColour(a.str("color", "#e8743b"), hex("#e8743b"));
    // The base of the tip lies at 40 * s above the centre, inside the hub's radius of 46 * s, so
    // the union has no gap.
    Shape tip = polygon({{cx - 30 * s, cy - 40 * s}, {cx, 6 * s}, {cx + 30 * s, cy - 40 * s}}, 3 * s);
    Shape hub = circle(cx, cy, 46 * s);
    c.figure(unite(tip, hub), vgrad(shade(col, 1.2f), 0, shade(col, 0.88f), h), shade(col, 0.55f), 3 * s, 3 * s);
    c.fill(circle(cx, cy, 16 * s), withAlpha(pal::white, 0.9f));
    return {};
}

Insets paintCamera(Canvas& c, const Art& a) {
    float s = unitOf(c, 64), cx = W(c) / 2, cy = H(c) / 2;
    RGBA col = namedColour(a.str("color", "#5bb6f0"), pal::blue);
    Shape body = unite(roundRect(cx - 26 * s, cy - 14 * s, 52 * s, 36 * s, 8 * s), roundRect(cx - 10 * s, cy - 22 * s, 20 * s, 12 * s, 4 * s));
    c.figure(body, vgrad(shade(col, 1.2f), cy - 22 * s, shade(col, 0.85f), cy + 22 * s), shade(col, 0.5f), 2.5f * s, 2.5f * s);
    c.fill(circle(cx, cy + 4 * s, 12 * s), pal::white);
    c.fill(circle(cx, cy + 4 * s, 8.5f * s), hex("#3b3047"));
    c.fill(circle(cx - 3 * s, cy + 1 * s, 2.8f * s), withAlpha(pal::white, 0.8f));
    c.fill(circle(cx + 18 * s, cy - 7 * s, 2.8f * s), hex("#ffe066"));
    return {};
}

Insets paintBell(Canvas& c, const Art& a) {
    float s = unitOf(c, 64), cx = W(c) / 2, cy = H(c) / 2;
    bool on = a.integer("on", 1) != 0;
    RGBA col = on ? pal::gold : hex("#c9c3d3");
    // The straight sides start at the middle of the ellipse, where it is widest, so the dome runs
    // into them without a step. The rim then hides the ellipse's lower end.
    Shape bell = unite(unite(ellipse(cx, cy - 4 * s, 18 * s, 20 * s), roundRect(cx - 18 * s, cy - 4 * s, 36 * s, 18 * s, 2 * s)),
                       roundRect(cx - 25 * s, cy + 10 * s, 50 * s, 8 * s, 4 * s));
    c.figure(unite(bell, circle(cx, cy - 25 * s, 4 * s)), vgrad(shade(col, 1.3f), cy - 24 * s, shade(col, 0.85f), cy + 18 * s), shade(col, 0.55f),
             2.5f * s, 2.5f * s);
    c.figure(circle(cx, cy + 21 * s, 5 * s), shade(col, 0.8f), 2 * s, 0);
    c.fill(ellipse(cx - 8 * s, cy - 8 * s, 3.5f * s, 8 * s), withAlpha(pal::white, 0.5f));
    if (on) {
        c.fill(arc(cx, cy - 4 * s, 26 * s, 1.8f * s, -2.6f, -2.0f), pal::gold);
        c.fill(arc(cx, cy - 4 * s, 26 * s, 1.8f * s, -1.1f, -0.5f), pal::gold);
    }
    return {};
}

Insets paintCapsule(Canvas& c, const Art& a) {
    float s = unitOf(c, 96), cx = W(c) / 2, cy = H(c) / 2, r = 40 * s;
    RGBA col = namedColour(a.str("color", "pink"), pal::pink);
    Shape ball = circle(cx, cy, r);
    c.shadow(ball, 4 * s, 4 * s);
    c.fill(grow(ball, 3 * s), shade(col, 0.55f));
    c.fill(ball, vgrad(pal::white, cy, hex("#e6e1ee"), cy + r));
    // The lower half's white already fills the ball, and the coloured half is cut from the same
    // ball so that both share one edge. The seam is drawn afterwards to cover the line where they
    // meet.
    c.fill(intersect(ball, roundRect(cx - r, cy - r, 2 * r, r, 0)), vgrad(shade(col, 1.25f), cy - r, col, cy));
    c.fill(capsule(cx - r, cy, cx + r, cy, 2.5f * s), shade(col, 0.6f));
    c.fill(ellipse(cx - 14 * s, cy - 20 * s, 10 * s, 6 * s), withAlpha(pal::white, 0.6f), 2 * s);
    // It is the presence of the option that counts here, not its value.
    if (a.has("star")) drawSparkle(c, cx + 24 * s, cy - 26 * s, 12 * s, pal::gold);
    return {};
}

Insets paintMachine(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), s = std::min(w / 240.0f, h / 300.0f), cx = w / 2;
    RGBA col = namedColour(a.str("color", "red"), pal::red);
    float top = (h - 300 * s) / 2;
    // The 300 unit drawing is centred in height: on a 240 by 400 canvas s is 1, top is 50 and
    // Y(100) is 150.
    auto Y = [&](float v) { return top + v * s; };
    // Glass dome with capsules, the body with its knob and the outlet.
    Shape dome = circle(cx, Y(100), 86 * s);
    Shape body = roundRect(cx - 96 * s, Y(150), 192 * s, 140 * s, 22 * s);
    c.shadow(unite(dome, body), 5 * s, 6 * s);
    c.fill(grow(dome, 4 * s), hex("#8c86a0"));
    c.fill(dome, withAlpha(hex("#dff3ff"), 0.95f));
    static const char* balls[] = {"pink", "blue", "gold", "green", "purple", "orange", "sky", "red"};
    Dice d("machine");
    for (int i = 0; i < 11; ++i) {
        float bx = cx + d.range(-60, 60) * s, by = Y(d.range(96, 150));
        float br = 17 * s;
        RGBA bc = namedColour(balls[i % 8], pal::pink);
        // Cutting each ball to the dome keeps it behind the glass. Its outline is grown from the
        // cut shape, so it passes the dome by at most 1.5 * s, within the 4 * s rim.
        Shape b = intersect(circle(bx, by, br), dome);
        c.fill(grow(b, 1.5f * s), shade(bc, 0.6f));
        c.fill(b, vgrad(shade(bc, 1.2f), by - br, pal::white, by + br));
    }
    c.fill(intersect(dome, ellipse(cx - 40 * s, Y(60), 22 * s, 36 * s)), withAlpha(pal::white, 0.55f), 6 * s);
    c.fill(grow(body, 3.5f * s), shade(col, 0.5f));
    // The body is filled after the balls and hides the dome below Y(150), so they look heaped
    // inside the machine. The collar that follows covers the joint.
    c.fill(body, vgrad(shade(col, 1.15f), Y(150), shade(col, 0.85f), Y(290)));
    c.fill(roundRect(cx - 104 * s, Y(142), 208 * s, 18 * s, 9 * s), shade(col, 0.7f));
    c.figure(circle(cx - 36 * s, Y(210), 26 * s), pal::white, 3 * s, 0);
    c.fill(roundRect(cx - 40 * s, Y(188), 8 * s, 44 * s, 4 * s), hex("#d6d0e0"));
    c.figure(roundRect(cx + 20 * s, Y(236), 56 * s, 40 * s, 10 * s), hex("#3b3047"), 3 * s, 0);
    c.figure(roundRect(cx + 32 * s, Y(182), 34 * s, 24 * s, 6 * s), pal::gold, 2 * s, 0);
    c.fill(roundRect(cx + 46 * s, Y(186), 6 * s, 16 * s, 3 * s), hex("#7a5a00"));
    if (a.integer("stars", 0) != 0) {
        drawSparkle(c, cx + 80 * s, Y(30), 16 * s, pal::gold);
        drawSparkle(c, cx - 88 * s, Y(150), 12 * s, pal::gold);
    }
    return {};
}

Insets paintRing(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), r = std::min(w, h) / 2 - 4, s = r / 56;
    RGBA col = namedColour(a.str("color", "#e8b98a"), hex("#e8b98a"));
    if (a.integer("plain", 0) != 0) {
        // A see-through ring that frames what lies under it (the tutorial guide's).
        c.fill(arc(w / 2, h / 2, r - 4 * s, 6 * s, 0, 2 * kPi), col);
        return {};
    }
    c.fill(circle(w / 2, h / 2, r), withAlpha(pal::white, 0.75f));
    for (int i = 0; i < 24; ++i) {
        // Each of the 24 steps is 15 degrees and each dash 9, which leaves gaps of 6 degrees and
        // closes the circle evenly. Changing the count means changing the divisor 12 as well.
        float a0 = static_cast<float>(i) * kPi / 12, a1 = a0 + kPi / 20;
        c.fill(arc(w / 2, h / 2, r - 3 * s, 3 * s, a0, a1), col);
    }
    c.fill(unite(capsule(w / 2 - 16 * s, h / 2, w / 2 + 16 * s, h / 2, 5 * s), capsule(w / 2, h / 2 - 16 * s, w / 2, h / 2 + 16 * s, 5 * s)), col);
    return {};
}

} // namespace artgen
