#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// What a control shows: a text, an image and a tooltip (the engine reads
// these three fields in this order). The class keeps an empty content and
// scratch contents that the string and image forms of the controls refill
// on every call; a scratch content is good until the next Temp of its kind.
class GUIContent final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUIContent, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // Empty text and tooltip, no image.
    void Construct() override;
    // As Construct, then the given text (null allowed), image and tooltip
    // (null keeps the empty tooltip).
    static sr::Ref<GUIContent> Create(const StringRef& text, const sr::Ref<Texture>& image = nullptr,
                                      const StringRef& tooltip = nullptr);
    // A copy of the source's three fields (NullReferenceException without
    // a source).
    static sr::Ref<GUIContent> Copy(const sr::Ref<GUIContent>& source);

    StringRef get_text() const { return m_Text; }
    void set_text(const StringRef& value) { m_Text = value; }
    sr::Ref<Texture> get_image() const { return m_Image; }
    void set_image(const sr::Ref<Texture>& value) { m_Image = value; }
    StringRef get_tooltip() const { return m_Tooltip; }
    void set_tooltip(const StringRef& value) { m_Tooltip = value; }

    // The empty content (text ""), the same object for the whole run.
    static sr::Ref<GUIContent> get_none();
    // The scratch text content holding the text (image and tooltip left as
    // they are).
    static sr::Ref<GUIContent> Temp(const StringRef& text);
    // The scratch image content holding the image.
    static sr::Ref<GUIContent> Temp(const sr::Ref<Texture>& image);
    // Nulls the scratch contents' texts and images; none keeps its "".
    static void ClearStaticCache();

private:
    SR_PRIVATE_FIELD(StringRef, m_Text);
    SR_PRIVATE_FIELD(sr::Ref<Texture>, m_Image);
    SR_PRIVATE_FIELD(StringRef, m_Tooltip);
};

class GUISkin;
class GUIStyle;
class Material;
class TextEditor;

// What a scroll view keeps between events (one per scroll view's control
// ID): where it was begun, what shows, and a wheel scroll for its next begin.
class ScrollViewState final : public System::Object {
    SR_CLASS_IN("OrvanEngine", ScrollViewState, System::Object);

public:
    SR_FIELD(Rect, position);
    SR_FIELD(Rect, visibleRect);
    SR_FIELD(Rect, viewRect);
    SR_FIELD(Vector2, scrollPosition);
    SR_FIELD(bool, apply) = false;
};

// The clip stack of the GUI: everything drawn until the pop is clipped to
// the pushed rectangle and placed relative to its corner.
class GUIClip final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUIClip, System::Object);

public:
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
};

// The immediate-mode controls of the engine's GUI, for the event being
// processed. Styles are passed as the address of their engine style; a null
// address raises NullReferenceException. Outside an on-GUI pass nothing is
// drawn and the controls answer false (the toggle its value).
class GUI final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUI, System::Object);

public:
    // Runs inside a window, given the window's ID.
    using WindowFunction = sr::Delegate<void(int32_t)>;
    using ContentRef = sr::Ref<GUIContent>;
    using StringRef = sr::Ref<System::String>;
    using StyleRef = sr::Ref<GUIStyle>;

    // The skin the string forms of the controls use. Reading or writing it
    // outside OnGUI raises ArgumentException; a null or destroyed skin
    // installs the default skin.
    static sr::Ref<GUISkin> get_skin();
    static void set_skin(const sr::Ref<GUISkin>& value);
    // The engine GUI's colours and changed flag; these work anywhere.
    static Color get_color();
    static void set_color(Color value);
    static void set_backgroundColor(Color value);
    static void set_contentColor(Color value);
    static bool get_changed();
    static void set_changed(bool value);

    // The string forms use the current skin's style and the scratch content.
    static void Label(Rect position, const StringRef& text);
    static void Label(Rect position, const ContentRef& content, const StyleRef& style);
    static void Box(Rect position, const StringRef& text);
    static void Box(Rect position, const ContentRef& content, const StyleRef& style);
    static bool Button(Rect position, const StringRef& text);
    static bool Button(Rect position, const ContentRef& content, const StyleRef& style);
    static bool Toggle(Rect position, bool value, const StringRef& text);
    static bool Toggle(Rect position, bool value, const ContentRef& content, const StyleRef& style);

    // A clipped area with its own origin, drawn with the style unless both
    // are the shared empty ones.
    static void BeginGroup(Rect position);
    static void BeginGroup(Rect position, const ContentRef& content, const StyleRef& style);
    static void EndGroup();

    // Declares a window for this event; its rectangle after the event.
    static Rect Window(int32_t id, Rect clientRect, const sr::Ref<WindowFunction>& func, const StringRef& text);
    static Rect Window(int32_t id, Rect clientRect, const sr::Ref<WindowFunction>& func, const ContentRef& content,
                       const StyleRef& style);

    // Draws at repaints; a content with a tooltip makes it the current one
    // while the mouse is over it.
    static void DoLabel(Rect position, const ContentRef& content, void* style);
    // True when pressed and released inside.
    static bool DoButton(Rect position, const ContentRef& content, void* style);
    // The value, flipped by a click inside or a space while focused.
    static bool DoToggle(Rect position, int32_t id, bool value, const ContentRef& content, void* style);
    // Declares the window for this event; its rectangle after the event
    // (moved by the engine, for instance by a drag). The style object keeps
    // its engine style in its first field.
    static Rect DoWindow(int32_t id, Rect clientRect, const sr::Ref<WindowFunction>& func, const ContentRef& title,
                         const sr::Ref<System::Object>& style, const sr::Ref<System::Object>& skin,
                         bool forceRectOnLayout);

    // Called by the engine to run a window's function: the window's skin is
    // current while it runs.
    static void CallWindowDelegate(sr::Ref<WindowFunction> func, int32_t id, sr::Ref<System::Object> skin,
                                   int32_t forceRect, float width, float height, sr::Ref<System::Object> style);
    SR_STATIC_METHOD(CallWindowDelegate);

    // Draws at Repaint only; the image in texture coordinates, alpha
    // blended unless alphaBlend is false, tinted by the GUI colour.
    static void DrawTextureWithTexCoords(Rect position, const sr::Ref<Texture>& image, Rect texCoords);
    static void DrawTextureWithTexCoords(Rect position, const sr::Ref<Texture>& image, Rect texCoords,
                                         bool alphaBlend);
    // The GUI's alpha-blending and copying texture materials.
    static sr::Ref<Material> get_blendMaterial();
    static sr::Ref<Material> get_blitMaterial();

    // A single-line field edited through the on-screen keyboard: a press
    // opens the keyboard, and Repaint answers the keyboard's text until the
    // keyboard is done (which sets changed once).
    static StringRef TextField(Rect position, const StringRef& text);
    static void DoTextField(Rect position, int32_t id, const ContentRef& content, bool multiline, int32_t maxLength,
                            const StyleRef& style, const StringRef& secureText, char16_t maskChar);
    static void HandleTextFieldTouchEvent(Rect position, int32_t id, const ContentRef& content, bool multiline,
                                          int32_t maxLength, const StyleRef& style, const StringRef& secureText,
                                          char16_t maskChar, const sr::Ref<TextEditor>& editor);
    // The mask character repeated at Repaint and mouse down, else the
    // password itself.
    static StringRef PasswordMaskedText(const StringRef& password, char16_t maskChar);

    // True at every Repaint while held and once more at a release inside.
    static bool RepeatButton(Rect position, const StringRef& text);
    static bool RepeatButton(Rect position, const ContentRef& content, const StyleRef& style);
    static bool DoRepeatButton(Rect position, const ContentRef& content, const StyleRef& style, FocusType focus);

    // Sliders over [left, right] with the skin's slider styles.
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue);
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue,
                                  const StyleRef& slider, const StyleRef& thumb);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, const StyleRef& slider,
                                const StyleRef& thumb);
    static float Slider(Rect position, float value, float size, float start, float end, const StyleRef& slider,
                        const StyleRef& thumb, bool horizontal, int32_t id);

    // A slider whose thumb is the visible part (size) plus two arrows that
    // step by scrollStepSize while held. The thumb and arrow styles are the
    // skin's styles named after the bar's style.
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     const StyleRef& style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   const StyleRef& style);
    static float Scroller(Rect position, float value, float size, float leftValue, float rightValue,
                          const StyleRef& slider, const StyleRef& thumb, const StyleRef& leftButton,
                          const StyleRef& rightButton, bool horizontal);
    // Whether the scroller's arrow steps now: at its first Repaint held,
    // then after 250 ms, then at most every 30 ms.
    static bool ScrollerRepeatButton(int32_t scrollerID, Rect rect, const StyleRef& style);

    // The view rectangle shown through position, clipped and offset by the
    // scroll position; bars as needed (or always). Every begin takes seven
    // control IDs except at Used events. Answers the scroll position to keep.
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical);
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical, const StyleRef& horizontalScrollbar,
                                   const StyleRef& verticalScrollbar, const StyleRef& background);
    // A wheel event over the view scrolls it by 20 per unit of delta (when
    // handled), seen at the next begin. InvalidOperationException without a
    // begin.
    static void EndScrollView();
    static void EndScrollView(bool handleScrollWheel);

    // Always true here.
    static bool get_usePageScrollbars();
    static void InternalRepaintEditorWindow();

    // The arrow step of scrollbars.
    static inline float scrollStepSize = 10.f;
    // The time (script clock, nanoseconds) of the next repeated step of a
    // held arrow or trough, and the side of the thumb the trough is held on.
    static int64_t get_nextScrollStepTime();
    static void set_nextScrollStepTime(int64_t value);
    static int32_t get_scrollTroughSide();
    static void set_scrollTroughSide(int32_t value);
    // The scroller whose arrows were pressed last (0: none) and the text
    // field that opened the keyboard last (-1: none).
    static int32_t GetScrollControlID();
    static int32_t GetHotTextField();

    // Control-ID hints of the script-side controls.
    static int32_t BoxHint();
    static int32_t ToggleHint();
    static int32_t GroupHint();
    static int32_t RepeatButtonHint();
    static int32_t SliderHint();
    static int32_t ScrollviewHint();
};

void AddGUIClasses(sr::Image& engine);

}  // namespace OrvanEngine
