/*
 * Shows the sign-in days of the current group as cells, marks those already passed or taken and
 * claims today's reward through shopactions. refreshData redraws the dialog from the player's
 * state, at the start and again after a claim. The tutorial runs through the shared
 * Global::m_curTech: claiming during step_dailySign moves it on to step_watchAd, and closing the
 * dialog while that step is current broadcasts it for the next guide.
 */
#include "shop/DailySignView.h"

#include "data/config/BaseData.h"
#include "data/config/DailySign.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/ItemData.h"
#include "data/player/PlayerData.h"
#include "dialogs/RefusalNotice.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "shop/CatShopTeach.h"
#include "shop/ShopActions.h"
#include "shop/ShopViewCells.h"

using namespace zorv::Common;
using namespace shopcells;
using zorv::Global;

const DailySign* DailySignView::dayRow(int day) { return shopactions::dailySignRow(day); }

void DailySignView::onCreate() {
    BaseUI::onCreate();
    // excuteTeach starts this method by name through invoke, so the two strings must match, and
    // the name is registered here, before onStart can ask for it.
    registerMethod("updateTeachClip", [this] { updateTeachClip(); });
}

void DailySignView::onStart() {
    BaseUI::onStart();
    engine::GameObject* bg = firstChild(firstChild(&gameObject()));
    bg = bg ? bg->find("bg") : nullptr;
    m_root = engine::Handle(bg ? bg->find("root") : nullptr);
    engine::GameObject* root = m_root.get();
    // Leaving here skips the buttons, the drawing and the tutorial. Past this point bg is known to
    // exist too, because root was found below it.
    if (!root) {
        engine::Log::error("DailySignView: the dialog has no \"bg/root\"");
        return;
    }
    m_rewardPawn = engine::Handle(root->find("rewardPawn"));
    m_showRewardPawn = engine::Handle(bg->find("rewardRoot"));
    registButtonEvent(root, "closeBtn", [this] { keyExit(); });
    registButtonEvent(root, "getRewardBtn", [this] { getReward(); });
    if (engine::GameObject* notice = firstChild(m_showRewardPawn.get()))
        registButtonEvent(notice, "sureBtn", [this] { keyExitTip(); });

    refreshData();

    // Runs after refreshData, so the claim button already has its right visibility when the guide
    // points at it. If today's reward is taken that button is hidden, and the step is completed
    // without a guide.
    if (Global::m_curTech == step_dailySign) {
        if (PlayerData::isGetDailySignRew()) PlayerData::completeTeach(step_dailySign);
        else excuteTeach();
    }

    if (engine::GameObject* tip = root->find("tip"))
        engine::Tween::scale(tip->transform(), engine::Vec3(1.3f, 1.3f, 1), 0.3f)
            .setDelay(0.3f)
            .setLoops(2, engine::LoopType::Yoyo);
}

void DailySignView::refreshData() {
    engine::GameObject* root = m_root.get();
    if (!root) return;
    const int today = PlayerData::CurDailySignDay();
    const bool taken = PlayerData::isGetDailySignRew();
    if (engine::GameObject* pawn = m_rewardPawn.get()) {
        for (std::size_t d = 0; d < pawn->childCount(); ++d) {
            engine::GameObject* cell = pawn->child(d);
            const int day = static_cast<int>(d);
            // A day without a row hides its cell and the loop goes on; the cell is shown again by
            // a later refresh that finds a row.
            const DailySign* row = dayRow(day);
            if (!row) {
                engine::Log::warning("DailySignView: group " + std::to_string(PlayerData::DailySignNum()) +
                                     " has no day " + std::to_string(day));
                zorv::UI::show(cell, false);
                continue;
            }
            zorv::UI::show(cell, true);
            setSprite(cell->find("icon"), row->m_icon, true);
            const ItemData* bundle = GameData::m_itemData.find(row->m_rewardId);
            // The table's amount as it stands (3000, not "3k").
            setText(cell->find("num"), bundle && !bundle->m_RewNum.empty() ? std::to_string(bundle->m_RewNum[0]) : "");
            // Days count from 0, like the cells. With today at 2, cells 0 and 1 are marked, and
            // cell 2 joins them once the reward is taken.
            zorv::UI::show(cell->find("hasget"), day < today || (day == today && taken));
        }
    }
    zorv::UI::show(root->find("getRewardBtn"), !taken);
    zorv::UI::show(root->find("hasRewBtn"), taken);
}

void DailySignView::getReward() {
    zorv::AudioManager::playAudio("click_normal");
    // Asked before anything changes, so a refused claim neither advances the tutorial nor adds the
    // exit listener.
    if (const ActionResult q = shopactions::canClaimDailySign(); !q) {
        if (q.reason == Refusal::Refusal_unknownItem) {
            engine::Log::error("DailySignView: no reward for day " + std::to_string(PlayerData::CurDailySignDay()) +
                               " of group " + std::to_string(PlayerData::DailySignNum()) + "; nothing claimed");
            return;
        }
        refusalnotice::showRefusal(*this, q);
        refreshData();
        return;
    }
    // Remembered now because m_curTech is overwritten just below, while the step is completed
    // after the grant.
    const bool tutorial = Global::m_curTech == step_dailySign;
    if (tutorial) {
        Global::m_curTech = step_watchAd;
        if (engine::GameObject* panel = mTeachPanel.get()) engine::GameObject::destroy(panel);
        mTeachPanel = {};
    } else {
        addExitListener([](zorv::UI::BaseUI*) {
            // Tested when the dialog closes, not when the reward is claimed, so the hand guide
            // depends on the tutorial's state at that moment.
            if (!PlayerData::isTeachCompleted(step_achieveReward)) return;
            zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
            db->setValue("mode", static_cast<int>(Global::m_currentGame));
            db->setValue("objName", std::string("btn_autoComp"));
            zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_HAND_GUIDE, db);
        });
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_FISH);
    }
    // Asked above; a refusal now would be a stale day, shown as any other.
    if (const ActionResult r = shopactions::claimDailySign(); !r) refusalnotice::showRefusal(*this, r);
    // Completing the step saves; after the grant, so the claim and its reward are saved together.
    if (tutorial) PlayerData::completeTeach(step_dailySign);
    refreshData();
}

void DailySignView::keyExit() {
    zorv::AudioManager::playAudio("click_normal");
    // The broadcast goes out before the view is destroyed. It depends on the current step alone,
    // so it is sent even if this dialog did not set that step.
    if (Global::m_curTech == step_watchAd) {
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("teachId", static_cast<int>(step_watchAd));
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_EXCUTETEACH, db);
    }
    zorv::UI::UIManager::DestoryView(this);
}

void DailySignView::keyExitTip() { zorv::UI::show(m_showRewardPawn.get(), false); }

void DailySignView::excuteTeach() {
    engine::GameObject* root = m_root.get();
    engine::GameObject* panel = catshopteach::makePanel(root);
    if (!panel) return;
    mTeachPanel = engine::Handle(panel);
    engine::Canvas* canvas = m_Canvas.get();
    catshopteach::aim(panel, root->find("getRewardBtn"),
                      canvas ? canvas->gameObject().getComponent<engine::RectTransform>() : nullptr);
    // The darkening is delayed by 0.52 seconds and called by its registered name.
    invoke("updateTeachClip", 0.52f);
}

// The handle is read when the delay ends; getReward empties it, so a claim made in the meantime
// passes no panel on.
void DailySignView::updateTeachClip() { catshopteach::darken(mTeachPanel.get()); }
