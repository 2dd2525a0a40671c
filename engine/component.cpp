/*
 * Keeps a component's enabled flag and its table of named methods, and passes delayed calls, tasks
 * and late starts on to Engine. Most of those calls hand over this component, so that Engine can
 * tell whose they are.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/layout_epoch.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::name() const { return m_gameObject->name(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && alive() && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    LayoutEpoch::bump();
    // Needs m_enabled already updated, since isActiveAndEnabled() reads it. A component that has
    // started before is not queued again, so toggling it does not repeat onStart.
    if (enabled && m_created && !m_started && isActiveAndEnabled()) Engine::queueStart(this);
}

// Registering a name again replaces its earlier method.
void Component::registerMethod(std::string name, Method method) { m_methods[std::move(name)] = std::move(method); }

void Component::registerMethod(std::string name, std::function<void()> method) {
    m_methods[std::move(name)] = [m = std::move(method)](const std::any&) { m(); };
}

bool Component::hasMethod(std::string_view name) const { return m_methods.find(name) != m_methods.end(); }

bool Component::callMethod(std::string_view name, const std::any& arg) {
    auto it = m_methods.find(name);
    if (it == m_methods.end()) return false;
    // Calling through the map entry would let such a re-registration destroy the function while it
    // is still running.
    Method m = it->second; // the method may re-register itself
    m(arg);
    return true;
}

void Component::invoke(std::string name, float delaySeconds) { Engine::addInvoke(this, std::move(name), delaySeconds); }
void Component::cancelInvoke(std::string_view name) { Engine::cancelInvoke(this, name); }
bool Component::isInvoking(std::string_view name) const { return Engine::isInvoking(this, name); }

TaskId Component::startTask(Task task) { return Engine::startTask(this, std::move(task)); }
// Goes by the id alone; no owner is passed.
void Component::stopTask(TaskId id) { Engine::stopTask(id); }
void Component::stopAllTasks() { Engine::stopTasksOf(this); }

} // namespace engine
