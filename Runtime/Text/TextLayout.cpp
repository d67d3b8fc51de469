#include "Runtime/Text/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Platform/Numeric/SaturatingCast.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Text/Font.h"

namespace {

constexpr int kMaxTagSize = 1000;

// The low 8 bits of a unit, A-Z lowered.
char Lower8(char16_t unit) {
    const char c = char(uint8_t(unit));
    return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
}

bool MatchesName(std::u16string_view text, size_t at, std::string_view name) {
    if (at + name.size() > text.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (Lower8(text[at + i]) != name[i]) return false;
    return true;
}

std::string Narrow(std::u16string_view text) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = char(uint8_t(text[i]));
    if (out.size() > 2 && (out.front() == '\'' || out.front() == '"') && out.front() == out.back())
        out = out.substr(1, out.size() - 2);
    return out;
}

// Leading decimal digits, saturating; nothing readable gives 0.
int ReadInteger(const std::string& value) {
    long long result = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        result = std::min<long long>(result * 10 + (c - '0'), INT_MAX);
    }
    return int(result);
}

float ReadFloat(const std::string& value) {
    const float result = std::strtof(value.c_str(), nullptr);
    return std::isfinite(result) ? result : 0.f;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

struct NamedColor {
    const char* name;
    uint8_t r, g, b;
};
constexpr NamedColor kNamedColors[] = {
    {"red", 255, 0, 0},         {"cyan", 0, 255, 255},      {"blue", 0, 0, 255},     {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128}, {"yellow", 255, 255, 0}, {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255},   {"white", 255, 255, 255},   {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"black", 0, 0, 0},         {"orange", 255, 165, 0},    {"brown", 165, 42, 42},  {"maroon", 128, 0, 0},
    {"green", 0, 128, 0},       {"olive", 128, 128, 0},     {"navy", 0, 0, 128},     {"teal", 0, 128, 128},
    {"aqua", 0, 255, 255},      {"magenta", 255, 0, 255},
};

uint32_t PackColor(ColorRGBA32 c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}
ColorRGBA32 UnpackColor(uint32_t c) {
    return ColorRGBA32(uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24));
}

// A float size to an int within [1, 1000], saturating (NaN gives 1).
int ClampTagSize(double size) { return std::clamp(SaturatingFloatToInt(size), 1, kMaxTagSize); }

enum TagKind { kTagB, kTagI, kTagColor, kTagSize, kTagMaterial, kTagQuad, kTagX, kTagY, kTagWidth, kTagHeight };
constexpr std::string_view kTagNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int kTagFlags[] = {TextFormatChange::kBold, TextFormatChange::kItalic, TextFormatChange::kColor,
                             TextFormatChange::kSize, TextFormatChange::kMaterial, TextFormatChange::kQuad,
                             0,                       0,
                             0,                       0};

void ApplyAttribute(TextFormatChange& change, int kind, const std::string& value) {
    switch (kind) {
    case kTagColor:
        change.color = PackColor(TextLayout::ParseColor(value));
        change.flags |= TextFormatChange::kColor;
        break;
    case kTagSize:
        change.size = ReadInteger(value);
        change.flags |= TextFormatChange::kSize;
        break;
    case kTagMaterial:
        change.material = ReadInteger(value);
        change.flags |= TextFormatChange::kMaterial;
        break;
    case kTagX: change.quadX = ReadFloat(value); break;
    case kTagY: change.quadY = ReadFloat(value); break;
    case kTagWidth: change.quadWidth = ReadFloat(value); break;
    case kTagHeight: change.quadHeight = ReadFloat(value); break;
    default: break;
    }
}

// One tag starting at p; false when none starts there.
bool ReadTag(std::u16string_view text, size_t p, TextFormatChange& change, int& kindOut) {
    const size_t length = text.size();
    if (text[p] != u'<' || p + 1 >= length) return false;
    size_t q = p + 1;
    const bool closing = text[q] == u'/';
    if (closing) ++q;
    for (int kind = 0; kind < int(std::size(kTagNames)); ++kind) {
        const std::string_view name = kTagNames[kind];
        if (!MatchesName(text, q, name)) continue;
        const size_t r = q + name.size();
        if (r >= length) continue;
        const bool valueFollows = !closing && text[r] == u'=';
        if (!valueFollows && !(text[r] == u'>' || (kind == kTagQuad && text[r] == u' '))) continue;

        change = TextFormatChange();
        change.position = int(p);
        change.color = 0xffffffffu;
        change.flags = kTagFlags[kind] | (closing ? TextFormatChange::kClosing : 0);
        if (kind >= kTagX && kind <= kTagHeight) change.flags = TextFormatChange::kClosing;
        kindOut = kind;
        size_t end = r;  // index of the tag's last character
        if (kind == kTagQuad && !closing) {
            size_t pos = r;
            while (pos < length && text[pos] != u'>') {
                bool matched = false;
                for (int attribute = 0; attribute < int(std::size(kTagNames)) && !matched; ++attribute) {
                    const std::string_view attributeName = kTagNames[attribute];
                    if (!MatchesName(text, pos, attributeName)) continue;
                    const size_t equals = pos + attributeName.size();
                    if (equals >= length || text[equals] != u'=') continue;
                    size_t valueEnd = equals + 1;
                    while (valueEnd < length && text[valueEnd] != u' ' && text[valueEnd] != u'>') ++valueEnd;
                    ApplyAttribute(change, attribute, Narrow(text.substr(equals + 1, valueEnd - equals - 1)));
                    pos = valueEnd;
                    matched = true;
                }
                if (!matched) ++pos;
            }
            end = std::min(pos, length - 1);
        } else if (valueFollows && (kind == kTagB || kind == kTagI)) {
            end = r;  // the tag ends at the '='
        } else if (valueFollows) {
            size_t valueEnd = r + 1;
            while (valueEnd < length && text[valueEnd] != u'>') ++valueEnd;
            ApplyAttribute(change, kind, Narrow(text.substr(r + 1, valueEnd - r - 1)));
            end = std::min(valueEnd, length - 1);
        }
        change.skipLength = int(end - p + 1);
        return true;
    }
    return false;
}

}  // namespace

ColorRGBA32 TextLayout::ParseColor(std::string_view value) {
    const ColorRGBA32 white(255, 255, 255, 255);
    if (!value.empty() && value[0] == '#') {
        const std::string_view digits = value.substr(1);
        uint8_t c[4] = {0, 0, 0, 255};
        if (digits.size() == 3 || digits.size() == 4) {
            for (size_t i = 0; i < digits.size(); ++i) c[i] = uint8_t(HexDigit(digits[i]) * 17);
        } else if (digits.size() == 6 || digits.size() == 8) {
            for (size_t i = 0; i < digits.size() / 2; ++i)
                c[i] = uint8_t(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
        } else {
            return white;
        }
        return ColorRGBA32(c[0], c[1], c[2], c[3]);
    }
    std::string lowered(value);
    for (char& ch : lowered) ch = char(std::tolower(uint8_t(ch)));
    for (const NamedColor& named : kNamedColors)
        if (lowered == named.name) return ColorRGBA32(named.r, named.g, named.b, 255);
    return white;
}

bool TextLayout::ParseRichText(std::u16string_view text, std::vector<TextFormatChange>& changes) {
    changes.clear();
    std::vector<int> kinds;
    for (size_t p = 0; p < text.size();) {
        TextFormatChange change;
        int kind = 0;
        if (!ReadTag(text, p, change, kind)) {
            ++p;
            continue;
        }
        p += size_t(change.skipLength);
        changes.push_back(change);
        kinds.push_back((change.flags & TextFormatChange::kClosing) && kind >= kTagX ? -1 : kind);
        if (kind == kTagQuad && !(change.flags & TextFormatChange::kClosing)) {
            TextFormatChange end = change;
            end.position = change.position + change.skipLength;
            end.skipLength = 0;
            end.flags |= TextFormatChange::kClosing;
            changes.push_back(end);
            kinds.push_back(kTagQuad);
        }
    }
    // The tags must nest.
    std::vector<int> open;
    bool valid = true;
    for (size_t i = 0; i < changes.size() && valid; ++i) {
        if (changes[i].flags & TextFormatChange::kClosing) {
            if (open.empty() || open.back() != kinds[i]) valid = false;
            else open.pop_back();
        } else {
            open.push_back(kinds[i]);
        }
    }
    if (!valid || !open.empty()) {
        changes.clear();
        return false;
    }
    return true;
}

TextLayout::TextLayout(Font& font, std::u16string_view text, const TextLayoutSettings& settings)
    : m_Font(font), m_Settings(settings) {
    m_Count = int(text.size()) > kMaxCharacters ? kMaxCharacters : int(text.size());
    m_Text.assign(text.substr(0, size_t(m_Count)));
    const int size = settings.size != 0 ? settings.size : font.GetFontSize();
    m_BaseSize = int(std::floor(float(size) * settings.sizeScale + 0.5f));
}

float TextLayout::Round(float value) const { return m_Settings.pixelCorrect ? std::floor(value + 0.5f) : value; }

float TextLayout::LineHeightForSize(int size) const {
    return Round(m_Font.GetLineSpacing(size) * m_Settings.lineSpacing);
}

bool TextLayout::Setup() {
    m_SetupDone = true;
    m_Changes.clear();
    if (m_Settings.richText) ParseRichText(m_Text, m_Changes);
    m_MaterialCount = 1;

    int smallest = INT_MAX;
    for (TextFormatChange& change : m_Changes) {
        if (change.flags & TextFormatChange::kSize) {
            const double scaled = change.size != 0
                                      ? double(change.size) * m_Settings.scale * m_Settings.sizeScale
                                      : double(m_BaseSize) * m_Settings.scale;
            change.size = ClampTagSize(scaled);
            smallest = std::min(smallest, change.size);
        }
        if (change.flags & (TextFormatChange::kMaterial | TextFormatChange::kQuad)) {
            if (change.material >= kMaxMaterials || change.material < 0) {
                if (!(change.flags & TextFormatChange::kClosing))
                    WarningString(Format("Only %d materials are allowed per TextMesh.", kMaxMaterials));
                change.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, change.material + 1);
        }
    }

    const char16_t space = u' ';
    const uint16_t spaceUnit = uint16_t(space);
    m_Font.CacheFontForText(&spaceUnit, 1, m_BaseSize, m_Settings.fontStyle, {});
    m_Font.CacheFontForText(reinterpret_cast<const uint16_t*>(m_Text.data()), m_Count, m_BaseSize,
                            m_Settings.fontStyle, m_Changes);

    float spaceAdvance = m_Font.GetCharacterWidth(' ', m_BaseSize, m_Settings.fontStyle);
    if (spaceAdvance == 0.f) spaceAdvance = 4.f;
    const double tab = double(spaceAdvance) * double(m_Settings.tabSize);
    // A zero tab width would divide by zero at the next tab stop.
    m_TabWidth = std::max(SaturatingFloatToInt(tab), 1);

    m_BaseLineHeight = LineHeightForSize(std::min(m_BaseSize, smallest));
    m_CurrentLineHeight = m_BaseLineHeight;
    m_PenX = m_PenY = 0.f;

    const size_t entries = size_t(m_Count) + 1;
    m_Cursor.assign(entries, Vector2f(0.f, 0.f));
    m_Advance.assign(entries, 0.f);
    m_CharLineHeight.assign(entries, 0.f);
    for (std::vector<uint16_t>& indices : m_Indices) indices.clear();
    m_Indices[0].reserve(size_t(m_Count) * 6);
    m_LineStarts.clear();
    m_LineHeights.clear();
    m_Widest = 0.f;
    m_VerticesWritten = 0;
    m_LineStart = m_WordStart = m_FirstSpaceIndex = 0;
    m_LineWidth = m_WordWidth = m_WordStartX = m_FirstSpaceX = m_PendingWidth = 0.f;
    m_PendingCount = 0;
    m_Previous = -1;

    m_Fits = m_BaseLineHeight <= m_Settings.maxHeight;
    return m_Fits;
}

bool TextLayout::Layout(TextVertex* vertices) {
    Setup();
    return Run(vertices);
}

void TextLayout::WriteDegenerate(TextVertex* vertices, int n) const {
    for (int k = 0; k < 4; ++k) vertices[4 * n + k].position = Vector3f(m_PenX, m_PenY, 0.f);
}

void TextLayout::MoveCharacters(TextVertex* vertices, int from, int to, float dx, float dy) {
    if (dx == 0.f && dy == 0.f) return;
    to = std::min(to, m_Count + 1);
    for (int n = std::max(from, 0); n < to; ++n) {
        for (int k = 0; k < 4; ++k) {
            vertices[4 * n + k].position.x += dx;
            vertices[4 * n + k].position.y += dy;
        }
        m_Cursor[size_t(n)].x += dx;
        m_Cursor[size_t(n)].y += dy;
    }
}

void TextLayout::AlignLine(TextVertex* vertices, int from, int to, float width) {
    float dx = 0.f;
    if (m_Settings.alignment == 1) dx = -Round(width * 0.5f);
    else if (m_Settings.alignment == 2) dx = -width;
    MoveCharacters(vertices, from, to, dx, 0.f);
}

void TextLayout::OffsetLine(TextVertex* vertices, int from, int to, float lineHeight) {
    float offset = 0.f;
    if (m_Font.IsDynamic()) {
        float h = lineHeight;
        if (m_Settings.lineSpacing > 0.f) h /= m_Settings.lineSpacing;
        const float ownSize = float(m_Font.GetFontSize());
        const float spacing = m_Font.GetLineSpacing();
        if (ownSize != 0.f && spacing != 0.f) {
            const float sizeForHeight = ownSize * h / spacing;
            offset = Round(m_Font.GetAscent() * (sizeForHeight / ownSize - 1.f));
        }
    } else {
        offset = lineHeight - m_BaseLineHeight;
    }
    MoveCharacters(vertices, from, to, 0.f, offset);
}

float TextLayout::MaxLineHeight(int from, int to) const {
    float result = 0.f;
    for (int n = std::max(from, 0); n < to && n <= m_Count; ++n) result = std::max(result, m_CharLineHeight[size_t(n)]);
    return result;
}

void TextLayout::Quad(TextVertex* vertices, int slot, const TextFormatChange& change, const TextFormatState& format) {
    const float ascent = m_Font.GetAscent();
    const int ownSize = m_Font.GetFontSize();
    const int size = format.size != 0 ? format.size : ownSize;
    const float h = ownSize != 0 ? ascent * float(size) / float(ownSize) : ascent;
    const float w = change.quadHeight != 0.f ? h * change.quadWidth / change.quadHeight : 0.f;
    const float x = m_PenX, y = m_PenY;
    const Vector3f corners[4] = {{x, y + ascent - h, 0.f}, {x + w, y + ascent - h, 0.f}, {x + w, y + ascent, 0.f},
                                 {x, y + ascent, 0.f}};
    const float qx = change.quadX, qy = change.quadY, qw = change.quadWidth, qh = change.quadHeight;
    const Vector2f uvs[4] = {{qx, qy + qh}, {qx + qw, qy + qh}, {qx + qw, qy}, {qx, qy}};
    const ColorRGBA32 color = UnpackColor(format.color);
    for (int k = 0; k < 4; ++k) {
        TextVertex& vertex = vertices[4 * slot + k];
        vertex.position = corners[k];
        vertex.uv0 = uvs[k];
        vertex.color = color;
    }
    std::vector<uint16_t>& indices = m_Indices[format.material];
    const uint16_t base = uint16_t(4 * slot);
    indices.insert(indices.end(), {uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                   uint16_t(base + 3), base});
    m_PenX += Round(w);
    m_LineWidth = m_PenX;
    m_CurrentLineHeight = std::max(m_CurrentLineHeight, w);
}

bool TextLayout::Glyph(TextVertex* vertices, int n, unsigned code, const TextFormatState& format) {
    Rectf uv, r;
    bool flipped = false;
    m_Font.GetCharacterRenderInfo(code, format.size, format.style, uv, r, flipped);
    float advance = m_Font.GetCharacterWidth(code, format.size, format.style);
    if (m_Settings.pixelCorrect) {
        advance = Round(advance);
        r = Rectf(Round(r.x), Round(r.y), Round(r.width), Round(r.height));
    }
    m_Advance[size_t(n)] = advance;

    const Font::KerningValues& kerning = m_Font.GetKerningValues();
    if (!kerning.empty() && m_Previous >= 0) {
        // Full 16-bit codes: pairs from code 128 up are found too.
        const auto found = kerning.find({uint16_t(m_Previous), uint16_t(code)});
        if (found != kerning.end()) {
            float value = found->second;
            if (m_BaseSize != 0 && m_Font.GetFontSize() != 0)
                value = Round(value * float(m_BaseSize) / float(m_Font.GetFontSize()));
            m_PenX += value;
        }
    }

    const float x = m_PenX, y = m_PenY;
    const Vector3f corners[4] = {{x + r.x, y - r.y, 0.f},
                                 {x + r.x + r.width, y - r.y, 0.f},
                                 {x + r.x + r.width, y - r.y - r.height, 0.f},
                                 {x + r.x, y - r.y - r.height, 0.f}};
    Vector2f uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y},
                       {uv.x, uv.y}};
    if (flipped) std::swap(uvs[0], uvs[2]);
    const ColorRGBA32 color = UnpackColor(format.color);
    for (int k = 0; k < 4; ++k) {
        TextVertex& vertex = vertices[4 * n + k];
        vertex.position = corners[k];
        vertex.uv0 = uvs[k];
        vertex.color = color;
    }
    std::vector<uint16_t>& indices = m_Indices[format.material];
    const uint16_t base = uint16_t(4 * n);
    indices.insert(indices.end(),
                   {uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3), base});

    m_CurrentLineHeight = std::max(m_CurrentLineHeight, m_CharLineHeight[size_t(n)]);

    if (m_Settings.maxWidth > 0.f && m_PenX + advance > m_Settings.maxWidth) {
        if (m_WordStart == m_LineStart) {
            m_WordStart = n;
            m_WordWidth = 0.f;
            m_FirstSpaceX = m_WordStartX = m_PenX;
        }
        float closed = m_WordStart == m_LineStart ? m_CharLineHeight[size_t(m_LineStart)]
                                                  : MaxLineHeight(m_LineStart, m_WordStart);
        m_CurrentLineHeight = std::max(m_BaseLineHeight, MaxLineHeight(m_WordStart, n + 1));
        if (m_PenY + closed + m_CurrentLineHeight > m_Settings.maxHeight) {
            m_Fits = false;
            if (!m_Settings.overrun) {
                closed = std::max(closed, MaxLineHeight(m_LineStart, n));
                indices.resize(indices.size() - 6);
                for (int k = 0; k < 4; ++k) vertices[4 * n + k] = TextVertex();
                WriteDegenerate(vertices, n);
                OffsetLine(vertices, m_LineStart, n, closed);
                m_LineStarts.push_back(m_LineStart);
                m_LineHeights.push_back(closed);
                AlignLine(vertices, m_LineStart, n - m_PendingCount, m_PenX - m_PendingWidth);
                m_Widest = std::max(m_Widest, m_PenX);
                m_PenY += closed;
                return false;
            }
        }
        OffsetLine(vertices, m_LineStart, m_WordStart, closed);
        m_LineStarts.push_back(m_LineStart);
        m_LineHeights.push_back(closed);
        AlignLine(vertices, m_LineStart, m_WordStart, m_FirstSpaceX);
        m_Widest = std::max(m_Widest, m_WordStartX);
        m_PenY += closed;
        MoveCharacters(vertices, m_WordStart, n + 1, -m_WordStartX, closed);
        m_PenX -= m_WordStartX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_WordStart;
    }

    m_WordWidth += advance;
    m_PenX += advance;
    m_LineWidth += advance + m_PendingWidth;
    m_PendingWidth = 0.f;
    m_PendingCount = 0;
    m_Previous = int(code);
    return true;
}

void TextLayout::Space(TextVertex* vertices, int n, const TextFormatState& format) {
    WriteDegenerate(vertices, n);
    const float advance = m_Font.GetCharacterWidth(' ', format.size, format.style);
    m_Advance[size_t(n)] = advance;
    if (m_PendingCount == 0) {
        m_FirstSpaceX = m_PenX;
        m_FirstSpaceIndex = n;
    }
    m_PendingWidth += advance;
    ++m_PendingCount;
    m_WordStart = n + 1;
    m_WordWidth = 0.f;
    m_PenX += advance;
    m_WordStartX = m_PenX;
}

bool TextLayout::FinishLine(TextVertex* vertices, int n) {
    AlignLine(vertices, m_LineStart, n + 1, m_LineWidth);
    OffsetLine(vertices, m_LineStart, n + 1, m_CurrentLineHeight);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(m_CurrentLineHeight);
    m_Widest = std::max(m_Widest, m_LineWidth);
    m_PenY += m_CurrentLineHeight;
    const bool fits = !(m_PenY + m_CharLineHeight[size_t(n)] > m_Settings.maxHeight);
    if (!fits && !m_Settings.overrun) return false;
    m_CurrentLineHeight = m_BaseLineHeight;
    m_PenX = 0.f;
    m_LineWidth = 0.f;
    m_WordWidth = 0.f;
    m_WordStartX = 0.f;
    m_PendingWidth = 0.f;
    m_PendingCount = 0;
    m_LineStart = m_WordStart = m_FirstSpaceIndex = n + 1;
    return fits;
}

bool TextLayout::Newline(TextVertex* vertices, int n) {
    WriteDegenerate(vertices, n);
    m_Advance[size_t(n)] = 0.f;
    return FinishLine(vertices, n);
}

bool TextLayout::Tab(TextVertex* vertices, int n) {
    if (m_PendingCount == 0) {
        m_FirstSpaceX = m_PenX;
        m_FirstSpaceIndex = n;
    }
    m_PendingWidth = 0.f;
    m_PendingCount = 0;
    const float tabWidth = float(m_TabWidth);
    const float next = tabWidth * (std::floor(m_PenX / tabWidth) + 1.f);
    if (m_Settings.maxWidth > 0.f && next > m_Settings.maxWidth) {
        WriteDegenerate(vertices, n);
        m_Advance[size_t(n)] = 0.f;
        if (!FinishLine(vertices, n)) {
            m_Fits = false;
            return m_Settings.overrun;
        }
        return true;
    }
    m_PenX = m_LineWidth = next;
    WriteDegenerate(vertices, n);
    m_WordStart = n + 1;
    m_WordWidth = 0.f;
    m_WordStartX = m_PenX;
    return true;
}

bool TextLayout::Run(TextVertex* vertices) {
    if (!m_SetupDone) Setup();
    TextFormatStack stack(m_Settings.fontStyle, PackColor(m_Settings.color), m_BaseSize);
    size_t nextChange = 0;
    for (int n = 0; n <= m_Count; ++n) {
        bool pastEnd = false;
        while (nextChange < m_Changes.size() && m_Changes[nextChange].position <= n) {
            const TextFormatChange& change = m_Changes[nextChange++];
            const int end = n + change.skipLength;
            if (end > m_Count) {
                n = m_Count;
                m_CharLineHeight[size_t(n)] = m_CurrentLineHeight;
                pastEnd = true;
                break;
            }
            for (int skipped = n; skipped < end; ++skipped) {
                WriteDegenerate(vertices, skipped);
                m_Cursor[size_t(skipped)] = Vector2f(m_PenX, m_PenY);
                m_CharLineHeight[size_t(skipped)] = m_CurrentLineHeight;
            }
            n = end;
            stack.Apply(change);
            if ((change.flags & TextFormatChange::kQuad) && !(change.flags & TextFormatChange::kClosing) &&
                change.skipLength > 0)
                Quad(vertices, n - 1, change, stack.Top());
        }
        if (!pastEnd) m_CharLineHeight[size_t(n)] = LineHeightForSize(stack.Top().size);

        m_VerticesWritten = std::max(m_VerticesWritten, 4 * n + 4);
        const unsigned code = n < m_Count ? unsigned(m_Text[size_t(n)]) : 10u;
        m_Cursor[size_t(n)] = Vector2f(m_PenX, m_PenY);
        switch (code) {
        case 9:
            if (!Tab(vertices, n)) return m_Fits = false;
            break;
        case 32: Space(vertices, n, stack.Top()); break;
        case 10:
            if (!Newline(vertices, n)) {
                m_Fits = m_Fits && n == m_Count;
                if (!m_Settings.overrun) return m_Fits;
            }
            break;
        default:
            if (!Glyph(vertices, n, code, stack.Top())) return m_Fits = false;
            break;
        }
    }
    return m_Fits;
}

Rectf TextLayout::GetTextRect() const {
    Rectf rect(0.f, 0.f, 0.f, m_PenY);
    const float widest = Round(m_Widest);
    switch (m_Settings.alignment) {
    case 0: rect.width = widest; break;
    case 1:
        rect.x = -Round(widest * 0.5f);
        rect.width = widest;
        break;
    case 2:
        rect.x = -widest;
        rect.width = widest;
        break;
    default: break;
    }
    if (m_Settings.alignment >= 0 && m_Settings.alignment <= 2 && widest <= 0.f) rect.width = -rect.x;
    return rect;
}
