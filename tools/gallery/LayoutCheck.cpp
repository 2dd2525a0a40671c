#include "tools/gallery/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string_view>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/particles/particle_system.h"
#include "engine/sdl/scene_collect.h"
#include "engine/sdl/utf8.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/widgets/CustomImage.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"

namespace gallery {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

constexpr float kScreenW = engine::Application::kDesignWidth;
constexpr float kScreenH = engine::Application::kDesignHeight;
constexpr float kSlack = 2; // anti-aliasing and rounding: a pixel or two is no fault
// The least gap between a text's glyphs and the screen's edge: the 4-point
// step of a phone's layout grid, on the 360 points a phone this wide is laid
// out in. Closer, the words read as glued to the bezel, and a rounded corner
// or a case's lip takes the first of them.
constexpr float kEdgeMargin = 8;
// How far a line may stand off the middle its panel centres its lines on:
// past a few letters' width the eye sees it beside the lines round it.
constexpr float kLineOffCentre = 12;

bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

std::u32string decode(const std::string& s) { return engine::utf8::decode(s); }

bool hasWide(const std::string& s) {
    for (char32_t c : decode(s))
        if (isWide(c)) return true;
    return false;
}

// The bounds on the screen of world points, seen through a canvas's camera
// (none: the world units are design pixels).
Rect boundsOf(const std::array<Vec3, 4>& corners, const engine::Camera* cam) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec3 c : corners) {
        Vec3 p = cam ? cam->worldToScreenPoint(c) : c;
        if (cam) {
            p.x *= kScreenW / static_cast<float>(std::max(engine::Application::screenWidth(), 1));
            p.y *= kScreenH / static_cast<float>(std::max(engine::Application::screenHeight(), 1));
        }
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle on the screen from a rect transform's corners.
Rect screenRect(const engine::RectTransform& rt, const engine::Camera* cam) {
    return boundsOf(rt.worldCorners(), cam);
}

const engine::Camera* cameraOf(const GameObject& o) {
    engine::Canvas* c = o.getComponentInParent<engine::Canvas>();
    const engine::Canvas* root = c ? const_cast<engine::Canvas*>(c)->rootCanvas() : nullptr;
    return root ? root->eventCamera() : nullptr;
}

bool under(const GameObject* o, const GameObject* ancestor) {
    return o && ancestor && (o == ancestor || o->isChildOf(ancestor));
}

// Inside a scroll area's content or a list: such rows may lie off screen or
// under their mask while the list is scrolled.
bool inScrollContent(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<engine::ScrollRect>()) return true;
    return false;
}

// The visible part of a rectangle after the masks above it.
Rect clipped(const engine::Graphic& g, Rect r) {
    for (const engine::RectMask2D* m : g.clippers()) {
        const GameObject& mo = m->gameObject();
        const engine::RectTransform* mrt = mo.getComponent<engine::RectTransform>();
        if (!mrt) continue;
        Rect c = screenRect(*mrt, cameraOf(mo));
        float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
        float x1 = std::min(r.x + r.width, c.x + c.width), y1 = std::min(r.y + r.height, c.y + c.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return r;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool contains(const Rect& outer, const Rect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Where a text's drawn lines lie on the screen, masks aside; false when it
// draws nothing.
bool inkBounds(const engine::Text& t, const engine::Camera* cam, Rect& out) {
    Rect local;
    if (!zorvUI::textInk(t, local)) return false;
    const engine::Affine w = t.transform().worldMatrix();
    out = boundsOf({w.apply({local.x, local.y, 0}), w.apply({local.x + local.width, local.y, 0}),
                    w.apply({local.x, local.y + local.height, 0}),
                    w.apply({local.x + local.width, local.y + local.height, 0})},
                   cam);
    return true;
}

// Where a text's drawn lines show on the screen, after the masks above it;
// false when it draws nothing.
bool inkOnScreen(const engine::Text& t, const engine::Camera* cam, Rect& out) {
    if (!inkBounds(t, cam, out)) return false;
    out = clipped(t, out);
    return out.width > 0 && out.height > 0;
}

// Whether what shows of a text's drawn lines (seen) is all of them, no mask cutting them.
bool wholeInk(const engine::Text& t, const engine::Camera* cam, const Rect& seen) {
    Rect all;
    return inkBounds(t, cam, all) && seen.width >= all.width - 0.5f && seen.height >= all.height - 0.5f;
}

// Turned on the screen by its own or an ancestor's rotation.
bool turned(const engine::Graphic& g) {
    const engine::Affine w = g.transform().worldMatrix();
    const Vec3 o = w.apply({0, 0, 0}), up = w.apply({0, 1, 0});
    return std::abs(up.x - o.x) > 1e-3f * std::max(1e-6f, std::abs(up.y - o.y));
}

// Relative luminance (WCAG 2) of an sRGB colour.
double luminance(engine::Rgba c) {
    auto lin = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

bool visible(const engine::Graphic& g) {
    return g.gameObject().activeInHierarchy() && g.enabled() && g.inheritedAlpha() > 0.02f;
}

std::string trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\n"), b = s.find_last_not_of(" \t\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The top of a text's drawn lines on the screen, by its vertical alignment.
float row0Top(const engine::Text& t, const Rect& box, float drawnHeight) {
    const int row = static_cast<int>(t.alignment()) / 3;
    if (row == 0) return box.y + box.height;
    if (row == 1) return box.y + (box.height + drawnHeight) / 2;
    return box.y + drawnHeight;
}

std::string lineText(const engine::TextLine& l) {
    std::string s;
    for (const engine::TextRun& r : l.runs) s += r.text;
    return s;
}

class Checker {
public:
    explicit Checker(const CheckContext& ctx) : m_ctx(ctx) {}

    std::vector<Finding> run() {
        std::vector<engine::CanvasItem> items = engine::collectCanvasItems();
        m_shade = zorvUI::lastShade(items);
        for (const engine::CanvasItem& it : items) {
            if (!visible(*it.graphic)) continue;
            // Under an open dialog only the dialog is read: the screen below has a picture of its own.
            if (m_ctx.modal && !under(&it.graphic->gameObject(), m_ctx.modal)) continue;
            if (auto* t = dynamic_cast<engine::Text*>(it.graphic)) text(*t, it);
            if (auto* i = dynamic_cast<engine::Image*>(it.graphic)) image(*i, it);
            rowOverflow(*it.graphic, it);
            if (auto* sk = dynamic_cast<engine::SkeletonGraphic*>(it.graphic)) skeleton(*sk, it);
        }
        numbers(items);
        splitLines(items);
        grids();
        buttons(items);
        toasts(items);
        overModal(items);
        overlaps(items);
        onWorld(items);
        hints(items);
        guides();
        contrast(items);
        logged();
        return merged();
    }

private:
    void add(const GameObject& o, std::string rule, std::string detail) {
        m_out.push_back({m_ctx.screen, o.pathFromRoot(), std::move(rule), std::move(detail), {}});
    }

    bool isPlayerText(const std::string& s) const {
        for (const std::string& p : m_ctx.playerTexts)
            if (!p.empty() && s.find(p) != std::string::npos) return true;
        return false;
    }

    void text(engine::Text& t, const engine::CanvasItem& it) {
        const GameObject& o = t.gameObject();
        const std::string shown = trimmed(t.plainText());
        // A tip is there to be read: one shown empty tells the player nothing.
        auto tipLike = [](const GameObject* n) {
            if (!n) return false;
            std::string name = n->name();
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            return name.find("tip") != std::string::npos;
        };
        if (shown.empty() && t.fontSize() > 0 && (tipLike(&o) || tipLike(o.parent())))
            add(o, "blank-tip", "a tip shown without words");
        if (shown.empty() || t.fontSize() < 1) return;
        // The text of an input field is the player's: its fit is checked, its words are not.
        const bool typed = o.getComponentInParent<engine::InputField>() != nullptr || isPlayerText(t.text());

        if (looksRaw(shown)) add(o, "raw-key", "shows \"" + shown + "\"");
        if (!typed && m_ctx.language == Language::Chinese) {
            std::string latin = latinWords(shown, m_ctx.playerTexts);
            if (!latin.empty()) add(o, "latin-in-chinese", "\"" + shown + "\" has \"" + latin + "\"");
        }
        if (!typed && m_ctx.language == Language::English && hasWide(shown))
            add(o, "chinese-in-english", "\"" + shown + "\"");
        if (t.supportRichText() && isPlayerText(t.text()) && t.plainText() != t.text())
            add(o, "rich-text-name", "the player's text \"" + t.text() + "\" is read as rich text");

        const Rect r = t.rectTransform().rect();
        const std::vector<engine::TextLine> lines = t.layoutLines();
        if (lines.empty()) return;
        float widest = 0, height = 0, shownHeight = 0;
        std::size_t shownLines = 0;
        const bool truncate = t.verticalOverflow() == engine::VerticalWrapMode::Truncate;
        for (const engine::TextLine& l : lines) {
            widest = std::max(widest, l.width);
            if (!(truncate && shownLines > 0 && shownHeight + l.height > r.height + 0.5f)) {
                shownHeight += l.height;
                ++shownLines;
            }
            height += l.height;
        }
        // A text shrunk by its own scale to fit its box (a long code) is drawn
        // that much smaller inside the box as laid out.
        const float ownScale = std::abs(o.transform().localScale().x);
        if (widest * ownScale > r.width + kSlack)
            add(o, "text-overflow", "\"" + shown + "\" is " + std::to_string(int(widest * ownScale)) + " wide in a " +
                                        std::to_string(int(r.width)) + " wide box");
        if (shownLines < lines.size())
            add(o, "text-cut", "\"" + shown + "\": " + std::to_string(lines.size() - shownLines) + " of " +
                                   std::to_string(lines.size()) + " lines not drawn, the box is " +
                                   std::to_string(int(r.height)) + " high");
        else if (lines.size() > 1 && height > r.height + kSlack)
            add(o, "text-overflow", "\"" + shown + "\" takes " + std::to_string(lines.size()) + " lines, " +
                                        std::to_string(int(height)) + " high in a " +
                                        std::to_string(int(r.height)) + " high box");
        // A name or a code the player typed is one line: wrapped, it breaks out of its field.
        if (typed && lines.size() > 1 && t.plainText().find('\n') == std::string::npos)
            add(o, "text-wrap", "the player's \"" + shown + "\" wraps to " + std::to_string(lines.size()) + " lines");
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < shownLines; ++i) texts.push_back(lineText(lines[i]));
        if (int cut = wordCut(t.plainText(), texts); cut >= 0)
            add(o, "text-wrap", "\"" + shown + "\" breaks inside a word: \"" + trimmed(texts[cut]) + "\" / \"" +
                                    trimmed(texts[cut + 1]) + "\"");
        if (loneLastCharacter(t.plainText(), texts))
            add(o, "text-wrap", "\"" + shown + "\" leaves one character alone on its last line: \"" +
                                    trimmed(texts[texts.size() - 2]) + "\" / \"" + trimmed(texts.back()) + "\"");
        if (cjkNameBroken(t.plainText(), texts))
            add(o, "text-wrap", "the name \"" + shown + "\" is broken over lines: \"" + trimmed(texts[0]) + "\" / \"" +
                                    trimmed(texts[1]) + "\"");
        // Where the drawn lines land on the screen.
        Rect box = screenRect(t.rectTransform(), it.eventCamera);
        const float k = r.width > 0 ? box.width / r.width : 1;
        const int column = static_cast<int>(t.alignment()) % 3;
        const float extra = std::max(0.0f, widest - r.width) * k; // k carries the own scale: both shrink
        float left = box.x, right = box.x + box.width;
        if (column == 0) right += extra;
        if (column == 1) left -= extra / 2, right += extra / 2;
        if (column == 2) left -= extra;
        // A turned label (a button in its spin) is drawn turned: the corners
        // of its box sweep wider than its glyphs do.
        if (Rect ink; turned(t) && inkOnScreen(t, it.eventCamera, ink)) left = ink.x, right = ink.x + ink.width;
        if (!inScrollContent(o) && (left < -kSlack || right > kScreenW + kSlack))
            add(o, "text-off-screen", "\"" + shown + "\" spans x " + std::to_string(int(left)) + ".." +
                                          std::to_string(int(right)));
        else if (!inScrollContent(o)) atEdge(t, it, shown);
        // A label on a plate (its parent's picture) stays on the plate: off it,
        // it stands on whatever lies behind, often in the same colour.
        const bool number = shown.find_first_not_of("0123456789.,+-%kmbtKMBT/ ") == std::string::npos;
        bool offPlate = false;
        if (const GameObject* p = o.parent(); p && !number && !inScrollContent(o))
            if (const auto* plate = p->getComponent<engine::Image>(); plate && plate->enabled() && plate->sprite()) {
                const Rect pr = screenRect(plate->rectTransform(), it.eventCamera);
                const float lineH = lines.front().height * k;
                const float drawnH = std::min(shownHeight * k, box.height);
                const float drawnTop = row0Top(t, box, drawnH);
                const float out = std::max(drawnTop - (pr.y + pr.height), pr.y - (drawnTop - drawnH));
                // A caption set wholly beside its icon is meant; one across the plate's edge is cut in two.
                const float on = std::min(drawnTop, pr.y + pr.height) - std::max(drawnTop - drawnH, pr.y);
                if (out > 0.3f * lineH && on > 0.3f * lineH) {
                    add(o, "text-off-plate", "\"" + shown + "\" stands " + std::to_string(int(out)) + " px off its plate " +
                                                 p->name());
                    offPlate = true;
                }
            }
        if (!offPlate) onFrame(t, it, shown);
        // The lines as drawn, against the masks above them.
        const int row = static_cast<int>(t.alignment()) / 3;
        const float h = std::min(shownHeight, std::max(shownHeight, r.height)) * k;
        float top = box.y + box.height;
        if (row == 1) top = box.y + (box.height + shownHeight * k) / 2;
        if (row == 2) top = box.y + shownHeight * k;
        const float lineLeft = column == 0 ? box.x : column == 1 ? box.x + (box.width - widest * k) / 2
                                                                 : box.x + box.width - widest * k;
        const Rect drawn{lineLeft, top - h, widest * k, h};
        const Rect seen = clipped(t, drawn);
        if (!inScrollContent(o) && drawn.width > 0 && drawn.height > 0 &&
            seen.width * seen.height < 0.9f * drawn.width * drawn.height)
            add(o, "text-clipped", "\"" + shown + "\": " +
                                       std::to_string(int(100 - 100 * seen.width * seen.height /
                                                                    (drawn.width * drawn.height))) +
                                       "% of it is hidden by a mask");
    }

    // A text's drawn lines keep the margin from every edge of the screen (a
    // banner's art may run to the edge; its words stand in from it).
    void atEdge(const engine::Text& t, const engine::CanvasItem& it, const std::string& shown) {
        Rect ink;
        if (!inkOnScreen(t, it.eventCamera, ink)) return;
        if (ink.x >= kScreenW || ink.y >= kScreenH || ink.x + ink.width <= 0 || ink.y + ink.height <= 0) return;
        const std::array<std::pair<float, const char*>, 4> gaps = {{{ink.x, "left"},
                                                                    {kScreenW - ink.x - ink.width, "right"},
                                                                    {kScreenH - ink.y - ink.height, "top"},
                                                                    {ink.y, "bottom"}}};
        const auto nearest = std::min_element(gaps.begin(), gaps.end());
        if (nearest->first < kEdgeMargin - 0.5f) // half a pixel: rounding
            add(t.gameObject(), "text-at-edge", "\"" + shown + "\" is drawn " + std::to_string(int(nearest->first)) +
                                                   " px from the screen's " + nearest->second + " edge (" +
                                                   std::to_string(int(kEdgeMargin)) + " at least)");
    }

    // A list row's pictures and texts stay inside the row: a picture that
    // spills over its neighbours (or under the row's name plate) is a fault.
    void rowOverflow(engine::Graphic& g, const engine::CanvasItem& it) {
        const GameObject& o = g.gameObject();
        const GameObject* row = nullptr;
        for (const GameObject* p = &o; p && p->parent(); p = p->parent())
            if (const engine::ScrollRect* sr = p->parent()->parent() ? p->parent()->parent()->getComponent<engine::ScrollRect>() : nullptr;
                sr && sr->content() && &sr->content()->gameObject() == p->parent()) {
                row = p;
                break;
            }
        if (!row) return;
        const engine::ScrollRect* list = row->parent()->parent()->getComponent<engine::ScrollRect>();
        // Across a list that scrolls one way, its mask must not cut the rows the other way.
        if (list->horizontal() != list->vertical() && it.graphic->gameObject().getComponent<engine::RectTransform>()) {
            const Rect whole = screenRect(g.rectTransform(), it.eventCamera);
            const Rect seen = clipped(g, whole);
            const bool cut = list->horizontal() ? seen.height > 0 && seen.height < whole.height - kSlack
                                                : seen.width > 0 && seen.width < whole.width - kSlack;
            if (cut)
                add(*row, "row-clipped", "the list's mask cuts it to " + std::to_string(int(seen.width)) + "x" +
                                          std::to_string(int(seen.height)) + " of " + std::to_string(int(whole.width)) +
                                          "x" + std::to_string(int(whole.height)));
        }
        if (row == &o) return;
        const engine::RectTransform* rrt = row->getComponent<engine::RectTransform>();
        if (!rrt) return;
        Rect rr = screenRect(*rrt, it.eventCamera);
        // The list lays a row out by its layout element's size where that is
        // larger than its rectangle: the room it is given, down (or right) from its start.
        if (const auto* le = row->getComponent<engine::LayoutElement>()) {
            const float k = rrt->rect().height > 0 ? rr.height / rrt->rect().height : 1;
            const float h = std::max(le->minHeight(), le->preferredHeight()) * k;
            const float w = std::max(le->minWidth(), le->preferredWidth()) * k;
            if (list->vertical() && h > rr.height) rr = {rr.x, rr.y + rr.height - h, rr.width, h};
            if (list->horizontal() && w > rr.width) rr.width = w;
        }
        const Rect r = screenRect(g.rectTransform(), it.eventCamera);
        // Hidden by its masks (a folded section, a row scrolled away): nothing spills.
        if (const Rect seen = clipped(g, r); seen.width < 1 || seen.height < 1) return;
        const float over = std::max({rr.x - r.x, rr.y - r.y, r.x + r.width - (rr.x + rr.width),
                                     r.y + r.height - (rr.y + rr.height)});
        // A badge may sit on the row's corner; a picture a fifth of its size out is no badge.
        if (over > std::max(8.0f, 0.2f * std::min(r.width, r.height)))
            add(o, "row-overflow", "reaches " + std::to_string(int(over)) + " px out of its row " + row->name());
    }

    // A text stays inside the inner edge of the plate it lies on (the
    // nearest picture under it that holds its middle, in a list row too
    // while the row shows whole): the line a 9-slice
    // picture draws in its border is its frame, and words on it run over the
    // line. Where the border is the plate's plain face (a button's rounded
    // edge), words may lie on it.
    void onFrame(const engine::Text& t, const engine::CanvasItem& it, const std::string& shown) {
        const GameObject& o = t.gameObject();
        Rect ink;
        if (!inkOnScreen(t, it.eventCamera, ink)) return;
        if (inScrollContent(o) && !wholeInk(t, it.eventCamera, ink)) return;
        const Vec2 mid{ink.x + ink.width / 2, ink.y + ink.height / 2};
        auto holds = [&](const engine::Image* plate) {
            if (!plate || !plate->enabled() || !plate->sprite() || plate->color().a < 0.05f ||
                !plate->gameObject().activeInHierarchy())
                return false;
            const Rect r = screenRect(plate->rectTransform(), it.eventCamera);
            return mid.x >= r.x && mid.x <= r.x + r.width && mid.y >= r.y && mid.y <= r.y + r.height;
        };
        // What the words lie on, nearest first in drawing order: a sliced plate
        // drawn just before them beside them (a name plate set under its
        // label), then the picture of the node above.
        const engine::Image* plate = nullptr;
        for (const GameObject* n = &o; n->parent() && !plate; n = n->parent()) {
            const GameObject* up = n->parent();
            for (int i = n->siblingIndex() - 1; i >= 0 && !plate; --i)
                if (const auto* img = up->child(static_cast<std::size_t>(i))->getComponent<engine::Image>();
                    img && img->type() == engine::ImageType::Sliced && holds(img))
                    plate = img;
            if (!plate && holds(up->getComponent<engine::Image>())) plate = up->getComponent<engine::Image>();
        }
        if (plate) {
            const GameObject* p = &plate->gameObject();
            const Rect outer = screenRect(plate->rectTransform(), it.eventCamera);
            Rect inner = outer;
            if (plate->type() == engine::ImageType::Sliced) {
                const Rect local = plate->rectTransform().rect();
                const float kx = local.width > 0 ? outer.width / local.width : 1;
                const float ky = local.height > 0 ? outer.height / local.height : 1;
                std::array<float, 4> b = frameLine(*plate->sprite());
                // Borders wider than the plate shrink together, as they are drawn.
                const std::array<float, 4>& drawn = plate->sprite()->border;
                const float fx = drawn[0] + drawn[2] > local.width && drawn[0] + drawn[2] > 0
                                     ? local.width / (drawn[0] + drawn[2]) : 1;
                const float fy = drawn[1] + drawn[3] > local.height && drawn[1] + drawn[3] > 0
                                     ? local.height / (drawn[1] + drawn[3]) : 1;
                inner = {outer.x + b[0] * fx * kx, outer.y + b[1] * fy * ky, outer.width - (b[0] + b[2]) * fx * kx,
                         outer.height - (b[1] + b[3]) * fy * ky};
            }
            const float past = std::max({inner.x - ink.x, ink.x + ink.width - inner.x - inner.width, inner.y - ink.y,
                                         ink.y + ink.height - inner.y - inner.height});
            if (past > kSlack)
                add(o, "text-on-frame", "\"" + shown + "\" runs " + std::to_string(int(std::ceil(past))) +
                                            " px past the inner edge of " + p->name() + "'s frame");
        }
    }

    // frameInsets of a sliced picture's art, read once per file; a picture
    // that cannot be read counts its whole border.
    static std::array<float, 4> frameLine(const engine::Sprite& sprite) {
        static std::map<std::string, std::array<float, 4>> s_lines;
        const std::string key = sprite.file + "|" + std::to_string(sprite.border[0]) + "," +
                                std::to_string(sprite.border[1]) + "," + std::to_string(sprite.border[2]) + "," +
                                std::to_string(sprite.border[3]);
        if (auto it = s_lines.find(key); it != s_lines.end()) return it->second;
        std::array<float, 4> line = sprite.border;
        const std::optional<engine::RgbaImage> art = sprite.file.empty() ? std::nullopt : engine::loadPng(sprite.file);
        if (art && !art->empty()) line = frameInsets(*art, sprite.border);
        return s_lines[key] = line;
    }

    // A cat drawn by its skeleton in place of its picture (left see-through
    // for it) stands in the picture's place: one that sinks out of it
    // (behind a name plate, under the row below) is misplaced.
    void skeleton(engine::SkeletonGraphic& sk, const engine::CanvasItem& it) {
        const GameObject& o = sk.gameObject();
        const GameObject* p = o.parent();
        const engine::RectTransform* prt = p ? p->getComponent<engine::RectTransform>() : nullptr;
        const engine::Image* placeholder = p ? p->getComponent<engine::Image>() : nullptr;
        if (!prt || !placeholder || placeholder->color().a > 0.05f) return;
        const Rect r = screenRect(sk.rectTransform(), it.eventCamera);
        const Rect pr = screenRect(*prt, it.eventCamera);
        const float w = std::min(r.x + r.width, pr.x + pr.width) - std::max(r.x, pr.x);
        const float h = std::min(r.y + r.height, pr.y + pr.height) - std::max(r.y, pr.y);
        const float inside = w > 0 && h > 0 ? w * h : 0;
        if (r.width * r.height > 0 && inside < 0.6f * r.width * r.height)
            add(o, "picture-misplaced", std::to_string(int(100 - 100 * inside / (r.width * r.height))) +
                                            "% of the skeleton lies outside its picture " + p->name());
    }

    void image(engine::Image& img, const engine::CanvasItem& it) {
        const GameObject& o = img.gameObject();
        if (img.sprite() && !inScrollContent(o)) {
            const Rect whole = screenRect(img.rectTransform(), it.eventCamera);
            const Rect seen = clipped(img, whole);
            if (whole.width > 4 && whole.height > 4 && seen.width * seen.height < 0.6f * whole.width * whole.height)
                add(o, "picture-clipped", img.spritePath() + ": " +
                                              std::to_string(int(100 - 100 * seen.width * seen.height /
                                                                           (whole.width * whole.height))) +
                                              "% of it is hidden by a mask");
        }
        if (auto* ci = dynamic_cast<zorv::UI::CustomImage*>(&img); ci && ci->m_isLocationSprite && !img.sprite())
            add(o, "sprite-missing", "no picture for the language (" + ci->m_defaultImgpath + ")");
        if (!img.sprite() || !m_ctx.pictureWords) return;
        auto w = m_ctx.pictureWords->find(img.spritePath());
        if (w == m_ctx.pictureWords->end()) return;
        if (m_ctx.language == Language::Chinese && !latinWords(w->second, {}).empty())
            add(o, "english-picture", img.spritePath() + " shows \"" + w->second + "\"");
        if (m_ctx.language == Language::English && hasWide(w->second))
            add(o, "chinese-picture", img.spritePath() + " shows \"" + w->second + "\"");
    }

    // Cells of one row (day0..day6) write their amounts alike: "1000" beside
    // "3k" reads as two different scales.
    void numbers(const std::vector<engine::CanvasItem>& items) {
        static const std::regex plain(R"(\d{4,})"), unit(R"(\d+(\.\d+)?[kmbtKMBT])"), digits(R"(\d+)");
        std::map<std::string, std::pair<bool, std::vector<const engine::Text*>>> groups; // plain seen, abbreviated
        for (const engine::CanvasItem& it : items) {
            const auto* t = dynamic_cast<const engine::Text*>(it.graphic);
            if (!t || !visible(*t)) continue;
            if (m_ctx.modal && !under(&t->gameObject(), m_ctx.modal)) continue;
            const std::string shown = trimmed(t->plainText());
            const std::string key = std::regex_replace(t->gameObject().pathFromRoot(), digits, "#");
            if (std::regex_match(shown, plain)) groups[key].first = true;
            if (std::regex_match(shown, unit)) groups[key].second.push_back(t);
        }
        for (const auto& [key, g] : groups)
            if (g.first)
                for (const engine::Text* t : g.second)
                    add(t->gameObject(), "number-format", "\"" + trimmed(t->plainText()) +
                                                              "\" beside amounts written out in full in the same row");
    }

    // A line set as two texts side by side, a right-aligned label meeting a
    // left-aligned value ("You were away for" "2.52h"), reads as one line:
    // on a panel that centres its lines (a centred text beside them on the
    // panel's middle), it stands centred too. Boxes fixed for one language's
    // words leave it off the middle by the difference of the widths.
    void splitLines(const std::vector<engine::CanvasItem>& items) {
        struct Seen {
            const engine::Text* t;
            Rect box, ink;
            int column;
        };
        std::map<const GameObject*, std::vector<Seen>> byParent;
        for (const engine::CanvasItem& it : items) {
            const auto* t = dynamic_cast<const engine::Text*>(it.graphic);
            Rect ink;
            if (!t || !visible(*t) || !inScope(t->gameObject()) || inScrollContent(t->gameObject()) ||
                trimmed(t->plainText()).empty() || !inkOnScreen(*t, it.eventCamera, ink) || !t->gameObject().parent())
                continue;
            byParent[t->gameObject().parent()].push_back(
                {t, screenRect(t->rectTransform(), it.eventCamera), ink, static_cast<int>(t->alignment()) % 3});
        }
        for (const auto& [parent, texts] : byParent) {
            const auto* prt = parent->getComponent<engine::RectTransform>();
            if (!prt) continue;
            const Rect pr = screenRect(*prt, cameraOf(*parent));
            const float middle = pr.x + pr.width / 2;
            const bool centres = std::any_of(texts.begin(), texts.end(), [&](const Seen& s) {
                return s.column == 1 && std::abs(s.box.x + s.box.width / 2 - middle) <= kSlack;
            });
            if (!centres) continue;
            for (const Seen& label : texts)
                for (const Seen& value : texts) {
                    if (label.column != 2 || value.column != 0) continue;
                    const float seam = value.box.x - (label.box.x + label.box.width);
                    const float rowGap = std::abs(label.box.y + label.box.height / 2 - (value.box.y + value.box.height / 2));
                    if (seam < -kSlack || seam > 0.5f * value.box.height || rowGap > 2 * kSlack) continue;
                    const float off = (label.ink.x + value.ink.x + value.ink.width) / 2 - middle;
                    if (std::abs(off) > kLineOffCentre)
                        add(value.t->gameObject(), "line-off-centre",
                            "\"" + trimmed(label.t->plainText()) + " " + trimmed(value.t->plainText()) + "\" stands " +
                                std::to_string(int(std::lround(off))) + " px off the middle of " + parent->name() +
                                ", whose lines are centred");
                }
        }
    }

    // A grid of cells (a prize list, a shop's offers) stands on the middle
    // of the box it is laid out in: one set from a corner of a box wider
    // than its columns leaves all the spare room on one side, and beside
    // the centred title and frame round it the cells read as slid aside.
    void grids() {
        for (const auto& root : engine::Engine::roots())
            root->visit(false, [&](const GameObject& o) {
                const auto* grid = o.getComponent<engine::GridLayoutGroup>();
                const auto* rt = o.getComponent<engine::RectTransform>();
                if (!grid || !grid->enabled() || !rt || !inScope(o)) return true;
                const engine::Camera* cam = cameraOf(o);
                float x0 = 1e9f, x1 = -1e9f;
                for (std::size_t i = 0; i < o.childCount(); ++i) {
                    const GameObject* c = o.child(i);
                    const auto* crt = c->getComponent<engine::RectTransform>();
                    if (!c->activeSelf() || !crt) continue;
                    const Rect r = screenRect(*crt, cam);
                    x0 = std::min(x0, r.x);
                    x1 = std::max(x1, r.x + r.width);
                }
                if (x1 < x0) return true;
                const Rect box = screenRect(*rt, cam);
                const float k = rt->rect().width > 0 ? box.width / rt->rect().width : 1;
                const float left = box.x + grid->padding().left * k, right = box.x + box.width - grid->padding().right * k;
                const float off = ((x0 - left) - (right - x1)) / 2;
                if (std::abs(off) > kSlack)
                    add(o, "grid-off-centre", "its cells stand " + std::to_string(int(std::lround(off))) +
                                                  " px off the middle of its " + std::to_string(int(box.width)) +
                                                  " wide box");
                return true;
            });
    }

    // A toast (BaseUI::ShowToast: "toastbg" behind "toastText") carries its
    // words on its background and stands clear of the dialog's frame.
    void toasts(const std::vector<engine::CanvasItem>& items) {
        const GameObject* scope = m_ctx.modal ? m_ctx.modal : m_ctx.top;
        if (!scope) return;
        Rect frame{};
        std::array<float, 4> border{}; // the frame's own edge band: left, bottom, right, top
        for (const engine::CanvasItem& it : items) {
            const auto* img = dynamic_cast<const engine::Image*>(it.graphic);
            if (!img || img->type() != engine::ImageType::Sliced || !visible(*img) || !under(&img->gameObject(), scope))
                continue;
            const Rect r = screenRect(img->rectTransform(), it.eventCamera);
            if (r.width * r.height < 0.8f * kScreenW * kScreenH && r.width * r.height > frame.width * frame.height) {
                frame = r; // the dialog's frame: its largest panel short of the whole screen
                border = img->sprite() ? img->sprite()->border : std::array<float, 4>{};
            }
        }
        for (const engine::CanvasItem& it : items) {
            const GameObject& bgObj = it.graphic->gameObject();
            if (bgObj.name() != "toastbg" || !visible(*it.graphic) || !under(&bgObj, scope)) continue;
            const Rect bg = screenRect(it.graphic->rectTransform(), it.eventCamera);
            if (const GameObject* label = bgObj.parent() ? bgObj.parent()->find("toastText") : nullptr)
                if (const auto* t = label->getComponent<engine::Text>()) {
                    float widest = 0;
                    for (const engine::TextLine& l : t->layoutLines()) widest = std::max(widest, l.width);
                    const float k = t->rectTransform().rect().width > 0
                                        ? screenRect(t->rectTransform(), it.eventCamera).width / t->rectTransform().rect().width
                                        : 1;
                    if (widest * k > bg.width + kSlack)
                        add(*label, "toast-overflow", "\"" + t->text() + "\" is " + std::to_string(int(widest * k)) +
                                                          " wide on a " + std::to_string(int(bg.width)) + " wide toast");
                }
            // Wholly inside the frame's inner area or wholly clear of the frame.
            const Rect inner{frame.x + border[0], frame.y + border[1], frame.width - border[0] - border[2],
                             frame.height - border[1] - border[3]};
            const bool touches = bg.x < frame.x + frame.width && bg.x + bg.width > frame.x &&
                                 bg.y < frame.y + frame.height && bg.y + bg.height > frame.y;
            const bool within = bg.x >= inner.x && bg.y >= inner.y && bg.x + bg.width <= inner.x + inner.width &&
                                bg.y + bg.height <= inner.y + inner.height;
            if (frame.width > 0 && touches && !within)
                add(bgObj, "toast-on-border", "the toast lies on the edge of the dialog's frame");
        }
    }

    // The guide whose overlay o is part of, if any.
    static const zorv::UI::GuidView* guideOf(const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (const auto* g = p->getComponent<zorv::UI::GuidView>()) return g;
        return nullptr;
    }

    // The top screen's buttons: on the screen and not under another canvas's widget.
    void buttons(const std::vector<engine::CanvasItem>& items) {
        if (!m_ctx.top) return;
        for (engine::Selectable* s : m_ctx.top->getComponentsInChildren<engine::Selectable>()) {
            const GameObject& o = s->gameObject();
            if (!s->enabled() || !s->isInteractable() || !inScope(o)) continue;
            engine::Graphic* g = s->targetGraphic();
            if (!g || !visible(*g) || !g->raycastTarget()) continue;
            const Rect whole = screenRect(g->rectTransform(), cameraOf(g->gameObject()));
            Rect r = clipped(*g, whole);
            if (r.width < 1 || r.height < 1) continue; // scrolled away under its mask
            if (!inScrollContent(o) && (r.width < whole.width - kSlack || r.height < whole.height - kSlack)) {
                add(o, "button-clipped", "only " + std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) +
                                             " of its " + std::to_string(int(whole.width)) + "x" +
                                             std::to_string(int(whole.height)) + " shows inside its mask");
                continue;
            }
            // A button parked wholly off the screen (the flying bonus between
            // flights) cannot be seen or tapped; one cut by the screen's edge can be seen and missed.
            const bool onScreen = r.x < kScreenW && r.y < kScreenH && r.x + r.width > 0 && r.y + r.height > 0;
            if (!onScreen) continue;
            // A pulsing button may touch the edge by a few pixels.
            const float edge = 2 * kSlack;
            if (!inScrollContent(o) && (r.x < -edge || r.y < -edge || r.x + r.width > kScreenW + edge ||
                                        r.y + r.height > kScreenH + edge)) {
                std::ostringstream d;
                d << "at x " << int(r.x) << ".." << int(r.x + r.width) << ", y " << int(r.y) << ".."
                  << int(r.y + r.height) << ", outside the 720x1280 screen";
                add(o, "button-off-screen", d.str());
                continue;
            }
            const Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
            // The first widget a tap at its centre reaches is the button or a part of it.
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                engine::Graphic* h = it->graphic;
                if (!h->raycastTarget() || !visible(*h) || !h->hitTest(c, it->eventCamera)) continue;
                // A tutorial step's mask holds back every button but its target
                // on purpose, the one that holds the target too (the menu button
                // of a pop-up the target lies in); the target shows through its hole.
                const zorv::UI::GuidView* guide = guideOf(h->gameObject());
                const bool heldBack = guide && !under(&o, guide->mTarget.get());
                if (!under(&h->gameObject(), &o) && !heldBack)
                    add(o, "button-covered", "under " + h->gameObject().pathFromRoot());
                break;
            }
        }
    }

    // Nothing of another screen or HUD canvas drawn over the open dialog.
    void overModal(const std::vector<engine::CanvasItem>& items) {
        if (!m_ctx.modal) return;
        const engine::Canvas* modalCanvas = nullptr;
        std::size_t first = items.size();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (under(&items[i].graphic->gameObject(), m_ctx.modal)) {
                first = std::min(first, i);
                modalCanvas = items[i].rootCanvas;
            }
        if (!modalCanvas) return;
        std::vector<const GameObject*> reported;
        auto report = [&](const GameObject& o, const std::string& what) {
            for (const GameObject* r : reported)
                if (under(&o, r)) return;
            reported.push_back(&o);
            add(o, "over-modal", what + " is drawn over the open " + m_ctx.modal->name());
        };
        for (std::size_t i = first + 1; i < items.size(); ++i) {
            const engine::Graphic& g = *items[i].graphic;
            // A dialog's own canvas is its own; a panel shares its screen's canvas with the HUD.
            const bool ownCanvas = m_ctx.modal == m_ctx.top && items[i].rootCanvas == modalCanvas;
            if (under(&g.gameObject(), m_ctx.modal) || ownCanvas || !visible(g)) continue;
            Rect r = clipped(g, screenRect(g.rectTransform(), items[i].eventCamera));
            if (r.width < 1 || r.height < 1 || r.x > kScreenW || r.y > kScreenH || r.x + r.width < 0 ||
                r.y + r.height < 0)
                continue;
            report(g.gameObject(), "a widget");
        }
        // Particles under a canvas drawn above the dialog's own.
        const int modalOrder = modalCanvas->effectiveSortingOrder();
        for (const auto& root : engine::Engine::roots())
            for (engine::ParticleSystem* ps : root->getComponentsInChildren<engine::ParticleSystem>()) {
                const GameObject& o = ps->gameObject();
                if (!ps->isAlive() || ps->particleCount() == 0 || under(&o, m_ctx.modal)) continue;
                engine::Canvas* c = o.getComponentInParent<engine::Canvas>();
                if (!c) continue;
                const bool overlayOverCamera =
                    c->rootCanvas()->renderMode() == engine::RenderMode::ScreenSpaceOverlay &&
                    modalCanvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay;
                if (c->effectiveSortingOrder() > modalOrder || overlayOverCamera) report(o, "a particle effect");
            }
    }

    // The guides' overlays, the idle hint's hands and the toasts: drawn over
    // the screen on purpose, each with rules of its own.
    static bool overlayPart(const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (p->getComponent<zorv::UI::GuidView>() || isHand(*p) ||
                p->name().find("toast") != std::string::npos)
                return true;
        return false;
    }

    // Effects that cross the screen for a moment on purpose, by their
    // templates' names: the coins a gold boost rains over everything ("goldeft").
    // Drawn over a button in one frame, they are motion, not layout; they take no taps.
    static bool passingEffect(const GameObject& o) {
        static const std::array<std::string_view, 1> kPassing = {"goldeft"};
        for (const GameObject* p = &o; p; p = p->parent()) {
            std::string_view name = p->name();
            if (name.ends_with("(Clone)")) name.remove_suffix(7);
            if (std::find(kPassing.begin(), kPassing.end(), name) != kPassing.end()) return true;
        }
        return false;
    }

    // The idle hint's hand ("Prefab/guideHand").
    static bool isHand(const GameObject& o) { return o.name().rfind("guideHand", 0) == 0; }

    bool inScope(const GameObject& o) const { return !m_ctx.modal || under(&o, m_ctx.modal); }

    // The first item in drawing order that no shade lies over.
    std::size_t firstSeen(const std::vector<engine::CanvasItem>& items) const {
        return m_shade < items.size() ? m_shade + 1 : 0;
    }

    // Two drawn elements of different widgets that lie on each other: a
    // label under an icon, a button over another, a banner over a button.
    // An element on its plate (an ancestor) or wholly on a background drawn
    // before it is meant.
    void overlaps(const std::vector<engine::CanvasItem>& items) {
        struct Drawn {
            engine::Graphic* g;
            Rect box;
            const GameObject* widget; // the button it belongs to, else itself
            bool read;                // a text or a button's: what a player reads or taps
        };
        std::vector<Drawn> drawn;
        const Rect screen{0, 0, kScreenW, kScreenH};
        for (std::size_t i = firstSeen(items); i < items.size(); ++i) {
            const engine::CanvasItem& it = items[i];
            engine::Graphic& g = *it.graphic;
            const GameObject& o = g.gameObject();
            if (!visible(g) || !inScope(o) || overlayPart(o) || inScrollContent(o) || passingEffect(o)) continue;
            Rect box;
            const auto* t = dynamic_cast<const engine::Text*>(&g);
            if (t) {
                if (trimmed(t->plainText()).empty() || !inkOnScreen(*t, it.eventCamera, box)) continue;
            } else {
                if (g.color().a < 0.05f) continue;
                if (const auto* img = dynamic_cast<const engine::Image*>(&g); img && !img->sprite()) continue;
                box = clipped(g, screenRect(g.rectTransform(), it.eventCamera));
            }
            box = intersection(box, screen);
            if (box.width < 1 || box.height < 1) continue;
            // An animated effect (a shine over a bar) plays over what it decorates.
            if (dynamic_cast<const engine::SkeletonGraphic*>(&g)) continue;
            // Buttons and toggles; a progress bar is the plate of the words on it.
            const GameObject* widget = &o;
            bool tapped = false;
            for (const GameObject* p = &o; p; p = p->parent())
                if (const auto* sel = p->getComponent<engine::Selectable>(); sel && sel->enabled()) {
                    widget = p;
                    tapped = dynamic_cast<const engine::Slider*>(sel) == nullptr;
                    break;
                }
            drawn.push_back({&g, box, widget, t != nullptr || tapped});
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& a = drawn[i]; // drawn first
                const Drawn& b = drawn[j];
                // Something drawn over words or over a button; a picture
                // drawn before another (a glow, a shadow) is its background.
                if (!a.read) continue;
                const GameObject& ao = a.g->gameObject();
                const GameObject& bo = b.g->gameObject();
                if (a.widget == b.widget || under(&bo, &ao) || under(&ao, &bo) || under(&bo, a.widget) ||
                    under(&ao, b.widget))
                    continue;
                const Rect c = intersection(a.box, b.box);
                if (c.width <= 2 * kSlack || c.height <= 2 * kSlack) continue;
                if (contains(a.box, b.box, kSlack)) continue; // b stands on a
                const float smaller = std::min(a.box.width * a.box.height, b.box.width * b.box.height);
                if (c.width * c.height < 0.1f * smaller) continue;
                if (!drawsIn(*b.g, c)) continue;
                add(bo, "overlap", "drawn over " + ao.pathFromRoot() + " (" + std::to_string(int(c.width)) + "x" +
                                       std::to_string(int(c.height)) + ")");
            }
    }

    // The screen's words (on a canvas over the whole screen: captions,
    // labels) keep clear of what the world draws under them: a shelf, a cat
    // or a cage of the board showing through a caption's letters takes them
    // in, often in the same brown. Told where hiding the world's picture
    // changes the pixels the words' drawn lines cover.
    void onWorld(const std::vector<engine::CanvasItem>& items) {
        const engine::Camera* cam = engine::Camera::main();
        if (!cam || !m_ctx.render) return;
        std::vector<std::pair<engine::SkeletonAnimation*, Rect>> world;
        for (const auto& root : engine::Engine::roots())
            root->visit(false, [&](const GameObject& o) {
                for (engine::SkeletonAnimation* sa : o.getComponents<engine::SkeletonAnimation>()) {
                    if (!sa->enabled() || !sa->valid() || !sa->skeleton().data()) continue;
                    // Its picture's quad, centred on the object, as the world is drawn.
                    const float w = sa->skeleton().data()->width() / engine::kSkeletonPixelsPerUnit / 2;
                    const float h = sa->skeleton().data()->height() / engine::kSkeletonPixelsPerUnit / 2;
                    const engine::Affine m = o.transform().worldMatrix();
                    world.emplace_back(sa, boundsOf({m.apply({-w, -h, 0}), m.apply({-w, h, 0}), m.apply({w, h, 0}),
                                                     m.apply({w, -h, 0})},
                                                    cam));
                }
                return true;
            });
        if (world.empty()) return;
        for (std::size_t i = firstSeen(items); i < items.size(); ++i) {
            const engine::CanvasItem& it = items[i];
            const auto* t = dynamic_cast<const engine::Text*>(it.graphic);
            if (!t || !visible(*t) || !inScope(t->gameObject()) || overlayPart(t->gameObject()) || !it.rootCanvas ||
                it.rootCanvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay)
                continue;
            Rect ink;
            if (trimmed(t->plainText()).empty() || !inkOnScreen(*t, it.eventCamera, ink)) continue;
            for (auto& [sa, box] : world) {
                const Rect c = intersection(ink, box);
                if (c.width <= kSlack || c.height <= kSlack || !worldShowsIn(world, c)) continue;
                add(t->gameObject(), "text-on-world",
                    "\"" + trimmed(t->plainText()) + "\" lies on " + sa->gameObject().pathFromRoot() + " (" +
                        std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)) + ")");
                break;
            }
        }
    }

    // Whether the world's pictures change a pixel in box (design units):
    // the screen is drawn once without them all.
    bool worldShowsIn(const std::vector<std::pair<engine::SkeletonAnimation*, Rect>>& world, const Rect& box) {
        if (m_drawn.empty()) m_drawn = m_ctx.render();
        if (m_withoutWorld.empty()) {
            for (const auto& w : world) w.first->setEnabled(false);
            m_withoutWorld = m_ctx.render();
            for (const auto& w : world) w.first->setEnabled(true);
        }
        return changedIn(m_withoutWorld, box, 0);
    }

    // Whether a picture puts any pixel in box (design units): a turned
    // wedge's box takes in corners its art leaves see-through. Told from the
    // screen drawn with and without it; texts are measured by their ink already.
    bool drawsIn(engine::Graphic& g, const Rect& box) {
        if (dynamic_cast<const engine::Text*>(&g) || !m_ctx.render) return true;
        if (m_drawn.empty()) m_drawn = m_ctx.render();
        g.setEnabled(false);
        const engine::RgbaImage without = m_ctx.render();
        g.setEnabled(true);
        return changedIn(without, box, static_cast<int>(2 * kSlack * 2 * kSlack));
    }

    // Whether more than `least` pixels in box (design units) differ between
    // the screen as drawn and without (a drawing missing something); true
    // when the two cannot be compared.
    bool changedIn(const engine::RgbaImage& without, const Rect& box, int least) const {
        if (m_drawn.empty() || without.width != m_drawn.width || without.height != m_drawn.height) return true;
        const float sx = static_cast<float>(m_drawn.width) / kScreenW, sy = static_cast<float>(m_drawn.height) / kScreenH;
        const int x0 = std::max(0, int(std::floor(box.x * sx))), x1 = std::min(m_drawn.width, int(std::ceil((box.x + box.width) * sx)));
        const int y0 = std::max(0, int(std::floor((kScreenH - box.y - box.height) * sy)));
        const int y1 = std::min(m_drawn.height, int(std::ceil((kScreenH - box.y) * sy)));
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (m_drawn.at(x, y).distance(without.at(x, y)) >= 16 && ++changed > least) return true;
        return false;
    }

    // The hint's arrow and the idle hint's hand point next to the words,
    // never over them. The guide's ring, a see-through circle round the
    // target, is no pointer.
    void hints(const std::vector<engine::CanvasItem>& items) {
        std::vector<const GameObject*> pointers;
        for (const auto& root : engine::Engine::roots())
            root->visit(false, [&](const GameObject& o) {
                if (isHand(o)) pointers.push_back(&o);
                if (const auto* g = o.getComponent<zorv::UI::GuidView>(); g && g->mArrow)
                    pointers.push_back(g->mArrow.get());
                return true;
            });
        if (pointers.empty()) return;
        // Words under the open dialog, or under a shade a panel dims the rest
        // with, are out of the player's sight.
        std::vector<std::pair<const engine::Text*, Rect>> texts;
        for (std::size_t i = firstSeen(items); i < items.size(); ++i)
            if (const auto* t = dynamic_cast<const engine::Text*>(items[i].graphic);
                t && visible(*t) && inScope(t->gameObject()) && !overlayPart(t->gameObject())) {
                const engine::CanvasItem& it = items[i];
                Rect box;
                if (!trimmed(t->plainText()).empty() && inkOnScreen(*t, it.eventCamera, box)) texts.emplace_back(t, box);
            }
        for (const engine::CanvasItem& it : items) {
            const GameObject& o = it.graphic->gameObject();
            if (!visible(*it.graphic) || it.graphic->color().a < 0.05f || o.name() == "circle" ||
                dynamic_cast<const engine::Text*>(it.graphic))
                continue;
            if (std::none_of(pointers.begin(), pointers.end(), [&](const GameObject* p) { return under(&o, p); }))
                continue;
            const Rect box = clipped(*it.graphic, screenRect(it.graphic->rectTransform(), it.eventCamera));
            for (const auto& [t, ink] : texts) {
                const Rect c = intersection(box, ink);
                if (c.width > kSlack && c.height > kSlack)
                    add(o, "hint-over-text", "lies on \"" + trimmed(t->plainText()) + "\" (" +
                                                 t->gameObject().pathFromRoot() + ")");
            }
        }
    }

    // A guide dims the screen and points into it: over a screen with another
    // open on top, its target cannot be tapped.
    void guides() {
        const GameObject* top = m_ctx.modal ? m_ctx.modal : m_ctx.top;
        if (!top) return;
        std::vector<const GameObject*> shown;
        for (const auto& root : engine::Engine::roots()) {
            for (const zorv::UI::GuidView* g : root->getComponentsInChildren<zorv::UI::GuidView>()) {
                const zorvUI::GuideHighlightMask* mask = g->mMaskPanel.get();
                const GameObject* arrow = g->mArrow.get();
                if ((mask && !mask->hidden() && visible(*mask) && mask->color().a > 0.02f) ||
                    (arrow && arrow->activeInHierarchy()))
                    shown.push_back(&g->gameObject());
            }
            root->visit(false, [&](const GameObject& o) {
                if (isHand(o)) shown.push_back(&o);
                return true;
            });
        }
        for (const GameObject* o : shown)
            if (!under(o, top)) add(*o, "guide-under-screen", std::string("shown while ") + top->name() + " is open over it");
    }

    // Words stand out from what their glyphs' edges touch by at least 3:1
    // (WCAG 2, large text): the plate behind them, or their outline where
    // they have one. The screen is drawn with its texts, without them and
    // with the texts but no outlines: the pixels the glyphs themselves
    // changed (the most changed of them, their cores) give the words'
    // colour, the pixels just outside the glyphs in the full drawing the
    // colour they stand out from.
    void contrast(const std::vector<engine::CanvasItem>& items) {
        if (!m_ctx.render) return;
        // A tutorial step dims all but its target on purpose: words under the
        // dimming (drawn before it, outside its hole) are not there to be read.
        std::vector<std::pair<std::size_t, Rect>> dimmed; // the mask's place in the drawing, its hole
        for (std::size_t i = 0; i < items.size(); ++i)
            if (const auto* m = dynamic_cast<const zorvUI::GuideHighlightMask*>(items[i].graphic);
                m && visible(*m) && m->color().a > 0.02f) {
                const engine::RectTransform* hole = m->mrectclip.get();
                dimmed.emplace_back(i, hole ? screenRect(*hole, cameraOf(hole->gameObject())) : Rect{});
            }
        auto underDimming = [&](std::size_t at, const Rect& box) {
            const Vec2 c{box.x + box.width / 2, box.y + box.height / 2};
            return std::any_of(dimmed.begin(), dimmed.end(), [&](const auto& d) {
                const Rect& h = d.second;
                return d.first > at && !(c.x >= h.x && c.x <= h.x + h.width && c.y >= h.y && c.y <= h.y + h.height);
            });
        };
        std::vector<std::pair<const engine::Text*, Rect>> texts;
        std::vector<engine::Text*> all;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (auto* t = dynamic_cast<engine::Text*>(items[i].graphic)) {
                all.push_back(t);
                Rect box;
                if (visible(*t) && inScope(t->gameObject()) && !trimmed(t->plainText()).empty() &&
                    inkOnScreen(*t, items[i].eventCamera, box) && !underDimming(i, box))
                    texts.emplace_back(t, intersection(box, {0, 0, kScreenW, kScreenH}));
            }
        if (texts.empty()) return;
        const engine::RgbaImage with = m_ctx.render();
        std::vector<engine::Outline*> outlined;
        for (engine::Text* t : all)
            if (auto* edge = t->gameObject().getComponent<engine::Outline>(); edge && edge->enabled()) {
                edge->setEnabled(false);
                outlined.push_back(edge);
            }
        const engine::RgbaImage bare = outlined.empty() ? with : m_ctx.render();
        for (engine::Outline* edge : outlined) edge->setEnabled(true);
        std::vector<engine::Text*> hidden;
        for (engine::Text* t : all)
            if (t->enabled()) {
                t->setEnabled(false);
                hidden.push_back(t);
            }
        const engine::RgbaImage without = m_ctx.render();
        for (engine::Text* t : hidden) t->setEnabled(true);
        if (with.width != without.width || with.height != without.height || bare.width != with.width ||
            bare.height != with.height || with.empty())
            return;
        const float sx = static_cast<float>(with.width) / kScreenW, sy = static_cast<float>(with.height) / kScreenH;
        for (const auto& [t, box] : texts) {
            const double ratio = contrastOf(with, bare, without, box, sx, sy);
            if (ratio > 0 && ratio < 3.0) {
                std::ostringstream d;
                d.precision(2);
                d << std::fixed << "\"" << trimmed(t->plainText()) << "\" stands out " << ratio
                  << ":1 from what its edges touch (3:1 at least)";
                add(t->gameObject(), "low-contrast", d.str());
            }
        }
    }

    // The contrast of one text's glyphs in box (design units) with the
    // pixels round them; 0 when too little is drawn to tell.
    static double contrastOf(const engine::RgbaImage& with, const engine::RgbaImage& bare,
                             const engine::RgbaImage& without, const Rect& box, float sx, float sy) {
        constexpr int kReach = 2; // how far out of a glyph its edge's neighbours lie, in pixels
        const int x0 = std::max(0, int(std::floor(box.x * sx)) - kReach);
        const int x1 = std::min(with.width, int(std::ceil((box.x + box.width) * sx)) + kReach);
        const int y0 = std::max(0, int(std::floor((kScreenH - box.y - box.height) * sy)) - kReach);
        const int y1 = std::min(with.height, int(std::ceil((kScreenH - box.y) * sy)) + kReach);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return 0;
        // The glyphs' own pixels: changed by the texts drawn without outlines.
        std::vector<int> change(static_cast<std::size_t>(w) * h, 0);
        std::vector<int> changed;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const int d = bare.at(x, y).distance(without.at(x, y)); d >= 16) {
                    change[static_cast<std::size_t>(y - y0) * w + (x - x0)] = d;
                    changed.push_back(d);
                }
        if (changed.size() < 12) return 0; // too small to read a verdict from
        // The glyphs' cores: the third of the changed pixels that changed most.
        const std::size_t core = std::max<std::size_t>(4, changed.size() / 3);
        std::nth_element(changed.begin(), changed.begin() + static_cast<std::ptrdiff_t>(core - 1), changed.end(),
                         std::greater<>());
        const int coreChange = changed[core - 1];
        std::vector<double> glyph, edge;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int d = change[static_cast<std::size_t>(y) * w + x];
                if (d >= coreChange) glyph.push_back(luminance(with.at(x + x0, y + y0)));
                if (d > 0) continue;
                // Outside the glyphs, next to one: what its edge touches.
                bool near = false;
                for (int dy = -kReach; dy <= kReach && !near; ++dy)
                    for (int dx = -kReach; dx <= kReach && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < w && ny < h && change[static_cast<std::size_t>(ny) * w + nx] > 0;
                    }
                if (near) edge.push_back(luminance(with.at(x + x0, y + y0)));
            }
        if (edge.empty()) return 0;
        const double lg = median(glyph), lb = median(edge);
        return (std::max(lg, lb) + 0.05) / (std::min(lg, lb) + 0.05);
    }

    void logged() {
        for (const std::string& line : m_ctx.logLines) {
            const bool sprite = line.find("no sprite") != std::string::npos ||
                                line.find("sprite not found") != std::string::npos;
            const bool key = line.find("not found the textKey") != std::string::npos;
            if (!sprite && !key) continue;
            m_out.push_back({m_ctx.screen, "(log)", sprite ? "sprite-missing" : "raw-key", line, {}});
        }
    }

    // One finding per node path and rule: the rows of a list share their paths.
    std::vector<Finding> merged() {
        std::vector<Finding> out;
        std::map<std::string, std::pair<std::size_t, int>> seen;
        for (Finding& f : m_out) {
            auto [it, fresh] = seen.try_emplace(f.node + "|" + f.rule, out.size(), 0);
            if (fresh) out.push_back(std::move(f));
            else ++it->second.second;
        }
        for (auto& [key, where] : seen)
            if (where.second > 0) out[where.first].detail += " (and " + std::to_string(where.second) + " more like it)";
        return out;
    }

    const CheckContext& m_ctx;
    std::vector<Finding> m_out;
    std::size_t m_shade = 0; // what is drawn before this lies under a shade (lastShade)
    engine::RgbaImage m_drawn; // the screen as drawn, once an overlap asks for it
    engine::RgbaImage m_withoutWorld; // the screen without the world's pictures, once words lie on one
};

} // namespace

const char* languageCode(Language l) { return l == Language::Chinese ? "ch" : "en"; }

PictureWords readPictureWords(const std::string& artListPath) {
    PictureWords out;
    std::ifstream in(artListPath);
    std::string line;
    static const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string path, kind, field, words;
        ls >> path >> kind;
        while (ls >> field)
            if (field.rfind("text=", 0) == 0) words = field.substr(5);
        if (words.empty()) continue;
        std::replace(words.begin(), words.end(), '_', ' ');
        std::smatch m;
        if (std::regex_search(path, m, range)) {
            for (int n = std::stoi(m[1]); n <= std::stoi(m[2]); ++n) {
                std::string p = m.prefix().str() + std::to_string(n) + m.suffix().str();
                std::string w = std::regex_replace(words, std::regex(R"(\{\+1\})"), std::to_string(n + 1));
                out[p] = std::regex_replace(w, std::regex(R"(\{\})"), std::to_string(n));
            }
        } else {
            out[path] = words;
        }
    }
    return out;
}

int wordCut(const std::string& plain, const std::vector<std::string>& lines) {
    const std::u32string text = decode(plain);
    auto wordChar = [](char32_t c) { return c < 0x80 && std::isgraph(static_cast<int>(c)); };
    std::size_t pos = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::u32string line = decode(trimmed(lines[i]));
        if (line.empty()) continue;
        const std::size_t at = text.find(line, pos);
        if (at == std::u32string::npos) return -1; // laid out differently from the text: no verdict
        pos = at + line.size();
        // A path may break after one of its separators, as the wrappers let it;
        // a fraction ("12000/22400") may not.
        const bool pathBreak = (line.back() == U'/' || line.back() == U'\\') && pos < text.size() &&
                               !(text[pos] >= U'0' && text[pos] <= U'9');
        if (pos < text.size() && wordChar(text[pos]) && wordChar(line.back()) && !pathBreak)
            return static_cast<int>(i);
    }
    return -1;
}

bool loneLastCharacter(const std::string& plain, const std::vector<std::string>& lines) {
    if (lines.size() < 2) return false;
    const std::u32string last = decode(trimmed(lines.back()));
    if (last.size() != 1 || !isWide(last[0])) return false;
    // A paragraph of one character after the text's own line break is meant so.
    const std::size_t own = plain.rfind('\n');
    return decode(trimmed(own == std::string::npos ? plain : plain.substr(own + 1))).size() > 1;
}

bool cjkNameBroken(const std::string& plain, const std::vector<std::string>& lines) {
    if (lines.size() < 2) return false;
    const std::u32string text = decode(trimmed(plain));
    if (text.empty() || text.size() > 8) return false;
    // Ideographs only: a sentence (its punctuation, a digit, a space) may break where it must.
    for (char32_t c : text)
        if (c < 0x3400 || c > 0x9FFF) return false;
    return true;
}

std::string latinWords(const std::string& text, const std::vector<std::string>& names) {
    std::string s = text;
    for (const std::string& n : names)
        for (std::size_t p; !n.empty() && (p = s.find(n)) != std::string::npos;) s.replace(p, n.size(), " ");
    // A file's path (a data folder, a damaged file) is written as the system
    // spells it, in any language: rooted ("/home/...", "~/...", "C:\\...") or
    // names joined by separators ("xmlData/cat"), with no space inside.
    static const std::regex path(R"((\b[A-Za-z]:)?([\\/][\w.~-]*)+|[\w.~-]+([\\/][\w.~-]*)+)");
    s = std::regex_replace(s, path, " ");
    // Numbers with their unit letters (12.5k, 3aa), multipliers (x2), levels (Lv.3) and times (5s).
    static const std::regex allowed(R"((\d[\d.,:]*[a-zA-Z]{0,2}\b)|(\b[xX]\d+)|(\bL[vV]\.?)|(\bID\b))");
    s = std::regex_replace(s, allowed, " ");
    std::string out;
    static const std::regex word(R"([A-Za-z]{2,}[A-Za-z']*)");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it)
        out += (out.empty() ? "" : " ") + it->str();
    return out;
}

bool looksRaw(const std::string& text) {
    static const std::regex raw(R"((\bkey_[A-Za-z0-9_]+)|(TextKey_Idx)|(\{\d+\}))");
    return std::regex_search(text, raw);
}

std::array<float, 4> frameInsets(const engine::RgbaImage& art, const std::array<float, 4>& border) {
    constexpr int kStep = 40;  // a change this sharp from one pixel to the next is a drawn edge
    constexpr int kDrift = 24; // and one this far from the face, however soft
    std::array<float, 4> line{};
    const int w = art.width, h = art.height;
    // side: 0 left, 1 bottom, 2 right, 3 top; steps from the border's inner edge to the picture's edge.
    for (int side = 0; side < 4; ++side) {
        const int depth = std::clamp(static_cast<int>(std::lround(border[side])), 0, side % 2 ? h : w);
        auto pixel = [&](int in) { // in: pixels in from this side's edge
            switch (side) {
            case 0: return art.at(in, h / 2);
            case 1: return art.at(w / 2, h - 1 - in);
            case 2: return art.at(w - 1 - in, h / 2);
            default: return art.at(w / 2, in);
            }
        };
        int face = depth; // the plain face reaches out to here
        const engine::Rgba start = pixel(depth);
        engine::Rgba prev = start;
        for (int in = depth - 1; in >= 0; --in) {
            const engine::Rgba p = pixel(in);
            // A soft line drawn over a few pixels differs from the face in the
            // end. A lighter band (a button's shine) is still its face.
            const bool darker = p.r + p.g + p.b < start.r + start.g + start.b;
            if (p.a < 128 || (darker && (p.distance(prev) >= kStep || p.distance(start) >= kDrift))) break;
            face = in;
            prev = p;
        }
        line[side] = static_cast<float>(face);
    }
    return line;
}

double contrastRatio(engine::Rgba a, engine::Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Finding> checkScreen(const CheckContext& ctx) { return Checker(ctx).run(); }

} // namespace gallery
