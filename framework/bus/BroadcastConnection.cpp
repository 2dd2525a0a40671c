/*
 * Ties a listener's stay on a key to the life of a movable object. An engaged m_listener marks a
 * live connection, and release() clears it, which makes repeated calls harmless.
 */
#include "framework/bus/BroadcastConnection.h"

#include <utility>

#include "framework/bus/BroadcastHandler.h"

namespace zorv {

BroadcastConnection::BroadcastConnection(std::weak_ptr<BroadcastHandler> handler, BroadcastListener listener)
    : m_handler(std::move(handler)), m_listener(std::move(listener)) {}

// A moved-from optional stays engaged, so it is emptied explicitly; otherwise the source would
// still report connected().
BroadcastConnection::BroadcastConnection(BroadcastConnection&& o) noexcept
    : m_handler(std::move(o.m_handler)), m_listener(std::exchange(o.m_listener, std::nullopt)) {}

BroadcastConnection& BroadcastConnection::operator=(BroadcastConnection&& o) noexcept {
    if (this != &o) {
        // The old listener must come off first, or nothing would be left to remove it.
        release();
        m_handler = std::move(o.m_handler);
        m_listener = std::exchange(o.m_listener, std::nullopt);
    }
    return *this;
}

void BroadcastConnection::release() {
    if (!m_listener) return;
    if (std::shared_ptr<BroadcastHandler> handler = m_handler.lock()) handler->RemoveListener(*m_listener);
    m_listener.reset();
    m_handler.reset();
}

} // namespace zorv
