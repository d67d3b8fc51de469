#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/GlyphPacker.h"
#include "Runtime/Text/TextFormat.h"

// Names the material class in the data; the material class itself lives
// with the shaders.
struct FontMaterialReference {
    static constexpr int kClassID = 21;
    static constexpr const char* kClassName = "Material";
};

// One glyph of a font: where it lies in the texture and how it sits on the
// line. Size, style and the last frame it was used are kept at run time only.
struct CharacterInfo {
    unsigned int index = 0xffffffffu;  // code minus the font's start offset; all bits set = not set
    Rectf uv;                          // in the texture
    Rectf vert;                        // pixels from the pen position; y up, height negative
    float width = 0.f;                 // the advance
    int size = 0;                      // 0 = the font's own size
    int style = 0;
    int lastUsedFrame = 0;
    bool flipped = false;  // stored rotated in the texture

    static const char* GetTypeString() { return "CharacterInfo"; }
    static constexpr size_t kMinSerializedByteSize = 40;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

// A font asset (class 128): either static, with its glyphs already in its
// texture, or dynamic (conversion mode -2), drawing glyphs with FreeType from
// its own font data, its fallback fonts and the host's fonts into its
// single-channel texture when a text asks for them.
class Font : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Font, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr int kDynamicFont = -2;
    enum Style { kStyleNormal = 0, kStyleBold = 1, kStyleItalic = 2, kStyleBoldAndItalic = 3 };

    template <class T>
    using FontVector = std::vector<T, STLAllocator<T, kMemFont>>;
    using CharacterInfos = FontVector<CharacterInfo>;
    using FontData = FontVector<char>;
    using FontNames = FontVector<EngineString>;
    using FallbackFonts = FontVector<PPtr<Font>>;
    using KerningValues = std::map<std::pair<uint16_t, uint16_t>, float, std::less<std::pair<uint16_t, uint16_t>>,
                                   STLAllocator<std::pair<const std::pair<uint16_t, uint16_t>, float>, kMemFont>>;

    // What a rebuilt texture tells the rest of the engine: every glyph
    // moved. Filled by the text layout, the text meshes and the script
    // bridge; each may stay null.
    struct RebuildHooks {
        void (*discardTextLayouts)() = nullptr;
        void (*refreshTextMeshes)() = nullptr;
        // Calls the script's Font.InvokeTextureRebuilt_Internal with the font.
        void (*textureRebuilt)(Font& font) = nullptr;
    };
    static void SetRebuildHooks(const RebuildHooks& hooks);
    // The installed hooks, for a module that fills one of them.
    static const RebuildHooks& GetRebuildHooks() { return Hooks(); }

    static void InitializeClass();
    static void CleanupClass();

    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;

    void Reset() override;
    void OnAfterLoad(int mode) override;

    // --- Fields
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int mode) { m_ConvertCase = mode; }
    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int offset) { m_AsciiStartOffset = offset; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float kerning) { m_Kerning = kerning; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    // Scaled to a size; unscaled for size 0 or a font of size 0.
    float GetLineSpacing(int size) const;
    float GetSizeForLineSpacing(float spacing) const;
    int GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int spacing) { m_CharacterSpacing = spacing; }
    int GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int padding) { m_CharacterPadding = padding; }
    unsigned GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(unsigned style) { m_DefaultStyle = style; }
    int GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int mode) { m_FontRenderingMode = mode; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float scale) { m_PixelScale = scale; }
    PPtr<Texture> GetTexture() const { return m_Texture; }
    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }
    PPtr<FontMaterialReference> GetMaterial() const { return m_DefaultMaterial; }
    void SetMaterial(PPtr<FontMaterialReference> material) { m_DefaultMaterial = material; }
    const FontNames& GetFontNames() const { return m_FontNames; }
    void SetFontNames(const FontNames& names) { m_FontNames = names; }
    const FallbackFonts& GetFallbackFonts() const { return m_FallbackFonts; }
    void SetFallbackFonts(const FallbackFonts& fonts) { m_FallbackFonts = fonts; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    void SetKerningValues(const KerningValues& values) { m_KerningValues = values; }
    const CharacterInfos& GetCharacterInfos() const { return m_CharacterRects; }
    void SetCharacterInfos(const CharacterInfos& infos) { m_CharacterRects = infos; }
    const FontData& GetFontData() const { return m_FontData; }
    // Replaces the data; the faces opened over the old bytes are closed.
    void SetFontData(const FontData& data);

    // --- Characters
    // The code with the case conversion and the start offset applied.
    unsigned ToCharacterIndex(unsigned code) const;
    bool HasCharacterInTexture(unsigned code, int size = 0, unsigned style = kStyleNormal);
    // False (and zero rectangles) for a glyph the tables lack.
    bool GetCharacterRenderInfo(unsigned code, int size, unsigned style, Rectf& uv, Rectf& vert, bool& flipped);
    // The advance times the kerning; 0 for a glyph the tables lack.
    float GetCharacterWidth(unsigned code, int size = 0, unsigned style = kStyleNormal);
    // A dynamic font has every code above 31.
    bool HasCharacter(unsigned code);
    // Both lookup tables again from the character records.
    void RebuildCharacterTables();
    void AddCharacterInfo(const CharacterInfo& info);

    // --- Faces (dynamic fonts)
    // Registers the faces of the font data.
    void LoadFontFromMemory();
    FontFaceCache& GetFaceCache() { return m_FaceCache; }
    // Rasterises one character at a size (0 = the own size) and style; false
    // when no face draws it.
    bool RenderGlyph(unsigned code, int size, unsigned style, RenderedGlyph& glyph);

    // --- The dynamic texture
    // Puts every character of the text into the texture at the sizes and
    // styles its tags ask for, rebuilding and growing the texture when it
    // is full; false when they do not all fit.
    bool CacheFontForText(const uint16_t* characters, int length, int size, unsigned style,
                          const std::vector<TextFormatChange>& changes);
    bool RequestCharactersInTexture(const uint16_t* characters, int length, int size = 0,
                                    unsigned style = kStyleNormal) {
        return CacheFontForText(characters, length, size, style, {});
    }
    // Empties the glyphs and clears the texture at the current size.
    bool ResetCachedTexture();
    bool AddCharacterToTexture(unsigned code, int size, unsigned style);
    // Packs a rasterised glyph and records it (the part of adding a
    // character after the rasteriser).
    bool AddRenderedGlyph(unsigned code, int size, unsigned style, const RenderedGlyph& glyph);
    void GrowTexture(int largestSize);
    int GetTextureWidth() const { return m_TexWidth; }
    int GetTextureHeight() const { return m_TexHeight; }
    int GetBlockSize() const { return m_Packer.GetBlockSize(); }
    int GetBlockNumber() const { return m_BlockNumber; }
    // Off: a caching call draws a glyph again at each of its repackings, as
    // it did before it kept them (the tests compare the two).
    static void SetGlyphKeepingForTesting(bool on);

private:
    static RebuildHooks& Hooks();
    void NormalizeSizeAndStyle(int& size, unsigned& style) const;
    // Null when the tables lack it.
    CharacterInfo* FindCharacter(unsigned index, int size, unsigned style);
    void CollectUsedCharacters(std::vector<uint16_t>& text, std::vector<int>& sizes, std::vector<int>& styles) const;
    bool UsesTextureImage() const;
    // Whether the glyphs go through the texture's own image, uploaded whole:
    // on devices that update textures that way, and for a texture with mip
    // maps (text drawn smaller than its glyphs were drawn), whose smaller
    // levels are made again from the image after the glyphs change.
    bool UpdatesThroughImage(const class Texture2D& texture) const;
    void MarkCoverageDirty(int x, int y, int width, int height);
    void UploadGlyphPixels(class Texture2D& texture, const uint8_t* pixels, int x, int y, int width, int height);
    // The texture's storage at the current size, cleared (and uploaded once).
    bool ClearTexture(class Texture2D& texture);
    // What a caching call put off: the clear of the texture at its last size
    // and the glyphs placed since, uploaded in order.
    void FlushDeferredTextureWork();
    void InvokeTextureRebuiltCallback();

    int m_AsciiStartOffset = 0;
    float m_Kerning = 1.f;
    float m_LineSpacing = 0.1f;
    int m_CharacterSpacing = 1;
    int m_CharacterPadding = 0;
    int m_ConvertCase = 0;
    PPtr<FontMaterialReference> m_DefaultMaterial;
    CharacterInfos m_CharacterRects;
    PPtr<Texture> m_Texture;
    KerningValues m_KerningValues;
    float m_PixelScale = 0.1f;
    FontData m_FontData;
    int m_FontSize = 0;
    float m_Ascent = 0.f;
    unsigned m_DefaultStyle = 0;
    FontNames m_FontNames;
    FallbackFonts m_FallbackFonts;
    int m_FontRenderingMode = 0;

    // Run-time tables and faces.
    CharacterInfos m_DirectTable;  // 256 records at the own size and style 0
    CharacterInfos m_SortedTable;  // the rest, by (index, size, style)
    FontFaceCache m_FaceCache;

    // The dynamic texture.
    int m_TexWidth = 256;
    int m_TexHeight = 256;
    int m_BlockNumber = 0;
    GlyphPacker m_Packer;
    bool m_TextureDirty = false;
    // The glyph boxes of level 0 written since the coverage levels were last
    // made (x, y, width, height), or all of it once the texture was cleared.
    std::vector<std::array<int, 4>> m_CoverageDirty;
    bool m_CoverageWhole = true;
    // While a caching call places glyphs, rebuilds only reset the packing:
    // the texture is cleared at the size the call ends with, and the glyphs
    // that stayed placed are uploaded then (a font growing to a large size
    // otherwise made, cleared and uploaded a texture at every size on the way).
    struct PendingGlyph {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<uint8_t> pixels;
        // The pixels of a glyph the call keeps, in place of a copy.
        const uint8_t* kept = nullptr;
        const uint8_t* data() const { return kept ? kept : pixels.data(); }
    };
    // A caching call draws each glyph (code, size, style) once: its
    // repackings place the same glyphs again, taken from here, and its
    // pending uploads point at these pixels until the call ends.
    struct KeptGlyph {
        RenderedGlyph glyph;
        std::vector<uint8_t> pixels;
    };
    using KeptGlyphs = std::map<std::tuple<unsigned, int, unsigned>, KeptGlyph>;
    KeptGlyphs* m_KeptGlyphs = nullptr;
    bool m_AddingKeptGlyph = false;
    bool m_DeferTextureWork = false;
    bool m_TextureResetPending = false;
    std::vector<PendingGlyph> m_PendingGlyphs;
};
