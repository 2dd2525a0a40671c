#pragma once
// A text widget bound to a message key: at start it shows the message
// table's text for m_msgTextKey; screens switch keys with flushTextKey.
// It follows the language fixed at start-up and does not react to changes.
// Words set on it before its start give way to the key's, with a warning.
#include <string>
#include <string_view>

#include "framework/common/RunState.h"
#include "engine/ui/text.h"

namespace zorv::UI {

class CustomText : public engine::Text {
public:
    std::string m_msgTextKey = "TextKey_Idx_none";
    // Set on the template; while none, every key is refused.
    res_Location m_previewLanguage = res_Location_none;

    // Shows the key's text and remembers the key; a missing key (or no
    // preview language) keeps the text and logs a warning.
    void flushTextKey(std::string_view key);

    void onStart() override;
    void configure(const engine::TemplateNode& node) override;

private:
    std::string m_templateText; // the template's own words, which the key is meant to replace
};

// The language code of a member ("en", "cht", "ch"); "" for none and max.
std::string_view languageFolder(res_Location language);
// A template value: a code or a number; false for anything else.
bool parseLanguage(std::string_view text, res_Location& out);

} // namespace zorv::UI
