#pragma once
// One listener's place on one bus key, held by the listener's owner: the
// destructor takes the listener off the key, so a screen that keeps its
// connections as members is never called after it has gone and never has to
// remove them by hand. Move-only. A key dropped from the bus (or the bus
// cleared) first is no fault: there is nothing left to remove then.
#include <memory>
#include <optional>

#include "framework/bus/BroadcastListener.h"

namespace zorv {

class BroadcastHandler;

class BroadcastConnection {
public:
    BroadcastConnection() = default;
    BroadcastConnection(std::weak_ptr<BroadcastHandler> handler, BroadcastListener listener);
    BroadcastConnection(BroadcastConnection&& o) noexcept;
    BroadcastConnection& operator=(BroadcastConnection&& o) noexcept;
    BroadcastConnection(const BroadcastConnection&) = delete;
    BroadcastConnection& operator=(const BroadcastConnection&) = delete;
    ~BroadcastConnection() { release(); }

    // Takes the listener off its key now; later calls do nothing.
    void release();
    // False when the key was not registered at the connect, or after release().
    bool connected() const { return m_listener.has_value(); }
    explicit operator bool() const { return connected(); }

private:
    std::weak_ptr<BroadcastHandler> m_handler;
    std::optional<BroadcastListener> m_listener;
};

} // namespace zorv
