#pragma once
// The achievement list's player action apart from its screen: claiming the
// reward of an achievement's current tier. canClaimAchievement() says whether
// the tier is reached and not yet claimed; claimAchievement() asks the same,
// grants the tier's bundle, marks the tier claimed, reports the claim and
// refreshes the red dot. A refusal changes nothing. The list calls it, then
// redraws the row or shows the refusal.
#include "data/player/ActionResult.h"

namespace zorv::Common {
class achieveDate;
}

namespace storyactions {

// Refused, with nothing to claim, for a tier not reached, claimed already or
// missing from the row or the record, and for a finished achievement.
ActionResult canClaimAchievement(const zorv::Common::achieveDate& a);
// withPopup: the grant opens the reward popup (the list flies gold and diamonds instead).
ActionResult claimAchievement(const zorv::Common::achieveDate& a, bool withPopup);

} // namespace storyactions
