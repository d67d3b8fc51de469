#include "Runtime/Text/Font.h"

#include <algorithm>

#include "Platform/Numeric/SaturatingCast.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Resources/BuiltinResourceManager.h"

namespace {

bool KeyLess(const CharacterInfo& a, const CharacterInfo& b) {
    if (a.index != b.index) return a.index < b.index;
    if (a.size != b.size) return a.size < b.size;
    return unsigned(a.style) < unsigned(b.style);
}

}  // namespace

void Font::InitializeClass() { InitializeFreeType(); }
void Font::CleanupClass() { CleanupFreeType(); }

Font::Font(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_DirectTable(256) {}

Font::~Font() { CloseFontFaces(m_FaceCache); }

void Font::Reset() {
    Super::Reset();
    m_Kerning = 1.f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer) {
    if constexpr (TransferFunction::IsReading()) {
        // The faces read the old bytes.
        CloseFontFaces(m_FaceCache);
    }
    Super::Transfer(transfer);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A dynamic font's glyphs are drawn at run time: it writes none, and
    // drops the ones it reads.
    if constexpr (TransferFunction::IsReading()) {
        CharacterInfos rects;
        transfer.Transfer(rects, "m_CharacterRects");
        if (IsDynamic()) rects.clear();
        m_CharacterRects = std::move(rects);
    } else if constexpr (TransferFunction::IsWriting()) {
        if (IsDynamic()) {
            CharacterInfos none;
            transfer.Transfer(none, "m_CharacterRects");
        } else {
            transfer.Transfer(m_CharacterRects, "m_CharacterRects");
        }
    } else {
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
    transfer.Transfer(m_Texture, "m_Texture", kMetaFlagInternal);
    transfer.Transfer(m_KerningValues, "m_KerningValues", kMetaFlagInternal);
    transfer.Transfer(m_PixelScale, "m_PixelScale", kMetaFlagInternal);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", kMetaFlagInternal);
    transfer.Align();
    float fontSize = float(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kMetaFlagInternal);
    // A size beyond the int range (or not a number) in a file reads as the
    // nearest int (0), not as undefined arithmetic.
    if constexpr (TransferFunction::IsReading())
        m_FontSize = SaturatingFloatToInt(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kMetaFlagInternal);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kMetaFlagInternal);
    transfer.Transfer(m_FontNames, "m_FontNames", kMetaFlagInternal);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kMetaFlagInternal);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}

void Font::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Font::TransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Font::TransferRemap(RemapTransfer& transfer) { Transfer(transfer); }
void Font::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    transfer.SetVersion(4);
    Transfer(transfer);
    transfer.EndTransfer();
}
ORVAN_INSTANTIATE_TRANSFER(Font)

void Font::OnAfterLoad(int mode) {
    NamedObject::OnAfterLoad(mode);
    if (m_PixelScale < 0.f) {
        // Old data kept the scale as a negative size: the glyphs become unit
        // quads scaled by the texture's width.
        Texture* texture = m_Texture;
        const float scale = texture && texture->GetDataWidth() > 0 ? -m_PixelScale / float(texture->GetDataWidth())
                                                                   : 1.f;
        m_PixelScale = scale;
        for (CharacterInfo& info : m_CharacterRects) {
            info.vert = Rectf(0.f, 0.f, 1.f / scale, -1.f / scale);
            info.width /= scale;
        }
        m_LineSpacing /= scale;
    }
    RebuildCharacterTables();
    if (IsDynamic()) {
        if (m_FontNames.empty()) {
            ErrorStringObject("Font does not contain font names!", GetInstanceID());
            m_FontNames.push_back(EngineString("Arial"));
        }
        LoadFontFromMemory();
        ResetCachedTexture();
        if (mode & kAfterLoadFromFile) InvokeTextureRebuiltCallback();
        else if (Hooks().refreshTextMeshes) Hooks().refreshTextMeshes();
    } else if (!(mode & kAfterLoadFromFile)) {
        if (Hooks().refreshTextMeshes) Hooks().refreshTextMeshes();
    }
    // Its material, and the shader's programs, come in with the font's level
    // rather than with the first frame that draws its text; the texture the
    // material shows is made by then.
    if (IsGfxDevicePresent()) PPtr<Object>(m_DefaultMaterial.GetInstanceID()).Get();
}

float Font::GetLineSpacing(int size) const {
    if (size == 0 || m_FontSize == 0) return m_LineSpacing;
    return m_LineSpacing * float(size) / float(m_FontSize);
}

float Font::GetSizeForLineSpacing(float spacing) const { return float(m_FontSize) * spacing / m_LineSpacing; }

void Font::SetFontData(const FontData& data) {
    CloseFontFaces(m_FaceCache);
    m_FontData = data;
}

unsigned Font::ToCharacterIndex(unsigned code) const {
    if (m_ConvertCase == 2) {
        unsigned low = code & 0xffu;
        if (low >= 'A' && low <= 'Z') low |= 0x20u;
        code = unsigned(int(int8_t(uint8_t(low))));
    } else if (m_ConvertCase == 1) {
        unsigned low = code & 0xffu;
        if (low >= 'a' && low <= 'z') low &= ~0x20u;
        code = unsigned(int(int8_t(uint8_t(low))));
    }
    return code - unsigned(m_AsciiStartOffset);
}

void Font::NormalizeSizeAndStyle(int& size, unsigned& style) const {
    if (size == m_FontSize) size = 0;
    if (!IsDynamic() && (size != 0 || style != 0)) {
        ErrorStringObject("Font size and style overrides are only supported for dynamic fonts.", GetInstanceID());
        size = 0;
        style = 0;
    }
}

CharacterInfo* Font::FindCharacter(unsigned index, int size, unsigned style) {
    CharacterInfo key;
    key.index = index;
    key.size = size;
    key.style = int(style);
    auto it = std::lower_bound(m_SortedTable.begin(), m_SortedTable.end(), key, &KeyLess);
    if (it == m_SortedTable.end() || KeyLess(key, *it)) return nullptr;
    return &*it;
}

bool Font::HasCharacterInTexture(unsigned code, int size, unsigned style) {
    NormalizeSizeAndStyle(size, style);
    const unsigned index = ToCharacterIndex(code);
    CharacterInfo* found = nullptr;
    if (index < 256 && size == 0 && style == 0) {
        if (m_DirectTable[index].width != 0.f) found = &m_DirectTable[index];
    } else {
        found = FindCharacter(index, size, style);
    }
    if (!found) return false;
    const ITimeManager* time = GetTimeManagerInterface();
    found->lastUsedFrame = time ? time->GetFrameCount() : 0;
    return true;
}

bool Font::GetCharacterRenderInfo(unsigned code, int size, unsigned style, Rectf& uv, Rectf& vert, bool& flipped) {
    NormalizeSizeAndStyle(size, style);
    const unsigned index = ToCharacterIndex(code);
    const CharacterInfo* info = nullptr;
    if (index >= 256 || size != 0 || style != 0) {
        info = FindCharacter(index, size, style);
        if (!info) {
            uv = vert = Rectf();
            flipped = false;
            return false;
        }
    } else {
        info = &m_DirectTable[index];
    }
    uv = info->uv;
    vert = info->vert;
    flipped = info->flipped;
    return info->index != 0xffffffffu;
}

float Font::GetCharacterWidth(unsigned code, int size, unsigned style) {
    NormalizeSizeAndStyle(size, style);
    const unsigned index = ToCharacterIndex(code);
    const CharacterInfo* info =
        index >= 256 || size != 0 || style != 0 ? FindCharacter(index, size, style) : &m_DirectTable[index];
    return info ? info->width * m_Kerning : 0.f;
}

bool Font::HasCharacter(unsigned code) {
    if (IsDynamic()) return code > 31;
    return HasCharacterInTexture(code, 0, 0);
}

void Font::RebuildCharacterTables() {
    m_DirectTable.assign(256, CharacterInfo());
    m_SortedTable.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i) {
        CharacterInfo& info = m_CharacterRects[i];
        if (info.index == 0xffffffffu) info.index = unsigned(i);
        AddCharacterInfo(info);
    }
}

void Font::AddCharacterInfo(const CharacterInfo& info) {
    if (info.index < 256 && info.size == 0 && info.style == 0) {
        m_DirectTable[info.index] = info;
        return;
    }
    auto it = std::lower_bound(m_SortedTable.begin(), m_SortedTable.end(), info, &KeyLess);
    if (it != m_SortedTable.end() && !KeyLess(info, *it)) return;  // the first record of a key stays
    m_SortedTable.insert(it, info);
}

void Font::LoadFontFromMemory() {
    if (m_FontData.empty()) return;
    FontFaceHandle face = OpenMemoryFace(m_FontData.data(), m_FontData.size(), 0);
    if (!face) {
        ErrorStringObject("Failed to load font from memory", GetInstanceID());
        return;
    }
    // A face without a family name goes by a substitute, kept in our record:
    // the face's own record belongs to FreeType.
    std::string family = GetFaceFamilyName(face);
    if (family.empty()) family = "Unreadeable font name.";
    if (m_FontNames.empty() || std::string(m_FontNames.front().c_str()) != family)
        m_FontNames.insert(m_FontNames.begin(), EngineString(family.c_str()));
    auto store = [&](int style, FontFaceHandle handle) {
        FontFaceRecord& record = m_FaceCache[FontFaceKey{family, style}];
        if (record.face && record.face != handle) CloseFontFace(record.face);
        record.face = handle;
        record.familyName = family;
    };
    const int style = GetFaceStyle(face);
    store(style, face);
    // A bold or italic face also serves the regular style, drawn with
    // synthetic styles.
    if (style != 0)
        if (FontFaceHandle regular = OpenMemoryFace(m_FontData.data(), m_FontData.size(), 0)) store(0, regular);
}

bool Font::RenderGlyph(unsigned code, int size, unsigned style, RenderedGlyph& glyph) {
    if (size == 0) size = m_FontSize;
    std::vector<std::string> names;
    names.reserve(m_FontNames.size());
    for (const EngineString& name : m_FontNames) names.emplace_back(name.c_str(), name.size());
    std::vector<FontFaceCache*> fallbacks;
    for (const PPtr<Font>& fallback : m_FallbackFonts)
        if (Font* font = fallback) fallbacks.push_back(&font->m_FaceCache);
    FontFaceHandle face = FindFaceForCharacter(m_FaceCache, names, fallbacks, style, code);
    if (!face) {
        // The built-in font is the last resort, with this font's names.
        Object* builtin = GetBuiltinResourceManager().GetResource(kClassFont, "Arial.ttf");
        Font* arial = Object::IsDerivedFrom(builtin, kClassFont) ? static_cast<Font*>(builtin) : nullptr;
        if (arial && arial != this) {
            std::vector<FontFaceCache*> builtinFallbacks;
            for (const PPtr<Font>& fallback : arial->m_FallbackFonts)
                if (Font* font = fallback) builtinFallbacks.push_back(&font->m_FaceCache);
            face = FindFaceForCharacter(arial->m_FaceCache, names, builtinFallbacks, style, code);
        }
    }
    if (!face) return false;
    return RasterizeGlyph(face, code, size, style, m_FontRenderingMode, m_Ascent, GetInstanceID(), glyph);
}

ORVAN_DEFINE_OBJECT_PRODUCE(Font)
