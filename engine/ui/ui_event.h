#pragma once
// The listener list of a widget event (a button's click, a slider's value):
// listeners run in the order they were added. A listener may add or remove
// listeners, or destroy the widget, while the event runs: the run goes on over
// the list as it was when it began.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // Returns an id for removeListener.
    int addListener(Listener fn) {
        int id = m_nextId++;
        m_listeners->push_back(Entry{id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    void removeListener(int id) {
        std::erase_if(*m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { m_listeners->clear(); }
    std::size_t listenerCount() const { return m_listeners->size(); }

    void invoke(Args... args) const {
        // The list may be changed or the owner freed by a listener.
        auto keep = m_listeners;
        std::vector<std::shared_ptr<Listener>> run;
        run.reserve(keep->size());
        for (auto& e : *keep) run.push_back(e.fn);
        for (auto& fn : run)
            if (*fn) (*fn)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::shared_ptr<std::vector<Entry>> m_listeners = std::make_shared<std::vector<Entry>>();
    int m_nextId = 1;
};

} // namespace engine
