// Story art: the pictures of illustrated scenes and the girl who speaks in the
// dialogue scenes.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

// Paints whole pictures by stacking shapes from back to front, so a later fill covers an earlier
// one and the order of the calls is part of the picture. paintIllustration picks a scene by the
// art's theme, has one helper draw it on a spare canvas and rounds the corners before laying it
// over the target; paintGirl draws straight onto the target. Each picture works in a unit s, the
// smaller ratio of real to design size, so figures keep their proportions while backgrounds
// stretch to W and H. Three of the scenes share sittingCat for their cats.
constexpr float kPi = 3.14159265f;

// by is the ground line: the body's lower edge lands on it and the ears end about 74 * s above, so
// callers place a cat by its feet and size it from that height.
void sittingCat(Canvas& c, float cx, float by, float s, RGBA fur) {
    c.fill(ellipse(cx, by - 22 * s, 20 * s, 22 * s), fur);
    c.fill(circle(cx, by - 50 * s, 15 * s), fur);
    c.fill(unite(polygon({{cx - 14 * s, by - 56 * s}, {cx - 11 * s, by - 74 * s}, {cx - 2 * s, by - 62 * s}}, 1.5f * s),
                 polygon({{cx + 14 * s, by - 56 * s}, {cx + 11 * s, by - 74 * s}, {cx + 2 * s, by - 62 * s}}, 1.5f * s)),
           fur);
    c.fill(arc(cx + 22 * s, by - 14 * s, 12 * s, 4 * s, -kPi * 0.6f, kPi * 0.5f), fur);
}

void diary(Canvas& c, float W, float H) {
    float s = std::min(W / 600.0f, H / 400.0f);
    c.fill(roundRect(0, 0, W, H, 0), vgrad(hex("#b07a4c"), 0, hex("#8a5a3c"), H));
    for (float y = 30 * s; y < H; y += 70 * s) c.fill(roundRect(0, y, W, 3 * s, 0), withAlpha(hex("#6e4a33"), 0.5f));
    // The open book.
    Shape cover = roundRect(60 * s, 40 * s, W - 120 * s, H - 70 * s, 14 * s);
    c.figure(cover, hex("#7a4f9a"), 3 * s, 8 * s);
    // The pages mirror each other about W / 2. At 600 by 400, s is 1, the left page spans 76 to
    // 296 and the right one 304 to 524; the strip filled after them covers the gap of 8 as the
    // fold.
    Shape left = roundRect(76 * s, 52 * s, W / 2 - 80 * s, H - 96 * s, 8 * s);
    Shape right = roundRect(W / 2 + 4 * s, 52 * s, W / 2 - 80 * s, H - 96 * s, 8 * s);
    c.fill(left, hex("#fff6e0"));
    c.fill(right, hex("#fffaf0"));
    c.fill(roundRect(W / 2 - 4 * s, 52 * s, 8 * s, H - 96 * s, 3 * s), withAlpha(hex("#d9c6a5"), 0.8f));
    for (int i = 0; i < 7; ++i) {
        float y = 90 * s + static_cast<float>(i) * 34 * s;
        // The third and sixth lines end short, like the end of a paragraph. At 600 by 400 a full
        // line is 162 long and runs from 324 to 486, inside the page edge at 524.
        float len = (i % 3 == 2 ? 0.6f : 0.9f) * (W / 2 - 120 * s);
        c.fill(capsule(W / 2 + 24 * s, y, W / 2 + 24 * s + len, y, 2 * s), withAlpha(hex("#8c7a9a"), 0.55f));
    }
    // A photo of a cat taped on the left page, and a pressed flower.
    float px = 110 * s, py = 80 * s, pw = 170 * s, ph = 130 * s;
    c.figure(rotated(roundRect(px, py, pw, ph, 4 * s), px + pw / 2, py + ph / 2, -0.08f), hex("#ffffff"), 1.5f * s, 3 * s);
    // Print and window turn about the same centre, so the white border stays parallel to the
    // picture. The tape turns about its own centre instead.
    c.fill(rotated(roundRect(px + 10 * s, py + 10 * s, pw - 20 * s, ph - 30 * s, 2 * s), px + pw / 2, py + ph / 2, -0.08f), hex("#e9d8b8"));
    sittingCat(c, px + pw / 2, py + ph - 22 * s, 1.1f * s, hex("#8a6a55"));
    c.fill(rotated(roundRect(px + pw / 2 - 30 * s, py - 10 * s, 60 * s, 20 * s, 2 * s), px + pw / 2, py, -0.08f), withAlpha(hex("#fff3b0"), 0.8f));
    for (int p = 0; p < 5; ++p) {
        float ang = static_cast<float>(p) * 2 * kPi / 5;
        // Petals of radius 9 on a ring of 12 overlap their neighbours, and the gold centre filled
        // afterwards hides the hole left in the middle.
        c.fill(circle(190 * s + std::cos(ang) * 12 * s, 290 * s + std::sin(ang) * 12 * s, 9 * s), hex("#ff9fb8"));
    }
    c.fill(circle(190 * s, 290 * s, 6 * s), pal::gold);
    c.fill(capsule(190 * s, 300 * s, 214 * s, 336 * s, 2 * s), hex("#6cc35a"));
}

// The photo in Grandma's diary: a little house full of cats, in a white
// print border (portrait, the diary page's shape).
void housePhoto(Canvas& c, float W, float H) {
    float s = std::min(W / 240.0f, H / 300.0f);
    c.fill(roundRect(0, 0, W, H, 6 * s), hex("#fffdf6"));
    float px = 14 * s, py = 14 * s, pw = W - 28 * s, ph = H - 56 * s;
    // The scene gets its own canvas of the same size, so coordinates match c and keepInside can
    // trim it to the picture window without cutting the white paper already on c.
    Canvas pic(c.width(), c.height());
    pic.fill(roundRect(px, py, pw, ph, 0), vgrad(hex("#9fd8f5"), py, hex("#dff3fb"), py + ph * 0.6f));
    pic.fill(ellipse(px + pw * 0.25f, py + ph * 0.16f, 26 * s, 10 * s), withAlpha(pal::white, 0.9f));
    pic.fill(roundRect(px, py + ph * 0.78f, pw, ph * 0.22f, 0), hex("#8fd07a"));
    // The house: walls, roof, door and two windows, each with a cat looking out.
    float hx = px + pw * 0.5f, wallTop = py + ph * 0.42f, wallBottom = py + ph * 0.82f, half = pw * 0.34f;
    pic.figure(roundRect(hx - half, wallTop, 2 * half, wallBottom - wallTop, 4 * s), hex("#f6d9a8"), 2 * s, 2 * s);
    pic.figure(polygon({{hx - half - 12 * s, wallTop + 2 * s}, {hx, py + ph * 0.18f}, {hx + half + 12 * s, wallTop + 2 * s}}, 4 * s),
               hex("#e0703a"), 2 * s, 2 * s);
    pic.fill(roundRect(hx - 12 * s, wallBottom - 40 * s, 24 * s, 40 * s, 8 * s), hex("#a0643c"));
    const RGBA furs[] = {hex("#615b6b"), hex("#f7a85e"), hex("#f2f0ea"), hex("#c98f5a"), hex("#8a6a55")};
    for (int k = 0; k < 2; ++k) {
        float wx = hx + (k == 0 ? -1.0f : 1.0f) * half * 0.55f, wy = wallTop + 34 * s;
        pic.figure(roundRect(wx - 18 * s, wy - 16 * s, 36 * s, 32 * s, 4 * s), hex("#bfe6f7"), 2 * s, 0);
        // At scale 0.42 a cat is about 31 units tall, which just fits the 32 unit window with its
        // feet on the lower edge; a larger one would cover the frame.
        sittingCat(pic, wx, wy + 16 * s, 0.42f * s, furs[k]);
    }
    // One on the roof and three in front of the door.
    sittingCat(pic, hx + half * 0.45f, py + ph * 0.36f, 0.45f * s, furs[2]);
    sittingCat(pic, hx - half * 0.75f, wallBottom + 14 * s, 0.6f * s, furs[3]);
    sittingCat(pic, hx + half * 0.8f, wallBottom + 16 * s, 0.65f * s, furs[4]);
    sittingCat(pic, hx - half * 0.05f - 40 * s, wallBottom + 20 * s, 0.5f * s, furs[1]);
    pic.keepInside(roundRect(px, py, pw, ph, 0));
    c.over(pic);
    c.fill(unite(capsule(24 * s, H - 28 * s, W * 0.55f, H - 28 * s, 1.5f * s), capsule(24 * s, H - 18 * s, W * 0.4f, H - 18 * s, 1.5f * s)),
           hex("#e3dcea"));
}

// Grandma's diary closed: the purple cover of the open book, a strap and a paw.
void closedDiary(Canvas& c, float W, float H) {
    float s = std::min(W / 220.0f, H / 280.0f);
    Shape cover = roundRect(8 * s, 6 * s, W - 16 * s, H - 14 * s, 14 * s);
    c.figure(cover, hex("#7a4f9a"), 3 * s, 6 * s);
    c.fill(roundRect(8 * s, 6 * s, 18 * s, H - 14 * s, 8 * s), withAlpha(hex("#5e3a7c"), 0.9f));
    c.fill(roundRect(W - 40 * s, H * 0.42f, 32 * s, 34 * s, 6 * s), hex("#c98f5a"));
    float cx = W * 0.52f, cy = H * 0.45f;
    c.fill(ellipse(cx, cy + 10 * s, 22 * s, 18 * s), hex("#f3d9a0"));
    for (int t = 0; t < 4; ++t)
        c.fill(circle(cx + (static_cast<float>(t) - 1.5f) * 15 * s, cy - 18 * s - (t == 1 || t == 2 ? 6 * s : 0), 8 * s),
               hex("#f3d9a0"));
}

void street(Canvas& c, float W, float H) {
    float s = std::min(W / 600.0f, H / 400.0f);
    c.fill(roundRect(0, 0, W, H, 0), vgrad(hex("#ffb88a"), 0, hex("#ffe3c2"), H * 0.6f));
    c.fill(circle(W * 0.75f, H * 0.3f, 40 * s), hex("#fff0b0"));
    static const char* walls[] = {"#e8b98a", "#d99a8b", "#c9d6a0", "#b9c6e0", "#e6c79a"};
    Dice d("street");
    float x = 0;
    for (int i = 0; x < W; ++i) {
        // Width is drawn before height, so swapping the two calls changes which draw each one
        // gets. top is measured up from the pavement line at 0.78 * H, which gives houses of
        // different heights one common base.
        float bw = d.range(90, 130) * s, bh = d.range(150, 230) * s, top = H * 0.78f - bh;
        RGBA wall = hex(walls[i % 5]);
        c.fill(roundRect(x, top, bw - 4 * s, bh, 4 * s), wall);
        c.fill(polygon({{x - 6 * s, top + 2 * s}, {x + bw / 2, top - 40 * s}, {x + bw + 2 * s, top + 2 * s}}, 2 * s), shade(wall, 0.7f));
        // A row may start just above 0.7 * H and still end over the pavement, since its 30 * s is
        // at most 0.075 * H. At the narrowest width, 90, the two columns cover 16 to 40 and 42 to
        // 66, so they nearly touch.
        for (float wy = top + 24 * s; wy < H * 0.7f; wy += 54 * s) {
            c.fill(roundRect(x + 16 * s, wy, 24 * s, 30 * s, 3 * s), hex("#ffe9a8"));
            c.fill(roundRect(x + bw - 48 * s, wy, 24 * s, 30 * s, 3 * s), hex("#ffe9a8"));
        }
        x += bw;
    }
    c.fill(roundRect(0, H * 0.78f, W, H * 0.22f, 0), hex("#a9a2b8"));
    for (float cx = 10 * s; cx < W; cx += 40 * s) c.fill(roundRect(cx, H * 0.84f, 30 * s, 10 * s, 4 * s), withAlpha(hex("#8c869c"), 0.8f));
    // A lamp post and a stray cat waiting under it.
    c.fill(roundRect(W * 0.3f - 4 * s, H * 0.3f, 8 * s, H * 0.5f, 3 * s), hex("#5a4a66"));
    c.fill(circle(W * 0.3f, H * 0.3f, 30 * s), withAlpha(hex("#fff3b0"), 0.5f), 12 * s);
    c.figure(roundRect(W * 0.3f - 14 * s, H * 0.26f, 28 * s, 26 * s, 6 * s), hex("#fff3b0"), 2 * s, 0);
    sittingCat(c, W * 0.38f, H * 0.86f, 1.2f * s, hex("#4a3b52"));
}

} // namespace

Insets paintIllustration(Canvas& c, const Art& a) {
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    Canvas inner(c.width(), c.height());
    const std::string theme = a.str("theme", "diary");
    if (theme == "street") {
        street(inner, W, H);
    } else if (theme == "photo") {
        housePhoto(inner, W, H);
    } else if (theme == "book") {
        closedDiary(inner, W, H);
    } else {
        // An unknown theme lands here too, the same as a missing one.
        diary(inner, W, H);
    }
    float r = std::min(W, H) * 0.05f;
    inner.keepInside(roundRect(0, 0, W, H, r));
    c.over(inner);
    return {};
}

Insets paintGirl(Canvas& c, const Art& a) {
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    float s = std::min(W / 256.0f, H / 320.0f), cx = W / 2;
    auto X = [&](float v) { return cx + (v - 128) * s; };
    // X is centred and Y hangs from the bottom edge, so spare height stays above her head and the
    // shoulders meet the lower edge. At 512 by 400, s is 1.25, X(40) is 146 and Y(250) is 312.5.
    auto Y = [&](float v) { return H - (320 - v) * s; };
    bool happy = a.str("mood", "happy") == "happy";
    RGBA hair = hex("#8a5a3c"), skin = hex("#ffe0cc"), shirt = hex("#8fd3ff");
    // Shoulders, hair behind, face, fringe, then the features.
    c.figure(unite(roundRect(X(40), Y(250), 176 * s, 90 * s, 60 * s), roundRect(X(108), Y(216), 40 * s, 44 * s, 10 * s)), shirt, 3 * s, 4 * s);
    c.fill(roundRect(X(108), Y(216), 40 * s, 40 * s, 12 * s), skin);
    c.fill(polygon({{X(104), Y(252)}, {X(128), Y(276)}, {X(152), Y(252)}}, 4 * s), pal::white);
    c.figure(unite(ellipse(X(128), Y(130), 96 * s, 100 * s), roundRect(X(36), Y(130), 184 * s, 120 * s, 40 * s)), hair, 3 * s, 0);
    c.figure(ellipse(X(128), Y(146), 72 * s, 76 * s), skin, 2.5f * s, 0);
    // The fringe is a straight band joined to a jagged lower edge, cut to an ellipse a little
    // larger than the face so that it follows the head. It must come after the face, which it
    // overlaps.
    c.fill(intersect(ellipse(X(128), Y(120), 84 * s, 90 * s),
                     unite(roundRect(X(40), Y(30), 176 * s, 70 * s, 0), polygon({{X(60), Y(96)}, {X(196), Y(96)}, {X(150), Y(124)}, {X(110), Y(112)}, {X(76), Y(126)}}, 4 * s))),
           hair);
    // A hair clip with cat ears.
    c.figure(unite(roundRect(X(160), Y(70), 34 * s, 14 * s, 7 * s),
                   unite(polygon({{X(162), Y(72)}, {X(166), Y(56)}, {X(176), Y(70)}}, 2 * s), polygon({{X(192), Y(72)}, {X(188), Y(56)}, {X(178), Y(70)}}, 2 * s))),
             hex("#ff8fa8"), 2 * s, 0);
    RGBA ink = hex("#3a2e3f");
    for (float ex : {100.0f, 156.0f}) {
        if (happy) {
            // Closed, smiling eyes use the opposite half of the circle from the mouth's arc. Any
            // mood other than "happy" gets the open eyes, while mouth and cheeks stay the same.
            c.fill(arc(X(ex), Y(156), 12 * s, 3 * s, kPi * 1.15f, kPi * 1.85f), ink);
        } else {
            c.fill(ellipse(X(ex), Y(152), 11 * s, 14 * s), ink);
            c.fill(ellipse(X(ex), Y(154), 8 * s, 10 * s), hex("#7a5a48"));
            c.fill(circle(X(ex - 4), Y(147), 3.5f * s), pal::white);
        }
    }
    c.fill(unite(ellipse(X(88), Y(178), 13 * s, 7 * s), ellipse(X(168), Y(178), 13 * s, 7 * s)), withAlpha(hex("#ff8fa8"), 0.5f), 3 * s);
    c.fill(arc(X(128), Y(180), 14 * s, 3 * s, kPi * 0.2f, kPi * 0.8f), hex("#d9506b"));
    return {};
}

} // namespace artgen
