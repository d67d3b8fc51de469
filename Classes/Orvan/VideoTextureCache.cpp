#include "Classes/Orvan/VideoTextureCache.h"

#include <cstdio>
#include <vector>

#include "Classes/Orvan/GlesHelper.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Memory/MemoryManager.h"

class VideoTextureCache {
public:
    gl::Context* context = nullptr;
    int references = 1;
};

class VideoPixelBuffer {
public:
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    int references = 1;
};

class VideoCacheTexture {
public:
    VideoTextureCache* cache = nullptr;
    uint32_t name = 0;
    int references = 1;
};

namespace {
int s_Caches = 0, s_Buffers = 0, s_Textures = 0;
int s_FailNext = 0;
}  // namespace

VideoTextureCache* CreateVideoTextureCacheGLES(gl::Context* context) {
    if (s_FailNext != 0 || !context) {
        std::printf("Error at CVOpenGLESTextureCacheCreate: %d\n", s_FailNext != 0 ? s_FailNext : -6661);
        s_FailNext = 0;
        return nullptr;
    }
    VideoTextureCache* cache = ORVAN_NEW(VideoTextureCache, kMemTextureCache);
    cache->context = context;
    ++s_Caches;
    return cache;
}

VideoPixelBuffer* CreatePixelBufferForVideoTexture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    VideoPixelBuffer* buffer = ORVAN_NEW(VideoPixelBuffer, kMemTextureCache);
    buffer->width = width;
    buffer->height = height;
    buffer->bytes.assign(size_t(width) * size_t(height) * 4, 0);
    ++s_Buffers;
    return buffer;
}

VideoCacheTexture* CreateTextureFromPixelBuffer(VideoTextureCache* cache, VideoPixelBuffer* buffer, int width,
                                                int height) {
    if (!cache || !buffer) return nullptr;
    ScopedGLContextSwitch sw(cache->context);
    VideoCacheTexture* texture = ORVAN_NEW(VideoCacheTexture, kMemTextureCache);
    texture->cache = cache;
    ++cache->references;
    gl::GL().GenTextures(1, &texture->name);
    gl::GL().BindTexture(GL_TEXTURE_2D, texture->name);
    // The pixel buffer is BGRA; the host's GL takes RGBA, so the channels are
    // swapped on the way up.
    std::vector<uint8_t> rgba(buffer->bytes.size());
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = buffer->bytes[i + 2];
        rgba[i + 1] = buffer->bytes[i + 1];
        rgba[i + 2] = buffer->bytes[i];
        rgba[i + 3] = buffer->bytes[i + 3];
    }
    gl::GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::GL().BindTexture(GL_TEXTURE_2D, 0);
    ++s_Textures;
    return texture;
}

uint32_t GetGLTextureFromCacheTexture(VideoCacheTexture* texture) { return texture ? texture->name : 0; }
uint8_t* GetPixelBufferBytes(VideoPixelBuffer* buffer) { return buffer ? buffer->bytes.data() : nullptr; }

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
    {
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
void FailNextVideoTextureCacheCreation(int status) { s_FailNext = status; }
