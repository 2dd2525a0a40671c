#pragma once
// The cage upgrade dialog (view 1001), behind the main screen's upgrade
// button. It sells the two upgrades of cage production: the cage level (the
// cat new cages hold; diamonds at a price growing 12 % a level, or a video at
// levels 1 to 3) and the cage speed (+10 % a level, nine levels; diamonds
// from a fixed list, or a video with a ten-minute cool-down at levels 0 to 2).
// It also ends tutorial step 11 with a free level. The upgrades live in the
// player state; the dialog holds nothing past its open life.
#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "framework/platform/AdsScript.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace engine

class CatCageUpgradeView : public zorv::UI::BaseUI {
public:
    static constexpr float BASE_DIAMOND = 50.0f;
    static constexpr float MULTI = 1.12f;
    inline static const std::vector<int> LEVELUP_FREE_LIST{1, 2, 3};
    inline static const std::vector<int> SPEEDUP_FREE_LIST{0, 1, 2};
    static constexpr int kSpeedLevels = 9;

    // The diamond price of cage level `level`: the integer part of 50 x 1.12^level in single precision.
    static int cagePrice(int level);
    // The cage level may rise: below the last cat and at least four levels under the best cat.
    static bool canRaiseCageLevel();
    // Seconds since the last video speed-up (0 when the stored moment lies ahead).
    static double secondsSinceAdSpeedUp();

    void onCreate() override;
    using BaseUI::initView;
    void onStart() override;
    void onUpdate(float dt) override;
    void initView();
    void initEvent();
    void updatePanel();
    void excuteTeach();
    void updateTeachClip();
    void keyAds(zorv::AdsScript::VideoComplete callback);
    void watchSuccessLevelUp(bool isSuccess, const std::string& platform);
    void watchSuccessSpeedUp(bool isSuccess, const std::string& platform);

    void onBack();
    void onUpgradeLevel();
    void onUpgradeSpeed();

    engine::Handle<engine::GameObject> m_bg; // first child of the first child of the dialog's first child
    engine::Handle<engine::Button> m_backBtn;
    engine::Handle<engine::Image> m_icon1;
    engine::Handle<engine::Text> m_leftLevel1, m_infoup1, m_infodownL, m_infodownR, m_tips1;
    engine::Handle<engine::Image> m_arrow;
    engine::Handle<engine::Button> m_upgradeBtn1;
    engine::Handle<engine::Text> m_cost1;
    engine::Handle<engine::Button> m_adLevelBtn;
    engine::Handle<engine::Image> m_icon2;
    engine::Handle<engine::Text> m_leftLevel2, m_infoup2, m_infodown2, m_tips2;
    engine::Handle<engine::Button> m_upgradeBtn2;
    engine::Handle<engine::Text> m_cost2;
    engine::Handle<engine::Button> m_adSpeedBtn;
    std::array<int, kSpeedLevels> speedUpCostArr{};
    bool needUpdate = false;
    engine::Handle<engine::GameObject> mTeachPanel;

private:
    // The shared end of a cage-level raise: closed cages catch up, effect, save.
    void afterCageLevelRaised();
    // Shows the "eft" beside the button and hides it when its animation "1" completes.
    void playItemEffect(engine::Button* button);
    void applyCoolDown();
    static bool inList(const std::vector<int>& list, int value);
};
