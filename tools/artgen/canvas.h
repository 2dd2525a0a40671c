#pragma once
// Drawing for the art generator: shapes given by signed distances, filled with
// one-pixel anti-aliasing into a floating-point RGBA picture, plus text through
// SDL_ttf. A Canvas lives for one picture; savePng() writes its pixels.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa"; anything unreadable is magenta so that it shows.
RGBA hex(const std::string& text);
RGBA mix(RGBA a, RGBA b, float t);
RGBA shade(RGBA c, float f); // f < 1 darkens, f > 1 lightens towards white
RGBA withAlpha(RGBA c, float a);

struct P {
    float x = 0, y = 0;
};

// A region: signed distance (negative inside) and the box that holds it.
struct Shape {
    std::function<float(P)> dist;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x, float y, float w, float h, float r);
Shape capsule(float ax, float ay, float bx, float by, float r);
// A polygon; with round > 0 its corners are rounded by that radius (it grows by it).
Shape polygon(std::vector<P> pts, float round = 0);
// A ring part: centre, radius, half thickness, from angle a0 to a1 (radians, y down).
Shape arc(float cx, float cy, float r, float half, float a0, float a1);
Shape unite(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape grow(const Shape& a, float by); // by < 0 shrinks
Shape moved(const Shape& a, float dx, float dy);
Shape rotated(const Shape& a, float cx, float cy, float radians);
Shape scaled(const Shape& a, float cx, float cy, float s);

using Paint = std::function<RGBA(P)>;
Paint solid(RGBA c);
Paint vgrad(RGBA top, float y0, RGBA bottom, float y1);
Paint radial(RGBA inner, float cx, float cy, float r, RGBA outer);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return m_w; }
    int height() const { return m_h; }

    // Fills a shape; soft widens the anti-aliased edge (blurred shadows, glows).
    void fill(const Shape& s, const Paint& paint, float soft = 1.0f);
    void fill(const Shape& s, RGBA c, float soft = 1.0f) { fill(s, solid(c), soft); }
    // The house look: a light drop shadow, a soft darker outline, then the body.
    void figure(const Shape& s, const Paint& body, RGBA outline, float outlineWidth = 3.0f,
                float shadowDrop = 4.0f);
    void figure(const Shape& s, RGBA body, float outlineWidth = 3.0f, float shadowDrop = 4.0f);
    void shadow(const Shape& s, float drop, float blur = 4.0f, float alpha = 0.22f);

    // Lays another picture of the same size over this one.
    void over(const Canvas& top);
    // Lays another picture over this one, shrunk by k about (cx, cy).
    void overScaled(const Canvas& top, float k, float cx, float cy);
    // Turns the picture grey and pale: locked or unavailable things.
    void desaturate(float amount = 1.0f);
    // Multiplies the whole picture's opacity: see-through panels.
    void fade(float k);
    // Clears everything outside a shape (with a soft edge): round crops.
    void keepInside(const Shape& s);

    // Text centred on (cx, cy), px high, optionally with an outline.
    void text(const std::string& utf8, float cx, float cy, float px, RGBA colour, RGBA outline = {0, 0, 0, 0},
              int outlineWidth = 0);
    // Width in pixels that text() would use; for fitting labels.
    float textWidth(const std::string& utf8, float px) const;

    // Straight-alpha 8-bit RGBA rows, as written to the PNG.
    std::vector<std::uint8_t> pixels() const;

private:
    void blend(int x, int y, RGBA c, float cover);
    void blit(const std::vector<float>& alpha, int w, int h, int x0, int y0, RGBA colour);

    int m_w, m_h;
    std::vector<float> m_px; // premultiplied r, g, b, a
};

// Opens the font once; false when it cannot be read.
bool initFonts(const std::string& file);
void closeFonts();

// Writes pixels as a PNG (making folders) and reads the file back to check it.
// Returns an empty text on success, else what went wrong.
std::string savePng(const std::vector<std::uint8_t>& rgba, int w, int h, const std::string& file);
// Reads a PNG into straight-alpha RGBA; false when it cannot.
bool loadPng(const std::string& file, std::vector<std::uint8_t>& rgba, int& w, int& h);
// Whether a PNG stores the runs the game builds from its pixels when it
// holds its picture so (as savePng writes it), and no runs when it does not.
bool storesItsRuns(const std::string& file);

} // namespace artgen
