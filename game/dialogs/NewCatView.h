#pragma once
// The new-cat dialog (view 3): opened by the main screen when a merge reaches
// a cat level never reached before. It shows the highest cat with its name,
// skeleton, ornaments and particles, pays the daily share reward once a day,
// and on closing carries the tutorial's first merge on and starts the story
// scenes that the new level unlocks. Lives from LoadDialg to its close button.
#include <string>

#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
} // namespace engine

namespace zorv {
class DataBundle;
}

class NewCatView : public zorv::UI::BaseUI {
public:
    void onCreate() override;
    void onStart() override;
    void initView(std::shared_ptr<zorv::UI::uiParam> uiParam) override;
    void onDestroyed() override;

    // 0.5 s after opening: points the guide at the close button during the tutorial's first steps.
    void checkTeach();
    // "share_success": the daily share reward.
    void shareSuccess(const std::string& key, zorv::DataBundle* db);
    // The close button.
    void onExit();
    void onShare();

    engine::Handle<engine::GameObject> mTeachPanel;
    engine::Handle<engine::RectTransform> mCanvas;
    engine::Handle<engine::GameObject> m_diamondEft;
    engine::Handle<engine::Image> catBg;

private:
    // The panel root: canvas / "Panel" / "bg".
    engine::GameObject* panelRoot() const;
    void destroyTeachPanel();
    // The first matching story rule of the new level; true when a scene was requested.
    static bool playStoryOfNewLevel();

    bool m_closing = false; // a second tap during the exit animation does nothing
    zorv::BroadcastConnection m_listening;
};
