#pragma once
#include <cstdint>

class VideoTextureCache;
class VideoCacheTexture;
class VideoPixelBuffer;

// A frame as the camera or the video reader delivers it; the sampler retains
// its image for as long as it shows it.
struct VideoSampleBuffer {
    VideoPixelBuffer* imageBuffer = nullptr;
};

// Turns each incoming frame of one source into a texture: through the video
// texture cache when there is one, else by uploading into two GL textures in
// turn, so that the texture being drawn is never the one being written.
// Embedded in its owner; main thread.
struct CMVideoSampling {
    VideoTextureCache* cvTextureCache = nullptr;
    VideoCacheTexture* cvTextureCacheTexture = nullptr;  // of the last frame
    VideoPixelBuffer* cvImageBuffer = nullptr;           // the last frame's, retained
    int32_t glTex[2] = {0, 0};
};

void CMVideoSampling_Initialize(CMVideoSampling* sampling);
void CMVideoSampling_Uninitialize(CMVideoSampling* sampling);
// The frame's texture (the Metal texture's address under Metal, else a GL
// name), 0 when none could be made; its pixel size goes to the out values.
// The previous frame's texture stays valid until this call.
intptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const VideoSampleBuffer* buffer, int* width,
                                      int* height);
intptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling);
