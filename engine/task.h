#pragma once
// Frame tasks as C++20 coroutines. A task is started on a component, runs its
// first step at once and then resumes on later frames after each wait:
//
//   Task Screen::enter() {
//       co_await nextFrame();
//       co_await seconds(0.5f);
//       co_await until([this] { return m_ready; });
//   }
//
// The engine owns started tasks; a task whose component is destroyed is
// dropped without resuming.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using TaskId = std::uint64_t;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until };

struct NextFrameWait {};
struct SecondsWait {
    float seconds;
    bool realtime;
};
struct EndOfFrameWait {};
struct UntilWait {
    std::function<bool()> ready;
};

inline NextFrameWait nextFrame() { return {}; }
inline SecondsWait seconds(float s) { return {s, false}; }
inline SecondsWait secondsRealtime(float s) { return {s, true}; }
inline EndOfFrameWait endOfFrame() { return {}; }
inline UntilWait until(std::function<bool()> ready) { return {std::move(ready)}; }

class Task {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;         // for Seconds / SecondsRealtime
        std::uint64_t waitFrame = 0; // frame in which the wait began
        std::function<bool()> ready; // for Until

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrameWait);
        std::suspend_always await_transform(SecondsWait w);
        std::suspend_always await_transform(EndOfFrameWait);
        std::suspend_always await_transform(UntilWait w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    Handle release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

} // namespace engine
