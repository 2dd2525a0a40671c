#pragma once
// The event bus: listeners subscribe to string keys and a sender broadcasts a
// pooled DataBundle (or null) under a key. Dispatch is synchronous on the
// frame thread, in the order listeners were added; the bundle goes back to the
// pool right after. A key must be registered before anyone can listen to it;
// the game registers all of its keys once at start-up. The bus object is
// made on first use and lives for the process.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bus/BroadcastConnection.h"
#include "framework/bus/BroadcastHandler.h"
#include "framework/bus/BroadcastListener.h"
#include "framework/bus/DataBundle.h"

namespace zorv {

class BroadcastCenter {
public:
    static BroadcastCenter* Instance();

    // False when the key is already registered (its listeners stay).
    static bool registerBroadcast(std::string_view key);
    // False, and nothing attached, when the key is not registered.
    static bool addListener(std::string_view key, const BroadcastListener& listener);
    template <class T, class C>
    static bool addListener(std::string_view key, T* target, void (C::*method)(const std::string&, DataBundle*)) {
        return addListener(key, BroadcastListener::bind(target, method));
    }
    // As addListener, answering with the connection that keeps the listener
    // on the key until it is destroyed (an empty one when the key is not
    // registered). Owners keep it as a member in place of removing by hand.
    [[nodiscard]] static BroadcastConnection connect(std::string_view key, const BroadcastListener& listener);
    template <class T, class C>
    [[nodiscard]] static BroadcastConnection connect(std::string_view key, T* target,
                                                     void (C::*method)(const std::string&, DataBundle*)) {
        return connect(key, BroadcastListener::bind(target, method));
    }
    static void removeListener(std::string_view key, const BroadcastListener& listener);
    // Removes the listener from every key; components call it in onDestroyed.
    static void removeAllListenersByActions(const BroadcastListener& listener);
    template <class T, class C>
    static void removeAllListenersByActions(T* target, void (C::*method)(const std::string&, DataBundle*)) {
        removeAllListenersByActions(BroadcastListener::bind(target, method));
    }
    static void removeBroadCast(std::string_view key);
    static void clearAllBroadCasts();
    // Runs every listener of the key with (key, bundle), then recycles the
    // bundle. On a key that is not registered nothing runs and the bundle is
    // dropped without going back to the pool.
    static void BoradCast(std::string_view key, DataBundle* bundle = nullptr);

    static bool isRegistered(std::string_view key);
    static std::size_t listenerCount(std::string_view key);

private:
    // A registered key; its handler is made when the first listener comes,
    // so registering the game's keys at start-up is a text copy each.
    struct Key {
        std::string name;
        std::shared_ptr<BroadcastHandler> handler;
    };
    using Keys = std::vector<Key>;

    BroadcastCenter() = default;
    // The key's place, or end().
    static Keys::iterator find(std::string_view key);
    // The key's handler, made now if it has none; null when the key is not registered.
    static std::shared_ptr<BroadcastHandler>* handlerOf(std::string_view key);

    inline static std::unique_ptr<BroadcastCenter> s_Instance;
    Keys m_callbacks; // sorted by name: a few dozen keys, looked up by binary search
};

} // namespace zorv
