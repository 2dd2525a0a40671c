#pragma once
// The shared small dialogs: the message box (view 2011), the offer to watch
// an advert for something (view 2024) and the main screen's timed booster
// offer (view 2016). Each is opened by its static opener, which sets the
// public fields right after loading; the dialog reads them in onStart and
// lives until its close button. Results come back only through the advert
// callback handed in, which the advert service runs when the video ends.
#include <string>

#include "engine/object.h"
#include "framework/platform/AdsScript.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace zorv::Common {
enum ad_type {
    type_none = -1,
    type_doubleCoin = 0,
    type_autoComp = 1,
    type_max = 2,
};
} // namespace zorv::Common

class WaringView : public zorv::UI::BaseUI {
public:
    // Opens the message box with the dynamic text of msgKey.
    static WaringView* showMsgByKey(const std::string& msgKey);
    void onStart() override;

    std::string m_contentText;

private:
    static void fitBoxToText(engine::GameObject* bg);
};

class WatchAdCallbackView : public zorv::UI::BaseUI {
public:
    static WatchAdCallbackView* showView(const std::string& content, zorv::AdsScript::VideoComplete endcallback);
    void onStart() override;

    std::string m_content;
    zorv::AdsScript::VideoComplete mCallback;
};

class WatchAdTipsView : public zorv::UI::BaseUI {
public:
    static WatchAdTipsView* showMsg(const std::string& title, const std::string& content, zorv::Common::ad_type type,
                                    zorv::AdsScript::VideoComplete endcallback);
    // The booster's full length in seconds (0 for no booster kind).
    static float MaxTime(zorv::Common::ad_type type);
    void onStart() override;
    void onUpdate(float dt) override;

    zorv::Common::ad_type type = zorv::Common::type_none;
    std::string m_title;
    std::string m_content;
    zorv::AdsScript::VideoComplete mCallback;
    engine::Handle<engine::Image> m_progressImg;
    engine::Handle<engine::Text> m_progressTxt;
    engine::Handle<engine::GameObject> m_animImg;

private:
    void flushTimer();
    void startIconAnim();
};
