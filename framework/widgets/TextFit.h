#pragma once

namespace engine {
class Text;
}

namespace zorv::UI {

// Keeps a label of changing length on one line inside its rectangle: a text
// wider than the rectangle is scaled down about its pivot (the font stays, so
// a shorter text later grows back to full size).
void fitTextToWidth(engine::Text& text);
// Keeps a wrapped text of changing length whole inside its rectangle: while
// its lines are taller than the rectangle, the font gets smaller, down to
// minSize at the least.
void fitTextToHeight(engine::Text& text, int minSize);
// Stands a line set as two texts, a right-aligned label and the left-aligned
// value after it (in a style of its own), centred on their parent as one
// line: each box takes its words' width and the gap between them stays.
// Both boxes share the parent and a horizontal anchor.
void centreSplitLine(engine::Text& label, engine::Text& value);

} // namespace zorv::UI
