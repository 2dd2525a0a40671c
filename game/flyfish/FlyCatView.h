#pragma once
// The flying bonus's reward dialog (view 1004): gold, diamonds or love. The
// day's first five rewards are half size and free ("btn_get") or paid in full
// after a rewarded video ("btn_double"); from the sixth on the full reward
// comes only after a video ("btn_ok"). A reward is paid at most once per
// dialog, and nothing is paid after the dialog began to close.
// Opened by getView (the fish's tap); holds nothing past its open life.
#include <string>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class FlyCatView : public zorv::UI::BaseUI {
public:
    static constexpr int FREE_TIMES = 5;
    static constexpr int DIAMOND_NUM = 10;
    static constexpr double LOVE_SECONDS = 300;
    static constexpr double LOVE_MIN = 500;

    // Opens dialog 1004 with "rewardType" = type; null when it cannot open.
    static FlyCatView* getView(zorv::Common::ItemType type);

    void onStart() override;
    using BaseUI::initView;
    void initView();
    void initEvent();
    // Pays the reward on success (once), closes the dialog; a failure shows
    // "key_adsFailed" and keeps it open. Clears the advert callback either way.
    void onAdsCallback(bool issuccess, const std::string& paltom);

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::Button> m_backBtn1;
    engine::Handle<engine::Button> m_okBtn1;
    engine::Handle<engine::Button> m_getBtn;
    engine::Handle<engine::Button> m_doubleBtn;
    int m_type = -1;
    double num = 0;
    bool m_paid = false;
    bool m_closing = false;

private:
    // Picks the kind and the amount shown and paid, from the screen parameter
    // "rewardType" and the rewards taken today.
    void chooseReward();
    void keyVideo();
    void keyBack();
    void pay(double amount);
    void close();
};
