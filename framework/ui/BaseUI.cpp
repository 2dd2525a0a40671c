/*
 * Runs a screen from its start to its destruction. The start hook finds the canvas, puts it on top
 * of the sort order, lets the subclass fill the view and moves the animated node to its entry
 * pose; a task then plays the entry tween one frame later. Focus and start both draw sort orders
 * from the counter UIManager::m_maxCanvasSortLayer, which holds the next free order. Destruction
 * raises the exit listeners. The template's settings read in configure decide whether and how the
 * screen animates.
 */
#include "framework/ui/BaseUI.h"

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_template.h"
#include "framework/ui/UIManager.h"

namespace zorv::UI {

using engine::Canvas;
using engine::GameObject;

void BaseUI::setManager(UIManager* manager) { m_manager = manager; }

void BaseUI::onStart() {
    Canvas* canvas = gameObject().getComponentInChildren<Canvas>(true);
    if (canvas) {
        if (m_hasCanvasRenderMode) canvas->setRenderMode(canvasRenderMode);
        if (canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera) canvas->setWorldCamera(engine::Camera::main());
        canvas->setSortingOrder(UIManager::m_maxCanvasSortLayer);
        ++UIManager::m_maxCanvasSortLayer;
    }
    m_Canvas = canvas;
    // Runs before the entry pose, which for sliding screens is an offset from wherever initView
    // leaves the node. With upTodown on a screen 1200 high, a node resting at y 0 is posed at 800
    // and the tween brings it back by 800.
    initView(m_paramSession);
    // The task waits a frame before it tweens, so the pose set below is in place by then.
    startTask(initViewFinish());
    if (!m_tweenTransform) return; // a screen without animation keeps its "Panel" as made
    setEntryPose();
    if (engine::Image* panel = panelImage()) panel->setColor(engine::Color::clear());
}

void BaseUI::initView(std::shared_ptr<uiParam> /*param*/) {}

engine::Task BaseUI::initViewFinish() {
    co_await engine::nextFrame();
    if (!m_tweenTransform) co_return;
    engine::Tween entry = startTween(true);
    // Without a tween, as for type none or a split screen with no children, m_initTweenerCallback
    // is not called here.
    if (entry.valid()) {
        engine::Handle<BaseUI> self(this);
        // Read when the animation ends: an opener may set it after the start.
        entry.onComplete([self] {
            if (BaseUI* s = self.get(); s && s->m_initTweenerCallback) s->m_initTweenerCallback();
        });
    }
    // The backdrop, made clear in onStart, darkens to alpha 0.8 over half a second alongside the
    // entry.
    if (engine::Image* panel = panelImage()) engine::WidgetTween::fade(*panel, 0.8f, 0.5f);
}

void BaseUI::onDestroyed() { m_exitListener.invoke(this); }

void BaseUI::requestFocus() {
    if (m_hasFocus) return;
    UIManager* manager = m_manager ? m_manager.get() : UIManager::instance.get();
    if (manager) manager->setToTop(this);
    m_hasFocus = true;
    // The manager focuses a new screen before its start hook has set m_Canvas, so it is looked up
    // here.
    if (!m_Canvas) m_Canvas = gameObject().getComponentInChildren<Canvas>(false);
    // The last order handed out is the counter minus one, so a canvas already there keeps its
    // place. With the counter at 5, a canvas at 4 stays, while one at 3 moves to 5 and the counter
    // becomes 6.
    if (Canvas* canvas = m_Canvas.get(); canvas && canvas->sortingOrder() < UIManager::m_maxCanvasSortLayer - 1) {
        canvas->setSortingOrder(UIManager::m_maxCanvasSortLayer);
        ++UIManager::m_maxCanvasSortLayer;
    }
    onReAppear();
}

void BaseUI::addExitListener(std::function<void(BaseUI*)> listener) { m_exitListener.addListener(std::move(listener)); }

void BaseUI::setIsFocusView(bool focus) {
    if (focus) {
        requestFocus();
        return;
    }
    m_hasFocus = false;
    onDisAppear();
}

// Leaves the shared counter alone, so a later requestFocus may still raise the canvas above this
// order.
void BaseUI::setSortOrder(int order) {
    if (!m_Canvas) m_Canvas = gameObject().getComponentInChildren<Canvas>(true);
    if (Canvas* canvas = m_Canvas.get()) canvas->setSortingOrder(order);
}

GameObject* BaseUI::Find(GameObject* parent, std::string_view name, bool isConChild) {
    if (!parent) return nullptr;
    return isConChild ? parent->findDeep(name) : parent->find(name);
}

engine::Button* BaseUI::registButtonEvent(GameObject* root, std::string_view widgetName, std::function<void()> action) {
    GameObject* widget = Find(root, widgetName, true);
    engine::Button* button = widget ? widget->getComponent<engine::Button>() : nullptr;
    if (!button) {
        // A screen whose template lost a button still opens; the button just does nothing.
        engine::Log::warning("registButtonEvent: no button '" + std::string(widgetName) + "' under " +
                             (root ? root->pathFromRoot() : std::string("(none)")));
        return nullptr;
    }
    button->onClick().addListener(std::move(action));
    return button;
}

engine::Image* BaseUI::panelImage() const {
    Canvas* canvas = m_Canvas.get();
    if (!canvas) return nullptr;
    GameObject* panel = canvas->gameObject().find("Panel");
    return panel ? panel->getComponent<engine::Image>() : nullptr;
}

void BaseUI::configure(const engine::TemplateNode& node) {
    engine::Handle<BaseUI> self(this);
    if (node.has("tweenTransform")) {
        node.link("tweenTransform", [self](GameObject* o) {
            if (BaseUI* s = self.get()) s->m_tweenTransform = o ? engine::RectTransform::of(*o) : nullptr;
        });
    }
    if (node.has("tweenType") && !parseScreenTweenType(node.str("tweenType"), m_tweenType))
        node.fail("tweenType must be none, upTodown, sale, lTor, rTol, target, lTor_X or rTol_X (or -1..6), not '" +
                  node.str("tweenType") + "'");
    m_exitWithTweener = node.flag("exitWithTweener", m_exitWithTweener);
    if (node.has("objNameArr")) m_objNameArr = node.list("objNameArr");
    if (node.has("modeNameArr")) m_modeNameArr = node.list("modeNameArr");
    if (node.has("canvasRenderMode")) {
        engine::readEnum(node, "canvasRenderMode", {"overlay", "camera", "world"}, canvasRenderMode);
        // Lets onStart override the canvas's own render mode only when the template names one.
        m_hasCanvasRenderMode = true;
    }
}

} // namespace zorv::UI
