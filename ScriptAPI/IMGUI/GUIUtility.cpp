#include "ScriptAPI/IMGUI/GUIUtility.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/IntObjectMap.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUITexts.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<int32_t()> s_GetGUIDepth{"OrvanEngine.GUIUtility::Internal_GetGUIDepth()"};
constinit InternalCallCell<int32_t(int32_t, int32_t)> s_GetControlID{
    "OrvanEngine.GUIUtility::GetControlID(System.Int32,OrvanEngine.FocusType)"};
constinit InternalCallCell<int32_t(int32_t, int32_t, Rect*)> s_GetNextControlID2{
    "OrvanEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,OrvanEngine.FocusType,"
    "OrvanEngine.Rect&)"};
constinit InternalCallCell<int32_t()> s_GetHotControl{"OrvanEngine.GUIUtility::Internal_GetHotControl()"};
constinit InternalCallCell<void(int32_t)> s_SetHotControl{"OrvanEngine.GUIUtility::Internal_SetHotControl(System.Int32)"};
constinit InternalCallCell<int32_t()> s_GetKeyboardControl{"OrvanEngine.GUIUtility::get_keyboardControl()"};
constinit InternalCallCell<void(int32_t)> s_SetKeyboardControl{
    "OrvanEngine.GUIUtility::set_keyboardControl(System.Int32)"};
constinit InternalCallCell<System::String*()> s_GetCopyBuffer{"OrvanEngine.GUIUtility::get_systemCopyBuffer()"};
constinit InternalCallCell<void(System::String*)> s_SetCopyBuffer{
    "OrvanEngine.GUIUtility::set_systemCopyBuffer(System.String)"};
constinit InternalCallCell<void(bool)> s_SetMouseUsed{"OrvanEngine.GUIUtility::set_mouseUsed(System.Boolean)"};
constinit InternalCallCell<GUISkin*(int32_t)> s_GetDefaultSkin{
    "OrvanEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)"};
constinit InternalCallCell<void()> s_ExitGUI{"OrvanEngine.GUIUtility::Internal_ExitGUI()"};

sr::SharedStatic<GUISkin> s_StandInSkin{"OrvanEngine.GUIUtility.s_StandInSkin"};
sr::SharedStatic<sr::IntObjectMap> s_StateObjects{"OrvanEngine.GUIUtility.s_StateCache"};

sr::IntObjectMap& StateObjects() {
    if (!s_StateObjects) s_StateObjects.Set(sr::New<sr::IntObjectMap>());
    return *s_StateObjects.Get();
}

bool IsExitGUI(const System::Exception* exception) {
    return exception && exception->GetClass() == ExitGUIException::StaticClass();
}

}  // namespace

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout) {
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(nullptr);
    if (useGUILayout != 0) {
        GUILayoutUtility::SelectCache(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    GUI::set_changed(false);
}

void GUIUtility::EndGUI(int32_t layoutType) {
    try {
        if (Event::get_current()->get_type() == EventType::Layout) {
            if (layoutType == 1) GUILayoutUtility::Layout();
            else if (layoutType == 2) GUILayoutUtility::LayoutFullScreen();
        }
        GUILayoutUtility::SelectCache(s_OriginalID, false);
        GUIContent::ClearStaticCache();
    } catch (...) {
        Internal_ExitGUI();
        throw;
    }
    Internal_ExitGUI();
}

bool GUIUtility::EndGUIFromException(sr::Ref<System::Exception> exception) {
    if (!exception.get()) return false;
    if (!IsExitGUI(exception.get()) && !IsExitGUI(exception->innerException.get())) return false;
    Internal_ExitGUI();
    return true;
}

void GUIUtility::CheckOnGUI() {
    if (Internal_GetGUIDepth() <= 0) throw sr::Error<System::ArgumentException>(Texts::kOutsideOnGUI);
}

int32_t GUIUtility::Internal_GetGUIDepth() { return s_GetGUIDepth(); }

int32_t GUIUtility::GetControlID(FocusType focus) { return s_GetControlID(0, int32_t(focus)); }
int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus) { return s_GetControlID(hint, int32_t(focus)); }
int32_t GUIUtility::GetControlID(FocusType focus, Rect position) {
    return s_GetNextControlID2(0, int32_t(focus), &position);
}
int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, Rect position) {
    return s_GetNextControlID2(hint, int32_t(focus), &position);
}

int32_t GUIUtility::get_hotControl() { return s_GetHotControl(); }
void GUIUtility::set_hotControl(int32_t value) { s_SetHotControl(value); }
int32_t GUIUtility::get_keyboardControl() { return s_GetKeyboardControl(); }
void GUIUtility::set_keyboardControl(int32_t value) { s_SetKeyboardControl(value); }
sr::Ref<System::String> GUIUtility::get_systemCopyBuffer() { return sr::Ref<System::String>(s_GetCopyBuffer()); }
void GUIUtility::set_systemCopyBuffer(const sr::Ref<System::String>& value) { s_SetCopyBuffer(value.get()); }
void GUIUtility::set_mouseUsed(bool value) { s_SetMouseUsed(value); }
sr::Ref<GUISkin> GUIUtility::GetDefaultSkin() {
    if (GUISkin* builtin = s_GetDefaultSkin(s_SkinMode)) return sr::Ref<GUISkin>(builtin);
    // Without the built-in skin in the data, one skin of default styles
    // stands in for it, so that on-GUI code still runs.
    if (!s_StandInSkin) {
        sr::Ref<GUISkin> skin = ScriptableObject::CreateInstance<GUISkin>();
        skin->OnEnable();
        s_StandInSkin.Set(skin);
    }
    return s_StandInSkin.GetRef();
}
void GUIUtility::Internal_ExitGUI() { s_ExitGUI(); }

sr::Ref<System::Object> GUIUtility::GetStateObject(const sr::Class* type, int32_t controlID) {
    sr::IntObjectMap& cache = StateObjects();
    System::Object* stored = cache.Find(controlID);
    if (stored && stored->GetClass() == type) return sr::Ref<System::Object>(stored);
    sr::Ref<System::Object> made = sr::CreateInstance(type);
    if (!made) throw sr::Error<System::ArgumentException>("The state object's type has no parameterless constructor.");
    cache.Set(controlID, made);
    return made;
}

sr::Ref<System::Object> GUIUtility::QueryStateObject(const sr::Class* type, int32_t controlID) {
    System::Object* stored = StateObjects().Find(controlID);
    if (stored && stored->GetClass()->IsSubclassOf(type)) return sr::Ref<System::Object>(stored);
    return nullptr;
}

void AddGUIUtilityClasses(sr::Image& engine) {
    engine.Add<FocusType>();
    engine.Add<ExitGUIException>();
    engine.Add<GUIUtility>();
}

}  // namespace OrvanEngine
