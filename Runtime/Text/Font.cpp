#include "Runtime/Text/Font.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Text/FontFace.h"

namespace {
Font::TextureRebuiltCallback s_TextureRebuilt = nullptr;
}  // namespace

void Font::InitializeClass() { s_TextureRebuilt = nullptr; }
void Font::CleanupClass() { s_TextureRebuilt = nullptr; }
void Font::SetTextureRebuiltCallback(TextureRebuiltCallback callback) { s_TextureRebuilt = callback; }

Font::Font(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
Font::~Font() = default;

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer) {
    if constexpr (TransferFunction::IsReading()) {
        // New data: the face over the old bytes goes first; it is opened
        // again on first use, and a dynamic font's stored glyphs are drawn
        // again with the next request.
        m_Face.reset();
        m_FaceTried = false;
        m_Atlas.Reset(0, 0);
    }
    Super::Transfer(transfer);
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_PixelScale, "m_PixelScale");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_KerningValues, "m_KerningValues");
    transfer.Transfer(m_FontData, "m_FontData");
    transfer.Align();
    transfer.Transfer(m_Ascent, "m_Ascent");
    transfer.Transfer(m_FontNames, "m_FontNames");
}

ORVAN_DEFINE_TRANSFER(Font)
ORVAN_INSTANTIATE_TRANSFER(Font)

void Font::OnAfterLoad(int mode) {
    NamedObject::OnAfterLoad(mode);
    if (!IsDynamic() || (m_LineSpacing > 0.f && m_Ascent > 0.f)) return;
    if (FontFace* face = GetFace()) {
        const FontFaceMetrics metrics = face->GetMetrics(m_FontSize);
        if (m_LineSpacing <= 0.f) m_LineSpacing = metrics.lineSpacing;
        if (m_Ascent <= 0.f) m_Ascent = metrics.ascent;
    }
}

float Font::GetLineSpacing(int size) const {
    if (size == 0 || m_FontSize == 0) return m_LineSpacing;
    return m_LineSpacing * float(size) / float(m_FontSize);
}

void Font::SetFontData(const FontData& data) {
    m_Face.reset();  // it reads the old bytes
    m_FaceTried = false;
    m_FontData = data;
    ForgetDrawnGlyphs();
}

void Font::ResolveSizeAndStyle(int& size, int& style) const {
    if (IsDynamic()) {
        if (size == 0) size = m_FontSize;
        return;
    }
    if ((size != 0 && size != m_FontSize) || style != kStyleNormal)
        ErrorStringObject("Font size and style overrides are only supported for dynamic fonts.", GetInstanceID());
    size = 0;
    style = kStyleNormal;
}

const CharacterInfo* Font::FindCharacter(char16_t character, int size, int style) const {
    const bool dynamic = IsDynamic();
    for (const CharacterInfo& info : m_CharacterRects) {
        if (info.index != character) continue;
        // A static font has one glyph per character, drawn at its own size.
        if (!dynamic || (info.size == size && info.style == style)) return &info;
    }
    return nullptr;
}

FontFace* Font::GetFace() {
    if (!m_FaceTried) {
        m_FaceTried = true;
        m_Face = OpenFontFace(reinterpret_cast<const uint8_t*>(m_FontData.data()), m_FontData.size());
    }
    return m_Face.get();
}

bool Font::HasCharacter(char16_t character, int size, int style) {
    if (IsDynamic()) {
        FontFace* face = GetFace();
        return face && face->HasGlyph(character);
    }
    (void)size;
    (void)style;
    return FindCharacter(character, 0, kStyleNormal) != nullptr;
}

bool Font::HasCharacterInTexture(char16_t character, int size, int style) {
    ResolveSizeAndStyle(size, style);
    return FindCharacter(character, size, style) != nullptr;
}

bool Font::GetCharacterRenderInfo(char16_t character, int size, int style, Rectf& uv, Rectf& vert, bool& flipped) {
    ResolveSizeAndStyle(size, style);
    const CharacterInfo* info = FindCharacter(character, size, style);
    uv = info ? info->uv : Rectf();
    vert = info ? info->vert : Rectf();
    flipped = info ? info->flipped : false;
    return info != nullptr;
}

float Font::GetCharacterWidth(char16_t character, int size, int style) {
    ResolveSizeAndStyle(size, style);
    const CharacterInfo* info = FindCharacter(character, size, style);
    return info ? info->width : 0.f;
}

bool Font::RequestCharactersInTexture(const char16_t* characters, int count, int size, int style) {
    if (!IsDynamic()) return true;
    if (!characters || count <= 0) return true;
    ResolveSizeAndStyle(size, style);
    FontFace* face = GetFace();
    if (!face) return false;
    // Glyphs read from the data have no pixels yet.
    if (m_Atlas.GetWidth() == 0 && !RebuildTexture(*face, GlyphAtlas::kInitialSize, GlyphAtlas::kInitialSize))
        return false;
    bool drawn = true;
    for (int i = 0; i < count; ++i) {
        const char16_t character = characters[i];
        if (FindCharacter(character, size, style) || !face->HasGlyph(character)) continue;
        if (!AddGlyph(*face, character, size, style)) drawn = false;
    }
    return drawn;
}

namespace {

// Draws one glyph into the atlas and fills its record; false when it does
// not fit. A glyph the face cannot draw keeps empty rectangles.
bool PlaceGlyph(FontFace& face, GlyphAtlas& atlas, CharacterInfo& info) {
    RenderedGlyph glyph;
    if (!face.RenderGlyph(info.index, info.size, info.style, glyph)) {
        info.uv = info.vert = Rectf();
        info.width = 0.f;
        return true;
    }
    int x = 0, y = 0;
    if (!atlas.Insert(glyph.width, glyph.height, glyph.coverage.data(), x, y)) return false;
    const float width = float(atlas.GetWidth()), height = float(atlas.GetHeight());
    info.uv = Rectf(float(x) / width, float(y) / height, float(glyph.width) / width, float(glyph.height) / height);
    info.vert = Rectf(float(glyph.left), float(glyph.top), float(glyph.width), -float(glyph.height));
    info.width = glyph.advance;
    info.flipped = false;
    return true;
}

}  // namespace

bool Font::AddGlyph(FontFace& face, unsigned int character, int size, int style) {
    CharacterInfo info;
    info.index = character;
    info.size = size;
    info.style = style;
    if (PlaceGlyph(face, m_Atlas, info)) {
        m_CharacterRects.push_back(info);
        return true;
    }
    // Full: every glyph moves into a larger texture.
    m_CharacterRects.push_back(info);
    int width = m_Atlas.GetWidth(), height = m_Atlas.GetHeight();
    if (width <= height) width *= 2;
    else height *= 2;
    return RebuildTexture(face, width, height);
}

bool Font::RebuildTexture(FontFace& face, int width, int height) {
    // A failed rebuild left no texture: doubling nothing would never end.
    if (width <= 0 || height <= 0) width = height = GlyphAtlas::kInitialSize;
    const bool hadGlyphs = !m_CharacterRects.empty();
    for (;;) {
        m_Atlas.Reset(width, height);
        bool fits = true;
        for (CharacterInfo& info : m_CharacterRects) {
            if (!PlaceGlyph(face, m_Atlas, info)) {
                fits = false;
                break;
            }
        }
        if (fits) break;
        if (width >= GlyphAtlas::kMaxSize && height >= GlyphAtlas::kMaxSize) {
            // Nothing larger is made: start again empty rather than keep
            // records without pixels.
            ForgetDrawnGlyphs();
            return false;
        }
        if (width <= height) width *= 2;
        else height *= 2;
    }
    if (hadGlyphs) {
        ++m_TextureRebuildCount;
        if (s_TextureRebuilt) s_TextureRebuilt(*this);
    }
    return true;
}

void Font::ForgetDrawnGlyphs() {
    if (!IsDynamic()) return;
    m_CharacterRects.clear();
    m_Atlas.Reset(0, 0);
}

ORVAN_DEFINE_OBJECT_PRODUCE(Font)
