/*
 * Runs the lucky wheel, from the rewarded video to the granted prize. keyRotate checks the limits
 * and asks for a video, onAdsCallback starts the spin, and shopactions::spinWheel checks again and
 * chooses the sector before the pointer moves, so the animation only shows a result already fixed.
 * m_prizePending marks the time between draw and grant; whichever of getRewardByRotate and
 * onDestroyed comes first clears it and pays. If the wheel closes before the video ends,
 * spinWithoutWheel does the draw and grant instead.
 */
#include "framework/ui/NodeHelpers.h"
#include "shop/turntableView.h"

#include <cmath>
#include <cstdio>

#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/ItemData.h"
#include "data/player/CoolDown.h"
#include "data/player/PlayerData.h"
#include "dialogs/RefusalNotice.h"
#include "dialogs/WaringView.h"
#include "engine/clock.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/VideoRequest.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "shop/ShopActions.h"

using zorv::Global;
using zorv::Common::GameData;
using zorv::Common::ItemData;

namespace {

constexpr float kTurnSeconds = 2.0f;
// Must stay a multiple of 360, or the pointer would stop outside the slice of the drawn sector.
constexpr float kFullTurns = 720.0f;

} // namespace

// The value bands join without gaps from 0 to 100, so for a uniform draw each width is a chance in
// percent: 2, 18, 27, 6, 8, 4, 23 and 12. The slices are all 45 degrees and say nothing about the
// chances. A changed band must keep its neighbours joined.
std::vector<choujiang> turntableView::defaultSectors() {
    return {{0, 45, 0, 2, 35},      {45, 90, 2, 20, 36},    {90, 135, 20, 47, 32},  {135, 180, 47, 53, 35},
            {180, 225, 53, 61, 34}, {225, 270, 61, 65, 33}, {270, 315, 65, 88, 35}, {315, 360, 88, 100, 37}};
}

int turntableView::sectorFor(const std::vector<choujiang>& sectors, float r) {
    const int n = static_cast<int>(sectors.size());
    // Upper ends belong to their band: 47 falls in (20, 47], index 2, and not in the band that
    // starts at 47.
    for (int i = 0; i < n; ++i)
        if (sectors[i].m_minVal < r && r <= sectors[i].m_maxVal) return i;
    // Reached by a draw on an open lower end that no other band closes. With the default sectors
    // that is 0, which selects index 0.
    for (int i = 0; i < n; ++i)
        if (sectors[i].m_minVal == r && sectors[i].m_maxVal > r) return i;
    if (n == 0) return -1;
    engine::Log::warning("turntableView: no sector holds the draw " + std::to_string(r) + "; one is taken at random");
    return engine::Random::range(0, n);
}

std::string turntableView::getTimeStr(engine::DateTime time1, engine::DateTime time2) {
    double span = time1.secondsSince(time2);
    // Written as a negation so that a span that is not a number also becomes zero.
    if (!(span > 0)) span = 0;
    const long long whole = static_cast<long long>(std::floor(span));
    // Hours wrap at 24 and days are not shown: 3725 seconds give "01:02:05", and 90061 seconds
    // give "01:01:01".
    const int h = static_cast<int>((whole / 3600) % 24);
    const int m = static_cast<int>((whole / 60) % 60);
    const int s = static_cast<int>(whole % 60);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

bool turntableView::underDailyLimit() { return PlayerData::m_curRotateNum < Global::m_turntableNum; }

bool turntableView::canSpinNow() { return shopactions::canSpinWheel().ok; }

double turntableView::secondsToNextSpin() {
    // A clock set back past the last spin: the wait starts again now, so it
    // is never longer than one full wait (kept at the next save).
    return CoolDown::left(PlayerData::m_lastRotateTime, Global::m_turntableMinute * 60.0, engine::Clock::now());
}

// Describes only the first reward of the bundle. An unknown id or a bundle without amounts gives
// an empty label.
std::string turntableView::rewardLabel(int itemId) {
    const ItemData* b = GameData::m_itemData.find(itemId);
    if (!b || b->m_RewNum.empty()) return "";
    const int amount = b->m_RewNum[0];
    const auto kind = b->m_RewType.empty() ? zorv::Common::ITEM_NONE : b->m_RewType[0];
    // For these two kinds the stored amount is a factor, not the prize itself, so the label is
    // worked out from the player's present state and shortened with a unit.
    if (kind == zorv::Common::ITEM_MONEY_HOUR)
        return GameBaseConfig::getNumberWithUnit(PlayerData::getAllCatProduct() * amount);
    if (kind == zorv::Common::ITEM_HEARTMONEY)
        return GameBaseConfig::getNumberWithUnit(PlayerData::loveOfSeconds(amount));
    return std::to_string(amount);
}

void turntableView::onStart() {
    BaseUI::onStart();
    engine::GameObject* first = gameObject().childCount() ? gameObject().child(0) : nullptr;
    engine::GameObject* inner = first && first->childCount() ? first->child(0) : nullptr;
    m_root = engine::Handle(inner ? inner->find("root") : nullptr);
    engine::GameObject* root = m_root.get();
    // Without the root neither the buttons nor the sectors are set up, and onUpdate returns early
    // on the same empty handle.
    if (!root) {
        engine::Log::error("turntableView: the dialog has no node \"root\"");
        return;
    }
    registButtonEvent(root, "closeBtn", [this] { keyExit(); });
    registButtonEvent(root, "startBtn", [this] { keyRotate(); });
    m_rotateGm = engine::Handle(root->find("zhizhen"));
    // Must be filled before refreshRewUI, which takes the sector labels from it.
    random = defaultSectors();
    refreshRewUI();
}

void turntableView::refreshRewUI() {
    engine::GameObject* rotate = m_root ? m_root->find("rotate") : nullptr;
    if (!rotate) return;
    // Sector i belongs to child i, so the order of the nodes must match the order of the sectors.
    // The loop stops at the shorter of the two, and the label is the first child of each node.
    for (std::size_t i = 0; i < random.size() && i < rotate->childCount(); ++i) {
        engine::GameObject* sector = rotate->child(i);
        if (!sector || sector->childCount() == 0) continue;
        if (auto* text = sector->child(0)->getComponent<engine::Text>())
            text->setText(rewardLabel(random[i].m_rewardItem));
    }
}

void turntableView::keyRotate() {
    if (m_prizePending) return; // the wheel is turning
    // The button is hidden outside the limits; a call that still comes is refused.
    if (const ActionResult q = shopactions::canSpinWheel(); !q) {
        refusalnotice::showRefusal(*this, q);
        return;
    }
    // The view is passed as a handle because it may be closed during the video; the second
    // callback serves that case and needs no view.
    zorv::requestVideoFor(
        engine::Handle<turntableView>(this),
        [](turntableView& view, bool ok, const std::string& label) { view.onAdsCallback(ok, label); },
        [](bool ok) {
            if (ok)
                spinWithoutWheel();
            else
                WaringView::showMsgByKey("key_adsFailed");
        });
    zorv::Common::MobileMethd::onEvent("ads_spin", "param,1");
}

void turntableView::onAdsCallback(bool issuccess, const std::string& /*paltom*/) {
    // Cleared before the result is handled, so the finished video leaves no callback behind.
    zorv::AdsScript::mVideoCallback = nullptr;
    if (issuccess)
        startRotate();
    else
        WaringView::showMsgByKey("key_adsFailed");
}

void turntableView::startRotate() {
    if (m_prizePending) return; // one prize per spin
    int sector = -1;
    // The limits are checked a second time here, as they may have changed while the video played.
    // On success sector holds a valid index into random.
    if (const ActionResult q = shopactions::spinWheel(random, &sector); !q) {
        if (q.reason == Refusal::Refusal_soldOut) {
            engine::Log::error("turntableView: the wheel has no sectors");
            return;
        }
        engine::Log::warning(std::string("turntableView: no spin is left now; the spin is refused: ") +
                             refusalName(q.reason));
        refusalnotice::showRefusal(*this, q);
        return;
    }
    m_curReward = sector;
    // Set before the animation starts, so that closing the dialog in mid-turn still pays the
    // prize.
    m_prizePending = true;
    const choujiang& s = random[static_cast<std::size_t>(sector)];
    // Picks a random angle within the slice. Sector 2 covers 90 to 135 degrees, so z lies between
    // 810 and 855, which is two full turns and then a stop inside that slice.
    const float z = engine::Random::range(s.minAngle, s.maxAngle) + kFullTurns;
    engine::GameObject* pointer = m_rotateGm.get();
    // With no pointer to turn, no animation would ever report its end, so the prize is granted
    // right away.
    if (!pointer) {
        getRewardByRotate();
        return;
    }
    // Back to zero first, so each spin covers the same two turns plus the slice, wherever the last
    // one stopped.
    pointer->transform().setLocalRotationZ(0);
    engine::Handle<turntableView> self(this);
    engine::Tween::localRotateZ(pointer->transform(), z, kTurnSeconds, engine::RotateMode::FastBeyond360)
        .onComplete([self] {
            // The handle is empty if the dialog was destroyed before the turn ended; onDestroyed
            // has then paid the prize.
            if (turntableView* view = self.get()) view->getRewardByRotate();
        });
}

void turntableView::getRewardByRotate() {
    if (!m_prizePending || m_curReward < 0 || m_curReward >= static_cast<int>(random.size())) return;
    // Cleared before the grant, so that a further call, or the closing of the dialog, cannot pay
    // the same prize again.
    m_prizePending = false;
    PlayerData::addItemByIdx(random[static_cast<std::size_t>(m_curReward)].m_rewardItem, true, true);
}

void turntableView::onDestroyed() {
    // Closed while the pointer turned: the counted spin still pays, without the popup.
    if (m_prizePending && m_curReward >= 0 && m_curReward < static_cast<int>(random.size())) {
        m_prizePending = false;
        PlayerData::addItemByIdx(random[static_cast<std::size_t>(m_curReward)].m_rewardItem, false, true);
    }
    BaseUI::onDestroyed();
}

void turntableView::onUpdate(float /*dt*/) {
    engine::GameObject* root = m_root.get();
    if (!root) return;
    engine::GameObject* end = root->find("endRotate");
    // Checked before the wait: once the day's spins are used up, a countdown would promise a spin
    // that is not coming, so the "max" note is shown instead.
    if (!underDailyLimit()) {
        zorv::UI::show(root, "startBtn", false);
        if (end) end->setActive(true);
        zorv::UI::show(end, "timeTxt", false);
        zorv::UI::show(end, "max", true);
        return;
    }
    if (secondsToNextSpin() > 0) {
        zorv::UI::show(root, "startBtn", false);
        if (end) end->setActive(true);
        zorv::UI::show(end, "timeTxt", true);
        zorv::UI::show(end, "max", false);
        engine::GameObject* t = end ? end->find("timeTxt") : nullptr;
        // getTimeStr takes two points in time, so the remaining seconds are added to the present
        // and the difference is formatted.
        if (auto* text = t ? t->getComponent<engine::Text>() : nullptr)
            text->setText(getTimeStr(engine::Clock::now().addSeconds(secondsToNextSpin()), engine::Clock::now()));
        return;
    }
    zorv::UI::show(root, "startBtn", true);
    if (end) end->setActive(false);
}

void turntableView::keyExit() {
    zorv::AudioManager::playAudio("click_normal");
    // May be pressed while the pointer turns; the pending prize is then paid in onDestroyed.
    zorv::UI::UIManager::DestoryView(this);
}

void spinWithoutWheel() {
    // There is no dialog to take the sectors from, so the default ones are used, the same that
    // onStart gives the wheel.
    const std::vector<choujiang> sectors = turntableView::defaultSectors();
    int sector = -1;
    if (const ActionResult q = shopactions::spinWheel(sectors, &sector); !q) {
        if (q.reason != Refusal::Refusal_soldOut)
            engine::Log::warning("turntableView: no spin is left now; the late video pays nothing");
        // A refused spin ends here without a notice to the player, and nothing is granted.
        return;
    }
    // No pointer has to finish turning, so the prize follows the draw directly and m_prizePending
    // is not involved.
    PlayerData::addItemByIdx(sectors[static_cast<std::size_t>(sector)].m_rewardItem, true, true);
}
