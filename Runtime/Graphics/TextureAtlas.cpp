#include "Runtime/Graphics/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ETCDecoding.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Texture2D.h"

namespace {

constexpr int kMaxShrinkRounds = 100;

int AtlasSideFor(int x) {
    int p = 1;
    while (p < x && p < (1 << 30)) p <<= 1;
    return p;
}

// Block mode: 0 none, 1 DXT1, 2 DXT5.
enum { kBlockNone = 0, kBlockDXT1 = 1, kBlockDXT5 = 2 };

struct Packed {
    Texture2D* texture = nullptr;
    int width = 0, height = 0;
    AtlasNode* node = nullptr;
};

int ReduceSide(int side, int maxSize, bool& reduced) {
    if (side <= maxSize || side < 5) return side;
    reduced = true;
    for (;;) {
        const int before = side;
        side /= 2;
        if (side <= maxSize || before <= 9) return side;
    }
}

void CopyBlocks(const Packed& packed, Texture2D& atlas, int blockBytes) {
    Texture2D& source = *packed.texture;
    if (!source.GetRawImageData()) {
        ErrorString(Format("Could not read texture data for texture '%s'. Make sure that Read/Write access is enabled "
                           "in the texture importer advanced settings\n",
                           source.GetName()));
        return;
    }
    const TextureFormat sourceFormat = source.GetTextureFormat(), atlasFormat = atlas.GetTextureFormat();
    const int levels = std::min(source.CountDataMipmaps(), atlas.CountDataMipmaps());
    int x = int(packed.node->x), y = int(packed.node->y);
    int nodeWidth = int(packed.node->width), nodeHeight = int(packed.node->height);
    int sourceWidth = source.GetDataWidth(), sourceHeight = source.GetDataHeight();
    int atlasWidth = atlas.GetDataWidth(), atlasHeight = atlas.GetDataHeight();
    const uint8_t* from = source.GetRawImageData();
    uint8_t* to = atlas.GetRawImageData();
    for (int level = 0; level < levels; ++level) {
        uint8_t* destination = to + size_t((y / 4) * (atlasWidth / 4) + x / 4) * size_t(blockBytes);
        // The rows below the placement, so a copy never runs past the level.
        const int rowsLeft = atlasHeight - (y / 4) * 4;
        if (sourceFormat == atlasFormat)
            CopyBlocksPadded(atlasFormat, from, sourceWidth, sourceHeight, destination, atlasWidth,
                             std::min(sourceHeight, rowsLeft), false);
        else if (sourceFormat == kTexFormatDXT1 && atlasFormat == kTexFormatDXT5)
            WidenDXT1Blocks(from, sourceWidth, std::min(sourceHeight, rowsLeft), destination, atlasWidth);
        x /= 2;
        y /= 2;
        if (x % 4 != 0 || y % 4 != 0 || nodeWidth < 8 || nodeHeight < 8) break;
        nodeWidth /= 2;
        nodeHeight /= 2;
        from += CalculateImageSize(sourceWidth, sourceHeight, sourceFormat);
        to += CalculateImageSize(atlasWidth, atlasHeight, atlasFormat);
        sourceWidth = std::max(sourceWidth / 2, 4);
        sourceHeight = std::max(sourceHeight / 2, 4);
        atlasWidth = std::max(atlasWidth / 2, 4);
        atlasHeight = std::max(atlasHeight / 2, 4);
    }
}

void CopyPixels(const Packed& packed, Texture2D& atlas, int padding) {
    Texture2D& source = *packed.texture;
    const int levels = std::min(atlas.CountDataMipmaps(), source.CountDataMipmaps());
    int x = int(packed.node->x), y = int(packed.node->y);
    int targetWidth = std::min(std::max(int(packed.node->width) - padding, 1), packed.width);
    int targetHeight = std::min(std::max(int(packed.node->height) - padding, 1), packed.height);
    int sourceWidth = source.GetDataWidth(), sourceHeight = source.GetDataHeight();
    for (int level = 0; level < levels; ++level) {
        ImageReference atlasLevel;
        if (atlas.GetImageReference(&atlasLevel, 0, level)) {
            ImageReference target = atlasLevel.ClipImage(x, y, targetWidth, targetHeight);
            auto blit = [&](const ImageReference& from) {
                const bool same = from.GetWidth() == target.GetWidth() && from.GetHeight() == target.GetHeight();
                target.BlitImage(from, same ? kBlitCopy : kBlitBilinear);
            };
            ImageReference sourceLevel;
            if (source.GetImageReference(&sourceLevel, 0, level)) {
                blit(sourceLevel);
            } else {
                Image decoded(sourceWidth, sourceHeight, kTexFormatRGBA32);
                // A source that cannot be read leaves its rectangle cleared.
                if (!decoded.IsEmpty() && source.ExtractImage(&decoded)) blit(decoded);
            }
        }
        x /= 2;
        y /= 2;
        targetWidth /= 2;
        targetHeight /= 2;
        sourceWidth = std::max(sourceWidth / 2, 1);
        sourceHeight = std::max(sourceHeight / 2, 1);
    }
}

}  // namespace

void AtlasNode::FreeChildren() {
    delete left;
    delete right;
    left = right = nullptr;
}

void AtlasNode::Reset(float inX, float inY, float inWidth, float inHeight) {
    FreeChildren();
    occupied = false;
    x = inX;
    y = inY;
    width = inWidth;
    height = inHeight;
}

AtlasNode* AtlasNode::Insert(bool blockMode, int w, int h, int padding) {
    if (left) {
        if (AtlasNode* placed = left->Insert(blockMode, w, h, padding)) return placed;
        return right->Insert(blockMode, w, h, padding);
    }
    if (occupied || width - float(padding) + 0.5f < float(w) || height - float(padding) + 0.5f < float(h))
        return nullptr;
    const float dw = width - float(w), dh = height - float(h);
    if ((dw <= float(2 * padding) && dh <= float(2 * padding)) || (blockMode && dw < 4.f && dh < 4.f)) {
        occupied = true;
        return this;
    }
    auto step = [blockMode](int size) { return blockMode ? (size + 3) / 4 * 4 : size; };
    if (dw > dh) {
        const float s = float(step(w + padding));
        left = new AtlasNode(x, y, float(w + padding), height);
        right = new AtlasNode(x + s, y, x + width - (x + s), height);
    } else {
        const float s = float(step(h + padding));
        left = new AtlasNode(x, y, width, float(h + padding));
        right = new AtlasNode(x, y + s, width, y + height - (y + s));
    }
    return left->Insert(blockMode, w, h, padding);
}

bool PackTexturesInternal(Texture2D& atlas, int maxSize, int count, Texture2D* const* textures, Rectf* rects,
                          int padding, int initFlags) {
    maxSize = std::max(maxSize, 8);
    std::vector<Packed> packed(size_t(std::max(count, 0)));
    bool allFourBit = true, anyMipMaps = false, anyWithoutMipMaps = false;
    int blockMode = kBlockDXT1;
    for (int i = 0; i < count; ++i) {
        Packed& p = packed[size_t(i)];
        p.texture = textures[i];
        bool reduced = false;
        p.width = ReduceSide(p.texture->GetDataWidth(), maxSize, reduced);
        p.height = ReduceSide(p.texture->GetDataHeight(), maxSize, reduced);
        const TextureFormat format = p.texture->GetTextureFormat();
        allFourBit = allFourBit && (format == kTexFormatARGB16 || format == kTexFormatRGBA16);
        (p.texture->HasMipMap() ? anyMipMaps : anyWithoutMipMaps) = true;
        if (reduced || (format != kTexFormatDXT1 && format != kTexFormatDXT5))
            blockMode = kBlockNone;
        else if (format == kTexFormatDXT5 && blockMode == kBlockDXT1)
            blockMode = kBlockDXT5;
    }
    const bool atlasMipMaps = anyMipMaps;
    if (anyMipMaps && anyWithoutMipMaps) blockMode = kBlockNone;

    std::vector<int> order(packed.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return int64_t(packed[size_t(a)].width) * packed[size_t(a)].height >
               int64_t(packed[size_t(b)].width) * packed[size_t(b)].height;
    });
    int64_t total = 0;
    for (const Packed& p : packed) total += int64_t(p.width) * p.height;
    int width = std::min(maxSize, AtlasSideFor(int(std::sqrt(double(total)))));
    int height = std::min(maxSize, AtlasSideFor(int(total / std::max(width, 1))));

    AtlasNode root;
    for (int attempts = 0;;) {
        root.Reset(0.f, 0.f, float(width), float(height));
        bool allPlaced = true;
        for (int index : order) {
            Packed& p = packed[size_t(index)];
            p.node = root.Insert(blockMode != kBlockNone, p.width, p.height, padding);
            if (!p.node) {
                allPlaced = false;
                break;
            }
        }
        if (allPlaced) break;
        if (width == maxSize && height == maxSize) {
            for (Packed& p : packed)
                if (p.width >= 5 && p.height >= 5) {
                    p.width = p.width * 3 / 4;
                    p.height = p.height * 3 / 4;
                }
            blockMode = kBlockNone;
            ++attempts;
        } else if (width == maxSize) {
            height = std::min(height * 2, maxSize);
        } else if (height == maxSize) {
            width = std::min(width * 2, maxSize);
        } else if (width < height) {
            width = std::min(width * 2, maxSize);
        } else {
            height = std::min(height * 2, maxSize);
        }
        if (attempts >= kMaxShrinkRounds) return false;
    }

    for (int i = 0; i < count; ++i) {
        const Packed& p = packed[size_t(i)];
        const float W = float(width), H = float(height), x = p.node->x, y = p.node->y;
        rects[i] = Rectf(x / W, y / H, (float(p.width) + x) / W - x / W, (float(p.height) + y) / H - y / H);
    }

    // Uncompressed atlases are RGBA32, which every device takes as it is.
    TextureFormat format = kTexFormatRGBA32;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (blockMode == kBlockDXT1)
        format = kTexFormatDXT1;
    else if (blockMode == kBlockDXT5)
        format = kTexFormatDXT5;
    else if (allFourBit && caps.supportsTextureFormat[kTexFormatARGB16])
        format = kTexFormatARGB16;
    else if (allFourBit && caps.supportsTextureFormat[kTexFormatRGBA16])
        format = kTexFormatRGBA16;
    if (!atlas.InitTexture(width, height, format, initFlags | (atlasMipMaps ? kTextureInitMipMaps : 0), 1))
        return false;
    if (!atlas.GetRawImageData()) return false;
    std::memset(atlas.GetRawImageData(), 0, size_t(atlas.GetCompleteImageSize()));

    for (int index : order) {
        const Packed& p = packed[size_t(index)];
        if (blockMode != kBlockNone)
            CopyBlocks(p, atlas, format == kTexFormatDXT1 ? 8 : 16);
        else
            CopyPixels(p, atlas, padding);
    }
    return true;
}

bool Texture2D::PackTextures(Texture2D& atlas, int maxAtlasSize, int count, Texture2D* const* textures, Rectf* rects,
                             int padding, bool upload, bool makeNoLongerReadable) {
    const int maxSize = std::min(maxAtlasSize, GetGraphicsCaps().textureSizeLimit);
    std::vector<Texture2D*> distinct;
    std::vector<int> indices(size_t(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i) {
        Texture2D* texture = textures[i];
        if (!texture) {
            rects[i] = Rectf(0.f, 0.f, 0.f, 0.f);
            continue;
        }
        const auto seen = std::find(distinct.begin(), distinct.end(), texture);
        indices[size_t(i)] = int(seen - distinct.begin());
        if (seen == distinct.end()) distinct.push_back(texture);
    }
    if (!distinct.empty()) {
        std::vector<Rectf> packed(distinct.size());
        if (!PackTexturesInternal(atlas, maxSize, int(distinct.size()), distinct.data(), packed.data(), padding,
                                  upload ? 0 : kTextureInitKeepOldData))
            return false;
        for (int i = 0; i < count; ++i)
            if (indices[size_t(i)] >= 0) rects[i] = packed[size_t(indices[size_t(i)])];
    }
    if (!upload) return true;
    if (!IsAnyCompressedTextureFormat(atlas.GetTextureFormat())) atlas.RebuildMipMap();
    if (makeNoLongerReadable) {
        atlas.SetIsReadable(false);
        atlas.SetIsUnreloadable(true);
    }
    atlas.OnAfterLoad(kAfterLoadDefault);
    return true;
}
