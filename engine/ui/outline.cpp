/*
 * Reads an outline's colour and width from a template, holding negative widths at 0.
 */
#include "engine/ui/outline.h"

#include "engine/template.h"

namespace engine {

void Outline::configure(const TemplateNode& node) {
    m_color = node.color("color", m_color);
    setWidth(node.number("width", m_width));
}

} // namespace engine
