#include "ScriptAPI/IMGUI/TouchScreenKeyboard.h"

#include <cstring>

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

// The record the engine's constructor reads (zero-filled first).
struct TouchScreenKeyboard_InternalConstructorHelperArguments {
    uint32_t keyboardType, autocorrection, multiline, secure, alert;
};

using Self = TouchScreenKeyboard;

constinit InternalCallCell<void(Self*, TouchScreenKeyboard_InternalConstructorHelperArguments*, System::String*,
                                System::String*)>
    s_Construct{"OrvanEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper("
                "OrvanEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)"};
constinit InternalCallCell<void(Self*)> s_Destroy{"OrvanEngine.TouchScreenKeyboard::Destroy()"};
constinit InternalCallCell<System::String*(Self*)> s_GetText{"OrvanEngine.TouchScreenKeyboard::get_text()"};
constinit InternalCallCell<void(Self*, System::String*)> s_SetText{
    "OrvanEngine.TouchScreenKeyboard::set_text(System.String)"};
constinit InternalCallCell<void(bool)> s_SetHideInput{"OrvanEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)"};
constinit InternalCallCell<bool(Self*)> s_GetActive{"OrvanEngine.TouchScreenKeyboard::get_active()"};
constinit InternalCallCell<void(Self*, bool)> s_SetActive{"OrvanEngine.TouchScreenKeyboard::set_active(System.Boolean)"};
constinit InternalCallCell<bool(Self*)> s_GetDone{"OrvanEngine.TouchScreenKeyboard::get_done()"};
constinit InternalCallCell<bool(Self*)> s_GetWasCanceled{"OrvanEngine.TouchScreenKeyboard::get_wasCanceled()"};

}  // namespace

sr::Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(const StringRef& text, TouchScreenKeyboardType keyboardType,
                                                       bool autocorrection, bool multiline, bool secure, bool alert,
                                                       const StringRef& textPlaceholder) {
    sr::Ref<TouchScreenKeyboard> keyboard = sr::New<TouchScreenKeyboard>();
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    std::memset(&arguments, 0, sizeof arguments);
    arguments.keyboardType = static_cast<uint32_t>(keyboardType);
    arguments.autocorrection = autocorrection ? 1 : 0;
    arguments.multiline = multiline ? 1 : 0;
    arguments.secure = secure ? 1 : 0;
    arguments.alert = alert ? 1 : 0;
    s_Construct(keyboard.get(), &arguments, text.get(), textPlaceholder.get());
    return keyboard;
}

sr::Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(const StringRef& text, TouchScreenKeyboardType keyboardType,
                                                       bool autocorrection, bool multiline, bool secure) {
    return Open(text, keyboardType, autocorrection, multiline, secure, false, sr::Str(""));
}

sr::Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(const StringRef& text, TouchScreenKeyboardType keyboardType,
                                                       bool autocorrection, bool multiline) {
    return Open(text, keyboardType, autocorrection, multiline, false, false, sr::Str(""));
}

TouchScreenKeyboard::~TouchScreenKeyboard() {
    if (!m_Ptr) return;
    try {
        s_Destroy(this);
    } catch (...) {
    }
}

TouchScreenKeyboard::StringRef TouchScreenKeyboard::get_text() { return StringRef(s_GetText(this)); }
void TouchScreenKeyboard::set_text(const StringRef& value) { s_SetText(this, value.get()); }
void TouchScreenKeyboard::set_hideInput(bool value) { s_SetHideInput(value); }
bool TouchScreenKeyboard::get_active() { return s_GetActive(this); }
void TouchScreenKeyboard::set_active(bool value) { s_SetActive(this, value); }
bool TouchScreenKeyboard::get_done() { return s_GetDone(this); }
bool TouchScreenKeyboard::get_wasCanceled() { return s_GetWasCanceled(this); }

bool TouchScreenKeyboard::get_isSupported() {
    const int32_t platform = static_cast<int32_t>(Application::get_platform());
    return platform == 8 || platform == 11 || platform == 21 || platform == 22 || platform == 23;
}

void AddTouchScreenKeyboardClasses(sr::Image& engine) {
    engine.Add<TouchScreenKeyboardType>();
    engine.Add<TouchScreenKeyboard>();
}

}  // namespace OrvanEngine
