// The GUI controls that decide on the script side: texture drawing, text
// fields, repeat buttons, sliders, scrollbars and scroll views.
#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/ObjectStack.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/SliderHandler.h"
#include "ScriptAPI/IMGUI/TextEditor.h"
#include "ScriptAPI/IMGUI/TouchScreenKeyboard.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Material.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<Material*()> s_GetBlendMaterial{"OrvanEngine.GUI::get_blendMaterial()"};
constinit InternalCallCell<Material*()> s_GetBlitMaterial{"OrvanEngine.GUI::get_blitMaterial()"};
constinit InternalCallCell<bool()> s_GetUsePageScrollbars{"OrvanEngine.GUI::get_usePageScrollbars()"};
constinit InternalCallCell<void()> s_RepaintEditorWindow{"OrvanEngine.GUI::InternalRepaintEditorWindow()"};

constexpr int64_t kMillisecond = 1000000;
constexpr int64_t kFirstRepeatDelay = 250 * kMillisecond;
constexpr int64_t kRepeatInterval = 30 * kMillisecond;
constexpr float kScrollWheelFactor = 20.f;

// The process-wide state of the scrolling and text controls.
struct ScrollingState {
    int32_t scrollControlID = 0;
    int32_t hotTextField = -1;
    int64_t nextScrollStepTime = sr::NowNanoseconds();
    int32_t scrollTroughSide = 0;
};
ScrollingState& Scrolling() {
    static ScrollingState state;
    return state;
}

sr::SharedStatic<sr::ObjectStack> s_ScrollViewStates{"OrvanEngine.GUI.s_ScrollViewStates"};

sr::ObjectStack& ScrollViewStates() {
    if (!s_ScrollViewStates) s_ScrollViewStates.Set(sr::New<sr::ObjectStack>());
    return *s_ScrollViewStates.Get();
}

int32_t HintOf(const char* name) { return sr::Str(name)->GetHashCode(); }

// The lower bound first: a value below it gives the lower bound even when
// the upper bound is smaller.
float ClampLowFirst(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// Halves to the even neighbour, as the script runtime rounds.
float RoundEven(float value) { return std::nearbyint(value); }

bool IsNone(const GUI::StyleRef& style) { return style.get() == GUIStyle::get_none().get(); }

GUI::StyleRef PartStyle(const GUI::StyleRef& bar, const char* suffix) {
    sr::Ref<System::String> name = System::String::Concat(bar->get_name().get(), sr::Str(suffix).get());
    return GUI::get_skin()->GetStyle(name);
}

std::u16string CutTo(std::u16string text, int32_t maxLength) {
    if (maxLength >= 0 && int32_t(text.size()) > maxLength) text.resize(size_t(maxLength));
    return text;
}

}  // namespace

int32_t GUI::RepeatButtonHint() {
    static const int32_t hint = HintOf("repeatButton");
    return hint;
}
int32_t GUI::SliderHint() {
    static const int32_t hint = HintOf("Slider");
    return hint;
}
int32_t GUI::ScrollviewHint() {
    static const int32_t hint = HintOf("scrollView");
    return hint;
}

int64_t GUI::get_nextScrollStepTime() { return Scrolling().nextScrollStepTime; }
void GUI::set_nextScrollStepTime(int64_t value) { Scrolling().nextScrollStepTime = value; }
int32_t GUI::get_scrollTroughSide() { return Scrolling().scrollTroughSide; }
void GUI::set_scrollTroughSide(int32_t value) { Scrolling().scrollTroughSide = value; }
int32_t GUI::GetScrollControlID() { return Scrolling().scrollControlID; }
int32_t GUI::GetHotTextField() { return Scrolling().hotTextField; }

bool GUI::get_usePageScrollbars() { return s_GetUsePageScrollbars(); }
void GUI::InternalRepaintEditorWindow() { s_RepaintEditorWindow(); }
sr::Ref<Material> GUI::get_blendMaterial() { return sr::Ref<Material>(s_GetBlendMaterial()); }
sr::Ref<Material> GUI::get_blitMaterial() { return sr::Ref<Material>(s_GetBlitMaterial()); }

// --- Textures

void GUI::DrawTextureWithTexCoords(Rect position, const sr::Ref<Texture>& image, Rect texCoords) {
    DrawTextureWithTexCoords(position, image, texCoords, true);
}

void GUI::DrawTextureWithTexCoords(Rect position, const sr::Ref<Texture>& image, Rect texCoords, bool alphaBlend) {
    if (Event::get_current()->get_type() != EventType::Repaint) return;
    sr::Ref<Material> material = alphaBlend ? get_blendMaterial() : get_blitMaterial();
    InternalDrawTextureArguments arguments{};
    arguments.screenRect = position;
    arguments.texture = image;
    arguments.sourceRect = texCoords;
    arguments.leftBorder = arguments.rightBorder = arguments.topBorder = arguments.bottomBorder = 0;
    arguments.color = Color32(get_color());
    arguments.mat = material;
    Graphics::DrawTexture(arguments);
}

// --- Text fields

GUI::StringRef GUI::TextField(Rect position, const StringRef& text) {
    ContentRef content = GUIContent::Temp(text);
    const int32_t id = GUIUtility::GetControlID(0, FocusType::Keyboard, position);
    StyleRef style = get_skin()->get_textField();
    DoTextField(position, id, content, false, -1, style, nullptr, 0);
    return content->get_text();
}

void GUI::DoTextField(Rect position, int32_t id, const ContentRef& content, bool multiline, int32_t maxLength,
                      const StyleRef& style, const StringRef& secureText, char16_t maskChar) {
    GUIContent& shown = *content;
    if (maxLength >= 0 && shown.get_text() && shown.get_text()->Length() > maxLength)
        shown.set_text(System::String::New(CutTo(std::u16string(shown.get_text()->View()), maxLength)));
    GUIUtility::CheckOnGUI();
    sr::Ref<TextEditor> editor = GUIUtility::GetStateObject<TextEditor>(id);
    editor->content->set_text(shown.get_text());
    editor->SaveBackup();
    editor->position = position;
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    editor->SyncFocus();
    if (GUIUtility::get_keyboardControl() == id && Event::get_current()->get_type() != EventType::Layout)
        editor->UpdateScrollIfStale();
    HandleTextFieldTouchEvent(position, id, content, multiline, maxLength, style, secureText, maskChar, editor);
}

void GUI::HandleTextFieldTouchEvent(Rect position, int32_t id, const ContentRef& content, bool multiline,
                                    int32_t maxLength, const StyleRef& style, const StringRef& secureText,
                                    char16_t maskChar, const sr::Ref<TextEditor>& editor) {
    sr::Ref<Event> current = Event::get_current();
    switch (current->get_type()) {
        case EventType::MouseDown: {
            if (!position.Contains(current->get_mousePosition())) return;
            GUIUtility::set_hotControl(id);
            ScrollingState& state = Scrolling();
            // The keyboard moves to this field; the other field's editor
            // forgets it without closing it.
            if (state.hotTextField != -1 && state.hotTextField != id)
                GUIUtility::GetStateObject<TextEditor>(state.hotTextField)->keyboardOnScreen = nullptr;
            state.hotTextField = id;
            if (GUIUtility::get_keyboardControl() != id) GUIUtility::set_keyboardControl(id);
            const bool secure = secureText.get() != nullptr;
            editor->keyboardOnScreen =
                TouchScreenKeyboard::Open(secure ? secureText : content->get_text(), TouchScreenKeyboardType::Default,
                                          true, multiline, secure, false, sr::Str(""));
            current->Use();
            return;
        }
        case EventType::Repaint: {
            if (sr::Ref<TouchScreenKeyboard> keyboard = editor->keyboardOnScreen) {
                StringRef typed = keyboard->get_text();
                content->set_text(
                    System::String::New(CutTo(typed ? std::u16string(typed->View()) : std::u16string(), maxLength)));
                if (keyboard->get_done()) {
                    editor->keyboardOnScreen = nullptr;
                    set_changed(true);
                }
            }
            StringRef remembered = content->get_text();
            if (secureText) content->set_text(PasswordMaskedText(remembered, maskChar));
            style->Draw(position, content, id, false);
            content->set_text(remembered);
            return;
        }
        default: return;
    }
}

GUI::StringRef GUI::PasswordMaskedText(const StringRef& password, char16_t maskChar) {
    const EventType type = Event::get_current()->get_type();
    if (type != EventType::Repaint && type != EventType::MouseDown) return password;
    return System::String::New(std::u16string(size_t(password->Length()), maskChar));
}

// --- Repeat buttons

bool GUI::RepeatButton(Rect position, const StringRef& text) {
    return DoRepeatButton(position, GUIContent::Temp(text), GUISkin::GetCurrent()->get_button(), FocusType::Native);
}
bool GUI::RepeatButton(Rect position, const ContentRef& content, const StyleRef& style) {
    return DoRepeatButton(position, content, style, FocusType::Native);
}

bool GUI::DoRepeatButton(Rect position, const ContentRef& content, const StyleRef& style, FocusType focus) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(RepeatButtonHint(), focus, position);
    sr::Ref<Event> current = Event::get_current();
    switch (current->GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (position.Contains(current->get_mousePosition())) {
                GUIUtility::set_hotControl(id);
                current->Use();
            }
            return false;
        case EventType::MouseUp:
            if (GUIUtility::get_hotControl() != id) return false;
            GUIUtility::set_hotControl(0);
            current->Use();
            return position.Contains(current->get_mousePosition());
        case EventType::Repaint:
            style->Draw(position, content, id, false);
            return id == GUIUtility::get_hotControl() && position.Contains(current->get_mousePosition());
        default: return false;
    }
}

// --- Sliders

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue) {
    sr::Ref<GUISkin> skin = get_skin();
    return HorizontalSlider(position, value, leftValue, rightValue, skin->get_horizontalSlider(),
                            skin->get_horizontalSliderThumb());
}
float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, const StyleRef& slider,
                            const StyleRef& thumb) {
    const int32_t id = GUIUtility::GetControlID(SliderHint(), FocusType::Native, position);
    return Slider(position, value, 0.f, leftValue, rightValue, slider, thumb, true, id);
}
float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue) {
    sr::Ref<GUISkin> skin = get_skin();
    return VerticalSlider(position, value, topValue, bottomValue, skin->get_verticalSlider(),
                          skin->get_verticalSliderThumb());
}
float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue, const StyleRef& slider,
                          const StyleRef& thumb) {
    const int32_t id = GUIUtility::GetControlID(SliderHint(), FocusType::Native, position);
    return Slider(position, value, 0.f, topValue, bottomValue, slider, thumb, false, id);
}

float GUI::Slider(Rect position, float value, float size, float start, float end, const StyleRef& slider,
                  const StyleRef& thumb, bool horizontal, int32_t id) {
    GUIUtility::CheckOnGUI();
    return SliderHandler(position, value, size, start, end, slider, thumb, horizontal, id).Handle();
}

// --- Scrollbars

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue) {
    return HorizontalScrollbar(position, value, size, leftValue, rightValue, get_skin()->get_horizontalScrollbar());
}
float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               const StyleRef& style) {
    return Scroller(position, value, size, leftValue, rightValue, style, PartStyle(style, GUISkin::kThumbSuffix),
                    PartStyle(style, GUISkin::kLeftButtonSuffix), PartStyle(style, GUISkin::kRightButtonSuffix), true);
}
float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue) {
    return VerticalScrollbar(position, value, size, topValue, bottomValue, get_skin()->get_verticalScrollbar());
}
float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                             const StyleRef& style) {
    return Scroller(position, value, size, topValue, bottomValue, style, PartStyle(style, GUISkin::kThumbSuffix),
                    PartStyle(style, GUISkin::kUpButtonSuffix), PartStyle(style, GUISkin::kDownButtonSuffix), false);
}

bool GUI::ScrollerRepeatButton(int32_t scrollerID, Rect rect, const StyleRef& style) {
    if (!DoRepeatButton(rect, GUIContent::get_none(), style, FocusType::Passive)) return false;
    ScrollingState& state = Scrolling();
    const bool first = state.scrollControlID != scrollerID;
    state.scrollControlID = scrollerID;
    bool step = false;
    const int64_t now = sr::NowNanoseconds();
    if (first) {
        state.nextScrollStepTime = now + kFirstRepeatDelay;
        step = true;
    } else if (now >= state.nextScrollStepTime) {
        state.nextScrollStepTime = now + kRepeatInterval;
        step = true;
    }
    if (Event::get_current()->get_type() == EventType::Repaint) InternalRepaintEditorWindow();
    return step;
}

float GUI::Scroller(Rect position, float value, float size, float leftValue, float rightValue, const StyleRef& slider,
                    const StyleRef& thumb, const StyleRef& leftButton, const StyleRef& rightButton, bool horizontal) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(SliderHint(), FocusType::Passive, position);
    Rect sliderRect, leftRect, rightRect;
    if (horizontal) {
        const float left = leftButton->get_fixedWidth(), right = rightButton->get_fixedWidth();
        sliderRect = Rect(position.x + left, position.y, position.width - left - right, position.height);
        leftRect = Rect(position.x, position.y, left, position.height);
        rightRect = Rect(position.x + position.width - right, position.y, right, position.height);
    } else {
        const float up = leftButton->get_fixedHeight(), down = rightButton->get_fixedHeight();
        sliderRect = Rect(position.x, position.y + up, position.width, position.height - up - down);
        leftRect = Rect(position.x, position.y, position.width, up);
        rightRect = Rect(position.x, position.y + position.height - down, position.width, down);
    }
    value = Slider(sliderRect, value, size, leftValue, rightValue, slider, thumb, horizontal, id);

    sr::Ref<Event> current = Event::get_current();
    const bool wasMouseUp = current->get_type() == EventType::MouseUp;
    const float direction = leftValue < rightValue ? 1.f : -1.f;
    if (ScrollerRepeatButton(id, leftRect, leftButton)) value -= scrollStepSize * direction;
    if (ScrollerRepeatButton(id, rightRect, rightButton)) value += scrollStepSize * direction;
    // A release an arrow took ends the press: the next one is a first one.
    if (wasMouseUp && current->get_type() == EventType::Used) Scrolling().scrollControlID = 0;

    if (leftValue < rightValue) return ClampLowFirst(value, leftValue, rightValue - size);
    return ClampLowFirst(value, rightValue, leftValue - size);
}

// --- Scroll views

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect) {
    return BeginScrollView(position, scrollPosition, viewRect, false, false);
}
Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical) {
    sr::Ref<GUISkin> skin = get_skin();
    return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                           skin->get_horizontalScrollbar(), skin->get_verticalScrollbar(), skin->get_scrollView());
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical, const StyleRef& horizontalScrollbar,
                             const StyleRef& verticalScrollbar, const StyleRef& background) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(ScrollviewHint(), FocusType::Passive);
    sr::Ref<ScrollViewState> state = GUIUtility::GetStateObject<ScrollViewState>(id);
    if (state->apply) {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scrollPosition;
    state->viewRect = viewRect;
    state->visibleRect = Rect(viewRect.x, viewRect.y, position.width, position.height);
    ScrollViewStates().Push(state);

    Rect clip = position;
    sr::Ref<Event> current = Event::get_current();
    const EventType type = current->get_type();
    if (type == EventType::Layout) {
        // The IDs the two bars take at the other events.
        for (int32_t hint : {SliderHint(), RepeatButtonHint(), RepeatButtonHint(), SliderHint(), RepeatButtonHint(),
                             RepeatButtonHint()})
            GUIUtility::GetControlID(hint, FocusType::Passive);
    } else if (type != EventType::Used) {
        GUIStyle& h = *horizontalScrollbar;
        GUIStyle& v = *verticalScrollbar;
        bool needsHorizontal = alwaysShowHorizontal;
        bool needsVertical = alwaysShowVertical;
        auto addHorizontal = [&] {
            const float room = h.get_fixedHeight() + float(h.get_margin()->get_top());
            state->visibleRect.height = position.height - room;
            clip.height -= room;
        };
        if (needsHorizontal || viewRect.width > clip.width) {
            needsHorizontal = true;
            addHorizontal();
        }
        if (needsVertical || viewRect.height > clip.height) {
            needsVertical = true;
            const float room = v.get_fixedWidth() + float(v.get_margin()->get_left());
            state->visibleRect.width = position.width - room;
            clip.width -= room;
            if (!needsHorizontal && viewRect.width > clip.width) {
                needsHorizontal = true;
                addHorizontal();
            }
        }
        if (type == EventType::Repaint && !IsNone(background))
            background->Draw(position, position.Contains(current->get_mousePosition()), false,
                             needsHorizontal && needsVertical, false);

        if (needsHorizontal && !IsNone(horizontalScrollbar)) {
            scrollPosition.x = HorizontalScrollbar(
                Rect(position.x, position.y + position.height - h.get_fixedHeight(), clip.width, h.get_fixedHeight()),
                scrollPosition.x, clip.width, 0.f, viewRect.width, horizontalScrollbar);
        } else {
            GUIUtility::GetControlID(SliderHint(), FocusType::Passive);
            GUIUtility::GetControlID(RepeatButtonHint(), FocusType::Passive);
            GUIUtility::GetControlID(RepeatButtonHint(), FocusType::Passive);
            scrollPosition.x =
                IsNone(horizontalScrollbar)
                    ? ClampLowFirst(scrollPosition.x, 0.f, std::max(viewRect.width - position.width, 0.f))
                    : 0.f;
        }
        if (needsVertical && !IsNone(verticalScrollbar)) {
            scrollPosition.y =
                VerticalScrollbar(Rect(position.x + clip.width + float(v.get_margin()->get_left()), position.y,
                                       v.get_fixedWidth(), clip.height),
                                  scrollPosition.y, clip.height, 0.f, viewRect.height, verticalScrollbar);
        } else {
            GUIUtility::GetControlID(SliderHint(), FocusType::Passive);
            GUIUtility::GetControlID(RepeatButtonHint(), FocusType::Passive);
            GUIUtility::GetControlID(RepeatButtonHint(), FocusType::Passive);
            scrollPosition.y =
                IsNone(verticalScrollbar)
                    ? ClampLowFirst(scrollPosition.y, 0.f, std::max(viewRect.height - position.height, 0.f))
                    : 0.f;
        }
    }
    GUIClip::Push(clip, Vector2(RoundEven(-scrollPosition.x - viewRect.x), RoundEven(-scrollPosition.y - viewRect.y)),
                  Vector2(0.f, 0.f), false);
    return scrollPosition;
}

void GUI::EndScrollView() { EndScrollView(true); }

void GUI::EndScrollView(bool handleScrollWheel) {
    sr::ObjectStack& states = ScrollViewStates();
    sr::Ref<ScrollViewState> state(static_cast<ScrollViewState*>(states.Peek()));
    GUIUtility::CheckOnGUI();
    GUIClip::Pop();
    states.Pop();
    sr::Ref<Event> current = Event::get_current();
    if (!handleScrollWheel || current->get_type() != EventType::ScrollWheel ||
        !state->position.Contains(current->get_mousePosition()))
        return;
    const Vector2 delta = current->get_delta();
    ScrollViewState& s = *state;
    s.scrollPosition.x =
        ClampLowFirst(s.scrollPosition.x + delta.x * kScrollWheelFactor, 0.f, s.viewRect.width - s.visibleRect.width);
    s.scrollPosition.y =
        ClampLowFirst(s.scrollPosition.y + delta.y * kScrollWheelFactor, 0.f, s.viewRect.height - s.visibleRect.height);
    s.apply = true;
    current->Use();
}

}  // namespace OrvanEngine
