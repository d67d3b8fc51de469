#include "Platform/Host/TextInput.h"

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Value.h"

namespace host {

namespace {
TextInput* s_FirstResponder = nullptr;

Value FrameValue(const Rect& r) {
    return Value::MakeDictionary({{"x", Value::Double(r.origin.x)},
                                  {"y", Value::Double(r.origin.y)},
                                  {"width", Value::Double(r.size.width)},
                                  {"height", Value::Double(r.size.height)}});
}
}  // namespace

Rect KeyboardFrame() {
    const Size screen = Screen::main()->bounds().size;
    return Rect{Point{0, screen.height - kKeyboardHeight}, Size{screen.width, kKeyboardHeight}};
}

TextInput::~TextInput() {
    if (s_FirstResponder == this) s_FirstResponder = nullptr;
}

TextInput* TextInput::FirstResponder() { return s_FirstResponder; }

bool TextInput::becomeFirstResponder() {
    if (s_FirstResponder == this) return true;
    if (s_FirstResponder) s_FirstResponder->resignFirstResponder();
    s_FirstResponder = this;
    NotificationCenter::defaultCenter().post(kKeyboardDidShowNotification, nullptr,
                                             Value::MakeDictionary({{"frameEnd", FrameValue(KeyboardFrame())}}));
    return true;
}

bool TextInput::resignFirstResponder() {
    if (s_FirstResponder != this) return false;
    // Observers of the hide already see the input resigned.
    s_FirstResponder = nullptr;
    Rect hidden = KeyboardFrame();
    hidden.origin.y += kKeyboardHeight;
    NotificationCenter::defaultCenter().post(kKeyboardWillHideNotification, nullptr,
                                             Value::MakeDictionary({{"frameEnd", FrameValue(hidden)}}));
    return true;
}

void TextInput::pressReturn() {
    if (shouldReturn) shouldReturn(*this);
}

Toolbar* TextInput::buttonBar() const {
    if (Toolbar* bar = dynamic_cast<Toolbar*>(m_Accessory)) return bar;
    return m_HoldingBar;
}

Toolbar::~Toolbar() { releaseItemViews(); }

void Toolbar::releaseItemViews() {
    for (Item& item : m_Items)
        if (TextInput* input = dynamic_cast<TextInput*>(item.view); input && input->m_HoldingBar == this)
            input->m_HoldingBar = nullptr;
}

void Toolbar::setItems(std::vector<Item> items) {
    releaseItemViews();
    m_Items = std::move(items);
    for (Item& item : m_Items)
        if (TextInput* input = dynamic_cast<TextInput*>(item.view)) input->m_HoldingBar = this;
}

bool TypeIntoFirstResponder(const std::string& text) {
    TextInput* input = TextInput::FirstResponder();
    if (!input) return false;
    input->typeText(text);
    return true;
}

bool PressKeyboardButton(int systemItem) {
    TextInput* input = TextInput::FirstResponder();
    Toolbar* bar = input ? input->buttonBar() : nullptr;
    return bar && bar->pressSystemItem(systemItem);
}

bool Toolbar::pressSystemItem(int systemItem) {
    for (Item& item : m_Items)
        if (item.systemItem == systemItem) {
            if (item.action) item.action();
            return true;
        }
    return false;
}

}  // namespace host
