#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Graphics/BatchInstance.h"

class BaseRenderer;
class ChannelAssigns;

// Gathers consecutive draws that share a pass's vertex inputs and a
// renderer type, and hands them to that type's many-object draw when either
// changes or the loop flushes: mesh renderers to MeshRenderer::RenderMultiple,
// sprite renderers to SpriteRenderer::RenderMultiple, particle renderers to
// the many-object draw the particles module installs. A lone queued draw,
// and draws that cannot be batched (a pass without positions, a texture
// unit needing a texture matrix or coordinate generation, other renderer
// types, or batching off), go through the renderer's own draw.
class BatchRenderer {
public:
    // The two arrays a batcher queues and draws from, for a loop that keeps
    // their storage from one batcher to the next.
    struct Arrays {
        DynamicArray<BatchInstance> pending{kMemRenderer};
        DynamicArray<BatchInstance> drawing{kMemRenderer};
    };

    explicit BatchRenderer(bool batchingAllowed = true);
    // Works in the kept arrays (emptied first) and gives them back, emptied,
    // when it goes.
    BatchRenderer(bool batchingAllowed, Arrays& kept);
    // Pending draws are dropped: the loops flush explicitly, and nothing may
    // draw while an exception unwinds.
    ~BatchRenderer();
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    void Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels, const Matrix4x4f& matrix,
             int transformType);
    void Flush();

    // The particles module's part: whether a particle renderer may queue
    // (mesh particles draw alone) and the many-object draw of a run of them.
    // Without it particle renderers queue and each draws through its own draw.
    struct ParticleHooks {
        bool (*canBatch)(const BaseRenderer& renderer) = nullptr;
        void (*renderMultiple)(const BatchInstance* draws, size_t count, const ChannelAssigns& channels) = nullptr;
    };
    static void SetParticleHooks(const ParticleHooks& hooks);

    // Batches drawn (a draw that went out alone counts as one) since the
    // last reset, for tests.
    static int GetFlushCount();
    static void ResetFlushCount();

private:
    static void DrawOne(const BatchInstance& draw, const ChannelAssigns& channels);
    static void DrawMany(int rendererType, const BatchInstance* draws, size_t count, const ChannelAssigns& channels);

    DynamicArray<BatchInstance> m_Pending{kMemTempAlloc};
    // The draws of the flush under way.
    DynamicArray<BatchInstance> m_Drawing{kMemTempAlloc};
    const ChannelAssigns* m_Channels = nullptr;
    int m_RendererType = 0;
    bool m_BatchingAllowed;
    Arrays* m_Kept = nullptr;
};
