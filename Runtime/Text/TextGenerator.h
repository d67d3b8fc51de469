#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Text/TextLayout.h"

class Font;

// The native side of the script text generator: lays out one text per call
// into plain vertex, character and line lists, placed inside a rectangle by
// anchor and pivot (y up), optionally searching for the largest size that
// fits.
class TextGenerator {
public:
    struct Character {
        Vector2f cursorPos;  // placed, y up
        float charWidth = 0.f;
    };
    struct Line {
        int startCharIdx = 0;
        int height = 0;
    };

    struct Settings {
        ColorRGBA32 color{255, 255, 255, 255};
        int fontSize = 0;
        float scale = 1.f;
        float lineSpacing = 1.f;
        int fontStyle = 0;
        bool richText = true;
        bool bestFit = false;
        int minSize = 10;
        int maxSize = 40;
        int verticalOverflow = 0;    // 1: unlimited height
        int horizontalOverflow = 0;  // 1: no wrapping
        bool updateBounds = false;
        int anchor = 0;
        float extentsWidth = 0.f, extentsHeight = 0.f;
        float pivotX = 0.f, pivotY = 0.f;
        bool overrun = false;
    };

    // The populated flag; false without a font (the lists then keep what
    // they held, and the counts read 0).
    bool Populate(std::u16string_view text, Font* font, const Settings& settings);

    bool IsPopulated() const { return m_Populated; }
    // (0, 0, width, height) of the stored extents.
    Rectf GetRectExtents() const { return Rectf(0.f, 0.f, m_ExtentsWidth, m_ExtentsHeight); }
    int GetVertexCount() const { return m_Populated ? m_VertexCount : 0; }
    int GetCharacterCount() const { return m_Populated ? int(m_Characters.size()) : 0; }
    int GetLineCount() const { return m_Populated ? int(m_Lines.size()) : 0; }
    int GetFontSizeUsedForBestFit() const { return m_FontSizeUsedForBestFit; }
    const std::vector<TextVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<Character>& GetCharacters() const { return m_Characters; }
    const std::vector<Line>& GetLines() const { return m_Lines; }

private:
    std::vector<TextVertex> m_Vertices;
    std::vector<Character> m_Characters;
    std::vector<Line> m_Lines;
    bool m_Populated = false;
    float m_ExtentsWidth = 0.f, m_ExtentsHeight = 0.f;
    int m_VertexCount = 0;
    int m_FontSizeUsedForBestFit = 0;
};
