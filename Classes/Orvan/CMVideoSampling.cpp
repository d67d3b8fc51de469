#include "Classes/Orvan/CMVideoSampling.h"

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/GlesSurface.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/GL/GLDispatch.h"

namespace {

constexpr const char* kUnit = "Classes/Orvan/CMVideoSampling";

}  // namespace

void CMVideoSampling_Initialize(CMVideoSampling* sampling) {
    *sampling = CMVideoSampling();
    if (IsVideoTextureCacheAvailable()) {
        sampling->cvTextureCache = CreateVideoTextureCache();
    } else {
        GLuint names[2] = {0, 0};
        GLES_CHK(gl::GL().GenTextures(2, names));
        sampling->glTex[0] = int32_t(names[0]);
        sampling->glTex[1] = int32_t(names[1]);
    }
}

void CMVideoSampling_Uninitialize(CMVideoSampling* sampling) {
    if (sampling->cvImageBuffer) ReleasePixelBuffer(sampling->cvImageBuffer);
    sampling->cvImageBuffer = nullptr;
    if (sampling->cvTextureCacheTexture) ReleaseCacheTexture(sampling->cvTextureCacheTexture);
    sampling->cvTextureCacheTexture = nullptr;
    if (sampling->cvTextureCache) ReleaseVideoTextureCache(sampling->cvTextureCache);
    sampling->cvTextureCache = nullptr;
    if (sampling->glTex[0] || sampling->glTex[1]) {
        GLuint names[2] = {GLuint(sampling->glTex[0]), GLuint(sampling->glTex[1])};
        GLES_CHK(gl::GL().DeleteTextures(2, names));
        sampling->glTex[0] = sampling->glTex[1] = 0;
    }
}

intptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const VideoSampleBuffer* buffer, int* width,
                                      int* height) {
    if (sampling->cvImageBuffer) ReleasePixelBuffer(sampling->cvImageBuffer);
    sampling->cvImageBuffer = nullptr;
    VideoPixelBuffer* image = RetainPixelBuffer(buffer ? buffer->imageBuffer : nullptr);
    const int w = GetPixelBufferWidth(image), h = GetPixelBufferHeight(image);
    if (width) *width = w;
    if (height) *height = h;

    intptr_t result = 0;
    if (IsVideoTextureCacheAvailable()) {
        if (sampling->cvTextureCacheTexture) {
            ReleaseCacheTexture(sampling->cvTextureCacheTexture);
            FlushVideoTextureCache(sampling->cvTextureCache);
        }
        sampling->cvTextureCacheTexture = CreateTextureFromImage(sampling->cvTextureCache, image, w, h);
        if (sampling->cvTextureCacheTexture) result = GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture);
    } else {
        const int32_t texture = sampling->glTex[1];
        // Host pixel buffers need no locking: their rows are plain memory.
        if (const uint8_t* pixels = GetPixelBufferBytes(image)) {
            GLES_CHK(gl::GL().BindTexture(GL_TEXTURE_2D, GLuint(texture)));
            GLES_CHK(UploadBGRAToBoundTexture(pixels, w, h));
        }
        sampling->glTex[1] = sampling->glTex[0];
        sampling->glTex[0] = texture;
        result = texture;
    }
    sampling->cvImageBuffer = image;

    const RenderingAPI api = OrvanSelectedRenderingAPI();
    if (api == apiOpenGLES2 || api == apiOpenGLES3) {
        GLES_CHK(gl::GL().BindTexture(GL_TEXTURE_2D, GLuint(result)));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl::GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl::GL().BindTexture(GL_TEXTURE_2D, 0));
    }
    return result;
}

intptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling) {
    return GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture);
}
