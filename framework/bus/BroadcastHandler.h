#pragma once
// The ordered listener list of one bus key. Listeners run in the order they
// were added. The list may change while it is being dispatched: a listener
// removed during a dispatch does not run later in it, one added during a
// dispatch first runs at the next dispatch.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/bus/BroadcastListener.h"

namespace zorv {

class DataBundle;

class BroadcastHandler {
public:
    // Adding a listener that is already there does nothing (it would run twice).
    void AddListener(const BroadcastListener& listener);
    // Removes every listener equal to this one.
    void RemoveListener(const BroadcastListener& listener);
    void RemoveAllListeners();
    void Invoke(const std::string& key, DataBundle* bundle);

    // Listeners that would run at the next dispatch.
    std::size_t listenerCount() const;

private:
    struct Entry {
        BroadcastListener listener;
        bool removed = false;
    };
    void compact();

    std::vector<std::shared_ptr<Entry>> m_entries;
    int m_dispatching = 0; // nesting depth: the same key may be sent from one of its listeners
};

} // namespace zorv
