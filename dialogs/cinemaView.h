#pragma once
// The story scenes' single entry point and the dialogue scene (view 2007).
// showCinema looks at line 0 of a story group and opens the dialogue scene
// or the illustrated scene (insetView) with the group id and the callbacks.
//
// Life cycle of a dialogue scene: created by UIManager::LoadDialg (the end
// event is made in onCreate), started a frame later (the group index is set,
// line 0 shown), advanced by taps on the full-screen "bg" button, ended after
// its last line: end step broadcast, end callback, close, index back to -1.
#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
class SkeletonGraphic;
} // namespace engine

namespace zorv::Common {
class CinemaData;
} // namespace zorv::Common

// Raised with the story group id when a story scene ends normally.
class CinemaEndEvent : public engine::UiEvent<int> {};

class cinemaView : public zorv::UI::BaseUI {
public:
    // Opens the scene that plays group idx (see the file comment). endcallback
    // runs once at a normal end with the group id; skipcallback only when the
    // player skips an illustrated scene. An unknown group or kind opens nothing.
    static void showCinema(int idx, std::function<void(int)> endcallback = {},
                           std::function<void()> skipcallback = {});
    // The group a dialogue scene is playing, -1 when none.
    static int CurCinemaIdx() { return m_CinemaIdx; }

    void onStart() override;
    // A scene closed before its end (a screen change) stops being the current one.
    void onDestroyed() override;
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override;
    void initData(int cinemaId, std::function<void(int)> endcallback);
    // Ends the scene at once, as after its last line.
    void keyExit();

    int curIdx() const { return m_curIdx; }
    int cinemaNum() const { return m_cinemaNum; }

private:
    void refreshData();
    void onTap();
    void nextTalk();
    void handleExit();
    // The line on show, null (logged) when the group lacks it.
    const zorv::Common::CinemaData* line(int id) const;

    inline static int m_CinemaIdx = -1;
    // The scene that set m_CinemaIdx last.
    inline static const cinemaView* s_playing = nullptr;
    CinemaEndEvent m_endCallbakc;
    int m_curIdx = 0;
    int m_cinemaNum = 0;
    bool m_ended = false;
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::Image> m_bg;
    engine::Handle<engine::Text> m_text;
    engine::Handle<engine::Image> m_speakImg;
    engine::Handle<engine::SkeletonGraphic> m_roleImg;
    engine::Handle<engine::GameObject> m_topMaskPanel;
    engine::Handle<engine::GameObject> m_lightEft;
    engine::Vec3 m_bgStartPos;
    engine::Vec3 m_contentStartPos;
    engine::Vec3 m_iconStartPos;
};
