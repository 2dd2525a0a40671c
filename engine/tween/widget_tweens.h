#pragma once
// Tweens of widgets: colour and alpha of any Graphic (images, texts, skeleton
// widgets) and of canvas groups, rectangle size and anchored position, layout
// minimum size, and typed text. They are
// Tweens like the others (ease, delay, loops, sequences) whose target is the
// widget component: they die with it, and Tween::killTweensOf(graphic) finds them.
#include <string>

#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class LayoutElement;
class RectTransform;
class Text;

class WidgetTween {
public:
    static Tween color(Graphic& g, Color to, float duration);
    // The alpha alone; the colour stays.
    static Tween fade(Graphic& g, float alpha, float duration);
    static Tween fade(CanvasGroup& g, float alpha, float duration);
    static Tween sizeDelta(RectTransform& r, Vec2 to, float duration);
    // The minimum width and height a layout gives the element (unset counts as 0).
    static Tween minSize(LayoutElement& e, Vec2 to, float duration);
    static Tween anchoredPosition(RectTransform& r, Vec2 to, float duration);
    // Types `to` over the duration, character by character (UTF-8 code
    // points), replacing the text it starts with from the front. With
    // richText, tags are not typed: they appear whole, and tags still open
    // are closed so the shown part is well formed.
    static Tween text(Text& t, std::string to, float duration, bool richText = true);

    // The text shown after `count` characters of `to` are typed over `from`.
    static std::string typed(const std::string& from, const std::string& to, std::size_t count, bool richText);
    // Characters a text shows (tags not counted when richText).
    static std::size_t visibleLength(const std::string& s, bool richText);
};

} // namespace engine
