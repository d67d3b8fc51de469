// A font of fixed metrics for the layout tests: every glyph 8 x 10 pixels
// with an advance of 10, a space of 5, line spacing 12 at size 10.
#pragma once
#include <string>
#include <vector>

#include "tests/Runtime/Text/FontTestSupport.h"
#include "Runtime/Text/TextLayout.h"

namespace texttest {

constexpr float kAdvance = 10.f;
constexpr float kSpace = 5.f;
constexpr float kLine = 12.f;

struct FixedFontScope {
    ObjectScope<Font> font{kClassFont};
    FixedFontScope() {
        font->SetFontSize(10);
        font->SetLineSpacing(kLine);
        font->SetAscent(8.f);
        font->SetPixelScale(0.1f);
        Font::CharacterInfos infos;
        auto add = [&](unsigned code, float advance) {
            CharacterInfo info;
            info.index = code;
            info.uv = Rectf(0.f, 0.f, 0.1f, 0.1f);
            info.vert = Rectf(0.f, 0.f, 8.f, -10.f);
            info.width = advance;
            infos.push_back(info);
        };
        for (unsigned code = 33; code < 127; ++code) add(code, kAdvance);
        add(' ', kSpace);
        add(0x100, kAdvance);
        add(0x101, kAdvance);
        font->SetCharacterInfos(infos);
        font->RebuildCharacterTables();
    }
    Font& operator*() const { return *font; }
    Font* operator->() const { return font.object; }
    Font* get() const { return font.object; }
};

// A layout run with its vertices.
struct LaidOut {
    TextLayout layout;
    std::vector<TextVertex> vertices;
    bool fits = false;
    LaidOut(Font& font, std::u16string_view text, const TextLayoutSettings& settings)
        : layout(font, text, settings), vertices(size_t(layout.GetVertexSlotCount())) {
        fits = layout.Layout(vertices.data());
    }
    // Left edge of character n's quad.
    float X(int n) const { return vertices[size_t(4 * n)].position.x; }
    float Y(int n) const { return vertices[size_t(4 * n)].position.y; }
    int GlyphCount(int material = 0) const { return int(layout.GetIndices(material).size() / 6); }
};

inline TextLayoutSettings Settings() {
    TextLayoutSettings settings;
    settings.pixelCorrect = true;
    return settings;
}

}  // namespace texttest
