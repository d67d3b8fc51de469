#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/EngineString.h"

// The native side of a script keyboard object. It remembers how the
// keyboard was opened and drives the single platform keyboard, so the state
// it reports is always that keyboard's, whichever object opened it.
class NativeTouchScreenKeyboard {
public:
    // Opens the platform keyboard (a keyboard that is up is hidden first).
    NativeTouchScreenKeyboard(const char* text, int keyboardType, bool autocorrection, bool multiline, bool secure,
                              bool alert, const EngineString& placeholder);
    // Leaves the platform keyboard up: another object may still use it.
    ~NativeTouchScreenKeyboard() = default;
    NativeTouchScreenKeyboard(const NativeTouchScreenKeyboard&) = delete;
    NativeTouchScreenKeyboard& operator=(const NativeTouchScreenKeyboard&) = delete;

    bool IsActive() const;
    bool IsDone() const;
    bool WasCanceled() const;
    EngineString GetText() const;
    void SetText(const char* text);
    // True re-opens with the settings of construction and an empty editor.
    void SetActive(bool active);

    static void SetInputHidden(bool hidden);
    static void Hide();

    int keyboardType() const { return m_KeyboardType; }
    const EngineString& placeholder() const { return m_Placeholder; }

private:
    int32_t m_KeyboardType = 0;  // 0..7, passed through
    EngineString m_Placeholder;
    bool m_Autocorrection = false;
    bool m_Multiline = false;
    bool m_Secure = false;
    bool m_Alert = false;
};

// The record the constructor's internal call gets by reference.
struct TouchScreenKeyboard_InternalConstructorHelperArguments {
    int32_t keyboardType = 0;
    int32_t autocorrection = 0;
    int32_t multiline = 0;
    int32_t secure = 0;
    int32_t alert = 0;
};

// What the script object holds: its native object, null before
// construction and after Destroy.
struct TouchScreenKeyboardObject {
    NativeTouchScreenKeyboard* native = nullptr;
};

// The bodies of the script keyboard's internal calls, over UTF-8 text (the
// bridge converts the script strings). Without a script object or a native
// object they do nothing, or answer false or "".
void TouchScreenKeyboard_InternalConstructorHelper(TouchScreenKeyboardObject* self,
                                                   const TouchScreenKeyboard_InternalConstructorHelperArguments& args,
                                                   const char* text, const char* textPlaceholder);
void TouchScreenKeyboard_Destroy(TouchScreenKeyboardObject* self);
EngineString TouchScreenKeyboard_get_text(const TouchScreenKeyboardObject* self);
void TouchScreenKeyboard_set_text(TouchScreenKeyboardObject* self, const char* text);
void TouchScreenKeyboard_set_hideInput(bool hidden);
bool TouchScreenKeyboard_get_active(const TouchScreenKeyboardObject* self);
void TouchScreenKeyboard_set_active(TouchScreenKeyboardObject* self, bool active);
bool TouchScreenKeyboard_get_done(const TouchScreenKeyboardObject* self);
bool TouchScreenKeyboard_get_wasCanceled(const TouchScreenKeyboardObject* self);
