#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Host/Geometry.h"
#include "Platform/Host/NotificationCenter.h"

namespace host {
class TextField;
class TextInput;
class TextView;
class Toolbar;
class View;
}  // namespace host

struct KeyboardShowParam {
    const char* text = nullptr;
    const char* placeholder = "";
    int64_t keyboardType = 0;        // 0..7
    int64_t autocorrectionType = 0;  // 0 default, 1 off
    int64_t keyboardAppearance = 0;  // 0 default, 1 alert
    bool multiline = false;
    bool secure = false;
};

// The engine's on-screen keyboard: a hidden single-line field with a toolbar
// (Done, Cancel) or a multi-line view with the same buttons, one of which
// becomes first responder so the platform keyboard shows; the edit view sits
// just above the keyboard. Main thread.
class KeyboardDelegate {
public:
    // Creates the instance at launch; a second call reports an assertion.
    static void Initialize();
    static KeyboardDelegate& Instance();
    static bool Exists();
    // Around every interface rotation.
    static void StartReorientation();
    static void FinishReorientation();
    // Drops the instance (tests).
    static void Destroy();

    ~KeyboardDelegate();

    // Hides a keyboard that is up first; the editor comes up at the main
    // queue's next turn.
    void show(const KeyboardShowParam& param);
    void hide();
    void showUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void positionInput(host::Rect keyboard, float x, float y);
    host::Rect queryArea() const;
    // The initial text after a cancel, else the editor's.
    std::string getText() const;
    void setText(const std::string& text);
    void shouldHideInput(bool hide);

    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool inputHidden() const { return m_InputHidden; }

    // The button actions.
    void textInputDone() { hide(); }
    void textInputCancel() {
        m_Canceled = true;
        hide();
    }

    host::TextField& textField() { return *m_TextField; }
    host::TextView& textView() { return *m_TextView; }
    host::Toolbar& fieldToolbar() { return *m_FieldToolbar; }
    host::Toolbar& viewToolbar() { return *m_ViewToolbar; }
    host::View* editView() const { return m_EditView; }

private:
    KeyboardDelegate();
    host::View* mainView() const;
    void keyboardDidShow(const host::Notification& notification);
    void keyboardWillHide(const host::Notification& notification);
    void keyboardDidChangeFrame(const host::Notification& notification);

    std::unique_ptr<host::TextView> m_TextView;
    std::unique_ptr<host::TextField> m_TextField;
    host::TextInput* m_InputView = nullptr;
    host::View* m_EditView = nullptr;
    std::unique_ptr<host::Toolbar> m_ViewToolbar;
    std::unique_ptr<host::Toolbar> m_FieldToolbar;
    host::Rect m_Area;
    std::string m_InitialText;
    int64_t m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
    host::NotificationCenter::Token m_Tokens[3] = {};
};

// What the engine's keyboard object calls.
void ShowKeyboard(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder);
void HideKeyboard();
void SetKeyboardText(const char* text);
std::string GetKeyboardText();
bool IsKeyboardActive();
bool IsKeyboardDone();
bool WasKeyboardCanceled();
void SetKeyboardInputHidden(bool hidden);
