// The glyph texture of a dynamic font: glyphs rasterised on demand, packed
// block by block, and a full texture rebuilt with the glyphs in use, then
// grown.
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"

namespace {

constexpr int kMaxFontTextureSize = 4096;

// Rebuild announcements in progress (text meshes cache text again while a
// rebuild is being announced).
int s_RebuildDepth = 0;

bool s_KeepsGlyphs = true;

uint32_t NextPow2(uint32_t x) {
    uint32_t v = x - 1;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return v + 1;
}

int BlockSizeFor(int width, int current, uint32_t wanted) {
    const uint32_t size = std::max(uint32_t(current), NextPow2(wanted));
    return int(std::min(uint32_t(width), size));
}

int CurrentFrame() {
    const ITimeManager* time = GetTimeManagerInterface();
    return time ? time->GetFrameCount() : 0;
}

Texture2D* AsTexture2D(Texture* texture) {
    return Object::IsDerivedFrom(texture, Texture2D::kClassID) ? static_cast<Texture2D*>(texture) : nullptr;
}

}  // namespace

Font::RebuildHooks& Font::Hooks() {
    static RebuildHooks hooks;
    return hooks;
}

void Font::SetRebuildHooks(const RebuildHooks& hooks) { Hooks() = hooks; }

void Font::SetGlyphKeepingForTesting(bool on) { s_KeepsGlyphs = on; }

bool Font::UsesTextureImage() const { return GetGraphicsCaps().updatesTexturesThroughImage; }

bool Font::UpdatesThroughImage(const Texture2D& texture) const { return UsesTextureImage() || texture.HasMipMap(); }

bool Font::ResetCachedTexture() {
    if (!IsDynamic()) return true;
    m_CoverageWhole = true;
    m_CoverageDirty.clear();
    m_CharacterRects.clear();
    RebuildCharacterTables();

    const int limit = std::min(GetGraphicsCaps().textureSizeLimit, kMaxFontTextureSize);
    if (m_TexWidth > limit || m_TexHeight > limit) {
        ErrorStringObject(
            "Failed to generate dynamic font texture, because all the needed characters do not fit onto a single "
            "texture. Try using less text or a smaller font size.",
            GetInstanceID());
        m_TexWidth = m_TexHeight = limit;
        return false;
    }
    Texture2D* texture = AsTexture2D(m_Texture);
    if (!texture) return false;
    if (m_DeferTextureWork) {
        m_TextureResetPending = true;
        m_PendingGlyphs.clear();
    } else if (!ClearTexture(*texture)) {
        return false;
    }

    m_Packer.Reset();
    m_BlockNumber = 0;
    m_Packer.SetBlockSize(BlockSizeFor(m_TexWidth, m_Packer.GetBlockSize(), 8u * uint32_t(m_FontSize)));
    return true;
}

bool Font::ClearTexture(Texture2D& texture) {
    const bool throughImage = UpdatesThroughImage(texture);
    // A texture given mip maps keeps them at every size it is made again.
    const int mipMaps = texture.HasMipMap() ? kTextureInitMipMaps : 0;
    if (throughImage) texture.SetIsReadable(true);
    else texture.SetIsUnreloadable(true);
    const size_t bytes = size_t(m_TexWidth) * size_t(m_TexHeight);
    bool cleared = false;
    if (texture.GetDataWidth() != m_TexWidth || texture.GetDataHeight() != m_TexHeight || !texture.IsUploaded()) {
        // A new texture is cleared where its data lies, in the one pass that
        // fills its new buffer, and uploaded once, not uploaded and then
        // cleared: a font grown to a large size makes one of megabytes.
        if (!texture.InitTexture(m_TexWidth, m_TexHeight, kTexFormatAlpha8, kTextureInitZeroed | mipMaps, 1)) return false;
        cleared = texture.GetRawImageData() != nullptr;
        texture.ApplyWithMipMaps();
    }

    if (!cleared) {
        std::vector<uint8_t, STLAllocator<uint8_t, kMemTempAlloc>> zeros(bytes, 0);
        if (throughImage) {
            ImageReference image;
            if (texture.GetImageReference(&image))
                image.BlitImage(ImageReference(m_TexWidth, m_TexHeight, m_TexWidth, kTexFormatAlpha8, zeros.data()));
            texture.ApplyWithMipMaps();
        } else if (IsGfxDevicePresent()) {
            GetGfxDevice().UploadTextureSubData2D(texture.GetTextureID(), zeros.data(), int(bytes), 0, 0, 0,
                                                  m_TexWidth, m_TexHeight, kTexFormatAlpha8,
                                                  TextureColorSpace(texture.GetColorSpaceArgument()));
        }
    }
    return true;
}

void Font::FlushDeferredTextureWork() {
    m_DeferTextureWork = false;
    std::vector<PendingGlyph> glyphs;
    glyphs.swap(m_PendingGlyphs);
    Texture2D* texture = AsTexture2D(m_Texture);
    if (!texture) return;
    if (m_TextureResetPending) {
        m_TextureResetPending = false;
        if (!ClearTexture(*texture)) return;
    }
    for (const PendingGlyph& glyph : glyphs)
        UploadGlyphPixels(*texture, glyph.data(), glyph.x, glyph.y, glyph.width, glyph.height);
}

void Font::GrowTexture(int largestSize) {
    if (m_TexWidth < m_TexHeight) m_TexWidth *= 2;
    else m_TexHeight *= 2;
    m_Packer.SetBlockSize(BlockSizeFor(m_TexWidth, m_Packer.GetBlockSize(), 4u * uint32_t(largestSize)));
}

void Font::MarkCoverageDirty(int x, int y, int width, int height) {
    if (m_CoverageWhole || width <= 0 || height <= 0) return;
    // Past a few hundred boxes (a texture filled again at once) the whole
    // chain is cheaper.
    if (m_CoverageDirty.size() >= 512) {
        m_CoverageWhole = true;
        m_CoverageDirty.clear();
        return;
    }
    m_CoverageDirty.push_back({x, y, width, height});
}

void Font::UploadGlyphPixels(Texture2D& texture, const uint8_t* pixels, int x, int y, int width, int height) {
    if (UpdatesThroughImage(texture)) {
        ImageReference image;
        if (!texture.GetImageReference(&image)) return;
        image.ClipImage(x, y, width, height)
            .BlitImage(ImageReference(width, height, width, kTexFormatAlpha8, const_cast<uint8_t*>(pixels)));
        return;
    }
    if (!IsGfxDevicePresent()) return;
    GetGfxDevice().UploadTextureSubData2D(texture.GetTextureID(), pixels, width * height, 0, x, y, width, height,
                                          kTexFormatAlpha8, TextureColorSpace(texture.GetColorSpaceArgument()));
}

bool Font::AddCharacterToTexture(unsigned code, int size, unsigned style) {
    if (!m_KeptGlyphs) {
        RenderedGlyph glyph;
        RenderGlyph(code, size, style | m_DefaultStyle, glyph);
        return AddRenderedGlyph(code, size, style, glyph);
    }
    const auto [entry, drawn] = m_KeptGlyphs->try_emplace({code, size, style});
    KeptGlyph& kept = entry->second;
    if (drawn) {
        RenderGlyph(code, size, style | m_DefaultStyle, kept.glyph);
        if (kept.glyph.pixels) {
            kept.pixels.assign(kept.glyph.pixels, kept.glyph.pixels + size_t(kept.glyph.pitch) * kept.glyph.rows);
            kept.glyph.pixels = kept.pixels.data();
        }
    }
    m_AddingKeptGlyph = true;
    const bool added = AddRenderedGlyph(code, size, style, kept.glyph);
    m_AddingKeptGlyph = false;
    return added;
}

bool Font::AddRenderedGlyph(unsigned code, int size, unsigned style, const RenderedGlyph& glyph) {
    unsigned width = glyph.width, rows = glyph.rows, pitch = glyph.pitch;
    const uint8_t* pixels = glyph.pixels;
    std::vector<uint8_t, STLAllocator<uint8_t, kMemTempAlloc>> buffer;
    bool flipped = false;
    if (width > rows) {
        // Stored turned a quarter: rows columns wide, width rows tall.
        if (pixels) {
            buffer.resize(size_t(rows) * size_t(width));
            for (unsigned r = 0; r < width; ++r)
                for (unsigned c = 0; c < rows; ++c)
                    buffer[size_t(r) * rows + c] = pixels[size_t(rows - 1 - c) * pitch + (width - 1 - r)];
            pixels = buffer.data();
        }
        std::swap(width, rows);
        pitch = width;
        flipped = true;
    } else if (pitch > width) {
        if (pixels) {
            buffer.resize(size_t(width) * size_t(rows));
            for (unsigned r = 0; r < rows; ++r)
                std::memcpy(buffer.data() + size_t(r) * width, pixels + size_t(r) * pitch, width);
            pixels = buffer.data();
        }
        pitch = width;
    }

    const int padding = m_CharacterPadding;
    const Rectf vert(glyph.vert.x - float(padding), glyph.vert.y + float(padding), glyph.vert.width + 2.f * float(padding),
                     glyph.vert.height - 2.f * float(padding));
    const int boxWidth = int(width) + m_CharacterSpacing + 2 * padding;
    const int boxHeight = int(rows) + m_CharacterSpacing + 2 * padding;

    const int block = m_Packer.GetBlockSize();
    if (block <= 0) return false;
    int x = 0, y = 0;
    while (!m_Packer.Place(boxWidth, boxHeight, x, y)) {
        if (m_BlockNumber + 1 >= (m_TexHeight / block) * (m_TexWidth / block)) return false;
        ++m_BlockNumber;
        m_Packer.Reset();
    }
    const int offset = m_BlockNumber * block;
    const int tx = x + offset % m_TexWidth;
    const int ty = y + block * (offset / m_TexWidth);

    if (pixels) {
        if (Texture2D* texture = AsTexture2D(m_Texture)) {
            // A kept glyph's own pixels last until the call's uploads are done.
            if (m_DeferTextureWork && m_AddingKeptGlyph && buffer.empty())
                m_PendingGlyphs.push_back({tx + padding, ty + padding, int(pitch), int(rows), {}, pixels});
            else if (m_DeferTextureWork)
                m_PendingGlyphs.push_back({tx + padding, ty + padding, int(pitch), int(rows),
                                           std::vector<uint8_t>(pixels, pixels + size_t(pitch) * rows)});
            else
                UploadGlyphPixels(*texture, pixels, tx + padding, ty + padding, int(pitch), int(rows));
            m_TextureDirty = true;
            MarkCoverageDirty(tx + padding, ty + padding, int(pitch), int(rows));
        }
    }

    const float texWidth = float(m_TexWidth), texHeight = float(m_TexHeight);
    CharacterInfo info;
    info.index = code - unsigned(m_AsciiStartOffset);
    info.uv = Rectf(float(tx) / texWidth, float(ty + int(rows) + 2 * padding) / texHeight,
                    float(int(width) + 2 * padding) / texWidth, -float(int(rows) + 2 * padding) / texHeight);
    info.vert = vert;
    info.width = glyph.advance;
    info.size = size == m_FontSize ? 0 : size;
    info.style = int(style);
    info.lastUsedFrame = CurrentFrame();
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    AddCharacterInfo(info);
    return true;
}

void Font::CollectUsedCharacters(std::vector<uint16_t>& text, std::vector<int>& sizes, std::vector<int>& styles) const {
    const int frame = CurrentFrame();
    sizes.assign(text.size(), -1);
    styles.assign(text.size(), -1);
    for (const CharacterInfo& info : m_CharacterRects) {
        if (info.lastUsedFrame != frame) continue;
        text.push_back(uint16_t(info.index));
        sizes.push_back(info.size);
        styles.push_back(info.style);
    }
}

bool Font::CacheFontForText(const uint16_t* characters, int length, int size, unsigned style,
                            const std::vector<TextFormatChange>& changes) {
    if (!IsDynamic()) return true;
    if (!AsTexture2D(m_Texture) && !ResetCachedTexture()) return false;

    std::vector<uint16_t> text(characters, characters + std::max(length, 0));
    std::vector<int> sizes, styles;
    bool haveArrays = false, rebuilt = false;
    int largest = 0;
    m_TextureDirty = false;
    m_DeferTextureWork = true;
    // Declared before the flush below: the pending uploads read its pixels.
    KeptGlyphs kept;
    struct FlushOnExit {
        Font& font;
        KeptGlyphs* outer;
        ~FlushOnExit() {
            font.FlushDeferredTextureWork();
            font.m_KeptGlyphs = outer;
        }
    } flush{*this, m_KeptGlyphs};
    if (s_KeepsGlyphs) m_KeptGlyphs = &kept;
    for (bool pass = true; pass;) {
        pass = false;
        TextFormatStack stack(style, 0xffffffffu, size);
        size_t change = 0;
        const int count = int(text.size());
        for (int e = 0; e < count; ++e) {
            while (change < changes.size() && changes[change].position <= e) {
                stack.Apply(changes[change]);
                e += changes[change].skipLength;
                ++change;
            }
            if (e >= count) break;
            int glyphSize = stack.Top().size;
            unsigned glyphStyle = stack.Top().style;
            if (haveArrays && sizes[size_t(e)] != -1) {
                glyphSize = sizes[size_t(e)];
                glyphStyle = unsigned(styles[size_t(e)]);
            }
            if (glyphSize == 0) glyphSize = m_FontSize;
            largest = std::max(largest, glyphSize);
            const unsigned code = text[size_t(e)];
            if (code < 32 || HasCharacterInTexture(code, glyphSize, glyphStyle)) continue;
            if (AddCharacterToTexture(code, glyphSize, glyphStyle)) continue;
            // Full: rebuild with what this frame uses, then larger.
            if (haveArrays) {
                GrowTexture(largest);
            } else {
                CollectUsedCharacters(text, sizes, styles);
                haveArrays = true;
            }
            rebuilt = true;
            if (!ResetCachedTexture()) return false;
            pass = true;
            break;
        }
    }

    FlushDeferredTextureWork();
    if (m_TextureDirty)
        if (Texture2D* texture = AsTexture2D(m_Texture); texture && UpdatesThroughImage(*texture)) {
            if (texture->HasMipMap() && texture->GetTextureFormat() == kTexFormatAlpha8 && texture->GetRawImageData()) {
                // Only the levels over the glyphs added since the last time
                // are made again (a large font's texture is megabytes).
                uint8_t* data = texture->GetRawImageData();
                const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
                if (m_CoverageWhole)
                    CreateCoverageMipMap(data, width, height);
                else
                    for (const std::array<int, 4>& box : m_CoverageDirty)
                        UpdateCoverageMipMap(data, width, height, box[0], box[1], box[2], box[3]);
                m_CoverageWhole = false;
                m_CoverageDirty.clear();
                texture->ApplyWithoutMipMaps();  // the levels as just made
            } else {
                texture->ApplyWithMipMaps();
            }
        }
    m_TextureDirty = false;

    if (rebuilt) {
        ++s_RebuildDepth;
        if (Hooks().discardTextLayouts) Hooks().discardTextLayouts();
        if (Hooks().refreshTextMeshes) Hooks().refreshTextMeshes();
        --s_RebuildDepth;
        if (s_RebuildDepth == 0) InvokeTextureRebuiltCallback();
    }
    return true;
}

void Font::InvokeTextureRebuiltCallback() {
    if (Hooks().textureRebuilt) Hooks().textureRebuilt(*this);
}
