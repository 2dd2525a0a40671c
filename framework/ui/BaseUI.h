#pragma once
// The base of every screen and dialog. It carries what the screen manager
// needs (parameters, view id, focus, canvas and its sort order), runs the
// common start of a screen, plays the entry animation one frame after the
// start and the exit animation on close, tells listeners when the screen is
// destroyed, and offers the widget helpers screens share (deep child search,
// button wiring, toasts).
//
// Life cycle: created by the view loader inside UIManager::loadView or
// LoadDialg (onCreate runs there, before the parameters are attached); the
// manager attaches the parameters, focuses it (onReAppear) and pushes it; an
// opener may set public fields on the returned screen; the start hook of the
// next frame (a subclass calls BaseUI::onStart first) reads them. Closing pops
// it (onDisAppear), plays the exit animation and destroys the object, which
// raises m_exitListener.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/screenTweenType.h"
#include "framework/ui/uiParam.h"

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine

namespace zorv::UI {

class UIManager;

class BaseUI : public engine::Component {
public:
    // Raised with the screen when it is destroyed (during its destroy hook).
    class UIExitEvent : public engine::UiEvent<BaseUI*> {};

    // Parameters from the opener; may be null.
    std::shared_ptr<uiParam> m_paramSession;
    engine::Handle<engine::Canvas> m_Canvas;
    engine::Handle<UIManager> m_manager;
    int m_uiType = 0;
    bool m_hasFocus = false;
    UIExitEvent m_exitListener;
    // Set on the template: the node that is animated (none: no animation),
    // how, and whether closing plays the exit animation.
    engine::Handle<engine::RectTransform> m_tweenTransform;
    screenTweenType m_tweenType = screenTweenType_none;
    bool m_exitWithTweener = false;
    // Per game mode: the object of that mode's main screen a target-type screen grows from.
    std::vector<std::string> m_objNameArr;
    // Per game mode: the scene object name of that mode's main screen.
    std::vector<std::string> m_modeNameArr{"GameUI(Clone)", "DecorationMainView(Clone)"};
    engine::Vec3 m_startPos;
    // Given to the canvas at start when the template sets it.
    engine::RenderMode canvasRenderMode = engine::RenderMode::ScreenSpaceOverlay;
    bool m_hasCanvasRenderMode = false;
    std::function<void()> m_initTweenerCallback;

    const std::shared_ptr<uiParam>& ParamSession() const { return m_paramSession; }
    void setParamSession(std::shared_ptr<uiParam> p) { m_paramSession = std::move(p); }
    void setManager(UIManager* manager);

    // The common start: canvas and sort order, initView, entry pose, entry task.
    void onStart() override;
    virtual void initView(std::shared_ptr<uiParam> param);
    // The entry animation, one frame after the start.
    virtual engine::Task initViewFinish();
    virtual void onDisAppear() {}
    virtual void onReAppear() {}
    // Raises m_exitListener; a screen with its own destroy hook calls this one.
    void onDestroyed() override;
    void configure(const engine::TemplateNode& node) override;

    // Makes the screen the focused top.
    void requestFocus();
    // Plays the exit animation, then runs callback (at once without one).
    void showExitAnimation(std::function<void()> callback);
    void addExitListener(std::function<void(BaseUI*)> listener);
    bool IsFocusView() const { return m_hasFocus; }
    void setIsFocusView(bool focus);
    void setSortOrder(int order);

    // isConChild false: a direct child by name (or a path); true: the first
    // match of a depth-first search in child order. Null when nothing matches.
    static engine::GameObject* Find(engine::GameObject* parent, std::string_view name, bool isConChild);
    // Adds action to the click of the button named widgetName under root. A
    // missing widget or button is logged and skipped; returns the button or null.
    static engine::Button* registButtonEvent(engine::GameObject* root, std::string_view widgetName,
                                             std::function<void()> action);

    // A message that rises from 200 units above the bottom of canvasRect and
    // fades; on unscaled time, so it also runs while the game is paused.
    static void ShowToast(engine::RectTransform* canvasRect, const std::string& text, engine::Color color,
                          const std::string& bgPath, int fontsize, bool heightWithText);
    // The text-only form, on scaled time.
    static void ShowToast(engine::RectTransform* canvasRect, const std::string& text, engine::Color color,
                          int fontsize);
    // A message that drops in from above the top edge, on scaled time.
    static void ShowTopMsg(engine::RectTransform* canvasRect, const std::string& text, engine::Color color,
                           const std::string& bgPath, int fontsize);
    static void exitToast(engine::GameObject* toast);
    // Fades the image (else the text) of node and of every active node below to alpha 0.
    static void fadeOut(float t, engine::GameObject* node);
    // As fadeOut; a node with neither image nor text but a T is deactivated.
    template <class T>
    static void fadeOut(float t, engine::GameObject* node);

protected:
    // The main screen of the current mode and its object this screen grows from; false (logged) when missing.
    bool targetStartPosition(engine::Vec3& out) const;

private:
    void setEntryPose();
    // The entry or exit tweens of the kind; returns the one that carries the
    // completion, or an invalid one when none does.
    engine::Tween startTween(bool entering);
    engine::Image* panelImage() const;
    static bool fadeNode(float t, engine::GameObject& node);
};

template <class T>
void BaseUI::fadeOut(float t, engine::GameObject* node) {
    if (!node || !node->activeSelf()) return;
    if (!fadeNode(t, *node) && node->getComponent<T>()) node->setActive(false);
    for (std::size_t i = 0; i < node->childCount(); ++i) fadeOut<T>(t, node->child(i));
}

} // namespace zorv::UI
