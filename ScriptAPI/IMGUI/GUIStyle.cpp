#include "ScriptAPI/IMGUI/GUIStyle.h"

#include <cmath>
#include <cstring>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/GUITexts.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

namespace {

// The record the engine's state-flag drawing reads (zero-filled first).
struct Internal_DrawArguments {
    void* target;
    float x, y, width, height;
    int32_t isHover, isActive, on, hasKeyboardFocus;
};

using StyleSelf = GUIStyle;
using StateSelf = GUIStyleState;
using OffsetSelf = RectOffset;

constinit InternalCallCell<void(OffsetSelf*)> s_OffsetInit{"OrvanEngine.RectOffset::Init()"};
constinit InternalCallCell<void(OffsetSelf*)> s_OffsetCleanup{"OrvanEngine.RectOffset::Cleanup()"};
constinit InternalCallCell<int32_t(OffsetSelf*)> s_GetLeft{"OrvanEngine.RectOffset::get_left()"};
constinit InternalCallCell<void(OffsetSelf*, int32_t)> s_SetLeft{"OrvanEngine.RectOffset::set_left(System.Int32)"};
constinit InternalCallCell<int32_t(OffsetSelf*)> s_GetRight{"OrvanEngine.RectOffset::get_right()"};
constinit InternalCallCell<void(OffsetSelf*, int32_t)> s_SetRight{"OrvanEngine.RectOffset::set_right(System.Int32)"};
constinit InternalCallCell<int32_t(OffsetSelf*)> s_GetTop{"OrvanEngine.RectOffset::get_top()"};
constinit InternalCallCell<void(OffsetSelf*, int32_t)> s_SetTop{"OrvanEngine.RectOffset::set_top(System.Int32)"};
constinit InternalCallCell<int32_t(OffsetSelf*)> s_GetBottom{"OrvanEngine.RectOffset::get_bottom()"};
constinit InternalCallCell<void(OffsetSelf*, int32_t)> s_SetBottom{
    "OrvanEngine.RectOffset::set_bottom(System.Int32)"};
constinit InternalCallCell<int32_t(OffsetSelf*)> s_GetHorizontal{"OrvanEngine.RectOffset::get_horizontal()"};
constinit InternalCallCell<int32_t(OffsetSelf*)> s_GetVertical{"OrvanEngine.RectOffset::get_vertical()"};
constinit InternalCallCell<Rect(OffsetSelf*, Rect*)> s_Remove{
    "OrvanEngine.RectOffset::INTERNAL_CALL_Remove(OrvanEngine.RectOffset,OrvanEngine.Rect&)"};

constinit InternalCallCell<void(StateSelf*)> s_StateInit{"OrvanEngine.GUIStyleState::Init()"};
constinit InternalCallCell<void(StateSelf*)> s_StateCleanup{"OrvanEngine.GUIStyleState::Cleanup()"};
constinit InternalCallCell<Texture2D*(StateSelf*)> s_GetBackground{
    "OrvanEngine.GUIStyleState::GetBackgroundInternal()"};
constinit InternalCallCell<void(StateSelf*, Texture2D*)> s_SetBackground{
    "OrvanEngine.GUIStyleState::SetBackgroundInternal(OrvanEngine.Texture2D)"};
constinit InternalCallCell<void(StateSelf*, Color*)> s_GetTextColor{
    "OrvanEngine.GUIStyleState::INTERNAL_get_textColor(OrvanEngine.Color&)"};
constinit InternalCallCell<void(StateSelf*, Color*)> s_SetTextColor{
    "OrvanEngine.GUIStyleState::INTERNAL_set_textColor(OrvanEngine.Color&)"};

constinit InternalCallCell<void(StyleSelf*)> s_StyleInit{"OrvanEngine.GUIStyle::Init()"};
constinit InternalCallCell<void(StyleSelf*)> s_StyleCleanup{"OrvanEngine.GUIStyle::Cleanup()"};
constinit InternalCallCell<System::String*(StyleSelf*)> s_GetName{"OrvanEngine.GUIStyle::get_name()"};
constinit InternalCallCell<void(StyleSelf*, System::String*)> s_SetName{
    "OrvanEngine.GUIStyle::set_name(System.String)"};
constinit InternalCallCell<void*(StyleSelf*, int32_t)> s_GetStyleStatePtr{
    "OrvanEngine.GUIStyle::GetStyleStatePtr(System.Int32)"};
constinit InternalCallCell<void*(StyleSelf*, int32_t)> s_GetRectOffsetPtr{
    "OrvanEngine.GUIStyle::GetRectOffsetPtr(System.Int32)"};
constinit InternalCallCell<void(StyleSelf*, int32_t, void*)> s_AssignRectOffset{
    "OrvanEngine.GUIStyle::AssignRectOffset(System.Int32,System.IntPtr)"};
constinit InternalCallCell<int32_t(StyleSelf*)> s_GetImagePosition{"OrvanEngine.GUIStyle::get_imagePosition()"};
constinit InternalCallCell<void(StyleSelf*, int32_t)> s_SetImagePosition{
    "OrvanEngine.GUIStyle::set_imagePosition(OrvanEngine.ImagePosition)"};
constinit InternalCallCell<int32_t(StyleSelf*)> s_GetAlignment{"OrvanEngine.GUIStyle::get_alignment()"};
constinit InternalCallCell<void(StyleSelf*, int32_t)> s_SetAlignment{
    "OrvanEngine.GUIStyle::set_alignment(OrvanEngine.TextAnchor)"};
constinit InternalCallCell<bool(StyleSelf*)> s_GetWordWrap{"OrvanEngine.GUIStyle::get_wordWrap()"};
constinit InternalCallCell<void(StyleSelf*, bool)> s_SetWordWrap{"OrvanEngine.GUIStyle::set_wordWrap(System.Boolean)"};
constinit InternalCallCell<void(StyleSelf*, Vector2*)> s_GetContentOffset{
    "OrvanEngine.GUIStyle::INTERNAL_get_contentOffset(OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(StyleSelf*, Vector2*)> s_SetContentOffset{
    "OrvanEngine.GUIStyle::INTERNAL_set_contentOffset(OrvanEngine.Vector2&)"};
constinit InternalCallCell<float(StyleSelf*)> s_GetFixedWidth{"OrvanEngine.GUIStyle::get_fixedWidth()"};
constinit InternalCallCell<void(StyleSelf*, float)> s_SetFixedWidth{
    "OrvanEngine.GUIStyle::set_fixedWidth(System.Single)"};
constinit InternalCallCell<float(StyleSelf*)> s_GetFixedHeight{"OrvanEngine.GUIStyle::get_fixedHeight()"};
constinit InternalCallCell<void(StyleSelf*, float)> s_SetFixedHeight{
    "OrvanEngine.GUIStyle::set_fixedHeight(System.Single)"};
constinit InternalCallCell<bool(StyleSelf*)> s_GetStretchWidth{"OrvanEngine.GUIStyle::get_stretchWidth()"};
constinit InternalCallCell<void(StyleSelf*, bool)> s_SetStretchWidth{
    "OrvanEngine.GUIStyle::set_stretchWidth(System.Boolean)"};
constinit InternalCallCell<bool(StyleSelf*)> s_GetStretchHeight{"OrvanEngine.GUIStyle::get_stretchHeight()"};
constinit InternalCallCell<void(StyleSelf*, bool)> s_SetStretchHeight{
    "OrvanEngine.GUIStyle::set_stretchHeight(System.Boolean)"};
constinit InternalCallCell<int32_t(StyleSelf*)> s_GetFontSize{"OrvanEngine.GUIStyle::get_fontSize()"};
constinit InternalCallCell<void(StyleSelf*, int32_t)> s_SetFontSize{"OrvanEngine.GUIStyle::set_fontSize(System.Int32)"};
constinit InternalCallCell<int32_t(StyleSelf*)> s_GetFontStyle{"OrvanEngine.GUIStyle::get_fontStyle()"};
constinit InternalCallCell<void(StyleSelf*, int32_t)> s_SetFontStyle{
    "OrvanEngine.GUIStyle::set_fontStyle(OrvanEngine.FontStyle)"};
constinit InternalCallCell<Font*(StyleSelf*)> s_GetFontInternal{"OrvanEngine.GUIStyle::GetFontInternal()"};
constinit InternalCallCell<void(StyleSelf*, Font*)> s_SetFontInternal{
    "OrvanEngine.GUIStyle::SetFontInternal(OrvanEngine.Font)"};
constinit InternalCallCell<float(void*)> s_GetLineHeight{"OrvanEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)"};
constinit InternalCallCell<void(Font*)> s_SetDefaultFont{"OrvanEngine.GUIStyle::SetDefaultFont(OrvanEngine.Font)"};
constinit InternalCallCell<void(void*, Rect*, GUIContent*, int32_t, bool)> s_Draw2{
    "OrvanEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OrvanEngine.Rect&,OrvanEngine.GUIContent,"
    "System.Int32,System.Boolean)"};
constinit InternalCallCell<void(GUIContent*, Internal_DrawArguments*)> s_Draw{
    "OrvanEngine.GUIStyle::Internal_Draw(OrvanEngine.GUIContent,OrvanEngine.Internal_DrawArguments&)"};
constinit InternalCallCell<void(void*, Rect*, GUIContent*, int32_t, Vector2*)> s_GetCursorPixelPosition{
    "OrvanEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OrvanEngine.Rect&,"
    "OrvanEngine.GUIContent,System.Int32,OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(void*, GUIContent*, Vector2*)> s_CalcSize{
    "OrvanEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OrvanEngine.GUIContent,OrvanEngine.Vector2&)"};
constinit InternalCallCell<float(void*, GUIContent*, float)> s_CalcHeight{
    "OrvanEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OrvanEngine.GUIContent,System.Single)"};
constinit InternalCallCell<void(void*, GUIContent*, float*, float*)> s_CalcMinMaxWidth{
    "OrvanEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,OrvanEngine.GUIContent,System.Single&,"
    "System.Single&)"};

sr::SharedStatic<GUIStyle> s_NoneStyle{"OrvanEngine.GUIStyle.none"};

template <class F>
void QuietFinalizer(F&& body) {
    // A finaliser lets no exception out.
    try {
        body();
    } catch (...) {
    }
}

}  // namespace

float RoundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower;
    if (fraction > 0.5f) return lower + 1.f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
}

// --- RectOffset

void RectOffset::Construct() { s_OffsetInit(this); }

sr::Ref<RectOffset> RectOffset::Create(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    sr::Ref<RectOffset> offset = sr::New<RectOffset>();
    offset->set_left(left);
    offset->set_right(right);
    offset->set_top(top);
    offset->set_bottom(bottom);
    return offset;
}

sr::Ref<RectOffset> RectOffset::View(const sr::Ref<GUIStyle>& style, void* native) {
    sr::Ref<RectOffset> view(static_cast<RectOffset*>(sr::ObjectNew(StaticClass())));
    view->m_Ptr = native;
    view->m_SourceStyle = style;
    return view;
}

RectOffset::~RectOffset() {
    if (GUIStyle* style = m_SourceStyle.get()) {
        style->ForgetView(this);
        return;
    }
    if (m_Ptr) QuietFinalizer([&] { s_OffsetCleanup(this); });
}

int32_t RectOffset::get_left() { return s_GetLeft(this); }
void RectOffset::set_left(int32_t value) { s_SetLeft(this, value); }
int32_t RectOffset::get_right() { return s_GetRight(this); }
void RectOffset::set_right(int32_t value) { s_SetRight(this, value); }
int32_t RectOffset::get_top() { return s_GetTop(this); }
void RectOffset::set_top(int32_t value) { s_SetTop(this, value); }
int32_t RectOffset::get_bottom() { return s_GetBottom(this); }
void RectOffset::set_bottom(int32_t value) { s_SetBottom(this, value); }
int32_t RectOffset::get_horizontal() { return s_GetHorizontal(this); }
int32_t RectOffset::get_vertical() { return s_GetVertical(this); }
Rect RectOffset::Remove(Rect rect) { return s_Remove(this, &rect); }

sr::Ref<System::String> RectOffset::ToString() const {
    auto* self = const_cast<RectOffset*>(this);
    return StringUtil::Format(Texts::kRectOffsetFormat, {sr::Box(self->get_left()), sr::Box(self->get_right()),
                                                         sr::Box(self->get_top()), sr::Box(self->get_bottom())});
}

// --- GUIStyleState

void GUIStyleState::Construct() { s_StateInit(this); }

sr::Ref<GUIStyleState> GUIStyleState::View(const sr::Ref<GUIStyle>& style, void* native) {
    sr::Ref<GUIStyleState> view(static_cast<GUIStyleState*>(sr::ObjectNew(StaticClass())));
    view->m_Ptr = native;
    view->m_SourceStyle = style;
    view->m_Background = sr::Ref<Texture2D>(s_GetBackground(view.get()));
    return view;
}

GUIStyleState::~GUIStyleState() {
    if (GUIStyle* style = m_SourceStyle.get()) {
        style->ForgetView(this);
        return;
    }
    if (m_Ptr) QuietFinalizer([&] { s_StateCleanup(this); });
}

sr::Ref<Texture2D> GUIStyleState::get_background() { return m_Background; }
void GUIStyleState::set_background(const sr::Ref<Texture2D>& value) {
    s_SetBackground(this, value.get());
    m_Background = value;
}
Color GUIStyleState::get_textColor() {
    Color value;
    s_GetTextColor(this, &value);
    return value;
}
void GUIStyleState::set_textColor(Color value) { s_SetTextColor(this, &value); }
void GUIStyleState::RefreshBackground() { m_Background = sr::Ref<Texture2D>(s_GetBackground(this)); }

// --- GUIStyle

void GUIStyle::Construct() { s_StyleInit(this); }

GUIStyle::~GUIStyle() {
    if (m_Ptr) QuietFinalizer([&] { s_StyleCleanup(this); });
}

sr::Ref<GUIStyle> GUIStyle::get_none() {
    if (!s_NoneStyle) s_NoneStyle.Set(sr::New<GUIStyle>());
    return s_NoneStyle.GetRef();
}

GUIStyle::StringRef GUIStyle::get_name() { return StringRef(s_GetName(this)); }
void GUIStyle::set_name(const StringRef& value) { s_SetName(this, value.get()); }

GUIStyle::StateRef GUIStyle::StateView(int32_t index) {
    GUIStyleState*& view = m_StateViews[index];
    if (view) return StateRef(view);
    StateRef made = GUIStyleState::View(sr::Ref<GUIStyle>(this), s_GetStyleStatePtr(this, index));
    view = made.get();
    return made;
}

GUIStyle::OffsetRef GUIStyle::OffsetView(int32_t index) {
    RectOffset*& view = m_OffsetViews[index];
    if (view) return OffsetRef(view);
    OffsetRef made = RectOffset::View(sr::Ref<GUIStyle>(this), s_GetRectOffsetPtr(this, index));
    view = made.get();
    return made;
}

void GUIStyle::ForgetView(const System::Object* view) noexcept {
    for (GUIStyleState*& state : m_StateViews)
        if (state == view) state = nullptr;
    for (RectOffset*& offset : m_OffsetViews)
        if (offset == view) offset = nullptr;
}

void GUIStyle::set_margin(const OffsetRef& value) { s_AssignRectOffset(this, 1, value->GetNative()); }

ImagePosition GUIStyle::get_imagePosition() { return ImagePosition(s_GetImagePosition(this)); }
void GUIStyle::set_imagePosition(ImagePosition value) { s_SetImagePosition(this, int32_t(value)); }
TextAnchor GUIStyle::get_alignment() { return TextAnchor(s_GetAlignment(this)); }
void GUIStyle::set_alignment(TextAnchor value) { s_SetAlignment(this, int32_t(value)); }
bool GUIStyle::get_wordWrap() { return s_GetWordWrap(this); }
void GUIStyle::set_wordWrap(bool value) { s_SetWordWrap(this, value); }
Vector2 GUIStyle::get_contentOffset() {
    Vector2 value;
    s_GetContentOffset(this, &value);
    return value;
}
void GUIStyle::set_contentOffset(Vector2 value) { s_SetContentOffset(this, &value); }
float GUIStyle::get_fixedWidth() { return s_GetFixedWidth(this); }
void GUIStyle::set_fixedWidth(float value) { s_SetFixedWidth(this, value); }
float GUIStyle::get_fixedHeight() { return s_GetFixedHeight(this); }
void GUIStyle::set_fixedHeight(float value) { s_SetFixedHeight(this, value); }
bool GUIStyle::get_stretchWidth() { return s_GetStretchWidth(this); }
void GUIStyle::set_stretchWidth(bool value) { s_SetStretchWidth(this, value); }
bool GUIStyle::get_stretchHeight() { return s_GetStretchHeight(this); }
void GUIStyle::set_stretchHeight(bool value) { s_SetStretchHeight(this, value); }
int32_t GUIStyle::get_fontSize() { return s_GetFontSize(this); }
void GUIStyle::set_fontSize(int32_t value) { s_SetFontSize(this, value); }
FontStyle GUIStyle::get_fontStyle() { return FontStyle(s_GetFontStyle(this)); }
void GUIStyle::set_fontStyle(FontStyle value) { s_SetFontStyle(this, int32_t(value)); }
sr::Ref<Font> GUIStyle::get_font() { return sr::Ref<Font>(s_GetFontInternal(this)); }
void GUIStyle::set_font(const sr::Ref<Font>& value) {
    s_SetFontInternal(this, value.get());
    m_Font = value;
}

float GUIStyle::get_lineHeight() { return RoundHalfToEven(s_GetLineHeight(m_Ptr)); }

bool GUIStyle::get_heightDependsOnWidth() {
    return get_fixedHeight() == 0.f && get_wordWrap() && get_imagePosition() != ImagePosition::ImageOnly;
}

void GUIStyle::SetDefaultFont(const sr::Ref<Font>& font) { s_SetDefaultFont(font.get()); }

void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) {
    Internal_DrawArguments arguments;
    std::memset(&arguments, 0, sizeof arguments);
    arguments.target = m_Ptr;
    arguments.x = position.x;
    arguments.y = position.y;
    arguments.width = position.width;
    arguments.height = position.height;
    arguments.isHover = isHover ? 1 : 0;
    arguments.isActive = isActive ? 1 : 0;
    arguments.on = on ? 1 : 0;
    arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
    s_Draw(GUIContent::get_none().get(), &arguments);
}

void GUIStyle::Draw(Rect position, const sr::Ref<GUIContent>& content, int32_t controlID) {
    Draw(position, content, controlID, false);
}

void GUIStyle::Draw(Rect position, const sr::Ref<GUIContent>& content, int32_t controlID, bool on) {
    if (!content.get()) {
        Debug::LogError(sr::Str(Texts::kStyleDrawNullContent));
        return;
    }
    s_Draw2(m_Ptr, &position, content.get(), controlID, on);
}

Vector2 GUIStyle::GetCursorPixelPosition(Rect position, const sr::Ref<GUIContent>& content,
                                         int32_t cursorStringIndex) {
    Vector2 result;
    s_GetCursorPixelPosition(m_Ptr, &position, content.get(), cursorStringIndex, &result);
    return result;
}

Vector2 GUIStyle::CalcSize(const sr::Ref<GUIContent>& content) {
    Vector2 result;
    s_CalcSize(m_Ptr, content.get(), &result);
    return result;
}

float GUIStyle::CalcHeight(const sr::Ref<GUIContent>& content, float width) {
    return s_CalcHeight(m_Ptr, content.get(), width);
}

void GUIStyle::CalcMinMaxWidth(const sr::Ref<GUIContent>& content, float& minWidth, float& maxWidth) {
    s_CalcMinMaxWidth(m_Ptr, content.get(), &minWidth, &maxWidth);
}

void GUIStyle::RefreshCachedReferences() {
    m_Font = sr::Ref<Font>(s_GetFontInternal(this));
    // A view made later reads its background when it is made.
    for (GUIStyleState* view : m_StateViews)
        if (view) view->RefreshBackground();
}

sr::Ref<System::String> GUIStyle::ToString() const {
    return StringUtil::Format(Texts::kGUIStyleFormat, {const_cast<GUIStyle*>(this)->get_name()});
}

void AddGUIStyleClasses(sr::Image& engine) {
    engine.Add<ImagePosition>();
    engine.Add<RectOffset>();
    engine.Add<GUIStyleState>();
    engine.Add<GUIStyle>();
}

}  // namespace OrvanEngine
