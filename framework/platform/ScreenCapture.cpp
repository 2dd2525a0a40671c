/*
 * Holds one capturer for the whole process and asks it for a picture on demand.
 */
#include "framework/platform/ScreenCapture.h"

namespace zorv {
namespace {
ScreenCapture::Capturer& capturer() {
    static ScreenCapture::Capturer c;
    return c;
}
} // namespace

void ScreenCapture::setCapturer(Capturer c) { capturer() = std::move(c); }
bool ScreenCapture::available() { return static_cast<bool>(capturer()); }

std::optional<std::vector<std::uint8_t>> ScreenCapture::capturePng() {
    if (!capturer()) return std::nullopt;
    auto png = capturer()();
    // An empty byte list counts as a failed capture, so callers need only test the optional.
    if (png && png->empty()) return std::nullopt;
    return png;
}

} // namespace zorv
