#pragma once
// The layout check of one rendered screen: reads the live scene graph (the
// widgets as they are laid out and as the renderer would draw them) and
// reports what a player would see wrong: texts that do not fit, raw message
// keys, the wrong language, missing or English pictures, words off the
// screen or glued to its edge, buttons off the screen or under another
// screen's widgets, and HUD widgets drawn over an
// open dialog; and what the eye catches first: a button another widget lies
// on, widgets drawn over each other, a text on its plate's frame, a pale text
// on a pale ground, a label and its value set as one line off the middle of
// a panel that centres its lines, a grid of cells set off the middle of its
// box, the screen's words over a picture of the world (a shelf of the
// board), a hint over words, a guide under another screen.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sdl/rgba_image.h"

namespace engine {
class GameObject;
}

namespace gallery {

enum class Language { English, Chinese };
const char* languageCode(Language l); // "en", "ch"

struct Finding {
    std::string screen; // e.g. "ch/mid/settings"
    std::string node;   // the node path from its scene root
    std::string rule;   // a short rule name, e.g. "text-overflow"
    std::string detail; // what was seen
    std::string shot;   // the screenshot, when one was written
};

// Pictures with words drawn into them: resource path -> the words
// (tools/artgen/art.list, its text= values).
using PictureWords = std::map<std::string, std::string>;
PictureWords readPictureWords(const std::string& artListPath);

struct CheckContext {
    std::string screen;
    Language language = Language::English;
    // The open dialog (the top screen over the mode's main screen), or null
    // when only the main screen is open.
    engine::GameObject* modal = nullptr;
    // The top screen, whose buttons must be free to tap.
    engine::GameObject* top = nullptr;
    // Texts a player typed or chose (names, codes): any script is fine there.
    std::vector<std::string> playerTexts;
    const PictureWords* pictureWords = nullptr;
    // Lines the engine logged while the screen opened (missing sprites, keys).
    std::vector<std::string> logLines;
    // Draws the screen as it stands now (720x1280, row 0 at the top); none:
    // the rules that read pixels are not run.
    std::function<engine::RgbaImage()> render;
};

std::vector<Finding> checkScreen(const CheckContext& ctx);

// Helpers the rules use, open to the tests.
// The first line after which the layout broke inside a word of the text
// ("…/2240" | "0"), or -1 when every break falls at a space, a line break or
// a wide (CJK) character.
int wordCut(const std::string& plain, const std::vector<std::string>& lines);
// Whether the layout wrapped the text's last paragraph so that its last line
// holds a single wide (CJK) character ("豆豆的贝雷" | "帽").
bool loneLastCharacter(const std::string& plain, const std::vector<std::string>& lines);
// Whether the layout broke a short Chinese name (ideographs only, no
// punctuation or space, at most eight) over lines: CJK wrapping may break
// between any two characters, so a wrapped name is cut inside a word as
// often as not ("豆豆的贝" | "雷帽").
bool cjkNameBroken(const std::string& plain, const std::vector<std::string>& lines);
// Latin words left once numbers, unit letters and allowed names are taken out.
std::string latinWords(const std::string& text, const std::vector<std::string>& names);
// A message key or a format hole shown as it stands.
bool looksRaw(const std::string& text);
// The contrast ratio of two colours by their relative luminance (WCAG 2):
// 1 for the same, 21 for black on white.
double contrastRatio(engine::Rgba a, engine::Rgba b);
// How far in from each edge (left, bottom, right, top, in pixels) a sliced
// picture draws its frame line: from each border's inner edge out along the
// middle row or column, its plain face goes on until the art turns darker
// (a line, a shadow) or see-through; a lighter band (a shine) is face. At
// most the border.
std::array<float, 4> frameInsets(const engine::RgbaImage& art, const std::array<float, 4>& border);

} // namespace gallery
