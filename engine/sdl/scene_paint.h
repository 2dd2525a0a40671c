#pragma once
// Draws a DrawList with a Painter, in order, pushing and popping the clips the
// commands name; its lines of text are laid out, and the pieces no texture
// holds yet rendered, before anything is drawn. The painter's frame must have
// begun; cleared tells whether it began in the list's background colour already.
//
// On a target drawn in bands (RenderTarget::bandRows) the list is drawn once
// for each band, top to bottom, its text laid out once; a band leaves out
// the draws that cannot reach its rows (the first draws them all, so that
// the frame's pictures are the same whichever band shows them). done is
// told, after each band is drawn (and once for a whole target), the rows
// of the screen the band showed first: the band's pixels are readable then.
#include <functional>

namespace engine {

class Painter;
struct DrawList;

using BandDrawn = std::function<void(int firstRow, int rowCount)>;

void paintDrawList(Painter& painter, const DrawList& list, bool cleared = false, const BandDrawn& done = {});

} // namespace engine
