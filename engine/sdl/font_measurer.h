#pragma once
// Text layout by the fonts that draw the text: engine/ui's Text measures
// through the back end's TextMetrics, so lines break where the painter puts
// the glyphs. The executable installs it at start-up, before the first scene,
// and removes it before SDL shuts down; tests without SDL keep the built-in
// fixed metric.
#include <memory>

namespace engine {

class TextMetrics;

// Every Text measures with metrics from now on; null puts the built-in metric back.
void installFontMeasurer(std::shared_ptr<TextMetrics> metrics);
// Opens the default fonts (FontSettings::fromEnvironment), installs them and
// returns them, for the painters to draw with.
std::shared_ptr<TextMetrics> installDefaultFontMeasurer();

} // namespace engine
