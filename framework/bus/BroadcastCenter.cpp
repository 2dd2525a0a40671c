#include "framework/bus/BroadcastCenter.h"

namespace zorv {

BroadcastCenter* BroadcastCenter::Instance() {
    if (!s_Instance) s_Instance.reset(new BroadcastCenter());
    return s_Instance.get();
}

bool BroadcastCenter::registerBroadcast(std::string_view key) {
    auto& callbacks = Instance()->m_callbacks;
    if (callbacks.find(key) != callbacks.end()) return false;
    callbacks.emplace(std::string(key), std::make_shared<BroadcastHandler>());
    return true;
}

bool BroadcastCenter::addListener(std::string_view key, const BroadcastListener& listener) {
    auto& callbacks = Instance()->m_callbacks;
    auto it = callbacks.find(key);
    if (it == callbacks.end()) return false;
    it->second->AddListener(listener);
    return true;
}

BroadcastConnection BroadcastCenter::connect(std::string_view key, const BroadcastListener& listener) {
    auto& callbacks = Instance()->m_callbacks;
    auto it = callbacks.find(key);
    if (it == callbacks.end()) return {};
    it->second->AddListener(listener);
    return {it->second, listener};
}

void BroadcastCenter::removeListener(std::string_view key, const BroadcastListener& listener) {
    auto& callbacks = Instance()->m_callbacks;
    if (auto it = callbacks.find(key); it != callbacks.end()) it->second->RemoveListener(listener);
}

void BroadcastCenter::removeAllListenersByActions(const BroadcastListener& listener) {
    for (auto& [key, handler] : Instance()->m_callbacks) handler->RemoveListener(listener);
}

void BroadcastCenter::removeBroadCast(std::string_view key) {
    auto& callbacks = Instance()->m_callbacks;
    if (auto it = callbacks.find(key); it != callbacks.end()) {
        it->second->RemoveAllListeners(); // a dispatch under way must not reach them either
        callbacks.erase(it);
    }
}

void BroadcastCenter::clearAllBroadCasts() {
    auto& callbacks = Instance()->m_callbacks;
    for (auto& [key, handler] : callbacks) handler->RemoveAllListeners();
    callbacks.clear();
}

void BroadcastCenter::BoradCast(std::string_view key, DataBundle* bundle) {
    auto& callbacks = Instance()->m_callbacks;
    auto it = callbacks.find(key);
    if (it == callbacks.end()) {
        DataBundle::discard(bundle);
        return;
    }
    // Held here so that a listener that drops the key cannot free the handler under the dispatch.
    std::shared_ptr<BroadcastHandler> handler = it->second;
    const std::string keyText(key);
    handler->Invoke(keyText, bundle);
    if (bundle) bundle->recovery();
}

bool BroadcastCenter::isRegistered(std::string_view key) {
    auto& callbacks = Instance()->m_callbacks;
    return callbacks.find(key) != callbacks.end();
}

std::size_t BroadcastCenter::listenerCount(std::string_view key) {
    auto& callbacks = Instance()->m_callbacks;
    auto it = callbacks.find(key);
    return it == callbacks.end() ? 0 : it->second->listenerCount();
}

} // namespace zorv
