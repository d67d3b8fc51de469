#include "ScriptAPI/GUI.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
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

// The class's shared contents, made together on first use.
sr::SharedStatic<GUIContent> s_None{"OrvanEngine.GUIContent.none"};
sr::SharedStatic<GUIContent> s_Text{"OrvanEngine.GUIContent.s_Text"};
sr::SharedStatic<GUIContent> s_Image{"OrvanEngine.GUIContent.s_Image"};
sr::SharedStatic<GUIContent> s_TextImage{"OrvanEngine.GUIContent.s_TextImage"};

void InitContentStatics() {
    if (s_None) return;
    s_None.Set(GUIContent::Create(sr::Str("")));
    s_Text.Set(sr::New<GUIContent>());
    s_Image.Set(sr::New<GUIContent>());
    s_TextImage.Set(sr::New<GUIContent>());
}

}  // namespace

void GUIContent::Construct() {
    m_Text = sr::Str("");
    m_Tooltip = sr::Str("");
}

sr::Ref<GUIContent> GUIContent::Create(const StringRef& text, const sr::Ref<Texture>& image, const StringRef& tooltip) {
    sr::Ref<GUIContent> content = sr::New<GUIContent>();
    content->m_Text = text;
    content->m_Image = image;
    if (tooltip.get()) content->m_Tooltip = tooltip;
    return content;
}

sr::Ref<GUIContent> GUIContent::Copy(const sr::Ref<GUIContent>& source) {
    sr::Ref<GUIContent> content = sr::New<GUIContent>();
    const GUIContent& from = *source;  // null raises NullReferenceException
    content->m_Text = from.m_Text;
    content->m_Image = from.m_Image;
    content->m_Tooltip = from.m_Tooltip;
    return content;
}

sr::Ref<GUIContent> GUIContent::get_none() {
    InitContentStatics();
    return s_None.GetRef();
}

sr::Ref<GUIContent> GUIContent::Temp(const StringRef& text) {
    InitContentStatics();
    s_Text.Get()->m_Text = text;
    return s_Text.GetRef();
}

sr::Ref<GUIContent> GUIContent::Temp(const sr::Ref<Texture>& image) {
    InitContentStatics();
    s_Image.Get()->m_Image = image;
    return s_Image.GetRef();
}

void GUIContent::ClearStaticCache() {
    InitContentStatics();
    s_Text.Get()->m_Text = nullptr;
    s_Image.Get()->m_Image = nullptr;
    s_TextImage.Get()->m_Text = nullptr;
    s_TextImage.Get()->m_Image = nullptr;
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
