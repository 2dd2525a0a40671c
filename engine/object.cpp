/*
 * Numbers each object and clears its lifeline on destruction, so handles read null.
 */
#include "engine/object.h"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : m_id(g_nextId++), m_lifeline(std::make_shared<Lifeline>()) { m_lifeline->target = this; }

Object::~Object() { m_lifeline->target = nullptr; }

} // namespace engine
