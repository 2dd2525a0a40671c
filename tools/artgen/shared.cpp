// Bits of drawing and helpers that several painters share.
#include <cmath>
#include <map>

#include "tools/artgen/painters.h"

namespace artgen {

namespace {
constexpr float kPi = 3.14159265f;
}

Dice::Dice(const std::string& seed) : m_state(1469598103934665603ull) {
    for (unsigned char ch : seed) m_state = (m_state ^ ch) * 1099511628211ull; // FNV-1a of the seed
    // Xorshift can never leave a zero state, so every draw would be 0.
    if (m_state == 0) m_state = 1;
}

float Dice::next() {
    // xorshift64*: small, fast and the same on every platform.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    std::uint64_t v = m_state * 2685821657736338717ull;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and
    // the division never rounds up to 1.
    return static_cast<float>(v >> 40) / static_cast<float>(1ull << 24);
}

// An empty or unknown name gives def without any report, so a misspelt colour shows up only as the
// default.
RGBA namedColour(const std::string& name, RGBA def) {
    static const std::map<std::string, RGBA> named = {
        {"red", pal::red},       {"pink", pal::pink},     {"green", pal::green},       {"blue", pal::blue},
        {"purple", pal::purple}, {"orange", pal::orange}, {"gold", pal::gold},         {"yellow", hex("#ffd84d")},
        {"wood", pal::wood},     {"cream", pal::cream},   {"white", pal::white},       {"grey", hex("#b9b4c4")},
        {"brown", hex("#a86f45")}, {"teal", hex("#3fc1b0")}, {"dark", hex("#5a4a66")}, {"sky", hex("#8fd3ff")},
    };
    if (name.empty()) return def;
    if (name[0] == '#') return hex(name);
    auto it = named.find(name);
    return it == named.end() ? def : it->second;
}

// Corners alternate between outer and inner, starting straight up at -90 degrees; 5 points make 10
// corners, 36 degrees apart. The rounding comes off both radii first: outer 20, inner 10 and round
// 1.5 place corners at 18.5 and 8.5. Keep inner above round, or its corners cross the centre.
Shape starShape(float cx, float cy, float outer, float inner, int points, float round) {
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0 ? outer : inner) - round;
        float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return polygon(pts, round);
}

// With size 100 the lobes have radius 29 and centres 27.55 to each side, so they overlap slightly
// in the middle; the triangle hides the gap below them and ends 46 under cy.
Shape heartShape(float cx, float cy, float size) {
    float r = size * 0.29f;
    Shape lobes = unite(circle(cx - r * 0.95f, cy - size * 0.12f, r), circle(cx + r * 0.95f, cy - size * 0.12f, r));
    Shape point = polygon({{cx - size * 0.52f, cy - size * 0.02f}, {cx + size * 0.52f, cy - size * 0.02f}, {cx, cy + size * 0.46f}},
                          size * 0.04f);
    return unite(lobes, point);
}

void drawBadge(Canvas& c, float cx, float cy, float r, RGBA colour, const std::string& text) {
    c.shadow(circle(cx, cy, r), r * 0.18f, r * 0.2f, 0.25f);
    c.fill(circle(cx, cy, r), pal::white);
    // Covers all but the outer 16% of the white disc, which stays visible as the rim.
    c.fill(circle(cx, cy, r * 0.84f), vgrad(shade(colour, 1.2f), cy - r, shade(colour, 0.85f), cy + r));
    c.fill(intersect(circle(cx, cy, r * 0.84f), ellipse(cx, cy - r * 0.45f, r * 0.7f, r * 0.35f)),
           withAlpha(pal::white, 0.25f));
    // Longer texts get smaller letters to fit the disc: with r 20, one byte is drawn at 24, two at
    // 21, more at 18.
    float px = text.size() > 2 ? r * 0.9f : text.size() > 1 ? r * 1.05f : r * 1.2f;
    c.text(text, cx, cy, px, pal::white, withAlpha(shade(colour, 0.45f), 0.9f), std::max(1, static_cast<int>(r * 0.12f)));
}

void drawSparkle(Canvas& c, float cx, float cy, float r, RGBA colour) {
    Shape s = polygon({{cx, cy - r}, {cx + r * 0.22f, cy - r * 0.22f}, {cx + r, cy}, {cx + r * 0.22f, cy + r * 0.22f},
                       {cx, cy + r}, {cx - r * 0.22f, cy + r * 0.22f}, {cx - r, cy}, {cx - r * 0.22f, cy - r * 0.22f}},
                      r * 0.05f);
    // The white halo goes first; drawn after the coloured star it would cover it.
    c.fill(grow(s, r * 0.12f), withAlpha(pal::white, 0.9f));
    c.fill(s, colour);
}

} // namespace artgen
