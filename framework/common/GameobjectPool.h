#pragma once
// A process-wide pool of parked, inactive instances of object templates, keyed
// by template name ("Prefab/" + name). Frequent short-lived effects are taken
// from it and given back instead of being created and destroyed each time.
// Parked objects are scene objects: when their scene goes, the pool forgets them.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gameobject.h"

namespace zorv::Common {

class GameobjectPool {
public:
    static GameobjectPool* getIntance();

    // Makes sure the queue of prefabName holds at least size parked instances.
    void addPools(std::string_view prefabName, int size);
    // The oldest parked instance (inactive; the caller activates it), a new
    // inactive one when the queue is empty, or null for a name never pooled.
    engine::GameObject* getObject(std::string_view prefabName);
    // Parks obj, inactive, under the name.
    void recleObject(std::string_view prefabName, engine::GameObject* obj);
    // Destroys every parked instance and forgets all queues.
    void clearCall();

    // Live parked instances under the name.
    std::size_t parkedCount(std::string_view prefabName);

private:
    using Queue = std::deque<engine::Handle<engine::GameObject>>;
    static engine::GameObject* makeParked(std::string_view prefabName);
    static void prune(Queue& q);

    inline static std::unique_ptr<GameobjectPool> m_instance;
    std::map<std::string, Queue, std::less<>> mPrefabPools;
};

} // namespace zorv::Common
