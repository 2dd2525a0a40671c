#pragma once
// The painters: one function per kind of picture, with the kind's default size.
// A painter draws one Art entry into a fresh canvas of that size; kinds that are
// stretched in the game (buttons, panels, bars) report their slicing insets.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/catalog.h"

namespace artgen {

struct Insets {
    bool sliced = false;
    int left = 0, bottom = 0, right = 0, top = 0;
};

using PaintFn = Insets (*)(Canvas&, const Art&);

struct Kind {
    const char* name;
    int width, height;
    PaintFn paint;
    const char* about; // one line for --kinds
};

const std::vector<Kind>& kinds();
const Kind* findKind(const std::string& name);

// The game's palette, shared so that every picture looks of one piece.
namespace pal {
inline const RGBA ink = hex("#4a3b52");    // outlines of light things, text
inline const RGBA cream = hex("#fff6e6");  // panel fills
inline const RGBA white = hex("#ffffff");
inline const RGBA gold = hex("#ffc93c");
inline const RGBA goldDark = hex("#d9901a");
inline const RGBA red = hex("#f2615c");
inline const RGBA pink = hex("#ff9fb8");
inline const RGBA green = hex("#7dcf6a");
inline const RGBA blue = hex("#5bb6f0");
inline const RGBA purple = hex("#a98be8");
inline const RGBA orange = hex("#ff9f43");
inline const RGBA wood = hex("#c98f5a");
} // namespace pal

// A small deterministic generator: the same name draws the same picture.
class Dice {
public:
    explicit Dice(const std::string& seed);
    float next(); // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t m_state;
};

// Named colours for parameters such as color=green; a "#rrggbb" text as is.
RGBA namedColour(const std::string& name, RGBA def);

// Painters, by file.
Insets paintCat(Canvas&, const Art&);
Insets paintCatShadow(Canvas&, const Art&);
Insets paintAccessory(Canvas&, const Art&);
Insets paintOrnament(Canvas&, const Art&);
Insets paintHead(Canvas&, const Art&);
Insets paintCatFace(Canvas&, const Art&);

Insets paintCage(Canvas&, const Art&);
Insets paintGift(Canvas&, const Art&);
Insets paintGiftOpen(Canvas&, const Art&);
Insets paintChest(Canvas&, const Art&);
Insets paintLock(Canvas&, const Art&);
Insets paintCoin(Canvas&, const Art&);
Insets paintDiamond(Canvas&, const Art&);
Insets paintHeart(Canvas&, const Art&);
Insets paintCube(Canvas&, const Art&);
Insets paintStar(Canvas&, const Art&);
Insets paintMedal(Canvas&, const Art&);
Insets paintProp(Canvas&, const Art&);

Insets paintShelf(Canvas&, const Art&);
Insets paintPillar(Canvas&, const Art&);
Insets paintSlot(Canvas&, const Art&);
Insets paintSelect(Canvas&, const Art&);
Insets paintWrench(Canvas&, const Art&);
Insets paintLight(Canvas&, const Art&);

Insets paintButton(Canvas&, const Art&);
Insets paintPanel(Canvas&, const Art&);
Insets paintBar(Canvas&, const Art&);
Insets paintBarFill(Canvas&, const Art&);
Insets paintDot(Canvas&, const Art&);
Insets paintLabel(Canvas&, const Art&);
Insets paintIcon(Canvas&, const Art&);
Insets paintToggle(Canvas&, const Art&);
Insets paintMarker(Canvas&, const Art&);
Insets paintHand(Canvas&, const Art&);
Insets paintWheelPointer(Canvas&, const Art&);
Insets paintCamera(Canvas&, const Art&);
Insets paintBell(Canvas&, const Art&);
Insets paintCapsule(Canvas&, const Art&);
Insets paintMachine(Canvas&, const Art&);
Insets paintRing(Canvas&, const Art&);

Insets paintBackground(Canvas&, const Art&);
Insets paintRoom(Canvas&, const Art&);
Insets paintFurniture(Canvas&, const Art&);
Insets paintPlace(Canvas&, const Art&);
Insets paintPostcard(Canvas&, const Art&);
Insets paintEffect(Canvas&, const Art&);
Insets paintIllustration(Canvas&, const Art&);
Insets paintGirl(Canvas&, const Art&);

Insets paintEmblem(Canvas&, const Art&);
Insets paintGems(Canvas&, const Art&);

// Shared bits of drawing that several painters use.
void drawBadge(Canvas& c, float cx, float cy, float r, RGBA colour, const std::string& text);
void drawSparkle(Canvas& c, float cx, float cy, float r, RGBA colour);
Shape starShape(float cx, float cy, float outer, float inner, int points, float round = 1.5f);
Shape heartShape(float cx, float cy, float size);
void drawDiamond(Canvas& c, float cx, float cy, float size);

} // namespace artgen
