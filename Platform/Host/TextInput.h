#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Host/View.h"

namespace host {

// Keyboard notifications, posted by the host when a text input becomes or
// stops being first responder. User info: "frameEnd" {x, y, width, height}
// in window points; the host's keyboard is (0, H - 216, W, 216) of the main
// screen (W × H points).
inline constexpr const char* kKeyboardDidShowNotification = "KeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "KeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "KeyboardDidChangeFrameNotification";
inline constexpr double kKeyboardHeight = 216;
Rect KeyboardFrame();

// A view that edits text with the platform keyboard. One text input at a
// time is first responder; typing goes to it.
class Toolbar;

class TextInput : public View {
public:
    using View::View;
    ~TextInput() override;

    const std::string& text() const { return m_Text; }
    void setText(std::string text) { m_Text = std::move(text); }
    const std::string& placeholder() const { return m_Placeholder; }
    void setPlaceholder(std::string text) { m_Placeholder = std::move(text); }
    int keyboardType() const { return m_KeyboardType; }
    void setKeyboardType(int type) { m_KeyboardType = type; }
    int autocorrectionType() const { return m_Autocorrection; }
    void setAutocorrectionType(int type) { m_Autocorrection = type; }
    int keyboardAppearance() const { return m_Appearance; }
    void setKeyboardAppearance(int appearance) { m_Appearance = appearance; }
    bool isSecureTextEntry() const { return m_Secure; }
    void setSecureTextEntry(bool on) { m_Secure = on; }
    int returnKeyType() const { return m_ReturnKey; }  // 0 default, 9 done
    void setReturnKeyType(int type) { m_ReturnKey = type; }
    double fontSize() const { return m_FontSize; }
    void setFontSize(double size) { m_FontSize = size; }
    View* inputAccessoryView() const { return m_Accessory; }
    void setInputAccessoryView(View* view) { m_Accessory = view; }

    // The keyboard shows (and kKeyboardDidShowNotification is posted) when
    // an input becomes first responder; the one before resigns.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return FirstResponder() == this; }
    static TextInput* FirstResponder();

    // What the user does: typing appends, return asks the delegate.
    void typeText(const std::string& text) { m_Text += text; }
    std::function<bool(TextInput&)> shouldReturn;
    void pressReturn();

    // The bar whose buttons go with this input: its accessory view when
    // that is a bar, else a bar that holds the input as an item.
    Toolbar* buttonBar() const;

private:
    friend class Toolbar;
    Toolbar* m_HoldingBar = nullptr;
    std::string m_Text, m_Placeholder;
    int m_KeyboardType = 0, m_Autocorrection = 0, m_Appearance = 0, m_ReturnKey = 0;
    bool m_Secure = false;
    double m_FontSize = 17;
    View* m_Accessory = nullptr;
};

class TextField : public TextInput {
public:
    using TextInput::TextInput;
    int borderStyle() const { return m_Border; }  // 3 rounded rectangle
    void setBorderStyle(int style) { m_Border = style; }
    int clearButtonMode() const { return m_Clear; }  // 1 while editing
    void setClearButtonMode(int mode) { m_Clear = mode; }

private:
    int m_Border = 0, m_Clear = 0;
};

class TextView : public TextInput {
public:
    using TextInput::TextInput;
};

// A bar of buttons: system items (0 Done, 1 Cancel) or a custom view.
class Toolbar : public View {
public:
    using View::View;
    ~Toolbar() override;
    struct Item {
        int systemItem = -1;     // -1: a custom view
        View* view = nullptr;    // the custom view
        std::function<void()> action;
    };
    const std::vector<Item>& items() const { return m_Items; }
    void setItems(std::vector<Item> items);
    // The user presses the first item of that system kind.
    bool pressSystemItem(int systemItem);

private:
    void releaseItemViews();
    std::vector<Item> m_Items;
};

// What the user does with the keyboard that is up (the input script's
// keyboard lines): text is typed into the first responder; Done (0) and
// Cancel (1) press that button of the first responder's bar. False when no
// input is first responder or its bar has no such button.
bool TypeIntoFirstResponder(const std::string& text);
bool PressKeyboardButton(int systemItem);

}  // namespace host
