#pragma once
#include <cstdint>
#include <list>
#include <set>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class RenderTexture;

// Flags of TempRenderTexturePool::GetTemporary.
enum : int {
    kTempBufferCube = 1,           // a cube texture: width and height equal powers of two
    kTempBufferDiscardOnReuse = 2, // a reused texture's contents are discarded
    kTempBufferDepthRequest = 4,   // the depth-surface request flag; part of the match
};

// The render targets that render loops, image filters and grab passes
// borrow for a frame or two. A returned texture keeps its surfaces on a free
// list until an identical request takes it back or it has waited longer than
// the age Update is given. The textures are ordinary render textures named
// "TempBuffer N", created lazily by their first SetActive. The pool keeps
// instance IDs, so a texture destroyed elsewhere simply stops matching.
// Main thread only.
class TempRenderTexturePool {
public:
    TempRenderTexturePool() = default;
    ~TempRenderTexturePool();
    TempRenderTexturePool(const TempRenderTexturePool&) = delete;
    TempRenderTexturePool& operator=(const TempRenderTexturePool&) = delete;

    // A width or height below 1 takes both sizes from the current camera's
    // pixel viewport: -N divides it by N, anything else takes it whole.
    // colorSpace: 0 sRGB under linear rendering, 1 never, 2 always (both for
    // other than the HDR format). Null for an impossible request.
    RenderTexture* GetTemporary(int width, int height, int depthFormat, RenderTextureFormat format, int flags = 0,
                                int colorSpace = 0, int antiAliasing = 1);
    // Null does nothing; a texture the pool did not lend is reported.
    void ReleaseTemporary(RenderTexture* texture);
    // Advances the frame counter and destroys the free textures released
    // more than `maxAge` updates ago (0: every free texture).
    void Update(int maxAge);
    // Destroys every texture of the pool, lent or free.
    void ReleaseAll();

    int GetCreatedCount() const { return m_CreatedCount; }
    int GetFreeCount() const { return int(m_Free.size()); }
    int GetLentCount() const { return int(m_Lent.size()); }

    // The current camera's pixel viewport, rounded to pixels; false without
    // a current camera. Installed by the cameras.
    using CameraViewportFunction = bool (*)(RectInt& out);
    static void SetCameraViewportFunction(CameraViewportFunction function);

private:
    struct FreeEntry {
        int releaseFrame;
        int instanceID;
    };
    std::list<FreeEntry> m_Free;  // oldest first
    std::set<int> m_Lent;
    int m_CreatedCount = 0;
    int m_Frame = 0;
};

// The process-wide pool: null before CreateTempRenderTexturePool and after
// DestroyTempRenderTexturePool.
TempRenderTexturePool* GetTempRenderTexturePool();
void CreateTempRenderTexturePool();
// Destroys every pooled texture, then the pool.
void DestroyTempRenderTexturePool();
