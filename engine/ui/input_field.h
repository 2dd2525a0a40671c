#pragma once
// InputField: a one-line (or multi-line) text box. A tap focuses it; while
// focused it takes the text typed each frame (Input::inputString), filtered
// by its content type and cut at its character limit, shows it in its text
// component (dots for passwords) and the placeholder while empty. Leaving it
// (a tap elsewhere, return on a single line, deactivateInputField) ends the
// edit: onEndEdit tells the final text.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class Graphic;
class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
enum class LineType { SingleLine, MultiLine };

class InputField : public Selectable, public PointerClickHandler {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    // Characters at most (code points); 0 means no limit.
    int characterLimit() const { return m_limit; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return m_contentType; }
    void setContentType(ContentType t);
    LineType lineType() const { return m_lineType; }
    void setLineType(LineType t) { m_lineType = t; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

    Text* textComponent() const { return m_textComponent.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return m_placeholder.get(); }
    void setPlaceholder(Graphic* g);

    bool isFocused() const { return m_focused; }
    void activateInputField();
    void deactivateInputField();

    UiEvent<std::string>& onValueChanged() { return m_onValueChanged; }
    UiEvent<std::string>& onEndEdit() { return m_onEndEdit; }

    void onPointerClick(PointerEventData& data) override;
    void onSelect() override;
    void onDeselect() override;
    void onCreate() override;
    void onUpdate(float dt) override;
    void configure(const TemplateNode& node) override;

private:
    void set(std::string text, bool notify);
    std::string filtered(const std::string& text) const;
    bool accepts(char32_t c, const std::u32string& sofar) const;
    void show();

    std::string m_text;
    int m_limit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    bool m_readOnly = false;
    bool m_focused = false;
    Handle<Text> m_textComponent;
    Handle<Graphic> m_placeholder;
    UiEvent<std::string> m_onValueChanged;
    UiEvent<std::string> m_onEndEdit;
};

} // namespace engine
