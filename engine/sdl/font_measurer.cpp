/*
 * Adapts a TextMetrics to the TextMeasurer interface and hands the adapter to Text as its
 * measurer. The FontStyle is split into separate bold and italic flags on the way, so
 * BoldAndItalic sets both.
 */
#include "engine/sdl/font_measurer.h"

#include "engine/sdl/text_metrics.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

class FontMeasurer final : public TextMeasurer {
public:
    explicit FontMeasurer(std::shared_ptr<TextMetrics> metrics) : m_metrics(std::move(metrics)) {}

    float advance(char32_t codePoint, int fontSize, FontStyle style) const override {
        bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
        bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
        return m_metrics->advance(codePoint, fontSize, bold, italic);
    }
    float lineHeight(int fontSize) const override { return m_metrics->lineHeight(fontSize); }

private:
    std::shared_ptr<TextMetrics> m_metrics;
};

} // namespace

void installFontMeasurer(std::shared_ptr<TextMetrics> metrics) {
    // The null test comes first because an adapter around null would be dereferenced at the first
    // measurement.
    Text::setMeasurer(metrics ? std::make_shared<FontMeasurer>(std::move(metrics)) : nullptr);
}

std::shared_ptr<TextMetrics> installDefaultFontMeasurer() {
    auto metrics = std::make_shared<TextMetrics>();
    // Passes a copy, so the measurer and the caller share ownership.
    installFontMeasurer(metrics);
    return metrics;
}

} // namespace engine
