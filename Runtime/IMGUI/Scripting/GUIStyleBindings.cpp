// Bodies of OrvanEngine.GUIStyle, GUIStyleState and RectOffset that read and
// write the engine style's data. Each script object keeps the address of its
// engine record in its first field; a missing one raises "GetRef". Drawing
// and measuring are in GUIStyleDrawingBindings.cpp.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/IMGUI/GUIStyleData.h"
#include "Runtime/IMGUI/Scripting/GUICoreBindings.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {


template <class T>
T& Native(ScriptingObjectPtr self) {
    return *static_cast<T*>(GetNativePointerOrRaise(self));
}

template <class T>
void InitNative(ScriptingObjectPtr self) {
    SetNativePointer(self, new T());
}

// Frees the record a script object owns; nothing for one without.
template <class T>
void CleanupNative(ScriptingObjectPtr self) {
    if (!self) return;
    delete static_cast<T*>(GetNativePointerOrRaise(self));
    SetNativePointer(self, nullptr);
}

ScriptingObjectPtr WrapperOf(int instanceID) {
    return instanceID ? GetOrCreateScriptingWrapper(ResolveInstanceID(instanceID)) : nullptr;
}

// --- RectOffset

int RectOffset_get_left(ScriptingObjectPtr self) { return Native<RectOffset>(self).m_Left; }
void RectOffset_set_left(ScriptingObjectPtr self, int value) { Native<RectOffset>(self).m_Left = value; }
int RectOffset_get_right(ScriptingObjectPtr self) { return Native<RectOffset>(self).m_Right; }
void RectOffset_set_right(ScriptingObjectPtr self, int value) { Native<RectOffset>(self).m_Right = value; }
int RectOffset_get_top(ScriptingObjectPtr self) { return Native<RectOffset>(self).m_Top; }
void RectOffset_set_top(ScriptingObjectPtr self, int value) { Native<RectOffset>(self).m_Top = value; }
int RectOffset_get_bottom(ScriptingObjectPtr self) { return Native<RectOffset>(self).m_Bottom; }
void RectOffset_set_bottom(ScriptingObjectPtr self, int value) { Native<RectOffset>(self).m_Bottom = value; }
int RectOffset_get_horizontal(ScriptingObjectPtr self) { return Native<RectOffset>(self).GetHorizontal(); }
int RectOffset_get_vertical(ScriptingObjectPtr self) { return Native<RectOffset>(self).GetVertical(); }
ScriptRect RectOffset_INTERNAL_CALL_Remove(ScriptingObjectPtr self, const ScriptRect* rect) {
    const Rectf result = Native<RectOffset>(self).Remove(Rectf(rect->x, rect->y, rect->width, rect->height));
    return {result.x, result.y, result.width, result.height};
}

// --- GUIStyleState

ScriptingObjectPtr GUIStyleState_GetBackgroundInternal(ScriptingObjectPtr self) {
    return WrapperOf(Native<GUIStyleState>(self).m_Background.GetInstanceID());
}
void GUIStyleState_SetBackgroundInternal(ScriptingObjectPtr self, ScriptingObjectPtr texture) {
    Native<GUIStyleState>(self).m_Background.SetInstanceID(ScriptingObjectGetInstanceID(texture));
}
void GUIStyleState_INTERNAL_get_textColor(ScriptingObjectPtr self, ScriptColor* out) {
    const ColorRGBAf& c = Native<GUIStyleState>(self).m_TextColor;
    *out = {c.r, c.g, c.b, c.a};
}
void GUIStyleState_INTERNAL_set_textColor(ScriptingObjectPtr self, const ScriptColor* value) {
    Native<GUIStyleState>(self).m_TextColor = ColorRGBAf(value->r, value->g, value->b, value->a);
}

// --- GUIStyle

ScriptingStringPtr GUIStyle_get_name(ScriptingObjectPtr self) {
    return ScriptingStringNew(Native<GUIStyle>(self).m_Name.c_str());
}
void GUIStyle_set_name(ScriptingObjectPtr self, ScriptingStringPtr value) {
    GUIStyle& style = Native<GUIStyle>(self);
    style.m_Name = value ? ScriptingStringToUtf8(value) : EngineString();
}
// Only the script classes ask, with their constant indices.
void* GUIStyle_GetStyleStatePtr(ScriptingObjectPtr self, int index) { return &Native<GUIStyle>(self).GetState(index); }
void* GUIStyle_GetRectOffsetPtr(ScriptingObjectPtr self, int index) {
    return &Native<GUIStyle>(self).GetOffset(index);
}
void GUIStyle_AssignRectOffset(ScriptingObjectPtr self, int index, void* offset) {
    GUIStyle& style = Native<GUIStyle>(self);
    if (!offset) RaiseNullReferenceException("GetRef");
    style.GetOffset(index) = *static_cast<const RectOffset*>(offset);
}
int GUIStyle_get_imagePosition(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_ImagePosition; }
void GUIStyle_set_imagePosition(ScriptingObjectPtr self, int value) { Native<GUIStyle>(self).m_ImagePosition = value; }
int GUIStyle_get_alignment(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_Alignment; }
void GUIStyle_set_alignment(ScriptingObjectPtr self, int value) { Native<GUIStyle>(self).m_Alignment = value; }
bool GUIStyle_get_wordWrap(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_WordWrap; }
void GUIStyle_set_wordWrap(ScriptingObjectPtr self, bool value) { Native<GUIStyle>(self).m_WordWrap = value; }
void GUIStyle_INTERNAL_get_contentOffset(ScriptingObjectPtr self, ScriptVector2* out) {
    const Vector2f& v = Native<GUIStyle>(self).m_ContentOffset;
    *out = {v.x, v.y};
}
void GUIStyle_INTERNAL_set_contentOffset(ScriptingObjectPtr self, const ScriptVector2* value) {
    Native<GUIStyle>(self).m_ContentOffset = Vector2f(value->x, value->y);
}
float GUIStyle_get_fixedWidth(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_FixedWidth; }
void GUIStyle_set_fixedWidth(ScriptingObjectPtr self, float value) { Native<GUIStyle>(self).m_FixedWidth = value; }
float GUIStyle_get_fixedHeight(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_FixedHeight; }
void GUIStyle_set_fixedHeight(ScriptingObjectPtr self, float value) { Native<GUIStyle>(self).m_FixedHeight = value; }
bool GUIStyle_get_stretchWidth(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_StretchWidth; }
void GUIStyle_set_stretchWidth(ScriptingObjectPtr self, bool value) { Native<GUIStyle>(self).m_StretchWidth = value; }
bool GUIStyle_get_stretchHeight(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_StretchHeight; }
void GUIStyle_set_stretchHeight(ScriptingObjectPtr self, bool value) {
    Native<GUIStyle>(self).m_StretchHeight = value;
}
int GUIStyle_get_fontSize(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_FontSize; }
void GUIStyle_set_fontSize(ScriptingObjectPtr self, int value) { Native<GUIStyle>(self).m_FontSize = value; }
int GUIStyle_get_fontStyle(ScriptingObjectPtr self) { return Native<GUIStyle>(self).m_FontStyle; }
void GUIStyle_set_fontStyle(ScriptingObjectPtr self, int value) { Native<GUIStyle>(self).m_FontStyle = value; }
ScriptingObjectPtr GUIStyle_GetFontInternal(ScriptingObjectPtr self) {
    return WrapperOf(Native<GUIStyle>(self).m_Font.GetInstanceID());
}
void GUIStyle_SetFontInternal(ScriptingObjectPtr self, ScriptingObjectPtr font) {
    Native<GUIStyle>(self).m_Font.SetInstanceID(ScriptingObjectGetInstanceID(font));
}

}  // namespace

void RegisterGUIStyleBindings() {
    AddInternalCall("OrvanEngine.RectOffset::Init", &InitNative<RectOffset>);
    AddInternalCall("OrvanEngine.RectOffset::Cleanup", &CleanupNative<RectOffset>);
    AddInternalCall("OrvanEngine.RectOffset::get_left", &RectOffset_get_left);
    AddInternalCall("OrvanEngine.RectOffset::set_left", &RectOffset_set_left);
    AddInternalCall("OrvanEngine.RectOffset::get_right", &RectOffset_get_right);
    AddInternalCall("OrvanEngine.RectOffset::set_right", &RectOffset_set_right);
    AddInternalCall("OrvanEngine.RectOffset::get_top", &RectOffset_get_top);
    AddInternalCall("OrvanEngine.RectOffset::set_top", &RectOffset_set_top);
    AddInternalCall("OrvanEngine.RectOffset::get_bottom", &RectOffset_get_bottom);
    AddInternalCall("OrvanEngine.RectOffset::set_bottom", &RectOffset_set_bottom);
    AddInternalCall("OrvanEngine.RectOffset::get_horizontal", &RectOffset_get_horizontal);
    AddInternalCall("OrvanEngine.RectOffset::get_vertical", &RectOffset_get_vertical);
    AddInternalCall("OrvanEngine.RectOffset::INTERNAL_CALL_Remove", &RectOffset_INTERNAL_CALL_Remove);

    AddInternalCall("OrvanEngine.GUIStyleState::Init", &InitNative<GUIStyleState>);
    AddInternalCall("OrvanEngine.GUIStyleState::Cleanup", &CleanupNative<GUIStyleState>);
    AddInternalCall("OrvanEngine.GUIStyleState::GetBackgroundInternal", &GUIStyleState_GetBackgroundInternal);
    AddInternalCall("OrvanEngine.GUIStyleState::SetBackgroundInternal", &GUIStyleState_SetBackgroundInternal);
    AddInternalCall("OrvanEngine.GUIStyleState::INTERNAL_get_textColor", &GUIStyleState_INTERNAL_get_textColor);
    AddInternalCall("OrvanEngine.GUIStyleState::INTERNAL_set_textColor", &GUIStyleState_INTERNAL_set_textColor);

    AddInternalCall("OrvanEngine.GUIStyle::Init", &InitNative<GUIStyle>);
    AddInternalCall("OrvanEngine.GUIStyle::Cleanup", &CleanupNative<GUIStyle>);
    AddInternalCall("OrvanEngine.GUIStyle::get_name", &GUIStyle_get_name);
    AddInternalCall("OrvanEngine.GUIStyle::set_name", &GUIStyle_set_name);
    AddInternalCall("OrvanEngine.GUIStyle::GetStyleStatePtr", &GUIStyle_GetStyleStatePtr);
    AddInternalCall("OrvanEngine.GUIStyle::GetRectOffsetPtr", &GUIStyle_GetRectOffsetPtr);
    AddInternalCall("OrvanEngine.GUIStyle::AssignRectOffset", &GUIStyle_AssignRectOffset);
    AddInternalCall("OrvanEngine.GUIStyle::get_imagePosition", &GUIStyle_get_imagePosition);
    AddInternalCall("OrvanEngine.GUIStyle::set_imagePosition", &GUIStyle_set_imagePosition);
    AddInternalCall("OrvanEngine.GUIStyle::get_alignment", &GUIStyle_get_alignment);
    AddInternalCall("OrvanEngine.GUIStyle::set_alignment", &GUIStyle_set_alignment);
    AddInternalCall("OrvanEngine.GUIStyle::get_wordWrap", &GUIStyle_get_wordWrap);
    AddInternalCall("OrvanEngine.GUIStyle::set_wordWrap", &GUIStyle_set_wordWrap);
    AddInternalCall("OrvanEngine.GUIStyle::INTERNAL_get_contentOffset", &GUIStyle_INTERNAL_get_contentOffset);
    AddInternalCall("OrvanEngine.GUIStyle::INTERNAL_set_contentOffset", &GUIStyle_INTERNAL_set_contentOffset);
    AddInternalCall("OrvanEngine.GUIStyle::get_fixedWidth", &GUIStyle_get_fixedWidth);
    AddInternalCall("OrvanEngine.GUIStyle::set_fixedWidth", &GUIStyle_set_fixedWidth);
    AddInternalCall("OrvanEngine.GUIStyle::get_fixedHeight", &GUIStyle_get_fixedHeight);
    AddInternalCall("OrvanEngine.GUIStyle::set_fixedHeight", &GUIStyle_set_fixedHeight);
    AddInternalCall("OrvanEngine.GUIStyle::get_stretchWidth", &GUIStyle_get_stretchWidth);
    AddInternalCall("OrvanEngine.GUIStyle::set_stretchWidth", &GUIStyle_set_stretchWidth);
    AddInternalCall("OrvanEngine.GUIStyle::get_stretchHeight", &GUIStyle_get_stretchHeight);
    AddInternalCall("OrvanEngine.GUIStyle::set_stretchHeight", &GUIStyle_set_stretchHeight);
    AddInternalCall("OrvanEngine.GUIStyle::get_fontSize", &GUIStyle_get_fontSize);
    AddInternalCall("OrvanEngine.GUIStyle::set_fontSize", &GUIStyle_set_fontSize);
    AddInternalCall("OrvanEngine.GUIStyle::get_fontStyle", &GUIStyle_get_fontStyle);
    AddInternalCall("OrvanEngine.GUIStyle::set_fontStyle", &GUIStyle_set_fontStyle);
    AddInternalCall("OrvanEngine.GUIStyle::GetFontInternal", &GUIStyle_GetFontInternal);
    AddInternalCall("OrvanEngine.GUIStyle::SetFontInternal", &GUIStyle_SetFontInternal);
}
