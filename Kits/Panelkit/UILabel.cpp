#include "Kits/Panelkit/UILabel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "ScriptAPI/CharacterInfo.h"
#include "ScriptAPI/TextLayoutSettings.h"

namespace Panelkit {

using OrvanEngine::CharacterInfo;
using OrvanEngine::Color;
using OrvanEngine::FontStyle;

namespace {

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// "[#RRGGBB]" at i: true with the colour's channels.
bool ColourTag(std::u16string_view s, size_t i, float rgb[3]) {
    if (i + 9 > s.size() || s[i] != u'[' || s[i + 1] != u'#' || s[i + 8] != u']') return false;
    for (int k = 0; k < 3; ++k) {
        const int hi = HexDigit(s[i + 2 + 2 * k]), lo = HexDigit(s[i + 3 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        rgb[k] = float(hi * 16 + lo) / 255.f;
    }
    return true;
}

bool EndTag(std::u16string_view s, size_t i) { return s.substr(i, 4) == u"[/#]"; }

}  // namespace

void UILabel::set_text(const sr::Ref<System::String>& value) {
    Change(text, value);
}

void UILabel::set_font(const sr::Ref<UIFont>& value) {
    Change(font, value);
}

void UILabel::set_dynamicFont(const sr::Ref<OrvanEngine::Font>& value) {
    Change(dynamicFont, value);
}

void UILabel::set_fontSize(int32_t value) {
    value = std::max(value, 0);
    Change(fontSize, value);
}

void UILabel::set_effect(int32_t value) {
    Change(effect, value);
}

void UILabel::set_effectColor(Color value) {
    effectColor = value;
    MarkAsChanged();
}

void UILabel::set_overflow(int32_t value) {
    Change(overflow, value);
}

std::vector<UILabel::Glyph> UILabel::Parse() const {
    std::vector<Glyph> glyphs;
    if (text.get() == nullptr) return glyphs;
    const std::u16string_view s = text->View();
    std::vector<Color> stack{color};
    for (size_t i = 0; i < s.size(); ++i) {
        if (supportEncoding) {
            float rgb[3];
            if (ColourTag(s, i, rgb)) {
                stack.push_back(Color(rgb[0], rgb[1], rgb[2], color.a));
                i += 8;
                continue;
            }
            if (EndTag(s, i)) {
                if (stack.size() > 1) stack.pop_back();
                i += 3;
                continue;
            }
        }
        if (s[i] == u'\r') continue;
        glyphs.push_back({s[i], stack.back()});
    }
    return glyphs;
}

sr::Ref<System::String> UILabel::get_strippedText() {
    std::u16string out;
    for (const Glyph& g : Parse()) out.push_back(g.c);
    return System::String::New(out);
}

sr::Ref<OrvanEngine::Font> UILabel::GlyphFont(int32_t& requestSize, float& scale) {
    scale = 1.f;
    if (font != nullptr) {
        sr::Ref<OrvanEngine::Font> f = font->get_bitmapFont();
        if (f == nullptr) return nullptr;
        requestSize = f->get_fontSize();
        if (fontSize > 0 && requestSize > 0) scale = float(fontSize) / float(requestSize);
        return f;
    }
    if (dynamicFont == nullptr) return nullptr;
    requestSize = fontSize > 0 ? fontSize : dynamicFont->get_fontSize();
    return dynamicFont;
}

void UILabel::OnFontRebuilt(sr::Ref<OrvanEngine::Font>) { ++rebuilds; }

void UILabel::Layout(Printed& printed, float shrink) {
    int32_t requestSize = 0;
    float scale = 1.f;
    sr::Ref<OrvanEngine::Font> f = GlyphFont(requestSize, scale);
    if (f == nullptr) return;

    // Panels fill their labels every frame: a label's layout at its own size
    // is kept, with what it was made from, until one of those changes. The
    // glyphs asked of a dynamic font stay in its texture until it is rebuilt,
    // which the rebuild count tells. Kept by label (its instance ID guards a
    // reused address), for at most a few thousand labels at a time.
    struct Key {
        int32_t label = 0, font = 0, requestSize = 0, spacingX = 0, spacingY = 0, rebuilds = 0;
        float scale = 0.f;
        bool supportEncoding = false;
        Color color;
        std::u16string text;
        bool operator==(const Key& o) const {
            return label == o.label && font == o.font && requestSize == o.requestSize && spacingX == o.spacingX &&
                   spacingY == o.spacingY && rebuilds == o.rebuilds && scale == o.scale &&
                   supportEncoding == o.supportEncoding && color.r == o.color.r && color.g == o.color.g &&
                   color.b == o.color.b && color.a == o.color.a && text == o.text;
        }
    };
    static std::unordered_map<const UILabel*, std::pair<Key, Printed>> kept;
    Key key;
    if (shrink == 1.f) {
        key = {GetInstanceID(), f->GetInstanceID(), requestSize, spacingX, spacingY, rebuilds, scale,
               supportEncoding, color, text.get() != nullptr ? std::u16string(text->View()) : std::u16string()};
        if (auto found = kept.find(this); found != kept.end() && found->second.first == key) {
            printed = found->second.second;
            return;
        }
    }
    const std::vector<Glyph> glyphs = Parse();
    if (f->get_dynamic() && text.get() != nullptr) {
        if (!listening) {
            listening = true;
            OrvanEngine::Font::add_textureRebuilt(
                OrvanEngine::Font::TextureRebuiltHandler::FromFunction(&UILabel::OnFontRebuilt));
        }
        std::u16string characters;
        for (const Glyph& g : glyphs) characters.push_back(g.c);
        f->RequestCharactersInTexture(System::String::New(characters), requestSize, FontStyle::Normal);
    }
    const float lineHeight = (float(requestSize) * scale + float(spacingY)) * shrink;
    scale *= shrink;
    // A glyph's vert.y is its top row over the line's top at the font's own
    // size (its ascent above the baseline); asked at another size, the
    // glyph grows from the same baseline, so the line's top moves by the
    // ascent's growth. Each line's top then is its first pixel row.
    const int32_t ownSize = f->get_fontSize();
    const float ascent = f->get_ascent();
    const float lineTop =
        ownSize > 0 ? ascent * (1.f - float(requestSize) / float(ownSize)) * scale : 0.f;
    float pen = 0.f, top = lineTop;
    int32_t line = 0;
    auto endLine = [&] {
        printed.widths.push_back(pen);
        printed.width = std::max(printed.width, pen);
    };
    for (const Glyph& g : glyphs) {
        if (g.c == u'\n') {
            endLine();
            pen = 0.f;
            top -= lineHeight;
            ++line;
            continue;
        }
        CharacterInfo info;
        if (!f->GetCharacterInfo(g.c, info, requestSize, FontStyle::Normal)) continue;
        const float x0 = pen + info.vert.x * scale, x1 = x0 + info.vert.width * scale;
        const float y1 = top + info.vert.y * scale, y0 = y1 + info.vert.height * scale;
        const float ux = info.uv.x, uy = info.uv.y, uw = info.uv.width, uh = info.uv.height;
        if (x1 != x0 && y1 != y0) {
            // As the engine's own text: the glyph's bottom edge is at uv.y,
            // its top at uv.y + uv.height (a negative height: the top row
            // comes first in the texture); a flipped glyph lies on its side.
            printed.quads.AddQuad(x0, y0, x1, y1, ux, uy, ux + uw, uy + uh, g.color);
            if (info.flipped) {
                const size_t b = printed.quads.uvs.size() - 4;
                printed.quads.uvs[b + 1] = {ux + uw, uy};
                printed.quads.uvs[b + 3] = {ux, uy + uh};
            }
            printed.lines.push_back(line);
        }
        pen += info.width * scale + float(spacingX) * shrink;
    }
    endLine();
    printed.height = float(line + 1) * lineHeight - float(spacingY) * shrink;
    if (shrink != 1.f) return;
    // A rebuild while asking for the glyphs moved them: laid out again next
    // time.
    if (rebuilds != key.rebuilds) {
        kept.erase(this);
        return;
    }
    if (kept.size() >= 4096) kept.clear();
    kept[this] = {std::move(key), printed};
}

OrvanEngine::Vector2 UILabel::get_printedSize() {
    Printed printed;
    Layout(printed, 1.f);
    return OrvanEngine::Vector2(printed.width, printed.height);
}

void UILabel::MakePixelPerfect() {
    const OrvanEngine::Vector2 size = get_printedSize();
    if (overflow == kResizeFreely) set_width(int32_t(std::ceil(size.x)));
    if (overflow == kResizeFreely || overflow == kResizeHeight) set_height(int32_t(std::ceil(size.y)));
}

sr::Ref<OrvanEngine::Material> UILabel::get_material() {
    if (text.get() == nullptr || text->get_Length() == 0) return nullptr;
    if (font != nullptr) return font->get_fontMaterial();
    return dynamicFont != nullptr ? dynamicFont->get_material() : nullptr;
}

sr::Ref<OrvanEngine::Texture> UILabel::get_mainTexture() { return nullptr; }

namespace {
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

bool UILabel::FillKey::operator==(const FillKey& o) const {
    const bool sameText = text.get() == o.text.get() ||
                          (text.get() != nullptr && o.text.get() != nullptr && text->View() == o.text->View());
    return sameText && font == o.font && requestSize == o.requestSize && rebuilds == o.rebuilds &&
           spacingX == o.spacingX && spacingY == o.spacingY && width == o.width && height == o.height &&
           pivot == o.pivot && alignment == o.alignment && overflow == o.overflow && effect == o.effect &&
           scale == o.scale && supportEncoding == o.supportEncoding && SameColor(color, o.color) &&
           SameColor(effectColor, o.effectColor) && effectDistance.x == o.effectDistance.x &&
           effectDistance.y == o.effectDistance.y;
}

UILabel::FillKey UILabel::CurrentFillKey() {
    FillKey key;
    sr::Ref<OrvanEngine::Font> f = GlyphFont(key.requestSize, key.scale);
    key.font = f != nullptr ? f->GetInstanceID() : 0;
    key.text = text;
    key.rebuilds = rebuilds;
    key.spacingX = spacingX, key.spacingY = spacingY;
    key.width = width, key.height = height;
    key.pivot = pivot, key.alignment = alignment, key.overflow = overflow, key.effect = effect;
    key.supportEncoding = supportEncoding;
    key.color = color, key.effectColor = effectColor, key.effectDistance = effectDistance;
    return key;
}

void UILabel::OnFill(UIGeometry& geometry) {
    FillKey key = CurrentFillKey();
    if (!m_HasFill || !(key == m_FillKey)) {
        m_Fill.Clear();
        Fill(m_Fill);
        // A font rebuilt while the glyphs were asked for moved them: filled
        // again next time.
        m_HasFill = rebuilds == key.rebuilds;
        key.width = width, key.height = height;
        m_FillKey = std::move(key);
    }
    geometry.positions.insert(geometry.positions.end(), m_Fill.positions.begin(), m_Fill.positions.end());
    geometry.uvs.insert(geometry.uvs.end(), m_Fill.uvs.begin(), m_Fill.uvs.end());
    geometry.colors.insert(geometry.colors.end(), m_Fill.colors.begin(), m_Fill.colors.end());
}

bool UILabel::DrawnStateChanged() {
    return WidgetStateChanged() || !m_HasFill || !(CurrentFillKey() == m_FillKey);
}

void UILabel::Fill(UIGeometry& geometry) {
    Printed printed;
    Layout(printed, 1.f);
    // Sizes follow the text without a change notice: the panel is rebuilding.
    if (overflow == kResizeFreely) width = int32_t(std::ceil(printed.width));
    if (overflow == kResizeFreely || overflow == kResizeHeight) height = int32_t(std::ceil(printed.height));
    if (overflow == kShrinkContent && printed.width > 0.f && printed.height > 0.f) {
        const float shrink = std::min({1.f, float(width) / printed.width, float(height) / printed.height});
        if (shrink < 1.f) {
            printed = Printed{};
            Layout(printed, shrink);
        }
    }
    const OrvanEngine::Vector4 d = get_drawingDimensions();
    const float align = alignment == 1 ? 0.5f : alignment == 2 ? 1.f : 0.f;
    // The block of lines sits in the rectangle as the pivot's row says: from
    // its top, in its middle or on its bottom. Lines cut below the rectangle
    // start at its top.
    const int32_t row = std::clamp(pivot, 0, 8) / 3;
    const float spare = float(height) - printed.height;
    const float dy = overflow == kClampContent && spare < 0.f ? d.w : d.w - std::round(spare * 0.5f * float(row));
    UIGeometry& q = printed.quads;
    size_t kept = 0;
    for (size_t k = 0; k < printed.lines.size(); ++k) {
        const float dx = d.x + std::round((float(width) - printed.widths[size_t(printed.lines[k])]) * align);
        bool inside = true;
        for (size_t c = 0; c < 4; ++c) {
            OrvanEngine::Vector3& p = q.positions[4 * k + c];
            p.x += dx;
            p.y += dy;
            if (overflow == kClampContent && p.y < d.y - 0.5f) inside = false;
        }
        if (!inside) continue;
        for (size_t c = 0; c < 4; ++c) {
            q.positions[4 * kept + c] = q.positions[4 * k + c];
            q.uvs[4 * kept + c] = q.uvs[4 * k + c];
            q.colors[4 * kept + c] = q.colors[4 * k + c];
        }
        ++kept;
    }
    q.positions.resize(4 * kept), q.uvs.resize(4 * kept), q.colors.resize(4 * kept);

    if (effect == kEffectShadow || effect == kEffectOutline) {
        const float ex = effectDistance.x, ey = effectDistance.y;
        const OrvanEngine::Vector2 shadow[1] = {{ex, -ey}};
        const OrvanEngine::Vector2 outline[4] = {{ex, -ey}, {-ex, ey}, {ex, ey}, {-ex, -ey}};
        const OrvanEngine::Vector2* offsets = effect == kEffectShadow ? shadow : outline;
        const int count = effect == kEffectShadow ? 1 : 4;
        for (int o = 0; o < count; ++o)
            for (size_t i = 0; i < q.positions.size(); ++i) {
                const OrvanEngine::Vector3 p = q.positions[i];
                geometry.positions.push_back({p.x + offsets[o].x, p.y + offsets[o].y, p.z});
                geometry.uvs.push_back(q.uvs[i]);
                Color c = effectColor;
                c.a *= q.colors[i].a;
                geometry.colors.push_back(c);
            }
    }
    geometry.positions.insert(geometry.positions.end(), q.positions.begin(), q.positions.end());
    geometry.uvs.insert(geometry.uvs.end(), q.uvs.begin(), q.uvs.end());
    geometry.colors.insert(geometry.colors.end(), q.colors.begin(), q.colors.end());
}

}  // namespace Panelkit
