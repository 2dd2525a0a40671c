// Big pictures: board backgrounds, the five rooms of the cats' house, furniture,
// travel places, postcards, and sparkle bursts standing for effect skeletons.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

// Paints large scenes from flat bands and simple shapes, back to front: sky or wall first, then
// decoration, then the floor that covers its lower edge. A number from Art picks the variant and
// wraps around its table, and scattered details come from Dice. Place cards and postcards share
// landscape(), which draws into a given rectangle. Both call it on a canvas of their own, cut that
// canvas to the card or photo shape and lay it over the result. Rooms and backgrounds paint
// straight onto the target.
constexpr float kPi = 3.14159265f;

float W(const Canvas& c) { return static_cast<float>(c.width()); }
float H(const Canvas& c) { return static_cast<float>(c.height()); }

// Two pixels wider on each side, so the shape's own edge falls outside the picture and leaves no
// rim.
Shape whole(const Canvas& c) { return roundRect(-2, -2, W(c) + 4, H(c) + 4, 0); }

// Flat colour bands instead of a smooth ramp: flat-art look, small files.
Paint banded(RGBA top, RGBA bottom, float y0, float y1, int steps) {
    // Captured by value because the returned paint is used after banded() has ended. y0 and y1
    // must differ, as their difference is the divisor.
    return [=](P p) {
        float t = std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f);
        // Dividing by steps - 1 lets the first band be exactly top and the last exactly bottom.
        // With 6 steps, t = 0.5 gives 3 / 5 = 0.6. At t = 1 the result is 6 / 5, which the min
        // below brings back to 1. The max keeps a single step from dividing by zero.
        t = std::floor(t * static_cast<float>(steps)) / static_cast<float>(std::max(1, steps - 1));
        return mix(top, bottom, std::min(t, 1.0f));
    };
}

void cloud(Canvas& c, float x, float y, float s, RGBA col) {
    // United before filling, so a translucent colour stays even where the puffs overlap. The point
    // x, y is the centre of the left puff, and the cloud reaches from 28 s left of it to 90 s
    // right of it.
    Shape cl = unite(unite(circle(x, y, 28 * s), circle(x + 30 * s, y - 12 * s, 34 * s)), unite(circle(x + 64 * s, y, 26 * s), roundRect(x - 20 * s, y, 108 * s, 26 * s, 13 * s)));
    c.fill(cl, col);
}

void pawPrint(Canvas& c, float cx, float cy, float s, RGBA col) {
    c.fill(ellipse(cx, cy + 6 * s, 10 * s, 8 * s), col);
    for (int i = 0; i < 4; ++i) {
        // The toes lie at -155, -112, -69 and -26 degrees, a fan above the pad because y grows
        // downwards.
        float a = (-155 + 43 * i) * kPi / 180;
        c.fill(ellipse(cx + std::cos(a) * 16 * s, cy + 4 * s + std::sin(a) * 15 * s, 4 * s, 5 * s), col);
    }
}

// The frame and bar widths are fixed in pixels and do not grow with the window. Both w and h must
// be well above 28, or no glass is left.
void windowAt(Canvas& c, float x, float y, float w, float h, RGBA frame, RGBA sky) {
    Shape f = roundRect(x, y, w, h, 14);
    c.figure(f, frame, 4, 6);
    Shape glass = roundRect(x + 14, y + 14, w - 28, h - 28, 8);
    c.fill(glass, vgrad(sky, y, shade(sky, 1.35f), y + h));
    cloud(c, x + w * 0.2f, y + h * 0.35f, w / 300, withAlpha(pal::white, 0.85f));
    c.fill(roundRect(x + w / 2 - 5, y + 14, 10, h - 28, 3), frame);
    c.fill(roundRect(x + 14, y + h / 2 - 5, w - 28, 10, 3), frame);
    // The band of light runs past the pane at its foot and is cut to the glass. Coming after the
    // bars, it also crosses them.
    c.fill(intersect(glass, polygon({{x + 30, y + h}, {x + 70, y + h}, {x + w - 10, y + 20}, {x + w - 50, y + 20}})), withAlpha(pal::white, 0.25f));
}

struct Theme {
    RGBA top, bottom, floor, motif;
    // The number chooses the decoration in paintBackground, apart from the colours, so a new theme
    // can reuse an existing scene with other colours.
    int kind; // 0 sunny room, 1 night garden, 2 seaside, 3 snow cabin, 4 candy, 5 autumn, 6 garden
};

// Board backgrounds by theme number, in the order of the background table.
const Theme kThemes[7] = {
    {hex("#ffe9d2"), hex("#ffd3b0"), hex("#d9a06b"), hex("#ffffff"), 0},
    {hex("#2c2f6b"), hex("#5d4f9a"), hex("#3c5a4a"), hex("#fff4b0"), 1},
    {hex("#8fdcf2"), hex("#d9f6ff"), hex("#f6dfa8"), hex("#ffffff"), 2},
    {hex("#c8905e"), hex("#b07a4c"), hex("#8a5a3c"), hex("#ffffff"), 3},
    {hex("#ffd6e6"), hex("#ffeef5"), hex("#f7a8c4"), hex("#ffffff"), 4},
    {hex("#ffd9a0"), hex("#fff0d6"), hex("#d98a4e"), hex("#e8743b"), 5},
    {hex("#a9e2ff"), hex("#e4f7ff"), hex("#8fd16f"), hex("#ffffff"), 6},
};

} // namespace

Insets paintBackground(Canvas& c, const Art& a) {
    // Negative numbers count as theme 0 and larger ones wrap, so theme 8 gives theme 1.
    const Theme& t = kThemes[std::max(0, a.integer("theme", 0)) % 7];
    float w = W(c), h = H(c), s = w / 720.0f;
    c.fill(whole(c), banded(t.top, t.bottom, 0, h * 0.82f, 24));
    // The scatter depends on the picture's name. Adding, dropping or moving a range() call shifts
    // the values drawn after it and so rearranges the rest of the scene.
    Dice d(a.name);
    switch (t.kind) {
    case 0:
        for (float y = 60 * s; y < h * 0.8f; y += 120 * s) {
            // The rows lie at 60, 180, 300 and so on, which makes the row number 0, 1, 2. Odd rows
            // start at x 60 and even ones at 120, so the paws are staggered like bricks.
            for (float x = (static_cast<int>(y / (120 * s)) % 2 ? 60 : 120) * s; x < w; x += 120 * s) pawPrint(c, x, y, 1.2f * s, withAlpha(t.motif, 0.35f));
        }
        // Drawn after the paws to cover those behind the window.
        windowAt(c, 210 * s, 70 * s, 300 * s, 220 * s, hex("#fff6e6"), hex("#9fdcff"));
        break;
    case 1:
        for (int i = 0; i < 60; ++i) {
            float x = d.range(0, w), y = d.range(0, h * 0.6f), r = d.range(1.5f, 4) * s;
            // Indexes 0, 9, 18 up to 54 become sparkles, 7 of the 60 stars; the rest are plain
            // dots.
            if (i % 9 == 0) drawSparkle(c, x, y, r * 3, withAlpha(t.motif, 0.9f));
            else c.fill(circle(x, y, r), withAlpha(t.motif, d.range(0.4f, 0.9f)));
        }
        // The moon is a disc minus a slightly smaller one shifted up and to the right, which
        // leaves a crescent open on that side.
        c.fill(subtract(circle(560 * s, 160 * s, 70 * s), circle(590 * s, 135 * s, 62 * s)), hex("#fff1a8"));
        // The bushes are centred at 0.8 h, so the floor, painted later from 0.84 h, cuts them into
        // a hedge.
        for (int i = 0; i < 9; ++i) c.fill(circle(static_cast<float>(i) * 90 * s + 20 * s, h * 0.8f, d.range(60, 110) * s), i % 2 ? hex("#2f5a48") : hex("#376a52"));
        for (int i = 0; i < 14; ++i) {
            float x = d.range(0, w), y = d.range(h * 0.55f, h * 0.8f);
            // A wide faint disc under a small solid one makes each firefly glow.
            c.fill(circle(x, y, 9 * s), withAlpha(hex("#fff27a"), 0.25f), 6 * s);
            c.fill(circle(x, y, 3 * s), hex("#fff27a"));
        }
        break;
    case 2:
        // The sea ends at 0.85 h, slightly below the floor's top at 0.84 h, so no strip of sky can
        // show between them.
        c.fill(roundRect(0, h * 0.55f, w, h * 0.3f, 0), banded(hex("#4fc3e8"), hex("#2e9ccc"), h * 0.55f, h * 0.85f, 6));
        // Angles from 1.1 pi to 1.9 pi take the upper part of the ring, so each wave is a small
        // arch.
        for (int i = 0; i < 5; ++i) c.fill(arc(d.range(0, w), h * 0.6f + i * 40 * s, 30 * s, 3 * s, kPi * 1.1f, kPi * 1.9f), withAlpha(pal::white, 0.7f));
        cloud(c, 80 * s, 180 * s, 1.2f * s, pal::white);
        cloud(c, 450 * s, 300 * s, 1.0f * s, pal::white);
        c.fill(circle(600 * s, 120 * s, 60 * s), hex("#ffe066"));
        break;
    case 3: // log walls, a snowy window
        for (float y = 0; y < h * 0.84f; y += 64 * s) {
            // Logs repeat every 64 units but are 56 high, and the wall showing through the 8 units
            // between them forms the joints.
            c.fill(roundRect(-10 * s, y + 4 * s, w + 20 * s, 56 * s, 28 * s), shade(t.top, 1.05f));
            c.fill(roundRect(-10 * s, y + 40 * s, w + 20 * s, 8 * s, 4 * s), withAlpha(shade(t.top, 0.8f), 0.6f));
        }
        windowAt(c, 210 * s, 80 * s, 300 * s, 240 * s, hex("#fff6e6"), hex("#b8cde8"));
        // These ranges stay within the panes of the window above, which spans 210 to 510 by 80 to
        // 320 units.
        for (int i = 0; i < 24; ++i) c.fill(circle(d.range(230, 490) * s, d.range(100, 300) * s, d.range(2, 4) * s), pal::white);
        // Snow piled on the sill. At s = 1 its foot at 286 + 20 = 306 is where the glass ends: 80
        // + 240 less the 14-pixel frame.
        c.fill(roundRect(226 * s, 286 * s, 268 * s, 20 * s, 8 * s), pal::white);
        break;
    case 4:
        for (int i = 0; i < 26; ++i) {
            float x = d.range(0, w), y = d.range(0, h * 0.8f);
            // Each heart tilts about its own centre. Another pivot would move it as well as turn
            // it.
            c.fill(rotated(heartShape(x, y, d.range(30, 60) * s), x, y, d.range(-0.4f, 0.4f)), withAlpha(pal::white, 0.45f));
        }
        break;
    case 5:
        for (int i = 0; i < 30; ++i) {
            float x = d.range(0, w), y = d.range(0, h * 0.8f), r = d.range(14, 26) * s;
            // Blade and stem are united first, so the translucent fill does not darken where the
            // stem runs into the leaf.
            Shape leaf = rotated(unite(ellipse(x, y, r, r * 0.55f), capsule(x - r * 1.3f, y, x, y, 1.6f * s)), x, y, d.range(0, kPi));
            c.fill(leaf, withAlpha(i % 2 ? t.motif : hex("#f2b531"), 0.55f));
        }
        break;
    default:
        for (int i = 0; i < 4; ++i) cloud(c, d.range(0, w - 120 * s), d.range(60, 400) * s, d.range(0.8f, 1.4f) * s, withAlpha(pal::white, 0.9f));
        // Hills centred below the floor line: their tops show at 0.70 h and 0.73 h, and the floor
        // hides the rest.
        c.fill(ellipse(w * 0.2f, h * 0.86f, w * 0.6f, h * 0.16f), hex("#a6de84"));
        c.fill(ellipse(w * 0.9f, h * 0.88f, w * 0.55f, h * 0.15f), hex("#9bd779"));
        break;
    }
    // The floor the lowest shelves stand on.
    float fy = h * 0.84f;
    // The floor comes after the scenery on purpose, since bushes, logs and hills all run below its
    // top edge.
    c.fill(roundRect(0, fy, w, h - fy, 0), banded(t.floor, shade(t.floor, 0.85f), fy, h, 6));
    c.fill(roundRect(0, fy - 10 * s, w, 14 * s, 0), shade(t.floor, 1.15f));
    // Sunny room, cabin and autumn get plank joints; the other floors stay plain.
    if (t.kind == 0 || t.kind == 3 || t.kind == 5) {
        for (float x = 0; x < w; x += 120 * s) c.fill(roundRect(x, fy + 4 * s, 3 * s, h - fy, 0), withAlpha(shade(t.floor, 0.7f), 0.6f));
    }
    return {};
}

Insets paintRoom(Canvas& c, const Art& a) {
    int n = std::max(0, a.integer("n", 0)) % 5;
    // The smaller of the two ratios is used, so furnishings laid out for 720 by 1280 do not
    // outgrow a canvas of other proportions.
    float w = W(c), h = H(c), s = std::min(w / 720.0f, h / 1280.0f);
    static const RGBA walls[5] = {hex("#ffe3c8"), hex("#dcd6ff"), hex("#d4f0dc"), hex("#f4e1c6"), hex("#bfe9ff")};
    static const RGBA floors[5] = {hex("#c98f5a"), hex("#b7a0d6"), hex("#a8734f"), hex("#b08a63"), hex("#8fd16f")};
    RGBA wall = walls[n], floor = floors[n];
    float fy = h * 0.62f;
    if (n == 4) {
        // The backyard: sky, fence and lawn.
        c.fill(whole(c), banded(hex("#9fdcff"), hex("#e4f7ff"), 0, fy, 16));
        cloud(c, 90 * s, 160 * s, 1.3f * s, pal::white);
        cloud(c, 430 * s, 280 * s, 1.0f * s, pal::white);
        // Pickets are 50 wide and repeat every 70 units, which leaves gaps of 20. The sides are
        // 200 high and the points rise to 230.
        for (float x = 10 * s; x < w; x += 70 * s) c.figure(polygon({{x, fy}, {x, fy - 200 * s}, {x + 25 * s, fy - 230 * s}, {x + 50 * s, fy - 200 * s}, {x + 50 * s, fy}}, 3 * s), hex("#fff6e6"), 3 * s, 0);
        // The rail comes after the pickets and so runs in front of them.
        c.fill(roundRect(0, fy - 150 * s, w, 18 * s, 0), hex("#f1e4cf"));
    } else {
        c.fill(whole(c), banded(shade(wall, 1.05f), wall, 0, fy, 12));
        // Wallpaper stripes, a skirting board and a window or a picture.
        for (float x = 0; x < w; x += 90 * s) c.fill(roundRect(x, 0, 40 * s, fy, 0), withAlpha(pal::white, 0.22f));
        if (n == 3) {
            c.fill(polygon({{0, 0}, {w * 0.35f, 0}, {0, h * 0.3f}}), shade(wall, 0.85f)); // the garret's sloping roof
            c.fill(polygon({{w, 0}, {w * 0.65f, 0}, {w, h * 0.3f}}), shade(wall, 0.85f));
            // The garret has a round window: a 110-unit disc under 92 units of glass leaves a
            // frame of 18. The bar from 138 to 322 spans exactly the glass, 230 plus or minus 92.
            c.figure(circle(w / 2, 230 * s, 110 * s), hex("#fff6e6"), 4 * s, 6 * s);
            c.fill(circle(w / 2, 230 * s, 92 * s), vgrad(hex("#9fdcff"), 120 * s, hex("#e4f7ff"), 320 * s));
            c.fill(roundRect(w / 2 - 5 * s, 138 * s, 10 * s, 184 * s, 3 * s), hex("#fff6e6"));
        } else {
            // Starting half its width of 320 left of the middle centres the window. Room 1 gets a
            // darker sky behind it.
            windowAt(c, w * 0.5f - 160 * s, 120 * s, 320 * s, 260 * s, hex("#fff6e6"), n == 1 ? hex("#4c5aa8") : hex("#9fdcff"));
        }
        if (n == 2) {
            // Frames at 60 and 560 are each 100 wide, so on a 720-wide room both keep 60 units
            // from the wall's edge.
            for (int i = 0; i < 2; ++i) c.figure(roundRect((60 + 500 * i) * s, 160 * s, 100 * s, 130 * s, 8 * s), hex("#a86f45"), 3 * s, 4 * s);
        }
        // The board reaches 4 units below the floor line, and the floor painted next covers that
        // overlap, so no gap opens between them.
        c.fill(roundRect(0, fy - 30 * s, w, 34 * s, 0), shade(wall, 0.8f));
    }
    c.fill(roundRect(0, fy, w, h - fy, 0), banded(floor, shade(floor, 0.8f), fy, h, 8));
    if (n != 4) {
        for (float y = fy + 60 * s; y < h; y += 90 * s) c.fill(roundRect(0, y, w, 3 * s, 0), withAlpha(shade(floor, 0.7f), 0.6f));
        c.fill(ellipse(w / 2, fy + (h - fy) * 0.45f, w * 0.38f, (h - fy) * 0.18f), withAlpha(n == 1 ? hex("#ffd1e8") : hex("#fff0c2"), 0.8f));
    } else {
        // The dice take a fixed word instead of the picture's name, so the flowers do not depend
        // on which picture asks for the yard.
        Dice d("yard");
        for (int i = 0; i < 30; ++i) {
            float x = d.range(0, w), y = d.range(fy + 20 * s, h);
            // One flower in three is yellow: 10 of the 30.
            c.fill(circle(x, y, 6 * s), i % 3 ? hex("#ffffff") : hex("#ffd84d"));
        }
    }
    return {};
}

namespace {

// The travel places, by place id: park, fish market, lighthouse, bamboo forest,
// hot spring, snowy peak; then an island and the countryside.
void landscape(Canvas& c, int n, float x, float y, float w, float h) {
    // Details in s follow the width alone, while positions are fractions of the rectangle, so a
    // flatter picture moves things closer without squashing them.
    float s = w / 400.0f;
    static const RGBA skies[8] = {hex("#a9e2ff"), hex("#bfe6ff"), hex("#ffc9a8"), hex("#d8f0d0"), hex("#ffe0c8"), hex("#2f3a7a"), hex("#8fdcf2"), hex("#b8e6ff")};
    Shape area = roundRect(x, y, w, h, 0);
    c.fill(area, banded(skies[n % 8], shade(skies[n % 8], 1.35f), y, y + h * 0.7f, 10));
    // The seed takes the number as passed in, before it is wrapped. Place 8 shows the park of
    // place 0 with its own seed, whereas a postcard wraps its number before the call and shares
    // the seed of the place.
    Dice d("place" + std::to_string(n));
    // Many shapes are deliberately larger than the scene, such as hills centred below its foot,
    // and this cuts them at the rectangle.
    auto clip = [&](const Shape& sh) { return intersect(sh, area); };
    // X and Y turn fractions of the rectangle into canvas points. With x = 4 and w = 392, X(0.5)
    // is 200.
    auto X = [&](float f) { return x + w * f; };
    auto Y = [&](float f) { return y + h * f; };
    switch (n % 8) {
    case 0: // park
        c.fill(clip(ellipse(X(0.5f), Y(1.1f), w * 0.9f, h * 0.45f)), hex("#9bd779"));
        for (int i = 0; i < 3; ++i) {
            float tx = X(0.18f + 0.32f * static_cast<float>(i));
            c.fill(clip(roundRect(tx - 5 * s, Y(0.42f), 10 * s, h * 0.32f, 3 * s)), hex("#8a5a3c"));
            c.fill(clip(unite(circle(tx, Y(0.36f), 34 * s), circle(tx + 22 * s, Y(0.44f), 24 * s))), i == 1 ? hex("#ffb3c8") : hex("#6cc35a"));
        }
        c.fill(clip(roundRect(X(0.38f), Y(0.78f), 90 * s, 10 * s, 4 * s)), hex("#c98f5a"));
        break;
    case 1: // fish market: striped awnings over stalls by the harbour
        c.fill(clip(roundRect(x, Y(0.5f), w, h * 0.2f, 0)), hex("#4fb6e0"));
        // The quay starts at 0.68, just above the water's end at 0.7, so the two overlap. Its
        // height runs past the foot of the scene, where clip trims it.
        c.fill(clip(roundRect(x, Y(0.68f), w, h * 0.4f, 0)), hex("#d9c6a5"));
        for (int i = 0; i < 3; ++i) {
            float sx = X(0.06f + 0.32f * static_cast<float>(i)), sw = w * 0.27f;
            c.fill(clip(roundRect(sx, Y(0.62f), sw, h * 0.26f, 4 * s)), hex("#c98f5a"));
            for (int k = 0; k < 5; ++k) {
                // Five equal stripes with the even ones coloured, so each awning begins and ends
                // in colour. The middle stall is blue.
                c.fill(clip(polygon({{sx + sw * k / 5.0f, Y(0.44f)}, {sx + sw * (k + 1) / 5.0f, Y(0.44f)}, {sx + sw * (k + 1) / 5.0f, Y(0.56f)}, {sx + sw * k / 5.0f, Y(0.56f)}})),
                       k % 2 ? pal::white : (i == 1 ? hex("#5bb6f0") : hex("#f2615c")));
            }
            for (int f = 0; f < 3; ++f) {
                float fx = sx + sw * (0.2f + 0.3f * static_cast<float>(f)), fy = Y(0.66f);
                c.fill(clip(unite(ellipse(fx, fy, 12 * s, 6 * s), polygon({{fx + 10 * s, fy}, {fx + 18 * s, fy - 6 * s}, {fx + 18 * s, fy + 6 * s}}))), hex("#8fb8d8"));
            }
        }
        break;
    case 2: // lighthouse at sunset
        // The sun comes before the sea, whose top edge at 0.55 then covers its lower part.
        c.fill(clip(circle(X(0.28f), Y(0.5f), 34 * s)), hex("#ffd166"));
        c.fill(clip(roundRect(x, Y(0.55f), w, h * 0.5f, 0)), banded(hex("#5a8fd0"), hex("#3a6ab0"), Y(0.55f), y + h, 5));
        c.fill(clip(ellipse(X(0.74f), Y(0.95f), w * 0.3f, h * 0.3f)), hex("#7a6a80"));
        c.fill(clip(polygon({{X(0.69f), Y(0.72f)}, {X(0.71f), Y(0.28f)}, {X(0.77f), Y(0.28f)}, {X(0.79f), Y(0.72f)}})), pal::white);
        for (float f : {0.36f, 0.5f, 0.64f}) c.fill(clip(roundRect(X(0.69f), Y(f), w * 0.1f, h * 0.06f, 0)), hex("#f2615c"));
        c.fill(clip(roundRect(X(0.705f), Y(0.18f), w * 0.07f, h * 0.1f, 3 * s)), hex("#ffe066"));
        c.fill(clip(polygon({{X(0.69f), Y(0.19f)}, {X(0.74f), Y(0.1f)}, {X(0.79f), Y(0.19f)}})), hex("#f2615c"));
        // The light beam starts in the lamp room at 0.74, 0.22 and widens to the left. It is
        // translucent and drawn late, so the sky shows through.
        c.fill(clip(polygon({{X(0.74f), Y(0.22f)}, {X(0.3f), Y(0.08f)}, {X(0.3f), Y(0.36f)}})), withAlpha(hex("#fff3b0"), 0.35f));
        break;
    case 3: // bamboo forest
        for (int i = 0; i < 11; ++i) {
            float bx = X(d.range(0, 1)), bw = d.range(8, 14) * s;
            RGBA col = i % 2 ? hex("#6cbf5a") : hex("#8fd16f");
            c.fill(clip(roundRect(bx, y, bw, h, bw / 2)), col);
            // The joints start 10 to 40 units down and repeat every 46, so neighbouring stems do
            // not line up. Each ring is one unit wider than the stem on both sides.
            for (float yy = y + d.range(10, 40) * s; yy < y + h; yy += 46 * s) c.fill(clip(roundRect(bx - 1 * s, yy, bw + 2 * s, 3 * s, 1.5f * s)), shade(col, 0.75f));
            c.fill(clip(rotated(ellipse(bx + bw + 12 * s, Y(d.range(0.1f, 0.6f)), 16 * s, 4 * s), bx + bw, Y(0.3f), -0.3f)), hex("#5fb85a"));
        }
        // The stems run the full height, and this strip of ground hides their feet.
        c.fill(clip(roundRect(x, Y(0.86f), w, h * 0.2f, 0)), hex("#a6de84"));
        c.fill(clip(ellipse(X(0.5f), Y(0.98f), w * 0.12f, h * 0.16f)), hex("#e6d3a8"));
        break;
    case 4: // hot spring among rocks, with steam
        c.fill(clip(ellipse(X(0.2f), Y(0.75f), w * 0.4f, h * 0.3f)), hex("#9bd779"));
        c.fill(clip(ellipse(X(0.85f), Y(0.7f), w * 0.35f, h * 0.3f)), hex("#8fcf6f"));
        c.fill(clip(ellipse(X(0.5f), Y(0.84f), w * 0.42f, h * 0.16f)), hex("#9aa3b5"));
        // Same centre as the rocks but smaller, which leaves a stone ring around the water.
        c.fill(clip(ellipse(X(0.5f), Y(0.84f), w * 0.36f, h * 0.12f)), hex("#7fd3e8"));
        for (int i = 0; i < 3; ++i) {
            float sx = X(0.36f + 0.14f * static_cast<float>(i));
            c.fill(clip(arc(sx, Y(0.58f), 12 * s, 3 * s, kPi * 0.5f, kPi * 1.5f)), withAlpha(pal::white, 0.8f));
            // The lower half ring bulges left and this upper one right, so together they read as a
            // curl of steam.
            c.fill(clip(arc(sx + 6 * s, Y(0.42f), 12 * s, 3 * s, -kPi * 0.5f, kPi * 0.5f)), withAlpha(pal::white, 0.7f));
        }
        break;
    case 5: // snowy peak under the stars
        // Stars come before the mountains, which cover those that fall behind them.
        for (int i = 0; i < 30; ++i) c.fill(clip(circle(X(d.range(0, 1)), Y(d.range(0, 0.45f)), d.range(1, 2.5f) * s)), withAlpha(hex("#fff4b0"), 0.9f));
        c.fill(clip(polygon({{x, Y(0.85f)}, {X(0.3f), Y(0.3f)}, {X(0.6f), Y(0.85f)}})), hex("#6c7fb0"));
        c.fill(clip(polygon({{X(0.3f), Y(0.85f)}, {X(0.66f), Y(0.18f)}, {X(1.02f), Y(0.85f)}})), hex("#5a6ca0"));
        // The outer corners of the snow caps lie on the slopes. On the left peak at y 0.41 the
        // edge is at 0.3 * 0.44 / 0.55 = 0.24, which the next polygon uses. Moving a peak means
        // recomputing its cap.
        c.fill(clip(polygon({{X(0.58f), Y(0.33f)}, {X(0.66f), Y(0.18f)}, {X(0.74f), Y(0.33f)}, {X(0.69f), Y(0.3f)}, {X(0.65f), Y(0.35f)}})), pal::white);
        c.fill(clip(polygon({{X(0.24f), Y(0.41f)}, {X(0.3f), Y(0.3f)}, {X(0.36f), Y(0.41f)}})), pal::white);
        c.fill(clip(roundRect(x, Y(0.82f), w, h * 0.3f, 0)), hex("#eef3ff"));
        break;
    case 6: // island
        c.fill(clip(roundRect(x, Y(0.5f), w, h * 0.5f, 0)), hex("#3fb6e0"));
        c.fill(clip(ellipse(X(0.5f), Y(0.72f), w * 0.28f, h * 0.12f)), hex("#f6dfa8"));
        c.fill(clip(capsule(X(0.5f), Y(0.7f), X(0.55f), Y(0.35f), 5 * s)), hex("#8a5a3c"));
        for (int i = 0; i < 4; ++i) {
            // Leaves at 180, 240, 300 and 360 degrees spread over the upper side of the trunk's
            // tip.
            float ang = kPi + static_cast<float>(i) * kPi / 3;
            c.fill(clip(rotated(ellipse(X(0.55f) + std::cos(ang) * 26 * s, Y(0.35f) + std::sin(ang) * 10 * s, 30 * s, 8 * s), X(0.55f), Y(0.35f), ang)), hex("#4fb06a"));
        }
        break;
    default: // countryside with a windmill
        c.fill(clip(ellipse(X(0.3f), Y(1.05f), w * 0.7f, h * 0.45f)), hex("#a6de84"));
        c.fill(clip(ellipse(X(0.9f), Y(1.1f), w * 0.5f, h * 0.5f)), hex("#8fd16f"));
        c.fill(clip(polygon({{X(0.66f), Y(0.75f)}, {X(0.7f), Y(0.4f)}, {X(0.74f), Y(0.75f)}})), pal::white);
        for (int i = 0; i < 4; ++i) {
            // A quarter turn between the sails, with 0.3 radians added so the cross stands tilted.
            float ang = static_cast<float>(i) * kPi / 2 + 0.3f;
            c.fill(clip(capsule(X(0.7f), Y(0.4f), X(0.7f) + std::cos(ang) * 46 * s, Y(0.4f) + std::sin(ang) * 46 * s, 6 * s)), hex("#e8743b"));
        }
        break;
    }
    // The bamboo forest and the starry peak get no clouds. These are not passed through clip and
    // can rise above the rectangle, so callers have to trim the canvas afterwards, as both do with
    // keepInside.
    for (int i = 0; i < 2 && n % 8 != 5 && n % 8 != 3; ++i) cloud(c, x + d.range(0, w * 0.7f), y + d.range(10, 40) * s, 0.6f * s, withAlpha(pal::white, 0.9f));
}

// What makes the second picture of a place its own: a butterfly, a big fish...
void keepsake(Canvas& c, int n, float x, float y, float w, float h) {
    float s = w / 400.0f;
    // The same wrap by 6 as the postcard applies to the landscape, so postcard 7 shows place 1
    // with the fish. The shapes are not clipped here.
    switch (n % 6) {
    case 0: // a butterfly
        // The sides -1 and 1 mirror the wings about the body at 0.7 w.
        for (int side = -1; side <= 1; side += 2) {
            float sx = static_cast<float>(side);
            c.fill(ellipse(x + w * 0.7f + sx * 16 * s, y + h * 0.3f, 16 * s, 20 * s), hex("#ffb84d"));
            c.fill(ellipse(x + w * 0.7f + sx * 12 * s, y + h * 0.3f + 20 * s, 10 * s, 12 * s), hex("#ff8fa8"));
        }
        c.fill(capsule(x + w * 0.7f, y + h * 0.24f, x + w * 0.7f, y + h * 0.42f, 3 * s), pal::ink);
        break;
    case 1: // a big fish
        // The tail starts 46 units from the centre, inside the body's half length of 54, so the
        // two join without a gap.
        c.fill(unite(ellipse(x + w * 0.68f, y + h * 0.35f, 54 * s, 26 * s), polygon({{x + w * 0.68f + 46 * s, y + h * 0.35f}, {x + w * 0.68f + 80 * s, y + h * 0.35f - 24 * s}, {x + w * 0.68f + 80 * s, y + h * 0.35f + 24 * s}})), hex("#f2a65a"));
        c.fill(circle(x + w * 0.68f - 30 * s, y + h * 0.33f, 5 * s), pal::ink);
        break;
    case 2: // a sailboat
        c.fill(polygon({{x + w * 0.3f, y + h * 0.62f}, {x + w * 0.5f, y + h * 0.62f}, {x + w * 0.46f, y + h * 0.68f}, {x + w * 0.34f, y + h * 0.68f}}), hex("#c98f5a"));
        c.fill(polygon({{x + w * 0.41f, y + h * 0.6f}, {x + w * 0.41f, y + h * 0.3f}, {x + w * 0.49f, y + h * 0.58f}}), pal::white);
        break;
    case 3: // dew drops
        for (int i = 0; i < 5; ++i) c.fill(circle(x + w * (0.55f + 0.08f * static_cast<float>(i)), y + h * (0.2f + 0.1f * static_cast<float>(i % 2)), 6 * s), withAlpha(hex("#dff6ff"), 0.95f));
        break;
    case 4: { // a monkey soaking
        float mx = x + w * 0.68f, my = y + h * 0.78f;
        c.fill(circle(mx, my, 26 * s), hex("#a0705a"));
        c.fill(ellipse(mx, my + 4 * s, 18 * s, 16 * s), hex("#ffb3a0"));
        c.fill(unite(circle(mx - 7 * s, my, 3 * s), circle(mx + 7 * s, my, 3 * s)), pal::ink);
        break;
    }
    default: // snowflakes
        // Multiplying by 5 modulo 7 gives the heights 0, 5, 3, 1, 6, 4, 2 and then repeats, so
        // neighbouring flakes differ in height without dice.
        for (int i = 0; i < 14; ++i) drawSparkle(c, x + w * (0.08f + 0.065f * static_cast<float>(i)), y + h * (0.12f + 0.05f * static_cast<float>((i * 5) % 7)), 6 * s, pal::white);
        break;
    }
}

} // namespace

Insets paintPlace(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), s = std::min(w / 400.0f, h / 260.0f);
    int n = std::max(0, a.integer("n", 0));
    Shape card = roundRect(4 * s, 4 * s, w - 8 * s, h - 10 * s, 20 * s);
    c.shadow(card, 4 * s, 4 * s);
    // The separate canvas has the same size, so both use the same coordinates. It is needed
    // because landscape() fills a square-cornered rectangle, and keepInside then cuts the round
    // corners without touching the card's shadow.
    Canvas inner(c.width(), c.height());
    landscape(inner, n, 4 * s, 4 * s, w - 8 * s, h - 10 * s);
    inner.keepInside(card);
    c.over(inner);
    // The card minus itself shrunk by 5 units leaves a white border, painted last to lie over the
    // scene.
    c.fill(subtract(card, grow(card, -5 * s)), withAlpha(pal::white, 0.9f));
    return {};
}

Insets paintPostcard(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), s = std::min(w / 360.0f, h / 240.0f);
    int n = std::max(0, a.integer("n", 0));
    Shape card = roundRect(6 * s, 4 * s, w - 12 * s, h - 12 * s, 10 * s);
    c.figure(card, pal::white, 2 * s, 5 * s);
    Shape photo = roundRect(18 * s, 16 * s, w - 36 * s, h - 56 * s, 6 * s);
    Canvas inner(c.width(), c.height());
    landscape(inner, n % 6, 18 * s, 16 * s, w - 36 * s, h - 56 * s);
    // Cards 0 to 5 show the plain place. From 6 on, the same places return with a keepsake added.
    if (n >= 6) keepsake(inner, n, 18 * s, 16 * s, w - 36 * s, h - 56 * s);
    // A travelling cat in the foreground, seen from behind.
    float cx = w * 0.3f, cy = h - 56 * s;
    RGBA fur = n % 2 ? hex("#f7a85e") : hex("#615b6b");
    // The body reaches h - 34 s, below the photo's foot at h - 40 s. The cat is therefore painted
    // on the inner canvas before keepInside, which cuts it off at the photo's edge.
    inner.fill(unite(ellipse(cx, cy - 10 * s, 30 * s, 32 * s), circle(cx, cy - 48 * s, 22 * s)), fur);
    inner.fill(unite(polygon({{cx - 20 * s, cy - 58 * s}, {cx - 16 * s, cy - 82 * s}, {cx - 4 * s, cy - 66 * s}}, 2 * s),
                     polygon({{cx + 20 * s, cy - 58 * s}, {cx + 16 * s, cy - 82 * s}, {cx + 4 * s, cy - 66 * s}}, 2 * s)),
               fur);
    // Angles from -pi/2 to pi/2 take the right half of the ring, so the tail curls away from the
    // body.
    inner.fill(arc(cx + 30 * s, cy - 20 * s, 16 * s, 5 * s, -kPi / 2, kPi / 2), fur);
    inner.keepInside(photo);
    c.over(inner);
    // A stamp, not a painted number: the picture stays the same in every language.
    Shape stamp = roundRect(w - 78 * s, h - 44 * s, 40 * s, 30 * s, 3 * s);
    // The stamp's top at h - 44 s overlaps the photo's foot by 4 units, so it must come after the
    // photo.
    c.figure(stamp, hex("#ffd9e4"), 1.5f * s, 0);
    // Two circles and a triangle united form the small heart on the stamp.
    c.fill(unite(circle(w - 63 * s, h - 33 * s, 5 * s), unite(circle(w - 53 * s, h - 33 * s, 5 * s),
                 polygon({{w - 68 * s, h - 31 * s}, {w - 48 * s, h - 31 * s}, {w - 58 * s, h - 21 * s}}, 1 * s))),
           hex("#f36285"));
    c.fill(unite(capsule(24 * s, h - 34 * s, w * 0.5f, h - 34 * s, 1.5f * s), capsule(24 * s, h - 24 * s, w * 0.4f, h - 24 * s, 1.5f * s)), hex("#e3dcea"));
    return {};
}

Insets paintEffect(Canvas& c, const Art& a) {
    float w = W(c), h = H(c), r = std::min(w, h) / 2;
    RGBA col = namedColour(a.str("color", "gold"), pal::gold);
    // The outer colour has zero alpha, so the glow fades out at 0.7 r instead of ending in a
    // visible edge.
    c.fill(circle(w / 2, h / 2, r * 0.7f), radial(withAlpha(pal::white, 0.8f), w / 2, h / 2, r * 0.7f, withAlpha(col, 0)));
    Dice d(a.name);
    for (int i = 0; i < 8; ++i) {
        // One sparkle every 45 degrees, shifted by at most 0.2 radians or about 11 degrees. That
        // is less than half a step, so neighbours keep their order around the ring.
        float ang = static_cast<float>(i) * kPi / 4 + d.range(-0.2f, 0.2f), dist = r * d.range(0.45f, 0.8f);
        drawSparkle(c, w / 2 + std::cos(ang) * dist, h / 2 + std::sin(ang) * dist, r * d.range(0.1f, 0.2f), i % 2 ? col : pal::white);
    }
    drawSparkle(c, w / 2, h / 2, r * 0.35f, col);
    return {};
}

} // namespace artgen
