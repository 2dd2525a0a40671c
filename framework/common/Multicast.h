#pragma once
// A combinable callback list, the shape of the game's multicast callbacks:
// handlers are added with +=, all run in the order added, = nullptr clears.
// The list is copied before a call, so a handler may clear or extend it.
#include <functional>
#include <utility>
#include <vector>

namespace zorv {

template <class... Args>
class Multicast {
public:
    using Fn = std::function<void(Args...)>;

    Multicast() = default;
    Multicast(std::nullptr_t) {}
    Multicast(Fn fn) { *this += std::move(fn); }
    Multicast& operator=(std::nullptr_t) {
        m_handlers.clear();
        return *this;
    }
    Multicast& operator+=(Fn fn) {
        if (fn) m_handlers.push_back(std::move(fn));
        return *this;
    }
    explicit operator bool() const { return !m_handlers.empty(); }
    std::size_t size() const { return m_handlers.size(); }

    void operator()(Args... args) const {
        std::vector<Fn> handlers = m_handlers;
        for (auto& h : handlers) h(args...);
    }

private:
    std::vector<Fn> m_handlers;
};

} // namespace zorv
