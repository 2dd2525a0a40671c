// The capsule machine's show: the machine drops in and shakes, the capsule
// flies out and wobbles until tapped (or opens by itself), then the prizes
// appear; and the guide panel of the machine's tutorial step.
#include "data/config/BaseData.h"
#include "data/config/CatData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/RewardItemData.h"
#include "data/config/ornamentData.h"
#include "data/player/PlayerData.h"
#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/NodeHelpers.h"
#include "framework/widgets/GuidView.h"
#include "game/dialogs/DialogComponents.h"
#include "game/dialogs/ProgressNotices.h"
#include "shop/RewardPoolView.h"

#include <algorithm>

using namespace zorv::Common;
using engine::Ease;
using engine::Tween;
using engine::Vec3;
using zorv::Global;

namespace {

// The story group that follows the machine's tutorial step.
constexpr int kTeachStoryGroup = 7;

// Both sizes are read on each call and returned as floats, so that halving an odd size keeps its
// fraction: 1081 / 2 gives 540.5.
float screenW() { return static_cast<float>(engine::Application::screenWidth()); }
float screenH() { return static_cast<float>(engine::Application::screenHeight()); }

using zorv::UI::at;
using zorv::UI::setText;

} // namespace

// First stage of the show: puts the machine above the screen, drops it to the middle in 0.5 s,
// shakes it for 1 s and passes the prize id on to playAnimBall. The prize has been granted by now,
// so the early return for a missing node costs just the display. A special low draw shows the high
// pictures too, because its type was set to high.
void RewardPoolView::playAnimPool(int itemId) {
    engine::GameObject* pool = m_imgPool.get();
    engine::GameObject* ball = m_imgBall.get();
    if (!pool || !ball || !m_animPanel) return;
    const bool high = m_curType == zorv::pool_type::type_high;
    auto* poolImage = pool->getComponent<engine::Image>();
    if (poolImage) poolImage->setSpritePath(high ? "ui/common/rewardPoolView/niudanji_2" : "ui/common/rewardPoolView/niudanji_1");
    if (auto* img = ball->getComponent<engine::Image>())
        img->setSpritePath(high ? "ui/common/rewardPoolView/niudan_2" : "ui/common/rewardPoolView/niudan_1");
    zorv::AudioManager::playAudio("draw_effect");
    // playAnimBall fades the machine out, so a second draw would start with an invisible one
    // unless the colour is made opaque again.
    if (poolImage) poolImage->setColor(engine::Color{1, 1, 1, 1});
    m_animPanel->setActive(true);
    ball->setActive(false);
    pool->transform().setLocalPosition({0, screenH(), 0});

    // The callbacks hold a handle rather than the bare pointer, because the dialog can be closed
    // while the sequence runs; an empty handle ends the chain there.
    engine::Handle<RewardPoolView> self(this);
    engine::Sequence drop;
    drop.append(Tween::moveY(pool->transform(), static_cast<float>(engine::Application::screenHeight() / 2), 0.5f)
                    .setEase(Ease::OutExpo));
    drop.append(Tween::shakePosition(pool->transform(), 1.0f, 20.0f, 15, 0, false, true));
    drop.onComplete([self, itemId] {
        if (RewardPoolView* view = self.get()) view->playAnimBall(itemId);
    });
    drop.setLink(gameObject());
}

// Second stage: the capsule appears at the machine, grows, flies off and lands in the middle after
// three steps of 0.5 s, or 1.5 s in all. It cannot be tapped until it lands, when the prize id is
// stored and the wobble begins.
void RewardPoolView::playAnimBall(int itemId) {
    engine::GameObject* pool = m_imgPool.get();
    engine::GameObject* ball = m_imgBall.get();
    if (!pool || !ball) return;
    zorv::UI::setInteractable(ball, false);
    // The capsule is a child of the machine, so this place is relative to it. Position, rotation
    // and scale are set afresh because the previous draw left the capsule at its landing place,
    // perhaps tilted by the wobble.
    ball->transform().setLocalPosition({-24.4f, -73, 0});
    ball->transform().setLocalRotationZ(0);
    ball->setActive(true);
    ball->transform().setLocalScale({0.1f, 0.1f, 1});

    engine::Handle<RewardPoolView> self(this);
    engine::Handle<engine::GameObject> poolNode(pool);
    engine::Sequence fly;
    // Once the capsule has its full size the machine's image fades in 0.3 s, while the flight goes
    // on. Only that image is faded, so the capsule below it in the tree stays visible.
    fly.append(Tween::scale(ball->transform(), Vec3{1, 1, 1}, 0.5f).setEase(Ease::OutBack).onComplete([poolNode] {
        engine::GameObject* p = poolNode.get();
        if (auto* img = p ? p->getComponent<engine::Image>() : nullptr) engine::WidgetTween::fade(*img, 0, 0.3f);
    }));
    // On a screen of 1080 by 1920 the capsule goes to (640, 2880), above the top edge, and then
    // comes down to the centre at (540, 960).
    fly.append(Tween::move(ball->transform(), Vec3{screenW() / 2 + 100, screenH() * 1.5f, 0}, 0.5f));
    fly.append(Tween::move(ball->transform(), Vec3{screenW() / 2, screenH() / 2, 0}, 0.5f));
    fly.onComplete([self, itemId] {
        RewardPoolView* view = self.get();
        engine::GameObject* b = view ? view->m_imgBall.get() : nullptr;
        if (!b) return;
        zorv::UI::setInteractable(b, true);
        // The id is stored before the waiting flag is set, since wobbleFrame opens the capsule
        // with m_ballItem as soon as it sees that flag and a tap together.
        view->m_ballItem = itemId;
        view->m_ballWaiting = true;
        // One cycle lasts 0.2 + 0.4 + 0.2 + 1.0 = 1.8 s. Its end arms the timer in onUpdate, which
        // waits one more second, so an untouched capsule opens about 2.8 s after landing.
        engine::Sequence wobble;
        wobble.append(Tween::localRotateZ(b->transform(), -20, 0.2f).setEase(Ease::InOutQuad));
        wobble.append(Tween::localRotateZ(b->transform(), 20, 0.4f).setEase(Ease::InOutQuad));
        wobble.append(Tween::localRotateZ(b->transform(), 0, 0.2f).setEase(Ease::InOutQuad));
        wobble.appendInterval(1.0f);
        wobble.appendCallback([self] {
            // The waiting flag is checked again so that a cycle ending after the capsule was
            // opened cannot arm the timer for the next one.
            if (RewardPoolView* v = self.get(); v && v->m_ballWaiting) v->needCheckOpen = true;
        });
        // The wobble repeats without end, so it is kept in m_wobble for openBall to stop.
        wobble.setLoops(-1);
        view->m_wobble = wobble;
    });
    fly.setLink(gameObject());
}

// A tap counts only while a landed capsule waits; the flag is consumed in openBall, which keeps
// one tap from opening twice.
void RewardPoolView::wobbleFrame() {
    if (m_ballWaiting && isClicked) openBall(m_ballItem);
}

// Last stage: resets the tap, the timer and the wobble, swaps the animation for the mask, and
// shows the prizes. A negative id fills the cells from tenItemList; any other id fills the single
// panel, which scales in and, while the tutorial step is pending, gets a guide on its close
// button.
void RewardPoolView::openBall(int itemId) {
    zorv::AudioManager::playAudio("draw_item");
    isClicked = false;
    // Cleared before the wobble is completed, so that its callback finds no waiting capsule if
    // completing the sequence runs it. The timer is reset after that for the same reason.
    m_ballWaiting = false;
    if (m_wobble.valid()) m_wobble.complete();
    m_wobble = {};
    needCheckOpen = false;
    m_time = 0;
    zorv::UI::show(m_animPanel.get(), false);
    zorv::UI::show(m_maskPanel.get(), true);
    if (itemId < 0) {
        engine::GameObject* panel = m_tenRewardPanel.get();
        if (!panel) return;
        // The cells are the panel's first children, and children past kTenHighCount are left
        // alone. With nine prizes in the list cells 0 to 8 are filled and shown, and cells 9 and
        // 10 are hidden until a later draw fills them.
        for (std::size_t i = 0; i < static_cast<std::size_t>(kTenHighCount) && i < panel->childCount(); ++i) {
            engine::GameObject* cell = panel->child(i);
            const bool used = i < tenItemList.size();
            if (used) setRewardItemData(cell, tenItemList[i]);
            cell->setActive(used);
        }
        panel->setActive(true);
        return;
    }
    engine::GameObject* panel = m_rewardPanel.get();
    if (!panel) return;
    // The content is written before the panel is activated, and the panel starts at zero width and
    // height, so the previous prize does not flash up.
    setRewardItemData(panel, itemId);
    panel->transform().setLocalScale({0, 0, 1});
    panel->setActive(true);
    engine::Handle<RewardPoolView> self(this);
    Tween::scale(panel->transform(), Vec3{1, 1, 1}, 0.5f).setEase(Ease::OutBack).onComplete([self] {
        RewardPoolView* view = self.get();
        // The first guide was removed when the free draw began, so an empty handle here is the
        // normal case in the tutorial. The test for an existing guide prevents a second one on top
        // of it.
        if (!view || PlayerData::isTeachCompleted(step_rewardPool) || view->mTeachPanel) return;
        engine::GameObject* canvas = view->gameObject().childCount() ? view->gameObject().child(0) : nullptr;
        engine::GameObject* teach = engine::Resources::instantiate("Prefab/teachPanel", canvas);
        if (!teach) return;
        teach->transform().setLocalPosition({0, 0, 0});
        teach->transform().setLocalScale({1, 1, 1});
        if (auto* guide = teach->getComponent<zorv::UI::GuidView>())
            guide->setTargetObject(at(view->m_rewardPanel.get(), "btn_close"),
                                   canvas ? canvas->getComponent<engine::RectTransform>() : nullptr, false);
        view->mTeachPanel = engine::Handle(teach);
    });
}

// Fills either the single panel or one cell, which share the same child names. Because these nodes
// are used again for other prizes, it first restores the plain look and then adds what an
// accessory needs. An id without a row is logged and leaves the node as it was.
void RewardPoolView::setRewardItemData(engine::GameObject* trans, int itemId) {
    const RewardItemData* row = GameData::m_rewardItemDatas.find(itemId);
    if (!trans || !row) {
        if (!row) engine::Log::error("RewardPoolView: no prize " + std::to_string(itemId) + " to show");
        return;
    }
    engine::GameObject* icon = at(trans, "img_icon");
    if (auto* img = icon ? icon->getComponent<engine::Image>() : nullptr) {
        img->setSpritePath(Global::getItemIconPath(row->m_rewardType, row->m_rewardId));
        img->setNativeSize();
    }
    // An accessory shrinks the icon to half size below, so the scale is restored first for
    // whatever prize comes next in this node.
    if (icon) icon->transform().setLocalScale({1, 1, 1});
    // A currency prize's table name carries its amount, which "num" shows: the name gives the currency alone.
    const bool currency = row->m_rewardType == ITEM_DIAMOND || row->m_rewardType == ITEM_LOVE ||
                          row->m_rewardType == ITEM_COIN;
    setText(at(trans, "item_name"), currency ? Global::getItemName(row->m_rewardType, row->m_rewardId) : row->m_name.str());
    zorv::UI::show(at(trans, "catbg"), false);
    zorv::UI::show(at(trans, "img_lvup"), false);
    zorv::UI::show(at(trans, "num"), true);
    const bool ornament = row->m_rewardType == ITEM_SHIPING;
    // An accessory is new when checkOrnaNewList noted it before the grant, while a skin is treated
    // as new whenever it is drawn. Asking the player's data here would be too late, since the
    // grant has already happened.
    const bool isNew = (ornament && std::find(ornaNewList.begin(), ornaNewList.end(), itemId) != ornaNewList.end()) ||
                       row->m_rewardType == ITEM_SKIN;
    if (ornament) {
        if (icon) icon->transform().setLocalScale({0.5f, 0.5f, 1});
        zorv::UI::show(at(trans, "num"), false);
        // An accessory that was owned before shows its level instead of the title for new items.
        // The level is read after the grant, so it is the one that results from this draw.
        if (!isNew) {
            zorv::UI::show(at(trans, "img_lvup"), true);
            setText(at(trans, "img_lvup/txt_lv"), std::to_string(PlayerData::getOrnamentLevel(row->m_rewardId)));
        }
        zorv::UI::show(at(trans, "catbg"), true);
        // Goes from the accessory to its cat and from there to the cat's icon. If either row is
        // missing, the picture already in the node stays.
        const ornamentData* orna = GameData::m_ornamentData.find(row->m_rewardId);
        const CatData* cat = orna ? BaseData::m_catDatas.find(orna->m_cat) : nullptr;
        engine::GameObject* catIcon = at(trans, "catbg/caticon");
        if (auto* img = catIcon ? catIcon->getComponent<engine::Image>() : nullptr; img && cat)
            img->setSpritePath(cat->m_icon);
    }
    zorv::UI::show(at(trans, "img_bg/img_title"), isNew);
    // An amount of 50 reads "x 50". The text is written for accessories as well, but their "num"
    // node was hidden above.
    setText(at(trans, "num"), "x " + std::to_string(row->m_rewardNum));
}

// Completion is saved before the story plays, so closing the game during the story does not bring
// the step back. The rating prompt waits in the story's callback. It is reached from
// closeRewardPanel, and from onStart when the free draw was taken in an earlier opening.
void RewardPoolView::finishTeach() {
    removeTeachPanel();
    PlayerData::completeTeach(step_rewardPool);
    if (Global::m_curTech == step_rewardPool) Global::m_curTech = step_none;
    PlayerData::saveToFile();
    DialogSeams::playCinema(kTeachStoryGroup, [] { RateView::showRateView(); });
}

void RewardPoolView::closeRewardPanel() {
    // The tutorial's prize, whether its guide (due once the panel has scaled
    // in) has come yet or not: only the tutorial draws while the step is pending.
    if (mTeachPanel || !PlayerData::isTeachCompleted(step_rewardPool)) finishTeach();
    engine::GameObject* panel = m_rewardPanel.get();
    if (!panel) return;
    // The close button may be tapped while the panel is still scaling in; starting from full size
    // gives the shrink the same look either way.
    panel->transform().setLocalScale({1, 1, 1});
    engine::Handle<RewardPoolView> self(this);
    Tween::scale(panel->transform(), Vec3{0, 0, 1}, 0.5f).setEase(Ease::InBack).onComplete([self] {
        RewardPoolView* view = self.get();
        if (!view) return;
        zorv::UI::show(view->m_rewardPanel.get(), false);
        zorv::UI::show(view->m_maskPanel.get(), false);
        // The list of new accessories is dropped once the panel is gone, so an accessory won again
        // in a later draw shows its level and not the title for new items.
        view->ornaNewList.clear();
    });
}

// Closes without a shrink and without the tutorial check, because the tutorial's prize comes from
// a low draw and is shown in the single panel.
void RewardPoolView::closeTenRewardPanel() {
    zorv::UI::show(m_tenRewardPanel.get(), false);
    zorv::UI::show(m_maskPanel.get(), false);
    ornaNewList.clear();
}

// Puts the guide over the dialog's first child and aims it at the low button. The mask is
// transparent at first, because the aim is provisional until updateTeachClip corrects it 0.51 s
// later and darkens the surroundings.
void RewardPoolView::excuteTeach() {
    engine::GameObject* canvas = gameObject().childCount() ? gameObject().child(0) : nullptr;
    engine::GameObject* teach = canvas ? engine::Resources::instantiate("Prefab/teachPanel", canvas) : nullptr;
    if (!teach) return;
    mTeachPanel = engine::Handle(teach);
    teach->transform().setLocalPosition({0, 0, 0});
    teach->transform().setLocalScale({1, 1, 1});
    if (auto* guide = teach->getComponent<zorv::UI::GuidView>()) {
        guide->setTargetObject(at(m_bg.get(), "btn_low"), canvas->getComponent<engine::RectTransform>(), true);
        guide->setMaskColor(engine::Color::clear());
    }
    invoke("updateTeachClip", 0.51f);
}

// Does nothing when the guide has gone in the meantime, for example because the player tapped the
// low button within the delay.
void RewardPoolView::updateTeachClip() {
    engine::GameObject* teach = mTeachPanel.get();
    auto* guide = teach ? teach->getComponent<zorv::UI::GuidView>() : nullptr;
    if (!guide) return;
    // The screen was still scaling in when the guide was first aimed: aim again at the settled button.
    engine::GameObject* canvas = gameObject().childCount() ? gameObject().child(0) : nullptr;
    if (engine::GameObject* target = at(m_bg.get(), "btn_low"); target && canvas)
        guide->setTargetObject(target, canvas->getComponent<engine::RectTransform>(), false);
    // The mask turns 74 percent black only after the new target is set, and updateClip comes last
    // so that it works with that target.
    guide->setMaskColor({0, 0, 0, 0.74f});
    guide->updateClip();
}

// The handle is emptied along with the destroy call, so openBall sees at once that no guide exists
// and can create the one for the close button. Calling this without a guide is harmless.
void RewardPoolView::removeTeachPanel() {
    if (engine::GameObject* teach = mTeachPanel.get()) engine::GameObject::destroy(teach);
    mTeachPanel = {};
}
