#pragma once
#include <cstdint>
#include <memory>

namespace gl {
class Context;
}
namespace metal {
class Texture;
}

// The video texture caches through which a texture shares its memory with a
// CPU-side BGRA pixel buffer: one kind over a GL context, one over the Metal
// device, chosen by the selected rendering interface when the cache is made.
// The host has no shared memory: a cache texture takes a copy of the pixels
// when it is made. Counted references: whoever receives a handle from a
// creating function releases it. Main thread.
class VideoTextureCache;
class VideoPixelBuffer;
class VideoCacheTexture;

// Start-up turns the caches on; every function below that makes or reads a
// handle answers null (or 0) while they are off.
bool IsVideoTextureCacheAvailable();
void SetVideoTextureCacheAvailable(bool available);

// Metal: over the process's Metal device. GL: over the main display's
// context (the start-up context, which shares its objects, until the main
// display has one). Null when unavailable; a failure prints
// "Error at CVOpenGLESTextureCacheCreate: %d" for either kind.
VideoTextureCache* CreateVideoTextureCache();
void FlushVideoTextureCache(VideoTextureCache* cache);
// A 2D BGRA texture over plane 0 of the image; null when unavailable or
// either argument is null.
VideoCacheTexture* CreateTextureFromImage(VideoTextureCache* cache, VideoPixelBuffer* image, int width, int height);
// 0 when unavailable. Asking for the other interface's texture is fatal.
uint32_t GetGLTextureFromCVTextureCache(VideoCacheTexture* texture);
std::shared_ptr<metal::Texture> GetMetalTextureFromCVTextureCache(VideoCacheTexture* texture);
// The Metal texture's address under Metal, else the GL name.
intptr_t GetTextureFromCVTextureCache(VideoCacheTexture* texture);
// Whether the texture's rows run bottom-up.
bool IsCacheTextureFlipped(VideoCacheTexture* texture);
// A BGRA buffer compatible with the selected interface; null for an empty
// size.
VideoPixelBuffer* CreateCachePixelBuffer(int width, int height);
// CreateCachePixelBuffer into *pixelBuffer, then a cache texture over it.
VideoCacheTexture* CreateCacheTextureForSize(VideoTextureCache* cache, int width, int height,
                                            VideoPixelBuffer** pixelBuffer);

// Pixel buffers as camera frames and decoded video frames arrive.
int GetPixelBufferWidth(const VideoPixelBuffer* buffer);
int GetPixelBufferHeight(const VideoPixelBuffer* buffer);
// BGRA rows of the buffer (width × 4 bytes each, top row first); null for
// null.
uint8_t* GetPixelBufferBytes(VideoPixelBuffer* buffer);
// Whether the buffer was made for the Metal interface (else for GL).
bool IsPixelBufferMetalCompatible(const VideoPixelBuffer* buffer);

VideoPixelBuffer* RetainPixelBuffer(VideoPixelBuffer* buffer);
void ReleaseVideoTextureCache(VideoTextureCache* cache);
void ReleasePixelBuffer(VideoPixelBuffer* buffer);
void ReleaseCacheTexture(VideoCacheTexture* texture);
// Releases what a render surface holds of the cache, texture first, and
// clears the three.
void ReleaseSurfaceVideoObjects(VideoTextureCache*& cache, VideoCacheTexture*& texture, VideoPixelBuffer*& buffer);

// Live objects of each kind, flushes of one cache (tests).
int LiveVideoTextureCaches();
int LivePixelBuffers();
int LiveCacheTextures();
int GetVideoTextureCacheFlushCount(const VideoTextureCache* cache);
// The next cache creation fails once with this status (tests).
void FailNextVideoTextureCacheCreation(int status);

// Uploads BGRA rows into level 0 of the bound GL_TEXTURE_2D as GL_RGBA. The
// host's GL refuses a BGRA source for an RGBA texture, so the channels are
// swapped on the way up.
void UploadBGRAToBoundTexture(const uint8_t* bgra, int width, int height);
