// Cats: levels told apart by fur colour, pattern, a look that grows with the
// level (collar, bow, scarf, crown) and a level badge; their silhouettes, the
// accessory icons and the cat faces of head icons and tabs.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {

// Paints a cat from a level number, plus the pictures that have to match it: a dark silhouette, a
// round portrait, a small face, accessory icons and accessory overlays. The level becomes a Look
// (coat, eyes, pattern, tier), a Frame maps the fixed 192-unit design to the canvas, and bodyParts
// builds the shapes in that frame. drawCatFigure then layers wings, shadow, outline, body,
// markings, face and tier extras from back to front, so its call order decides what stays visible.
// paintCat, paintCatShadow and paintOrnament repeat one size formula and must stay in step for
// their pictures to overlap.
constexpr float kPi = 3.14159265f;

// The base colour fills the body; the second colours the markings and, darkened, the outline and
// seams.
struct Fur {
    RGBA base, second;
};

// Seven coats a round of 35 levels; level i wears coat i % 7 and pattern
// i % 5, so the 35 of a round differ, and each further round of 35 takes the
// next seven coats, so a level past 35 does not repeat one below it.
constexpr int kCoatsPerRound = 7;
// 7 and 5 share no factor, so a pair of coat and pattern comes back only after 35 levels. A sixth
// pattern would need this 5 and the modulo in lookOf changed together.
constexpr int kRound = kCoatsPerRound * 5;
const Fur kCoats[] = {
    {hex("#f7a85e"), hex("#d9742c")}, // ginger
    {hex("#f6e4c0"), hex("#d6a261")}, // cream
    {hex("#a9b7cc"), hex("#6c7d99")}, // blue grey
    {hex("#615b6b"), hex("#3b3645")}, // charcoal
    {hex("#b98358"), hex("#7b5034")}, // chocolate
    {hex("#f8bccb"), hex("#e3819f")}, // pink
    {hex("#c3b2ea"), hex("#8a70c8")}, // lavender
    {hex("#fbfaf7"), hex("#c9ccd6")}, // snow
    {hex("#f3cf55"), hex("#c8951f")}, // gold
    {hex("#a8dcf0"), hex("#4f9cc7")}, // sky
    {hex("#3a3436"), hex("#1f1b1d")}, // jet
    {hex("#e0734f"), hex("#a8402a")}, // cinnamon
    {hex("#b8e6c6"), hex("#5fb585")}, // mint
    {hex("#dfe3ea"), hex("#8d97a6")}, // silver
};
// The division truncates: 14 coats make 2 rounds, and a fifteenth would still make 2 and not be
// reached. Coats therefore have to be added seven at a time.
constexpr int kCoatRounds = static_cast<int>(std::size(kCoats)) / kCoatsPerRound;
const RGBA kEyes[4] = {hex("#6cc35a"), hex("#4eaee8"), hex("#f0ac2e"), hex("#b07be6")};
// Indexed by the cat's tier for badges and sparkles, and by a value taken modulo 5 for portrait
// rings and accessory plates.
const RGBA kTier[5] = {hex("#6cc35a"), hex("#4ea6e8"), hex("#a779e6"), hex("#ff8a3d"), hex("#f4b400")};

// lookOf casts level % 5 straight to this enum, so the order of the names decides which levels
// wear which pattern.
enum Pattern { Stripes, Spots, Patches, Tuxedo, Point };

struct Look {
    Fur fur;
    RGBA eye;
    Pattern pattern;
    int tier; // 0..4: none, collar, bow, scarf, crown
};

// Derives the look from the level alone, with negative levels treated as 0. Level 40, for example,
// gets coat 1 * 7 + 5 = 12 (mint), eye 0, pattern 0 (Stripes) and tier min(4, 5) = 4.
Look lookOf(int level) {
    int l = std::max(0, level);
    Look k;
    // Evaluated left to right: the round number is wrapped to the available rounds first, then
    // turned into the start of a group of seven. At level 70 the round wraps to 0, so coats begin
    // again at ginger.
    k.fur = kCoats[(l / kRound) % kCoatRounds * kCoatsPerRound + l % kCoatsPerRound];
    k.eye = kEyes[l % 4];
    k.pattern = static_cast<Pattern>(l % 5);
    // Tiers last seven levels: 0-6 is tier 0, 7-13 tier 1, 14-20 tier 2, 21-27 tier 3, and from 28
    // on it stays 4.
    k.tier = std::min(4, l / 7);
    return k;
}

// Maps the 192-pixel design onto the canvas: scale about the point the cat sits on.
struct Frame {
    // Uniform scale g, then the shift that is added after scaling about (96, 182).
    float g, ox, oy;
    Shape operator()(const Shape& s) const { return moved(scaled(s, 96, 182, g), ox, oy); }
    // Does for a single point what the call operator does for a shape. Gradients, text and
    // sparkles take canvas coordinates, so they go through here; widths and radii go through len.
    P at(float x, float y) const { return {96 + (x - 96) * g + ox, 182 + (y - 182) * g + oy}; }
    float len(float v) const { return v * g; }
};

// A frame that puts design point (dx, dy) at canvas point (cx, cy), at scale g.
Frame frameAt(float g, float dx, float dy, float cx, float cy) {
    // Solves at(dx, dy) = (cx, cy) for the shift: the scaled offset of the design point from (96,
    // 182) is taken off the target, so the chosen point lands there at whatever scale.
    return {g, cx - 96 - (dx - 96) * g, cy - 182 - (dy - 182) * g};
}

// Centres the cat across the canvas and puts its ground point at groundY, counted in 192nds of the
// canvas height. The scale follows the shorter side, so a wide canvas does not enlarge the cat
// beyond its height.
Frame frameFor(const Canvas& c, float size, float groundY = 182) {
    float g = static_cast<float>(std::min(c.width(), c.height())) / 192.0f * size;
    return {g, c.width() / 2.0f - 96, c.height() * groundY / 192.0f - 182};
}

// Parts already mapped to the canvas, so callers must not pass them through the Frame again. The
// silhouette joins the parts for the outline and shadow; the single left ear is kept because
// Patches colours it alone.
struct Body {
    Shape tail, torso, legs, paws, head, ears, innerEars, silhouette;
    Shape pawL, pawR, earL, earR;
};

// Coordinates here are design units with y growing downward, so an angle of 90 degrees points at
// the floor. The tail's arc from 70 to 235 degrees thus starts low, runs round the left side and
// ends in a tip at the upper left.
Body bodyParts(const Frame& F) {
    Body b;
    b.tail = F(arc(50, 142, 30, 8.5f, 70 * kPi / 180, 235 * kPi / 180));
    b.torso = F(unite(unite(ellipse(96, 140, 45, 40), ellipse(64, 160, 21, 20)), ellipse(128, 160, 21, 20)));
    b.legs = F(unite(capsule(81, 136, 80, 168, 11), capsule(111, 136, 112, 168, 11)));
    b.pawL = F(ellipse(79, 173, 14, 9));
    b.pawR = F(ellipse(113, 173, 14, 9));
    b.paws = unite(b.pawL, b.pawR);
    Shape face = unite(ellipse(96, 80, 50, 41), unite(ellipse(56, 94, 15, 13), ellipse(136, 94, 15, 13)));
    b.head = F(face);
    b.earL = F(polygon({{50, 66}, {60, 20}, {88, 46}}, 5));
    b.earR = F(polygon({{142, 66}, {132, 20}, {104, 46}}, 5));
    b.ears = unite(b.earL, b.earR);
    b.innerEars = F(unite(polygon({{60, 58}, {64, 32}, {80, 48}}, 3), polygon({{132, 58}, {128, 32}, {112, 48}}, 3)));
    // The inner ears are left out because they lie within the ears and add nothing to the outer
    // contour.
    b.silhouette = unite(unite(unite(b.tail, b.torso), unite(b.legs, b.paws)), unite(b.head, b.ears));
    return b;
}

// Wavy bands across y, for tabby stripes.
Shape bands(const Shape& area, float period, float half) {
    // A shape is a function that is negative inside, plus a bounding box. With period 13 and half
    // 3.2 the band centre is at 6.5, so points whose remainder lies between 3.3 and 9.7 are
    // inside. The box is just the area's, so callers still intersect the result with the real
    // shape.
    return {[=](P p) {
                float v = p.y + 3.5f * std::sin(p.x * 0.11f);
                float m = std::fmod(v, period);
                // fmod keeps the sign of its first argument; without this step, points above y = 0
                // would fall out of rhythm with the rest.
                if (m < 0) m += period;
                return std::fabs(m - period / 2) - half;
            },
            area.x0, area.y0, area.x1, area.y1};
}

// Bands across the tail's arc.
Shape tailRings(const Frame& F, const Shape& tail) {
    P c = F.at(50, 142);
    // Rings are measured along the arc: 15 units at radius 30 is half a radian, so they sit about
    // 29 degrees apart.
    float r = F.len(30), period = F.len(15), half = F.len(3.5f);
    return intersect(Shape{[=](P p) {
                               float a = std::atan2(p.y - c.y, p.x - c.x);
                               // atan2 jumps from pi to -pi on the left side, which the tail
                               // crosses. Moving negative angles up by a full turn keeps the count
                               // continuous there.
                               if (a < 0) a += 2 * kPi;
                               float m = std::fmod(a * r, period);
                               return std::fabs(m - period / 2) - half;
                           },
                           tail.x0, tail.y0, tail.x1, tail.y1},
                     tail);
}

// Paints markings over fur that is already filled. Nearly all of them are intersected with a body
// part, because the plain circles and ellipses would otherwise spill past the outline. The level
// only feeds the seed of the Spots pattern.
void furPattern(Canvas& c, const Frame& F, const Body& b, const Look& k, int level) {
    RGBA second = k.fur.second;
    RGBA white = hex("#fffaf2");
    Shape torsoAll = unite(b.torso, b.legs);
    switch (k.pattern) {
    case Stripes: {
        Shape belly = F(ellipse(96, 146, 20, 36));
        // Taking the belly out of the target area first leaves a plain oval on the chest that the
        // stripes stop at.
        c.fill(intersect(bands(torsoAll, F.len(13), F.len(3.2f)), subtract(torsoAll, belly)), second);
        c.fill(tailRings(F, b.tail), second);
        Shape brow = F(unite(capsule(96, 44, 96, 58, 3.2f), unite(capsule(83, 47, 86, 59, 2.8f), capsule(109, 47, 106, 59, 2.8f))));
        c.fill(intersect(brow, b.head), second);
        Shape cheeks = F(unite(capsule(48, 88, 60, 90, 2.5f), capsule(144, 88, 132, 90, 2.5f)));
        c.fill(intersect(cheeks, b.head), second);
        break;
    }
    case Spots: {
        // The level is part of the seed text, so spotted levels do not share one seed.
        Dice d("spots" + std::to_string(level));
        for (int i = 0; i < 7; ++i) {
            Shape s = F(circle(d.range(62, 130), d.range(118, 165), d.range(5, 9)));
            c.fill(intersect(s, b.torso), second);
        }
        // Head and tail spots have fixed places, unlike the rolled ones on the torso.
        c.fill(intersect(F(unite(circle(70, 60, 8), circle(122, 64, 6))), b.head), second);
        c.fill(intersect(F(unite(circle(26, 124, 6), circle(38, 162, 5))), b.tail), second);
        break;
    }
    case Patches: {
        c.fill(intersect(F(ellipse(70, 66, 26, 22)), b.head), second);
        c.fill(b.earL, second);
        c.fill(intersect(F(unite(ellipse(122, 138, 26, 24), ellipse(62, 162, 18, 14))), b.torso), second);
        // The white belly comes after the torso patches and covers them where they overlap, as
        // between x = 96 and 114.
        c.fill(intersect(F(ellipse(96, 150, 18, 28)), b.torso), white);
        c.fill(intersect(F(circle(26, 118, 12)), b.tail), second);
        break;
    }
    case Tuxedo: {
        // A shield-shaped bib with a soft edge, so it reads as fur, not a patch.
        Shape bib = F(polygon({{86, 116}, {106, 116}, {117, 146}, {110, 176}, {82, 176}, {75, 146}}, 7));
        c.fill(intersect(bib, unite(b.torso, b.legs)), white, F.len(2.5f));
        c.fill(b.paws, white);
        c.fill(intersect(F(unite(ellipse(96, 102, 22, 15), ellipse(96, 82, 6, 20))), b.head), white);
        c.fill(intersect(F(circle(22, 118, 9)), b.tail), white);
        break;
    }
    case Point: {
        c.fill(b.ears, second);
        // The wide soft edge of 12 units lets the mask fade into the coat instead of ending in a
        // line.
        c.fill(intersect(F(ellipse(96, 98, 28, 20)), b.head), withAlpha(second, 0.85f), F.len(12));
        // The gradient is given from the bottom up: a light mix at y = 160, deepening to the full
        // second colour at y = 110, near the tail's tip.
        c.fill(b.tail, vgrad(mix(k.fur.base, second, 0.3f), F.at(0, 160).y, second, F.at(0, 110).y));
        c.fill(b.paws, second);
        break;
    }
    }
}

// Draws over the markings, so it has to follow furPattern. The happy flag swaps the open eyes for
// closed arcs and leaves the nose, mouth, cheeks and whiskers as they are.
void face(Canvas& c, const Frame& F, const Look& k, bool happy) {
    RGBA ink = hex("#3a2e3f");
    RGBA fur = k.fur.base;
    // Dark coats need light lines for the mouth and whiskers. Tuxedo is exempt because its white
    // muzzle already lies under the mouth, where pale lines would vanish.
    bool dark = fur.r + fur.g + fur.b < 1.5f && k.pattern != Tuxedo;
    RGBA line = dark ? hex("#f3e8f0") : ink;
    for (float ex : {76.0f, 116.0f}) {
        if (happy) {
            // With y growing downward, 200 to 340 degrees is the upper half of a circle, which
            // gives an eye closed in a smile. The mouth below uses 10 to 170 degrees and so curves
            // the other way.
            c.fill(F(arc(ex, 86, 8, 2.4f, 200 * kPi / 180, 340 * kPi / 180)), line);
            continue;
        }
        c.fill(F(ellipse(ex, 84, 10, 12)), ink);
        // The iris is smaller and set one unit lower than the ink behind it: ink spans y 72 to 96,
        // iris 75 to 95. That leaves 3 units of dark lid above and 1 below.
        c.fill(F(ellipse(ex, 85, 8, 10)), k.eye);
        c.fill(F(ellipse(ex, 86, 4.5f, 7)), ink);
        c.fill(F(circle(ex - 3.5f, 80, 3.2f)), pal::white);
        c.fill(F(circle(ex + 3, 90, 1.6f)), withAlpha(pal::white, 0.8f));
    }
    c.fill(F(polygon({{90.5f, 97}, {101.5f, 97}, {96, 103}}, 1.5f)), hex("#ff8fa8"));
    c.fill(F(arc(91, 103, 5, 1.4f, 10 * kPi / 180, 170 * kPi / 180)), line);
    c.fill(F(arc(101, 103, 5, 1.4f, 10 * kPi / 180, 170 * kPi / 180)), line);
    c.fill(F(unite(ellipse(64, 101, 8, 5), ellipse(128, 101, 8, 5))), withAlpha(hex("#ff7f9f"), 0.45f), 2.5f);
    RGBA whisker = withAlpha(line, 0.55f);
    c.fill(F(unite(capsule(58, 96, 38, 92, 0.9f), capsule(58, 102, 38, 104, 0.9f))), whisker);
    c.fill(F(unite(capsule(134, 96, 154, 92, 0.9f), capsule(134, 102, 154, 104, 0.9f))), whisker);
}

// Wings grow behind the two highest tiers of cats.
void tierBehind(Canvas& c, const Frame& F, int tier) {
    // Tier 3 gets white wings and tier 4 golden ones, so they first appear at level 21.
    if (tier < 3) return;
    RGBA wing = tier == 3 ? hex("#ffffff") : hex("#ffe27a");
    RGBA edge = tier == 3 ? hex("#b9c6dc") : hex("#d19a1c");
    for (int side = -1; side <= 1; side += 2) {
        float sx = static_cast<float>(side);
        // Three feathers fanning out from the shoulder, the top one longest.
        Shape w = F(circle(96 + sx * 40, 112, 10));
        for (int i = 0; i < 3; ++i) {
            // Feathers step outward by 4 and down by 15 while shrinking by 5: centres lie 62, 66
            // and 70 from the middle, with lengths 30, 25 and 20. The factor sx mirrors both the
            // place and the turn for the other side.
            float fx = 96 + sx * (62 + static_cast<float>(i) * 4), fy = 96 + static_cast<float>(i) * 15;
            float len = 30 - static_cast<float>(i) * 5;
            w = unite(w, F(rotated(ellipse(fx, fy, len, 9), fx, fy, sx * (-0.55f + static_cast<float>(i) * 0.35f))));
        }
        // The feathers are joined before this call, so a wing gets one outline and no lines where
        // feathers overlap.
        c.figure(w, vgrad(wing, F.at(0, 70).y, shade(wing, 0.9f), F.at(0, 140).y), edge, F.len(2.2f), F.len(3));
    }
}

// Collars, bows and stars: what sets the tiers apart besides size.
void tierFront(Canvas& c, const Frame& F, int tier, int level) {
    // The tests build on one another: a higher tier keeps the collar and bow and adds to them.
    // Tier 0 passes through with nothing drawn.
    if (tier >= 1) { // a collar with a bell
        RGBA collar = tier == 4 ? hex("#7a3ccf") : tier == 3 ? hex("#4ea6e8") : hex("#e8505b");
        c.figure(F(arc(96, 76, 46, 4.5f, 60 * kPi / 180, 120 * kPi / 180)), collar, F.len(1.6f), 0);
        if (tier == 4) {
            c.figure(F(starShape(96, 126, 9, 4, 5, 1)), pal::gold, F.len(1.6f), 0);
        } else {
            c.figure(F(circle(96, 124, 6.5f)), pal::gold, F.len(1.6f), 0);
            c.fill(F(capsule(93, 126, 99, 126, 1.1f)), pal::goldDark);
        }
    }
    if (tier >= 2) { // a bow beside the right ear
        // Bow colour alternates with odd and even levels, so neighbouring cats of one tier differ.
        RGBA bow = level % 2 ? hex("#ff6fa0") : hex("#5fb3f5");
        c.figure(F(unite(polygon({{134, 52}, {120, 42}, {120, 62}}, 3), polygon({{134, 52}, {148, 42}, {148, 62}}, 3))), bow, F.len(1.6f), 0);
        c.figure(F(circle(134, 52, 4.5f)), shade(bow, 0.85f), F.len(1.4f), 0);
    }
    if (tier == 4) {
        drawSparkle(c, F.at(158, 40).x, F.at(158, 40).y, F.len(10), kTier[tier]);
        drawSparkle(c, F.at(30, 64).x, F.at(30, 64).y, F.len(7), kTier[tier]);
        drawSparkle(c, F.at(150, 150).x, F.at(150, 150).y, F.len(6), kTier[tier]);
    }
}

// Draws the whole cat from back to front. Markings must come after the fur they colour, the face
// after the markings, and the collar and bow last because they lie over the head and neck.
void drawCatFigure(Canvas& c, const Frame& F, const Look& k, int level, bool happy) {
    Body b = bodyParts(F);
    RGBA outline = shade(k.fur.second, 0.62f);
    RGBA seam = withAlpha(outline, 0.55f);
    // One gradient in canvas heights serves the separate parts, so torso, legs and head have the
    // same tone at the same height and their joins do not show.
    Paint fur = vgrad(shade(k.fur.base, 1.10f), F.at(0, 30).y, shade(k.fur.base, 0.93f), F.at(0, 180).y);
    tierBehind(c, F, k.tier);
    c.shadow(b.silhouette, F.len(5), F.len(5), 0.2f);
    // The outline is the grown silhouette in a dark tone; the parts painted on top leave a rim 3
    // units wide.
    c.fill(grow(b.silhouette, F.len(3)), outline);
    c.fill(b.tail, fur);
    c.fill(b.torso, fur);
    // Legs and torso share one fur paint and would merge. The slightly larger seam shape
    // underneath leaves a thin line between them, as it does for the paws and head.
    c.fill(grow(b.legs, F.len(1.5f)), seam);
    c.fill(b.legs, fur);
    c.fill(grow(b.paws, F.len(1.5f)), seam);
    c.fill(b.paws, fur);
    c.fill(b.ears, fur);
    c.fill(b.innerEars, withAlpha(hex("#ffa9bf"), 0.9f));
    c.fill(grow(b.head, F.len(1.6f)), seam);
    c.fill(b.head, fur);
    furPattern(c, F, b, k, level);
    // Toe lines keep the paws readable whatever the pattern.
    for (float x : {75.0f, 83.0f, 109.0f, 117.0f}) c.fill(F(capsule(x, 170, x, 176, 0.9f)), seam);
    face(c, F, k, happy);
    tierFront(c, F, k.tier, level);
}

} // namespace

Insets paintCat(Canvas& c, const Art& a) {
    int level = a.integer("level", 0);
    Look k = lookOf(level);
    // Size rises from 80 to 100 percent over levels 0 to 34 and then stays: level 17 gives 0.90.
    float grows = 0.80f + 0.20f * std::clamp(level, 0, 34) / 34.0f;
    Frame F = frameFor(c, grows * 0.94f, 186);
    drawCatFigure(c, F, k, level, a.integer("happy", 0) != 0);
    if (a.integer("badge", 1) != 0) {
        float s = std::min(c.width(), c.height()) / 192.0f;
        // Levels count from 0 but the badge counts from 1, so level 0 shows "1".
        drawBadge(c, c.width() - 26 * s, c.height() - 26 * s, 19 * s, kTier[k.tier], std::to_string(level + 1));
    }
    return {};
}

Insets paintCatShadow(Canvas& c, const Art& a) {
    int level = a.integer("level", 0);
    float grows = 0.80f + 0.20f * std::clamp(level, 0, 34) / 34.0f;
    // Must equal the frame in paintCat, or the silhouette would not match the cat it stands for.
    Frame F = frameFor(c, grows * 0.94f, 186);
    Body b = bodyParts(F);
    RGBA dark = hex("#4b4560");
    c.shadow(b.silhouette, F.len(4), F.len(5), 0.15f);
    c.fill(grow(b.silhouette, F.len(3)), hex("#2f2a3d"));
    c.fill(b.silhouette, vgrad(shade(dark, 1.15f), F.at(0, 20).y, dark, F.at(0, 180).y));
    P q = F.at(96, 84);
    c.text("?", q.x, q.y, F.len(46), hex("#8d86a6"));
    return {};
}

Insets paintHead(Canvas& c, const Art& a) {
    int n = a.integer("n", 0);
    float s = std::min(c.width(), c.height()) / 128.0f;
    RGBA ring = kTier[n % 5];
    c.fill(circle(64 * s, 64 * s, 62 * s), shade(ring, 0.75f));
    c.fill(circle(64 * s, 64 * s, 58 * s), radial(shade(ring, 1.5f), 64 * s, 50 * s, 70 * s, shade(ring, 1.15f)));
    // Steps of three levels give neighbouring icons different coats, patterns and eyes. Icon 4
    // takes level 13: lavender, Tuxedo, tier 1.
    Look k = lookOf(n * 3 + 1);
    // A head-and-shoulders crop of the sitting cat.
    Frame F = frameAt(0.82f * s, 96, 182, 64 * s, 150 * s);
    // The cat is drawn on a canvas of its own because keepInside has to cut the cat without
    // touching the ring already painted on the main one.
    Canvas inner(c.width(), c.height());
    drawCatFigure(inner, F, k, n * 3 + 1, n % 3 == 2);
    inner.keepInside(circle(64 * s, 64 * s, 57 * s));
    c.over(inner);
    return {};
}

Insets paintCatFace(Canvas& c, const Art& a) {
    float s = std::min(c.width(), c.height()) / 96.0f;
    bool on = a.integer("on", 1) != 0;
    Look k = lookOf(a.integer("level", 0));
    // The switched-off face swaps in grey fur, skips the markings and closes its eyes through the
    // last argument of face.
    if (!on) k.fur = {hex("#c9c3d3"), hex("#9a93a8")};
    // Only the head, centred.
    Frame F = frameAt(0.8f * s, 96, 70, 48 * s, 50 * s);
    Body b = bodyParts(F);
    Shape head = unite(b.head, b.ears);
    c.figure(head, k.fur.base, F.len(3.5f), F.len(3));
    c.fill(b.innerEars, withAlpha(hex("#ffa9bf"), on ? 0.9f : 0.5f));
    if (on) {
        // The pattern also marks body and tail; keep only what falls on the head.
        Canvas fur(c.width(), c.height());
        furPattern(fur, F, b, k, 0);
        fur.keepInside(head);
        c.over(fur);
    }
    face(c, F, k, !on);
    return {};
}

namespace {

// The three accessories a cat can own, in the cat's own frame so that a skeleton
// draws them right over its body picture.
enum class Wear { Hat, Scarf, Crown };

RGBA wearColour(int cat, Wear w) {
    static const RGBA hats[7] = {hex("#e8505b"), hex("#4ea6e8"), hex("#7dcf6a"), hex("#a779e6"), hex("#ff9f43"), hex("#3fc1b0"), hex("#ff6fa0")};
    // Takes a cat number counted from 0. One cat's three pieces use neighbouring entries and so
    // differ in colour; cat 2 gets 6, 0 and 1. The enum's order is part of this sum.
    int i = std::max(0, cat) * 3 + static_cast<int>(w);
    return hats[i % 7];
}

void drawWear(Canvas& c, const Frame& F, Wear w, RGBA col) {
    switch (w) {
    case Wear::Hat: { // a beret tilted over one ear
        Shape beret = F(rotated(ellipse(84, 40, 34, 13), 84, 40, -0.18f));
        c.figure(beret, vgrad(shade(col, 1.2f), F.at(0, 26).y, shade(col, 0.9f), F.at(0, 54).y), shade(col, 0.55f), F.len(2.2f), F.len(2.5f));
        c.fill(F(rotated(roundRect(56, 44, 58, 7, 3.5f), 84, 47, -0.18f)), shade(col, 0.75f));
        c.figure(F(capsule(84, 27, 86, 20, 2.6f)), shade(col, 0.8f), F.len(1.5f), 0);
        c.fill(F(rotated(ellipse(74, 34, 12, 4), 74, 34, -0.18f)), withAlpha(pal::white, 0.35f), F.len(2));
        break;
    }
    case Wear::Scarf: { // wrapped round the neck, one end hanging
        Shape band = F(arc(96, 78, 46, 6.5f, 55 * kPi / 180, 125 * kPi / 180));
        Shape end = F(polygon({{108, 122}, {122, 121}, {126, 152}, {112, 150}}, 2.5f));
        c.figure(unite(band, end), vgrad(shade(col, 1.15f), F.at(0, 114).y, shade(col, 0.9f), F.at(0, 152).y), shade(col, 0.55f), F.len(1.8f), F.len(2));
        for (float y : {132.0f, 142.0f}) c.fill(F(capsule(112, y, 123, y + 1, 1.3f)), withAlpha(pal::white, 0.55f));
        c.fill(F(unite(capsule(72, 118, 84, 123, 1.2f), capsule(100, 124, 112, 122, 1.2f))), shade(col, 0.75f));
        break;
    }
    case Wear::Crown: {
        Shape crown = F(polygon({{74, 40}, {72, 16}, {84, 28}, {96, 10}, {108, 28}, {120, 16}, {118, 40}}, 2.5f));
        c.figure(crown, vgrad(hex("#ffe680"), F.at(0, 12).y, hex("#f4b400"), F.at(0, 42).y), hex("#b87900"), F.len(1.8f), F.len(2));
        c.fill(F(roundRect(74, 34, 44, 6, 2)), withAlpha(hex("#b87900"), 0.5f));
        // The gold of the crown is fixed; the piece's own colour shows only in the jewels.
        c.fill(F(circle(96, 30, 4)), col);
        c.fill(F(unite(circle(83, 33, 2.6f), circle(109, 33, 2.6f))), shade(col, 1.3f));
        break;
    }
    }
}

Wear wearOf(const std::string& what, int slot) {
    // A name decides when there is one, and the slot counts only without it. Other names and slots
    // end up as a hat.
    if (what == "scarf" || (what.empty() && slot == 2)) return Wear::Scarf;
    if (what == "crown" || (what.empty() && slot == 3)) return Wear::Crown;
    return Wear::Hat;
}

} // namespace

// An accessory's icon: the piece on a pale plate, worn by a faint cat head so
// that a hat reads as a hat and a scarf as a scarf, with its cat's number.
Insets paintAccessory(Canvas& c, const Art& a) {
    // Cats count from 1 here, while wearColour expects them from 0, hence the cat - 1 below. Cat 3
    // thus matches the overlay that paintOrnament makes for level 2.
    int cat = std::max(1, a.integer("cat", 1));
    int slot = std::clamp(a.integer("slot", 1), 1, 3);
    Wear w = wearOf(a.str("what"), slot);
    float s = std::min(c.width(), c.height()) / 96.0f;
    RGBA tier = kTier[((cat - 1) / 7) % 5];
    Shape plate = circle(48 * s, 48 * s, 44 * s);
    c.fill(grow(plate, 2 * s), withAlpha(shade(tier, 0.8f), 0.9f));
    c.fill(plate, radial(shade(tier, 1.45f), 40 * s, 36 * s, 52 * s, shade(tier, 1.1f)));
    // Each piece gets its own focus point so that it, not the cat, sits near the middle of the
    // plate. The crown is shown larger.
    Frame F = w == Wear::Hat     ? frameAt(0.78f * s, 92, 58, 48 * s, 52 * s)
              : w == Wear::Scarf ? frameAt(0.78f * s, 100, 112, 48 * s, 46 * s)
                                 : frameAt(0.95f * s, 96, 42, 48 * s, 50 * s);
    Body b = bodyParts(F);
    Canvas ghost(c.width(), c.height());
    ghost.fill(unite(unite(b.head, b.ears), b.torso), withAlpha(pal::white, 0.75f));
    // Clipped one pixel inside the plate, so the pale body does not run over the rim.
    ghost.keepInside(grow(plate, -1));
    c.over(ghost);
    drawWear(c, F, w, wearColour(cat - 1, w));
    if (a.integer("badge", 1) != 0) drawBadge(c, 80 * s, 80 * s, 13 * s, tier, std::to_string(cat));
    return {};
}

// An accessory as a skeleton attachment: the same canvas and frame as the cat's
// skeleton picture, transparent everywhere else.
Insets paintOrnament(Canvas& c, const Art& a) {
    int level = a.integer("level", 0);
    Wear w = wearOf(a.str("what"), a.integer("slot", 1));
    float grows = 0.80f + 0.20f * std::clamp(level, 0, 34) / 34.0f;
    // Same frame as paintCat, so the overlay lands on the cat of the same level without any
    // offset.
    Frame F = frameFor(c, grows * 0.94f, 186);
    drawWear(c, F, w, wearColour(level, w));
    return {};
}

} // namespace artgen
