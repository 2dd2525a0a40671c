#include "shop/PurchaseService.h"

#include <algorithm>
#include <string>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/RechargeData.h"
#include "data/player/PlayerData.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/MobileMethd.h"
#include "shop/ShopView.h"
#include "story/WaringView.h"

using zorv::Common::MobileMethd;
using zorv::Common::PlayerPendingPayment;
using zorv::Common::RechargeData;

namespace {

void announce(int shopId, bool success, int diamonds) {
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("success", success);
    db->setValue("shopid", shopId);
    db->setValue("diamonds", diamonds);
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_PauchesComplete, db);
}

// A grant with no shop open (a late answer, the store's delivery at a start)
// has no burst to show it: a message box says what came.
void tellArrived(int diamonds) {
    std::string text = zorv::Common::GameData::getMsgByKey("key_pay_arrived");
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(diamonds));
    if (WaringView* box = WaringView::showMsgByKey("key_pay_arrived")) box->m_contentText = text;
}

} // namespace

void PurchaseService::start() {
    const auto& pending = PlayerData::m_pendingPayments;
    if (pending.empty()) return;
    std::string packs;
    for (const PlayerPendingPayment& p : pending) packs += (packs.empty() ? "" : ", ") + std::to_string(p.m_packId);
    engine::Log::info("purchases: " + std::to_string(pending.size()) +
                      " payment(s) still wait for the store's answer (packs " + packs + ")");
}

int PurchaseService::pendingFor(int packId) {
    return static_cast<int>(std::count_if(PlayerData::m_pendingPayments.begin(), PlayerData::m_pendingPayments.end(),
                                          [packId](const PlayerPendingPayment& p) { return p.m_packId == packId; }));
}

bool PurchaseService::buy(const RechargeData& pack) {
    auto& pending = PlayerData::m_pendingPayments;
    const int id = PlayerData::m_nextPaymentId++;
    pending.emplace_back(id, pack.m_id);
    if (!PlayerData::saveToFile()) {
        // Unrecorded, a payment could be lost with the next restart: do not take it.
        std::erase_if(pending, [id](const PlayerPendingPayment& p) { return p.m_id == id; });
        engine::Log::error("purchases: the payment for pack " + std::to_string(pack.m_id) +
                           " could not be recorded; the store was not asked");
        return false;
    }
    step(Step::Recorded);
    MobileMethd::Pauches(pack.m_id, pack.m_key, pack.m_name, static_cast<float>(pack.m_price), 0);
    step(Step::Asked);
    return true;
}

void PurchaseService::onHostReply(int shopId, int code) {
    step(Step::Replied);
    const bool paid = code == 1;
    auto& pending = PlayerData::m_pendingPayments;
    auto waiting = std::find_if(pending.begin(), pending.end(),
                                [shopId](const PlayerPendingPayment& p) { return p.m_packId == shopId; });
    if (waiting == pending.end()) {
        // Forged, repeated, or delivered again after it was credited: nothing to pay.
        engine::Log::warning("purchases: an answer for pack " + std::to_string(shopId) +
                             " without a payment waiting; nothing granted");
        if (paid) MobileMethd::PauchesConsumed(shopId);
        return;
    }
    const int paymentId = waiting->m_id;
    pending.erase(waiting);
    const RechargeData* pack = zorv::Common::GameData::m_rechargeItemDatas.find(shopId);
    int diamonds = 0;
    if (!paid) {
        engine::Log::info("purchases: payment " + std::to_string(paymentId) + " for pack " + std::to_string(shopId) +
                          " was not taken (code " + std::to_string(code) + ")");
    } else if (!pack || pack->m_type != zorv::recharge_type::type_normal || pack->m_getNums.empty()) {
        engine::Log::error("purchases: pack " + std::to_string(shopId) + " is not sold; payment " +
                           std::to_string(paymentId) + " grants nothing");
    } else {
        diamonds = grant(*pack, pack->m_getNums[0]);
        step(Step::Granted);
    }
    const bool saved = PlayerData::saveToFile();
    if (!saved) engine::Log::error("purchases: payment " + std::to_string(paymentId) + " is settled in memory only");
    if (diamonds > 0) {
        if (saved) {
            step(Step::Saved);
            // Unsaved, the store keeps it and delivers it again at the next start.
            MobileMethd::PauchesConsumed(shopId);
            step(Step::Consumed);
        }
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    }
    announce(shopId, diamonds > 0, diamonds);
    if (diamonds > 0 && ShopView::openCount() == 0) tellArrived(diamonds);
}

int PurchaseService::grantAtOnce(const RechargeData& pack, int amount) {
    const int diamonds = grant(pack, amount);
    PlayerData::saveToFile();
    zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    return diamonds;
}

int PurchaseService::grant(const RechargeData& pack, int amount) {
    auto flag = PlayerData::m_playerHasBuy.find(pack.m_id);
    const bool first = flag != PlayerData::m_playerHasBuy.end() && !flag->second;
    const int diamonds = first ? 2 * amount : amount;
    PlayerData::setDiamond(PlayerData::Diamond() + diamonds);
    if (first) flag->second = true; // saved with the diamonds: a second purchase is never doubled
    return diamonds;
}
