// Bodies of OrvanEngine.GUIStyle that draw and measure through the GUI: the
// style is the address the script style passes (a null one raises "GetRef"),
// the content is the script content itself. Outside the GUI's passes nothing
// is drawn and measures read 0.
#include "Runtime/IMGUI/Scripting/GUIStyleDrawingBindings.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {

// The script side's Internal_DrawArguments, field for field.
struct DrawArguments {
    void* target;
    ScriptRect position;
    int isHover, isActive, on, hasKeyboardFocus;
};

const GUIStyle& StyleAt(void* style) {
    if (!style) RaiseNullReferenceException("GetRef");
    return *static_cast<const GUIStyle*>(style);
}

Rectf ToRect(const ScriptRect& rect) { return Rectf(rect.x, rect.y, rect.width, rect.height); }

float GUIStyle_Internal_GetLineHeight(void* style) { return StyleAt(style).GetLineHeight(); }

void GUIStyle_SetDefaultFont(ScriptingObjectPtr font) { GUIStyle::SetDefaultFont(ScriptingObjectToNative<Font>(font)); }

void GUIStyle_INTERNAL_CALL_Internal_Draw2(void* style, const ScriptRect* position, ScriptingObjectPtr content,
                                           int controlID, bool on) {
    const GUIStyle& native = StyleAt(style);
    GUIState* state = GetGUIStatePtr();
    if (!state) return;
    native.Draw(*state, ToRect(*position), GUIContentTempFromScript(content), controlID, on);
}

void GUIStyle_Internal_Draw(ScriptingObjectPtr content, const DrawArguments* arguments) {
    const GUIStyle& native = StyleAt(arguments->target);
    GUIState* state = GetGUIStatePtr();
    if (!state) return;
    native.Draw(*state, ToRect(arguments->position), GUIContentTempFromScript(content), arguments->isHover != 0,
                arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0);
}

void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(void* style, const ScriptRect* position,
                                                           ScriptingObjectPtr content, int index,
                                                           ScriptVector2* out) {
    const GUIStyle& native = StyleAt(style);
    GUIState* state = GetGUIStatePtr();
    *out = {0.f, 0.f};
    if (!state) return;
    const Vector2f at = native.GetCursorPixelPosition(*state, ToRect(*position), GUIContentTempFromScript(content),
                                                      index);
    *out = {at.x, at.y};
}

void GUIStyle_Internal_CalcSize(void* style, ScriptingObjectPtr content, ScriptVector2* out) {
    const GUIStyle& native = StyleAt(style);
    GUIState* state = GetGUIStatePtr();
    *out = {0.f, 0.f};
    if (!state) return;
    const Vector2f size = native.CalcSize(*state, GUIContentTempFromScript(content));
    *out = {size.x, size.y};
}

float GUIStyle_Internal_CalcHeight(void* style, ScriptingObjectPtr content, float width) {
    const GUIStyle& native = StyleAt(style);
    GUIState* state = GetGUIStatePtr();
    return state ? native.CalcHeight(*state, GUIContentTempFromScript(content), width) : 0.f;
}

void GUIStyle_Internal_CalcMinMaxWidth(void* style, ScriptingObjectPtr content, float* minWidth, float* maxWidth) {
    const GUIStyle& native = StyleAt(style);
    GUIState* state = GetGUIStatePtr();
    *minWidth = *maxWidth = 0.f;
    if (state) native.CalcMinMaxWidth(*state, GUIContentTempFromScript(content), *minWidth, *maxWidth);
}

}  // namespace

void RegisterGUIStyleDrawingInternalCalls() {
    AddInternalCall("OrvanEngine.GUIStyle::Internal_GetLineHeight", &GUIStyle_Internal_GetLineHeight);
    AddInternalCall("OrvanEngine.GUIStyle::SetDefaultFont", &GUIStyle_SetDefaultFont);
    AddInternalCall("OrvanEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", &GUIStyle_INTERNAL_CALL_Internal_Draw2);
    AddInternalCall("OrvanEngine.GUIStyle::Internal_Draw", &GUIStyle_Internal_Draw);
    AddInternalCall("OrvanEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
                    &GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition);
    AddInternalCall("OrvanEngine.GUIStyle::Internal_CalcSize", &GUIStyle_Internal_CalcSize);
    AddInternalCall("OrvanEngine.GUIStyle::Internal_CalcHeight", &GUIStyle_Internal_CalcHeight);
    AddInternalCall("OrvanEngine.GUIStyle::Internal_CalcMinMaxWidth", &GUIStyle_Internal_CalcMinMaxWidth);
}
