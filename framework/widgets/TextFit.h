#pragma once

namespace engine {
class Text;
}

namespace zorv::UI {

// Keeps a label of changing length on one line inside its rectangle: a text
// wider than the rectangle is scaled down about its pivot (the font stays, so
// a shorter text later grows back to full size).
void fitTextToWidth(engine::Text& text);

} // namespace zorv::UI
