// Composite reward pictures: achievement emblems (a plate around another
// picture) and diamond packs that grow from one gem to a heap.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painters.h"

namespace artgen {

// Builds pictures out of other pictures: an emblem frames the result of another painter, and a gem
// pack repeats one diamond. paintEmblem draws its plate, looks up the inner kind by name and
// shrinks that painter's canvas onto the plate. paintGems takes the number and places of its
// diamonds from tables.
Insets paintEmblem(Canvas& c, const Art& a) {
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    float r = std::min(W, H) / 2 - std::min(W, H) * 0.04f, cx = W / 2, cy = H / 2;
    RGBA col = namedColour(a.str("color", "sky"), hex("#8fd3ff"));
    // A scalloped plate, like a rosette.
    std::vector<P> rim;
    for (int i = 0; i < 32; ++i) {
        float ang = static_cast<float>(i) * 3.14159265f / 16;
        // Alternating radii over 32 points make 16 scallops.
        float rr = i % 2 ? r * 0.93f : r;
        rim.push_back({cx + std::cos(ang) * rr, cy + std::sin(ang) * rr});
    }
    c.figure(polygon(rim, r * 0.03f), shade(col, 0.85f), r * 0.05f, r * 0.06f);
    c.fill(circle(cx, cy, r * 0.78f), radial(shade(col, 1.45f), cx - r * 0.2f, cy - r * 0.25f, r, shade(col, 1.1f)));
    c.fill(subtract(circle(cx, cy, r * 0.8f), circle(cx, cy, r * 0.74f)), withAlpha(pal::white, 0.8f));
    const Kind* inner = findKind(a.str("inner", "star"));
    // An unknown kind leaves a bare plate. The second test stops endless recursion, since the
    // copied parameters would name the emblem again as its own inner picture.
    if (!inner || inner->paint == paintEmblem) return {};
    Art sub = a;
    sub.kind = inner->name;
    // Other parameters such as level or n pass through, but the colour belongs to the plate. The
    // picture takes icolor instead, or its own default.
    sub.params.erase("color");
    if (a.has("icolor")) sub.params["color"] = a.str("icolor");
    Canvas pic(c.width(), c.height());
    inner->paint(pic, sub);
    c.overScaled(pic, a.num("scale", 0.62f), cx, cy);
    return {};
}

Insets paintGems(Canvas& c, const Art& a) {
    float W = static_cast<float>(c.width()), H = static_cast<float>(c.height()), s = std::min(W, H) / 128.0f;
    int n = std::clamp(a.integer("n", 0), 0, 5);
    // Gems from the back row to the front, so the front ones overlap.
    static const int counts[6] = {1, 2, 3, 4, 6, 9};
    static const P spots[9] = {{64, 56}, {44, 54}, {84, 54}, {34, 78}, {64, 76}, {94, 78}, {50, 94}, {78, 94}, {64, 36}};
    // Row n lists indexes into spots and must hold at least counts[n] entries, since missing ones
    // would read as spot 0. For n = 3 the four gems use spots 8, 1, 2 and 4.
    static const int order[6][9] = {{0}, {1, 2}, {8, 1, 2}, {8, 1, 2, 4}, {1, 2, 3, 5, 4, 0}, {8, 1, 2, 3, 5, 0, 4, 6, 7}};
    float size = (n == 0 ? 70.0f : n < 3 ? 54.0f : 44.0f) * s;
    if (n >= 4) c.fill(ellipse(64 * s, 104 * s, 54 * s, 14 * s), withAlpha(hex("#4fc3f7"), 0.35f), 4 * s);
    for (int i = 0; i < counts[n]; ++i) {
        P p = spots[order[n][i]];
        // A lone gem goes to the middle of the 128-unit square, not to spot 0, which lies 8 units
        // higher.
        if (n == 0) p = {64, 64};
        drawDiamond(c, p.x * s, p.y * s, size);
    }
    return {};
}

} // namespace artgen
