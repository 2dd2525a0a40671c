// Every kind of picture the generator can draw, with its default size.
#include "tools/artgen/painters.h"

namespace artgen {

// Connects the kind name of an art entry to the function that paints it and to the canvas size
// that function gets by default. The rows sit in one table, which main walks for --kinds and
// findKind searches by name. main looks up the kind of each entry twice: first to reject unknown
// kinds before anything is drawn, then to fetch the size and the painter. An entry's size=
// parameter replaces the width and height given here, so a row holds a starting size and not a
// limit.
const std::vector<Kind>& kinds() {
    // Built on the first call and kept until the program ends, so the references from kinds() and
    // the pointers from findKind stay valid between calls. A row holds the name, width, height,
    // painter and the help text that --kinds prints. Sizes belong with the painter's own units:
    // paintShelf scales by width / 200 and paintPillar by width / 24, so their rows of 200x64 and
    // 24x200 draw at scale 1.
    static const std::vector<Kind> table = {
        {"cat", 192, 192, paintCat, "a sitting cat of a level (level=0 and up; badge=0 hides the number)"},
        {"catshadow", 192, 192, paintCatShadow, "the silhouette of a cat level not reached yet (level=)"},
        {"ornament", 256, 256, paintOrnament, "an accessory over a cat's skeleton picture (level=, what=hat|scarf|crown)"},
        {"head", 128, 128, paintHead, "a round profile picture with a cat (n=)"},
        {"catface", 96, 96, paintCatFace, "a cat's head as an icon (level=, on=0 greys it)"},
        {"accessory", 96, 96, paintAccessory, "a cat accessory: hat, bow or bell collar (cat=1.., slot=1..3)"},
        {"cage", 160, 160, paintCage, "a closed cat carrier (level= tints it)"},
        {"gift", 160, 160, paintGift, "a wrapped gift box with a ribbon (color=)"},
        {"giftopen", 160, 160, paintGiftOpen, "an opened box with its lid off"},
        {"chest", 128, 128, paintChest, "a travel reward chest (n= picks the colour)"},
        {"lock", 64, 64, paintLock, "a padlock"},
        {"coin", 64, 64, paintCoin, "a gold coin"},
        {"diamond", 64, 64, paintDiamond, "a diamond"},
        {"heart", 64, 64, paintHeart, "a love heart"},
        {"cube", 64, 64, paintCube, "a cube, the travel currency"},
        {"star", 64, 64, paintStar, "a star (color=, empty=1 for an outline)"},
        {"medal", 96, 96, paintMedal, "a medal with a ribbon (n=)"},
        {"prop", 96, 96, paintProp, "a booster item (type=clock|magnet|lightning|goldpot|speed|gift|discount|auto|diamond)"},
        {"shelf", 200, 64, paintShelf, "a shelf board of one slot (style=0..7)"},
        {"pillar", 24, 200, paintPillar, "a shelf upright (style=, bottom=1 for the floor one)"},
        {"slot", 128, 128, paintSlot, "an empty slot marker"},
        {"select", 200, 96, paintSelect, "the highlight around a chosen slot"},
        {"wrench", 64, 64, paintWrench, "a wrench (restyling mode)"},
        {"light", 200, 120, paintLight, "a soft glow above a slot"},
        {"button", 180, 72, paintButton, "a rounded button (color=, pressed=1, text=, icon=)"},
        {"panel", 96, 96, paintPanel, "a rounded panel, nine-slice (color=, radius=, header=1, alpha=)"},
        {"bar", 240, 32, paintBar, "a progress bar frame, nine-slice"},
        {"barfill", 240, 32, paintBarFill, "a progress bar fill, nine-slice (color=)"},
        {"dot", 24, 24, paintDot, "a page dot (on=1)"},
        {"label", 160, 48, paintLabel, "a text picture (text=, color=)"},
        {"icon", 64, 64, paintIcon, "a round icon with a letter or two (text=, color=)"},
        {"toggle", 80, 80, paintToggle, "a sound or music switch icon (what=music|sound, on=)"},
        {"marker", 40, 40, paintMarker, "a speech-bubble pointer (color=)"},
        {"hand", 128, 64, paintHand, "the pointing arrow of the tutorial (down=1: pointing down)"},
        {"wheelpointer", 200, 200, paintWheelPointer, "the lucky wheel's hub with its pointer up, turning about the centre (color=)"},
        {"camera", 64, 64, paintCamera, "a camera icon"},
        {"bell", 64, 64, paintBell, "a bell icon (on=)"},
        {"capsule", 96, 96, paintCapsule, "a capsule of the capsule machine (color=)"},
        {"machine", 240, 300, paintMachine, "a capsule machine (color=)"},
        {"ring", 120, 120, paintRing, "an empty round frame (color=, plain=1: only the ring)"},
        {"background", 720, 1280, paintBackground, "a full-screen background (theme=0..)"},
        {"room", 720, 1280, paintRoom, "a room of the cats' house (n=0..4)"},
        {"furniture", 200, 160, paintFurniture, "a piece of furniture (type=sofa|bed|table|lamp|plant|shelf|rug|...)"},
        {"place", 400, 260, paintPlace, "a travel place picture (n=)"},
        {"postcard", 360, 240, paintPostcard, "a travel picture in a postcard frame (n=)"},
        {"illustration", 600, 400, paintIllustration, "a picture of an illustrated story scene (theme=diary|street|photo|book)"},
        {"girl", 256, 320, paintGirl, "the girl who tells the story, head and shoulders (mood=happy|calm)"},
        {"emblem", 128, 128, paintEmblem, "a rosette around another picture (inner=<kind> and its parameters, color=, icolor=)"},
        {"gems", 128, 128, paintGems, "a diamond pack: one gem to a heap (n=0..5)"},
        {"effect", 192, 192, paintEffect, "a burst of sparkles standing for an effect skeleton (color=)"},
    };
    return table;
}

// Searches the table from the top and returns the first row with this name, so a second row with
// the same name would not be reached. The result points into the shared table and must not be
// deleted.
const Kind* findKind(const std::string& name) {
    for (const Kind& k : kinds()) {
        // Compares text and not addresses, because name is a std::string. The match is exact,
        // including case.
        if (name == k.name) return &k;
    }
    // Null is the answer for an unknown kind, and callers have to test it. main does so in its
    // checking loop, which is why its drawing loop can use the pointer directly.
    return nullptr;
}

} // namespace artgen
