#include "tests/UI/InputFieldTestSupport.h"

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "ScriptAPI/Font.h"
#include "tests/UI/UILibraryTestClasses.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;
using NativeFont = ::Font;

namespace uilib {

namespace {

int s_Platform = 8;
int Application_get_platform() { return s_Platform; }

// The record the script keyboard's constructor passes.
struct OpenArguments {
    uint32_t keyboardType, autocorrection, multiline, secure, alert;
};

std::u16string Copy(const System::String* s) { return s ? std::u16string(s->View()) : std::u16string(); }

void Keyboard_Construct(TouchScreenKeyboard*, OpenArguments* arguments, System::String* text, System::String*) {
    FakeKeyboard& k = Keyboard();
    ++k.opened;
    k.openedWith = Copy(text);
    k.text = k.openedWith;
    k.keyboardType = int(arguments->keyboardType);
    k.autocorrection = arguments->autocorrection != 0;
    k.multiline = arguments->multiline != 0;
    k.secure = arguments->secure != 0;
    k.active = true;
    k.done = k.canceled = false;
}
void Keyboard_Destroy(TouchScreenKeyboard*) {}
System::String* Keyboard_GetText(TouchScreenKeyboard*) {
    static sr::Ref<System::String>* held = new sr::Ref<System::String>();
    *held = System::String::New(Keyboard().text);
    return held->get();
}
void Keyboard_SetText(TouchScreenKeyboard*, System::String* text) { Keyboard().text = Copy(text); }
void Keyboard_SetHideInput(bool hide) { Keyboard().hideInput = hide; }
bool Keyboard_GetActive(TouchScreenKeyboard*) { return Keyboard().active; }
void Keyboard_SetActive(TouchScreenKeyboard*, bool active) {
    FakeKeyboard& k = Keyboard();
    if (active && !k.active) {
        k.text.clear();
        k.done = k.canceled = false;
    }
    k.active = active;
}
bool Keyboard_GetDone(TouchScreenKeyboard*) { return Keyboard().done; }
bool Keyboard_GetWasCanceled(TouchScreenKeyboard*) { return Keyboard().canceled; }

// After the engine's own bodies, so these replace them in this binary.
void RegisterInputFieldFakes() {
    AddInternalCall("OrvanEngine.Application::get_platform", &Application_get_platform);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                    &Keyboard_Construct);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::Destroy", &Keyboard_Destroy);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_text", &Keyboard_GetText);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::set_text", &Keyboard_SetText);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::set_hideInput", &Keyboard_SetHideInput);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_active", &Keyboard_GetActive);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::set_active", &Keyboard_SetActive);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_done", &Keyboard_GetDone);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_wasCanceled", &Keyboard_GetWasCanceled);
}

void Changed(sr::Ref<System::String> value) { Journal().push_back("changed " + sr::ToUtf8(value.get())); }
void Ended(sr::Ref<System::String> value) { Journal().push_back("ended " + sr::ToUtf8(value.get())); }

}  // namespace

FakeKeyboard& Keyboard() {
    static FakeKeyboard keyboard;
    return keyboard;
}

void SetPlatform(int platform) { s_Platform = platform; }

void InstallInputFieldFakes() { GetModuleRegistry().AddInternalCalls(&RegisterInputFieldFakes); }

ScopedInputManager::ScopedInputManager() {
    saved = GetManagerByIndex(kManagerInput);
    input = static_cast<InputManager*>(::Object::CreateByClassID(kClassInputManager));
    input->Reset();
    SetManagerByIndex(kManagerInput, input);
}

ScopedInputManager::~ScopedInputManager() {
    SetManagerByIndex(kManagerInput, saved);
    DestroySingleObject(input);
}

void InputFieldTest::SetUp() {
    UILibraryTest::SetUp();
    SetPlatform(8);
    Keyboard() = FakeKeyboard();
    GetInputEventQueue().Clear();
    StartFrameClock(0.02);
    canvas = MakeCanvas("canvas");
    system = Add<EventSystem>(Make("event system"));
    fieldObject = Make("Name", canvas);
    SetSize(fieldObject, 200, 40);
    textObject = Make("text", fieldObject);
    SetSize(textObject, 100, 20);
    text = Add<Text>(textObject);
    text->set_font(FixedFont(10));
    text->set_fontSize(10);
    text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    text->set_supportRichText(false);
    field = Add<InputField>(fieldObject);
    field->set_textComponent(text);
    Reenable();
    Journal().clear();
}

void InputFieldTest::TearDown() {
    GetInputEventQueue().Clear();
    UILibraryTest::TearDown();
    for (::Object* object : natives) DestroySingleObject(object);
    SetPlatform(8);
    Keyboard() = FakeKeyboard();
}

sr::Ref<OrvanEngine::Font> InputFieldTest::FixedFont(int size) {
    auto* font = static_cast<NativeFont*>(::Object::CreateByClassID(kClassFont));
    font->Reset();
    natives.push_back(font);
    SetFixedFace(*font, size);
    return sr::Ref<OrvanEngine::Font>(static_cast<OrvanEngine::Font*>(GetOrCreateScriptingWrapper(font)));
}

void InputFieldTest::Reenable() {
    field->set_enabled(false);
    field->set_enabled(true);
}

void InputFieldTest::Press(int keyCode, char16_t character, int modifiers) {
    InputEvent e;
    e.type = InputEvent::kKeyDown;
    e.keyCode = int16_t(keyCode);
    e.character = character;
    e.modifiers = modifiers;
    GetInputEventQueue().Push(e);
}

void InputFieldTest::Type(std::u16string_view characters) {
    for (char16_t ch : characters) Press(0, ch);
}

void InputFieldTest::Process() { field->OnSelectedUpdate(UIEventData::New(system)); }

void InputFieldTest::Focus() {
    field->ActivateInputField();
    field->LateUpdate();
}

std::string InputFieldTest::TextOf() const { return sr::ToUtf8(field->get_text().get()); }
std::string InputFieldTest::Shown() const { return sr::ToUtf8(text->get_text().get()); }

void InputFieldTest::ListenToEvents() {
    field->get_onValueChanged()->AddListener(ScriptAction<sr::Ref<System::String>>::FromFunction(&Changed));
    field->get_onEndEdit()->AddListener(ScriptAction<sr::Ref<System::String>>::FromFunction(&Ended));
}

}  // namespace uilib
