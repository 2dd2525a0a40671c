/*
 * Keeps one queue of weak handles per template name: instances are taken from the front and given
 * back at the end. A queue comes into being through addPools or recleObject, and getObject serves
 * only names that have one. Handles whose object is gone stay queued until a take, a top-up or a
 * count drops them.
 */
#include "framework/common/GameobjectPool.h"

#include <algorithm>

#include "engine/resources.h"

namespace zorv::Common {

GameobjectPool* GameobjectPool::getIntance() {
    if (!m_instance) m_instance = std::make_unique<GameobjectPool>();
    return m_instance.get();
}

engine::GameObject* GameobjectPool::makeParked(std::string_view prefabName) {
    engine::GameObject* obj = engine::Resources::instantiate("Prefab/" + std::string(prefabName));
    if (obj) obj->setActive(false);
    return obj;
}

void GameobjectPool::prune(Queue& q) {
    std::erase_if(q, [](const auto& h) { return !h; });
}

void GameobjectPool::addPools(std::string_view prefabName, int size) {
    if (prefabName.empty()) return;
    auto it = mPrefabPools.find(prefabName);
    if (it == mPrefabPools.end()) it = mPrefabPools.emplace(std::string(prefabName), Queue{}).first;
    Queue& q = it->second;
    // Dead handles would count towards size: with size 3 and three handles of which two are dead,
    // pruning leaves one, so the loop makes two.
    prune(q);
    while (static_cast<int>(q.size()) < size) {
        engine::GameObject* obj = makeParked(prefabName);
        if (!obj) return; // a missing template yields nothing; the load error is logged
        q.emplace_back(obj);
    }
}

engine::GameObject* GameobjectPool::getObject(std::string_view prefabName) {
    auto it = mPrefabPools.find(prefabName);
    if (it == mPrefabPools.end()) return nullptr;
    Queue& q = it->second;
    while (!q.empty()) {
        engine::GameObject* obj = q.front().get();
        q.pop_front();
        if (obj) return obj; // destroyed ones (their scene was unloaded) are skipped
    }
    // The new instance is not queued; it joins the pool only when recleObject gets it back.
    return makeParked(prefabName);
}

void GameobjectPool::recleObject(std::string_view prefabName, engine::GameObject* obj) {
    if (!obj) return;
    obj->setActive(false);
    auto it = mPrefabPools.find(prefabName);
    if (it == mPrefabPools.end()) it = mPrefabPools.emplace(std::string(prefabName), Queue{}).first;
    // Parking the same object twice would hand it to two users.
    if (std::find(it->second.begin(), it->second.end(), engine::Handle<engine::GameObject>(obj)) != it->second.end())
        return;
    it->second.emplace_back(obj);
}

void GameobjectPool::clearCall() {
    // Instances handed out are not in the queues and so survive. Afterwards getObject returns null
    // for a name until addPools or recleObject makes its queue again.
    for (auto& [name, q] : mPrefabPools)
        for (auto& h : q)
            if (engine::GameObject* obj = h.get()) engine::GameObject::destroy(obj);
    mPrefabPools.clear();
}

std::size_t GameobjectPool::parkedCount(std::string_view prefabName) {
    auto it = mPrefabPools.find(prefabName);
    if (it == mPrefabPools.end()) return 0;
    prune(it->second);
    return it->second.size();
}

} // namespace zorv::Common
