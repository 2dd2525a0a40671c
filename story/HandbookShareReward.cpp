/*
 * Pays a once-only diamond reward that a flag and a stored preference guard together.
 */
#include "story/HandbookShareReward.h"

#include <string>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/prefs.h"
#include "framework/ui/BaseUI.h"

bool payShareReward(bool& flag, const char* prefKey, engine::GameObject* hint, engine::RectTransform* toastCanvas) {
    if (flag) return false;
    // Flag and saved preference are set before the diamonds are added, so a second call made
    // during the payout or the toast returns false at the test above.
    flag = true;
    engine::Prefs::setInt(prefKey, 1);
    engine::Prefs::save();
    if (hint) hint->setActive(false);
    const int diamonds = zorv::Global::SHARE_DIAMOND_NUM;
    PlayerData::setDiamond(PlayerData::Diamond() + diamonds);
    zorv::UI::BaseUI::ShowToast(toastCanvas,
                                zorv::Common::GameData::getMsgByKey("key_diamond") + " X" + std::to_string(diamonds),
                                engine::Color::black(), "ui/common/shopView/bg4", 20, false);
    return true;
}
