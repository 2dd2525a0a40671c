/*
 * Keeps the game world in a single World object and moves it forward one frame per tick. Objects
 * enter through addRoot, their components through registerLive and queueStart, and tick then
 * starts and updates them and runs hooks, delayed calls and tasks. Destruction has two steps:
 * queueDestroy parks the owning pointers, and flushDestroyed later runs onDestroyed and frees the
 * memory. Component code called along the way may add or destroy things, so the loops here work by
 * index, on copies or through handles.
 */
#include "engine/engine.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {
namespace {

// The owner handle tells whether the component still exists; ownerRaw is only compared by address
// and never dereferenced.
struct TaskEntry {
    TaskId id;
    Handle<Component> owner;
    const Component* ownerRaw;
    Task::Handle handle;
    // Only a mark: the coroutine frame is destroyed by the next runTasks pass, or by resumeEntry
    // if the task was running when it was stopped.
    bool cancelled = false;
    // True while resume() is on the stack. Destroying a coroutine that is not suspended is
    // undefined behaviour, so loadSceneNow leaves such tasks alone.
    bool running = false;
};

struct InvokeEntry {
    Handle<Component> owner;
    const Component* ownerRaw;
    std::string name;
    double due;
    std::uint64_t frame;
    bool cancelled = false;
};

struct World {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> live; // creation order, null where destroyed
    // Number of null slots in live; it must change together with them, since liveComponentCount
    // and the compaction in flushDestroyed rely on it.
    std::size_t liveHoles = 0;
    std::vector<Handle<Component>> startQueue;
    std::vector<std::unique_ptr<GameObject>> graveObjects;
    std::vector<std::unique_ptr<Component>> graveComponents;
    std::vector<TaskEntry> tasks;
    TaskId nextTask = 1;
    std::vector<InvokeEntry> invokes;
    std::map<int, std::pair<FramePhase, Engine::Hook>> hooks;
    int nextHook = 1;
    bool pendingScene = false;
    std::string pendingSceneName;
    bool inEndOfFrame = false;
};

World& world() {
    static World w;
    return w;
}

// Apart from None and EndOfFrame, a wait lasts until a later frame than the one it began in, so a
// wait of 0 seconds begun in frame 10 ends in frame 11 at the earliest. EndOfFrame has no such
// check: begun during the normal pass, it ends in the same frame's last pass.
bool waitOver(const Task::promise_type& p, bool endOfFramePhase) {
    std::uint64_t frame = Time::frameCount();
    switch (p.wait) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return !endOfFramePhase && frame > p.waitFrame;
    case WaitKind::Seconds: return !endOfFramePhase && frame > p.waitFrame && Time::time() >= p.wakeTime;
    case WaitKind::SecondsRealtime:
        return !endOfFramePhase && frame > p.waitFrame && Time::unscaledTime() >= p.wakeTime;
    case WaitKind::EndOfFrame: return endOfFramePhase;
    case WaitKind::Until: return !endOfFramePhase && frame > p.waitFrame && (!p.ready || p.ready());
    }
    return true;
}

// Resumes one task; returns false when the entry is finished and must go.
bool resumeEntry(std::size_t index) {
    World& w = world();
    // The handle is copied and the entry found again by index afterwards, because the task body
    // may start other tasks and so reallocate the vector.
    Task::Handle h = w.tasks[index].handle;
    w.tasks[index].running = true;
    h.resume();
    TaskEntry& e = w.tasks[index]; // the vector may have grown
    e.running = false;
    // The body may have stopped its own task or destroyed its owner, so both are checked again
    // here.
    if (h.done() || e.cancelled || !e.owner) {
        h.destroy();
        e.handle = {};
        return false;
    }
    return true;
}

void runTasks(bool endOfFramePhase) {
    World& w = world();
    for (std::size_t i = 0; i < w.tasks.size(); ++i) {
        TaskEntry& e = w.tasks[i];
        if (!e.handle) continue;
        if (e.cancelled || !e.owner) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (!waitOver(e.handle.promise(), endOfFramePhase)) continue;
        resumeEntry(i);
    }
    // Finished entries go only after the loop, so that indexes stay valid during the pass.
    std::erase_if(w.tasks, [](const TaskEntry& e) { return !e.handle; });
}

void runInvokes() {
    World& w = world();
    // Calls made by invoked methods wait at least for the next frame.
    std::size_t n = w.invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry& e = w.invokes[i];
        if (e.cancelled) continue;
        if (!e.owner) {
            e.cancelled = true;
            continue;
        }
        if (Time::frameCount() <= e.frame || Time::time() < e.due) continue;
        // Marked before the call, so the method sees itself as no longer pending and can schedule
        // the same name again.
        e.cancelled = true;
        Component* c = e.owner.get();
        // Copied because the method may add delayed calls, which can reallocate the vector and
        // leave e dangling.
        std::string name = e.name;
        if (!c->callMethod(name))
            Log::error("delayed call '" + name + "' has no method on '" + c->gameObject().pathFromRoot() + "'");
    }
    std::erase_if(w.invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

// Runs copies, so a hook may add or remove hooks. One removed by an earlier hook of the same phase
// still runs this time; one added waits for the next run. The map sorts by id, which gives the
// order of adding.
void runHooks(FramePhase phase) {
    World& w = world();
    std::vector<Engine::Hook> hooks;
    for (auto& [id, h] : w.hooks)
        if (h.first == phase) hooks.push_back(h.second);
    for (auto& h : hooks) h();
}

// Puts an object's own components before those of its children, so parents get onDestroyed first.
void collectComponents(GameObject& o, std::vector<Component*>& out) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) out.push_back(o.componentAt(i));
    for (std::size_t i = 0; i < o.childCount(); ++i) collectComponents(*o.child(i), out);
}

} // namespace

// Rethrows to learn the type, then swallows the exception, so it never reaches the frame loop and
// the task ends like one that returned.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::error(std::string("task ended by an exception: ") + ex.what());
    } catch (...) {
        Log::error("task ended by an unknown exception");
    }
}

std::suspend_always Task::promise_type::await_transform(NextFrameWait) {
    wait = WaitKind::NextFrame;
    waitFrame = Time::frameCount();
    return {};
}
std::suspend_always Task::promise_type::await_transform(SecondsWait w) {
    wait = w.realtime ? WaitKind::SecondsRealtime : WaitKind::Seconds;
    waitFrame = Time::frameCount();
    // The clock is read once, at the await: 0.5 seconds awaited at time 2.0 gives 2.5. With a time
    // scale of 0 a scaled wait stands still while a realtime one goes on.
    wakeTime = (w.realtime ? Time::unscaledTime() : Time::time()) + w.seconds;
    return {};
}
std::suspend_always Task::promise_type::await_transform(EndOfFrameWait) {
    wait = WaitKind::EndOfFrame;
    waitFrame = Time::frameCount();
    return {};
}
std::suspend_always Task::promise_type::await_transform(UntilWait w) {
    wait = WaitKind::Until;
    waitFrame = Time::frameCount();
    ready = std::move(w.ready);
    return {};
}

void Engine::registerLive(Component* c) {
    World& w = world();
    // Remembers the slot so that flushDestroyed can clear it without a search.
    c->m_liveIndex = w.live.size();
    w.live.push_back(c);
}

void Engine::queueStart(Component* c) { world().startQueue.emplace_back(c); }

void Engine::addRoot(std::unique_ptr<GameObject> object) {
    object->m_parent = nullptr;
    world().roots.push_back(std::move(object));
}

const std::vector<std::unique_ptr<GameObject>>& Engine::roots() { return world().roots; }
std::vector<std::unique_ptr<GameObject>>& Engine::mutableRoots() { return world().roots; }

void Engine::queueDestroy(std::unique_ptr<GameObject> object) { world().graveObjects.push_back(std::move(object)); }
void Engine::queueDestroy(std::unique_ptr<Component> component) {
    world().graveComponents.push_back(std::move(component));
}

void Engine::flushDestroyed() {
    World& w = world();
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Component>> components;
    // onDestroyed may destroy more; keep everything alive until all hooks ran.
    while (!w.graveObjects.empty() || !w.graveComponents.empty()) {
        // The queues are emptied before any hook runs, so whatever onDestroyed destroys lands in
        // them afresh and is handled by the next round.
        auto gc = std::move(w.graveComponents);
        w.graveComponents.clear();
        auto go = std::move(w.graveObjects);
        w.graveObjects.clear();
        std::vector<Component*> hooks;
        for (auto& c : gc) hooks.push_back(c.get());
        for (auto& o : go) collectComponents(*o, hooks);
        for (Component* c : hooks) {
            // Clears the slot only if it still holds this component, so no hole is counted twice.
            if (c->m_liveIndex < w.live.size() && w.live[c->m_liveIndex] == c) {
                w.live[c->m_liveIndex] = nullptr;
                ++w.liveHoles;
            }
            if (c->m_created) c->onDestroyed();
        }
        for (auto& c : gc) components.push_back(std::move(c));
        for (auto& o : go) objects.push_back(std::move(o));
    }
    // Free components that were removed on their own before their objects.
    components.clear();
    objects.clear();
    // Compacts once at least half the slots are empty: 5 holes in 10 slots do it, 4 do not. Order
    // is kept, but each m_liveIndex must be rewritten.
    if (w.liveHoles > 0 && w.liveHoles * 2 >= w.live.size()) {
        std::erase(w.live, nullptr);
        for (std::size_t i = 0; i < w.live.size(); ++i) w.live[i]->m_liveIndex = i;
        w.liveHoles = 0;
    }
}

void Engine::destroyAll() {
    World& w = world();
    // Repeats because onDestroyed hooks may create new roots. It ends only when roots is empty, so
    // it needs GameObject::destroy to take objects out of that list.
    while (!w.roots.empty()) {
        std::vector<GameObject*> roots;
        for (auto& r : w.roots) roots.push_back(r.get());
        for (GameObject* r : roots) GameObject::destroy(r);
        flushDestroyed();
    }
    flushDestroyed();
}

void Engine::tick(float dt) {
    World& w = world();
    if (s_inTick) {
        Log::error("Engine::tick called from inside a tick");
        return;
    }
    s_inTick = true;
    if (dt < 0) dt = 0;
    // Counted before anything runs, so waits begun in the last frame can now pass their frame
    // check.
    ++Time::s_frameCount;
    Time::s_unscaledDeltaTime = dt;
    Time::s_deltaTime = dt * Time::s_timeScale;
    Time::s_time += Time::s_deltaTime;
    Time::s_unscaledTime += dt;

    runHooks(FramePhase::Input);

    // Taken out whole, so components queued during onStart wait for the next frame. Entries
    // skipped below are not put back; an inactive component needs another queueStart to be
    // started.
    auto starts = std::move(w.startQueue);
    w.startQueue.clear();
    for (auto& h : starts) {
        Component* c = h.get();
        if (!c || c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        c->onStart();
    }

    // The count is fixed here, so components registered during an update are first considered in
    // the next frame.
    std::size_t n = w.live.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = w.live[i];
        if (c && c->m_started && c->alive() && c->isActiveAndEnabled()) c->onUpdate(Time::s_deltaTime);
    }

    runInvokes();
    runTasks(false);
    runHooks(FramePhase::Animate);
    runHooks(FramePhase::Render);
    runTasks(true);
    flushDestroyed();

    if (w.pendingScene) {
        w.pendingScene = false;
        std::string name = std::move(w.pendingSceneName);
        // Cleared first, since the load counts as outside the tick. The name was moved out before,
        // so a request made during loading is kept for a later tick.
        s_inTick = false;
        loadSceneNow(name);
        return;
    }
    s_inTick = false;
}

// Ids only go up, even across reset, so an old id never removes a newer hook.
int Engine::addHook(FramePhase phase, Hook hook) {
    World& w = world();
    int id = w.nextHook++;
    w.hooks.emplace(id, std::make_pair(phase, std::move(hook)));
    return id;
}

void Engine::removeHook(int id) { world().hooks.erase(id); }

bool Engine::hasHook(int id) { return world().hooks.count(id) != 0; }

void Engine::appPause(bool paused) {
    s_appPaused = paused;
    World& w = world();
    // Handles, because one component's onAppPause may destroy another. Disabled components are
    // told too.
    std::vector<Handle<Component>> targets;
    for (Component* c : w.live)
        if (c && c->alive()) targets.emplace_back(c);
    for (auto& h : targets)
        if (Component* c = h.get()) c->onAppPause(paused);
}

// Only notes the request; a second one before the load replaces the first.
void Engine::loadScene(std::string name) {
    World& w = world();
    w.pendingScene = true;
    w.pendingSceneName = std::move(name);
}

// The old world is gone and the scene name set before instantiate runs, so a false result does not
// bring the old scene back.
bool Engine::loadSceneNow(const std::string& name) {
    destroyAll();
    World& w = world();
    for (auto& e : w.tasks)
        if (e.handle && !e.running) e.handle.destroy();
    std::erase_if(w.tasks, [](const TaskEntry& e) { return !e.running; });
    w.invokes.clear();
    w.startQueue.clear();
    s_sceneName = name;
    return Scene::instantiate(name);
}

void Engine::reset() {
    destroyAll();
    World& w = world();
    for (auto& e : w.tasks)
        if (e.handle) e.handle.destroy();
    w.tasks.clear();
    w.invokes.clear();
    w.startQueue.clear();
    w.live.clear();
    w.liveHoles = 0;
    w.hooks.clear();
    w.pendingScene = false;
    s_sceneName.clear();
    s_appPaused = false;
    Time::s_deltaTime = Time::s_unscaledDeltaTime = 0;
    Time::s_time = Time::s_unscaledTime = 0;
    Time::s_timeScale = 1;
    Time::s_frameCount = 0;
    ++s_generation;
}

std::size_t Engine::liveComponentCount() {
    World& w = world();
    return w.live.size() - w.liveHoles;
}

std::size_t Engine::taskCount() { return world().tasks.size(); }

// Returns 0 when nothing is left to stop: an empty task, a missing or dead owner, or a task that
// finished in its first step.
TaskId Engine::startTask(Component* owner, Task task) {
    World& w = world();
    Task::Handle h = task.release();
    if (!h) return 0;
    if (!owner || !owner->alive()) {
        // release() took the frame away from the Task object, so it has to be freed here.
        h.destroy();
        return 0;
    }
    TaskId id = w.nextTask++;
    w.tasks.push_back(TaskEntry{id, Handle<Component>(owner), owner, h});
    // Runs the first step now, like a call.
    resumeEntry(w.tasks.size() - 1);
    if (!w.tasks.empty()) {
        // resumeEntry cleared the handle of a task that finished in its first step
        auto it = std::find_if(w.tasks.begin(), w.tasks.end(), [id](const TaskEntry& e) { return e.id == id; });
        if (it != w.tasks.end() && !it->handle) {
            w.tasks.erase(it);
            return 0;
        }
    }
    return id;
}

void Engine::stopTask(TaskId id) {
    for (auto& e : world().tasks)
        if (e.id == id) e.cancelled = true;
}

void Engine::stopTasksOf(const Component* owner) {
    for (auto& e : world().tasks)
        if (e.ownerRaw == owner) e.cancelled = true;
}

void Engine::addInvoke(Component* owner, std::string name, float delay) {
    world().invokes.push_back(
        InvokeEntry{Handle<Component>(owner), owner, std::move(name), Time::time() + delay, Time::frameCount()});
}

// An empty name matches all delayed calls of the owner.
void Engine::cancelInvoke(const Component* owner, std::string_view name) {
    for (auto& e : world().invokes)
        if (e.ownerRaw == owner && (name.empty() || e.name == name)) e.cancelled = true;
}

bool Engine::isInvoking(const Component* owner, std::string_view name) {
    for (auto& e : world().invokes)
        if (!e.cancelled && e.ownerRaw == owner && e.owner && (name.empty() || e.name == name)) return true;
    return false;
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::tick(m_dt);
}

// Checks before each tick and once after the last, so maxFrames of 3 allows 3 ticks and 4 checks,
// and 0 just asks pred.
bool HeadlessDriver::stepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Engine::tick(m_dt);
    }
    return pred();
}

} // namespace engine
