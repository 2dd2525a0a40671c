/*
 * Looks up a message key and puts the table's text on the label, at start and whenever a screen
 * switches keys. The language helpers here also serve the image widget's template values.
 */
#include "framework/widgets/CustomText.h"

#include <charconv>

#include "framework/common/TextTables.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/template.h"

namespace zorv::UI {

std::string_view languageFolder(res_Location language) { return RunState::languageCode(language); }

bool parseLanguage(std::string_view text, res_Location& out) {
    for (res_Location l : {res_Location_en, res_Location_cht, res_Location_ch}) {
        if (text == languageFolder(l)) {
            out = l;
            return true;
        }
    }
    if (text == "none") {
        out = res_Location_none;
        return true;
    }
    // The number must fill the whole text, so "1x" is refused, and lie from res_Location_none up
    // to but not including res_Location_max. On refusal out keeps its value.
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < res_Location_none || n >= res_Location_max)
        return false;
    out = static_cast<res_Location>(n);
    return true;
}

void CustomText::flushTextKey(std::string_view key) {
    // The copy also matters because onStart passes m_msgTextKey itself, which is assigned below.
    const std::string k(key);
    const Common::ConfigText* text = m_previewLanguage != res_Location_none ? TextTables::messages.find(k) : nullptr;
    if (!text) {
        engine::Log::warning(gameObject().name() + "->CustomText flushTextKey not found the textKey:" + k);
        return;
    }
    m_msgTextKey = k;
    setText(*text);
}

void CustomText::onStart() {
    // Taken before the lookup so the two texts can be compared. A refused key changes nothing, so
    // only its own warning appears.
    const std::string before = text();
    flushTextKey(m_msgTextKey);
    // Words a screen wrote before the label started are lost to its key: the
    // screen meant them, so it should write them after the start or drop the key.
    if (before != m_templateText && text() != before)
        engine::Log::warning(gameObject().pathFromRoot() + "->CustomText start put its key's \"" + text() +
                             "\" over the screen's \"" + before + "\"");
}

void CustomText::configure(const engine::TemplateNode& node) {
    Text::configure(node);
    // Read after the base class has applied the node, so it holds the template's words.
    m_templateText = text();
    m_msgTextKey = node.str("msgTextKey", m_msgTextKey);
    if (node.has("previewLanguage") && !parseLanguage(node.str("previewLanguage"), m_previewLanguage))
        node.fail("previewLanguage must be none, en, cht or ch, not '" + node.str("previewLanguage") + "'");
}

} // namespace zorv::UI
