// Transient messages over a screen, and fading a screen out.
#include "engine/gameobject.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/BaseUI.h"

namespace zorv::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Tween;

namespace {

// A message is read, not touched: taps go through to the screen below it.
engine::Image* makeBackground(RectTransform& parent, const std::string& bgPath) {
    GameObject* o = GameObject::create("toastbg", &parent.gameObject());
    RectTransform::of(*o);
    auto* image = o->addComponent<engine::Image>();
    image->setType(engine::ImageType::Sliced);
    image->setSpritePath(bgPath);
    image->setRaycastTarget(false);
    return image;
}

engine::Text* makeLabel(RectTransform& parent, const std::string& text, engine::Color color, int fontsize,
                        bool fitHeight) {
    GameObject* o = GameObject::create("toastText", &parent.gameObject());
    RectTransform::of(*o);
    auto* label = o->addComponent<engine::Text>();
    label->setText(text);
    label->setFontSize(fontsize);
    label->setColor(color);
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setRaycastTarget(false);
    if (fitHeight) o->addComponent<engine::ContentSizeFitter>()->setVerticalFit(engine::FitMode::PreferredSize);
    return label;
}

// The standard toast is read at a glance over any dialog: its text a little
// larger than the callers' size 20, a roomy plate, and a resting place low on
// the screen, below the frames of the centred dialogs rather than on them
// (the tallest, the cat shop's, ends 110 above the bottom edge).
constexpr float kToastTextScale = 1.3f;
constexpr float kToastMarginX = 48;
constexpr float kToastMarginY = 24;
constexpr float kToastStartY = 25; // the middle's height above the bottom edge
constexpr float kToastEndY = 70;

// The width of the label's text plus a margin; the label takes it, so that a
// height measured afterwards wraps as shown.
float fitWidth(engine::Text& label, float margin = 10) {
    const float w = label.preferredWidth() + margin;
    RectTransform& rt = label.rectTransform();
    rt.setSizeDelta({w, rt.sizeDelta().y});
    return w;
}

// Moves the piece from y to endY in 1 s, then after 1.5 s fades it out in
// 0.6 s and destroys it.
void animate(engine::Graphic& piece, engine::Vec2 size, float y, float endY, bool unscaled) {
    engine::Transform& t = piece.transform();
    piece.rectTransform().setSizeDelta(size);
    t.setLocalScale(engine::Vec3::one());
    t.setLocalPosition({0, y, 0});
    Tween::localMoveY(t, endY, 1).setUnscaled(unscaled);
    engine::Handle<GameObject> object(&piece.gameObject());
    engine::WidgetTween::fade(piece, 0, 0.6f).setDelay(1.5f).setUnscaled(unscaled).onComplete([object] {
        BaseUI::exitToast(object.get());
    });
}

} // namespace

void BaseUI::ShowToast(RectTransform* canvasRect, const std::string& text, engine::Color color,
                       const std::string& bgPath, int fontsize, bool heightWithText) {
    if (!canvasRect || text.empty()) return;
    engine::Image* bg = makeBackground(*canvasRect, bgPath);
    const int size = static_cast<int>(static_cast<float>(fontsize) * kToastTextScale + 0.5f);
    engine::Text* label = makeLabel(*canvasRect, text, color, size, true);
    const float w = fitWidth(*label, kToastMarginX);
    const float h = (heightWithText ? label->preferredHeight() : static_cast<float>(size)) + kToastMarginY;
    const float half = canvasRect->rect().height / 2;
    animate(*bg, {w, h}, -half + kToastStartY, -half + kToastEndY, true);
    animate(*label, {w, h}, -half + kToastStartY, -half + kToastEndY, true);
}

void BaseUI::ShowToast(RectTransform* canvasRect, const std::string& text, engine::Color color, int fontsize) {
    if (!canvasRect) return;
    engine::Text* label = makeLabel(*canvasRect, text, color, fontsize, true);
    const float w = fitWidth(*label);
    const float half = canvasRect->rect().height / 2;
    animate(*label, {w, static_cast<float>(fontsize) + 10}, -half + 200, -half + 400, false);
}

void BaseUI::ShowTopMsg(RectTransform* canvasRect, const std::string& text, engine::Color color,
                        const std::string& bgPath, int fontsize) {
    if (!canvasRect) return;
    engine::Image* bg = makeBackground(*canvasRect, bgPath);
    engine::Text* label = makeLabel(*canvasRect, text, color, fontsize, false);
    const float w = fitWidth(*label);
    const float h = label->preferredHeight() + 10;
    const float half = canvasRect->rect().height / 2;
    animate(*bg, {w, h}, half + h / 2, half - h / 2, false);
    animate(*label, {w, h}, half + h / 2, half - h / 2, false);
}

void BaseUI::exitToast(GameObject* toast) {
    if (toast) GameObject::destroy(toast);
}

bool BaseUI::fadeNode(float t, GameObject& node) {
    if (auto* image = node.getComponent<engine::Image>()) {
        engine::WidgetTween::fade(*image, 0, t);
        return true;
    }
    if (auto* text = node.getComponent<engine::Text>()) {
        engine::WidgetTween::fade(*text, 0, t);
        return true;
    }
    return false;
}

void BaseUI::fadeOut(float t, GameObject* node) {
    if (!node || !node->activeSelf()) return;
    fadeNode(t, *node);
    for (std::size_t i = 0; i < node->childCount(); ++i) fadeOut(t, node->child(i));
}

} // namespace zorv::UI
