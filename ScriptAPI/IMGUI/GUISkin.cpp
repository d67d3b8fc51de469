#include "ScriptAPI/IMGUI/GUISkin.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/IMGUI/GUITexts.h"

namespace OrvanEngine {

namespace {

sr::SharedStatic<GUIStyle> s_Error{"OrvanEngine.GUISkin.error"};
sr::SharedStatic<GUISkin::SkinChangedDelegate> s_SkinChanged{"OrvanEngine.GUISkin.m_SkinChanged"};
sr::SharedStatic<GUISkin> s_Current{"OrvanEngine.GUISkin.current"};

}  // namespace

const char* const GUISkin::kSlotNames[kSlotCount] = {
    "box",
    "button",
    "toggle",
    "label",
    "window",
    "textfield",
    "textarea",
    "horizontalslider",
    "horizontalsliderthumb",
    "verticalslider",
    "verticalsliderthumb",
    "horizontalscrollbar",
    "horizontalscrollbarthumb",
    "horizontalscrollbarleftbutton",
    "horizontalscrollbarrightbutton",
    "verticalscrollbar",
    "verticalscrollbarthumb",
    "verticalscrollbarupbutton",
    "verticalscrollbardownbutton",
    "scrollview",
};

GUISkin::StyleRef* GUISkin::Slots(int index) {
    StyleRef* slots[kSlotCount] = {&m_box,
                                   &m_button,
                                   &m_toggle,
                                   &m_label,
                                   &m_window,
                                   &m_textField,
                                   &m_textArea,
                                   &m_horizontalSlider,
                                   &m_horizontalSliderThumb,
                                   &m_verticalSlider,
                                   &m_verticalSliderThumb,
                                   &m_horizontalScrollbar,
                                   &m_horizontalScrollbarThumb,
                                   &m_horizontalScrollbarLeftButton,
                                   &m_horizontalScrollbarRightButton,
                                   &m_verticalScrollbar,
                                   &m_verticalScrollbarThumb,
                                   &m_verticalScrollbarUpButton,
                                   &m_verticalScrollbarDownButton,
                                   &m_ScrollView};
    return slots[index];
}

void GUISkin::Construct() {
    m_Settings = sr::New<GUISettings>();
    ScriptableObject::Construct();
    m_CustomStyles = StyleArray::New(1);
}

void GUISkin::OnEnable() {
    Apply();
    for (const StyleRef& style : GetStyles()) style->RefreshCachedReferences();
}

void GUISkin::set_font(const sr::Ref<Font>& value) {
    m_Font = value;
    sr::Ref<GUISkin> current = s_Current.GetRef();
    if (CompareBaseObjects(current.get(), this)) GUIStyle::SetDefaultFont(value);
    Apply();
}

void GUISkin::set_customStyles(const sr::Ref<StyleArray>& value) {
    m_CustomStyles = value;
    Apply();
}

void GUISkin::Apply() {
    if (!m_CustomStyles.get()) Debug::Log(sr::Str(Texts::kSkinCustomStylesNull));
    BuildStyleTable();
}

void GUISkin::BuildStyleTable() {
    for (int i = 0; i < kSlotCount; ++i)
        if (!Slots(i)->get()) *Slots(i) = sr::New<GUIStyle>();
    auto table = std::make_unique<sr::OrdinalIgnoreCaseDictionary<StyleRef>>();
    for (int i = 0; i < kSlotCount; ++i) {
        sr::Ref<System::String> name = sr::Str(kSlotNames[i]);
        const StyleRef& style = *Slots(i);
        table->Set(name.get(), style);
        style->set_name(name);
    }
    if (m_CustomStyles.get()) {
        const StyleArray& custom = *m_CustomStyles;
        for (int32_t i = 0; i < custom.Length(); ++i) {
            const StyleRef& style = custom[i];
            if (!style.get()) continue;
            sr::Ref<System::String> name = style->get_name();
            table->Set(name.get(), style);
        }
    }
    m_Styles = std::move(table);
    StyleRef error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color(1.f, 0.f, 0.f, 1.f));
}

GUISkin::StyleRef GUISkin::FindStyle(const sr::Ref<System::String>& name) {
    if (!sr::Ref<GUISkin>(this)) {
        Debug::LogError(sr::Str(Texts::kSkinDestroyed));
        return nullptr;
    }
    if (!m_Styles) BuildStyleTable();
    const StyleRef* found = m_Styles->Find(name.get());
    return found ? *found : nullptr;
}

GUISkin::StyleRef GUISkin::GetStyle(const sr::Ref<System::String>& name) {
    StyleRef style = FindStyle(name);
    if (style.get()) return style;
    std::string text = Texts::kStyleMissingHead;
    text += sr::ToUtf8(name.get());
    text += Texts::kStyleMissingSkin;
    text += sr::ToUtf8(get_name().get());
    text += Texts::kStyleMissingEvent;
    text += EventTypeName(Event::get_current()->get_type());
    Debug::LogWarning(sr::Str(text));
    return get_error();
}

std::vector<GUISkin::StyleRef> GUISkin::GetStyles() {
    if (!m_Styles) BuildStyleTable();
    std::vector<StyleRef> styles;
    m_Styles->ForEachValue([&](const StyleRef& style) { styles.push_back(style); });
    return styles;
}

sr::Ref<System::Object> GUISkin::GetEnumerator() {
    const std::vector<StyleRef> styles = GetStyles();
    sr::Ref<StyleArray> array = StyleArray::New(int32_t(styles.size()));
    for (size_t i = 0; i < styles.size(); ++i) (*array)[int32_t(i)] = styles[i];
    return sr::New<GUISkinStyleEnumerator>(std::move(array));
}

bool GUISkinStyleEnumerator::MoveNext() {
    if (!m_Styles.get() || m_Index >= m_Styles->Length()) return false;
    return ++m_Index < m_Styles->Length();
}
// Null before the first and after the last style.
sr::Ref<System::Object> GUISkinStyleEnumerator::get_Current() {
    if (!m_Styles.get() || m_Index < 0 || m_Index >= m_Styles->Length()) return nullptr;
    return (*m_Styles)[m_Index];
}

GUISkin::StyleRef GUISkin::get_error() {
    if (!s_Error) s_Error.Set(sr::New<GUIStyle>());
    return s_Error.GetRef();
}

sr::Ref<GUISkin> GUISkin::GetCurrent() { return s_Current.GetRef(); }

void GUISkin::MakeCurrent() {
    s_Current.Set(sr::Ref<GUISkin>(this));
    GUIStyle::SetDefaultFont(m_Font);
    if (SkinChangedDelegate* callback = s_SkinChanged.Get()) callback->Invoke();
}

void GUISkin::SetSkinChangedCallback(const sr::Ref<SkinChangedDelegate>& callback) { s_SkinChanged.Set(callback); }

sr::Ref<GUIStyle> GUIStyle::op_Implicit(const StringRef& name) {
    sr::Ref<GUISkin> current = GUISkin::GetCurrent();
    if (!current) {
        Debug::LogError(sr::Str(Texts::kNoCurrentSkin));
        return GUISkin::get_error();
    }
    return current->GetStyle(name);
}

void AddGUISkinClasses(sr::Image& engine) {
    engine.Add<GUISettings>();
    engine.Add<GUISkin>();
    engine.Add<GUISkinStyleEnumerator>();
}

}  // namespace OrvanEngine
