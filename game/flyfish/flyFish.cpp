/*
 * Runs the flying bonus as a cycle of waiting, crossing and, after a tap, a dialog. onUpdate adds
 * up m_timing while mayFly agrees and calls startFlight once m_delta is reached. From then on
 * m_isShow stops the count until reset, where an untapped flight, a dialog that closed or failed
 * to open, and a lost tween or dialog all end. reset also draws the next wait from DELTA. Two bus
 * messages act on the same pair, m_timing and m_delta, to bring the next flight closer.
 */
#include "game/flyfish/flyFish.h"

#include <algorithm>

#include "data/config/FlyFishGoinData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/ui/UIManager.h"
#include "game/flow/GameManager.h"
#include "game/flyfish/FlyCatView.h"
#include "game/flyfish/FlyFishReduceType.h"

using zorv::BroadcastCenter;
using zorv::Global;
using zorv::Common::FlyFishReduceType;
using zorv::Common::GameData;
using zorv::Common::ItemType;

namespace {

// The row whose wait applies when the best cat has none.
constexpr int kFallbackRow = 5;

} // namespace

flyFish* flyFish::addFlyFishBtn(engine::GameObject* canvas, ItemType /*type*/) {
    engine::GameObject* o = engine::Resources::instantiate(PREFAB, canvas);
    if (!o) {
        engine::Log::error(std::string("flyFish: cannot load \"") + PREFAB + "\"");
        return nullptr;
    }
    o->transform().setLocalScale({1, 1, 1});
    return o->getComponent<flyFish>();
}

// Has a side effect: reading the wait uses up the isWatchAdReset flag. Call it once per wait, as
// onStart and reset do, or the short wait is lost.
float flyFish::DELTA() {
    if (Global::isWatchAdReset) {
        Global::isWatchAdReset = false;
        return static_cast<float>(Global::MIN_FLYFISH_CD);
    }
    const zorv::Common::FlyFishGoinData* row = GameData::m_flyFishDatas.find(PlayerDataBase::CurOpenedCatId());
    if (!row) row = GameData::m_flyFishDatas.find(kFallbackRow);
    if (!row) {
        engine::Log::warning("flyFish: the flying-gift table has no row for the best cat nor row 5");
        return static_cast<float>(Global::MIN_FLYFISH_CD);
    }
    return static_cast<float>(row->m_cd);
}

// The order matters: setClickType needs m_button, and placeAtStart needs the startx that measure
// works out.
void flyFish::onStart() {
    m_button = engine::Handle(gameObject().getComponent<engine::Button>());
    setClickType(zorv::Common::ITEM_NONE);
    measure();
    placeAtStart();
    m_delta = DELTA();
    m_busListeners.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_REFRESH_FLYTIME, this, &flyFish::refreshRemainTime));
    m_busListeners.push_back(
        BroadcastCenter::connect(GameData::BROADCAST_REFRESH_FISH, this, &flyFish::refreshFishNow));
}

// A false answer only holds the count where it is; the time already waited is kept. With no
// GameManager the game counts as not paused.
bool flyFish::mayFly() {
    if (zorv::UI::UIManager::m_maxCanvasSortLayer != 1) return false;
    if (GameManager* gm = GameManager::s_Instance(); gm && gm->m_curState == zorv::GameState_pause) return false;
    return PlayerData::isTeachCompleted(zorv::Common::step_rewardPool);
}

void flyFish::onUpdate(float dt) {
    if (m_isShow) {
        // A shown fish must come back: a flight whose tween died without ending
        // (killed from elsewhere) and a dialog gone without its close reaching us
        // would otherwise stop the bonus for the screen's whole life.
        const bool flightLost = m_flying && !engine::Tween::isTweening(gameObject().transform());
        const bool dialogLost = m_dialogOpened && !m_dialog;
        if (flightLost || dialogLost) reset();
        return;
    }
    if (!mayFly()) return;
    m_timing += dt;
    if (m_timing >= m_delta) startFlight();
}

// Both ends lie where the fish is just outside the canvas, plus the margin. A canvas 1000 wide and
// a fish 200 wide give half = 600, so it flies from -650 to 650. Without an image or canvas the
// width counts as 0 and the path shrinks to the fish's own width plus margins.
void flyFish::measure() {
    float canvasWidth = 0;
    if (auto* image = gameObject().getComponent<engine::Image>())
        if (engine::Canvas* canvas = image->canvas()) canvasWidth = canvas->rectTransform().rect().width;
    const float ownWidth = engine::RectTransform::of(gameObject())->rect().width;
    const float half = (canvasWidth + ownWidth) / 2;
    startx = -half - OUTSIDE_MARGIN;
    endx = half + OUTSIDE_MARGIN;
}

void flyFish::startFlight() {
    measure(); // the canvas may have been rescaled since the start
    m_isShow = true;
    m_flying = true;
    placeAtStart();
    // The tween's callback holds a handle, not a bare pointer, so it does nothing if the fish is
    // gone by then.
    engine::Handle<flyFish> self(this);
    engine::Tween::localMoveX(gameObject().transform(), endx, FLY_SECONDS)
        .setEase(engine::Ease::Linear)
        .onComplete([self] {
            if (flyFish* fish = self.get()) fish->reset();
        });
}

void flyFish::placeAtStart() { gameObject().transform().setLocalPosition({startx, 0, 0}); }

void flyFish::keyClick(ItemType type) {
    if (!m_flying) return; // the button is off screen between flights
    // Stopping the tween and clearing m_flying go together: with m_flying still set, onUpdate
    // would take the flight for lost and reset the fish under its open dialog. m_isShow stays
    // true, so no waiting time builds up meanwhile.
    engine::Tween::killTweensOf(gameObject().transform());
    m_flying = false;
    placeAtStart();
    FlyCatView* view = FlyCatView::getView(type);
    if (!view) { // nothing opened: wait for the next flight
        reset();
        return;
    }
    m_dialog = engine::Handle(view);
    m_dialogOpened = true;
    engine::Handle<flyFish> self(this);
    view->addExitListener([self](zorv::UI::BaseUI*) {
        // Once: the fish may have noticed the dialog gone already.
        if (flyFish* fish = self.get(); fish && fish->m_dialogOpened) fish->reset();
    });
}

// Clearing m_dialogOpened also disarms the exit listener from keyClick, so a dialog that closes
// later cannot restart a wait already running.
void flyFish::reset() {
    if (m_flying) engine::Tween::killTweensOf(gameObject().transform());
    m_flying = false;
    m_dialogOpened = false;
    m_dialog = {};
    placeAtStart();
    m_delta = DELTA();
    m_isShow = false;
    m_timing = 0;
    Global::buyCat = false;
    Global::clickCage = false;
    Global::isWatchAd = false;
}

void flyFish::refreshRemainTime(const std::string& /*key*/, zorv::DataBundle* db) {
    const int type = db ? db->getValue("type", -1) : -1;
    const auto minCd = static_cast<float>(Global::MIN_FLYFISH_CD);
    // A wait at or below the minimum is left alone, so type_fixed cannot lengthen it. A missing
    // bundle or type reads as -1, which is type_none.
    if (type == static_cast<int>(FlyFishReduceType::type_none) || m_delta <= minCd) return;
    if (type == static_cast<int>(FlyFishReduceType::type_fixed)) {
        m_delta = minCd;
    } else if (type == static_cast<int>(FlyFishReduceType::type_reduce)) {
        // With a minimum of 30 and a cut of 20, a wait of 90 becomes 70, and one of 40 stops at
        // 30. m_timing is untouched, so time already waited still counts.
        m_delta = std::max(m_delta - static_cast<float>(Global::REDUCE_FLYFISH_CD), minCd);
    }
}

void flyFish::refreshFishNow(const std::string& /*key*/, zorv::DataBundle* db) {
    const int type = db ? db->getValue("type", -1) : -1;
    // Fills the wait instead of starting the flight, so onUpdate still asks mayFly first. While a
    // fish is shown this has no lasting effect, since reset puts m_timing back to 0.
    m_timing = m_delta;
    setClickType(static_cast<ItemType>(type));
}

void flyFish::setClickType(ItemType type) {
    engine::Button* button = m_button.get();
    if (!button) {
        engine::Log::error("flyFish: the fish has no button");
        return;
    }
    // The old listener must go first, or one tap would call keyClick once for each type set so
    // far.
    button->onClick().removeAllListeners();
    button->onClick().addListener([this, type] { keyClick(type); });
}
