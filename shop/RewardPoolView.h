#pragma once
// The capsule machine dialog (view 1006). It runs the draws of the low tier
// (free once a day, then one rewarded video each) and of the high tier (60
// diamonds for one prize, 600 for eleven), plays the machine and capsule
// animation, shows the prizes, and leads tutorial step 10 from the low button
// to the result's close button. Opened without parameters by the capsule
// buttons of both main screens; each opening starts with fresh kind draws.
// Every draw is granted and counted before its animation starts, so closing
// the screen mid-animation loses only the display.
#include <string>

#include "engine/object.h"
#include "engine/tween/sequence.h"
#include "framework/ui/BaseUI.h"
#include "shop/CapsuleDraw.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

class RewardPoolView : public zorv::UI::BaseUI, public CapsuleDraw {
public:
    static RewardPoolView* show();

    void onCreate() override;
    void onStart() override;
    void onUpdate(float dt) override;

    void initPanel();
    void updatePanel();

    // The draws.
    void keyLowReward();
    void keyHighReward();
    void keyTenHighReward();
    void onAdsCallback(bool issuccess, const std::string& paltom);
    void addItem(int itemId);
    void checkOrnaNewList(int itemId);
    // The three draw buttons.
    void keyLowBtn();
    void keyHighBtn();
    void keyTenHighBtn();
    // The last low draw of a later day: a high prize counted as a low draw.
    void specialDraw();

    // The animation and the prize display; itemId -1 is the eleven-prize draw.
    void playAnimPool(int itemId);
    void playAnimBall(int itemId);
    void openBall(int itemId);
    void setRewardItemData(engine::GameObject* trans, int itemId);
    // Completes step 10 as closing its prize does: saves, plays its story, then the rating prompt.
    void finishTeach();
    void closeRewardPanel();
    void closeTenRewardPanel();
    void keyDes(int pageType);

    void excuteTeach();
    void updateTeachClip();

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::GameObject> m_animPanel;
    engine::Handle<engine::GameObject> m_imgPool;
    engine::Handle<engine::GameObject> m_imgBall;
    engine::Handle<engine::GameObject> m_rewardPanel;
    engine::Handle<engine::GameObject> m_tenRewardPanel;
    engine::Handle<engine::GameObject> m_maskPanel;
    engine::Handle<engine::Text> m_times;
    engine::Handle<engine::Text> m_remainTime;
    engine::Handle<engine::Button> m_leftDesBtn;
    engine::Handle<engine::Button> m_rightDesBtn;
    bool isClicked = false;
    bool needCheckOpen = false;
    float m_time = 0;
    engine::Handle<engine::GameObject> mTeachPanel;

private:
    engine::GameObject* node(std::string_view path) const;
    void setLowLabel(const std::string& text);
    void removeTeachPanel();
    // A low draw once it may run: the day's last on a later day is the special draw.
    void startLowDraw(bool free);
    // Charges a high draw; false (and nothing charged) without the diamonds or a prize.
    bool payHighDraw(HighDraw draw, const char* event);
    void wobbleFrame();

    engine::Sequence m_wobble;
    int m_ballItem = -1; // the prize the capsule holds while it wobbles
    bool m_ballWaiting = false;
};
