#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

enum class TouchScreenKeyboardType : int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};
SR_ENUM(TouchScreenKeyboardType, "OrvanEngine", "TouchScreenKeyboardType");

// The device's on-screen keyboard, opened with a set of options. Every
// keyboard object talks to the shell's one keyboard; the object remembers
// its options to open it again. Without its engine object every call gives
// "" or false, or does nothing.
class TouchScreenKeyboard final : public System::Object {
    SR_CLASS_IN("OrvanEngine", TouchScreenKeyboard, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    static sr::Ref<TouchScreenKeyboard> Open(const StringRef& text, TouchScreenKeyboardType keyboardType,
                                             bool autocorrection, bool multiline, bool secure, bool alert,
                                             const StringRef& textPlaceholder);
    static sr::Ref<TouchScreenKeyboard> Open(const StringRef& text, TouchScreenKeyboardType keyboardType,
                                             bool autocorrection, bool multiline, bool secure);
    static sr::Ref<TouchScreenKeyboard> Open(const StringRef& text, TouchScreenKeyboardType keyboardType,
                                             bool autocorrection, bool multiline);
    ~TouchScreenKeyboard() override;

    StringRef get_text();
    void set_text(const StringRef& value);
    static void set_hideInput(bool value);
    bool get_active();
    // True opens the keyboard again with the remembered options and no
    // text; false hides it.
    void set_active(bool value);
    bool get_done();
    bool get_wasCanceled();
    // True on this system's platform and the other touch platforms.
    static bool get_isSupported();

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

void AddTouchScreenKeyboardClasses(sr::Image& engine);

}  // namespace OrvanEngine
