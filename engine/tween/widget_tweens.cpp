/*
 * Animates widget properties in two ways. Colour, alpha and vector tweens hand a getter and setter
 * pair to the general value tween through make(), while text goes through a node of its own that
 * turns progress into a count of characters. That node and the public helpers share one splitter,
 * pieces(), so the length counted at startup and the text shown on each render agree on what is a
 * tag and what is a character.
 */
#include "engine/tween/widget_tweens.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/tween/tween_node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// The closures passed in hold raw pointers to the widget, so the widget is also registered as the
// tween's target; that link is what ties the tween's life to the object it writes to.
template <class T>
Tween make(Component& target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    return makeValueTween<T>(std::move(get), std::move(set), end, duration, {targetOf(target)});
}

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1; // a stray continuation byte stands alone
}

// One piece of a text: a character, or a tag that shows nothing.
struct Piece {
    // Both views point into the string given to pieces(), so a Piece must not outlive that string.
    std::string_view text;
    bool tag = false;
    bool closing = false;
    std::string_view name; // tag name
};

bool knownTag(std::string_view name) { return name == "b" || name == "i" || name == "size" || name == "color"; }

// Splits into characters and the tags that labels understand; anything else
// that looks like a tag (and a closing tag with nothing open) is characters.
std::vector<Piece> pieces(std::string_view s, bool rich) {
    // The pieces joined in order give back the input byte for byte. A closing tag is emitted only
    // when it matches the innermost open one, and typed() relies on this when it pops its own
    // stack.
    std::vector<Piece> out;
    std::vector<std::string_view> open;
    std::size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            std::size_t end = s.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view inner = s.substr(i + 1, end - i - 1);
                bool closing = !inner.empty() && inner.front() == '/';
                std::string_view name = closing ? inner.substr(1) : inner.substr(0, inner.find('='));
                // b, i and closing tags must carry no '=', while size and color need one:
                // "<size=20>" is a tag, but "<size>" and "<b=1>" are typed as plain characters.
                bool valueOk = closing || name == "b" || name == "i" ? inner.find('=') == std::string_view::npos
                                                                     : inner.find('=') != std::string_view::npos;
                if (knownTag(name) && valueOk && (!closing || (!open.empty() && open.back() == name))) {
                    if (closing) open.pop_back();
                    else open.push_back(name);
                    out.push_back({s.substr(i, end - i + 1), true, closing, name});
                    i = end + 1;
                    continue;
                }
            }
        }
        // The clamp keeps a sequence cut off at the end of the string from running past it: a
        // three-byte lead with one byte left gives a one-byte piece.
        std::size_t n = std::min(utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back({s.substr(i, n), false, false, {}});
        i += n;
    }
    return out;
}

// A tween that types a text.
class TextTweenNode : public TweenNode {
public:
    Text* target = nullptr;
    std::string endText;
    bool richText = true;

protected:
    void startup() override {
        // The old text is captured here, not when the tween is made, so changes to the widget
        // before startup are kept as the starting text.
        m_start = target->text();
        m_length = WidgetTween::visibleLength(endText, richText);
    }
    void renderLoop(int loop, float, float to, bool) override {
        float e = progress(loop, to);
        // Negative progress is cut to 0 before the cast, because a negative value would not fit an
        // unsigned count; progress above 1 is capped at m_length below. With 5 characters,
        // progress 0.5 gives 2.5, which rounds to 3.
        auto count = static_cast<std::size_t>(std::lround(std::max(0.0f, e) * static_cast<float>(m_length)));
        target->setText(WidgetTween::typed(m_start, endText, std::min(count, m_length), richText));
    }
    void showStart() override { target->setText(m_start); }

private:
    std::string m_start;
    std::size_t m_length = 0;
};

} // namespace

std::size_t WidgetTween::visibleLength(const std::string& s, bool richText) {
    std::size_t n = 0;
    for (const Piece& p : pieces(s, richText))
        if (!p.tag) ++n;
    return n;
}

// Typing "XY" over "abcde" with count 1 gives "Xbcde". With rich text, "<b>Hi</b>" over an empty
// text gives "<b>H</b>" at count 1, and count 0 stops at the opening tag and adds nothing.
std::string WidgetTween::typed(const std::string& from, const std::string& to, std::size_t count, bool richText) {
    std::string out;
    std::vector<std::string_view> open;
    std::size_t shown = 0;
    for (const Piece& p : pieces(to, richText)) {
        if (p.tag) {
            // Tags right after the last typed character wait for the next one,
            // except closing tags, which finish what is shown.
            if (shown >= count && !p.closing) break;
            out += p.text;
            if (p.closing) open.pop_back();
            else open.push_back(p.name);
            continue;
        }
        if (shown >= count) break;
        out += p.text;
        ++shown;
    }
    // Closes innermost first, so that nested tags stay properly nested.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + std::string(*it) + ">";
    // The rest of the old text stays after the typed part.
    std::size_t skipped = 0;
    // Skips as many old characters as were really shown, which is fewer than count when `to` is
    // short. Old tags are dropped, so the remainder appears unstyled.
    for (const Piece& p : pieces(from, richText)) {
        if (p.tag) continue;
        if (skipped++ < shown) continue;
        out += p.text;
    }
    return out;
}

Tween WidgetTween::color(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return make<Color>(g, [p] { return p->color(); }, [p](Color c) { p->setColor(c); }, to, duration);
}

Tween WidgetTween::fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return make<float>(g, [p] { return p->alpha(); }, [p](float a) { p->setAlpha(a); }, alpha, duration);
}

Tween WidgetTween::fade(CanvasGroup& g, float alpha, float duration) {
    CanvasGroup* p = &g;
    return make<float>(g, [p] { return p->alpha(); }, [p](float a) { p->setAlpha(a); }, alpha, duration);
}

Tween WidgetTween::minSize(LayoutElement& e, Vec2 to, float duration) {
    LayoutElement* p = &e;
    // Negative minimums are read as 0, so the tween starts growing from nothing instead of from a
    // negative size.
    return make<Vec2>(
        e, [p] { return Vec2(std::max(p->minWidth(), 0.0f), std::max(p->minHeight(), 0.0f)); },
        [p](Vec2 v) {
            p->setMinWidth(v.x);
            p->setMinHeight(v.y);
        },
        to, duration);
}

Tween WidgetTween::sizeDelta(RectTransform& r, Vec2 to, float duration) {
    RectTransform* p = &r;
    return make<Vec2>(r, [p] { return p->sizeDelta(); }, [p](Vec2 v) { p->setSizeDelta(v); }, to, duration);
}

Tween WidgetTween::anchoredPosition(RectTransform& r, Vec2 to, float duration) {
    RectTransform* p = &r;
    return make<Vec2>(r, [p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->setAnchoredPosition(v); }, to,
                      duration);
}

Tween WidgetTween::text(Text& t, std::string to, float duration, bool richText) {
    auto node = std::make_shared<TextTweenNode>();
    node->target = &t;
    node->endText = std::move(to);
    node->richText = richText;
    // A negative duration becomes 0. All fields are filled before the node is handed to the
    // system, which shares it with the returned Tween.
    node->duration = std::max(duration, 0.0f);
    node->targets = {targetOf(t)};
    TweenSystem::add(node);
    return Tween::adopt(node);
}

} // namespace engine
