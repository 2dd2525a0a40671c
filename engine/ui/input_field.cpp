/*
 * Holds a text box's string, filters all changes to it and mirrors it into a text widget and a
 * placeholder. Setters and typed input meet in set(), which filters, stores, shows and then
 * notifies. Focus follows the event system's selection: selecting starts an edit, and deselecting
 * ends it through deactivateInputField, which reports the final text. onUpdate reads the keyboard
 * only while focused.
 */
#include "engine/ui/input_field.h"

#include "engine/gameobject.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/template.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) appendUtf8(out, c);
    return out;
}

} // namespace

// Judges one character against the text already accepted before it, so the answer depends on
// position. In a decimal field "1.2.3" becomes "1.23", and in an integer field "5-3" becomes "53".
bool InputField::accepts(char32_t c, const std::u32string& sofar) const {
    // Control characters are refused first; a newline in a multi-line field goes on to the content
    // type, which may still refuse it.
    if (c < 0x20 && !(c == U'\n' && m_lineType == LineType::MultiLine)) return false;
    switch (m_contentType) {
    case ContentType::IntegerNumber: return isDigit(c) || (c == U'-' && sofar.empty());
    case ContentType::DecimalNumber:
        return isDigit(c) || (c == U'-' && sofar.empty()) || (c == U'.' && sofar.find(U'.') == std::u32string::npos);
    case ContentType::Pin: return isDigit(c);
    case ContentType::Alphanumeric: return isDigit(c) || isLetter(c);
    case ContentType::Name: return c != U'\n';
    case ContentType::EmailAddress:
        return isDigit(c) || isLetter(c) || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
    case ContentType::Standard:
    case ContentType::Password: return true;
    }
    return true;
}

std::string InputField::filtered(const std::string& text) const {
    std::u32string out;
    for (char32_t c : decodeUtf8(text)) {
        // The limit counts accepted characters only: with a limit of 3, an integer field turns
        // "a1b2c34" into "123".
        if (m_limit > 0 && static_cast<int>(out.size()) >= m_limit) break;
        if (accepts(c, out)) out.push_back(c);
    }
    return encode(out);
}

void InputField::set(std::string text, bool notify) {
    text = filtered(text);
    // Compared after filtering, so input that changes nothing neither redraws nor notifies.
    if (text == m_text) return;
    m_text = std::move(text);
    show();
    if (notify) m_onValueChanged.invoke(m_text);
}

void InputField::setText(std::string text) { set(std::move(text), true); }

void InputField::setTextWithoutNotify(std::string text) { set(std::move(text), false); }

void InputField::setCharacterLimit(int limit) {
    // Negative limits become 0, which means no limit.
    m_limit = limit < 0 ? 0 : limit;
    set(m_text, true);
}

void InputField::setContentType(ContentType t) {
    m_contentType = t;
    set(m_text, true);
    // set() returns early when the text passes the new filter unchanged, yet masking may have to
    // start or stop, so it is shown again.
    show();
}

void InputField::setTextComponent(Text* t) {
    m_textComponent = t;
    show();
}

void InputField::setPlaceholder(Graphic* g) {
    m_placeholder = g;
    show();
}

void InputField::show() {
    if (Text* t = m_textComponent.get()) {
        if (m_contentType == ContentType::Password || m_contentType == ContentType::Pin) {
            // One asterisk per code point, not per byte, so an accented letter shows as one.
            t->setText(std::string(decodeUtf8(m_text).size(), '*'));
        } else {
            t->setSupportRichText(false); // typed angle brackets stay as typed
            t->setText(m_text);
        }
    }
    // The placeholder is enabled exactly while the text is empty.
    if (Graphic* p = m_placeholder.get()) p->setEnabled(m_text.empty());
}

void InputField::activateInputField() {
    if (m_readOnly || !isInteractable()) return;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != &gameObject())
        es->setSelectedGameObject(&gameObject());
    // Set here too, so the field takes focus even with no current event system.
    m_focused = true;
}

void InputField::deactivateInputField() {
    if (!m_focused) return;
    // Cleared before the selection is dropped: if that leads back here through onDeselect, the
    // guard above returns and onEndEdit fires once.
    m_focused = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        es->setSelectedGameObject(nullptr);
    m_onEndEdit.invoke(m_text);
}

void InputField::onPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled()) return;
    activateInputField();
}

void InputField::onSelect() {
    // Selection that did not come from a click focuses the field as well.
    if (!m_readOnly && isInteractable()) m_focused = true;
}

void InputField::onDeselect() { deactivateInputField(); }

void InputField::onCreate() {
    Selectable::onCreate();
    show();
}

void InputField::onUpdate(float dt) {
    Selectable::onUpdate(dt);
    if (!m_focused) return;
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    // Edited as code points, so a backspace removes a whole character rather than one byte of it.
    std::u32string now;
    for (char32_t c : decodeUtf8(m_text)) now.push_back(c);
    bool end = false;
    for (char32_t c : decodeUtf8(typed)) {
        if (c == U'\b') {
            if (!now.empty()) now.pop_back();
        } else if ((c == U'\n' || c == U'\r') && m_lineType == LineType::SingleLine) {
            // Return ends a single-line edit and drops the rest of the frame's input: "ab",
            // return, "cd" typed after "x" leaves "xab".
            end = true;
            break;
        } else if (accepts(c == U'\r' ? U'\n' : c, now) && (m_limit == 0 || static_cast<int>(now.size()) < m_limit)) {
            now.push_back(c == U'\r' ? U'\n' : c);
        }
    }
    // A value listener may destroy this field, so the handle is checked before the object is
    // touched again. The text is stored first, so onEndEdit reports this frame's typing too.
    Handle<InputField> self(this);
    set(encode(now), true);
    if (end && self) deactivateInputField();
}

void InputField::configure(const TemplateNode& node) {
    Selectable::configure(node);
    m_limit = std::max(0, node.integer("characterLimit", m_limit));
    readEnum(node, "contentType",
             {"standard", "integerNumber", "decimalNumber", "alphanumeric", "name", "emailAddress", "password", "pin"},
             m_contentType);
    readEnum(node, "lineType", {"singleLine", "multiLine"}, m_lineType);
    m_readOnly = node.flag("readOnly", m_readOnly);
    // Filtering needs the limit, content type and line type, so they are read first. The text is
    // stored directly, without a change event; onCreate shows it.
    m_text = filtered(node.str("text", m_text));
    // The link callbacks hold a handle instead of a raw pointer and do nothing once it yields
    // null.
    Handle<InputField> self(this);
    node.link("textComponent", [self](GameObject* o) {
        if (InputField* f = self.get()) f->setTextComponent(o ? o->getComponent<Text>() : nullptr);
    });
    node.link("placeholder", [self](GameObject* o) {
        if (InputField* f = self.get()) f->setPlaceholder(o ? o->getComponent<Graphic>() : nullptr);
    });
    bindTemplateListeners(node, "onValueChanged", m_onValueChanged);
    bindTemplateListeners(node, "onEndEdit", m_onEndEdit);
}

} // namespace engine
