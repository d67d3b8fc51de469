#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Text/GlyphAtlas.h"

class FontFace;

// Names the material class in the data; the material class itself lives
// with the shaders.
struct FontMaterialReference {
    static constexpr int kClassID = 21;
    static constexpr const char* kClassName = "Material";
};

// One glyph of the font texture.
struct CharacterInfo {
    unsigned int index = 0;  // the UTF-16 character
    Rectf uv;                // in the texture, 0..1, from its top left
    Rectf vert;              // pixels from the pen position on the baseline; y up, height negative
    float width = 0.f;       // the advance
    int size = 0;            // the pixel size it was drawn at (a static font's own size)
    int style = 0;
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    static constexpr size_t kMinSerializedByteSize = 48;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(size, "size");
        transfer.Transfer(style, "style");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

// A font asset (class 128): either static, with its glyphs already in its
// texture, or dynamic (conversion mode -2), drawing glyphs from its own font
// data into its texture when a text asks for them.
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
    using KerningValues = std::map<std::pair<uint16_t, uint16_t>, float, std::less<std::pair<uint16_t, uint16_t>>,
                                   STLAllocator<std::pair<const std::pair<uint16_t, uint16_t>, float>, kMemFont>>;
    // Called after a dynamic font's texture was rebuilt (every glyph moved):
    // cached text layouts are then stale.
    using TextureRebuiltCallback = void (*)(Font& font);

    static void InitializeClass();
    static void CleanupClass();
    static void SetTextureRebuiltCallback(TextureRebuiltCallback callback);

    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;

    // A dynamic font without stored metrics takes them from its font data.
    void OnAfterLoad(int mode) override;

    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int mode) { m_ConvertCase = mode; }
    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }
    float GetAscent() const { return m_Ascent; }
    // At the font's own size.
    float GetLineSpacing() const { return m_LineSpacing; }
    // Scaled to a size; the own line spacing for size 0.
    float GetLineSpacing(int size) const;
    float GetPixelScale() const { return m_PixelScale; }
    PPtr<Texture> GetTexture() const { return m_Texture; }
    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }
    PPtr<FontMaterialReference> GetMaterial() const { return m_DefaultMaterial; }
    void SetMaterial(PPtr<FontMaterialReference> material) { m_DefaultMaterial = material; }
    const FontNames& GetFontNames() const { return m_FontNames; }
    void SetFontNames(const FontNames& names) { m_FontNames = names; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    const CharacterInfos& GetCharacterInfos() const { return m_CharacterRects; }
    // A static font's glyphs, already in its texture.
    void SetCharacterInfos(const CharacterInfos& infos) { m_CharacterRects = infos; }
    const FontData& GetFontData() const { return m_FontData; }
    // Replaces the data the glyphs are drawn from; forgets drawn glyphs.
    void SetFontData(const FontData& data);

    // Dynamic fonts ask their font data, static ones their texture.
    bool HasCharacter(char16_t character, int size = 0, int style = kStyleNormal);
    bool HasCharacterInTexture(char16_t character, int size = 0, int style = kStyleNormal);
    // The glyph's rectangles; all zero and false when it is not in the
    // texture.
    bool GetCharacterRenderInfo(char16_t character, int size, int style, Rectf& uv, Rectf& vert, bool& flipped);
    // The advance; 0 when the glyph is not in the texture.
    float GetCharacterWidth(char16_t character, int size = 0, int style = kStyleNormal);
    // A dynamic font draws the glyphs its texture lacks (rebuilding the
    // texture larger when it is full); other fonts have nothing to do.
    // False when a dynamic font cannot draw from its data.
    bool RequestCharactersInTexture(const char16_t* characters, int count, int size = 0, int style = kStyleNormal);

    // A dynamic font's texture pixels (empty before the first request).
    const GlyphAtlas& GetGlyphAtlas() const { return m_Atlas; }
    int GetTextureRebuildCount() const { return m_TextureRebuildCount; }

private:
    // Size 0 means the own size; a static font given another size or style
    // logs and falls back to its own.
    void ResolveSizeAndStyle(int& size, int& style) const;
    const CharacterInfo* FindCharacter(char16_t character, int size, int style) const;
    FontFace* GetFace();
    bool AddGlyph(FontFace& face, unsigned int character, int size, int style);
    bool RebuildTexture(FontFace& face, int width, int height);
    void ForgetDrawnGlyphs();

    float m_LineSpacing = 0.f;
    PPtr<FontMaterialReference> m_DefaultMaterial;
    int m_FontSize = 16;
    PPtr<Texture> m_Texture;
    float m_PixelScale = 1.f;
    int m_ConvertCase = 0;
    CharacterInfos m_CharacterRects;
    KerningValues m_KerningValues;
    FontData m_FontData;
    float m_Ascent = 0.f;
    FontNames m_FontNames;

    std::unique_ptr<FontFace> m_Face;
    bool m_FaceTried = false;
    GlyphAtlas m_Atlas;
    int m_TextureRebuildCount = 0;
};
