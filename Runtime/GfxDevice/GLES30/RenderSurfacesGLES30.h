#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Render surfaces of the OpenGL ES 3 device: every target is a framebuffer
// object built from them and kept in a cache. Handles given to the engine
// point at the RenderSurfaceBase part of these objects.

enum RenderSurfaceKindGLES30 : int {
    kSurfaceTexture2D = 0,
    kSurfaceTextureCube = 1,
    kSurfaceRenderBuffer = 2,
    kSurfaceRenderBufferCube = 3,
    kSurfaceDummy = 4,
    kSurfaceTexture3D = 5,
};

struct RenderSurfaceGLES30 : RenderSurfaceBase {
    enum : uint32_t { kFlagDiscarded = 1 };

    RenderSurfaceGLES30(int kind, uint32_t internalFormat, int width, int height, int samples, bool color);
    virtual ~RenderSurfaceGLES30() = default;
    RenderSurfaceGLES30(const RenderSurfaceGLES30&) = delete;
    RenderSurfaceGLES30& operator=(const RenderSurfaceGLES30&) = delete;

    // Attach to the framebuffer bound to GL_FRAMEBUFFER (face -1: none).
    virtual void AttachColor(int index, int face) = 0;
    virtual void AttachDepth(int face) = 0;

    int kind;
    uint32_t internalFormat;
    uint32_t surfaceFlags = 0;
};

// A 2D texture, made for the texture ID or wrapping the ID's GL name.
struct RenderTexture2DGLES30 : RenderSurfaceGLES30 {
    RenderTexture2DGLES30(TextureID texture, uint32_t internalFormat, int width, int height, int samples, bool color,
                          bool wrap);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

struct RenderTextureCubeGLES30 : RenderSurfaceGLES30 {
    RenderTextureCubeGLES30(TextureID texture, uint32_t internalFormat, int size, bool color);
    ~RenderTextureCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

// A volume texture of `depth` slices; targets draw into its first slice.
struct RenderTexture3DGLES30 : RenderSurfaceGLES30 {
    RenderTexture3DGLES30(TextureID texture, uint32_t internalFormat, int width, int height, int depth);
    ~RenderTexture3DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int) override {}
    int depth;
};

struct RenderBufferGLES30 : RenderSurfaceGLES30 {
    // A renderbuffer name of 0 makes one with storage; another is wrapped.
    RenderBufferGLES30(uint32_t internalFormat, int width, int height, int samples, bool color, uint32_t name = 0);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    uint32_t renderbuffer = 0;
    bool owned = true;
};

struct RenderBufferCubeGLES30 : RenderSurfaceGLES30 {
    RenderBufferCubeGLES30(uint32_t internalFormat, int size, int samples, bool color);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    RenderBufferGLES30* faces[6] = {};
};

struct DummyRenderSurfaceGLES30 : RenderSurfaceGLES30 {
    DummyRenderSurfaceGLES30(int width, int height, bool color);
    void AttachColor(int, int) override {}
    void AttachDepth(int) override {}
};

inline RenderSurfaceGLES30* ToSurfaceGLES30(RenderSurfaceBase* base) { return static_cast<RenderSurfaceGLES30*>(base); }

struct FramebufferKeyGLES30 {
    int colorCount = 0;
    RenderSurfaceGLES30* colors[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int face = -1;

    bool Uses(const RenderSurfaceGLES30* surface) const;
    friend bool operator<(const FramebufferKeyGLES30& a, const FramebufferKeyGLES30& b) {
        return std::tie(a.colorCount, a.depth, a.face, a.colors[0], a.colors[1], a.colors[2], a.colors[3]) <
               std::tie(b.colorCount, b.depth, b.face, b.colors[0], b.colors[1], b.colors[2], b.colors[3]);
    }
};

struct FramebufferGLES30 {
    uint32_t name = 0;
    bool wrapped = false;  // a GL framebuffer of the platform's: never deleted here
    FramebufferKeyGLES30 key;
    // The first colour slot below the count that holds a surface; null when none.
    RenderSurfaceGLES30* FirstColor(int* index = nullptr) const;
};

// The framebuffers of every distinct attachment key, and single-sample
// renderbuffers for resolves and copies, per (format, width, height).
class FramebufferCacheGLES30 {
public:
    // The device's cache, made on first use.
    static FramebufferCacheGLES30& Get();
    static FramebufferCacheGLES30* GetIfExists();
    // Destroys the cache with its GL objects.
    static void Destroy();

    ~FramebufferCacheGLES30() { Clear(); }

    // The key's record; a new one is made with the given GL name (wrapped,
    // nothing attached) or, for -1, a new framebuffer with the attachments.
    FramebufferGLES30* GetFramebuffer(const FramebufferKeyGLES30& key, int64_t name = -1);
    RenderBufferGLES30* GetRenderBuffer(uint32_t internalFormat, int width, int height);
    FramebufferGLES30* GetResolveFramebuffer(uint32_t colorFormat, uint32_t depthFormat, int width, int height);
    // Removes (and deletes the GL framebuffers of) the records that use it.
    void RemoveSurface(const RenderSurfaceGLES30* surface);
    void Clear();
    // After a context loss: forgets every GL name, then empties the cache.
    void ForgetAll();

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    size_t GetRenderBufferCount() const { return m_RenderBuffers.size(); }

private:
    std::map<FramebufferKeyGLES30, FramebufferGLES30*> m_Framebuffers;
    std::map<std::tuple<uint32_t, int, int>, RenderBufferGLES30*> m_RenderBuffers;
};

// The status name of glCheckFramebufferStatus ("COMPLETE", ... "unknown error").
const char* GetFramebufferStatusNameGLES30(uint32_t status);

// Binds the record's framebuffer with its draw buffers, invalidating the
// attachments whose contents were discarded.
void BindFramebufferGLES30(FramebufferGLES30* record);
// Binds the main framebuffer with colour attachment 0 as draw buffer.
void BindMainFramebufferGLES30();
FramebufferGLES30* GetMainFramebufferGLES30();

// --- For the application shell, which owns its view's GL objects

RenderSurfaceBase* CreateMainColorSurfaceGLES30(RenderSurfaceBase* previous, uint32_t textureName,
                                                uint32_t renderbufferName, int width, int height, bool color32,
                                                int samples, bool backBuffer);
RenderSurfaceBase* CreateMainDepthSurfaceGLES30(RenderSurfaceBase* previous, uint32_t textureName,
                                                uint32_t renderbufferName, int width, int height, bool depth24,
                                                int samples, bool backBuffer);
void DestroyMainSurfaceGLES30(RenderSurfaceBase* surface);
FramebufferGLES30* CreateMainFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth, int64_t name);
void SetMainFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void SetAndBindMainFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
