/*
 * Builds listeners from free functions and from tokens, and decides when two are equal. The stored
 * std::function cannot be compared, so equality rests on the method's type and bytes plus the
 * target.
 */
#include "framework/bus/BroadcastListener.h"

namespace zorv {

namespace {
struct TokenTag {};
} // namespace

BroadcastListener BroadcastListener::bind(void (*fn)(const std::string&, DataBundle*)) {
    BroadcastListener l(typeid(fn));
    std::memcpy(l.m_method.data(), &fn, sizeof(fn));
    l.m_call = fn;
    return l;
}

BroadcastListener BroadcastListener::withToken(const void* token, Fn fn) {
    // The private tag type keeps a token from equalling a bound method whose target has the same
    // address.
    BroadcastListener l(typeid(TokenTag));
    l.m_target = token;
    l.m_call = std::move(fn);
    return l;
}

bool BroadcastListener::operator==(const BroadcastListener& o) const {
    if (m_methodType != o.m_methodType || m_method != o.m_method || m_tracked != o.m_tracked) return false;
    return m_tracked ? m_targetId == o.m_targetId : m_target == o.m_target;
}

} // namespace zorv
