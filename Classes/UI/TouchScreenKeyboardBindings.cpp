#include "Classes/UI/TouchScreenKeyboardBindings.h"

#include "Classes/Orvan/DeviceInfo.h"
#include "Classes/UI/NativeTouchScreenKeyboard.h"
#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Player/LevelLoadingServices.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptStringArg.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

// The script object's first field is the native pointer, laid out as
// TouchScreenKeyboardObject; a null object has no fields.
TouchScreenKeyboardObject* FieldsOf(ScriptingObjectPtr self) {
    static_assert(sizeof(TouchScreenKeyboardObject) == sizeof(void*));
    return self ? reinterpret_cast<TouchScreenKeyboardObject*>(reinterpret_cast<char*>(self) + sr::kObjectHeaderSize)
                : nullptr;
}

ScriptingStringPtr ToScriptString(const EngineString& text) {
    return ScriptingStringNewLength(text.c_str(), int(text.size()));
}

void InternalConstructorHelper(ScriptingObjectPtr self, const TouchScreenKeyboard_InternalConstructorHelperArguments& args,
                               ScriptingStringPtr text, ScriptingStringPtr textPlaceholder) {
    ScriptStringArg textArg(text);
    ScriptStringArg placeholderArg(textPlaceholder);
    TouchScreenKeyboard_InternalConstructorHelper(FieldsOf(self), args, textArg.c_str(), placeholderArg.c_str());
}
void Destroy(ScriptingObjectPtr self) { TouchScreenKeyboard_Destroy(FieldsOf(self)); }
ScriptingStringPtr GetText(ScriptingObjectPtr self) { return ToScriptString(TouchScreenKeyboard_get_text(FieldsOf(self))); }
void SetText(ScriptingObjectPtr self, ScriptingStringPtr text) {
    ScriptStringArg textArg(text);
    TouchScreenKeyboard_set_text(FieldsOf(self), textArg.c_str());
}
void SetHideInput(bool hidden) { TouchScreenKeyboard_set_hideInput(hidden); }
bool GetActive(ScriptingObjectPtr self) { return TouchScreenKeyboard_get_active(FieldsOf(self)); }
void SetActive(ScriptingObjectPtr self, bool active) { TouchScreenKeyboard_set_active(FieldsOf(self), active); }
bool GetDone(ScriptingObjectPtr self) { return TouchScreenKeyboard_get_done(FieldsOf(self)); }
bool GetWasCanceled(ScriptingObjectPtr self) { return TouchScreenKeyboard_get_wasCanceled(FieldsOf(self)); }

void HideKeyboardOnLevelLoad() { NativeTouchScreenKeyboard::Hide(); }

int IPhone_GetGeneration() { return GetDeviceGeneration(); }

}  // namespace

void RegisterTouchScreenKeyboardBindings() {
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                    &InternalConstructorHelper);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::Destroy", &Destroy);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_text", &GetText);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::set_text", &SetText);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::set_hideInput", &SetHideInput);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_active", &GetActive);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::set_active", &SetActive);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_done", &GetDone);
    AddInternalCall("OrvanEngine.TouchScreenKeyboard::get_wasCanceled", &GetWasCanceled);
    AddInternalCall("OrvanEngine.iPhone::get_generation", &IPhone_GetGeneration);
}

void InstallTouchScreenKeyboardServices() {
    GetModuleRegistry().AddInternalCalls(&RegisterTouchScreenKeyboardBindings);
    SetLevelLoadingKeyboardHide(&HideKeyboardOnLevelLoad);
}
