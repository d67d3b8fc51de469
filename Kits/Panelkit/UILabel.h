#pragma once
#include <cstdint>
#include <vector>

#include "Kits/Panelkit/UIFont.h"
#include "Kits/Panelkit/UIWidget.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/Vector2.h"

namespace Panelkit {

// Text in a bitmap font (`font`, a UIFont) or in an engine font whose glyphs
// it asks for (`dynamicFont`), at `fontSize` pixels (0: the font's own),
// lines aligned by `alignment` (0 left, 1 centre, 2 right), the block of
// lines (each `fontSize` high, the first one's top at the font's ascent)
// at the rectangle's top, middle or bottom as the row of its `pivot` says.
// `[#RRGGBB]` starts a colour, `[/#]` goes back to the one before
// (`supportEncoding` off shows them as text). `effect` 1 draws a
// shadow, 2 an outline, in `effectColor` moved by `effectDistance`.
// `overflow`: 0 shrinks the text into the widget, 1 cuts the lines below
// it, 2 sizes the widget to the text, 3 sizes only its height.
class UILabel : public UIWidget {
    SR_CLASS_IN("Panelkit", UILabel, UIWidget);

public:
    static constexpr int32_t kShrinkContent = 0;
    static constexpr int32_t kClampContent = 1;
    static constexpr int32_t kResizeFreely = 2;
    static constexpr int32_t kResizeHeight = 3;
    static constexpr int32_t kEffectNone = 0;
    static constexpr int32_t kEffectShadow = 1;
    static constexpr int32_t kEffectOutline = 2;

    SR_FIELD(sr::Ref<UIFont>, font);
    SR_FIELD(sr::Ref<OrvanEngine::Font>, dynamicFont);
    SR_FIELD(sr::Ref<System::String>, text);
    SR_FIELD(int32_t, fontSize) = 0;
    SR_FIELD(int32_t, alignment) = 0;
    SR_FIELD(int32_t, overflow) = kShrinkContent;
    SR_FIELD(int32_t, effect) = kEffectNone;
    SR_FIELD(OrvanEngine::Color, effectColor) = OrvanEngine::Color(0.f, 0.f, 0.f, 1.f);
    SR_FIELD(OrvanEngine::Vector2, effectDistance) = OrvanEngine::Vector2(1.f, 1.f);
    SR_FIELD(int32_t, spacingX) = 0;
    SR_FIELD(int32_t, spacingY) = 0;
    SR_FIELD(bool, supportEncoding) = true;

public:
    sr::Ref<System::String> get_text() const { return text; }
    // An unchanged text changes nothing.
    void set_text(const sr::Ref<System::String>& value);
    sr::Ref<UIFont> get_font() const { return font; }
    void set_font(const sr::Ref<UIFont>& value);
    sr::Ref<OrvanEngine::Font> get_dynamicFont() const { return dynamicFont; }
    void set_dynamicFont(const sr::Ref<OrvanEngine::Font>& value);
    int32_t get_fontSize() const { return fontSize; }
    void set_fontSize(int32_t value);
    int32_t get_effect() const { return effect; }
    void set_effect(int32_t value);
    OrvanEngine::Color get_effectColor() const { return effectColor; }
    void set_effectColor(OrvanEngine::Color value);
    int32_t get_overflow() const { return overflow; }
    void set_overflow(int32_t value);
    // The size the text takes at the label's font size, in virtual pixels.
    OrvanEngine::Vector2 get_printedSize();
    // The text without its colour markup.
    sr::Ref<System::String> get_strippedText();

    void MakePixelPerfect() override;
    sr::Ref<OrvanEngine::Material> get_material() override;
    sr::Ref<OrvanEngine::Texture> get_mainTexture() override;
    void OnFill(UIGeometry& geometry) override;
    // Its fill key against the last fill's (a fill cut short by a font
    // rebuild counts as changed).
    bool DrawnStateChanged() override;

    // How many times an engine font's texture was rebuilt since the first
    // label asked for glyphs (a panel fills again when it changes).
    static int32_t get_fontRebuildCount() { return rebuilds; }

private:
    SR_STATIC_FIELD(int32_t, rebuilds) = 0;
    SR_STATIC_FIELD(bool, listening) = false;

    struct Glyph {
        char16_t c;
        OrvanEngine::Color color;
    };
    // The characters with their colours, a '\n' ending each line.
    std::vector<Glyph> Parse() const;
    struct Printed {
        UIGeometry quads;            // from (0, 0) down, left aligned
        std::vector<int32_t> lines;  // each quad's line
        std::vector<float> widths;   // each line's width
        float width = 0.f, height = 0.f;
    };
    // Lays the text out at the label's font size (scaled by `scale`).
    void Layout(Printed& printed, float scale);
    // The engine font the glyphs come from, the size to ask it for and the
    // scale from that size to the label's.
    sr::Ref<OrvanEngine::Font> GlyphFont(int32_t& requestSize, float& scale);
    static void OnFontRebuilt(sr::Ref<OrvanEngine::Font> font);

    // What a fill is made from. Panels fill every label every frame, and
    // most show what they showed the frame before: the last fill is kept
    // with the key it was made from (its size the one the fill left).
    struct FillKey {
        sr::Ref<System::String> text;
        int32_t font = 0, requestSize = 0, rebuilds = 0, spacingX = 0, spacingY = 0, width = 0, height = 0,
                pivot = 0, alignment = 0, overflow = 0, effect = 0;
        float scale = 0.f;
        bool supportEncoding = false;
        OrvanEngine::Color color, effectColor;
        OrvanEngine::Vector2 effectDistance;
        bool operator==(const FillKey& o) const;
    };
    FillKey CurrentFillKey();
    void Fill(UIGeometry& geometry);
    bool m_HasFill = false;
    FillKey m_FillKey;
    UIGeometry m_Fill;
};

}  // namespace Panelkit
