#include "ScriptAPI/IMGUI/GUILayout.h"

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/Input.h"

namespace OrvanEngine {

namespace {

GUILayoutOptionsRef OneOption(const sr::Ref<GUILayoutOption>& option) {
    GUILayoutOptionsRef options = GUILayoutOptions::New(1);
    (*options)[0] = option;
    return options;
}

bool TopLevelIsVertical() { return GUILayoutUtility::GetCurrent()->topLevel->isVertical; }

}  // namespace

sr::Ref<GUILayoutOption> GUILayout::Width(float width) {
    return GUILayoutOption::Create(GUILayoutOption::kFixedWidth, sr::Box(width));
}
sr::Ref<GUILayoutOption> GUILayout::Height(float height) {
    return GUILayoutOption::Create(GUILayoutOption::kFixedHeight, sr::Box(height));
}
sr::Ref<GUILayoutOption> GUILayout::ExpandWidth(bool expand) {
    return GUILayoutOption::Create(GUILayoutOption::kStretchWidth, sr::Box(int32_t(expand ? 1 : 0)));
}
sr::Ref<GUILayoutOption> GUILayout::ExpandHeight(bool expand) {
    return GUILayoutOption::Create(GUILayoutOption::kStretchHeight, sr::Box(int32_t(expand ? 1 : 0)));
}

void GUILayout::Label(const sr::Ref<Texture>& image, const Options& options) {
    const ContentRef content = GUIContent::Temp(image);
    const StyleRef style = GUI::get_skin()->get_label();
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

void GUILayout::Label(const StringRef& text, const Options& options) {
    Label(text, GUI::get_skin()->get_label(), options);
}

void GUILayout::Label(const StringRef& text, const StyleRef& style, const Options& options) {
    const ContentRef content = GUIContent::Temp(text);
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

void GUILayout::Box(const StringRef& text, const Options& options) {
    Box(GUIContent::Temp(text), GUI::get_skin()->get_box(), options);
}

void GUILayout::Box(const ContentRef& content, const StyleRef& style, const Options& options) {
    GUI::Box(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Button(const StringRef& text, const Options& options) {
    const ContentRef content = GUIContent::Temp(text);
    const StyleRef style = GUI::get_skin()->get_button();
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

void GUILayout::Space(float pixels) {
    GUIUtility::CheckOnGUI();
    const StyleRef space = GUILayoutUtility::get_spaceStyle();
    if (TopLevelIsVertical()) GUILayoutUtility::GetRect(0.f, pixels, space, OneOption(Height(pixels)));
    else GUILayoutUtility::GetRect(pixels, 0.f, space, OneOption(Width(pixels)));
}

void GUILayout::FlexibleSpace() {
    GUIUtility::CheckOnGUI();
    sr::Ref<GUILayoutOption> option = TopLevelIsVertical() ? ExpandHeight(true) : ExpandWidth(true);
    option->value = sr::Box(int32_t(10000));
    GUILayoutUtility::GetRect(0.f, 0.f, GUILayoutUtility::get_spaceStyle(), OneOption(option));
}

void GUILayout::BeginHorizontal(const Options& options) {
    BeginHorizontal(GUIContent::get_none(), GUIStyle::get_none(), options);
}

void GUILayout::BeginHorizontal(const StyleRef& style, const Options& options) {
    BeginHorizontal(GUIContent::get_none(), style, options);
}

void GUILayout::BeginHorizontal(const ContentRef& content, const StyleRef& style, const Options& options) {
    sr::Ref<GUILayoutGroup> group =
        GUILayoutUtility::BeginLayoutGroup(style, options, GUILayoutGroup::StaticClass());
    group->isVertical = false;
    if (style.get() != GUIStyle::get_none().get() || content.get() != GUIContent::get_none().get())
        GUI::Box(group->rect, content, style);
}

void GUILayout::EndHorizontal() { GUILayoutUtility::EndLayoutGroup(); }

void GUILayout::BeginVertical(const Options& options) {
    BeginVertical(GUIContent::get_none(), GUIStyle::get_none(), options);
}

void GUILayout::BeginVertical(const ContentRef& content, const StyleRef& style, const Options& options) {
    sr::Ref<GUILayoutGroup> group =
        GUILayoutUtility::BeginLayoutGroup(style, options, GUILayoutGroup::StaticClass());
    group->isVertical = true;
    if (style.get() != GUIStyle::get_none().get()) GUI::Box(group->rect, content, style);
}

void GUILayout::EndVertical() { GUILayoutUtility::EndLayoutGroup(); }

void GUILayout::BeginArea(Rect screenRect) { BeginArea(screenRect, GUIContent::get_none(), GUIStyle::get_none()); }

void GUILayout::BeginArea(Rect screenRect, const ContentRef& content, const StyleRef& style) {
    GUIUtility::CheckOnGUI();
    sr::Ref<GUILayoutGroup> group = GUILayoutUtility::BeginLayoutArea(style, GUILayoutGroup::StaticClass());
    if (Event::get_current()->get_type() == EventType::Layout) {
        GUILayoutGroup& g = *group;
        g.localOrigin = true;
        g.minWidth = g.maxWidth = screenRect.width;
        g.minHeight = g.maxHeight = screenRect.height;
        const float right = g.rect.x + g.rect.width;
        const float bottom = g.rect.y + g.rect.height;
        g.rect = Rect(screenRect.x, screenRect.y, right - screenRect.x, bottom - screenRect.y);
    }
    GUI::BeginGroup(group->rect, content, style);
}

GUILayout::StringRef GUILayout::TextField(const StringRef& text, const Options& options) {
    const int32_t id = GUIUtility::GetControlID(0, FocusType::Keyboard);
    ContentRef content = GUIContent::Temp(text);
    if (GUIUtility::get_keyboardControl() == id) {
        StringRef composed = Input::get_compositionString();
        content = GUIContent::Temp(System::String::Concat(text.get(), composed.get()));
    }
    const StyleRef style = GUI::get_skin()->get_textField();
    const Rect rect = GUILayoutUtility::GetRect(content, style, options);
    if (GUIUtility::get_keyboardControl() == id) content = GUIContent::Temp(text);
    GUI::DoTextField(rect, id, content, false, -1, style, nullptr, 0);
    return content->get_text();
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const Options& options) {
    sr::Ref<GUISkin> skin = GUI::get_skin();
    return BeginScrollView(scrollPosition, false, false, skin->get_horizontalScrollbar(),
                           skin->get_verticalScrollbar(), skin->get_scrollView(), options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const StyleRef& horizontalScrollbar, const StyleRef& verticalScrollbar,
                                   const StyleRef& background, const Options& options) {
    GUIUtility::CheckOnGUI();
    sr::Ref<GUILayoutGroup> group =
        GUILayoutUtility::BeginLayoutGroup(background, nullptr, GUIScrollGroup::StaticClass());
    if (group->GetClass() != GUIScrollGroup::StaticClass())
        sr::detail::ThrowInvalidCast(group->GetClass(), GUIScrollGroup::StaticClass());
    GUIScrollGroup& scroll = static_cast<GUIScrollGroup&>(*group);
    if (Event::get_current()->get_type() == EventType::Layout) {
        scroll.localOrigin = true;
        scroll.isVertical = true;
        scroll.stretchWidth = 1;
        scroll.stretchHeight = 1;
        scroll.verticalScrollbar = verticalScrollbar;
        scroll.horizontalScrollbar = horizontalScrollbar;
        scroll.needsVerticalScrollbar = alwaysShowVertical;
        scroll.needsHorizontalScrollbar = alwaysShowHorizontal;
        scroll.ApplyOptions(options);
    }
    return GUI::BeginScrollView(scroll.rect, scrollPosition, Rect(0.f, 0.f, scroll.clientWidth, scroll.clientHeight),
                                alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar,
                                background);
}

void GUILayout::EndScrollView() { EndScrollView(true); }

void GUILayout::EndScrollView(bool handleScrollWheel) {
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndScrollView(handleScrollWheel);
}

void GUILayout::EndArea() {
    GUIUtility::CheckOnGUI();
    if (Event::get_current()->get_type() == EventType::Used) return;
    GUILayoutUtility::EndLayoutGroup();
    GUIClip::Pop();
}

Rect GUILayout::Window(int32_t id, Rect screenRect, const sr::Ref<GUI::WindowFunction>& func, const StringRef& text,
                       const Options& options) {
    const ContentRef content = GUIContent::Temp(text);
    const StyleRef style = GUI::get_skin()->get_window();
    GUIUtility::CheckOnGUI();
    sr::Ref<GUILayoutWindow> record = sr::New<GUILayoutWindow>();
    record->func = func;
    record->screenRect = screenRect;
    record->options = options;
    record->style = style;
    return GUI::Window(id, screenRect, GUI::WindowFunction::FromMethod(record, &GUILayoutWindow::DoWindow), content,
                       style);
}

void GUILayoutWindow::DoWindow(int32_t windowID) {
    GUILayoutGroup& g = *GUILayoutUtility::GetCurrent()->topLevel;
    if (Event::get_current()->get_type() == EventType::Layout) {
        g.localOrigin = true;
        g.rect = screenRect;
        if (options) g.ApplyOptions(options);
        g.isWindow = true;
        g.windowID = windowID;
        g.set_style(style);
    } else {
        g.ResetCursor();
    }
    func->Invoke(windowID);
}

void AddGUILayoutClasses(sr::Image& engine) {
    engine.Add<GUILayout>();
    engine.Add<GUILayoutWindow>();
}

}  // namespace OrvanEngine
