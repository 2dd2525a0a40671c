#pragma once
// The skeleton side of a slot's item: which skeleton it shows (cage, gift box
// or the cat's own), the merge animation, the cat's ornaments and the dimming
// while the player drags it. Same life as its RackItemLogic part.
#include "engine/skeleton/skeleton_animation.h"
#include "game/board/RackItemLogic.h"

class CatInRackLogic : public RackItemLogic {
public:
    CatInRackLogic();

    void onCreate() override;

    void flushShow(PlayerCatRack& pcr) override;
    void flushRender(PlayerCatRack& pcr) override;
    void startDrag() override;
    void stopDrag() override;

    // Engine message "flushShipingByCatId" with the cat id.
    void flushShipingByCatId(int catid);
    void flushShiping();

    engine::SkeletonAnimation* m_spineAnimation = nullptr;
    int m_catId = -1;

private:
    // Swaps the skeleton's data when it shows another; true when it changed.
    bool showSkeleton(const std::string& name);
};
