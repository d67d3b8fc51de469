#include "Runtime/Core/Misc/Screenshot.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Misc/OverlayServices.h"
#include "Runtime/Core/Misc/PixelImage.h"
#include "Runtime/Core/Misc/RenderingServices.h"
#include "Runtime/Core/Misc/ScreenCaptureDevice.h"
#include "Runtime/Core/Misc/TextureServices.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

struct PendingRequest {
    Mutex mutex;
    char* fileName = nullptr;  // C allocator
    int superSize = 0;
};

PendingRequest& GetPending() {
    static PendingRequest pending;
    return pending;
}

struct SaveRecord {
    EngineString fileName;
    PixelImage image;
};

Thread& GetWriterThread() {
    static Thread thread;
    return thread;
}

// Relative names are taken from the current folder, not the engine's base folder.
EngineString ResolveFromCurrentFolder(const char* fileName) {
    if (fileName[0] == '/') return EngineString(fileName);
    char folder[4096];
    if (!getcwd(folder, sizeof folder)) return EngineString(fileName);
    EngineString path(folder);
    path += '/';
    path += fileName;
    return path;
}

void* SaveScreenshot(void* userData) {
    SaveRecord* record = static_cast<SaveRecord*>(userData);
    bool stored = record->image.Reformat(record->image.GetWidth(), record->image.GetHeight(), kTexFormatRGB24);
    const PixelImage& image = record->image;
    stored = stored && GetTextureServices().EncodePNGToFile(image.GetWidth(), image.GetHeight(), image.GetFormat(),
                                                            image.GetRowBytes(), image.GetPixels(),
                                                            record->fileName.c_str());
    if (!stored) ErrorString("Failed to store screen shot");
    ORVAN_DELETE(record, kMemTexture);
    return nullptr;
}

struct CameraRecord {
    int camera;
    ScreenRect viewport;
};
struct TextureRecord {
    int texture;
    float bias;
};

bool CaptureSuperSize(PixelImage& result, int x, int y, int width, int height, int factor) {
    if (!result.Init(width * factor, height * factor, kTexFormatRGBA32)) return false;
    PixelImage tile;
    if (!tile.Init(width, height, kTexFormatRGBA32)) return false;

    IRenderingServices& rendering = GetRenderingServices();
    ITextureServices& textures = GetTextureServices();

    DynamicArray<CameraRecord> cameras(kMemDynamicArray);
    for (int camera : rendering.GetCameras()) cameras.push_back({camera, rendering.GetNormalizedViewportRect(camera)});

    DynamicArray<TextureRecord> biases(kMemDynamicArray);
    const float biasChange = -1.0f - std::log2(float(factor));
    for (int texture : textures.FindAllTextures()) {
        const float bias = textures.GetMipMapBias(texture);
        biases.push_back({texture, bias});
        if (textures.HasMipMap(texture)) {
            textures.SetMipMapBias(texture, bias + biasChange);
            textures.ApplySettings(texture);
        }
    }

    int minAniso = 1;
    int maxAniso = 16;
    GetAnisotropicFilterLimits(minAniso, maxAniso);
    SetAnisotropicFilterLimits(16, 16);

    for (int j = 0; j < factor; ++j) {
        for (int i = 0; i < factor; ++i) {
            for (const CameraRecord& record : cameras) {
                if (!rendering.CameraExists(record.camera)) continue;
                rendering.ResetProjectionMatrix(record.camera);
                const ScreenRect pixels = rendering.GetPixelViewportRect(record.camera);
                Matrix4x4f m = rendering.GetProjectionMatrix(record.camera);
                const float dx = (float(i) / float(factor) - 0.5f) / (pixels.width * 0.5f);
                const float dy = (float(j) / float(factor) - 0.5f) / (pixels.height * 0.5f);
                if (rendering.IsOrthographic(record.camera)) {
                    m.Get(0, 3) -= dx;
                    m.Get(1, 3) -= dy;
                } else {
                    m.Get(0, 2) += dx;
                    m.Get(1, 2) += dy;
                }
                rendering.SetProjectionMatrix(record.camera, m);
            }
            rendering.RenderCameras();
            GetGUIRepaint().Repaint();
            GetOverlayCanvasRenderer().RenderOverlays();
            // A failed tile read-back leaves its pixels as they were.
            GetScreenCaptureDevice().CaptureScreenshot(x, y, width, height, tile.GetPixels());
            const uint32_t* in = reinterpret_cast<const uint32_t*>(tile.GetPixels());
            uint32_t* out = reinterpret_cast<uint32_t*>(result.GetPixels());
            const size_t outWidth = size_t(width) * size_t(factor);
            for (int ty = 0; ty < height; ++ty)
                for (int tx = 0; tx < width; ++tx)
                    out[(size_t(ty) * factor + j) * outWidth + size_t(tx) * factor + i] =
                        in[size_t(ty) * size_t(width) + size_t(tx)];
        }
    }

    SetAnisotropicFilterLimits(minAniso, maxAniso);
    for (const TextureRecord& record : biases) {
        if (!textures.TextureExists(record.texture)) continue;
        textures.SetMipMapBias(record.texture, record.bias);
        textures.ApplySettings(record.texture);
    }
    for (const CameraRecord& record : cameras) {
        if (!rendering.CameraExists(record.camera)) continue;
        rendering.SetNormalizedViewportRect(record.camera, record.viewport);
        rendering.ResetProjectionMatrix(record.camera);
    }
    return true;
}

}  // namespace

void RequestScreenshot(const char* fileName, int superSize) {
    if (!fileName) return;
    PendingRequest& pending = GetPending();
    MutexLock lock(pending.mutex);
    std::free(pending.fileName);
    pending.fileName = strdup(fileName);
    pending.superSize = superSize;
}

bool IsScreenshotPending() {
    PendingRequest& pending = GetPending();
    MutexLock lock(pending.mutex);
    return pending.fileName != nullptr;
}

void TakePendingScreenshot() {
    PendingRequest& pending = GetPending();
    char* fileName = nullptr;
    int factor = 0;
    {
        MutexLock lock(pending.mutex);
        fileName = pending.fileName;
        factor = pending.superSize;
        pending.fileName = nullptr;
    }
    if (!fileName) return;

    const ScreenRect window = GetRenderingServices().GetWindowRect();
    const int x = int(window.x);
    const int y = int(window.y);
    const int width = int(window.width);
    const int height = int(window.height);

    SaveRecord* record = ORVAN_NEW(SaveRecord, kMemTexture);
    bool captured = false;
    if (factor < 2) {
        captured = record->image.Init(width, height, kTexFormatRGBA32) &&
                   GetScreenCaptureDevice().CaptureScreenshot(x, y, width, height, record->image.GetPixels());
    } else {
        captured = CaptureSuperSize(record->image, x, y, width, height, factor);
    }

    if (captured) {
        record->fileName = ResolveFromCurrentFolder(fileName);
        Thread& writer = GetWriterThread();
        writer.WaitForExit(false);
        writer.SetName("OrvanScreenshotWriter");
        writer.Run(&SaveScreenshot, record);
    } else {
        ErrorString("Failed to capture screen shot");
        ORVAN_DELETE(record, kMemTexture);
    }
    std::free(fileName);
}

void WaitForScreenshotWriter() { GetWriterThread().WaitForExit(false); }

namespace {
// Last in the object destruction, so a running save completes before the
// engine goes on shutting down.
}  // namespace

void RegisterScreenshotWriter(ModuleRegistry& registry) {
    registry.AddEngineHook(kEngineHookDestroyRemainingObjects, &WaitForScreenshotWriter, 1000000);
}
