#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class GfxDeviceStats;
class ImageReference;
namespace gl {
class Context;
}

// What the OpenGL ES devices need of their neighbours: the application
// shell (context, presentation, device facts), the engine core (GPU memory
// accounting, folders) and the texture and shader subsystems (decoders, the
// image blitter, the name of the shader being loaded). The shell and those
// subsystems install their own at start-up; the defaults here serve a
// device that runs on its own (tests, tools).
class IGLESServices {
public:
    virtual ~IGLESServices() = default;

    // --- Application shell
    // Creates the device's context of the API level (2 or 3) and makes it
    // current on the calling thread. The default keeps a context that is
    // current already, else creates one of its own.
    virtual bool CreateAndBindContext(int apiLevel);
    // The device's context current on the calling thread / none current.
    virtual void MakeContextCurrent();
    virtual void ReleaseContext();
    // Presents the view's framebuffer at the end of a frame. The default
    // does nothing.
    virtual void PresentFrame(const GfxDeviceStats& stats);
    // After an invalid state: the context was lost and must be reset.
    virtual bool MustResetContext() { return false; }
    virtual int GetPhysicalMemoryMB();
    // The device generation code; 0 when unknown.
    virtual int GetDeviceGeneration() { return 0; }
    virtual std::string GetSystemVersion() { return std::string(); }
    // Without a trailing separator; empty when there is none.
    virtual std::string GetCachesFolder();

    // --- GPU memory accounting (IDs: texture IDs; buffers their GL name
    // with the top bits set as the callers say)
    virtual void RegisterGPUAllocation(uint64_t id, size_t bytes, const void* owner);
    virtual void UnregisterGPUAllocation(uint64_t id);

    // --- Textures and images
    // Decodes a compressed image into 32-bit RGBA pixels whose rows are
    // destinationWidth wide. The default stands in for the decoders: opaque
    // white.
    virtual bool DecompressImage(int format, int width, int height, const uint8_t* source, int destinationWidth,
                                 int destinationHeight, uint8_t* destination);
    // Copies an image into another of the same size, converting the format.
    virtual void BlitImage(const ImageReference& source, ImageReference& destination);

    // --- Shaders
    // The shader being loaded, for the program messages.
    virtual std::string GetCurrentShaderName() { return std::string(); }

    // The default accounting: bytes registered under an ID, 0 when none.
    size_t GetRegisteredGPUBytes() const { return m_GPUBytes; }
    size_t GetRegisteredGPUAllocation(uint64_t id) const;

private:
    gl::Context* m_OwnContext = nullptr;    // the context the default made
    gl::Context* m_BoundContext = nullptr;  // the context the device runs on
    std::map<uint64_t, size_t> m_Allocations;
    size_t m_GPUBytes = 0;
};

IGLESServices& GetGLESServices();
// Null restores the defaults. Not owned.
void SetGLESServices(IGLESServices* services);
