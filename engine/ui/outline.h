#pragma once
// A dark edge round the glyphs of the text on the same object: light words
// stay readable on a coloured plate. The renderer draws the text's lines in
// the outline's colour a width away on every side, under the lines.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Outline : public Component {
public:
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    // In design units; 0 draws none.
    float width() const { return m_width; }
    void setWidth(float w) { m_width = w > 0 ? w : 0; }

    void configure(const TemplateNode& node) override;

private:
    Color m_color{0, 0, 0, 1};
    float m_width = 2;
};

} // namespace engine
