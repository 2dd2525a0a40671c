#pragma once
// The cube shop of the decoration mode (view 2023): four offers paid with
// cubes, the travel currency, rolled anew every 48 hours or earlier for a
// rewarded video (at most five a day). Boosters stay on sale and can be used
// from here; a room skin sells once per selection. Opened without parameters;
// the selection, its bought flags and the roll time live in the player's state.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/task.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
}

class CubeShopView : public zorv::UI::BaseUI {
public:
    static constexpr int ITEM_MAX = 4;

    static CubeShopView* show();

    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroyed() override;

    void initPanel();
    // The roll. False (logged, the old offers kept) when the table cannot
    // fill four offers.
    bool initDataList();
    void updatePanel();
    void onAdsCallback(bool issuccess, const std::string& paltom);
    void keyAd();
    void buyBooster(int offer);
    void buySkin(int offer);
    // Either kind of offer, through the shop's actions; a refusal shows as a toast.
    void buyOffer(int offer);
    void useBooster(int propId);

    // Seconds until the next roll is due (at or below 0: due now).
    static float secondsToRoll();

    engine::Handle<engine::GameObject> m_bg;
    engine::Handle<engine::GameObject> m_itemPanel;
    std::vector<int> dataList;

private:
    engine::GameObject* node(std::string_view path) const;
    void fillOffer(int offer, engine::GameObject* cell);
    void rollAndShow();
    engine::Task centreLinesOnceWorded();
};
