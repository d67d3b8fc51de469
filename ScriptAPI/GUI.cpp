#include "ScriptAPI/GUI.h"

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<void(Rect*, GUIContent*, void*)> s_DoLabel{
    "OrvanEngine.GUI::INTERNAL_CALL_DoLabel(OrvanEngine.Rect&,OrvanEngine.GUIContent,System.IntPtr)"};
constinit InternalCallCell<bool(Rect*, GUIContent*, void*)> s_DoButton{
    "OrvanEngine.GUI::INTERNAL_CALL_DoButton(OrvanEngine.Rect&,OrvanEngine.GUIContent,System.IntPtr)"};
constinit InternalCallCell<bool(Rect*, int32_t, bool, GUIContent*, void*)> s_DoToggle{
    "OrvanEngine.GUI::INTERNAL_CALL_DoToggle(OrvanEngine.Rect&,System.Int32,System.Boolean,OrvanEngine.GUIContent,"
    "System.IntPtr)"};
constinit InternalCallCell<Rect(int32_t, Rect*, GUI::WindowFunction*, GUIContent*, System::Object*, System::Object*,
                                bool)>
    s_DoWindow{"OrvanEngine.GUI::INTERNAL_CALL_DoWindow"};

}  // namespace

sr::Ref<GUIContent> GUIContent::Create(const StringRef& text, const sr::Ref<Texture>& image, const StringRef& tooltip) {
    sr::Ref<GUIContent> content = sr::New<GUIContent>();
    content->m_Text = text;
    content->m_Image = image;
    content->m_Tooltip = tooltip;
    return content;
}

void GUI::DoLabel(Rect position, const ContentRef& content, void* style) { s_DoLabel(&position, content.get(), style); }

bool GUI::DoButton(Rect position, const ContentRef& content, void* style) {
    return s_DoButton(&position, content.get(), style);
}

bool GUI::DoToggle(Rect position, int32_t id, bool value, const ContentRef& content, void* style) {
    return s_DoToggle(&position, id, value, content.get(), style);
}

Rect GUI::DoWindow(int32_t id, Rect clientRect, const sr::Ref<WindowFunction>& func, const ContentRef& title,
                   const sr::Ref<System::Object>& style, const sr::Ref<System::Object>& skin, bool forceRectOnLayout) {
    return s_DoWindow(id, &clientRect, func.get(), title.get(), style.get(), skin.get(), forceRectOnLayout);
}

void GUI::CallWindowDelegate(sr::Ref<WindowFunction> func, int32_t id, sr::Ref<System::Object>, int32_t, float, float,
                             sr::Ref<System::Object>) {
    if (func.get()) func->Invoke(id);
}

void AddGUIClasses(sr::Image& engine) {
    engine.Add<GUIContent>();
    engine.Add<GUI>();
}

}  // namespace OrvanEngine
