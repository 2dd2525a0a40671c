#pragma once
// A count of the changes that can move what a layout computes: sizes, anchors
// and positions of rectangles, the tree (creation, activation, order,
// parents, destruction), enabled components, texts and pictures, and layout
// settings. The layout pass runs only when it moved since the last pass that
// changed nothing, so a still screen costs no layout at all; rect transforms
// keep their rectangle and placing while it stays put, so every such change
// must bump it (after the write).
#include <cstdint>

namespace engine {

struct LayoutEpoch {
    inline static std::uint64_t value = 0;
    static void bump() { ++value; }
};

// A count of the changes that move where things are without moving any
// layout: turns, scalings and world placements. With LayoutEpoch it says when
// something remembered about where the widgets are (the pointer's hit boxes)
// is out of date.
struct PlaceEpoch {
    inline static std::uint64_t value = 0;
    static void bump() { ++value; }
};

// Both counts at one moment. A layout change may move anything, so only an
// equal layout count keeps what was remembered; moves are also stamped on the
// transforms they touch (Transform::placedAt), so a later place count says
// only that something somewhere moved.
struct SceneStamp {
    std::uint64_t layout = ~std::uint64_t{0};
    std::uint64_t place = 0;
    static SceneStamp now() { return {LayoutEpoch::value, PlaceEpoch::value}; }
};

} // namespace engine
