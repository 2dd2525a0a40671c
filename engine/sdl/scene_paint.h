#pragma once
// Draws a DrawList with a Painter, in order, pushing and popping the clips the
// commands name; its lines of text are laid out, and the pieces no texture
// holds yet rendered, before anything is drawn. The painter's frame must have
// begun; cleared tells whether it began in the list's background colour already.
namespace engine {

class Painter;
struct DrawList;

void paintDrawList(Painter& painter, const DrawList& list, bool cleared = false);

} // namespace engine
