#pragma once
// The reward-box dialog of a travel box (view 2021): the reward's picture and
// amount fade in, "btn_get" claims, "btn_double" offers a video that doubles
// what the claim pays. The dialog pays nothing itself: its callback (the
// travel dialog's claim) does, once, with the doubling flag.
//
// Life cycle: opened by showView, which sets the fields before onStart;
// closed by the claim. A video that ends after the dialog closed is ignored.
#include <functional>
#include <string>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
} // namespace engine

class AdventureBox : public zorv::UI::BaseUI {
public:
    // Opens the dialog; nothing for type -1.
    static AdventureBox* showView(zorv::Common::ItemType type, int rewardNum, std::function<void(bool)> callback);
    void onStart() override;
    void onAdsCallback(bool success, const std::string& network);
    void keyGet();
    void keyDouble();

    zorv::Common::ItemType m_type = zorv::Common::ITEM_NONE;
    std::function<void(bool)> mCallback;
    int m_rewardNum = 0;
    engine::Handle<engine::GameObject> m_icon;
    engine::Handle<engine::GameObject> m_icon1;
    engine::Handle<engine::SkeletonGraphic> m_boxEft1;
    engine::Handle<engine::Image> m_light;
    engine::Handle<engine::GameObject> root;
    bool isDouble = false;

private:
    bool m_claimed = false;
};
