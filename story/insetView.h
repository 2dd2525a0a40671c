#pragma once
// The illustrated story scene (view 2017): a large picture panned and zoomed
// per line from the template's anchor nodes, a speaking cat that slides in,
// the line's text in a bubble, an optional skip button and a growing light
// that closes it. It records the furthest line read ("StroyData") and reports
// first-time progress to analytics. Groups 9 and 10 add the diary staging.
//
// Life cycle: opened only by cinemaView::showCinema; started a frame later
// (parameters read), set up one more frame later, staged line by line, ended
// by the last line's light (end step, end callback, close, index -1) or by
// the skip button (skip callback, close; no end step, no end callback).
#include <functional>
#include <memory>

#include "dialogs/cinemaView.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "framework/ui/BaseUI.h"
#include "framework/widgets/SkipEvent.h"
#include "story/DiaryStaging.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

class CinemaPointItem;

class insetView : public zorv::UI::BaseUI {
public:
    // The group an illustrated scene is playing, -1 when none.
    static int CurCinemaIdx() { return m_CinemaIdx; }

    void onStart() override;
    // A scene closed before its end (a screen change) stops being the current one.
    void onDestroyed() override;
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override;
    void initData(int cinemaId, std::function<void(int)> endcallback, std::function<void()> skipcallback);
    // Starts the closing light; the scene ends when it has grown.
    void keyExit();
    // The skip button's handler.
    void skipInset();

    // Story number of a line's anchor name: its fourth character d gives 1
    // when d is 3, else d + 2; -1 when the name has no digit there.
    static int storyIdOf(const std::string& animPos);

    int curIdx() const { return m_curIdx; }
    int cinemaNum() const { return m_cinemaNum; }
    int storyId() const { return curStoryId; }
    bool isDiaryPlaying() const { return diaryPlaying; }
    bool isShowingSkip() const { return needShowSkip; }

private:
    engine::Task setUp();
    void refreshData();
    void stageCat(const zorv::Common::CinemaData& line);
    void stagePerson(const zorv::Common::CinemaData& line, engine::GameObject* anchor, const CinemaPointItem& item);
    void textStep(const zorv::Common::CinemaData& line, const CinemaPointItem& item);
    void groupNineText(const std::string& text, const CinemaPointItem& item);
    engine::Task slideInCat();
    void onTap();
    void nextTalk();
    void recordProgress();
    void handleExit();
    void setTapEnabled(bool on);
    void setDiaryPlaying(bool on) { diaryPlaying = on; }

    inline static int m_CinemaIdx = -1;
    // The scene that set m_CinemaIdx last.
    inline static const insetView* s_playing = nullptr;
    CinemaEndEvent m_endCallbakc;
    zorv::UI::SkipEvent m_skipCallback;
    bool needShowSkip = true;
    int m_curIdx = 0;
    int m_cinemaNum = 0;
    bool m_setUp = false;
    bool m_ending = false;
    bool m_ended = false;
    engine::Handle<engine::Image> m_bg;
    engine::Handle<engine::Button> m_bgButton;
    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::Image> m_bgWord;
    engine::Handle<engine::Text> m_text;
    engine::Handle<engine::Image> m_speakImg;
    engine::Handle<engine::Image> m_insetImg;
    engine::Handle<engine::SkeletonGraphic> m_roleImg;
    engine::Handle<engine::GameObject> m_topMaskPanel;
    engine::Handle<engine::GameObject> m_lightEft;
    engine::Handle<engine::Button> m_skipBtn;
    float m_scale = 1;
    float screenW = 0;
    float screenH = 0;
    engine::Vec3 m_bgStartPos;
    engine::Vec3 m_contentStartPos;
    engine::Vec3 m_iconStartPos;
    int curStoryId = -1;
    bool diaryPlaying = false;
    DiaryStaging m_diary;
};
