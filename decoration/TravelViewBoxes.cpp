// The travel dialog's row of three reward boxes: drawing them, the panel of
// what a place gives, the weighted roll, and the claim that pays a box and
// ends the journey after the third.
#include <cmath>
#include <string>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "decoration/AdventureBox.h"
#include "decoration/AdventureEvent.h"
#include "decoration/TravelView.h"
#include "decoration/TravelWidgets.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/sequence.h"
#include "framework/bus/BroadcastCenter.h"

using namespace zorv::Common;
using namespace travelui;

namespace {

constexpr int kBoxes = 3;

// Journey time in seconds at which box i is reached; m_boxTime counts minutes. With m_boxTime 10
// the boxes are reached at 600, 1200 and 1800.
double boxMoment(const TravelPlaceData& d, int i) { return (i + 1) * 60.0 * d.m_boxTime; }

// Shows box i as locked, with the minute of the journey at which it is reached: box 1 with
// m_boxTime 10 reads 20. The label is the lock's first child.
void lockBox(engine::GameObject* box, const TravelPlaceData& d, int i) {
    engine::GameObject* lock = at(box, "img_lock");
    show(lock, true);
    if (lock && lock->childCount())
        setText(lock->child(0), msg("key_adventure_txt", {std::to_string((i + 1) * d.m_boxTime)}));
}

} // namespace

std::string TravelView::getIconPathByType(ItemType type) {
    switch (type) {
    case ITEM_DIAMOND: return "ui/common/travelView/adven_tb_02";
    case ITEM_LOVE: return "ui/common/travelView/adven_tb_03";
    case ITEM_CHUNK: return "ui/common/travelView/adven_tb_01";
    default: return {};
    }
}

// Draws the row in two passes: first each box goes back to a closed look without a click action,
// then each is drawn by its state: waiting to be opened, opened, filling or locked. It also
// decides m_curBoxIdx, the box that openBox will open.
void TravelView::updateBoxPanel(bool needResetBox) {
    // Cleared before the early returns, so openBox refuses while no box is waiting.
    m_curBoxIdx = -1;
    engine::GameObject* left = m_leftPanel.get();
    const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(m_curPlaceId);
    if (!left || !d) return;
    for (engine::Tween& t : seqBox)
        if (t.valid()) t.complete();
    for (int i = 0; i < kBoxes; ++i) {
        engine::GameObject* box = at(left, "box_item" + std::to_string(i));
        show(at(box, "img_lock"), false);
        show(at(box, "img_open"), false);
        show(at(box, "img_traveling"), false);
        engine::GameObject* icon = at(box, "img_icon");
        zorv::UI::clearedClick(icon);
        setInteractable(icon, true);
        setSprite(icon, "ui/common/travelView/adven_bx_0" + std::to_string(m_curPlaceId + 1), true);
        if (needResetBox && icon) icon->transform().setLocalRotationZ(0);
    }
    const PlayerTravelPlace* s = PlayerData::getPlaceDataById(m_curPlaceId);
    if (!s || s->isEmpty()) {
        for (int i = 0; i < kBoxes; ++i) {
            engine::GameObject* box = at(left, "box_item" + std::to_string(i));
            lockBox(box, *d, i);
            onClick(at(box, "img_icon"), [this, i] { keyLockBox(i); });
        }
        return;
    }
    bool filling = false;
    for (int k = 0; k < kBoxes; ++k) {
        engine::GameObject* box = at(left, "box_item" + std::to_string(k));
        engine::GameObject* icon = at(box, "img_icon");
        const auto kk = static_cast<std::size_t>(k);
        const bool reached = s->m_time >= boxMoment(*d, k);
        // A negative m_rewardNums marks a reached box that is not opened yet. The lowest such box
        // becomes m_curBoxIdx, and a tap on whichever waiting box opens that one.
        if (reached && s->m_rewardNums[kk] < 0) {
            if (m_curBoxIdx < 0) m_curBoxIdx = k;
            if (icon) {
                engine::Transform& t = icon->transform();
                // The icon rocks for 1.2 seconds, six steps of 0.2, then rests for 2 seconds, and
                // repeats without end. seqBox keeps the sequence so that the next redraw can reach
                // it.
                engine::Sequence seq;
                seq.append(engine::Tween::localRotateZ(t, -10, 0.2f).setEase(engine::Ease::InOutQuad))
                    .append(engine::Tween::localRotateZ(t, 0, 0.2f).setEase(engine::Ease::InQuad))
                    .append(engine::Tween::localRotateZ(t, 10, 0.2f).setEase(engine::Ease::OutQuad))
                    .append(engine::Tween::localRotateZ(t, 0, 0.2f).setEase(engine::Ease::InQuad))
                    .append(engine::Tween::localRotateZ(t, -10, 0.2f).setEase(engine::Ease::OutQuad))
                    .append(engine::Tween::localRotateZ(t, 0, 0.2f).setEase(engine::Ease::InOutQuad))
                    .appendInterval(2)
                    .setLoops(-1)
                    .setTarget(t);
                seqBox[kk] = seq;
            }
            engine::GameObject* travel = at(box, "img_traveling");
            show(travel, true);
            if (auto* img = at(travel, "img_progress") ? travel->find("img_progress")->getComponent<engine::Image>()
                                                       : nullptr)
                img->setFillAmount(1);
            setText(at(travel, "Txt"), GameData::getMsgByKey("key_find_box"));
            onClick(icon, [this] { openBox(); });
        } else if (reached) {
            setSprite(icon, getIconPathByType(s->m_rewardTypes[kk]), true);
            engine::GameObject* open = at(box, "img_open");
            show(open, true);
            setText(at(open, "Txt"), std::to_string(s->m_rewardNums[kk]));
            setInteractable(icon, false);
        } else if (!filling) {
            filling = true;
            engine::GameObject* travel = at(box, "img_traveling");
            show(travel, true);
            const double T = d->m_boxTime * 60.0;
            // Seconds spent in this box's own interval. With m_boxTime 10 and m_time 750, box 1
            // has T 600 and e 150: the bar is a quarter full and the text gets the 450 seconds
            // left.
            const double e = s->m_time - k * T;
            if (auto* img = at(travel, "img_progress") ? travel->find("img_progress")->getComponent<engine::Image>()
                                                       : nullptr)
                img->setFillAmount(T > 0 ? static_cast<float>(e / T) : 0.0f);
            setText(at(travel, "Txt"), zorv::Global::GetTime(static_cast<float>(T - e)));
            onClick(icon, [this] { startToggle(); });
        } else {
            lockBox(box, *d, k);
            onClick(icon, [this, k] { keyLockBox(k); });
        }
    }
}

void TravelView::startToggle() {
    if (shown(m_startPanel.get())) return;
    show(m_rewardPanel.get(), false);
    show(m_startPanel.get(), true);
    updateStartPanel();
}

// Locked boxes switch the reward panel on and off. While it is shown, a tap on whichever locked
// box closes it, idx unused, and brings back the start panel for a place with a player record or
// the lock panel for one without.
void TravelView::keyLockBox(int idx) {
    if (shown(m_rewardPanel.get())) {
        show(m_rewardPanel.get(), false);
        if (PlayerData::getPlaceDataById(m_curPlaceId)) {
            show(m_startPanel.get(), true);
        } else {
            updateLockPanel();
            show(m_lockPanel.get(), true);
        }
        return;
    }
    show(m_startPanel.get(), false);
    show(m_lockPanel.get(), false);
    engine::GameObject* panel = m_rewardPanel.get();
    show(panel, true);
    const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(m_curPlaceId);
    engine::GameObject* list = at(panel, "rewardList");
    for (int j = 0; d && list && j < 3 && j < static_cast<int>(list->childCount()); ++j) {
        engine::GameObject* cell = list->child(static_cast<std::size_t>(j));
        const ItemType type = j < static_cast<int>(d->m_rewardType.size()) ? d->m_rewardType[static_cast<std::size_t>(j)]
                                                                            : ITEM_NONE;
        setSprite(cell, getIconPathByType(type), true);
        setText(at(cell, "txt_name"), zorv::Global::getItemName(type, -1));
    }
    engine::GameObject* bg = at(panel, "bg");
    // Box 1 has its own background. Boxes 0 and 2 share one picture, mirrored for box 0 by the
    // negative x scale.
    setSprite(bg, idx == 1 ? "ui/common/travelView/adven_bg_05" : "ui/common/travelView/adven_bg_04", false);
    if (bg) bg->transform().setLocalScale({idx == 0 ? -1.0f : 1.0f, 1, 1});
}

// Weighted draw over three rewards, each owning a band of numbers as wide as its weight; the cat's
// bonus widens only the third. Weights 50, 30 and 20 with a bonus of 10 make a total of 110 and
// the bands 1 to 50, 51 to 80 and 81 to 110, so a draw of 85 gives the third reward. Missing place
// data or a total of zero or less returns ITEM_NONE with amount 0.
TravelView::Roll TravelView::rollBox(int placeId, int catId) {
    Roll roll;
    const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(placeId);
    const CatData* cat = BaseData::m_catDatas.find(catId);
    if (!d || d->m_rewardWeight.size() < 3 || d->m_rewardType.size() < 3 || d->m_rewardNum.size() < 3) return roll;
    const int bonus = cat ? cat->m_travelCubeAddWeight : 0;
    const int w[3] = {d->m_rewardWeight[0], d->m_rewardWeight[1], d->m_rewardWeight[2] + bonus};
    const int total = w[0] + w[1] + w[2];
    if (total <= 0) return roll;
    const int r = engine::Random::range(1, total + 1);
    int lo = 1;
    for (std::size_t j = 0; j < 3; ++j) {
        if (r >= lo && r < lo + w[j]) {
            roll.type = d->m_rewardType[j];
            roll.amount = d->m_rewardNum[j];
            break;
        }
        lo += w[j];
    }
    return roll;
}

// L is the cat's m_loveProductSpd over the seconds of one box interval. Only an L above amount
// replaces it, multiplied by the place's factor. With a speed of 0.5 and m_boxTime 10, L is 300:
// at place 1 an amount of 200 becomes 450, while 300 stays 300.
int TravelView::loveFloor(int placeId, int catId, int amount) {
    const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(placeId);
    const CatData* cat = BaseData::m_catDatas.find(catId);
    if (!d || !cat) return amount;
    const double L = cat->m_loveProductSpd * d->m_boxTime * 60.0;
    if (!(L > amount)) return amount;
    const double m = placeId >= 0 && placeId < 3 ? static_cast<double>(kMulArr[static_cast<std::size_t>(placeId)]) : 1.5;
    // The cast drops the fraction: for L 300 place 2 gives 539, because its factor is a little
    // below 1.8.
    return static_cast<int>(m * L);
}

// Chooses the reward of box m_curBoxIdx and opens its dialog; nothing is paid until the dialog's
// callback reaches payBox. Place and box are copied first, since both members can change while a
// dialog is open.
void TravelView::openBox() {
    const int placeId = m_curPlaceId;
    const int boxIdx = m_curBoxIdx;
    const PlayerTravelPlace* s = PlayerData::getPlaceDataById(placeId);
    const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(placeId);
    if (!s || !d || boxIdx < 0 || boxIdx >= kBoxes) return;
    Roll roll = rollBox(placeId, s->m_catId);
    engine::Handle<TravelView> self(this);
    auto openDialog = [self, placeId, boxIdx](ItemType type, int amount) {
        openRewardDialog(self, placeId, boxIdx, type, amount);
    };
    // The first box while m_round is 0 does not use the roll: an event is shown, and its callback
    // offers ITEM_CHUNK in the place's third amount.
    if (boxIdx == 0 && s->m_round == 0 && d->m_rewardNum.size() >= 3) {
        const int cubes = d->m_rewardNum[2];
        const CatData* cat = BaseData::m_catDatas.find(s->m_catId);
        AdventureEvent::showEvent(d->m_eventId, placeId, cat ? cat->m_travelName.str() : std::string(),
                                  [openDialog, cubes] { openDialog(ITEM_CHUNK, cubes); });
        return;
    }
    if (roll.type == ITEM_LOVE) roll.amount = loveFloor(placeId, s->m_catId, roll.amount);
    if (roll.type == ITEM_NONE) {
        engine::Log::warning("travel place " + std::to_string(placeId) + " gives nothing: the box stays closed");
        return;
    }
    openDialog(roll.type, roll.amount);
}

void TravelView::showRewardBoxView(ItemType type, int amount) {
    openRewardDialog(engine::Handle<TravelView>(this), m_curPlaceId, m_curBoxIdx, type, amount);
}

// Static and working through a handle, because the callback may run after the view is destroyed.
// Place and box are captured by value for the same reason.
void TravelView::openRewardDialog(engine::Handle<TravelView> self, int placeId, int boxIdx, ItemType type,
                                  int amount) {
    if (type == ITEM_NONE) return;
    AdventureBox::showView(type, amount, [self, placeId, boxIdx, type, amount](bool isDouble) {
        // The claim pays even when the travel dialog has gone meanwhile.
        const bool paid = payBox(placeId, boxIdx, type, amount, isDouble);
        TravelView* v = self.get();
        if (paid && v) v->afterClaim(placeId);
        // Sent after the redraw, and also when the view is gone, but not for a refused claim.
        if (paid) zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_ADVENTURE_BOX);
    });
}

bool TravelView::payBox(int placeId, int boxIdx, ItemType type, int amount, bool isDouble) {
    PlayerTravelPlace* s = PlayerData::getPlaceDataById(placeId);
    const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(placeId);
    if (!s || !d || boxIdx < 0 || boxIdx >= kBoxes || type == ITEM_NONE) return false;
    const auto k = static_cast<std::size_t>(boxIdx);
    // Only a reached box that is still closed pays: a second dialog of the same box, or one left
    // over from a journey that ended, must not pay again.
    if (s->m_catId < 0 || s->m_time < boxMoment(*d, boxIdx) || s->m_rewardTypes[k] != ITEM_NONE) {
        engine::Log::warning("travel box " + std::to_string(boxIdx) + " of place " + std::to_string(placeId) +
                             " is not waiting: nothing is paid");
        return false;
    }
    const int f = isDouble ? 2 : 1;
    // Both marks of an opened box are written here: m_rewardTypes, which makes the check above
    // refuse a second claim, and m_rewardNums, which updateBoxPanel reads. A doubled 40 is
    // recorded and paid as 80.
    s->m_rewardNums[k] = f * amount;
    s->m_rewardTypes[k] = type;
    PlayerData::addBaseItemNum(type, f * amount);
    // The journey ends once all three boxes have a type, whatever the order of the claims.
    bool all = true;
    for (ItemType t : s->m_rewardTypes) all = all && t != ITEM_NONE;
    if (all) {
        PlayerData::finishTravel(placeId);
        PlayerData::resetTravel(placeId);
    }
    return true;
}

void TravelView::afterClaim(int placeId) {
    const PlayerTravelPlace* s = PlayerData::getPlaceDataById(placeId);
    const TravelPlaceData* d = GameData::m_travelPlaceDatas.find(placeId);
    // The journey ended with this claim: the next one needs a new traveller.
    if (s && s->isEmpty()) m_curSelectCatId = -1;
    // Another place may be on show by the time of the claim; its page is left alone, though an
    // ended journey has already cleared the chosen cat.
    if (!m_leftPanel || placeId != m_curPlaceId || !s || !d) return;
    if (s->isEmpty())
        setText(at(m_leftPanel.get(), "txt_des2"),
                msg("key_adventure_progress", {std::to_string(s->m_round), std::to_string(d->m_needNum)}));
    updateStartPanel();
    updateBoxPanel(true);
}
