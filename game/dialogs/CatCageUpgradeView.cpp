/*
 * Offers two upgrades, the cage level and the cage speed, each for diamonds or, at listed levels,
 * for a watched video. onStart fills the price list, finds the widgets, wires the buttons, starts
 * the tutorial step or resumes a cool-down, then draws through updatePanel. A purchase changes the
 * player's data, redraws and saves. A set mTeachPanel marks a guided session, in which the level
 * upgrade is free. While needUpdate is set, onUpdate refreshes the cooling video button and its
 * taps are ignored.
 */
#include "framework/ui/NodeHelpers.h"
#include "game/dialogs/CatCageUpgradeView.h"

#include <algorithm>
#include <cmath>

#include "data/config/BaseData.h"
#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/CoolDown.h"
#include "data/player/PlayerCatRack.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "dialogs/WaringView.h"
#include "engine/clock.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CustomText.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "game/dialogs/DialogNodes.h"

using zorv::BroadcastCenter;
using zorv::Global;
using zorv::Common::GameData;

using dialognodes::componentAt;
using dialognodes::firstChild;

namespace {

constexpr float kCoolDownSeconds = 600;

// The view holds widget handles, not nodes: these act through the handle.
void setText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.get()) label->setText(text);
}

// Switches the whole node, not just the component, and does nothing on an expired handle.
template <class T>
void show(const engine::Handle<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject().setActive(on);
}

void setInteractable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->setInteractable(on);
}

// Converts minutes to seconds: 10 gives 600.
float coolDownSeconds() { return static_cast<float>(Global::CATCAGE_SPEEDUP_MINUTE) * 60.0f; }

void broadcastRefreshFish() {
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("type", 1);
    BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_FISH, db);
}

} // namespace

// Multiplies once per level and drops the fraction at the end. With a base of 10 and a factor of
// 1.5, level 2 would give 22.5, so 22; level 0 gives the base.
int CatCageUpgradeView::cagePrice(int level) {
    float price = BASE_DIAMOND;
    for (int i = 0; i < level; ++i) price *= MULTI;
    return static_cast<int>(price);
}

// Two caps apply: the last cat in the table, and an allowance below the best cat opened. With a
// best of 10 and an allowance of 4, level 5 may rise to 6 but level 6 may not rise. The last cat
// is looked up as id count - 1, which relies on ids running from 0 without gaps; an empty table
// gives false.
bool CatCageUpgradeView::canRaiseCageLevel() {
    const int level = PlayerDataBase::CurCatCageCatId();
    const int count = BaseData::m_catDatas.count();
    const CatData* last = count > 0 ? BaseData::m_catDatas.find(count - 1) : nullptr;
    if (!last) return false;
    const int best = PlayerDataBase::CurOpenedCatId();
    return level < last->m_id && level < best - Global::butCatIdMaxFor(best);
}

double CatCageUpgradeView::secondsSinceAdSpeedUp() {
    // A clock set back past the video starts the cool-down again now, so it
    // never lasts longer than its ten minutes.
    return CoolDown::elapsed(PlayerData::m_adSpeedUpTime, engine::Clock::now(), PlayerPrefs::kAdSpeedUpTime);
}

bool CatCageUpgradeView::inList(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void CatCageUpgradeView::onCreate() {
    // The name must match the one that excuteTeach passes to invoke.
    registerMethod("updateTeachClip", [this] { updateTeachClip(); });
}

void CatCageUpgradeView::onStart() {
    BaseUI::onStart();
    // Entry n is the price of going from speed level n to n + 1, so the list needs an entry for
    // each n below kSpeedLevels. It is filled before updatePanel indexes it.
    speedUpCostArr = {50, 100, 150, 200, 300, 400, 500, 600, 700};
    initView();
    initEvent();
    // Comes before updatePanel, which looks at mTeachPanel to tell whether the session is guided.
    if (Global::m_curTech == zorv::Common::step_cage_upgrade) excuteTeach();
    // Picks up a cool-down left from an earlier visit, provided the next speed level is one
    // offered by video.
    if (inList(SPEEDUP_FREE_LIST, PlayerData::CurCatCageSpeedUpTimes()) &&
        secondsSinceAdSpeedUp() <= coolDownSeconds()) {
        needUpdate = true;
        applyCoolDown();
    }
    updatePanel();
}

void CatCageUpgradeView::initView() {
    // The background is the first child three levels down, so the layout must keep that nesting.
    // The paths below are relative to it.
    engine::GameObject* bg = firstChild(firstChild(firstChild(&gameObject())));
    m_bg = engine::Handle(bg);
    m_backBtn = componentAt<engine::Button>(bg, "btn_back", "CatCageUpgradeView");
    m_icon1 = componentAt<engine::Image>(bg, "item1/img_icon", "CatCageUpgradeView");
    m_leftLevel1 = componentAt<engine::Text>(bg, "item1/txt_leftlevel", "CatCageUpgradeView");
    m_infoup1 = componentAt<engine::Text>(bg, "item1/txt_infoup", "CatCageUpgradeView");
    m_infodownL = componentAt<engine::Text>(bg, "item1/txt_infodownL", "CatCageUpgradeView");
    m_infodownR = componentAt<engine::Text>(bg, "item1/txt_infodownR", "CatCageUpgradeView");
    m_arrow = componentAt<engine::Image>(bg, "item1/img_arrow", "CatCageUpgradeView");
    m_tips1 = componentAt<engine::Text>(bg, "item1/txt_tips", "CatCageUpgradeView");
    m_upgradeBtn1 = componentAt<engine::Button>(bg, "item1/btn_upgrade", "CatCageUpgradeView");
    m_cost1 = componentAt<engine::Text>(bg, "item1/btn_upgrade/Text", "CatCageUpgradeView");
    m_adLevelBtn = componentAt<engine::Button>(bg, "item1/btn_adlevel", "CatCageUpgradeView");
    m_icon2 = componentAt<engine::Image>(bg, "item2/img_icon", "CatCageUpgradeView");
    m_leftLevel2 = componentAt<engine::Text>(bg, "item2/txt_leftlevel", "CatCageUpgradeView");
    m_infoup2 = componentAt<engine::Text>(bg, "item2/txt_infoup", "CatCageUpgradeView");
    m_infodown2 = componentAt<engine::Text>(bg, "item2/txt_infodown", "CatCageUpgradeView");
    m_tips2 = componentAt<engine::Text>(bg, "item2/txt_tips", "CatCageUpgradeView");
    m_upgradeBtn2 = componentAt<engine::Button>(bg, "item2/btn_upgrade", "CatCageUpgradeView");
    m_cost2 = componentAt<engine::Text>(bg, "item2/btn_upgrade/Text", "CatCageUpgradeView");
    m_adSpeedBtn = componentAt<engine::Button>(bg, "item2/btn_adspeed", "CatCageUpgradeView");
}

void CatCageUpgradeView::initEvent() {
    if (engine::Button* b = m_backBtn.get()) b->onClick().addListener([this] { onBack(); });
    if (engine::Button* b = m_upgradeBtn1.get()) b->onClick().addListener([this] { onUpgradeLevel(); });
    if (engine::Button* b = m_upgradeBtn2.get()) b->onClick().addListener([this] { onUpgradeSpeed(); });
    // A video's answer can come long after the tap, when the dialog may be closed, so the result
    // callbacks get the view from this handle and not from a captured this.
    engine::Handle<CatCageUpgradeView> self(this);
    if (engine::Button* b = m_adLevelBtn.get())
        b->onClick().addListener([this, self] {
            keyAds(zorv::videoResultFor(self, [](CatCageUpgradeView& view, bool ok, const std::string& label) {
                view.watchSuccessLevelUp(ok, label);
            }));
        });
    if (engine::Button* b = m_adSpeedBtn.get())
        b->onClick().addListener([this, self] {
            if (needUpdate) return; // cooling down: the button takes no tap
            keyAds(zorv::videoResultFor(self, [](CatCageUpgradeView& view, bool ok, const std::string& label) {
                view.watchSuccessSpeedUp(ok, label);
            }));
        });
}

// Redraws both items from the player's data. It starts with the paid buttons shown and the video
// buttons hidden, and the branches below change that where needed.
void CatCageUpgradeView::updatePanel() {
    show(m_adLevelBtn, false);
    show(m_adSpeedBtn, false);
    show(m_upgradeBtn1, true);
    show(m_upgradeBtn2, true);
    const int level = PlayerDataBase::CurCatCageCatId();
    const int price = cagePrice(level);
    // Levels are stored from 0 and shown from 1: a stored 4 reads "5" here, and the two lower
    // texts show 5 and 6.
    setText(m_leftLevel1, std::to_string(level + 1));
    setText(m_cost1, std::to_string(price));
    const bool guided = static_cast<bool>(mTeachPanel);
    if (canRaiseCageLevel()) {
        setInteractable(m_upgradeBtn1, true);
        show(m_infoup1, true);
        show(m_infodownL, true);
        show(m_infodownR, true);
        show(m_arrow, true);
        show(m_tips1, false);
        setText(m_infoup1, GameData::getMsgByKey("key_highRankBox") + std::to_string(level + 1));
        setText(m_infodownL, GameData::getMsgByKey("key_rank") + std::to_string(level + 1));
        setText(m_infodownR, GameData::getMsgByKey("key_rank") + std::to_string(level + 2));
        // The guide points at the paid button, so during a guided session the video button must
        // not take its place.
        if (!guided && inList(LEVELUP_FREE_LIST, level)) {
            show(m_adLevelBtn, true);
            show(m_upgradeBtn1, false);
        }
    } else {
        setInteractable(m_upgradeBtn1, false);
        show(m_infoup1, false);
        show(m_infodownL, false);
        show(m_infodownR, false);
        show(m_arrow, false);
        show(m_tips1, true);
    }
    if (PlayerData::Diamond() < price) setInteractable(m_upgradeBtn1, false);
    // Has to follow the price check, which it overrides: the guided upgrade costs nothing, and the
    // tap must work even at the highest level so that the step can end.
    if (guided) setInteractable(m_upgradeBtn1, true);

    setText(m_infodown2, "+" + std::to_string(10) + "%");
    const int n = PlayerData::CurCatCageSpeedUpTimes();
    // At full level the paid button stays visible but disabled, with the full-level text as its
    // price. Returning here also keeps n inside speedUpCostArr.
    if (n >= kSpeedLevels || n < 0) {
        setInteractable(m_upgradeBtn2, false);
        setText(m_cost2, GameData::getMsgByKey("key_full_level"));
        return;
    }
    const int speedPrice = speedUpCostArr[static_cast<std::size_t>(n)];
    setText(m_cost2, std::to_string(speedPrice));
    setInteractable(m_upgradeBtn2, PlayerData::Diamond() >= speedPrice);
    const bool byVideo = inList(SPEEDUP_FREE_LIST, n);
    // A level in the free list is offered by video in place of diamonds, so one of the two buttons
    // shows and the other hides.
    show(m_upgradeBtn2, !byVideo);
    show(m_adSpeedBtn, byVideo);
}

// Lifts unopened cages below the new level up to it; gifts, opened slots and slots with a negative
// catId are skipped. At level 6, cages of 3 and 8 become 6 and 8. Call it after the new level is
// stored, since it reads the level back.
void CatCageUpgradeView::afterCageLevelRaised() {
    const int level = PlayerDataBase::CurCatCageCatId();
    for (int i = 0; i < PlayerDataBase::getCatRackCount(); ++i) {
        PlayerCatRack* slot = PlayerDataBase::getCatRackDataByIndex(i);
        if (slot && slot->m_catId >= 0 && !slot->m_Opened && !slot->m_isGift && slot->m_catId < level)
            slot->m_catId = level;
    }
    playItemEffect(m_upgradeBtn1.get());
    PlayerData::saveToFile();
}

// Looks for "eft" beside the button, under the same parent, so the effect also plays when the
// redraw has hidden the button itself.
void CatCageUpgradeView::playItemEffect(engine::Button* button) {
    engine::GameObject* parent = button ? button->gameObject().parent() : nullptr;
    engine::GameObject* eft = parent ? parent->find("eft") : nullptr;
    if (!eft) return;
    eft->setActive(true);
    auto* skeleton = eft->getComponent<engine::SkeletonGraphic>();
    if (!skeleton) return;
    skeleton->setStartingAnimation("1");
    skeleton->initialize(true);
    engine::Handle<engine::GameObject> node(eft);
    // The end of the animation hides the effect again. Without a track entry that call would not
    // come, so the node is hidden at once.
    if (auto entry = skeleton->state().current(0)) {
        entry->onComplete = [node](engine::TrackEntry&) {
            if (engine::GameObject* o = node.get()) o->setActive(false);
        };
    } else {
        eft->setActive(false);
    }
}

void CatCageUpgradeView::onBack() {
    zorv::AudioManager::playAudio("click_normal");
    zorv::UI::UIManager::DestoryView(this);
}

// Two paths meet at the raise: finishing the guide, which skips the price, and a normal purchase.
// Both ask canRaiseCageLevel, so the level stays within its caps.
void CatCageUpgradeView::onUpgradeLevel() {
    zorv::AudioManager::playAudio("click_normal");
    if (mTeachPanel) {
        engine::GameObject::destroy(mTeachPanel.get());
        // Cleared before updatePanel runs, so that the redraw treats the session as no longer
        // guided.
        mTeachPanel = {};
        PlayerData::completeTeach(zorv::Common::step_cage_upgrade);
        Global::m_curTech = zorv::Common::step_none;
        if (!canRaiseCageLevel()) { // the step ends even when the cage is already at its highest
            updatePanel();
            return;
        }
    } else {
        // The price belongs to the present level, so it is worked out and paid before the level
        // goes up.
        const int price = cagePrice(PlayerDataBase::CurCatCageCatId());
        if (!canRaiseCageLevel() || PlayerData::Diamond() < price) {
            // The button may show an old state if the diamonds changed since the last redraw, so a
            // refusal redraws it.
            updatePanel();
            return;
        }
        PlayerData::setDiamond(PlayerData::Diamond() - price);
        broadcastRefreshFish();
    }
    PlayerDataBase::setCurCatCageCatId(PlayerDataBase::CurCatCageCatId() + 1);
    updatePanel();
    afterCageLevelRaised();
    BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    zorv::Common::MobileMethd::onEvent("cage_level", "cage_level," + std::to_string(PlayerDataBase::CurCatCageCatId()));
}

// Takes the price at the present level n and moves to n + 1: the first step costs 50, the second
// 100. At full level the tap makes its sound and changes nothing.
void CatCageUpgradeView::onUpgradeSpeed() {
    zorv::AudioManager::playAudio("click_normal");
    const int n = PlayerData::CurCatCageSpeedUpTimes();
    if (n < 0 || n >= kSpeedLevels) return;
    const int price = speedUpCostArr[static_cast<std::size_t>(n)];
    if (PlayerData::Diamond() < price) {
        updatePanel();
        return;
    }
    PlayerData::setDiamond(PlayerData::Diamond() - price);
    PlayerData::setCurCatCageSpeedUpTimes(n + 1);
    updatePanel();
    playItemEffect(m_upgradeBtn2.get());
    PlayerData::saveToFile();
    BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    broadcastRefreshFish();
    zorv::Common::MobileMethd::onEvent("cage_speedup", "speedup," + std::to_string(n + 1));
}

void CatCageUpgradeView::keyAds(zorv::AdsScript::VideoComplete callback) {
    zorv::requestVideo(std::move(callback));
}

void CatCageUpgradeView::watchSuccessLevelUp(bool isSuccess, const std::string& /*platform*/) {
    zorv::AdsScript::mVideoCallback = nullptr;
    if (!isSuccess) {
        WaringView::showMsgByKey("key_adsFailed");
        return;
    }
    // Asked again here because time has passed since the tap, and the level may have reached its
    // cap meanwhile.
    if (!canRaiseCageLevel()) {
        engine::Log::warning("CatCageUpgradeView: the cage level cannot rise any more");
        updatePanel();
        return;
    }
    PlayerDataBase::setCurCatCageCatId(PlayerDataBase::CurCatCageCatId() + 1);
    updatePanel();
    afterCageLevelRaised();
}

// Grants a speed level without taking diamonds, then starts the wait if the following level is
// also offered by video. Were 2 and 3 both in the list, the video watched at 2 would start the
// wait before 3; if the next level is paid, no cool-down begins.
void CatCageUpgradeView::watchSuccessSpeedUp(bool isSuccess, const std::string& /*platform*/) {
    zorv::AdsScript::mVideoCallback = nullptr;
    if (!isSuccess) {
        WaringView::showMsgByKey("key_adsFailed");
        return;
    }
    const int n = PlayerData::CurCatCageSpeedUpTimes();
    if (n < 0 || n >= kSpeedLevels) return;
    PlayerData::setCurCatCageSpeedUpTimes(n + 1);
    updatePanel();
    if (inList(SPEEDUP_FREE_LIST, n + 1)) {
        PlayerData::m_adSpeedUpTime = engine::Clock::now();
        // Written to the preferences at once, so the start of the wait outlives the running game.
        engine::Prefs::setString(PlayerPrefs::kAdSpeedUpTime, PlayerData::m_adSpeedUpTime.toText());
        engine::Prefs::save();
        needUpdate = true;
        // Applied now rather than at the next onUpdate, since updatePanel has just shown the
        // button.
        applyCoolDown();
    }
    playItemEffect(m_adSpeedBtn.get());
    PlayerData::saveToFile();
}

void CatCageUpgradeView::onUpdate(float /*dt*/) {
    if (needUpdate) applyCoolDown();
}

// Shows the time left or, once the wait is over, frees the button and clears needUpdate, which
// ends the calls from onUpdate.
void CatCageUpgradeView::applyCoolDown() {
    engine::Button* button = m_adSpeedBtn.get();
    if (!button) return;
    engine::GameObject* label = button->gameObject().find("Text");
    engine::GameObject* time = button->gameObject().find("txt_time");
    const double elapsed = secondsSinceAdSpeedUp();
    if (elapsed <= coolDownSeconds()) {
        button->setEnabled(false);
        zorv::UI::setKey(label, "key_empty");
        // Whole elapsed seconds are subtracted: with a wait of 600 and 90.7 gone, 600 - 90 = 510
        // is shown. At exactly 600 the button still waits and the time left is 0.
        zorv::UI::setText(time, Global::GetTime(coolDownSeconds() - std::floor(static_cast<float>(elapsed))));
        return;
    }
    needUpdate = false;
    button->setEnabled(true);
    zorv::UI::setKey(label, "key_upgrade");
    zorv::UI::setText(time, "");
}

// If the panel cannot be made, mTeachPanel stays empty and the dialog works as a normal, paid one.
void CatCageUpgradeView::excuteTeach() {
    engine::GameObject* bg = m_bg.get();
    if (!bg) return;
    engine::GameObject* panel = engine::Resources::instantiate("Prefab/teachPanel", bg);
    if (!panel) return;
    mTeachPanel = engine::Handle(panel);
    panel->transform().setLocalPosition({0, 0, 0});
    auto* guide = panel->getComponent<zorv::UI::GuidView>();
    engine::GameObject* canvasObj = gameObject().find("Canvas");
    auto* canvas = canvasObj ? canvasObj->getComponent<engine::RectTransform>() : nullptr;
    if (guide) guide->setTargetObject(bg->find("item1/btn_upgrade"), canvas, true);
    panel->transform().setLocalScale({1, 1, 1});
    if (guide) guide->setMaskColor(engine::Color::clear());
    // The mask stays transparent until this delayed call darkens it and updates the clip.
    invoke("updateTeachClip", 0.51f);
}

void CatCageUpgradeView::updateTeachClip() {
    // The player may have tapped the upgrade during the delay, which destroys the panel, so a
    // missing one just ends the call.
    engine::GameObject* panel = mTeachPanel.get();
    auto* guide = panel ? panel->getComponent<zorv::UI::GuidView>() : nullptr;
    if (!guide) return;
    guide->setMaskColor({0, 0, 0, 0.74f});
    guide->updateClip();
}
