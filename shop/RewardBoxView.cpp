/*
 * Opens a gift box from a cat rack slot: draws a cat, plays the animations, puts the cat in the
 * slot and offers one upgrade for watching a video. Control runs through animation callbacks, from
 * onStart to openBox, reveal and showButtons; the upgrade goes from keyUpgrade through
 * onAdsCallback to raise. The slot is looked up by m_rackId and checked again after each long
 * wait, because it may have changed meanwhile. m_revealed, m_upgraded and m_closing keep the steps
 * in order and stop repeats. Callbacks hold a handle to the dialog and do nothing once it is gone.
 */
#include "framework/ui/NodeHelpers.h"
#include "shop/RewardBoxView.h"

#include <algorithm>
#include <functional>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "dialogs/WaringView.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/CustomText.h"
#include "game/board/ICatCompoundManager.h"

using zorv::AdsScript;
using zorv::UI::UIManager;
using namespace zorv::Common;

namespace {

// Plays a one-shot animation on track 0 of a skeleton widget and runs then
// when it completes. A missing widget or skeleton is logged and skipped so
// the dialog still reaches its buttons.
void playOnce(engine::SkeletonGraphic* widget, const char* animation, std::function<void()> then) {
    if (!widget || !widget->skeletonData()) {
        engine::Log::warning(std::string("RewardBoxView: no skeleton to play \"") + animation + "\"");
        // The next step runs at once, inside this call, so with no skeletons at all onStart passes
        // straight through openBox into reveal.
        then();
        return;
    }
    widget->initialize();
    auto entry = widget->state().setAnimation(0, animation, false);
    entry->onComplete = [then = std::move(then)](engine::TrackEntry&) { then(); };
}

engine::SkeletonGraphic* skeletonOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::SkeletonGraphic>() : nullptr;
}

void setActive(const engine::Handle<engine::GameObject>& o, bool active) {
    zorv::UI::show(o.get(), active);
}

} // namespace

// Offset from the highest cat c to the lowest one the box may give. Below 10 it cancels c, so the
// draw starts at cat 1: for c = 7 the offset is -6. From 10 on it grows by one per step of five,
// up to -12.
int RewardBoxView::LOWEST_LEVEL(int c) {
    if (c < 10) return 1 - c;
    if (c < 15) return -8;
    if (c < 20) return -9;
    if (c < 25) return -10;
    if (c < 30) return -11;
    return -12;
}

// Offset to the best cat of the draw. From c = 10 on it stays 3 above the lowest offset, which
// makes a window of four ids; the steps of both functions must be changed together to keep that
// width.
int RewardBoxView::HIGHEST_LEVEL(int c) {
    if (c < 15) return -5;
    if (c < 20) return -6;
    if (c < 25) return -7;
    if (c < 30) return -8;
    return -9;
}

int RewardBoxView::LOWEST_LEVEL() { return LOWEST_LEVEL(PlayerDataBase::CurOpenedCatId()); }
int RewardBoxView::HIGHEST_LEVEL() { return HIGHEST_LEVEL(PlayerDataBase::CurOpenedCatId()); }

std::vector<CatData> RewardBoxView::levelWindow(int c) {
    // For c = 12 the window is 4 to 7, for c = 20 it is 10 to 13. For c = 7 it is 1 to 2, and for
    // c = 5 the low end is 1 but the high end 0, so the loop does not run and the list is empty.
    // Clamping at 0 keeps negative ids out.
    const int lo = std::max(0, c + LOWEST_LEVEL(c));
    const int hi = std::max(0, c + HIGHEST_LEVEL(c));
    std::vector<CatData> cats;
    for (int k = lo; k <= hi; ++k)
        if (const CatData* cat = BaseData::m_catDatas.find(k)) cats.push_back(*cat);
    return cats;
}

bool RewardBoxView::findNodes() {
    engine::GameObject* root = &gameObject();
    // The dialog's panel sits three levels down, following the first child each time; a missing
    // level ends the walk with null.
    for (int depth = 0; depth < 3 && root; ++depth) root = root->childCount() ? root->child(0) : nullptr;
    m_bg = engine::Handle<engine::GameObject>(root);
    if (!root) return false;
    m_animPanel = engine::Handle<engine::GameObject>(root->find("animPanel"));
    m_spBox = engine::Handle<engine::GameObject>(m_animPanel ? m_animPanel->find("sp_box") : nullptr);
    m_openPanel = engine::Handle<engine::GameObject>(root->find("openPanel"));
    engine::GameObject* open = m_openPanel.get();
    if (!m_animPanel || !open) return false;
    auto child = [open](const char* path) { return engine::Handle<engine::GameObject>(open->find(path)); };
    m_icon = engine::Handle<engine::SkeletonGraphic>(skeletonOf(open->find("img_icon")));
    if (engine::GameObject* n = open->find("txt_name")) m_name = engine::Handle(n->getComponent<engine::Text>());
    if (engine::GameObject* t = open->find("txt_tips")) m_tips = engine::Handle(t->getComponent<zorv::UI::CustomText>());
    m_backBtn = child("btn_back");
    m_upgradeBtn = child("btn_upgrade");
    m_boxEft = child("eftPar/boxEft");
    // Only the panels and the two buttons are required. Icon, name, tips and box effect may be
    // missing, and the code that uses them checks for that.
    return m_backBtn && m_upgradeBtn;
}

PlayerCatRack* RewardBoxView::giftSlot() const {
    // Looked up afresh on each call instead of keeping a pointer, so a slot that was emptied or
    // already opened gives null.
    PlayerCatRack* slot = PlayerDataBase::getCatRackDataById(m_rackId);
    return slot && slot->m_isGift ? slot : nullptr;
}

void RewardBoxView::abandon(const std::string& why) {
    engine::Log::error("RewardBoxView: " + why + "; the dialog closes and nothing changes");
    // Set before the dialog is destroyed, so a button press that still arrives finds it closing
    // and does nothing.
    m_closing = true;
    UIManager::DestoryView(this);
}

void RewardBoxView::onStart() {
    BaseUI::onStart();
    if (!findNodes()) {
        abandon("the dialog lacks its nodes");
        return;
    }
    registButtonEvent(m_openPanel.get(), "btn_back", [this] { keyBack(); });
    registButtonEvent(m_openPanel.get(), "btn_upgrade", [this] { keyUpgrade(); });
    // Hidden until openBox, so that the box animation plays alone.
    m_openPanel->setActive(false);

    const int c = PlayerDataBase::CurOpenedCatId();
    rollDataList = levelWindow(c);
    m_rackId = m_paramSession ? m_paramSession->GetIntValue("rackId", 0) : 0;
    // Checked before anything is drawn or played: a missing "rackId" becomes 0, and a slot without
    // a gift ends the dialog.
    if (!giftSlot()) {
        abandon("slot " + std::to_string(m_rackId) + " holds no gift box");
        return;
    }
    if (rollDataList.empty()) {
        abandon("no cat to draw below the highest cat " + std::to_string(c));
        return;
    }
    // The result is decided here but the slot is not touched until reveal, so a dialog that goes
    // away before then leaves the gift in place. The index must lie below the list's size, as
    // reveal uses it unchecked.
    targetIndex = engine::Random::range(0, static_cast<int>(rollDataList.size()));

    engine::Handle<RewardBoxView> self(this);
    playOnce(skeletonOf(m_spBox.get()), "animation", [self] {
        if (RewardBoxView* v = self.get()) v->openBox();
    });
    zorv::AudioManager::playAudio("cage_reward");
}

void RewardBoxView::openBox() {
    setActive(m_animPanel, false);
    // Icon and name start fully transparent, because reveal and showButtons fade them in.
    if (engine::SkeletonGraphic* icon = m_icon.get()) icon->setColor({1, 1, 1, 0});
    if (engine::Text* name = m_name.get()) name->setColor({1, 1, 1, 0});
    // The buttons come back only once the cat is out (showButtons).
    setActive(m_backBtn, false);
    setActive(m_upgradeBtn, false);
    setActive(m_openPanel, true);
    zorv::AudioManager::playAudio("draw_item");
    engine::Handle<RewardBoxView> self(this);
    playOnce(skeletonOf(m_boxEft.get()), "box", [self] {
        if (RewardBoxView* v = self.get()) v->reveal();
    });
}

void RewardBoxView::reveal() {
    // The box has played for seconds: the slot must still hold this gift.
    PlayerCatRack* slot = giftSlot();
    if (!slot) {
        abandon("slot " + std::to_string(m_rackId) + " stopped holding the gift");
        return;
    }
    m_finalCatId = rollDataList[static_cast<std::size_t>(targetIndex)].m_id;
    showCat(m_finalCatId);
    engine::Handle<RewardBoxView> self(this);
    auto done = [self] {
        if (RewardBoxView* v = self.get()) v->showButtons();
    };
    // The cat fades in while it rises by 80, both over one second, and the move brings up the
    // buttons. Without an icon a delayed call of the same length does so, otherwise the player
    // would have no way to leave.
    if (engine::SkeletonGraphic* icon = m_icon.get()) {
        engine::WidgetTween::fade(*icon, 1, 1.0f);
        engine::Tween::localMoveBy(icon->gameObject().transform(), {0, 80, 0}, 1.0f)
            .setEase(engine::Ease::OutBack)
            .onComplete(done);
    } else {
        engine::Tween::delayedCall(1.0f, done).setLink(gameObject());
    }

    // The slot changes as soon as the reveal starts, not when its animation ends, so closing the
    // dialog midway does not cost the player the cat. It comes before grantExp, whose level-up
    // broadcast should find the slot already holding the cat.
    slot->m_isGift = false;
    slot->m_catId = m_finalCatId;
    slot->m_Opened = true;
    m_revealed = true;
    grantExp(m_finalCatId);
}

void RewardBoxView::showButtons() {
    const CatData* cat = BaseData::m_catDatas.find(m_finalCatId);
    if (engine::Text* name = m_name.get()) {
        name->setText(cat ? cat->m_name.str() : std::string());
        engine::WidgetTween::fade(*name, 1, 0.5f);
    }
    setActive(m_backBtn, true);
    // The upgrade is offered once per box; after it has been used the button stays hidden.
    setActive(m_upgradeBtn, !m_upgraded);
}

void RewardBoxView::showCat(int catId) {
    engine::SkeletonGraphic* icon = m_icon.get();
    if (!icon) return;
    const std::string* skeleton = GameData::m_catSpineData.find(catId);
    if (!skeleton || !icon->setSkeletonData(*skeleton))
        engine::Log::warning("RewardBoxView: no skeleton for cat " + std::to_string(catId));
    // The starting animation is set before the forced initialize so that the rebuilt skeleton
    // begins with it. flushCatShiping comes last because it works on the skeleton that was just
    // built; raise passes through here again for the new cat.
    icon->setStartingAnimation("standby");
    icon->initialize(true);
    zorv::Global::flushCatShiping(icon->skeleton(), catId);
}

void RewardBoxView::grantExp(int catId) {
    // The level is read before the experience is added, so a gain shows as a difference. Several
    // levels at once still open a single level-up dialog.
    const int level = PlayerData::Level();
    if (const CatData* cat = BaseData::m_catDatas.find(catId)) PlayerData::addExp(cat->m_addExp);
    if (PlayerData::Level() > level) {
        UIManager::LoadDialg(zorv::ui_view_AddLevel, nullptr);
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
    }
}

void RewardBoxView::keyUpgrade() {
    zorv::AudioManager::playAudio("click_normal");
    // Ignores presses before the cat is in its slot, after the upgrade was used and while the
    // dialog closes.
    if (!m_revealed || m_upgraded || m_closing) return;
    // The dialog gone while the video played, nothing is left to raise.
    zorv::requestVideoFor(engine::Handle<RewardBoxView>(this),
                    [](RewardBoxView& v, bool ok, const std::string& network) { v.onAdsCallback(ok, network); });
}

void RewardBoxView::onAdsCallback(bool issuccess, const std::string& /*paltom*/) {
    // The shared callback is cleared whatever the result, before anything else runs. After a
    // failed video m_upgraded is still false, so the player can try again.
    AdsScript::mVideoCallback = nullptr;
    if (issuccess) {
        raise();
    } else {
        WaringView::showMsgByKey("key_adsFailed");
    }
}

void RewardBoxView::raise() {
    if (m_upgraded || !m_revealed) return;
    const CatData* last = BaseData::m_catDatas.find(BaseData::m_catDatas.count() - 1);
    // The highest cat cannot be raised. It is looked up as id count - 1, which relies on ids
    // running from 0 without gaps: with 40 rows it is cat 39.
    if (!last || m_finalCatId >= last->m_id) return;
    PlayerCatRack* slot = PlayerDataBase::getCatRackDataById(m_rackId);
    // The opposite check to giftSlot: after the video the slot must be opened and still hold the
    // very cat shown here. Otherwise the upgrade would overwrite whatever had taken its place.
    if (!slot || slot->m_isGift || !slot->m_Opened || slot->m_catId != m_finalCatId) {
        engine::Log::error("RewardBoxView: slot " + std::to_string(m_rackId) + " no longer holds cat " +
                           std::to_string(m_finalCatId) + "; the upgrade is not applied");
        return;
    }
    // The upgrade goes up by exactly one id, and the dialog and the slot both take the new value:
    // cat 7 becomes cat 8.
    m_finalCatId += 1;
    m_upgraded = true;
    showCat(m_finalCatId);
    const CatData* cat = BaseData::m_catDatas.find(m_finalCatId);
    if (engine::Text* name = m_name.get()) name->setText(cat ? cat->m_name.str() : std::string());
    if (zorv::UI::CustomText* tips = m_tips.get()) tips->flushTextKey("key_upgrade_foryou");
    setActive(m_upgradeBtn, false);
    slot->m_catId = m_finalCatId;
    MobileMethd::onEvent("ads_levelup", "param,1");
    // Experience for the raised cat comes on top of what reveal granted for the first one.
    grantExp(m_finalCatId);
}

void RewardBoxView::keyBack() {
    if (m_closing) return;
    // Set at once because the closing tween takes half a second, during which a second press would
    // repeat the broadcast and the merging.
    m_closing = true;
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
    // Automatic merging is started from here when its prop is active or time for it remains, now
    // that the slot holds its final cat.
    if (PlayerData::existPropBuf(Prop_type_autoComp) || PlayerData::m_autoCompundTime > 0)
        if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->AutoCompound();
    zorv::AudioManager::playAudio("click_normal");
    engine::Handle<RewardBoxView> self(this);
    auto close = [self] {
        if (RewardBoxView* v = self.get()) UIManager::DestoryView(v);
    };
    if (engine::GameObject* panel = m_openPanel.get()) {
        engine::Tween::scale(panel->transform(), engine::Vec3{0, 0, 0}, 0.5f)
            .setEase(engine::Ease::InBack)
            .onComplete(close);
    } else {
        // With no panel to shrink, the dialog is destroyed directly.
        close();
    }
}
