/*
 * Grants the boosts a player earns by watching a video (double gold, automatic merging, diamonds)
 * and shows their effects on the main screen. A button handler asks for the video and passes a
 * callback bound to the screen; the callback writes the reward to PlayerData and starts its
 * effect, or shows a failure message. updateBoostEffects then compares the player's boosts with
 * the flags m_isCageTween and m_isSpeedUpEffect and starts or stops what differs. The show and
 * stop methods set these flags themselves, so a callback may start an effect without the next
 * update starting it again.
 */
#include "game/hud/GameUIBoosts.h"

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "dialogs/WaringView.h"
#include "engine/gameobject.h"
#include "engine/resources.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/VideoRequest.h"
#include "game/board/CatCompoundManager.h"
#include "game/board/ICatCompoundManager.h"
#include "game/hud/FreeFallingGold.h"
#include "game/hud/GameUIAttention.h"
#include "game/hud/GameUIScreen.h"
#include "game/hud/GameUITeach.h"
#include "game/hud/effectManager.h"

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
// Stands in for paltom when the tutorial gives the boost, so adsDoubleCallback picks 30 seconds
// instead of a video's 600.
constexpr const char* kInTeach = "inTeach";

} // namespace

// A multiplier of 1 counts as no boost; either gold prop is enough without it.
bool GameUIBoosts::goldBoostActive() {
    return PlayerData::CatProductTimes() > 1 || PlayerData::existPropBuf(Prop_type_doubleGold) ||
           PlayerData::existPropBuf(Prop_type_fiveTimesGold);
}

bool GameUIBoosts::autoMergeActive() {
    return PlayerData::existPropBuf(Prop_type_autoComp) || PlayerData::m_autoCompundTime > 0;
}

void GameUIBoosts::keyAdsDouble() {
    AudioManager::playAudio("click_normal");
    // Both the step and its panel are needed: on that step without a panel, the button offers the
    // video as usual.
    const bool teaching = Global::m_curTech == step_watchAd && m_teach.hasPanel();
    if (teaching) {
        m_teach.destroyTeachPanel();
        PlayerData::completeTeach(step_watchAd);
        // Moved on before the broadcast, so whoever hears the key finds the new step already
        // current.
        Global::m_curTech = step_achieveReward;
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("teachId", static_cast<int>(step_achieveReward));
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
        adsDoubleCallback(true, kInTeach);
    }
    // Runs on the tutorial path too, which is why the early return comes after it.
    m_attention.removeHandOn("btn_ads");
    if (teaching) return;
    WatchAdTipsView::showMsg(GameData::getMsgByKey("key_double_coin"), GameData::getMsgByKey("key_double_coin_tips"),
                             type_doubleCoin,
                             AdsScript::VideoComplete(zorv::videoResultFor(
                                 m_screen.alive(), [this](engine::Component&, bool ok, const std::string& paltom) {
                                     adsDoubleCallback(ok, paltom);
                                 })));
}

void GameUIBoosts::adsDoubleCallback(bool issuccess, const std::string& paltom) {
    if (issuccess) {
        PlayerData::setGoldProductTimes(kGoldTimes, paltom == kInTeach ? kTeachGoldSeconds : kVideoGoldSeconds);
        showCageBtnSpeedUpTweenAnima();
        showSpeedUpEffect();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    AdsScript::mVideoCallback = nullptr;
}

void GameUIBoosts::keyAdAutoComp() {
    m_attention.removeHandOn("btn_autoComp");
    WatchAdTipsView::showMsg(GameData::getMsgByKey("key_auto_comp"), GameData::getMsgByKey("key_auto_comp_tips"),
                             type_autoComp,
                             AdsScript::VideoComplete(zorv::videoResultFor(
                                 m_screen.alive(), [this](engine::Component&, bool ok, const std::string& paltom) {
                                     adsAutoCompCallback(ok, paltom);
                                 })));
}

void GameUIBoosts::adsAutoCompCallback(bool issuccess, const std::string&) {
    if (issuccess) {
        // A new video sets the time back to the full length; it does not add.
        PlayerData::m_autoCompundTime = kAutoMergeSeconds;
        // The time is set even when there is no board manager; with one, merging is also started
        // at once.
        if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->AutoCompound();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    AdsScript::mVideoCallback = nullptr;
}

void GameUIBoosts::keyAdsDiamond() {
    AudioManager::playAudio("click_normal");
    m_attention.removeHandOn("btn_ads_diamond");
    // Checked before a video is requested. The count rises only in diamondAdsCallBack on success,
    // so a failed video uses up no turn.
    if (PlayerData::m_diamondAdsNum >= Global::MAX_DIAMOND_ADSNUM) {
        WaringView::showMsgByKey("key_fiveLimite");
        return;
    }
    zorv::requestVideoFor(m_screen.alive(), [this](engine::Component&, bool ok, const std::string& paltom) {
        diamondAdsCallBack(ok, paltom);
    });
    MobileMethd::onEvent("ads_diamonds", "param,1");
    m_flushTitle();
}

void GameUIBoosts::diamondAdsCallBack(bool issuccess, const std::string&) {
    if (issuccess) {
        // Balance and count change before the title is redrawn and the file saved, so both work
        // with the new values: 25 diamonds are set to 35.
        PlayerData::setDiamond(PlayerData::Diamond() + kVideoDiamonds);
        PlayerData::m_diamondAdsNum += 1;
        m_flushTitle();
        showAddDiamond();
        MobileMethd::onTdReward("ads_reward", kVideoDiamonds);
        PlayerData::saveToFile();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
    AdsScript::mVideoCallback = nullptr;
}

void GameUIBoosts::showAddDiamond() {
    engine::GameObject* canvas = &m_screen.object();
    engine::GameObject* eft = engine::Resources::instantiate("Prefab/Item/effectItem", canvas);
    if (!eft) return;
    eft->transform().setLocalPosition({0, 0, 0});
    eft->transform().setLocalScale({1, 1, 1});
    if (auto* burst = eft->getComponent<effectManager>()) {
        burst->m_tar = engine::Handle<engine::GameObject>(m_screen.node("Title/gembg"));
        burst->m_type = effect_diamonds;
    }
}

// A full cage stops the pulse but lets a running speed-up effect go on while the boost lasts. If
// the cage fills during a boost and then has room again, only the pulse restarts, because
// m_isSpeedUpEffect stayed true. An effect not yet running waits until the cage has room.
void GameUIBoosts::updateBoostEffects(bool cageFull) {
    const bool boosted = goldBoostActive();
    if (cageFull) {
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
    m_screen.setActive("autoeft1", autoOn);
    m_screen.setActive("autoeft2", autoOn);
}

void GameUIBoosts::showSpeedUpEffect() {
    m_isSpeedUpEffect = true;
    m_screen.setActive("speedupeft1", true);
    m_screen.setActive("speedupeft2", true);
    FreeFallingGold::startShow();
}

void GameUIBoosts::stopCageSpeedUpEffect() {
    m_isSpeedUpEffect = false;
    m_screen.setActive("speedupeft1", false);
    m_screen.setActive("speedupeft2", false);
    FreeFallingGold::stop();
}

void GameUIBoosts::showCageBtnSpeedUpTweenAnima() {
    m_isCageTween = true;
    engine::GameObject* cage = m_screen.node("*btn_cage");
    if (!cage) return;
    engine::Transform& t = cage->transform();
    // Four pairs of 0.25 s: squash and tilt, stretch and straighten, both ways.
    engine::Sequence pulse;
    // The target is what lets stopCageTween find and kill this sequence.
    pulse.setTarget(t);
    const float scales[] = {0.9f, 1.05f, 0.9f, 1.05f};
    const float angles[] = {5, 0, -5, 0};
    for (int i = 0; i < 4; ++i) {
        // Both tweens of a pair start together, at 0, 0.25, 0.5 and 0.75 s, so a round lasts one
        // second. It ends upright but at scale 1.05, where the next round begins.
        pulse.insert(0.25f * static_cast<float>(i), engine::Tween::scaleY(t, scales[i], 0.25f));
        pulse.insert(0.25f * static_cast<float>(i), engine::Tween::localRotateZ(t, angles[i], 0.25f));
    }
    const engine::Handle<engine::Component> live = m_screen.alive();
    // The pulse repeats by starting itself anew until the flag is cleared. The handle is tested
    // first, since the flag belongs to a panel that may be gone.
    pulse.onComplete([this, live] {
        if (live && m_isCageTween) showCageBtnSpeedUpTweenAnima();
    });
}

// Clearing the flag first keeps a finishing round from starting another. A kill can leave the
// button part way, say squashed to 0.9 and tilted by 5 degrees, so scale and rotation are put
// back.
void GameUIBoosts::stopCageTween() {
    m_isCageTween = false;
    engine::GameObject* cage = m_screen.node("*btn_cage");
    if (!cage || !engine::Tween::isTweening(*cage)) return;
    engine::Tween::killTweensOf(*cage);
    cage->transform().setLocalScale({1, 1, 1});
    cage->transform().setLocalRotationZ(0);
}

// The falling gold is run through static calls, so it is stopped here; the pulse ends through its
// handle check.
void GameUIBoosts::onDestroyed() {
    if (m_isSpeedUpEffect) stopCageSpeedUpEffect();
}
