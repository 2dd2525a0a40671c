#pragma once
// The travel picture viewer (view 2018): opened over the handbook on an
// unlocked picture, it shows the picture large with a share button, and the
// first share of the day heard while it is open pays diamonds under its own
// daily flag. Lives from showMsg to its close button.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "framework/bus/BroadcastConnection.h"
#include "engine/tween/tween.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace zorv {
class DataBundle;
}

class WatchPicView : public zorv::UI::BaseUI {
public:
    // Opens the viewer on picture picId; null when the view could not open.
    static WatchPicView* showMsg(int picId);

    void onStart() override;
    void onDestroyed() override;

    void keyShare();
    // "share_success": the viewer's daily share reward.
    void shareSuccess(const std::string& key, zorv::DataBundle* db);

    int m_id = 0;
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::RectTransform> mCanvas;
    engine::Handle<engine::GameObject> m_diamondEft;

private:
    // The endless bounce of the share-reward hint, after a second.
    void animateHint(engine::GameObject& hint);

    engine::Tween m_hintTween;
    zorv::BroadcastConnection m_listening;
};
