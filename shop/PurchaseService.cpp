#include "shop/PurchaseService.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/RechargeData.h"
#include "data/player/PlayerData.h"
#include "dialogs/WaringView.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/MobileMethd.h"

using zorv::Common::MobileMethd;
using zorv::Common::PlayerPendingPayment;
using zorv::Common::RechargeData;

namespace {

void announce(int shopId, bool success, int diamonds, const std::string& orderId) {
    zorv::DataBundle* db = zorv::DataBundle::getDefaultBundle();
    db->setValue("success", success);
    db->setValue("shopid", shopId);
    db->setValue("orderid", orderId);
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

std::string paymentName(const PlayerPendingPayment& p) {
    return "payment " + std::to_string(p.m_id) + (p.m_orderId.empty() ? "" : " (order " + p.m_orderId + ")") +
           " for pack " + std::to_string(p.m_packId);
}

} // namespace

void PurchaseService::start() {
    const auto& pending = PlayerData::m_pendingPayments;
    if (!pending.empty()) {
        std::string packs;
        for (const PlayerPendingPayment& p : pending) packs += (packs.empty() ? "" : ", ") + std::to_string(p.m_packId);
        engine::Log::info("purchases: " + std::to_string(pending.size()) +
                          " payment(s) still wait for the store's answer (packs " + packs + ")");
    }
    askStore();
}

void PurchaseService::askStore() {
    // A copy: each settlement takes its payment out of the list.
    const std::vector<PlayerPendingPayment> waiting = PlayerData::m_pendingPayments;
    for (const PlayerPendingPayment& p : waiting) {
        const int state = MobileMethd::queryPurchase(p.m_packId, p.m_orderId);
        if (state == MobileMethd::kOrderPaying) continue; // its answer is still to come
        step(Step::Replied);
        settle(p.m_id, state == MobileMethd::kOrderPaid ? 1 : 0, p.m_orderId);
    }
}

int PurchaseService::pendingFor(int packId) {
    return static_cast<int>(std::count_if(PlayerData::m_pendingPayments.begin(), PlayerData::m_pendingPayments.end(),
                                          [packId](const PlayerPendingPayment& p) { return p.m_packId == packId; }));
}

std::optional<std::string> PurchaseService::buy(const RechargeData& pack) {
    auto& pending = PlayerData::m_pendingPayments;
    const int id = PlayerData::m_nextPaymentId++;
    std::string order = PlayerData::newGuidText();
    pending.emplace_back(id, pack.m_id, order);
    if (!PlayerData::saveToFile()) {
        // Unrecorded, a payment could be lost with the next restart: do not take it.
        std::erase_if(pending, [id](const PlayerPendingPayment& p) { return p.m_id == id; });
        engine::Log::error("purchases: the payment for pack " + std::to_string(pack.m_id) +
                           " could not be recorded; the store was not asked");
        return std::nullopt;
    }
    step(Step::Recorded);
    MobileMethd::Pauches(pack.m_id, pack.m_key, pack.m_name, static_cast<float>(pack.m_price), 0, order);
    step(Step::Asked);
    return order;
}

void PurchaseService::onHostReply(int shopId, int code, const std::string& orderId) {
    step(Step::Replied);
    auto& pending = PlayerData::m_pendingPayments;
    // An answer settles the payment of its own order; a host that names no
    // order settles the oldest payment of the pack, as it always did.
    auto waiting = std::find_if(pending.begin(), pending.end(), [&](const PlayerPendingPayment& p) {
        return p.m_packId == shopId && (orderId.empty() || p.m_orderId == orderId);
    });
    if (waiting == pending.end()) {
        // Forged, repeated, or delivered again after it was credited: nothing to pay.
        engine::Log::warning("purchases: an answer for pack " + std::to_string(shopId) +
                             (orderId.empty() ? "" : " (order " + orderId + ")") +
                             " without a payment waiting; nothing granted");
        if (code == 1) MobileMethd::PauchesConsumed(shopId, orderId);
        return;
    }
    settle(waiting->m_id, code, orderId);
}

// Takes the payment out of the list, grants it when paid, saves, and tells
// the host that a grant is credited (answerOrder: the order the answer named).
void PurchaseService::settle(int paymentId, int code, const std::string& answerOrder) {
    auto& pending = PlayerData::m_pendingPayments;
    auto it = std::find_if(pending.begin(), pending.end(),
                           [paymentId](const PlayerPendingPayment& p) { return p.m_id == paymentId; });
    if (it == pending.end()) return;
    const PlayerPendingPayment payment = *it;
    pending.erase(it);
    const int shopId = payment.m_packId;
    const RechargeData* pack = zorv::Common::GameData::m_rechargeItemDatas.find(shopId);
    int diamonds = 0;
    if (code != 1) {
        engine::Log::info("purchases: " + paymentName(payment) + " was not taken (code " + std::to_string(code) +
                          "); it no longer waits");
    } else if (!pack || pack->m_type != zorv::recharge_type::type_normal || pack->m_getNums.empty()) {
        engine::Log::error("purchases: pack " + std::to_string(shopId) + " is not sold; " + paymentName(payment) +
                           " grants nothing");
    } else {
        diamonds = grant(*pack, pack->m_getNums[0]);
        step(Step::Granted);
    }
    const bool saved = PlayerData::saveToFile();
    if (!saved) engine::Log::error("purchases: " + paymentName(payment) + " is settled in memory only");
    if (diamonds > 0) {
        if (saved) {
            step(Step::Saved);
            // Unsaved, the store keeps it and delivers it again at the next start.
            MobileMethd::PauchesConsumed(shopId, answerOrder);
            step(Step::Consumed);
        }
        zorv::BroadcastCenter::BoradCast(BaseData::BROADCAST_Flush_Money);
    }
    announce(shopId, diamonds > 0, diamonds, payment.m_orderId);
    if (diamonds > 0 && s_shopsOpen == 0) tellArrived(diamonds);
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
