#pragma once
// A count of the changes that can move what a layout computes: sizes, anchors
// and positions of rectangles, the tree (creation, activation, order,
// parents, destruction), enabled components, texts and pictures, and layout
// settings. The layout pass runs only when it moved since the last pass that
// changed nothing, so a still screen costs no layout at all.
#include <cstdint>

namespace engine {

struct LayoutEpoch {
    inline static std::uint64_t value = 0;
    static void bump() { ++value; }
};

} // namespace engine
