// The main screen's video buttons (double gold, automatic merging, free
// diamonds) and the effects shown while a boost runs: the two effect nodes,
// the pulsing cage button and the falling coins.
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "game/board/CatCompoundManager.h"
#include "game/board/ICatCompoundManager.h"
#include "game/hud/FreeFallingGold.h"
#include "game/hud/GameUI.h"
#include "game/hud/effectManager.h"
#include "story/WaringView.h"

using zorv::AdsScript;
using zorv::AudioManager;
using zorv::Global;
using zorv::Common::GameData;
using namespace zorv::Common;

namespace {

constexpr int kGoldTimes = 2;
constexpr float kVideoGoldSeconds = 600;
constexpr float kTeachGoldSeconds = 30;
constexpr float kAutoMergeSeconds = 1200;
constexpr int kVideoDiamonds = 10;
constexpr const char* kInTeach = "inTeach";

} // namespace

bool GameUI::goldBoostActive() {
    return PlayerData::CatProductTimes() > 1 || PlayerData::existPropBuf(Prop_type_doubleGold) ||
           PlayerData::existPropBuf(Prop_type_fiveTimesGold);
}

bool GameUI::autoMergeActive() {
    return PlayerData::existPropBuf(Prop_type_autoComp) || PlayerData::m_autoCompundTime > 0;
}

void GameUI::removeHandOn(std::string_view button) {
    if (!mGuideHand || curHandObjName != button) return;
    CatCompoundManager::handExist = false;
    engine::GameObject::destroy(mGuideHand.get());
    mGuideHand = nullptr;
}

void GameUI::keyAdsDouble() {
    AudioManager::playAudio("click_normal");
    const bool teaching = Global::m_curTech == step_watchAd && mTeachPanel;
    if (teaching) {
        destroyTeachPanel();
        PlayerData::completeTeach(step_watchAd);
        Global::m_curTech = step_achieveReward;
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("teachId", static_cast<int>(step_achieveReward));
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
        adsDoubleCallback(true, kInTeach);
    }
    removeHandOn("btn_ads");
    if (teaching) return;
    engine::Handle<GameUI> self(this);
    WatchAdTipsView::showMsg(GameData::getMsgByKey("key_double_coin"), GameData::getMsgByKey("key_double_coin_tips"),
                             type_doubleCoin,
                             AdsScript::VideoComplete([self](bool ok, const std::string& paltom) {
                                 if (self) self->adsDoubleCallback(ok, paltom);
                                 else AdsScript::mVideoCallback = nullptr;
                             }));
}

void GameUI::adsDoubleCallback(bool issuccess, const std::string& paltom) {
    if (issuccess) {
        PlayerData::setGoldProductTimes(kGoldTimes, paltom == kInTeach ? kTeachGoldSeconds : kVideoGoldSeconds);
        showCageBtnSpeedUpTweenAnima();
        showSpeedUpEffect();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    AdsScript::mVideoCallback = nullptr;
}

void GameUI::keyAdAutoComp() {
    removeHandOn("btn_autoComp");
    engine::Handle<GameUI> self(this);
    WatchAdTipsView::showMsg(GameData::getMsgByKey("key_auto_comp"), GameData::getMsgByKey("key_auto_comp_tips"),
                             type_autoComp,
                             AdsScript::VideoComplete([self](bool ok, const std::string& paltom) {
                                 if (self) self->adsAutoCompCallback(ok, paltom);
                                 else AdsScript::mVideoCallback = nullptr;
                             }));
}

void GameUI::adsAutoCompCallback(bool issuccess, const std::string&) {
    if (issuccess) {
        // A new video sets the time back to the full length; it does not add.
        PlayerData::m_autoCompundTime = kAutoMergeSeconds;
        if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->AutoCompound();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    AdsScript::mVideoCallback = nullptr;
}

void GameUI::keyAdsDiamond() {
    AudioManager::playAudio("click_normal");
    removeHandOn("btn_ads_diamond");
    if (PlayerData::m_diamondAdsNum >= Global::MAX_DIAMOND_ADSNUM) {
        WaringView::showMsgByKey("key_fiveLimite");
        return;
    }
    if (AdsScript::canplayVideo()) {
        engine::Handle<GameUI> self(this);
        AdsScript::mVideoCallback += [self](bool ok, const std::string& paltom) {
            if (self) self->diamondAdsCallBack(ok, paltom);
            else AdsScript::mVideoCallback = nullptr;
        };
        AdsScript::RequestVideo("");
    }
    MobileMethd::onEvent("ads_diamonds", "param,1");
    flushTitle();
}

void GameUI::diamondAdsCallBack(bool issuccess, const std::string&) {
    if (issuccess) {
        PlayerData::setDiamond(PlayerData::Diamond() + kVideoDiamonds);
        PlayerData::m_diamondAdsNum += 1;
        flushTitle();
        showAddDiamond();
        MobileMethd::onTdReward("ads_reward", kVideoDiamonds);
        PlayerData::saveToFile();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    AdsScript::mVideoCallback = nullptr;
}

void GameUI::showAddDiamond() {
    engine::GameObject* canvas = &gameObject();
    engine::GameObject* eft = engine::Resources::instantiate("Prefab/Item/effectItem", canvas);
    if (!eft) return;
    eft->transform().setLocalPosition({0, 0, 0});
    eft->transform().setLocalScale({1, 1, 1});
    if (auto* burst = eft->getComponent<effectManager>()) {
        burst->m_tar = engine::Handle<engine::GameObject>(node("Title/gembg"));
        burst->m_type = effect_diamonds;
    }
}

void GameUI::updateBoostEffects() {
    const bool boosted = goldBoostActive();
    if (m_isfull) {
        if (m_isCageTween) stopCageTween();
        if (m_isSpeedUpEffect && !boosted) stopCageSpeedUpEffect();
    } else if (boosted) {
        if (!m_isSpeedUpEffect) showSpeedUpEffect();
        if (!m_isCageTween) showCageBtnSpeedUpTweenAnima();
    } else {
        if (m_isCageTween) stopCageTween();
        if (m_isSpeedUpEffect) stopCageSpeedUpEffect();
    }
    const bool autoOn = autoMergeActive();
    setActive("autoeft1", autoOn);
    setActive("autoeft2", autoOn);
}

void GameUI::showSpeedUpEffect() {
    m_isSpeedUpEffect = true;
    setActive("speedupeft1", true);
    setActive("speedupeft2", true);
    FreeFallingGold::startShow();
}

void GameUI::stopCageSpeedUpEffect() {
    m_isSpeedUpEffect = false;
    setActive("speedupeft1", false);
    setActive("speedupeft2", false);
    FreeFallingGold::stop();
}

void GameUI::showCageBtnSpeedUpTweenAnima() {
    m_isCageTween = true;
    engine::GameObject* cage = m_viewRoot ? m_viewRoot->findDeep("btn_cage") : nullptr;
    if (!cage) return;
    engine::Transform& t = cage->transform();
    // Four pairs of 0.25 s: squash and tilt, stretch and straighten, both ways.
    engine::Sequence pulse;
    pulse.setTarget(t);
    const float scales[] = {0.9f, 1.05f, 0.9f, 1.05f};
    const float angles[] = {5, 0, -5, 0};
    for (int i = 0; i < 4; ++i) {
        pulse.insert(0.25f * static_cast<float>(i), engine::Tween::scaleY(t, scales[i], 0.25f));
        pulse.insert(0.25f * static_cast<float>(i), engine::Tween::localRotateZ(t, angles[i], 0.25f));
    }
    engine::Handle<GameUI> self(this);
    pulse.onComplete([self] {
        if (self && self->m_isCageTween) self->showCageBtnSpeedUpTweenAnima();
    });
}

void GameUI::stopCageTween() {
    m_isCageTween = false;
    engine::GameObject* cage = m_viewRoot ? m_viewRoot->findDeep("btn_cage") : nullptr;
    if (!cage || !engine::Tween::isTweening(*cage)) return;
    engine::Tween::killTweensOf(*cage);
    cage->transform().setLocalScale({1, 1, 1});
    cage->transform().setLocalRotationZ(0);
}
