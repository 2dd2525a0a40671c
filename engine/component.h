#pragma once
// Behaviour attached to a scene object. The engine calls the hooks in a fixed
// order (docs/engine-lifecycle.md):
//   onCreate    inside the call that made the component live (instantiate,
//               addComponent on an active object, or first activation);
//   onStart     once, at the start of the next frame, before any onUpdate;
//   onUpdate    every frame while active and enabled;
//   onAppPause  when the application is paused or resumed;
//   onDestroyed at the end of the frame in which it was destroyed.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <map>

#include "engine/object.h"
#include "engine/task.h"

namespace engine {

class GameObject;
class Transform;
class TemplateNode;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool created() const { return m_created; }
    bool started() const { return m_started; }

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onUpdate(float /*dt*/) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onDestroyed() {}

    // Reads the component's settings from its element in an object template.
    // Runs before onCreate; report bad values through node.fail().
    virtual void configure(const TemplateNode& /*node*/) {}

    // What a canvas walk does with this component, answered without a cast:
    // the walks visit every object of every screen, for every frame and cast.
    enum class CanvasRole : unsigned char { None, Canvas, Group, Mask, Graphic, Rect };
    virtual CanvasRole canvasRole() const { return CanvasRole::None; }

    // Named methods: the targets of named messages and delayed calls.
    using Method = std::function<void(const std::any&)>;
    void registerMethod(std::string name, Method method);
    void registerMethod(std::string name, std::function<void()> method);
    bool hasMethod(std::string_view name) const;
    // Runs a registered method; false when there is none of that name.
    bool callMethod(std::string_view name, const std::any& arg = {});

    // Delayed call of a registered method, on scaled time; ends with the component.
    void invoke(std::string name, float delaySeconds);
    void cancelInvoke(std::string_view name = {}); // empty: every pending call
    bool isInvoking(std::string_view name = {}) const;

    // Frame tasks: the first step runs at once, the rest on later frames.
    // A task ends with its component and never resumes after a destroy.
    TaskId startTask(Task task);
    void stopTask(TaskId id);
    void stopAllTasks();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_destroyQueued = false;
    CanvasRole m_canvasRole = CanvasRole::None; // canvasRole(), kept on attaching: no virtual call per walk
    std::size_t m_liveIndex = static_cast<std::size_t>(-1);
    std::map<std::string, Method, std::less<>> m_methods;
};

} // namespace engine
