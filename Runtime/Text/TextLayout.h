#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Text/TextFormat.h"

class Font;

// One corner of a laid-out character slot. Slots the layout does not write
// keep these defaults.
struct TextVertex {
    Vector3f position{0.f, 0.f, 0.f};
    Vector3f normal{0.f, 0.f, -1.f};
    ColorRGBA32 color{255, 255, 255, 255};
    Vector2f uv0{0.f, 0.f};
    Vector2f uv1{0.f, 0.f};
    Vector4f tangent{1.f, 0.f, 0.f, -1.f};
};

// What a layout is run with.
struct TextLayoutSettings {
    int size = 0;            // pixel size; 0 = the font's own
    float scale = 1.f;       // multiplies size tags
    float sizeScale = 1.f;   // multiplies the base size and size tags
    float lineSpacing = 1.f; // factor on the font's line spacing
    int alignment = 0;       // 0 left, 1 centre, 2 right
    float maxWidth = 0.f;    // 0 or less: no wrapping
    float maxHeight = 1e30f;
    bool richText = true;
    bool pixelCorrect = true;
    unsigned fontStyle = 0;  // bit 0 bold, bit 1 italic
    int tabSize = 4;         // in spaces
    ColorRGBA32 color{255, 255, 255, 255};
    bool overrun = false;    // go on laying out lines past the maximum height
};

// Turns a UTF-16 string into glyph quads: four vertex slots per character
// (tags, spaces and control characters included) so that indices stay
// 4n-based, with optional markup (b, i, color, size, material, quad), line
// breaking at spaces, inside long words, at tabs and newlines, per-line
// alignment about x = 0, and y growing downwards from 0.
class TextLayout {
public:
    // Strings this long or longer keep their first kMaxCharacters.
    static constexpr int kMaxCharacters = 16382;
    static constexpr int kMaxMaterials = 8;

    TextLayout(Font& font, std::u16string_view text, const TextLayoutSettings& settings);

    // Set-up, then the character loop writing into vertices (at least
    // GetVertexSlotCount() of them). Returns whether everything fitted.
    bool Layout(TextVertex* vertices);
    // The two halves: Setup answers the fit flag of the first line; Run
    // lays out the characters (call Setup first).
    bool Setup();
    bool Run(TextVertex* vertices);

    int GetCharacterCount() const { return m_Count; }
    // 4 x (characters + 1).
    int GetVertexSlotCount() const { return 4 * (m_Count + 1); }
    // Slots up to the last one the character loop reached.
    int GetVerticesWritten() const { return m_VerticesWritten; }
    int GetMaterialCount() const { return m_MaterialCount; }
    const std::vector<uint16_t>& GetIndices(int material) const { return m_Indices[material]; }
    // Pen position where each character starts (characters + 1 entries).
    const std::vector<Vector2f>& GetCursorPositions() const { return m_Cursor; }
    const std::vector<float>& GetAdvances() const { return m_Advance; }
    const std::vector<int>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }
    float GetWidestLine() const { return m_Widest; }
    float GetHeight() const { return m_PenY; }
    float GetCurrentLineHeight() const { return m_CurrentLineHeight; }
    bool GetFits() const { return m_Fits; }
    // x by the alignment, y 0, width the widest line, height the total.
    Rectf GetTextRect() const;

    // Markup of a whole string; false (and no changes) when the tags do not
    // nest.
    static bool ParseRichText(std::u16string_view text, std::vector<TextFormatChange>& changes);
    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; anything
    // else opaque white.
    static ColorRGBA32 ParseColor(std::string_view value);

private:
    void WriteDegenerate(TextVertex* vertices, int n) const;
    void MoveCharacters(TextVertex* vertices, int from, int to, float dx, float dy);
    void AlignLine(TextVertex* vertices, int from, int to, float width);
    void OffsetLine(TextVertex* vertices, int from, int to, float lineHeight);
    float LineHeightForSize(int size) const;
    float MaxLineHeight(int from, int to) const;  // [from, to)
    bool Glyph(TextVertex* vertices, int n, unsigned code, const TextFormatState& format);
    void Space(TextVertex* vertices, int n, const TextFormatState& format);
    bool Tab(TextVertex* vertices, int n);
    bool Newline(TextVertex* vertices, int n);
    bool FinishLine(TextVertex* vertices, int n);
    void Quad(TextVertex* vertices, int slot, const TextFormatChange& change, const TextFormatState& format);
    float Round(float value) const;

    Font& m_Font;
    std::u16string m_Text;
    TextLayoutSettings m_Settings;
    int m_Count = 0;
    int m_BaseSize = 0;
    int m_TabWidth = 1;
    float m_BaseLineHeight = 0.f;
    int m_MaterialCount = 1;
    int m_VerticesWritten = 0;
    std::vector<TextFormatChange> m_Changes;
    std::vector<uint16_t> m_Indices[kMaxMaterials];
    std::vector<Vector2f> m_Cursor;
    std::vector<float> m_Advance;
    std::vector<float> m_CharLineHeight;
    std::vector<int> m_LineStarts;
    std::vector<float> m_LineHeights;
    float m_Widest = 0.f;
    float m_PenX = 0.f, m_PenY = 0.f;
    float m_CurrentLineHeight = 0.f;
    bool m_Fits = true;
    bool m_SetupDone = false;

    // The line and word being laid out.
    int m_LineStart = 0, m_WordStart = 0;
    float m_LineWidth = 0.f, m_WordWidth = 0.f, m_WordStartX = 0.f;
    float m_FirstSpaceX = 0.f;
    int m_FirstSpaceIndex = 0;
    float m_PendingWidth = 0.f;
    int m_PendingCount = 0;
    int m_Previous = -1;  // the previous glyph's code, for kerning
};
