#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "Platform/Numeric/SaturatingCast.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Terrain/TerrainData.h"

namespace {

constexpr int kAfterLoadThreadedRan = 2;
constexpr int kRuntimeHideFlags = 13;
constexpr int kWrapClamp = 1;

// One layer's tiling sample at base-map resolution: 16.16 positions that
// step and wrap by masks.
struct LayerSampler {
    std::vector<uint32_t> pixels;
    // The sample words: the texture's own level 0 when it is held as RGBA32
    // words already, otherwise `pixels`.
    const uint32_t* data = nullptr;
    uint32_t width = 1;
    uint32_t maskX = 0, maskY = 0;
    uint32_t stepX = 0, stepY = 0;
    uint32_t offsetX = 0;
    uint32_t x = 0, y = 0;
};

// The base map may be computed on the loading thread: references resolve
// through the lookup that is safe there too.
Texture2D* ResolveTexture(const PPtr<Texture2D>& reference) {
    Object* object = LookupObjectFromAnyThread(reference.GetInstanceID());
    return Object::IsDerivedFrom(object, kClassTexture2D) ? static_cast<Texture2D*>(object) : nullptr;
}

uint8_t ToByte(float channel) {
    const float clamped = std::min(std::max(channel, 0.0f), 1.0f);
    return uint8_t(clamped * 255.0f + 0.5f);
}

// The sample of one layer (step 3.3 of the blend).
void PrepareSampler(LayerSampler& sampler, const SplatPrototype& layer, int index, int resolution,
                    const Vector3f& size, int ownerID) {
    // Samplers are reused across computations: everything starts over.
    sampler.data = nullptr;
    sampler.width = 1;
    sampler.maskX = sampler.maskY = sampler.stepX = sampler.stepY = sampler.offsetX = sampler.x = sampler.y = 0;
    Texture2D* texture = ResolveTexture(layer.texture);
    if (!texture) {
        char message[64];
        std::snprintf(message, sizeof(message), "Terrain splat %d is null.", index);
        ErrorStringObject(message, ownerID);
        sampler.pixels.assign(1, 0xFFFFFFFFu);
        sampler.data = sampler.pixels.data();
        return;
    }
    const int w0 = texture->GetDataWidth(), h0 = texture->GetDataHeight();
    const double tilesX = double(size.x) / double(layer.tileSize.x);
    const double tilesY = double(size.z) / double(layer.tileSize.y);
    const int64_t bx = std::max<int64_t>(1, SaturatingFloatToInt(double(resolution) / tilesX));
    const int64_t by = std::max<int64_t>(1, SaturatingFloatToInt(double(resolution) / tilesY));
    const int64_t ratio = (int64_t(w0) * int64_t(h0)) / (bx * by);
    int mip = SaturatingFloatToInt(std::log2(double(ratio)) * 0.5);
    mip = mip < 0 ? 0 : std::min(mip, std::max(texture->CountDataMipmaps(), 1) - 1);

    const TextureFormat format = texture->GetTextureFormat();
    const int block = IsAnyCompressedTextureFormat(format) ? GetTextureFormatMinimumDecodeSize(format) : 1;
    const int levelW = std::max(w0 >> mip, 1), levelH = std::max(h0 >> mip, 1);
    const int w = std::max(w0 >> mip, block), h = std::max(h0 >> mip, block);
    static_assert(sizeof(ColorRGBA32) == sizeof(uint32_t));
    bool read = false;
    if (mip == 0 && format == kTexFormatRGBA32 && levelW == w && levelH == h && texture->GetRawImageData()) {
        sampler.data = reinterpret_cast<const uint32_t*>(texture->GetRawImageData());
        read = true;
    } else if (levelW == w && levelH == h) {
        // Every word is written below: a sampler reused at the same size
        // need not be cleared first.
        sampler.pixels.resize(size_t(w) * size_t(h));
        // Bytes red, green, blue, alpha are the sample word's layout already.
        read = texture->GetPixels32(mip, reinterpret_cast<ColorRGBA32*>(sampler.pixels.data()));
        if (!read) std::fill(sampler.pixels.begin(), sampler.pixels.end(), 0u);
    } else {
        sampler.pixels.assign(size_t(w) * size_t(h), 0u);
        std::vector<ColorRGBA32> level(size_t(levelW) * size_t(levelH));
        read = texture->GetPixels32(mip, level.data());
        if (read)
            for (int row = 0; row < std::min(levelH, h); ++row)
                std::memcpy(&sampler.pixels[size_t(row) * size_t(w)], &level[size_t(row) * size_t(levelW)],
                            size_t(std::min(levelW, w)) * 4);
    }
    if (!read) ErrorStringObject("Failed to get pixels of splat texture", ownerID);
    if (!sampler.data) sampler.data = sampler.pixels.data();
    sampler.width = uint32_t(w);
    sampler.maskX = uint32_t(w) * 65536u - 1u;
    sampler.maskY = uint32_t(h) * 65536u - 1u;
    sampler.stepX = uint32_t(SaturatingFloatToInt(tilesX * w / resolution * 65536.0));
    sampler.stepY = uint32_t(SaturatingFloatToInt(tilesY * h / resolution * 65536.0));
    sampler.offsetX = uint32_t(SaturatingFloatToInt((tilesX * layer.tileOffset.x / size.x) * w * 65536.0));
    const int32_t offsetY = SaturatingFloatToInt((tilesY * layer.tileOffset.y / size.z) * h * 65536.0);
    sampler.y = (uint32_t(offsetY) + uint32_t(int32_t(sampler.stepY) / 2)) & sampler.maskY;
}

// Each level the 2 x 2 average of the one above, rounded: what the texture's
// own rebuild gives for an exact halving, without its general resampler.
void RebuildBasemapMips(Texture2D& basemap) {
    ImageReference above;
    if (!basemap.GetImageReference(&above, 0, 0)) return;
    for (int level = 1; level < basemap.CountDataMipmaps(); ++level) {
        ImageReference below;
        if (!basemap.GetImageReference(&below, 0, level)) return;
        const int w = below.GetWidth(), h = below.GetHeight();
        const int aw = above.GetWidth(), ah = above.GetHeight();
        for (int y = 0; y < h; ++y) {
            const uint8_t* row0 = above.GetImageData() + size_t(std::min(2 * y, ah - 1)) * size_t(above.GetRowBytes());
            const uint8_t* row1 = above.GetImageData() + size_t(std::min(2 * y + 1, ah - 1)) * size_t(above.GetRowBytes());
            uint8_t* out = below.GetImageData() + size_t(y) * size_t(below.GetRowBytes());
            for (int x = 0; x < w; ++x) {
                const size_t a = size_t(std::min(2 * x, aw - 1)) * 4, b = size_t(std::min(2 * x + 1, aw - 1)) * 4;
                for (int c = 0; c < 4; ++c)
                    out[size_t(x) * 4 + size_t(c)] = uint8_t((row0[a + size_t(c)] + row0[b + size_t(c)] +
                                                              row1[a + size_t(c)] + row1[b + size_t(c)] + 2) >> 2);
            }
        }
        above = below;
    }
}

}  // namespace

SplatDatabase::~SplatDatabase() {
    if (m_BaseMapID != 0) {
        if (Texture2D* basemap = GetBasemap()) DestroySingleObject(basemap);
    } else if (m_BaseMap) {
        Object::DestructAndFree(m_BaseMap);
    }
    m_BaseMap = nullptr;
    m_BaseMapID = 0;
}

Texture2D* SplatDatabase::GetBasemap() const {
    if (m_BaseMapID == 0) return m_BaseMap;
    Object* object = Object::LookupWithoutLoading(m_BaseMapID);
    return Object::IsDerivedFrom(object, kClassTexture2D) ? static_cast<Texture2D*>(object) : nullptr;
}

int SplatDatabase::OwnerID() const { return m_Owner ? m_Owner->GetInstanceID() : 0; }

Texture2D* SplatDatabase::GetAlphaTexture(int index) const {
    if (index < 0 || size_t(index) >= m_AlphaTextures.size()) return nullptr;
    return ResolveTexture(m_AlphaTextures[size_t(index)]);
}

void SplatDatabase::InitializeAlphamaps(int afterLoadMode) {
    if (afterLoadMode & kAfterLoadThreadedRan) return;
    const size_t needed = (m_Splats.size() + 3) / 4;
    for (size_t t = 0; t < needed; ++t) {
        if (t < m_AlphaTextures.size() && m_AlphaTextures[t].Get()) continue;
        Texture2D* texture = AllocateAlphamap(t == 0 ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0));
        if (t < m_AlphaTextures.size()) m_AlphaTextures[t] = PPtr<Texture2D>(texture);
        else m_AlphaTextures.push_back(PPtr<Texture2D>(texture));
    }
    m_BaseMapDirty = true;
}

Texture2D* SplatDatabase::AllocateAlphamap(const ColorRGBAf& colour) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) return nullptr;
    texture->Reset();
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    const int side = m_AlphamapResolution;
    texture->InitTexture(side, side, kTexFormatRGBA32, kTextureInitMipMaps, 1);
    texture->SetWrapMode(kWrapClamp);
    if (uint8_t* texels = texture->GetRawImageData()) {
        const uint8_t bytes[4] = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
        for (size_t i = 0; i < size_t(side) * size_t(side); ++i) std::copy(bytes, bytes + 4, texels + i * 4);
        texture->ApplyWithMipMaps();
    } else {
        ErrorString("Unable to retrieve image reference");
    }
    char name[32];
    std::snprintf(name, sizeof(name), "SplatAlpha %u", unsigned(m_AlphaTextures.size()));
    texture->SetName(name);
    return texture;
}

void SplatDatabase::GetAlphamaps(std::vector<uint8_t>& weights) {
    const int owner = OwnerID();
    char message[160];
    for (size_t t = 0; t < m_AlphaTextures.size(); ++t) {
        Texture2D* texture = ResolveTexture(m_AlphaTextures[t]);
        if (!texture) {
            std::snprintf(message, sizeof(message), "splatdatabase alphamap %d is null", int(t));
            ErrorStringObject(message, owner);
        } else if (texture->GetDataWidth() != m_AlphamapResolution) {
            if (t == 0) {
                std::snprintf(message, sizeof(message),
                              "splatdatabase alphamap %d texture size doesn't match alphamap resolution setting: "
                              "please resave the terrain asset.",
                              int(t));
                WarningStringObject(message, owner);
                m_AlphamapResolution = texture->GetDataWidth();
            } else {
                std::snprintf(message, sizeof(message),
                              "splatdatabase alphamap %d texture size doesn't match to other alphamap textures.",
                              int(t));
                ErrorStringObject(message, owner);
            }
        }
    }
    const size_t layers = m_Splats.size();
    const size_t side = size_t(std::max(m_AlphamapResolution, 0));
    const size_t texels = side * side;
    weights.assign(layers * texels, 0);
    // Kept per thread across computations: fresh pages cost more than the blend.
    thread_local std::vector<ColorRGBA32> scratch;
    scratch.resize(texels);
    for (size_t t = 0; t < m_AlphaTextures.size(); ++t) {
        Texture2D* texture = ResolveTexture(m_AlphaTextures[t]);
        const bool valid =
            texture && size_t(texture->GetDataWidth()) == side && size_t(texture->GetDataHeight()) == side;
        if (valid && layers == 4 && t == 0) {
            // Four layers are alphamap 0's channels in order: read straight into the weights.
            if (!texture->GetPixels32(0, reinterpret_cast<ColorRGBA32*>(weights.data())))
                std::fill(weights.begin(), weights.end(), uint8_t(0));
            continue;
        }
        if (valid) {
            if (!texture->GetPixels32(0, scratch.data())) std::fill(scratch.begin(), scratch.end(), ColorRGBA32(0, 0, 0, 0));
        } else {
            std::snprintf(message, sizeof(message), "splatdatabase alphamap %d is invalid", int(t));
            ErrorStringObject(message, owner);
            std::fill(scratch.begin(), scratch.end(), ColorRGBA32(0, 0, 0, 0));
        }
        if (layers <= 4 * t) continue;
        const size_t channels = std::min<size_t>(4, layers - 4 * t);
        for (size_t j = 0; j < texels; ++j) {
            const uint8_t rgba[4] = {scratch[j].r, scratch[j].g, scratch[j].b, scratch[j].a};
            for (size_t c = 0; c < channels; ++c) weights[j * layers + 4 * t + c] = rgba[c];
        }
    }
}

void SplatDatabase::RecalculateBasemap(bool upload) {
    const int resolution = std::max(m_BaseMapResolution, 1);
    m_BaseMap = GetBasemap();
    if (!m_BaseMap) {
        m_BaseMapID = 0;
        m_BaseMap = static_cast<Texture2D*>(ProduceObject<Texture2D>(kMemTexture, kCreateObjectFromNonMainThread));
        m_BaseMap->Reset();
        m_BaseMap->InitTexture(resolution, resolution, kTexFormatRGBA32, kTextureInitMipMaps, 1);
    } else if (m_BaseMap->GetDataWidth() != resolution || m_BaseMap->GetDataHeight() != resolution ||
               m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap()) {
        m_BaseMap->Resize(resolution, resolution, kTexFormatRGBA32, true);
    }

    const Vector3f size = m_Owner ? m_Owner->GetHeightmap().GetSize() : Vector3f(0, 0, 0);
    const size_t layers = m_Splats.size();
    thread_local std::vector<LayerSampler> samplers;
    samplers.resize(layers);
    int colorSpace = 0;
    for (size_t k = 0; k < layers; ++k) {
        PrepareSampler(samplers[k], m_Splats[k], int(k), resolution, size, OwnerID());
        if (Texture2D* texture = ResolveTexture(m_Splats[k].texture); texture && texture->GetColorSpace() != 0)
            colorSpace = 1;
    }
    m_BaseMap->SetColorSpace(colorSpace);

    thread_local std::vector<uint8_t> weights;
    GetAlphamaps(weights);
    const uint32_t alphaSide = uint32_t(std::max(m_AlphamapResolution, 0));
    const uint32_t step = uint32_t((uint64_t(alphaSide) * 65536u) / uint32_t(resolution));

    auto* texels = reinterpret_cast<uint32_t*>(m_BaseMap->GetRawImageData());
    if (texels && layers == 0) {
        std::fill(reinterpret_cast<uint8_t*>(texels), reinterpret_cast<uint8_t*>(texels) + size_t(resolution) *
                                                                                           size_t(resolution) * 4,
                  uint8_t(255));
    } else if (texels && !weights.empty()) {
        const uint8_t* w = weights.data();
        const uint32_t columns = uint32_t(resolution);
        // One layer at a time over a row: each pass reads one sample row and
        // one weight column in order, adding into the row of the base map.
        // The first layer stores its terms, the later ones add theirs: the
        // row needs no clearing.
        auto blendRow = [&](auto first, uint32_t* out, const uint8_t* rowWeights, LayerSampler& s, size_t k) {
            const uint32_t* sample = s.data + size_t(s.y >> 16) * s.width;
            const uint8_t* weight = rowWeights + k;
            const uint32_t stepX = s.stepX, maskX = s.maskX;
            uint32_t x = (s.offsetX + uint32_t(int32_t(stepX) / 2)) & maskX;
            auto put = [&](uint32_t c, uint32_t p, uint32_t a) {
                const uint32_t term = ((((p & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + (((p >> 8) & 0xFF00FFu) * a & 0xFF00u);
                if constexpr (decltype(first)::value) out[c] = term;
                else out[c] += term;
            };
            if (step == 65536u) {
                for (uint32_t c = 0; c < columns; ++c, weight += layers) {
                    put(c, sample[x >> 16], *weight);
                    x = (x + stepX) & maskX;
                }
            } else {
                for (uint32_t c = 0; c < columns; ++c) {
                    put(c, sample[x >> 16], weight[size_t((c * step) >> 16) * layers]);
                    x = (x + stepX) & maskX;
                }
            }
            s.y = (s.y + s.stepY) & s.maskY;
        };
        for (uint32_t r = 0; r < uint32_t(resolution); ++r) {
            const uint32_t ay = r * step;
            uint32_t* out = texels + size_t(r) * size_t(resolution);
            const uint8_t* rowWeights = w + size_t(alphaSide) * size_t(ay >> 16) * layers;
            blendRow(std::true_type{}, out, rowWeights, samplers[0], 0);
            for (size_t k = 1; k < layers; ++k) blendRow(std::false_type{}, out, rowWeights, samplers[k], k);
        }
    }
    RebuildBasemapMips(*m_BaseMap);
    if (upload) UploadBasemap();
    m_BaseMapDirty = false;
}

bool SplatDatabase::RecalculateBasemapIfDirty() {
    if (!m_BaseMapDirty) return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::UploadBasemap() {
    Texture2D* basemap = GetBasemap();
    if (!basemap) return;
    if (m_BaseMapID == 0) {
        Object::AssignNewInstanceID(basemap);
        basemap->SetHideFlags(kRuntimeHideFlags);
        basemap->SetWrapMode(kWrapClamp);
        m_BaseMapID = basemap->GetInstanceID();
    }
    basemap->OnAfterLoad(kAfterLoadDefault);
}
