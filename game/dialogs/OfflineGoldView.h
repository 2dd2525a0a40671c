#pragma once
// The off-line earnings dialog (view 1003): opened by the game manager's start
// with the gold and love already credited for the time away ("seconds",
// "addgold", "addlove"). It shows them, offers to double both by a rewarded
// video, and once gone prompts the daily sign-in. Lives from LoadDialg until
// its back button or a successful double closes it.
#include <string>

#include "engine/object.h"
#include "engine/task.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

class OfflineGoldView : public zorv::UI::BaseUI {
public:
    using BaseUI::initView;
    void onStart() override;
    void initView();
    void initEvent();
    void updatePanel();
    // The doubling video's completion.
    void onAdsCallback(bool issuccess, const std::string& paltom);
    // Credits the time-away amounts `multiple` more times.
    void updateGold(int multiple);
    engine::Task delayCheckFlyFish();
    // "You were away for" and the hours after it stand centred as one line.
    engine::Task centreAwayLine();

    void onAdButton();
    void onBackButton();

    // The hours away as shown: seconds / 3600 to two decimals (midpoints to
    // the even digit), without trailing zeros, and "h".
    static std::string hoursText(int seconds);

    engine::Handle<engine::GameObject> m_bg; // first child of the first child of the dialog's first child
    engine::Handle<engine::Button> m_backBtn;
    engine::Handle<engine::Text> m_goldNum;
    engine::Handle<engine::Text> m_loveNum;
    engine::Handle<engine::Button> m_adBtn;
    engine::Handle<engine::Text> m_time;
    double m_addGoldNum = 0;
    double m_addLoveNum = 0;
    int m_seconds = 0;

private:
    bool m_doubled = false; // the double is credited at most once
    bool m_closing = false;
};
