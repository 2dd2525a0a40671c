/*
 * Keeps the open screens as a stack of handles whose last entry is the top, and runs opening,
 * closing and focus changes through it. An opening call stores a pending id, one slot for
 * full-screen views and one for dialogs; openPending turns that id into a screen, gives it the
 * focus and pushes it. The static methods here look up the current manager and have no effect
 * without one. Closing takes a screen off the stack before its object is destroyed.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "framework/common/RunState.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/BaseUI.h"

namespace zorv::UI {

using engine::GameObject;

bool UIManager::ViewLoader::contains(GameObject* (*fn)(int)) const {
    return std::any_of(m_loaders.begin(), m_loaders.end(), [fn](const Fn& f) {
        auto* target = f.target<GameObject* (*)(int)>();
        return target && *target == fn;
    });
}

// The last loader decides even when it returns null: if the first gives an object and the second
// null, the caller gets null.
GameObject* UIManager::ViewLoader::operator()(int viewId) const {
    GameObject* result = nullptr;
    std::vector<Fn> loaders = m_loaders; // a loader may change the list
    for (auto& load : loaders) result = load(viewId);
    return result;
}

void UIManager::onCreate() {
    instance = this;
    if (RunState::runingMode == Game_RuningMode_Edit) return;
    if (next_PrefabView != -1) {
        mNextView = next_PrefabView;
        next_PrefabView = -1;
    }
    loadView(nullptr);
}

void UIManager::onDestroyed() {
    // A manager of the next scene may already have taken over.
    if (instance.get()) return;
    instance.reset();
    m_maxCanvasSortLayer = 0;
}

// A handle turns null when its screen is destroyed elsewhere. Code that reads the top or counts
// the screens prunes first, since a dead entry would pass for an open screen.
void UIManager::prune() const {
    std::erase_if(m_views, [](const engine::Handle<BaseUI>& h) { return !h; });
}

std::vector<BaseUI*> UIManager::views() const {
    prune();
    std::vector<BaseUI*> out;
    for (auto& h : m_views) out.push_back(h.get());
    return out;
}

BaseUI* UIManager::topView() const {
    prune();
    return m_views.empty() ? nullptr : m_views.back().get();
}

bool UIManager::isTopView(const BaseUI* bui) const { return bui && topView() == bui; }

void UIManager::remove(BaseUI* bui) {
    std::erase_if(m_views, [bui](const engine::Handle<BaseUI>& h) { return h.get() == bui; });
}

void UIManager::setNextView(int id) {
    if (UIManager* m = instance.get()) m->mNextView = id;
}

void UIManager::setNextDialg(int id) {
    if (UIManager* m = instance.get()) m->mNextDialg = id;
}

BaseUI* UIManager::loadView(int vtype, std::shared_ptr<uiParam> param) {
    setNextView(vtype);
    return loadView(std::move(param));
}

// The old screens go before the new one is tried, so a failed open leaves the stack empty and the
// id still pending.
BaseUI* UIManager::loadView(std::shared_ptr<uiParam> param) {
    UIManager* m = instance.get();
    if (!m || m->mNextView == -1) return nullptr;
    m->clearAllViews();
    engine::Resources::unloadUnusedAssets();
    return m->openPending(m->mNextView, std::move(param), true);
}

BaseUI* UIManager::LoadDialg(int vtype, std::shared_ptr<uiParam> param) {
    setNextDialg(vtype);
    return LoadDialg(std::move(param));
}

BaseUI* UIManager::LoadDialg(std::shared_ptr<uiParam> param) {
    UIManager* m = instance.get();
    if (!m) return nullptr;
    return m->openPending(m->mNextDialg, std::move(param), false);
}

BaseUI* UIManager::openPending(int id, std::shared_ptr<uiParam> param, bool fullScreen) {
    if (m_viewWillLoadDelegate) m_viewWillLoadDelegate->invoke(id);
    if (!m_onViewLoadDelegate) return nullptr;
    GameObject* object = m_onViewLoadDelegate(id);
    if (!object) return nullptr;
    BaseUI* screen = object->getComponent<BaseUI>();
    if (!screen) return nullptr;
    screen->m_paramSession = std::move(param);
    screen->setManager(this);
    // Focus comes before the push: setToTop then still finds the previous screen on top and takes
    // its focus away. Pushed first, the new screen would already be the top and setToTop would
    // return early.
    screen->requestFocus();
    screen->m_uiType = id;
    m_views.emplace_back(screen);
    (fullScreen ? mNextView : mNextDialg) = -1;
    return screen;
}

// Popping before onDisAppear lets that call see a stack without the closing screen. The loop
// rechecks the stack each time, so a screen opened meanwhile is closed too.
void UIManager::clearAllViews() {
    m_maxCanvasSortLayer = 0;
    prune();
    while (!m_views.empty()) {
        BaseUI* screen = m_views.back().get();
        m_views.pop_back();
        if (!screen) continue;
        screen->m_hasFocus = false;
        screen->onDisAppear();
        GameObject::destroy(&screen->gameObject());
    }
}

void UIManager::DestoryView(BaseUI* view) {
    UIManager* m = instance.get();
    if (!m || !view) return;
    // Only the focused top gets the animated close; another screen leaves without onDisAppear or a
    // focus change.
    if (view->IsFocusView() && m->isTopView(view)) {
        DestoryCurActived();
    } else {
        m->prune();
        auto it = std::find_if(m->m_views.begin(), m->m_views.end(),
                               [view](const engine::Handle<BaseUI>& h) { return h.get() == view; });
        if (it != m->m_views.end()) {
            m->m_views.erase(it);
            GameObject::destroy(&view->gameObject());
        }
    }
    cheackResetMaxSortLayer();
}

void UIManager::DestoryCurActived() {
    UIManager* m = instance.get();
    if (!m) return;
    BaseUI* top = m->topView();
    if (!top) return;
    m->m_views.pop_back();
    top->m_hasFocus = false;
    top->onDisAppear();
    --m_maxCanvasSortLayer;
    // The object outlives its stack entry until the animation calls back. Screen or manager may be
    // gone by then, so the callback holds handles and checks both.
    engine::Handle<BaseUI> closing(top);
    engine::Handle<UIManager> manager(m);
    top->showExitAnimation([closing, manager] {
        if (BaseUI* s = closing.get()) GameObject::destroy(&s->gameObject());
        if (UIManager* owner = manager.get())
            if (BaseUI* next = owner->topView()) next->requestFocus();
    });
}

void UIManager::cheackResetMaxSortLayer() {
    UIManager* m = instance.get();
    if (!m) return;
    m->prune();
    if (m->m_views.size() == 1) {
        m->m_views.back()->setSortOrder(0);
        m_maxCanvasSortLayer = 1;
    } else if (m->m_views.empty()) {
        m_maxCanvasSortLayer = 0;
    }
}

void UIManager::setToTop(BaseUI* bui) {
    BaseUI* top = topView();
    if (!top || top == bui) return;
    if (top->IsFocusView()) {
        top->m_hasFocus = false;
        top->onDisAppear();
    }
    auto it = std::find_if(m_views.begin(), m_views.end(),
                           [bui](const engine::Handle<BaseUI>& h) { return h.get() == bui; });
    if (it == m_views.end()) return; // a screen being opened: pushed by the opener
    engine::Handle<BaseUI> moved = *it;
    m_views.erase(it);
    m_views.push_back(moved);
}

// Example: with ids 0, 1002, 1003, 1002 from the bottom, closing 1002 leaves 0 and 1003. The top
// was among the closed, so 1003 gets the focus; with two screens left the counter is not reset.
void UIManager::DestoryAllByType(int viewId) {
    UIManager* m = instance.get();
    if (!m) return;
    m->prune();
    if (m->m_views.empty()) {
        m_maxCanvasSortLayer = 0;
        return;
    }
    const bool topGoes = m->m_views.back()->m_uiType == viewId;
    std::vector<BaseUI*> doomed;
    for (auto& h : m->m_views)
        if (h->m_uiType == viewId) doomed.push_back(h.get());
    for (BaseUI* screen : doomed) {
        if (screen->IsFocusView()) {
            screen->m_hasFocus = false;
            screen->onDisAppear();
        }
        m->remove(screen);
        GameObject::destroy(&screen->gameObject());
    }
    if (topGoes)
        if (BaseUI* next = m->topView()) next->requestFocus();
    cheackResetMaxSortLayer();
}

// With loop set, ids 0, 1002, 1002 and viewId 1002 close both dialogs and stop at 0; without it
// only the upper one closes.
void UIManager::DestoryTopWithType(int viewId, bool loop) {
    UIManager* m = instance.get();
    if (!m) return;
    do {
        BaseUI* top = m->topView();
        if (!top || top->m_uiType != viewId) return;
        DestoryView(top);
    } while (loop);
}

GameObject* UIManager::GetCurrViewObj() {
    UIManager* m = instance.get();
    BaseUI* top = m ? m->topView() : nullptr;
    return top ? &top->gameObject() : nullptr;
}

namespace {

// loadView uses up the pending id, which must still be the next view at that point. Stored any
// earlier, back would be the view that opens.
engine::Task switchAfter(float time, int back, std::shared_ptr<uiParam> param) {
    co_await engine::seconds(time);
    UIManager::loadView(std::move(param));
    UIManager::setNextView(back);
}

} // namespace

void UIManager::loadViewWithFade(int next, int back, BaseUI* bui, float time, std::shared_ptr<uiParam> param) {
    UIManager* m = instance.get();
    if (!m) return;
    if (bui) BaseUI::fadeOut(time, &bui->gameObject());
    // The id stays pending during the fade, so another setNextView before the time is up changes
    // what opens.
    setNextView(next);
    m->startTask(switchAfter(time, back, std::move(param)));
}

void UIManager::BroadcaseListener(const std::string& /*key*/, DataBundle* bundle) {
    if (!bundle) return;
    setNextDialg(bundle->getValue("type", 0));
    LoadDialg(bundle->getValue<std::shared_ptr<uiParam>>("param", nullptr));
}

} // namespace zorv::UI
