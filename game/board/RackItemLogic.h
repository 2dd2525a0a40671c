#pragma once
// The view of one shelf slot's item (the stage's child "content"): what kind
// of item it shows, the idle wobble of cages and gift boxes and the floating
// gold amount. Made by the board layout when a slot gains an item, redrawn by
// it after every change, destroyed when the slot empties.
#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/widgets/GuidView.h"

class PlayerCatRack;

namespace engine {
class GameObject;
class Text;
} // namespace engine

enum RackItemType : int {
    RackItem_none = -1,
    RackItem_box = 0,
    RackItem_gift = 1,
    RackItem_cat = 2,
    RackItem_max = 3,
};

class RackItemLogic : public engine::Component {
public:
    RackItemLogic();

    void onStart() override;
    void onDestroyed() override;

    virtual void flushShow(PlayerCatRack& pcr);
    virtual void flushRender(PlayerCatRack& /*pcr*/) {}
    virtual void startDrag() {}
    virtual void stopDrag() {}

    // Engine message "showProduct": a pooled bundle with "rackId" and "addGold".
    void showProduct(const std::any& arg);
    void flushCatShiPing(const std::any& arg);

    // Where the board's cats show their payouts' amounts, from the coin's
    // resting place up to where it rises: a guide's arrow keeps off them.
    static std::vector<zorv::UI::GuidView::PassingWords> payoutPlaces();
    static constexpr float kCoinRise = 0.6f; // in the cat's space
    // The screen height (pixels up from the bottom) that a payout's amount
    // rises to at most: the bottom of the main screen's top bar, which would
    // hide it. None: no limit.
    inline static std::function<float()> payoutCeiling;
    // How far the coin rises: kCoinRise, less where its amount would pass under the ceiling.
    float coinRise() const;

    void showTweenerAnimation();
    void stopTweenerAnimation();
    bool isWobbling() const { return m_tweeners.has_value(); }

    RackItemType m_type = RackItem_none;
    int m_playerRackIdx = 0;
    engine::Handle<engine::GameObject> m_coinObject;
    engine::Color m_slectedCatColor = engine::Color::white();

protected:
    // Where the payout's amount stands: its drawn box in the text's space,
    // the world step of one unit of rise, and the coin's height now.
    struct AmountPlace {
        const engine::Text* text = nullptr;
        engine::Rect ink;
        engine::Vec3 up;
        float now = 0;
    };
    std::optional<AmountPlace> amountPlace() const;

    std::optional<engine::Sequence> m_tweeners;
    engine::Tween m_coinTween;
    engine::Vec3 m_coinPos; // the coin's resting place, so quick payouts do not make it drift
    std::optional<engine::Vec3> m_recodePos;
    engine::Vec3 m_recodeScale{1, 1, 1};
};
