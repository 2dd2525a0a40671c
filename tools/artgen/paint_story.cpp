// Story art: the pictures of illustrated scenes and the girl who speaks in the
// dialogue scenes.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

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
    Shape left = roundRect(76 * s, 52 * s, W / 2 - 80 * s, H - 96 * s, 8 * s);
    Shape right = roundRect(W / 2 + 4 * s, 52 * s, W / 2 - 80 * s, H - 96 * s, 8 * s);
    c.fill(left, hex("#fff6e0"));
    c.fill(right, hex("#fffaf0"));
    c.fill(roundRect(W / 2 - 4 * s, 52 * s, 8 * s, H - 96 * s, 3 * s), withAlpha(hex("#d9c6a5"), 0.8f));
    for (int i = 0; i < 7; ++i) {
        float y = 90 * s + static_cast<float>(i) * 34 * s;
        float len = (i % 3 == 2 ? 0.6f : 0.9f) * (W / 2 - 120 * s);
        c.fill(capsule(W / 2 + 24 * s, y, W / 2 + 24 * s + len, y, 2 * s), withAlpha(hex("#8c7a9a"), 0.55f));
    }
    // A photo of a cat taped on the left page, and a pressed flower.
    float px = 110 * s, py = 80 * s, pw = 170 * s, ph = 130 * s;
    c.figure(rotated(roundRect(px, py, pw, ph, 4 * s), px + pw / 2, py + ph / 2, -0.08f), hex("#ffffff"), 1.5f * s, 3 * s);
    c.fill(rotated(roundRect(px + 10 * s, py + 10 * s, pw - 20 * s, ph - 30 * s, 2 * s), px + pw / 2, py + ph / 2, -0.08f), hex("#e9d8b8"));
    sittingCat(c, px + pw / 2, py + ph - 22 * s, 1.1f * s, hex("#8a6a55"));
    c.fill(rotated(roundRect(px + pw / 2 - 30 * s, py - 10 * s, 60 * s, 20 * s, 2 * s), px + pw / 2, py, -0.08f), withAlpha(hex("#fff3b0"), 0.8f));
    for (int p = 0; p < 5; ++p) {
        float ang = static_cast<float>(p) * 2 * kPi / 5;
        c.fill(circle(190 * s + std::cos(ang) * 12 * s, 290 * s + std::sin(ang) * 12 * s, 9 * s), hex("#ff9fb8"));
    }
    c.fill(circle(190 * s, 290 * s, 6 * s), pal::gold);
    c.fill(capsule(190 * s, 300 * s, 214 * s, 336 * s, 2 * s), hex("#6cc35a"));
}

void street(Canvas& c, float W, float H) {
    float s = std::min(W / 600.0f, H / 400.0f);
    c.fill(roundRect(0, 0, W, H, 0), vgrad(hex("#ffb88a"), 0, hex("#ffe3c2"), H * 0.6f));
    c.fill(circle(W * 0.75f, H * 0.3f, 40 * s), hex("#fff0b0"));
    static const char* walls[] = {"#e8b98a", "#d99a8b", "#c9d6a0", "#b9c6e0", "#e6c79a"};
    Dice d("street");
    float x = 0;
    for (int i = 0; x < W; ++i) {
        float bw = d.range(90, 130) * s, bh = d.range(150, 230) * s, top = H * 0.78f - bh;
        RGBA wall = hex(walls[i % 5]);
        c.fill(roundRect(x, top, bw - 4 * s, bh, 4 * s), wall);
        c.fill(polygon({{x - 6 * s, top + 2 * s}, {x + bw / 2, top - 40 * s}, {x + bw + 2 * s, top + 2 * s}}, 2 * s), shade(wall, 0.7f));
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
    if (a.str("theme", "diary") == "street") {
        street(inner, W, H);
    } else {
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
    auto Y = [&](float v) { return H - (320 - v) * s; };
    bool happy = a.str("mood", "happy") == "happy";
    RGBA hair = hex("#8a5a3c"), skin = hex("#ffe0cc"), shirt = hex("#8fd3ff");
    // Shoulders, hair behind, face, fringe, then the features.
    c.figure(unite(roundRect(X(40), Y(250), 176 * s, 90 * s, 60 * s), roundRect(X(108), Y(216), 40 * s, 44 * s, 10 * s)), shirt, 3 * s, 4 * s);
    c.fill(roundRect(X(108), Y(216), 40 * s, 40 * s, 12 * s), skin);
    c.fill(polygon({{X(104), Y(252)}, {X(128), Y(276)}, {X(152), Y(252)}}, 4 * s), pal::white);
    c.figure(unite(ellipse(X(128), Y(130), 96 * s, 100 * s), roundRect(X(36), Y(130), 184 * s, 120 * s, 40 * s)), hair, 3 * s, 0);
    c.figure(ellipse(X(128), Y(146), 72 * s, 76 * s), skin, 2.5f * s, 0);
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
