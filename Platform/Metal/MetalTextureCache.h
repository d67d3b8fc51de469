#pragma once
#include <cstdint>
#include <memory>

#include "Platform/Metal/MetalTypes.h"

namespace metal {

// The video texture cache of the Metal kind: a texture over a pixel buffer's
// memory. The host copies the pixels in when the texture is made; its rows
// run top to bottom, so it is never flipped.
class TextureCache {
public:
    explicit TextureCache(DevicePtr device) : m_Device(std::move(device)) {}

    struct CacheTexture {
        TexturePtr texture;
        bool flipped = false;
    };
    // Null for a missing image, a plane other than 0, or a format the device
    // cannot make.
    std::shared_ptr<CacheTexture> createTextureFromImage(const void* pixels, int bytesPerRow, int width, int height,
                                                         uint32_t pixelFormat, int plane);
    void flush(uint64_t /*flags*/) { ++m_Flushes; }
    uint64_t flushCount() const { return m_Flushes; }
    const DevicePtr& device() const { return m_Device; }

private:
    DevicePtr m_Device;
    uint64_t m_Flushes = 0;
};

}  // namespace metal
