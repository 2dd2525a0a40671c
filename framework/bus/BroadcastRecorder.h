#pragma once
// Records what the bus delivers under a set of keys, for tests: each event
// keeps its key and a copy of its payload (the bundle itself is recycled
// right after dispatch). Listens from construction until destruction.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bus/BroadcastCenter.h"

namespace zorv {

class BroadcastRecorder {
public:
    struct Event {
        std::string key;
        std::optional<DataBundle> payload; // empty when the bundle was null
    };

    // Keys that are not registered yet are registered, so the recorder always hears them.
    BroadcastRecorder(std::initializer_list<std::string_view> keys);
    ~BroadcastRecorder();
    BroadcastRecorder(const BroadcastRecorder&) = delete;
    BroadcastRecorder& operator=(const BroadcastRecorder&) = delete;

    const std::vector<Event>& events() const { return m_events; }
    std::size_t count(std::string_view key) const;
    // The latest event under the key, or null.
    const Event* last(std::string_view key) const;
    void clear() { m_events.clear(); }

private:
    void onEvent(const std::string& key, DataBundle* bundle);
    std::vector<Event> m_events;
};

} // namespace zorv
