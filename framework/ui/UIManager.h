#pragma once
// The screen stack of a scene. Every screen is a BaseUI opened by view id:
// loadView replaces every open screen, LoadDialg opens a dialog on top,
// DestoryView closes one with its exit animation and hands the focus to the
// screen below. It keeps the canvas sort-order counter that draws newer
// screens above older ones (1: no dialog over the main screen).
//
// One per scene, placed in the scene; its creation hook opens the view the
// previous scene asked for (next_PrefabView). Screen resources come from the
// view loader that start-up installs (ViewLoader::install). The statics
// outlive scenes; the stack dies with the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/uiParam.h"

namespace engine {
class GameObject;
}

namespace zorv {
class DataBundle;
}

namespace zorv::UI {

class BaseUI;

// Raised with the view id before every load.
class ViewWillLoad : public engine::UiEvent<int> {};

class UIManager : public engine::Component {
public:
    // The view loader: a view id to a new screen object, or null. Several may
    // be combined; all run in the order added and the last one's result counts.
    class ViewLoader {
    public:
        using Fn = std::function<engine::GameObject*(int)>;
        ViewLoader() = default;
        ViewLoader(std::nullptr_t) {}
        ViewLoader& operator=(std::nullptr_t) {
            m_loaders.clear();
            return *this;
        }
        ViewLoader& operator+=(Fn fn) {
            if (fn) m_loaders.push_back(std::move(fn));
            return *this;
        }
        // Whether this plain function is among the combined loaders.
        bool contains(engine::GameObject* (*fn)(int)) const;
        explicit operator bool() const { return !m_loaders.empty(); }
        engine::GameObject* operator()(int viewId) const;

    private:
        std::vector<Fn> m_loaders;
    };

    // The manager of the current scene; null between scenes.
    inline static engine::Handle<UIManager> instance;
    // The view the next scene's manager opens on creation (-1: none).
    inline static int next_PrefabView = -1;
    // The shared sort-order counter; 1 means no dialog is open over the main screen.
    inline static int m_maxCanvasSortLayer = 0;
    inline static std::shared_ptr<ViewWillLoad> m_viewWillLoadDelegate;
    inline static ViewLoader m_onViewLoadDelegate;

    static void setViewWillLoadDelegate(std::shared_ptr<ViewWillLoad> event) {
        m_viewWillLoadDelegate = std::move(event);
    }

    // Full-screen switch: every open screen goes, the pending view opens.
    static BaseUI* loadView(int vtype, std::shared_ptr<uiParam> param = nullptr);
    static BaseUI* loadView(std::shared_ptr<uiParam> param);
    // A dialog on top of the open screens.
    static BaseUI* LoadDialg(int vtype, std::shared_ptr<uiParam> param = nullptr);
    static BaseUI* LoadDialg(std::shared_ptr<uiParam> param);
    static void setNextView(int id);
    static void setNextDialg(int id);
    int NextView() const { return mNextView; }

    // Closes a screen: the focused top with its exit animation, any other at once.
    static void DestoryView(BaseUI* view);
    // Closes the top screen with its exit animation; nothing on an empty stack.
    static void DestoryCurActived();
    // With one screen left its canvas goes to order 0 and the counter to 1; with none, 0.
    static void cheackResetMaxSortLayer();
    static void DestoryAllByType(int viewId);
    static void DestoryTopWithType(int viewId, bool loop);
    static engine::GameObject* GetCurrViewObj();
    // Fades bui out over time, then switches to next; back becomes the pending view.
    static void loadViewWithFade(int next, int back, BaseUI* bui, float time, std::shared_ptr<uiParam> param);

    // Focus hand-over, from BaseUI::requestFocus.
    void setToTop(BaseUI* bui);
    void clearAllViews();
    bool isTopView(const BaseUI* bui) const;
    // Opens the dialog of the bundle's "type" with its "param".
    void BroadcaseListener(const std::string& key, DataBundle* bundle);

    // The open screens, oldest first (the top is the last).
    std::vector<BaseUI*> views() const;
    BaseUI* topView() const;

    void onCreate() override;
    void onDestroyed() override;

private:
    BaseUI* openPending(int id, std::shared_ptr<uiParam> param, bool fullScreen);
    void prune() const; // drops screens destroyed behind the manager's back
    void remove(BaseUI* bui);

    mutable std::vector<engine::Handle<BaseUI>> m_views;
    int mNextView = -1;
    int mNextDialg = -1;
};

} // namespace zorv::UI
