#pragma once
// A combinable callback of the recycling list: handlers are added (each gets
// an id) and removed by that id; a call runs them all in the order added and
// gives the last one's result (a value-initialised result when there is none).
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace zorv::UI {

template <class Signature>
class TabviewDelegate;

template <class R, class... Args>
class TabviewDelegate<R(Args...)> {
public:
    using Fn = std::function<R(Args...)>;

    int add(Fn fn) {
        if (!fn) return 0;
        m_handlers.push_back({++m_lastId, std::move(fn)});
        return m_lastId;
    }
    TabviewDelegate& operator+=(Fn fn) {
        add(std::move(fn));
        return *this;
    }
    void remove(int id) { std::erase_if(m_handlers, [id](const Entry& e) { return e.id == id; }); }
    TabviewDelegate& operator=(std::nullptr_t) {
        m_handlers.clear();
        return *this;
    }
    explicit operator bool() const { return !m_handlers.empty(); }
    std::size_t size() const { return m_handlers.size(); }

    R operator()(Args... args) const {
        std::vector<Entry> run = m_handlers; // a handler may change the list
        if constexpr (std::is_void_v<R>) {
            for (auto& e : run) e.fn(args...);
        } else {
            R result{};
            for (auto& e : run) result = e.fn(args...);
            return result;
        }
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> m_handlers;
    int m_lastId = 0;
};

} // namespace zorv::UI
