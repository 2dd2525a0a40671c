#include "game/board/CatProductLogic.h"

#include "data/config/BaseData.h"
#include "data/player/PlayerDataBase.h"
#include "framework/bus/BroadcastCenter.h"

namespace {

int playerLevel() {
    PlayerDataBase* player = PlayerDataBase::Instance();
    return player ? player->GetPlayerLevel() : 0;
}

} // namespace

void CatProductLogic::onCreate() {
    flushRack(playerLevel());
    zorv::BroadcastCenter::addListener(BaseData::BROADCAST_Flush_CatRack, this, &CatProductLogic::rackFlushListaner);
}

void CatProductLogic::onDestroyed() {
    zorv::BroadcastCenter::removeAllListenersByActions(this, &CatProductLogic::rackFlushListaner);
}

void CatProductLogic::flushRack(int level) {
    ++m_flushCount;
    m_lastFlushLevel = level;
}

void CatProductLogic::InModifySatge(engine::GameObject* uiObject) {
    m_isInModify = true;
    m_modifyUI = engine::Handle<engine::GameObject>(uiObject);
}

void CatProductLogic::exitModifyStage() {
    m_isInModify = false;
    m_modifyUI.reset();
}

void CatProductLogic::changeSelectedStageStyle(int /*stageId*/) {}

void CatProductLogic::rackFlushListaner(const std::string& /*key*/, zorv::DataBundle* /*bundle*/) {
    flushRack(playerLevel());
}
