#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Metal/MetalTypes.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// What the device keeps per texture ID: the texture and its sampling.
struct MetalTextureRecord {
    metal::TexturePtr texture;
    uint8_t filter = 0;
    uint8_t wrap = 0;
    uint8_t anisotropy = 0;
    uint8_t flags = 0;
    uint64_t SamplerKey() const { return uint64_t(filter) | uint64_t(wrap) << 8 | uint64_t(anisotropy) << 16; }
};

using MetalSamplerState = metal::SamplerState;
using MetalSamplerStatePtr = std::shared_ptr<MetalSamplerState>;

// The textures of the device by ID, the shared sampler states and the
// bindings last sent.
class MetalTextures {
public:
    explicit MetalTextures(metal::DevicePtr device) : m_Device(std::move(device)) {}

    MetalTextureRecord* Find(TextureID id);
    void Upload2D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int format, int mipCount,
                  int skipMipLevels, int colorSpace);
    // Six faces of faceDataSize bytes each, every face its whole chain;
    // the levels below the format's smallest are not uploaded.
    void UploadCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                    int mipCount, int colorSpace);
    void UploadSubData2D(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width,
                         int height, int format);
    void SetParams(TextureID id, int filter, int wrap, int anisotropy, bool hasMips);
    void Delete(TextureID id);
    // A render surface's texture, sampled under the surface's texture ID.
    void Register(TextureID id, metal::TexturePtr texture);
    MetalSamplerStatePtr GetSamplerState(uint64_t key);
    size_t SamplerCount() const { return m_Samplers.size(); }

    // Sends a texture to a (stage, unit) only when another ID was there;
    // false when nothing was sent.
    bool Bind(int stage, int unit, int samplerUnit, TextureID id);
    void InvalidateBindings();
    uint64_t BindsSent() const { return m_BindsSent; }

private:
    metal::DevicePtr m_Device;
    std::map<TextureID, MetalTextureRecord> m_Records;
    std::map<uint64_t, MetalSamplerStatePtr> m_Samplers;
    int64_t m_Bound[6][32];
    bool m_BoundValid = false;
    uint64_t m_BindsSent = 0;
};

// The pixel format of an engine texture format (Invalid for none) and the
// format its pixels are converted into before upload.
uint32_t MetalPixelFormatFor(int format, int colorSpace, int& uploadFormat);
