#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class ChannelAssigns;
class GfxDevice;
class VBO;

// One mesh of a dynamic batch as its vertices are made: the mesh, the
// version of its contents, the submesh and the matrix the vertices are
// transformed by. Compared as bytes.
struct KeptBatchPart {
    const void* mesh;
    uint32_t meshVersion;
    int32_t subMesh;
    Matrix4x4f matrix;
};
static_assert(sizeof(KeptBatchPart) == 80, "KeptBatchPart is compared as bytes: no padding");

// Dynamic batches of triangles kept in buffers of their own from one frame
// to the next. A batch is known by its first renderer and its channels; when it comes again
// with the same parts, channels and stride as the time before, its vertices
// are made once more into a buffer it keeps, and from then on drawn from
// that buffer, with nothing transformed or uploaded, for as long as its
// parts stay the same. A batch whose parts changed is remembered and goes
// the ordinary way. A renderer's batches go with it (Forget, from its
// destructor): its address may be taken by a new renderer, which must start
// with no batch of its own. A device owns its kept batches and frees their
// buffers before it goes (ReleaseKeptDynamicBatches).
class KeptDynamicBatches {
public:
    struct Batch {
        DynamicArray<KeptBatchPart> parts{kMemGeometry};
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        VBO* vbo = nullptr;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        bool filled = false;   // the buffer holds the parts' vertices
        bool refused = false;  // could not be filled: goes the ordinary way until its parts change
        uint64_t lastUse = 0;
        size_t bytes = 0;  // of vertices and indices in the buffer
        uint64_t key = 0;
        const void* owner = nullptr;
        // The batch found after this one the last time (a frame asks for
        // its batches in much the same order as the frame before): looked
        // for first, and its memory asked for ahead of its draw.
        Batch* next = nullptr;
    };

    KeptDynamicBatches() = default;
    KeptDynamicBatches(const KeptDynamicBatches&) = delete;
    KeptDynamicBatches& operator=(const KeptDynamicBatches&) = delete;

    // The kept batch of these parts: filled (draw it), not yet filled (fill
    // it, then draw it), or null (the parts are new or changed: they are
    // remembered, and the batch goes the ordinary way). The batch found
    // after the previous one last time is checked before the table.
    Batch* Find(GfxDevice& device, const void* owner, uint32_t channelMask, uint32_t stride,
                const KeptBatchPart* parts, size_t count);
    // Uploads the batch's vertices (stride bytes each, the channels of its
    // mask in channel order) and 16-bit triangle indices; a batch that
    // cannot be filled (over half of kMaxBytes, no buffer) is refused until
    // its parts change.
    bool Fill(GfxDevice& device, Batch& batch, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
              uint32_t indexCount);
    // Draws a filled batch as EndDynamicBatching draws a chunk; then asks
    // for the parts and the buffer object of the batch likely to come next.
    void Draw(GfxDevice& device, const Batch& batch, const ChannelAssigns& channels, int transformType);

    // The batches of this first renderer, whatever their channels, are no
    // longer wanted: it is going. They go before the next Find, so a new
    // renderer at the same address never meets them; their buffers are freed
    // then. On the thread that draws, as renderers are.
    void Forget(const void* owner);

    void Release(GfxDevice& device);
    size_t GetCount() const { return m_Batches.size(); }
    size_t GetBytes() const { return m_Bytes; }

    // More batches than this, or more bytes of vertices and indices, drop
    // the half least recently used (the batch being filled stays).
    static constexpr size_t kMaxBatches = 2048;
    static constexpr size_t kMaxBytes = size_t(4) << 20;
    // How much of a buffer's object is asked for ahead of its draw: all of
    // the GLES 3 device's (checked beside it).
    static constexpr size_t kVBOPrefetchBytes = 384;

private:
    void DropLeastRecentlyUsed(GfxDevice& device, const Batch* keep);

    static uint64_t KeyOf(const void* owner, uint32_t channelMask) {
        return uint64_t(reinterpret_cast<uintptr_t>(owner)) ^ (uint64_t(channelMask) << 56);
    }

    // Forgets which batch came after which (before batches go).
    void ForgetOrder();
    // Drops the batches of the renderers forgotten since the last time.
    void DropForgotten(GfxDevice& device);

    // Erases a batch, its buffer and its owner's count (after ForgetOrder).
    std::unordered_map<uint64_t, Batch>::iterator Erase(GfxDevice& device,
                                                        std::unordered_map<uint64_t, Batch>::iterator it);

    std::unordered_map<uint64_t, Batch> m_Batches;
    // How many batches each first renderer has.
    std::unordered_map<const void*, uint32_t> m_Owners;
    // Renderers gone, with batches, since the last Find.
    DynamicArray<const void*> m_Forgotten{kMemGeometry};
    Batch* m_Previous = nullptr;  // the batch found last
    uint64_t m_Uses = 0;
    size_t m_Bytes = 0;
};
