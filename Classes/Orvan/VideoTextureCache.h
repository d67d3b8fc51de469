#pragma once
#include <cstdint>

namespace gl {
class Context;
}

// The texture caches through which a render texture shares its memory with
// the CPU: a cache per GL context, BGRA pixel buffers, and cache textures
// whose GL texture is uploaded from a pixel buffer. Counted references; a
// release at zero frees. Main thread.
class VideoTextureCache;
class VideoPixelBuffer;
class VideoCacheTexture;

// Null when the cache cannot be made ("Error at CVOpenGLESTextureCacheCreate: %d"
// is printed then).
VideoTextureCache* CreateVideoTextureCacheGLES(gl::Context* context);
VideoPixelBuffer* CreatePixelBufferForVideoTexture(int width, int height);
VideoCacheTexture* CreateTextureFromPixelBuffer(VideoTextureCache* cache, VideoPixelBuffer* buffer, int width,
                                                int height);
uint32_t GetGLTextureFromCacheTexture(VideoCacheTexture* texture);
// BGRA rows of the buffer (width × 4 bytes each); null for null.
uint8_t* GetPixelBufferBytes(VideoPixelBuffer* buffer);

void ReleaseVideoTextureCache(VideoTextureCache* cache);
void ReleasePixelBuffer(VideoPixelBuffer* buffer);
void ReleaseCacheTexture(VideoCacheTexture* texture);

// Live objects of each kind (tests).
int LiveVideoTextureCaches();
int LivePixelBuffers();
int LiveCacheTextures();
// The next cache creation fails once with this status (tests).
void FailNextVideoTextureCacheCreation(int status);
