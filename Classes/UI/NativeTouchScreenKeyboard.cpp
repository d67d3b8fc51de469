#include "Classes/UI/NativeTouchScreenKeyboard.h"

#include <string>

#include "Classes/UI/Keyboard.h"
#include "Runtime/Core/Memory/MemoryManager.h"

NativeTouchScreenKeyboard::NativeTouchScreenKeyboard(const char* text, int keyboardType, bool autocorrection,
                                                     bool multiline, bool secure, bool alert,
                                                     const EngineString& placeholder)
    : m_KeyboardType(keyboardType),
      m_Placeholder(placeholder),
      m_Autocorrection(autocorrection),
      m_Multiline(multiline),
      m_Secure(secure),
      m_Alert(alert) {
    ShowKeyboard(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text, m_Placeholder.c_str());
}

bool NativeTouchScreenKeyboard::IsActive() const { return IsKeyboardActive(); }
bool NativeTouchScreenKeyboard::IsDone() const { return IsKeyboardDone(); }
bool NativeTouchScreenKeyboard::WasCanceled() const { return WasKeyboardCanceled(); }

EngineString NativeTouchScreenKeyboard::GetText() const {
    const std::string text = GetKeyboardText();
    return EngineString(text.data(), text.size());
}

void NativeTouchScreenKeyboard::SetText(const char* text) { SetKeyboardText(text); }

void NativeTouchScreenKeyboard::SetActive(bool active) {
    if (active)
        ShowKeyboard(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, nullptr, m_Placeholder.c_str());
    else
        HideKeyboard();
}

void NativeTouchScreenKeyboard::SetInputHidden(bool hidden) { SetKeyboardInputHidden(hidden); }
void NativeTouchScreenKeyboard::Hide() { HideKeyboard(); }

// --- Internal-call bodies

void TouchScreenKeyboard_InternalConstructorHelper(TouchScreenKeyboardObject* self,
                                                   const TouchScreenKeyboard_InternalConstructorHelperArguments& args,
                                                   const char* text, const char* textPlaceholder) {
    if (!self) return;
    // A second construction of one object replaces its native object.
    TouchScreenKeyboard_Destroy(self);
    self->native = ORVAN_NEW(NativeTouchScreenKeyboard, kMemDefault, text ? text : "", args.keyboardType,
                             args.autocorrection != 0, args.multiline != 0, args.secure != 0, args.alert != 0,
                             EngineString(textPlaceholder ? textPlaceholder : ""));
}

void TouchScreenKeyboard_Destroy(TouchScreenKeyboardObject* self) {
    if (!self || !self->native) return;
    ORVAN_DELETE(self->native, kMemDefault);
    self->native = nullptr;
}

EngineString TouchScreenKeyboard_get_text(const TouchScreenKeyboardObject* self) {
    if (!self || !self->native) return EngineString();
    return self->native->GetText();
}

void TouchScreenKeyboard_set_text(TouchScreenKeyboardObject* self, const char* text) {
    if (self && self->native) self->native->SetText(text);
}

void TouchScreenKeyboard_set_hideInput(bool hidden) { NativeTouchScreenKeyboard::SetInputHidden(hidden); }

bool TouchScreenKeyboard_get_active(const TouchScreenKeyboardObject* self) {
    return self && self->native && self->native->IsActive();
}

void TouchScreenKeyboard_set_active(TouchScreenKeyboardObject* self, bool active) {
    if (self && self->native) self->native->SetActive(active);
}

bool TouchScreenKeyboard_get_done(const TouchScreenKeyboardObject* self) {
    return self && self->native && self->native->IsDone();
}

bool TouchScreenKeyboard_get_wasCanceled(const TouchScreenKeyboardObject* self) {
    return self && self->native && self->native->WasCanceled();
}
