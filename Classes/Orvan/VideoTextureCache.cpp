#include "Classes/Orvan/VideoTextureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/DisplayManager.h"
#include "Classes/Orvan/GlesHelper.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/Metal/MetalTextureCache.h"
#include "Runtime/Core/Memory/MemoryManager.h"

class VideoTextureCache {
public:
    bool metal = false;
    gl::Context* context = nullptr;
    std::unique_ptr<metal::TextureCache> metalCache;
    int flushes = 0;
    int references = 1;
};

class VideoPixelBuffer {
public:
    int width = 0, height = 0;
    bool metalCompatible = false;
    std::vector<uint8_t> bytes;
    int references = 1;
};

class VideoCacheTexture {
public:
    VideoTextureCache* cache = nullptr;
    uint32_t name = 0;
    std::shared_ptr<metal::TextureCache::CacheTexture> metalTexture;
    int references = 1;
};

namespace {

constexpr const char* kUnit = "Classes/Orvan/CVTextureCache";
bool s_Available = false;
int s_Caches = 0, s_Buffers = 0, s_Textures = 0;
int s_FailNext = 0;

[[noreturn]] void FatalAssertion(const char* text, const char* function, int line) {
    std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", text, function, kUnit, line);
    std::abort();
}

bool MetalSelected() { return OrvanSelectedRenderingAPI() == apiMetal; }

}  // namespace

bool IsVideoTextureCacheAvailable() { return s_Available; }
void SetVideoTextureCacheAvailable(bool available) { s_Available = available; }

VideoTextureCache* CreateVideoTextureCache() {
    if (!s_Available) return nullptr;
    const bool metal = MetalSelected();
    gl::Context* context = nullptr;
    metal::DevicePtr device;
    if (metal) {
        device = metal::CreateSystemDefaultDevice();
    } else {
        context = GetMainScreenContextGLES();
        if (!context) context = AppGetMainGLContext();
    }
    // The platform's "invalid argument" status for a cache without its
    // context or device.
    const int status = s_FailNext != 0 ? s_FailNext : (metal ? !device : !context) ? -6661 : 0;
    s_FailNext = 0;
    if (status != 0) {
        std::printf("Error at CVOpenGLESTextureCacheCreate: %d\n", status);
        return nullptr;
    }
    VideoTextureCache* cache = ORVAN_NEW(VideoTextureCache, kMemTextureCache);
    cache->metal = metal;
    cache->context = context;
    if (metal) cache->metalCache = std::make_unique<metal::TextureCache>(std::move(device));
    ++s_Caches;
    return cache;
}

void FlushVideoTextureCache(VideoTextureCache* cache) {
    if (!s_Available || !cache) return;
    ++cache->flushes;
    if (cache->metalCache) cache->metalCache->flush(0);
}

void UploadBGRAToBoundTexture(const uint8_t* bgra, int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = bgra[i + 2];
        rgba[i + 1] = bgra[i + 1];
        rgba[i + 2] = bgra[i];
        rgba[i + 3] = bgra[i + 3];
    }
    gl::GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

VideoCacheTexture* CreateTextureFromImage(VideoTextureCache* cache, VideoPixelBuffer* image, int width, int height) {
    if (!s_Available || !cache || !image) return nullptr;
    // The cache maps the buffer's own pixels: a size past them is refused.
    if (width <= 0 || height <= 0 || width > image->width || height > image->height) {
        std::printf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", -6661);
        return nullptr;
    }
    VideoCacheTexture* texture = nullptr;
    if (cache->metal) {
        auto made = cache->metalCache->createTextureFromImage(image->bytes.data(), image->width * 4, width, height,
                                                              metal::kPixelFormatBGRA8Unorm, 0);
        if (!made) {
            std::printf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d\n", -6660);
            return nullptr;
        }
        texture = ORVAN_NEW(VideoCacheTexture, kMemTextureCache);
        texture->metalTexture = std::move(made);
    } else {
        ScopedGLContextSwitch sw(cache->context);
        texture = ORVAN_NEW(VideoCacheTexture, kMemTextureCache);
        gl::GL().GenTextures(1, &texture->name);
        gl::GL().BindTexture(GL_TEXTURE_2D, texture->name);
        gl::GL().PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (width == image->width) {
            UploadBGRAToBoundTexture(image->bytes.data(), width, height);
        } else {
            std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
            for (int y = 0; y < height; ++y)
                std::copy_n(&image->bytes[size_t(y) * size_t(image->width) * 4], size_t(width) * 4,
                            &rows[size_t(y) * size_t(width) * 4]);
            UploadBGRAToBoundTexture(rows.data(), width, height);
        }
        gl::GL().BindTexture(GL_TEXTURE_2D, 0);
    }
    texture->cache = cache;
    ++cache->references;
    ++s_Textures;
    return texture;
}

uint32_t GetGLTextureFromCVTextureCache(VideoCacheTexture* texture) {
    if (!s_Available) return 0;
    if (MetalSelected()) FatalAssertion("OrvanSelectedRenderingAPI() != apiMetal", "GetGLTextureFromCVTextureCache", __LINE__);
    return texture ? texture->name : 0;
}

std::shared_ptr<metal::Texture> GetMetalTextureFromCVTextureCache(VideoCacheTexture* texture) {
    if (!MetalSelected())
        FatalAssertion("OrvanSelectedRenderingAPI() == apiMetal", "GetMetalTextureFromCVTextureCache", __LINE__);
    return texture && texture->metalTexture ? texture->metalTexture->texture : nullptr;
}

intptr_t GetTextureFromCVTextureCache(VideoCacheTexture* texture) {
    if (MetalSelected()) return reinterpret_cast<intptr_t>(GetMetalTextureFromCVTextureCache(texture).get());
    return intptr_t(GetGLTextureFromCVTextureCache(texture));
}

bool IsCacheTextureFlipped(VideoCacheTexture* texture) {
    if (!texture) return false;
    // The buffer's top row lands at t = 0 of a GL texture; Metal textures
    // run top to bottom like the buffer.
    return texture->metalTexture ? texture->metalTexture->flipped : true;
}

VideoPixelBuffer* CreateCachePixelBuffer(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    VideoPixelBuffer* buffer = ORVAN_NEW(VideoPixelBuffer, kMemTextureCache);
    buffer->width = width;
    buffer->height = height;
    buffer->metalCompatible = MetalSelected();
    buffer->bytes.assign(size_t(width) * size_t(height) * 4, 0);
    ++s_Buffers;
    return buffer;
}

VideoCacheTexture* CreateCacheTextureForSize(VideoTextureCache* cache, int width, int height,
                                            VideoPixelBuffer** pixelBuffer) {
    VideoPixelBuffer* buffer = CreateCachePixelBuffer(width, height);
    if (pixelBuffer) *pixelBuffer = buffer;
    VideoCacheTexture* texture = CreateTextureFromImage(cache, buffer, width, height);
    // Without an out argument nobody would release the buffer.
    if (!pixelBuffer) ReleasePixelBuffer(buffer);
    return texture;
}

int GetPixelBufferWidth(const VideoPixelBuffer* buffer) { return buffer ? buffer->width : 0; }
int GetPixelBufferHeight(const VideoPixelBuffer* buffer) { return buffer ? buffer->height : 0; }
uint8_t* GetPixelBufferBytes(VideoPixelBuffer* buffer) { return buffer ? buffer->bytes.data() : nullptr; }
bool IsPixelBufferMetalCompatible(const VideoPixelBuffer* buffer) { return buffer && buffer->metalCompatible; }

VideoPixelBuffer* RetainPixelBuffer(VideoPixelBuffer* buffer) {
    if (buffer) ++buffer->references;
    return buffer;
}

void ReleaseVideoTextureCache(VideoTextureCache* cache) {
    if (!cache || --cache->references > 0) return;
    ORVAN_DELETE(cache, kMemTextureCache);
    --s_Caches;
}

void ReleasePixelBuffer(VideoPixelBuffer* buffer) {
    if (!buffer || --buffer->references > 0) return;
    ORVAN_DELETE(buffer, kMemTextureCache);
    --s_Buffers;
}

void ReleaseCacheTexture(VideoCacheTexture* texture) {
    if (!texture || --texture->references > 0) return;
    if (texture->name != 0) {
        ScopedGLContextSwitch sw(texture->cache->context);
        gl::GL().DeleteTextures(1, &texture->name);
    }
    ReleaseVideoTextureCache(texture->cache);
    ORVAN_DELETE(texture, kMemTextureCache);
    --s_Textures;
}

int LiveVideoTextureCaches() { return s_Caches; }
int LivePixelBuffers() { return s_Buffers; }
int LiveCacheTextures() { return s_Textures; }
int GetVideoTextureCacheFlushCount(const VideoTextureCache* cache) { return cache ? cache->flushes : 0; }
void FailNextVideoTextureCacheCreation(int status) { s_FailNext = status; }

void ReleaseSurfaceVideoObjects(VideoTextureCache*& cache, VideoCacheTexture*& texture, VideoPixelBuffer*& buffer) {
    if (texture) ReleaseCacheTexture(texture);
    if (buffer) ReleasePixelBuffer(buffer);
    if (cache) ReleaseVideoTextureCache(cache);
    texture = nullptr;
    buffer = nullptr;
    cache = nullptr;
}
