#include "framework/bus/BroadcastHandler.h"

#include <algorithm>

namespace zorv {

void BroadcastHandler::AddListener(const BroadcastListener& listener) {
    for (const auto& e : m_entries)
        if (!e->removed && e->listener == listener) return;
    m_entries.push_back(std::make_shared<Entry>(Entry{listener}));
}

void BroadcastHandler::RemoveListener(const BroadcastListener& listener) {
    for (const auto& e : m_entries)
        if (e->listener == listener) e->removed = true;
    if (m_dispatching == 0) compact();
}

void BroadcastHandler::RemoveAllListeners() {
    for (const auto& e : m_entries) e->removed = true;
    if (m_dispatching == 0) compact();
}

void BroadcastHandler::Invoke(const std::string& key, DataBundle* bundle) {
    ++m_dispatching;
    // Only the listeners present at the start take part; the entry is held so
    // that changes to the list during the call cannot pull it away.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Entry> e = m_entries[i];
        if (e->removed || !e->listener.alive()) continue;
        e->listener(key, bundle);
    }
    if (--m_dispatching == 0) compact();
}

std::size_t BroadcastHandler::listenerCount() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) {
        return !e->removed && e->listener.alive();
    }));
}

void BroadcastHandler::compact() {
    std::erase_if(m_entries, [](const auto& e) { return e->removed || !e->listener.alive(); });
}

} // namespace zorv
