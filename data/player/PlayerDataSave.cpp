// The commit point and the start-up load of the player's state.
#include <memory>

#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "data/player/SaveStore.h"

namespace {

// The configuration layer's helpers read these few facts of the player.
void installGlobalHooks() {
    zorv::Global::playerHooks.curOpenedCatId = [] { return PlayerDataBase::CurOpenedCatId(); };
    zorv::Global::playerHooks.isHasOrnamentData = [](int id) { return PlayerData::isHasOrnamentData(id); };
    zorv::Global::playerHooks.isOpenOrnamentLevel = [](int id) { return PlayerData::isOpenOrnamentLevel(id); };
}

} // namespace

std::string PlayerData::saveFilePath() { return SaveStore::savePath(); }

std::string PlayerData::backupFilePath() { return SaveStore::backupPath(); }

bool PlayerData::saveToFile() {
    // A new player's state reaches the disk only once the first merge is done.
    if (!isTeachCompleted(zorv::Common::step_catCompound)) return true;
    if (zorv::Global::m_currentGame == zorv::Game_Mode_Compound)
        m_compoundGameExitTime.settleNow();
    else if (zorv::Global::m_currentGame == zorv::Game_Mode_Decoration)
        m_decorationGameExitTime.settleNow();
    return SaveStore::save();
}

void PlayerData::loadFromFile() {
    resetState();
    PlayerPrefs::load();
    m_instance = std::make_unique<PlayerData>();
    installGlobalHooks();
    if (SaveStore::load().source == SaveStore::LoadSource::NewGame) saveToFile(); // writes nothing yet
    settleAdvertJourneys();
}
