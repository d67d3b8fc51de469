#include "Platform/Metal/MetalTextureCache.h"

#include <algorithm>
#include <cstring>

namespace metal {

std::shared_ptr<TextureCache::CacheTexture> TextureCache::createTextureFromImage(const void* pixels, int bytesPerRow,
                                                                                 int width, int height,
                                                                                 uint32_t pixelFormat, int plane) {
    if (!pixels || plane != 0 || !m_Device) return nullptr;
    TexturePtr texture = m_Device->newTexture(TextureDescriptor::Texture2D(pixelFormat, width, height, false));
    if (!texture) return nullptr;
    const size_t row = size_t(texture->bytesPerRow());
    const size_t copy = std::min(row, size_t(bytesPerRow > 0 ? bytesPerRow : 0));
    for (int y = 0; y < height; ++y)
        std::memcpy(texture->bytes().data() + row * size_t(y), static_cast<const uint8_t*>(pixels) + size_t(bytesPerRow) * size_t(y),
                    copy);
    auto result = std::make_shared<CacheTexture>();
    result->texture = std::move(texture);
    return result;
}

}  // namespace metal
