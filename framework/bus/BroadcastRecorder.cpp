/*
 * Subscribes one method to a set of keys and stores what arrives, in order of delivery. The
 * destructor binds the same method again, which equals the listener added earlier and so removes
 * it from all keys.
 */
#include "framework/bus/BroadcastRecorder.h"

namespace zorv {

BroadcastRecorder::BroadcastRecorder(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        // Must come before addListener, which attaches nothing to an unknown key; a false result
        // only means the key was there already.
        BroadcastCenter::registerBroadcast(key);
        BroadcastCenter::addListener(key, this, &BroadcastRecorder::onEvent);
    }
}

BroadcastRecorder::~BroadcastRecorder() {
    BroadcastCenter::removeAllListenersByActions(this, &BroadcastRecorder::onEvent);
}

void BroadcastRecorder::onEvent(const std::string& key, DataBundle* bundle) {
    Event e{key, std::nullopt};
    if (bundle) e.payload.emplace(*bundle);
    m_events.push_back(std::move(e));
}

std::size_t BroadcastRecorder::count(std::string_view key) const {
    std::size_t n = 0;
    for (const auto& e : m_events)
        if (e.key == key) ++n;
    return n;
}

// Searches from the newest event back. The pointer refers into m_events, so a later event or
// clear() can invalidate it.
const BroadcastRecorder::Event* BroadcastRecorder::last(std::string_view key) const {
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

} // namespace zorv
