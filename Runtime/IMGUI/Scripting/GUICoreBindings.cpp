#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/UserAuthorization.h"
#include "Runtime/IMGUI/GUILabel.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIToggle.h"
#include "Runtime/IMGUI/GUIWindow.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/Scripting/GUIEventBindings.h"
#include "Runtime/IMGUI/Scripting/GUIStyleDrawingBindings.h"
#include "Runtime/IMGUI/Scripting/GUITextureBindings.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {

// A script component with an on-GUI method, as the GUI manager walks it.
// Looked up again by instance ID at every call, so a component destroyed
// during the walk is skipped. Its control-ID list lives as long as the
// component stays in the GUI list.
class ScriptGUIBehaviour final : public IGUIBehaviour {
public:
    explicit ScriptGUIBehaviour(int instanceID) : m_InstanceID(instanceID) {}

    bool UsesGUILayout() override {
        ScriptBehaviour* behaviour = Get();
        return behaviour && behaviour->GetUseGUILayout();
    }
    // One OnGUI call in the native frame (the state's and the clip stack's
    // begin and end) around the script frame. After an exception (logged
    // by the script frame unless it was a quiet exit) the clip stack is
    // cleared and the depth restored, so the next behaviour runs as usual.
    bool DoGUI(GUIState& state, bool layout) override {
        ScriptBehaviour* behaviour = Get();
        if (!behaviour || !GetScriptBehaviourMethod(*behaviour, kScriptMethodGUI)) return false;
        state.BeginOnGUI(m_IDs);
        state.clipState.BeginOnGUI(*state.currentEvent);
        const bool completed = DoScriptBehaviourGUI(*behaviour, layout ? 1 : 0, 0);
        if (completed) {
            state.clipState.EndOnGUI(*state.currentEvent);
        } else {
            state.clipState.Clear();
        }
        state.EndOnGUI();
        return GetGUIEventType(*state.currentEvent) == kGUIUsed;
    }
    GUIControlIDList& GetObjectGUIState() override { return m_IDs; }

private:
    ScriptBehaviour* Get() const {
        Object* object = Object::FindLoadedObject(m_InstanceID);
        return Object::IsDerivedFrom(object, kClassScriptBehaviour) ? static_cast<ScriptBehaviour*>(object) : nullptr;
    }

    int m_InstanceID;
    GUIControlIDList m_IDs;
};

// Never destroyed: the engine's clean-up, which empties it, may run from an
// exit handler after the function-local statics are gone.
std::unordered_map<int, std::unique_ptr<ScriptGUIBehaviour>>& Adapters() {
    static auto* adapters = new std::unordered_map<int, std::unique_ptr<ScriptGUIBehaviour>>();
    return *adapters;
}

ScriptGUIBehaviour& AdapterFor(int instanceID, std::unordered_map<int, std::unique_ptr<ScriptGUIBehaviour>>& kept) {
    auto& adapters = Adapters();
    auto it = adapters.find(instanceID);
    if (it == adapters.end()) it = adapters.emplace(instanceID, std::make_unique<ScriptGUIBehaviour>(instanceID)).first;
    ScriptGUIBehaviour& adapter = *it->second;
    kept.emplace(instanceID, std::move(it->second));
    return adapter;
}

void CollectScriptBehaviours(std::vector<IGUIBehaviour*>& out) {
    std::unordered_map<int, std::unique_ptr<ScriptGUIBehaviour>> kept;
    const int count = GetGUIScriptCount();
    for (int i = 0; i < count; ++i)
        if (ScriptBehaviour* behaviour = GetGUIScriptAt(i))
            out.push_back(&AdapterFor(behaviour->GetInstanceID(), kept));
    // Components that left the list leave their control IDs behind.
    Adapters().swap(kept);
}

IGUIBehaviour* AuthorizationDialog() {
    static std::unique_ptr<ScriptGUIBehaviour> dialog;
    ScriptBehaviour* behaviour = GetUserAuthorizationDialog();
    if (!behaviour) {
        dialog.reset();
        return nullptr;
    }
    // The dialog is a script component of its own; it keeps its control IDs
    // while it stays the same component.
    static int dialogID = 0;
    if (!dialog || dialogID != behaviour->GetInstanceID()) {
        dialogID = behaviour->GetInstanceID();
        dialog = std::make_unique<ScriptGUIBehaviour>(dialogID);
    }
    return dialog.get();
}

ScriptingObjectPtr Target(const GUIScriptHandle& handle) {
    return handle.handle ? ScriptingGCHandleGetTarget(handle.handle) : nullptr;
}

void CallWindowFunction(GUIState&, GUIWindowRecord& window) {
    ScriptingInvocation invocation("OrvanEngine.dll", "OrvanEngine", "GUI", "CallWindowDelegate");
    if (!invocation.method) return;
    invocation.arguments.AddObject(Target(window.windowFunction));
    invocation.arguments.AddInt(window.id);
    invocation.arguments.AddObject(Target(window.skin));
    invocation.arguments.AddInt(window.forceRect ? 1 : 0);
    invocation.arguments.AddFloat(window.rect.width);
    invocation.arguments.AddFloat(window.rect.height);
    invocation.arguments.AddObject(Target(window.style));
    invocation.logException = false;
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    if (!exception) return;
    ScriptingInvocation handler("OrvanEngine.dll", "OrvanEngine", "GUIUtility", "EndGUIFromException");
    bool handled = false;
    if (handler.method) {
        handler.arguments.AddObject(reinterpret_cast<ScriptingObjectPtr>(exception));
        handled = handler.InvokeSucceeded();
    }
    if (!handled) LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(exception), 0, "");
}

void FreeHandle(uint32_t handle) { ScriptingGCHandleFree(handle); }

// --- Content

std::u16string ToUtf16(const char* utf8) {
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (s && *s) {
        uint32_t c = *s++;
        int extra = 0;
        if (c >= 0xF0) {
            c &= 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            c &= 0x1F;
            extra = 1;
        }
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra) c = (c << 6) | (*s++ & 0x3F);
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(char16_t(0xD800 + (c >> 10)));
            out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

// The reference stored in a field of a script object.
template <class T>
T ReferenceAt(ScriptingObjectPtr object, ScriptingFieldPtr field) {
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(object) + ScriptingFieldGetOffset(field), sizeof value);
    return value;
}

// --- Internal calls


GUIState* State() { return GetGUIStatePtr(); }

void GUI_INTERNAL_get_color(ScriptColor* out) {
    if (GUIState* s = State()) *out = {s->color.r, s->color.g, s->color.b, s->color.a};
}
void GUI_INTERNAL_set_color(const ScriptColor* value) {
    if (GUIState* s = State()) s->color = ColorRGBAf(value->r, value->g, value->b, value->a);
}
void GUI_INTERNAL_set_backgroundColor(const ScriptColor* value) {
    if (GUIState* s = State()) s->backgroundColor = ColorRGBAf(value->r, value->g, value->b, value->a);
}
void GUI_INTERNAL_set_contentColor(const ScriptColor* value) {
    if (GUIState* s = State()) s->contentColor = ColorRGBAf(value->r, value->g, value->b, value->a);
}
void GUI_set_changed(bool value) {
    if (GUIState* s = State()) s->changed = value ? 1 : 0;
}
int GUIUtility_Internal_GetHotControl() { return GetGUISharedState().hotControl; }
void GUIUtility_Internal_SetHotControl(int value) { GetGUISharedState().hotControl = value; }
int GUIUtility_get_keyboardControl() { return State() ? State()->keyboardControl : 0; }
void GUIUtility_set_keyboardControl(int value) {
    if (GUIState* s = State()) s->keyboardControl = value;
}
int GUIUtility_Internal_GetGUIDepth() { return State() ? State()->guiDepth : 0; }
void GUIUtility_set_mouseUsed(bool value) {
    if (GUIState* s = State()) s->mouseUsed = value ? 1 : 0;
}
int GUIUtility_GetControlID(int hint, int focusType) {
    GUIState* s = State();
    return s ? s->GetControlID(hint, focusType) : GetGUISharedState().nextControlID++;
}
int GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focusType, const ScriptRect* rect) {
    GUIState* s = State();
    if (!s) return GetGUISharedState().nextControlID++;
    return s->GetControlID(hint, focusType, Rectf(rect->x, rect->y, rect->width, rect->height));
}
void GUIClip_INTERNAL_CALL_Push(const ScriptRect* rect, const ScriptVector2* scroll, const ScriptVector2* offset,
                                bool resetOffset) {
    GUIState* s = State();
    if (!s) return;
    s->clipState.Push(*s->currentEvent, Rectf(rect->x, rect->y, rect->width, rect->height),
                      Vector2f(scroll->x, scroll->y), Vector2f(offset->x, offset->y), resetOffset);
}
void GUIClip_Pop() {
    if (GUIState* s = State()) s->clipState.Pop(*s->currentEvent);
}

// --- Controls

Rectf ToRect(const ScriptRect* rect) { return Rectf(rect->x, rect->y, rect->width, rect->height); }

// The native style behind a style pointer; none raises "GetRef".
const GUIStyle& StyleAt(void* style) {
    if (!style) RaiseNullReferenceException("GetRef");
    return *static_cast<const GUIStyle*>(style);
}

void GUI_INTERNAL_CALL_DoLabel(const ScriptRect* position, ScriptingObjectPtr content, void* style) {
    const GUIStyle& native = StyleAt(style);
    GUIState* s = State();
    if (!s) return;
    DoLabel(*s, ToRect(position), GUIContentTempFromScript(content), native);
}

bool GUI_INTERNAL_CALL_DoButton(const ScriptRect* position, ScriptingObjectPtr content, void* style) {
    const GUIStyle& native = StyleAt(style);
    GUIState* s = State();
    if (!s) return false;
    return GUIButton(*s, ToRect(position), GUIContentTempFromScript(content), native);
}

bool GUI_INTERNAL_CALL_DoToggle(const ScriptRect* position, int controlID, bool value, ScriptingObjectPtr content,
                                void* style) {
    const GUIStyle& native = StyleAt(style);
    GUIState* s = State();
    if (!s) return value;
    return DoToggle(*s, ToRect(position), controlID, value, GUIContentTempFromScript(content), native);
}

// A strong handle on a script object for the rest of the event (0 for null).
GUIScriptHandle HoldForEvent(ScriptingObjectPtr object, bool withNative) {
    GUIScriptHandle held;
    if (!object) return held;
    // A style object keeps its native style in its first field.
    if (withNative) held.native = GetNativePointerOrRaise(object);
    held.handle = ScriptingGCHandleNew(object);
    return held;
}

// Native windows are never modal.
ScriptRect GUI_INTERNAL_CALL_DoWindow(int id, const ScriptRect* clientRect, ScriptingObjectPtr windowFunction,
                                      ScriptingObjectPtr title, ScriptingObjectPtr style, ScriptingObjectPtr skin,
                                      bool forceRectOnLayout) {
    GUIState* s = State();
    if (!s) return *clientRect;
    GUIContent content;
    GUIContentFromScript(title, content);
    const GUIScriptHandle styleHandle = HoldForEvent(style, true);  // may raise: first
    const Rectf rect = DoWindow(*s, id, ToRect(clientRect), HoldForEvent(windowFunction, false), content, styleHandle,
                                HoldForEvent(skin, false), forceRectOnLayout);
    return {rect.x, rect.y, rect.width, rect.height};
}

bool GUI_get_changed() { return State() && State()->changed != 0; }

// The copy buffer is one string for the process.
EngineString& CopyBuffer() {
    static EngineString buffer;
    return buffer;
}
ScriptingStringPtr GUIUtility_get_systemCopyBuffer() { return ScriptingStringNew(CopyBuffer().c_str()); }
void GUIUtility_set_systemCopyBuffer(ScriptingStringPtr value) {
    CopyBuffer() = value ? ScriptingStringToUtf8(value) : EngineString();
}

// The built-in skin's script object whatever the mode; null without one.
ScriptingObjectPtr GUIUtility_Internal_GetDefaultSkin(int) {
    Object* skin = GetDefaultGUISkin(0);
    if (!Object::IsDerivedFrom(skin, kClassScriptBehaviour)) return nullptr;
    return GetScriptBehaviourInstance(*static_cast<ScriptBehaviour*>(skin));
}

// Nothing to leave on this platform.
void GUIUtility_Internal_ExitGUI() {}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int id, const ScriptRect* rect) {
    if (GUIState* s = State()) MoveWindow(*s, id, ToRect(rect));
}

ScriptRect GUILayoutUtility_Internal_GetWindowRect(int id) {
    GUIState* s = State();
    const Rectf rect = s ? GetWindowRect(*s, id) : Rectf();
    return {rect.x, rect.y, rect.width, rect.height};
}

// The screen's size in pixels, which the automatic layout fills; 0 before
// the screen manager exists.
void InstallGUICoreScripting() {
    SetGUIScriptBehaviourSource(&CollectScriptBehaviours);
    SetGUIAuthorizationDialogSource(&AuthorizationDialog);
    GUIWindowScriptHooks hooks;
    hooks.callWindowFunction = &CallWindowFunction;
    hooks.freeHandle = &FreeHandle;
    SetGUIWindowScriptHooks(hooks);
}

void RemoveGUICoreScripting() {
    SetGUIScriptBehaviourSource(nullptr);
    SetGUIAuthorizationDialogSource(nullptr);
    SetGUIWindowScriptHooks(GUIWindowScriptHooks());
    Adapters().clear();
}

}  // namespace

void GUIContentFromScript(ScriptingObjectPtr scriptContent, GUIContent& out) {
    out.Clear();
    if (!scriptContent) {
        WarningString("GUIContent is null. Use GUIContent.none.");
        return;
    }
    // Text, image and tooltip: the first three fields, in that order.
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(ScriptingObjectGetClass(scriptContent), fields);
    if (fields.size() < 3) return;
    if (auto text = ReferenceAt<ScriptingStringPtr>(scriptContent, fields[0]))
        out.text = ToUtf16(ScriptingStringToUtf8(text).c_str());
    if (auto image = ReferenceAt<ScriptingObjectPtr>(scriptContent, fields[1])) {
        const int id = ScriptingObjectGetInstanceID(image);
        if (Object::IsDerivedFrom(ResolveInstanceID(id), kClassTexture)) out.image = id;
    }
    if (auto tooltip = ReferenceAt<ScriptingStringPtr>(scriptContent, fields[2]))
        out.tooltip = ToUtf16(ScriptingStringToUtf8(tooltip).c_str());
}

GUIContent& GUIContentTempFromScript(ScriptingObjectPtr scriptContent) {
    GUIContent& temp = GUIContent::Temp();
    GUIContentFromScript(scriptContent, temp);
    return temp;
}

void RegisterGUICoreInternalCalls() {
    AddInternalCall("OrvanEngine.GUI::INTERNAL_get_color", &GUI_INTERNAL_get_color);
    AddInternalCall("OrvanEngine.GUI::INTERNAL_set_color", &GUI_INTERNAL_set_color);
    AddInternalCall("OrvanEngine.GUI::INTERNAL_set_backgroundColor", &GUI_INTERNAL_set_backgroundColor);
    AddInternalCall("OrvanEngine.GUI::INTERNAL_set_contentColor", &GUI_INTERNAL_set_contentColor);
    AddInternalCall("OrvanEngine.GUI::set_changed", &GUI_set_changed);
    AddInternalCall("OrvanEngine.GUI::get_changed", &GUI_get_changed);
    AddInternalCall("OrvanEngine.GUIUtility::get_systemCopyBuffer", &GUIUtility_get_systemCopyBuffer);
    AddInternalCall("OrvanEngine.GUIUtility::set_systemCopyBuffer", &GUIUtility_set_systemCopyBuffer);
    AddInternalCall("OrvanEngine.GUIUtility::Internal_GetDefaultSkin", &GUIUtility_Internal_GetDefaultSkin);
    AddInternalCall("OrvanEngine.GUIUtility::Internal_ExitGUI", &GUIUtility_Internal_ExitGUI);
    AddInternalCall("OrvanEngine.GUIUtility::Internal_GetHotControl", &GUIUtility_Internal_GetHotControl);
    AddInternalCall("OrvanEngine.GUIUtility::Internal_SetHotControl", &GUIUtility_Internal_SetHotControl);
    AddInternalCall("OrvanEngine.GUIUtility::get_keyboardControl", &GUIUtility_get_keyboardControl);
    AddInternalCall("OrvanEngine.GUIUtility::set_keyboardControl", &GUIUtility_set_keyboardControl);
    AddInternalCall("OrvanEngine.GUIUtility::Internal_GetGUIDepth", &GUIUtility_Internal_GetGUIDepth);
    AddInternalCall("OrvanEngine.GUIUtility::set_mouseUsed", &GUIUtility_set_mouseUsed);
    AddInternalCall("OrvanEngine.GUIUtility::GetControlID", &GUIUtility_GetControlID);
    AddInternalCall("OrvanEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
                    &GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2);
    AddInternalCall("OrvanEngine.GUIClip::INTERNAL_CALL_Push", &GUIClip_INTERNAL_CALL_Push);
    AddInternalCall("OrvanEngine.GUIClip::Pop", &GUIClip_Pop);
    AddInternalCall("OrvanEngine.GUI::INTERNAL_CALL_DoLabel", &GUI_INTERNAL_CALL_DoLabel);
    AddInternalCall("OrvanEngine.GUI::INTERNAL_CALL_DoButton", &GUI_INTERNAL_CALL_DoButton);
    AddInternalCall("OrvanEngine.GUI::INTERNAL_CALL_DoToggle", &GUI_INTERNAL_CALL_DoToggle);
    AddInternalCall("OrvanEngine.GUI::INTERNAL_CALL_DoWindow", &GUI_INTERNAL_CALL_DoWindow);
    AddInternalCall("OrvanEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
                    &GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow);
    AddInternalCall("OrvanEngine.GUILayoutUtility::Internal_GetWindowRect", &GUILayoutUtility_Internal_GetWindowRect);
}

void RegisterGUICoreScripting(ModuleRegistry& registry) {
    registry.Register(&RegisterIMGUIModule);
    registry.AddInternalCalls(&RegisterGUIStyleBindings);
    registry.AddStartupPair(&InstallGUICoreScripting, &RemoveGUICoreScripting);
    registry.AddInternalCalls(&RegisterGUICoreInternalCalls);
    registry.AddInternalCalls(&RegisterGUIEventInternalCalls);
    registry.AddInternalCalls(&RegisterGUIStyleDrawingInternalCalls);
    registry.AddInternalCalls(&RegisterGUITextureInternalCalls);
}
