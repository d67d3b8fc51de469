#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/TextLayoutSettings.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Vector2.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

class GUIStyle;

// Where a control puts its image next to its text.
enum class ImagePosition : int32_t { ImageLeft = 0, ImageAbove = 1, ImageOnly = 2, TextOnly = 3 };
SR_ENUM(ImagePosition, "OrvanEngine", "ImagePosition");

// Four edge distances in pixels: the engine's own (made here and freed with
// the object) or a view into a style's offset, which keeps the style alive.
class RectOffset final : public System::Object {
    SR_CLASS_IN("OrvanEngine", RectOffset, System::Object);

public:
    // All four 0.
    void Construct() override;
    static sr::Ref<RectOffset> Create(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // A view of an offset inside the style's engine style.
    static sr::Ref<RectOffset> View(const sr::Ref<GUIStyle>& style, void* native);
    ~RectOffset() override;

    int32_t get_left();
    void set_left(int32_t value);
    int32_t get_right();
    void set_right(int32_t value);
    int32_t get_top();
    void set_top(int32_t value);
    int32_t get_bottom();
    void set_bottom(int32_t value);
    int32_t get_horizontal();
    int32_t get_vertical();
    // The rectangle shrunk by the four edges.
    Rect Remove(Rect rect);
    sr::Ref<System::String> ToString() const override;

    void* GetNative() const noexcept { return m_Ptr; }

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
    SR_PRIVATE_FIELD(sr::Ref<GUIStyle>, m_SourceStyle);
};

// The background and text colour of one interaction state: standalone (its
// own engine state) or a view into a style's state.
class GUIStyleState final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUIStyleState, System::Object);

public:
    // No background, text colour (0, 0, 0, 1).
    void Construct() override;
    static sr::Ref<GUIStyleState> View(const sr::Ref<GUIStyle>& style, void* native);
    ~GUIStyleState() override;

    sr::Ref<Texture2D> get_background();
    void set_background(const sr::Ref<Texture2D>& value);
    Color get_textColor();
    void set_textColor(Color value);
    // Re-reads the background from the engine state.
    void RefreshBackground();

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
    SR_PRIVATE_FIELD(sr::Ref<GUIStyle>, m_SourceStyle);
    SR_PRIVATE_FIELD(sr::Ref<Texture2D>, m_Background);
};

// A whole style: the engine style it owns, with views of its states and
// offsets (the same view object on every call while it is held).
class GUIStyle final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GUIStyle, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using StateRef = sr::Ref<GUIStyleState>;
    using OffsetRef = sr::Ref<RectOffset>;

    // A default engine style, freed with the object.
    void Construct() override;
    ~GUIStyle() override;

    // The shared empty style, made on first use.
    static sr::Ref<GUIStyle> get_none();
    // The style of that name in the current skin (the error style, with an
    // error logged, without a current skin).
    static sr::Ref<GUIStyle> op_Implicit(const StringRef& name);

    StringRef get_name();
    void set_name(const StringRef& value);

    StateRef get_normal() { return StateView(0); }
    StateRef get_hover() { return StateView(1); }
    StateRef get_active() { return StateView(2); }
    StateRef get_focused() { return StateView(3); }
    StateRef get_onNormal() { return StateView(4); }
    StateRef get_onHover() { return StateView(5); }
    StateRef get_onActive() { return StateView(6); }
    StateRef get_onFocused() { return StateView(7); }
    OffsetRef get_border() { return OffsetView(0); }
    OffsetRef get_margin() { return OffsetView(1); }
    OffsetRef get_padding() { return OffsetView(2); }
    // Copies the offset's four values into the margin (the margin view
    // stays the same object).
    void set_margin(const OffsetRef& value);

    ImagePosition get_imagePosition();
    void set_imagePosition(ImagePosition value);
    TextAnchor get_alignment();
    void set_alignment(TextAnchor value);
    bool get_wordWrap();
    void set_wordWrap(bool value);
    Vector2 get_contentOffset();
    void set_contentOffset(Vector2 value);
    float get_fixedWidth();
    void set_fixedWidth(float value);
    float get_fixedHeight();
    void set_fixedHeight(float value);
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    int32_t get_fontSize();
    void set_fontSize(int32_t value);
    FontStyle get_fontStyle();
    void set_fontStyle(FontStyle value);
    sr::Ref<Font> get_font();
    void set_font(const sr::Ref<Font>& value);
    // The engine's line height rounded to a whole number, halves to even.
    float get_lineHeight();
    // No fixed height, word wrap on and not image only.
    bool get_heightDependsOnWidth();

    // The font of every style without one of its own.
    static void SetDefaultFont(const sr::Ref<Font>& font);

    // Draws with the empty content in the given state flags.
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, const sr::Ref<GUIContent>& content, int32_t controlID);
    // A null content logs an error and draws nothing.
    void Draw(Rect position, const sr::Ref<GUIContent>& content, int32_t controlID, bool on);
    Vector2 GetCursorPixelPosition(Rect position, const sr::Ref<GUIContent>& content, int32_t cursorStringIndex);
    Vector2 CalcSize(const sr::Ref<GUIContent>& content);
    float CalcHeight(const sr::Ref<GUIContent>& content, float width);
    void CalcMinMaxWidth(const sr::Ref<GUIContent>& content, float& minWidth, float& maxWidth);

    // Re-reads the font and every state's background (a skin being enabled).
    void RefreshCachedReferences();
    sr::Ref<System::String> ToString() const override;

    void* GetNative() const noexcept { return m_Ptr; }

private:
    StateRef StateView(int32_t index);
    OffsetRef OffsetView(int32_t index);

    friend class GUIStyleState;
    friend class RectOffset;
    // A view going away while its style lives on.
    void ForgetView(const System::Object* view) noexcept;

    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
    // The views handed out, by state index (normal .. onFocused) and by
    // offset index (border, margin, padding). A view holds its style, so the
    // style only points at its views: each one clears its entry when it
    // goes, and the next request makes a new one.
    GUIStyleState* m_StateViews[8] = {};
    RectOffset* m_OffsetViews[3] = {};
    SR_PRIVATE_FIELD(sr::Ref<Font>, m_Font);
};

// Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14.
float RoundHalfToEven(float value);

void AddGUIStyleClasses(sr::Image& engine);

}  // namespace OrvanEngine
