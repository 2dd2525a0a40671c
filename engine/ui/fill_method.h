#pragma once
// How a filled image is cut; shared by the Image widget and the painter that
// draws it.
namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

} // namespace engine
