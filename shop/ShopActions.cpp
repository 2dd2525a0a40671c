/*
 * Checks and carries out the shops' purchases, claims and draws on the static player data, keeping
 * no state of its own between calls. An action runs its check first, then any step that can still
 * fail, such as placing a cat or drawing a sector, and only then charges or records, so a late
 * refusal costs the player nothing. Price and row lookups are shared by check and action, so both
 * judge the same offer. Waits are measured from stored times of the last use, which are renewed
 * only on success.
 */
#include "shop/ShopActions.h"

#include <algorithm>

#include "data/config/BaseData.h"
#include "data/config/CatData.h"
#include "data/config/CubeShopData.h"
#include "data/config/DailySign.h"
#include "data/config/DecorationSkilData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/Prop.h"
#include "data/player/CoolDown.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerPrefs.h"
#include "engine/clock.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/MobileMethd.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "game/board/CatCompoundManager.h"
#include "game/board/ICatCompoundManager.h"
#include "game/flyfish/FlyFishReduceType.h"
#include "shop/CapsuleDraw.h"
#include "shop/ShopViewCells.h"
#include "shop/turntableView.h"

using namespace zorv::Common;
using zorv::Global;

namespace shopactions {

namespace {

// buyProp adds stock under the row's m_id, while buyCat spends it under this constant; the two
// meet only while the coupon's id equals its type.
constexpr int kDiscountProp = Prop_type_catDiscount; // the discount prop's id is its type
// A factor on the price, not an amount taken off: a cat at 1000 gold costs 500.
constexpr double kCatDiscount = 0.5;
// 24 hours counted from the last coupon purchase, not a calendar day.
constexpr double kDiscountCouponSeconds = 86400;

ActionResult refused(Refusal why) { return ActionResult::refused(why); }

// Pay type 1 means diamonds; any other value is reported as gold.
Refusal shortOf(int payType) {
    return payType == 1 ? Refusal::Refusal_notEnoughDiamonds : Refusal::Refusal_notEnoughGold;
}

void broadcastRackAndMoney() {
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
}

// The cat on the board, in an opened slot; false when the board cannot take it.
bool placeCat(int catId) {
    // The cast reaches AddCatToRack on the concrete manager. A missing manager also casts to null,
    // so callers see the same false as for a board that refuses the cat.
    auto* manager = dynamic_cast<CatCompoundManager*>(ICatCompoundManager::Instance());
    return manager && manager->AddCatToRack(catId, false);
}

// The offer's row and what it sells; both null when the offer is not on today's list.
struct CubeOffer {
    const CubeShopData* row = nullptr;
    const Prop* prop = nullptr;
    const DecorationSkilData* skin = nullptr;
};

// At most one of prop and skin is set, as a row has one reward type. The row can be found while
// both stay null, when the reward is of another type or missing from its table, so callers must
// test prop and skin and not just row.
CubeOffer cubeOffer(int offer) {
    const auto& list = PlayerData::m_cubeShopItemList;
    if (offer < 0 || static_cast<std::size_t>(offer) >= list.size()) return {};
    CubeOffer o;
    o.row = GameData::m_cubeShopData.find(list[static_cast<std::size_t>(offer)].m_id);
    if (!o.row) return {};
    if (o.row->m_rewardType == ITEM_DAOJU) o.prop = BaseData::m_props.find(o.row->m_rewardId);
    if (o.row->m_rewardType == ITEM_SKIN) o.skin = GameData::m_decorationSkinDatas.find(o.row->m_rewardId);
    return o;
}

} // namespace

// ---- Cat shop ----

double catPrice(int catIdx) {
    const double price = PlayerData::getBuyPrice(catIdx);
    return Global::m_isUseDiscount ? price * kCatDiscount : price;
}

namespace {

// Used by both canBuyCat and buyCat, so the amount tested against the purse is worked out the same
// way as the amount taken.
double catCharge(int catIdx, CatBuyKind kind) { return kind == CatBuyKind::CatBuyKind_tutorial ? 0 : catPrice(catIdx); }

} // namespace

ActionResult canBuyCat(int catIdx, CatBuyKind kind) {
    // A row no table has would cost nothing: a forged index, not a free cat.
    if (!BaseData::m_catDatas.find(catIdx)) return refused(Refusal::Refusal_unknownItem);
    // Tested before the gold, so a player with a full board and too little gold is told about the
    // board.
    if (!PlayerDataBase::hasEmptyCatRack()) return refused(Refusal::Refusal_boardFull);
    const double charge = catCharge(catIdx, kind);
    // The button may be stale (gold spent elsewhere since the list was drawn):
    // a buy the purse cannot cover is refused, never charged into the red.
    if (PlayerData::Gold() < charge) return refused(Refusal::Refusal_notEnoughGold);
    return ActionResult::done();
}

ActionResult buyCat(int catIdx, CatBuyKind kind) {
    if (ActionResult q = canBuyCat(catIdx, kind); !q) return q;
    // Fixed before anything changes: addBuyNum below raises the cat's price and the discount may
    // switch off, and the player must pay what was just checked.
    const double charge = catCharge(catIdx, kind);
    // Placing can fail even after the check passed, so it comes before experience, gold and coupon
    // are touched.
    if (!placeCat(catIdx)) return refused(Refusal::Refusal_boardFull);
    grantCatExp(catIdx);
    // Gold is read here, after grantCatExp, so any change made to it by then is kept and not
    // overwritten by an older figure.
    PlayerData::setGold(PlayerData::Gold() - charge);
    // Each cat uses up one coupon. With two left, the first buy leaves one and the discount stays
    // on; the second leaves none and clears the flag, so the next catPrice is the full one.
    if (Global::m_isUseDiscount) {
        PlayerData::addProp(kDiscountProp, -1);
        if (PlayerData::getPropNum(kDiscountProp) <= 0) Global::m_isUseDiscount = false;
    }
    PlayerData::addBuyNum(catIdx);
    broadcastRackAndMoney();
    // The flag lets the broadcast out for the first purchase only; later buys skip it for as long
    // as the flag stays set.
    if (!Global::buyCat) {
        Global::buyCat = true;
        zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
        db->setValue("type", static_cast<int>(FlyFishReduceType::type_reduce));
        zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_REFRESH_FLYTIME, db);
    }
    // Comes last, so the cat is already paid for, counted and announced before a merge can use it
    // up.
    autoCompoundIfRunning();
    return ActionResult::done();
}

ActionResult canTakeFreeCat(int catId) {
    // A negative id stands for no cat on offer.
    if (catId < 0) return refused(Refusal::Refusal_nothingToClaim);
    if (!PlayerDataBase::hasEmptyCatRack()) return refused(Refusal::Refusal_boardFull);
    return ActionResult::done();
}

ActionResult takeFreeCat(int catId) {
    if (ActionResult q = canTakeFreeCat(catId); !q) return q;
    if (!placeCat(catId)) return refused(Refusal::Refusal_boardFull);
    grantCatExp(catId);
    // Counting the free cat raises the price of the next paid one of its kind, as a purchase
    // would.
    PlayerData::addBuyNum(catId);
    broadcastRackAndMoney();
    autoCompoundIfRunning();
    // The clock restarts only once the cat is on the board, so a full board does not cost the
    // player the offer. The time goes to the preferences as text under its own key, in addition to
    // the player's save file.
    PlayerData::m_freeCatTime = engine::Clock::now();
    engine::Prefs::setString(PlayerPrefs::kFreeCatTime, PlayerData::m_freeCatTime.toText());
    engine::Prefs::save();
    PlayerData::saveToFile();
    return ActionResult::done();
}

// The setting is in hours and CoolDown works in seconds: a setting of 4 gives a wait of 14400.
double freeCageSecondsLeft(const engine::DateTime& now) {
    return CoolDown::left(PlayerData::m_lastGetFreeCageTime, Global::m_GetFreeCageHour * 3600.0, now);
}

// The comparison is strict: with a wait of 14400 s, exactly 14400 elapsed is still refused.
ActionResult canGetFreeCage(const engine::DateTime& now) {
    // Only once the wait is over, not at its last moment.
    if (!(CoolDown::elapsed(PlayerData::m_lastGetFreeCageTime, now) > Global::m_GetFreeCageHour * 3600.0))
        return refused(Refusal::Refusal_coolDown);
    if (!PlayerDataBase::hasEmptyCatRack()) return refused(Refusal::Refusal_boardFull);
    return ActionResult::done();
}

ActionResult getFreeCage(const engine::DateTime& now) {
    if (ActionResult q = canGetFreeCage(now); !q) return q;
    ICatCompoundManager* manager = ICatCompoundManager::Instance();
    // A missing manager and a box that cannot be placed both count as a full board, and the wait
    // is not restarted, so the player can try again once there is room.
    if (!manager || !manager->AddRewardBoxRandom()) return refused(Refusal::Refusal_boardFull);
    PlayerData::setFreeCageTime(now);
    return ActionResult::done();
}

void grantCatExp(int catId) {
    // Kept from before addExp to detect a level-up. Gaining several levels at once still opens a
    // single dialog, and an unknown cat adds no experience.
    const int level = PlayerData::Level();
    if (const CatData* cat = BaseData::m_catDatas.find(catId)) PlayerData::addExp(cat->m_addExp);
    if (PlayerData::Level() > level) {
        zorv::UI::UIManager::LoadDialg(zorv::ui_view_AddLevel, nullptr);
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_CatRack);
    }
}

void autoCompoundIfRunning() {
    // Either source is enough to merge: the running buff or time left in m_autoCompundTime. The
    // function returns only when both are absent.
    if (!PlayerData::existPropBuf(Prop_type_autoComp) && PlayerData::m_autoCompundTime <= 0) return;
    if (ICatCompoundManager* manager = ICatCompoundManager::Instance()) manager->AutoCompound();
}

// ---- Shop props ----

double discountCouponSecondsLeft(const engine::DateTime& now) {
    return CoolDown::left(PlayerData::m_lastDiscountTime, kDiscountCouponSeconds, now);
}

ActionResult canBuyProp(int propId, const engine::DateTime& now) {
    const Prop* p = BaseData::m_props.find(propId);
    if (!p) return refused(Refusal::Refusal_unknownItem);
    // Money is tested before the coupon's wait, so a player who fails both is told about the
    // money.
    if (!shopcells::canAfford(p->m_payType, p->m_price)) return refused(shortOf(p->m_payType));
    if (p->m_type == Prop_type_catDiscount &&
        discountCouponSecondsLeft(now) > 0)
        return refused(Refusal::Refusal_coolDown);
    return ActionResult::done();
}

ActionResult buyProp(int propId, const engine::DateTime& now) {
    if (ActionResult q = canBuyProp(propId, now); !q) return q;
    // Dereferenced without a test because canBuyProp has just found this row.
    const Prop& p = *BaseData::m_props.find(propId);
    PlayerData::addProp(p.m_id, 1);
    MobileMethd::onPurchase(propTypeName(p.m_type), 1, static_cast<float>(p.m_price));
    shopcells::pay(p.m_payType, p.m_price);
    // Only the coupon has a wait, so other props leave the time alone. It is set before saveToFile
    // so that the save comes after the grant, the payment and the new wait.
    if (p.m_type == Prop_type_catDiscount) PlayerData::m_lastDiscountTime = now;
    PlayerData::saveToFile();
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    return ActionResult::done();
}

// ---- Cube shop ----

ActionResult canBuyCubeOffer(int offer) {
    const CubeOffer o = cubeOffer(offer);
    if (!o.prop && !o.skin) return refused(Refusal::Refusal_unknownItem);
    // The sold-out and ownership tests cover skins only. A booster passes even when its m_hasBuy
    // is set, so it can be bought again for as long as the cubes last.
    if (o.skin) {
        if (PlayerData::m_cubeShopItemList[static_cast<std::size_t>(offer)].m_hasBuy)
            return refused(Refusal::Refusal_soldOut);
        if (PlayerData::checkDecorationSkin(o.skin->m_id)) return refused(Refusal::Refusal_alreadyOwned);
    }
    // The row cannot be null here, since cubeOffer sets prop or skin only after finding it.
    if (PlayerData::Chuck() < o.row->m_cost) return refused(Refusal::Refusal_notEnoughCubes);
    return ActionResult::done();
}

ActionResult buyCubeOffer(int offer) {
    if (ActionResult q = canBuyCubeOffer(offer); !q) return q;
    const CubeOffer o = cubeOffer(offer);
    PlayerData::setChuck(PlayerData::Chuck() - o.row->m_cost);
    // The check guarantees that one of the two is set, so without a prop the skin is there.
    if (o.prop) PlayerData::addProp(o.prop->m_id, 1);
    else PlayerData::addDecorationSkin(o.skin->m_id);
    PlayerData::m_cubeShopItemList[static_cast<std::size_t>(offer)].m_hasBuy = true;
    PlayerData::saveToFile();
    return ActionResult::done();
}

// ---- Daily sign-in ----

const DailySign* dailySignRow(int day) {
    // Looked up in two steps: the player's DailySignNum picks the group, then day picks the row
    // inside it. Either may be missing, which gives null.
    const auto* group = GameData::m_dailySignData.find(PlayerData::DailySignNum());
    return group ? group->find(day) : nullptr;
}

ActionResult canClaimDailySign() {
    // One claim a day, whatever reaches the screen's handler (a second tap, a stale button).
    if (PlayerData::isGetDailySignRew()) return refused(Refusal::Refusal_nothingToClaim);
    // A day without a row is refused here, before claimDailySign marks it as claimed; that action
    // relies on this when it dereferences the row.
    if (!dailySignRow(PlayerData::CurDailySignDay())) return refused(Refusal::Refusal_unknownItem);
    return ActionResult::done();
}

ActionResult claimDailySign() {
    if (ActionResult q = canClaimDailySign(); !q) return q;
    const int bundle = dailySignRow(PlayerData::CurDailySignDay())->m_rewardId;
    // Marked before the grant, so another claim arriving while the reward is being given out is
    // already refused.
    PlayerData::setIsGetDailySignRew(true);
    PlayerData::addItemByIdx(bundle, true, false);
    return ActionResult::done();
}

// ---- Lucky wheel ----

ActionResult canSpinWheel() {
    // Tested before the wait, so after the day's last spin the player hears of the limit and not
    // of a countdown that would not help.
    if (!turntableView::underDailyLimit()) return refused(Refusal::Refusal_dailyLimit);
    if (turntableView::secondsToNextSpin() > 0) return refused(Refusal::Refusal_coolDown);
    return ActionResult::done();
}

ActionResult spinWheel(const std::vector<choujiang>& sectors, int* sector) {
    if (ActionResult q = canSpinWheel(); !q) return q;
    // The draw comes before the counting: a negative index returns with the spin count and last
    // time unchanged, and *sector is not written. The pointer may be null when the caller does not
    // need the index.
    const int drawn = turntableView::sectorFor(sectors, engine::Random::range(0.0f, 100.0f));
    if (drawn < 0) return refused(Refusal::Refusal_soldOut);
    PlayerData::m_curRotateNum += 1;
    PlayerData::setLastRotateTime(engine::Clock::now());
    if (sector) *sector = drawn;
    return ActionResult::done();
}

// ---- Capsule machine ----

ActionResult canDrawLow(const CapsuleDraw& machine, const engine::DateTime& now) {
    switch (machine.lowState(now)) {
    case CapsuleDraw::LowState::LowState_ready: return ActionResult::done();
    case CapsuleDraw::LowState::LowState_waiting: return refused(Refusal::Refusal_coolDown);
    // This state has two causes, told apart below: the day's draws have reached REWARD_NUMS_MAX,
    // or the machine has nothing to give.
    case CapsuleDraw::LowState::LowState_full: break;
    }
    return refused(PlayerData::m_rewardNums >= Global::REWARD_NUMS_MAX ? Refusal::Refusal_dailyLimit
                                                                      : Refusal::Refusal_soldOut);
}

ActionResult canDrawHigh(const CapsuleDraw& machine, CapsuleDraw::HighDraw draw) {
    // An empty machine is reported before the price is looked at, so nobody is sent to find
    // diamonds for a draw that cannot happen.
    if (machine.highDataList.empty()) return refused(Refusal::Refusal_soldOut);
    if (PlayerData::Diamond() < CapsuleDraw::highPrice(draw)) return refused(Refusal::Refusal_notEnoughDiamonds);
    return ActionResult::done();
}

// Takes payment only: the machine is const here and yields no prize, so the caller must go on to
// draw when the result is done, using the same draw kind that set the price.
ActionResult payHighDraw(const CapsuleDraw& machine, CapsuleDraw::HighDraw draw) {
    if (ActionResult q = canDrawHigh(machine, draw); !q) return q;
    PlayerData::setDiamond(PlayerData::Diamond() - CapsuleDraw::highPrice(draw));
    return ActionResult::done();
}

} // namespace shopactions
