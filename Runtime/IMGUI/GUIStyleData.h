#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

// The native style of the immediate-mode GUI: every field, its default and
// its stored form. A script GUIStyle, GUIStyleState or RectOffset keeps a
// pointer to one of these; the script-field serializer stores them. How a
// style draws and measures is the immediate-mode GUI's (declared here,
// defined with the GUI); Runtime/IMGUI/GUIStyle.h is the header GUI code
// includes.

class Font;
class TextMeshCacheEntry;
class GUIState;
class GUIContent;

// Reference tags naming the referenced classes in the data without the
// texture and font classes themselves.
struct GUITextureReference {
    static constexpr int kClassID = 28;
    static constexpr const char* kClassName = "Texture2D";
};
struct GUIFontReference {
    static constexpr int kClassID = 128;
    static constexpr const char* kClassName = "Font";
};

// Four edge distances in pixels.
struct RectOffset {
    int32_t m_Left = 0, m_Right = 0, m_Top = 0, m_Bottom = 0;

    int GetHorizontal() const { return m_Left + m_Right; }
    int GetVertical() const { return m_Top + m_Bottom; }
    // (x + left, y + top, width - left - right, height - top - bottom).
    Rectf Remove(const Rectf& rect) const {
        return Rectf(rect.x + float(m_Left), rect.y + float(m_Top), rect.width - float(m_Left + m_Right),
                     rect.height - float(m_Top + m_Bottom));
    }

    bool operator==(const RectOffset&) const = default;
    static const char* GetTypeString() { return "RectOffset"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Left, "m_Left");
        transfer.Transfer(m_Right, "m_Right");
        transfer.Transfer(m_Top, "m_Top");
        transfer.Transfer(m_Bottom, "m_Bottom");
    }
};

// One interaction state: its background image and text colour.
struct GUIStyleState {
    PPtr<GUITextureReference> m_Background;
    ColorRGBAf m_TextColor{0.f, 0.f, 0.f, 1.f};

    static const char* GetTypeString() { return "GUIStyleState"; }
    static constexpr size_t kMinSerializedByteSize = 24;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Background, "m_Background");
        transfer.Transfer(m_TextColor, "m_TextColor");
    }
};

class GUIStyle {
public:
    static constexpr int kStateCount = 8;
    static constexpr int kOffsetCount = 4;
    enum ImagePosition { kImageLeft = 0, kImageAbove = 1, kImageOnly = 2, kTextOnly = 3 };
    enum TextClipping { kOverflow = 0, kClip = 1 };

    EngineString m_Name;
    GUIStyleState m_Normal, m_Hover, m_Active, m_Focused;
    // The four states again for controls that are switched on.
    GUIStyleState m_OnNormal, m_OnHover, m_OnActive, m_OnFocused;
    RectOffset m_Border, m_Margin, m_Padding, m_Overflow;
    PPtr<GUIFontReference> m_Font;  // none: the GUI default font
    int32_t m_Alignment = 0;        // a text anchor, 0..8
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = kOverflow;
    int32_t m_ImagePosition = kImageLeft;
    Vector2f m_ContentOffset{0.f, 0.f};
    // Added to the text when drawing and clipping; never stored.
    Vector2f clipOffset{0.f, 0.f};
    float m_FixedWidth = 0.f, m_FixedHeight = 0.f;
    int32_t m_FontSize = 0;   // dynamic fonts; 0 = the font's own
    int32_t m_FontStyle = 0;  // dynamic fonts; bit 0 bold, bit 1 italic
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;

    // By index: 0 normal, 1 hover, 2 active, 3 focused, 4..7 the on states.
    GUIStyleState& GetState(int index) { return this->*kStateMembers[index]; }
    const GUIStyleState& GetState(int index) const { return this->*kStateMembers[index]; }
    // 0 border, 1 margin, 2 padding, 3 overflow.
    RectOffset& GetOffset(int index) { return this->*kOffsetMembers[index]; }
    const RectOffset& GetOffset(int index) const { return this->*kOffsetMembers[index]; }

    // --- Drawing and measuring (the immediate-mode GUI's)
    void Draw(GUIState& state, const Rectf& position, const GUIContent& content, int controlID, bool on) const;
    void Draw(GUIState& state, const Rectf& position, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    void DrawText(GUIState& state, const Rectf& textRect, TextMeshCacheEntry& entry, const ColorRGBAf& color) const;
    void DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& styleState) const;
    void DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content,
                     const GUIStyleState& styleState) const;
    const GUIStyleState& GetStyleState(GUIState& state, bool hover, bool active, bool on, bool focus) const;
    // Places image and text inside the content rectangle.
    static void LayoutContent(const Rectf& contentRect, const Vector2f& imageSize, const Vector2f& textSize,
                              int imagePosition, int alignment, const Vector2f& contentOffset, Rectf& imageRect,
                              Rectf& textRect, float& totalWidth, float& totalHeight);
    // The cache entry of the content's text for a rectangle (padding not
    // yet removed); null when there is none.
    TextMeshCacheEntry* GetTextMeshForContent(GUIState& state, const Rectf& rect, const GUIContent& content,
                                              ColorRGBA32 color) const;
    Vector2f CalcSize(GUIState& state, const GUIContent& content) const;
    float CalcHeight(GUIState& state, const GUIContent& content, float width) const;
    void CalcMinMaxWidth(GUIState& state, const GUIContent& content, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(GUIState& state, const Rectf& position, const GUIContent& content,
                                    int index) const;

    // --- Fonts (data only: the style's font, the GUI default font, the
    // built-in one)
    // m_Font when it resolves, else the GUI default font, else the built-in
    // "Arial.ttf"; null when there is none at all.
    Font* GetCurrentFont() const;
    // The GUI default font; null makes it the built-in "Arial.ttf" (0 when
    // missing).
    static void SetDefaultFont(Font* font);
    static int GetDefaultFontInstanceID();

    // --- Stored form
    static const char* GetTypeString() { return "GUIStyle"; }
    // Empty name, eight states, four offsets, font, and the scalars.
    static constexpr size_t kMinSerializedByteSize = 4 + kStateCount * 24 + 4 * 16 + 8 + 12 + 4 + 8 + 8 + 8 + 4;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static constexpr const char* kStateNames[kStateCount] = {"m_Normal",   "m_Hover",   "m_Active",
                                                                 "m_Focused",  "m_OnNormal", "m_OnHover",
                                                                 "m_OnActive", "m_OnFocused"};
        static constexpr const char* kOffsetNames[kOffsetCount] = {"m_Border", "m_Margin", "m_Padding",
                                                                   "m_Overflow"};
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
        for (int i = 0; i < kStateCount; ++i) transfer.Transfer(GetState(i), kStateNames[i]);
        for (int i = 0; i < kOffsetCount; ++i) transfer.Transfer(GetOffset(i), kOffsetNames[i]);
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_Alignment, "m_Alignment");
        transfer.Transfer(m_WordWrap, "m_WordWrap");
        transfer.Transfer(m_RichText, "m_RichText");
        transfer.Align();
        transfer.Transfer(m_TextClipping, "m_TextClipping");
        transfer.Transfer(m_ImagePosition, "m_ImagePosition");
        transfer.Transfer(m_ContentOffset, "m_ContentOffset", kMetaFlagVectorValue);
        transfer.Transfer(m_FixedWidth, "m_FixedWidth");
        transfer.Transfer(m_FixedHeight, "m_FixedHeight");
        transfer.Transfer(m_StretchWidth, "m_StretchWidth");
        transfer.Transfer(m_StretchHeight, "m_StretchHeight");
        transfer.Align();
    }

private:
    static constexpr GUIStyleState GUIStyle::* kStateMembers[kStateCount] = {
        &GUIStyle::m_Normal,   &GUIStyle::m_Hover,   &GUIStyle::m_Active,   &GUIStyle::m_Focused,
        &GUIStyle::m_OnNormal, &GUIStyle::m_OnHover, &GUIStyle::m_OnActive, &GUIStyle::m_OnFocused};
    static constexpr RectOffset GUIStyle::* kOffsetMembers[kOffsetCount] = {
        &GUIStyle::m_Border, &GUIStyle::m_Margin, &GUIStyle::m_Padding, &GUIStyle::m_Overflow};
};
