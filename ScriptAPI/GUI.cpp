#include "ScriptAPI/GUI.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/SliderHandler.h"
#include "ScriptAPI/IMGUI/TextEditor.h"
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
constinit InternalCallCell<void(Color*)> s_GetColor{"OrvanEngine.GUI::INTERNAL_get_color(OrvanEngine.Color&)"};
constinit InternalCallCell<void(Color*)> s_SetColor{"OrvanEngine.GUI::INTERNAL_set_color(OrvanEngine.Color&)"};
constinit InternalCallCell<void(Color*)> s_SetBackgroundColor{
    "OrvanEngine.GUI::INTERNAL_set_backgroundColor(OrvanEngine.Color&)"};
constinit InternalCallCell<void(Color*)> s_SetContentColor{
    "OrvanEngine.GUI::INTERNAL_set_contentColor(OrvanEngine.Color&)"};
constinit InternalCallCell<bool()> s_GetChanged{"OrvanEngine.GUI::get_changed()"};
constinit InternalCallCell<void(bool)> s_SetChanged{"OrvanEngine.GUI::set_changed(System.Boolean)"};
constinit InternalCallCell<void(Rect*, Vector2*, Vector2*, bool)> s_ClipPush{
    "OrvanEngine.GUIClip::INTERNAL_CALL_Push(OrvanEngine.Rect&,OrvanEngine.Vector2&,OrvanEngine.Vector2&,"
    "System.Boolean)"};
constinit InternalCallCell<void()> s_ClipPop{"OrvanEngine.GUIClip::Pop()"};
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

namespace {

int32_t HintOf(const char* name) { return sr::Str(name)->GetHashCode(); }

// The current skin, read without the OnGUI check (a missing one raises
// NullReferenceException where a style is taken from it).
sr::Ref<GUISkin> CurrentSkin() { return GUISkin::GetCurrent(); }

void* NativeStyle(const GUI::StyleRef& style) { return style->GetNative(); }

}  // namespace

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset) {
    s_ClipPush(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}
void GUIClip::Pop() { s_ClipPop(); }

int32_t GUI::BoxHint() {
    static const int32_t hint = HintOf("Box");
    return hint;
}
int32_t GUI::ToggleHint() {
    static const int32_t hint = HintOf("Toggle");
    return hint;
}
int32_t GUI::GroupHint() {
    static const int32_t hint = HintOf("BeginGroup");
    return hint;
}

sr::Ref<GUISkin> GUI::get_skin() {
    GUIUtility::CheckOnGUI();
    return GUISkin::GetCurrent();
}

void GUI::set_skin(const sr::Ref<GUISkin>& value) {
    GUIUtility::CheckOnGUI();
    sr::Ref<GUISkin> skin = value;
    if (!skin) skin = GUIUtility::GetDefaultSkin();
    skin->MakeCurrent();
}

Color GUI::get_color() {
    Color value;
    s_GetColor(&value);
    return value;
}
void GUI::set_color(Color value) { s_SetColor(&value); }
void GUI::set_backgroundColor(Color value) { s_SetBackgroundColor(&value); }
void GUI::set_contentColor(Color value) { s_SetContentColor(&value); }
bool GUI::get_changed() { return s_GetChanged(); }
void GUI::set_changed(bool value) { s_SetChanged(value); }

void GUI::Label(Rect position, const StringRef& text) {
    Label(position, GUIContent::Temp(text), CurrentSkin()->get_label());
}
void GUI::Label(Rect position, const ContentRef& content, const StyleRef& style) {
    DoLabel(position, content, NativeStyle(style));
}

void GUI::Box(Rect position, const StringRef& text) { Box(position, GUIContent::Temp(text), CurrentSkin()->get_box()); }
void GUI::Box(Rect position, const ContentRef& content, const StyleRef& style) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(BoxHint(), FocusType::Passive);
    if (Event::get_current()->get_type() == EventType::Repaint) style->Draw(position, content, id);
}

bool GUI::Button(Rect position, const StringRef& text) {
    return Button(position, GUIContent::Temp(text), CurrentSkin()->get_button());
}
bool GUI::Button(Rect position, const ContentRef& content, const StyleRef& style) {
    return DoButton(position, content, NativeStyle(style));
}

bool GUI::Toggle(Rect position, bool value, const StringRef& text) {
    return Toggle(position, value, GUIContent::Temp(text), CurrentSkin()->get_toggle());
}
bool GUI::Toggle(Rect position, bool value, const ContentRef& content, const StyleRef& style) {
    const int32_t id = GUIUtility::GetControlID(ToggleHint(), FocusType::Native, position);
    return DoToggle(position, id, value, content, NativeStyle(style));
}

void GUI::BeginGroup(Rect position) { BeginGroup(position, GUIContent::get_none(), GUIStyle::get_none()); }

void GUI::BeginGroup(Rect position, const ContentRef& content, const StyleRef& style) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(GroupHint(), FocusType::Passive);
    if (content.get() != GUIContent::get_none().get() || style.get() != GUIStyle::get_none().get()) {
        sr::Ref<Event> current = Event::get_current();
        if (current->get_type() == EventType::Repaint)
            style->Draw(position, content, id);
        else if (position.Contains(current->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    GUIClip::Push(position, Vector2(0.f, 0.f), Vector2(0.f, 0.f), false);
}

void GUI::EndGroup() { GUIClip::Pop(); }

Rect GUI::Window(int32_t id, Rect clientRect, const sr::Ref<WindowFunction>& func, const StringRef& text) {
    ContentRef content = GUIContent::Temp(text);
    sr::Ref<GUISkin> skin = get_skin();
    return DoWindow(id, clientRect, func, content, skin->get_window(), skin, true);
}

Rect GUI::Window(int32_t id, Rect clientRect, const sr::Ref<WindowFunction>& func, const ContentRef& content,
                 const StyleRef& style) {
    sr::Ref<GUISkin> skin = get_skin();
    return DoWindow(id, clientRect, func, content, style, skin, true);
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

void GUI::CallWindowDelegate(sr::Ref<WindowFunction> func, int32_t id, sr::Ref<System::Object> skin,
                             int32_t forceRect, float width, float height, sr::Ref<System::Object> style) {
    GUILayoutUtility::SelectCache(id, true);
    sr::Ref<GUISkin> remembered = get_skin();
    const bool layout = Event::get_current()->get_type() == EventType::Layout;
    if (layout) {
        GUILayoutOptionsRef options;
        if (forceRect != 0) {
            options = GUILayoutOptions::New(2);
            (*options)[0] = GUILayout::Width(width);
            (*options)[1] = GUILayout::Height(height);
        }
        // A window whose style object is not a script style lays out with
        // the empty style.
        sr::Ref<GUIStyle> windowStyle = GUIStyle::get_none();
        if (style && style->GetClass()->IsSubclassOf(GUIStyle::StaticClass()))
            windowStyle = sr::Ref<GUIStyle>(static_cast<GUIStyle*>(style.get()));
        GUILayoutUtility::BeginWindow(id, windowStyle, options);
    }
    set_skin(sr::Ref<GUISkin>(sr::detail::ObjectAs<GUISkin>(skin.get())));
    func->Invoke(id);
    if (layout) GUILayoutUtility::Layout();
    set_skin(remembered);
}

void AddGUIClasses(sr::Image& engine) {
    engine.Add<GUIContent>();
    engine.Add<GUIClip>();
    engine.Add<GUI>();
    engine.Add<ScrollViewState>();
    AddTextEditorClasses(engine);
    AddSliderClasses(engine);
}

}  // namespace OrvanEngine
