/*
 * Turns typed calls into named host calls, and checks the host's messages before the game sees
 * them. Outgoing methods pass through call, which asks for the installed host each time, so
 * setHost takes effect from the next call. Incoming text enters at receiveHostMessage, which tests
 * the name, validates a purchase result with parsePurchaseResult, and sends the unchanged text to
 * the receiver object.
 */
#include "framework/platform/MobileMethd.h"

#include <algorithm>
#include <charconv>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "framework/common/ServiceSlot.h"
#include "framework/platform/SimulatedHost.h"

namespace zorv::Common {
namespace {

using Slot = ServiceSlot<NativeHost, SimulatedHost>;

// The host sees only a name and a list of values, so the order and type of the arguments are the
// contract: an int and a float become different HostArg alternatives.
int call(const char* method, std::vector<HostArg> args = {}) { return MobileMethd::host().callStatic(method, args); }

// The whole text must be one number that fits an int. "12" and "-1" pass; "12x", " 12", "+1" and
// an overflowing number give nullopt.
std::optional<int> parseInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Host text may be anything: log a bounded, single-line excerpt.
std::string excerpt(std::string_view s) {
    // The limit counts bytes, so a 50-byte text becomes its first 40 bytes and three dots, and a
    // multi-byte character at the limit may be cut.
    std::string out(s.substr(0, 40));
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    if (s.size() > 40) out += "...";
    return out;
}

} // namespace

void MobileMethd::setHost(std::shared_ptr<NativeHost> host) { Slot::set(std::move(host)); }

NativeHost& MobileMethd::host() { return Slot::get(); }

SimulatedHost* MobileMethd::simulatedHost() { return dynamic_cast<SimulatedHost*>(&host()); }

void MobileMethd::GameLauched() { call(kGameLaunchedMethod); }
void MobileMethd::onEvent(const std::string& key, const std::string& param) { call("tdEvent", {key, param}); }
void MobileMethd::onPurchase(const std::string& items, int num, float price) {
    call("onPurchase", {items, num, price});
}
void MobileMethd::onUse(const std::string& items, int num) { call("onUse", {items, num}); }
void MobileMethd::onTdReward(const std::string& describ, int num) { call("onTdReward", {describ, num}); }
void MobileMethd::showMobileToast(const std::string& str) { call("showToast", {str}); }
void MobileMethd::Pauches(int idx, const std::string& sku, const std::string& name, float price, int rewardgold,
                          const std::string& orderId) {
    call("pay", {idx, sku, name, price, rewardgold, orderId});
}
void MobileMethd::PauchesConsumed(int idx, const std::string& orderId) { call("consumePurchase", {idx, orderId}); }
int MobileMethd::queryPurchase(int idx, const std::string& orderId) { return call("queryPurchase", {idx, orderId}); }
void MobileMethd::Rate() { call("Rate"); }
void MobileMethd::toWeb(const std::string& url) { call("toWebView", {url}); }
void MobileMethd::showProgress() { call("showProgress", {std::string("loading...")}); }
void MobileMethd::DisProgress() { call("dissMissProgress"); }
void MobileMethd::EventLevel(int level) { call("tdSetLevel", {level}); }
void MobileMethd::onMissionBegin(const std::string& levelid) { call("onMissionBegin", {levelid}); }
void MobileMethd::onMissionSuccess(const std::string& level) { call("onMissionSuccess", {level}); }
void MobileMethd::onMissionFaild(const std::string& level, const std::string& type) {
    call("onMissionFaild", {level, type});
}
// Only exactly 1 counts as ready, so the 0 of a host method without a result reads as false.
bool MobileMethd::isAdsReady(const std::string& platom) { return call("canShowVedioAds", {platom}) == 1; }
void MobileMethd::showVideoAsd(const std::string& platom) { call("showAds", {platom}); }
void MobileMethd::showExitGameDialog() { call("showExitGameDialog"); }
void MobileMethd::moreGame() { call("moreGame"); }
void MobileMethd::toGooglePlay(const std::string& pkg) { call("toGooglePlay", {pkg}); }
bool MobileMethd::isInstallGame(const std::string& package) { return call("isInstallGame", {package}) == 1; }

bool MobileMethd::isOrderId(std::string_view text) {
    if (text.empty() || text.size() > kMaxOrderIdLength) return false;
    // The ASCII ranges are spelled out so the locale has no say. A comma is not allowed, which
    // keeps an id from being confused with the separators of a purchase result.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
               c == '.' || c == ':';
    });
}

std::optional<MobileMethd::PurchaseResult> MobileMethd::parsePurchaseResult(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(',', comma + 1);
    auto shop = parseInt(text.substr(0, comma));
    // For "3,1,ab-7" the commas are at 1 and 3, so the code is 3 - 1 - 1 = 1 character from
    // position 2. Without a second comma, npos takes the rest of the text.
    auto code = parseInt(text.substr(comma + 1, second == std::string_view::npos ? second : second - comma - 1));
    if (!shop || !code) return std::nullopt;
    if (second == std::string_view::npos) return PurchaseResult{*shop, *code, {}};
    const std::string_view order = text.substr(second + 1);
    // "3,1" is accepted with an empty orderId, but "3,1," is refused, since an order announced by
    // a comma must not be empty. "3,1,a,b" fails too, on the comma inside the id.
    if (!isOrderId(order)) return std::nullopt;
    return PurchaseResult{*shop, *code, std::string(order)};
}

void MobileMethd::receiveHostMessage(std::string_view name, std::string_view argument) {
    if (name == "PauchesComplete") {
        // Only the form is checked here: "3,0" reports no success, yet it is well formed and is
        // delivered, so the receiver must look at the code itself.
        if (!parsePurchaseResult(argument)) {
            engine::Log::warning("host message PauchesComplete ignored: malformed result \"" + excerpt(argument) + "\"");
            return;
        }
    } else if (name != "shareSuccess") {
        engine::Log::warning("unknown host message ignored: \"" + excerpt(name) + "\"");
        return;
    }
    // The receiver is looked up by name for each message, so it may be a different object after a
    // scene change. A message that finds none is dropped, not kept for later.
    engine::GameObject* receiver = engine::GameObject::findGlobal(s_receiverName);
    if (!receiver) {
        engine::Log::warning("host message " + std::string(name) + " dropped: no object \"" + s_receiverName + "\"");
        return;
    }
    // The std::any holds a std::string, not a string_view; the handler must cast to that exact
    // type.
    receiver->sendMessage(name, std::any(std::string(argument)));
}

} // namespace zorv::Common
