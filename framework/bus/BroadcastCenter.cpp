/*
 * Routes a broadcast from its string key to that key's listeners. The static functions share one
 * instance holding a vector of keys sorted by name, which find() searches by halves.
 * registerBroadcast puts a key in, the first addListener or connect gives it a handler, and
 * BoradCast runs that handler and then recycles the bundle.
 */
#include "framework/bus/BroadcastCenter.h"

#include <algorithm>

namespace zorv {

namespace {

// Compares a stored key with plain text, so a lookup builds no std::string.
bool before(const auto& k, std::string_view key) { return std::string_view(k.name) < key; }

} // namespace

BroadcastCenter* BroadcastCenter::Instance() {
    if (!s_Instance) s_Instance.reset(new BroadcastCenter());
    return s_Instance.get();
}

BroadcastCenter::Keys::iterator BroadcastCenter::find(std::string_view key) {
    auto& keys = Instance()->m_callbacks;
    const auto it = std::lower_bound(keys.begin(), keys.end(), key, before<Key>);
    // lower_bound gives the first name not less than the key: with "a" and "c" stored, "b" lands
    // on "c", and the name check turns that into end().
    return it != keys.end() && it->name == key ? it : keys.end();
}

// The result points into the key vector, so use it at once: registering or removing a key can move
// or destroy what it points to.
std::shared_ptr<BroadcastHandler>* BroadcastCenter::handlerOf(std::string_view key) {
    const auto it = find(key);
    if (it == Instance()->m_callbacks.end()) return nullptr;
    if (!it->handler) it->handler = std::make_shared<BroadcastHandler>();
    return &it->handler;
}

bool BroadcastCenter::registerBroadcast(std::string_view key) {
    auto& keys = Instance()->m_callbacks;
    const auto it = std::lower_bound(keys.begin(), keys.end(), key, before<Key>);
    if (it != keys.end() && it->name == key) return false;
    // The failed search has already found the place that keeps the order: "b" goes in just before
    // "c".
    keys.insert(it, Key{std::string(key), nullptr});
    return true;
}

bool BroadcastCenter::addListener(std::string_view key, const BroadcastListener& listener) {
    std::shared_ptr<BroadcastHandler>* handler = handlerOf(key);
    if (!handler) return false;
    (*handler)->AddListener(listener);
    return true;
}

BroadcastConnection BroadcastCenter::connect(std::string_view key, const BroadcastListener& listener) {
    std::shared_ptr<BroadcastHandler>* handler = handlerOf(key);
    if (!handler) return {};
    (*handler)->AddListener(listener);
    // The connection holds the handler weakly, so it does not keep a dropped key's handler alive.
    return {*handler, listener};
}

void BroadcastCenter::removeListener(std::string_view key, const BroadcastListener& listener) {
    if (const auto it = find(key); it != Instance()->m_callbacks.end() && it->handler) it->handler->RemoveListener(listener);
}

void BroadcastCenter::removeAllListenersByActions(const BroadcastListener& listener) {
    for (const Key& k : Instance()->m_callbacks)
        if (k.handler) k.handler->RemoveListener(listener);
}

void BroadcastCenter::removeBroadCast(std::string_view key) {
    auto& keys = Instance()->m_callbacks;
    if (const auto it = find(key); it != keys.end()) {
        if (it->handler) it->handler->RemoveAllListeners(); // a dispatch under way must not reach them either
        keys.erase(it);
    }
}

void BroadcastCenter::clearAllBroadCasts() {
    auto& keys = Instance()->m_callbacks;
    for (const Key& k : keys)
        if (k.handler) k.handler->RemoveAllListeners();
    keys.clear();
}

void BroadcastCenter::BoradCast(std::string_view key, DataBundle* bundle) {
    const auto it = find(key);
    if (it == Instance()->m_callbacks.end()) {
        // This may destroy the bundle, so the sender must not touch it after the call, whether or
        // not the key was registered.
        DataBundle::discard(bundle);
        return;
    }
    // Held here so that a listener that drops the key cannot free the handler under the dispatch.
    if (std::shared_ptr<BroadcastHandler> handler = it->handler) {
        // A copy, because a listener may free the text that the view points to while the dispatch
        // runs.
        const std::string keyText(key);
        handler->Invoke(keyText, bundle);
    }
    // Also reached when the key has no handler yet, so the bundle is recycled though nobody
    // listened.
    if (bundle) bundle->recovery();
}

bool BroadcastCenter::isRegistered(std::string_view key) { return find(key) != Instance()->m_callbacks.end(); }

std::size_t BroadcastCenter::listenerCount(std::string_view key) {
    const auto it = find(key);
    return it == Instance()->m_callbacks.end() || !it->handler ? 0 : it->handler->listenerCount();
}

} // namespace zorv
