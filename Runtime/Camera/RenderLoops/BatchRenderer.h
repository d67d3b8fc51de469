#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class BaseRenderer;
class ChannelAssigns;

// Gathers consecutive draws that share a pass set-up and draws them when the
// set-up changes. Draws of types that cannot be batched, or with batching
// off, go out at once. Every queued draw is drawn with its own world matrix;
// their geometry is not merged into one batch.
class BatchRenderer {
public:
    explicit BatchRenderer(bool batchingAllowed = true) : m_BatchingAllowed(batchingAllowed) {}
    // Pending draws are dropped: the loops flush explicitly, and nothing may
    // draw while an exception unwinds.
    ~BatchRenderer() = default;
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    void Add(BaseRenderer* renderer, int subsetIndex, const ChannelAssigns* channels, const Matrix4x4f& matrix,
             int transformType);
    void Flush();

    // Batches drawn (a draw that went out alone counts as one) since the
    // last reset, for tests.
    static int GetFlushCount();
    static void ResetFlushCount();

private:
    struct Draw {
        BaseRenderer* renderer;
        int subsetIndex;
        Matrix4x4f matrix;
        int transformType;
    };
    static void DrawOne(const Draw& draw, const ChannelAssigns& channels);

    DynamicArray<Draw> m_Pending{kMemRenderer};
    const ChannelAssigns* m_Channels = nullptr;
    int m_RendererType = -1;
    bool m_BatchingAllowed;
};
