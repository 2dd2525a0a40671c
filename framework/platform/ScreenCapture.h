#pragma once
// Where a PNG of the whole screen comes from: the renderer installs a
// capturer (read the frame's pixels, encode PNG); without one there is no
// picture. Call at the end of a frame, when the frame is fully drawn.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zorv {

class ScreenCapture {
public:
    using Capturer = std::function<std::optional<std::vector<std::uint8_t>>()>;
    static void setCapturer(Capturer capturer);
    static bool available();
    // The PNG bytes, or nothing when no capturer is installed or it failed.
    static std::optional<std::vector<std::uint8_t>> capturePng();
};

} // namespace zorv
