#pragma once
// The frame loop and the world it drives. One tick(dt), in this order:
//   1. time advances (scaled by timeScale; unscaled separately)
//   2. Input hooks
//   3. pending onStart calls, in creation order
//   4. onUpdate of every started, active and enabled component, creation order
//   5. delayed calls that are due, then tasks whose wait is over
//   6. Animate hooks (tweens; skeletons and particles advance in their onUpdate)
//   7. Render hooks
//   8. tasks waiting for the end of the frame
//   9. destroyed objects: onDestroyed, then freed
//  10. a requested scene load: every object of the old scene is destroyed,
//      the new scene's roots are instantiated in file order
// Static state lives on across scenes; only scene objects go.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"

namespace engine {

class Component;
class GameObject;

class Time {
public:
    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    static void setTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t frameCount() { return s_frameCount; }

private:
    friend class Engine;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_timeScale = 1;
    static inline std::uint64_t s_frameCount = 0;
};

enum class FramePhase { Input, Animate, Render };

class Engine {
public:
    using Hook = std::function<void()>;

    static void tick(float dt);
    static bool inTick() { return s_inTick; }

    // Services that run in a phase of every frame (input, tweens, drawing).
    static int addHook(FramePhase phase, Hook hook);
    static void removeHook(int id);
    // Whether a hook is still installed (reset() removes every hook).
    static bool hasHook(int id);

    // The application was sent to the background (true) or came back (false).
    static void appPause(bool paused);
    static bool appPaused() { return s_appPaused; }

    // Scene roots, in creation order.
    static const std::vector<std::unique_ptr<GameObject>>& roots();
    // Destroys every scene object at once (hooks run), keeps static state.
    static void destroyAll();
    // Runs pending onDestroyed hooks and frees destroyed objects now.
    static void flushDestroyed();
    // Resets the world, time and hooks: a clean engine for the next test.
    static void reset();
    // Counts resets, so services that keep hooks can tell theirs were cleared.
    static std::uint64_t generation() { return s_generation; }

    // Scenes are data files "scenes/<name>"; the load happens at the end of the frame.
    static void loadScene(std::string name);
    static const std::string& sceneName() { return s_sceneName; }
    // Loads a scene now (outside a tick): destroys the old world first.
    static bool loadSceneNow(const std::string& name);

    // Numbers for tests and benchmarks.
    static std::size_t liveComponentCount();
    static std::size_t taskCount();

private:
    friend class Component;
    friend class GameObject;
    friend class TemplateBuilder;
    static void registerLive(Component* c);
    static void queueStart(Component* c);
    static void queueDestroy(std::unique_ptr<GameObject> object);
    static void queueDestroy(std::unique_ptr<Component> component);
    static void addRoot(std::unique_ptr<GameObject> object);
    static std::vector<std::unique_ptr<GameObject>>& mutableRoots();
    static TaskId startTask(Component* owner, Task task);
    static void stopTask(TaskId id);
    static void stopTasksOf(const Component* owner);
    static void addInvoke(Component* owner, std::string name, float delay);
    static void cancelInvoke(const Component* owner, std::string_view name);
    static bool isInvoking(const Component* owner, std::string_view name);

    static inline bool s_inTick = false;
    static inline bool s_appPaused = false;
    static inline std::string s_sceneName;
    static inline std::uint64_t s_generation = 0;
};

// Drives the engine headless with a fixed step.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float dt = 1.0f / 60.0f) : m_dt(dt) {}
    void step(int frames = 1);
    // Steps until pred holds or maxFrames pass; true when it held.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames);
    float dt() const { return m_dt; }

private:
    float m_dt;
};

} // namespace engine
