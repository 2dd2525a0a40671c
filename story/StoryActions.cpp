/*
 * Checks and carries out an achievement claim on the player's data. claimAchievement runs
 * canClaimAchievement itself, so a caller need not ask first.
 */
#include "story/StoryActions.h"

#include <string>

#include "data/config/GameData.h"
#include "data/config/achieveDate.h"
#include "data/player/PlayerData.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/MobileMethd.h"
#include "story/AchieveView.h"

namespace storyactions {

ActionResult canClaimAchievement(const zorv::Common::achieveDate& a) {
    if (AchieveView::rowState(a) != AchieveView::RowState::Claimable)
        return ActionResult::refused(Refusal::Refusal_nothingToClaim);
    return ActionResult::done();
}

ActionResult claimAchievement(const zorv::Common::achieveDate& a, bool withPopup) {
    // Nothing is granted or marked until this passes, and the find() below, used without an end
    // check, relies on it.
    if (ActionResult q = canClaimAchievement(a); !q) return q;
    // Claimable means the record and the tier exist.
    const auto t = static_cast<std::size_t>(PlayerData::getCurAchieveIdx(a.m_id));
    PlayerData::addItemByIdx(a.m_rew[t], withPopup, false);
    // The same t picks the reward and its claimed mark, so both lists must run in tier order.
    PlayerData::m_achieveMent.find(a.m_id)->second.m_isGet[t] = true;
    zorv::Common::MobileMethd::onEvent("achieve", "achiveId," + std::to_string(a.m_id));
    zorv::BroadcastCenter::BoradCast(zorv::Common::GameData::BROADCAST_REFRESH_ACHIEVE_REDDOT);
    return ActionResult::done();
}

} // namespace storyactions
