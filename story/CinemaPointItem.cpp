/*
 * Reads an anchor's staging values from its template node, passing each member's current value as
 * the fallback.
 */
#include "story/CinemaPointItem.h"

#include "engine/template.h"

void CinemaPointItem::configure(const engine::TemplateNode& node) {
    m_playAnim = node.flag("playAnim", m_playAnim);
    m_delayTime = node.number("delayTime", m_delayTime);
    m_time = node.number("time", m_time);
    m_scale = node.vec3("scale", m_scale);
    m_pivot = node.vec2("pivot", m_pivot);
}
