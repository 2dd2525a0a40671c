/*
 * Holds the one shared input state and turns injected finger, mouse and text events into touches,
 * button edges and typed text that stay steady for a frame. The injecting calls just append to a
 * queue; once a frame runFrame() drops the last frame's edges, applies queued events in order
 * until one has to wait, and then lets the current EventSystem route the result. Queries therefore
 * see an injected event after the next beginFrame() at the earliest. Queries and injections also
 * make sure that the frame hook is registered.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/input/event_system.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

enum class EventKind { FingerPress, FingerMove, FingerRelease, FingerCancel, MousePress, MouseMove, MouseRelease, Text };

// Which fields count depends on kind: Text uses text alone, and FingerCancel carries no position.
struct QueuedEvent {
    EventKind kind;
    int id = 0; // finger id or mouse button
    Vec2 position;
    std::string text;
};

constexpr int kButtons = 3;

struct InputState {
    std::vector<Touch> touches;
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};
    std::array<bool, kButtons> up{};
    Vec2 mouse;
    bool mousePresent = false;
    std::string typed;
    std::vector<QueuedEvent> queue;
    int primaryFinger = -1; // the finger that drives mouse button 0, at injection time
    bool mouseAsTouch = false;
    bool touchAsMouse = true;
    std::optional<bool> mobile;
    // 0 until a hook is first registered; ensureFrameHook() relies on that to tell first use from
    // an engine reset.
    int hookId = 0;
};

InputState& state() {
    static InputState s;
    return s;
}

Touch* findTouch(int fingerId) {
    for (Touch& t : state().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool validButton(int b) { return b >= 0 && b < kButtons; }

// The hook comes first because ensureFrameHook() may reset the state, which would throw away an
// event queued before it.
void push(QueuedEvent e) {
    Input::ensureFrameHook();
    state().queue.push_back(std::move(e));
}

// Applies one event; false when it must wait for the next frame because its
// finger or button already changed phase in this one.
bool apply(const QueuedEvent& e, std::set<int>& changedFingers, std::array<bool, kButtons>& changedButtons) {
    InputState& s = state();
    switch (e.kind) {
    case EventKind::FingerPress: {
        // After a release in this frame the ended touch is still listed, so a new press would be
        // merged into it as a move. Waiting a frame lets beginFrame() remove it first.
        if (changedFingers.count(e.id)) return false;
        if (Touch* t = findTouch(e.id)) { // pressed again without a release: a move
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            return true;
        }
        Touch t;
        t.fingerId = e.id;
        t.position = t.rawPosition = e.position;
        t.phase = TouchPhase::Began;
        s.touches.push_back(t);
        changedFingers.insert(e.id);
        return true;
    }
    case EventKind::FingerMove: {
        Touch* t = findTouch(e.id);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
        if (e.position == t->position) return true;
        // Adds up over the frame: moves from x = 10 to 13 and then 17 leave a delta of 7.
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        // Began stays as it is, or a press followed by a move in the same frame would go unseen.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        return true;
    }
    case EventKind::FingerRelease:
    case EventKind::FingerCancel: {
        Touch* t = findTouch(e.id);
        if (!t) return true;
        // A tap queued within one frame shows Began in this frame and Ended in the next, so both
        // phases can be observed.
        if (changedFingers.count(e.id)) return false;
        if (e.kind == EventKind::FingerRelease) {
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
        }
        t->phase = e.kind == EventKind::FingerRelease ? TouchPhase::Ended : TouchPhase::Canceled;
        changedFingers.insert(e.id);
        return true;
    }
    case EventKind::MousePress:
    case EventKind::MouseRelease: {
        s.mouse = e.position;
        s.mousePresent = true;
        if (!validButton(e.id)) return true;
        auto b = static_cast<std::size_t>(e.id);
        bool press = e.kind == EventKind::MousePress;
        // Checked before the wait below, so a repeated press or release makes no second edge and
        // does not hold up the queue.
        if (s.held[b] == press) return true; // already in that state
        if (changedButtons[b]) return false;
        s.held[b] = press;
        (press ? s.down : s.up)[b] = true;
        changedButtons[b] = true;
        return true;
    }
    case EventKind::MouseMove:
        s.mouse = e.position;
        s.mousePresent = true;
        return true;
    case EventKind::Text: s.typed += e.text; return true;
    }
    return true;
}

// Canvas geometry is updated between input and routing, so that the raycasts in process() work on
// this frame's layout.
void runFrame() {
    Input::beginFrame();
    for (Canvas* c : Canvas::rootCanvases()) c->updateRootGeometry();
    if (EventSystem* es = EventSystem::current()) es->process();
}

} // namespace

void Input::ensureFrameHook() {
    InputState& s = state();
    if (s.hookId != 0 && Engine::hasHook(s.hookId)) return;
    // On first use there is no reset, so settings made before the hook existed are kept.
    if (s.hookId != 0) reset(); // the engine was reset: start clean as well
    s.hookId = Engine::addHook(FramePhase::Input, runFrame);
}

// Clears the queue, held buttons and overrides alike. The hook id survives, since without it
// ensureFrameHook() would add a second hook and runFrame() would run twice a frame.
void Input::reset() {
    InputState& s = state();
    int hook = s.hookId;
    s = InputState{};
    s.hookId = hook;
}

void Input::beginFrame() {
    InputState& s = state();
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.fill(false);
    s.up.fill(false);
    s.typed.clear();

    std::set<int> changedFingers;
    std::array<bool, kButtons> changedButtons{};
    std::size_t i = 0;
    // Stops at the first event that must wait, and everything behind it waits too, which keeps the
    // order. With press 1, release 1, press 2 queued, this frame applies press 1 and the next
    // frame the other two.
    for (; i < s.queue.size(); ++i)
        if (!apply(s.queue[i], changedFingers, changedButtons)) break;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(i));
}

int Input::touchCount() {
    ensureFrameHook();
    return static_cast<int>(state().touches.size());
}

Touch Input::getTouch(int index) {
    ensureFrameHook();
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    ensureFrameHook();
    return state().touches;
}

bool Input::getMouseButtonDown(int b) {
    ensureFrameHook();
    return validButton(b) && state().down[static_cast<std::size_t>(b)];
}

bool Input::getMouseButton(int b) {
    ensureFrameHook();
    return validButton(b) && state().held[static_cast<std::size_t>(b)];
}

bool Input::getMouseButtonUp(int b) {
    ensureFrameHook();
    return validButton(b) && state().up[static_cast<std::size_t>(b)];
}

Vec2 Input::mousePosition() {
    ensureFrameHook();
    return state().mouse;
}

bool Input::mousePresent() {
    ensureFrameHook();
    return state().mousePresent;
}

const std::string& Input::inputString() {
    ensureFrameHook();
    return state().typed;
}

bool Input::isMobile() {
    ensureFrameHook();
    return state().mobile.value_or(Application::isMobilePlatform());
}
void Input::setMobile(bool on) {
    ensureFrameHook(); // a reset owed to an engine reset comes first, or it would undo this
    state().mobile = on;
}
void Input::clearMobileOverride() { state().mobile.reset(); }

void Input::pressFinger(int fingerId, Vec2 p) {
    InputState& s = state();
    push({EventKind::FingerPress, fingerId, p, {}});
    // The first finger down drives the mouse button; others pressed meanwhile do not. Tested after
    // push(), which may have reset these settings.
    if (s.touchAsMouse && !s.mouseAsTouch && s.primaryFinger < 0) {
        s.primaryFinger = fingerId;
        push({EventKind::MousePress, 0, p, {}});
    }
}

void Input::moveFinger(int fingerId, Vec2 p) {
    push({EventKind::FingerMove, fingerId, p, {}});
    if (state().primaryFinger == fingerId) push({EventKind::MouseMove, 0, p, {}});
}

void Input::releaseFinger(int fingerId, Vec2 p) {
    InputState& s = state();
    push({EventKind::FingerRelease, fingerId, p, {}});
    if (s.primaryFinger == fingerId) {
        s.primaryFinger = -1;
        push({EventKind::MouseRelease, 0, p, {}});
    }
}

void Input::cancelFinger(int fingerId) {
    InputState& s = state();
    push({EventKind::FingerCancel, fingerId, {}, {}});
    if (s.primaryFinger == fingerId) {
        s.primaryFinger = -1;
        // A cancel has no position of its own, so the button is released where the mouse was last
        // seen.
        push({EventKind::MouseRelease, 0, s.mouse, {}});
    }
}

void Input::pressMouse(int button, Vec2 p) {
    push({EventKind::MousePress, button, p, {}});
    if (state().mouseAsTouch && button == 0) push({EventKind::FingerPress, 0, p, {}});
}

void Input::moveMouse(Vec2 p) {
    push({EventKind::MouseMove, 0, p, {}});
    // Sent with the button up as well; apply() drops a move whose finger is not down.
    if (state().mouseAsTouch) push({EventKind::FingerMove, 0, p, {}});
}

void Input::releaseMouse(int button, Vec2 p) {
    push({EventKind::MouseRelease, button, p, {}});
    if (state().mouseAsTouch && button == 0) push({EventKind::FingerRelease, 0, p, {}});
}

void Input::typeText(std::string_view text) { push({EventKind::Text, 0, {}, std::string(text)}); }

void Input::setMouseAsTouch(bool on) { state().mouseAsTouch = on; }
bool Input::mouseAsTouch() { return state().mouseAsTouch; }
// Affects later presses. A finger already driving the mouse still sends its move and release, so
// button 0 does not stay held.
void Input::setTouchAsMouse(bool on) { state().touchAsMouse = on; }
bool Input::touchAsMouse() { return state().touchAsMouse; }

} // namespace engine
