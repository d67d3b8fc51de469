// The device-independent services of GfxDevice built on top of the device
// operations: CPU skinning, static and dynamic batching, immediate shapes.

#include <algorithm>
#include <climits>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/Prefetch.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxJobScheduler.h"
#include "Runtime/GfxDevice/KeptDynamicBatches.h"
#include "Runtime/Graphics/Kernels/BatchGeometry.h"

namespace {


int DynamicPrimitiveForTopology(int topology) {
    switch (topology) {
        case kPrimitiveTriangleStrip: return kDynamicPrimitiveIndexedTriangleStrip;
        case kPrimitiveQuads: return kDynamicPrimitiveTrianglesFromQuads;
        case kPrimitiveLines: return kDynamicPrimitiveIndexedLines;
        case kPrimitivePoints: return kDynamicPrimitiveIndexedPoints;
        default: return kDynamicPrimitiveIndexedTriangles;
    }
}

// Most indices appending `count` may write: strips add two joining indices
// and one repeat.
uint32_t WorstCaseIndices(uint32_t count, bool strip) { return strip ? count + 3 : count; }

// Fewer vertices are skinned on the caller rather than by a worker.
constexpr int kMinSkinJobVertices = 1024;

}  // namespace

// --- CPU skinning

void GfxDevice::BeginSkinning(int jobCount) {
    m_SkinningGroup = GetGfxJobScheduler().BeginGroup(jobCount);
    if (jobCount > 0) m_SkinJobs.Reserve(size_t(jobCount));
}

bool GfxDevice::SkinMesh(const SkinJob& info, VBO* destination) {
    SkinJob job = info;
    job.destinationVBO = destination;
    if (destination) {
        VertexStreamData mapped;
        if (!destination->MapVertexStream(mapped, 0)) {
            FreeSkinPalette(job);
            return false;
        }
        job.destination = mapped.buffer;
    }
    // Queued jobs point into the record array, so it must not move while
    // they may run: records beyond the announced count are skinned at once
    // and kept aside.
    if (m_SkinJobs.size() >= m_SkinJobs.capacity() || m_SkinningGroup < 0) {
        DeformVerticesOnCPU(job);
        m_SkinJobsDone.push_back(job);
        return true;
    }
    m_SkinJobs.push_back(job);
    // A mesh skinned in less time than a worker takes to wake (some 7 ns a
    // four-bone vertex with normals and tangents) is skinned at once; its
    // record stays in line for the buffers' unmapping.
    if (job.vertexCount < kMinSkinJobVertices)
        DeformVerticesOnCPU(m_SkinJobs.back());
    else
        GetGfxJobScheduler().SubmitJob(m_SkinningGroup, &DeformVerticesJob, &m_SkinJobs.back());
    return true;
}

void GfxDevice::EndSkinning() {
    if (m_SkinningGroup >= 0) GetGfxJobScheduler().WaitForGroup(m_SkinningGroup);
    m_SkinningGroup = -1;
    for (DynamicArray<SkinJob>* list : {&m_SkinJobs, &m_SkinJobsDone}) {
        for (SkinJob& job : *list) {
            if (job.destinationVBO) job.destinationVBO->UnmapVertexStream(0);
            FreeSkinPalette(job);
        }
        list->Resize(0);
    }
}

// --- Static batching

void GfxDevice::BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology) {
    StaticBatch& b = m_StaticBatch;
    if (!b.indices)
        b.indices = static_cast<uint16_t*>(MallocWithLabel(kMaxStaticBatchIndices * sizeof(uint16_t), 32,
                                                           kMemBatchedGeometry, 0, __FILE__, __LINE__));
    b.startTime = uint64_t(GetGfxStatsAbsoluteTime());
    b.channels = channels;
    b.topology = topology;
    b.indexCount = 0;
    b.vertexTotal = 0;
    b.meshCount = 0;
    b.lowestFirstVertex = UINT_MAX;
    b.highestEndVertex = 0;
    b.active = true;
}

void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                uint32_t firstIndexByte, uint32_t indexCount) {
    StaticBatch& b = m_StaticBatch;
    if (!b.active || !b.indices) return;
    const bool strip = b.topology == kPrimitiveTriangleStrip;
    if (b.indexCount + WorstCaseIndices(indexCount, strip) > kMaxStaticBatchIndices) {
        ErrorString("Static batch is full (49152 indices); the submesh is not drawn");
        return;
    }
    b.vertexTotal += vertexCount;
    b.lowestFirstVertex = std::min(b.lowestFirstVertex, firstVertex);
    b.highestEndVertex = std::max(b.highestEndVertex, firstVertex + vertexCount);
    const uint16_t* source = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indices) + firstIndexByte);
    AppendStaticBatchIndices(b.indices, b.indexCount, source, indexCount, strip);
    ++b.meshCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType) {
    StaticBatch& b = m_StaticBatch;
    if (!b.active) return;
    b.active = false;
    if (b.indexCount == 0) return;
    SetWorldMatrixAndType(matrix.GetPtr(), transformType);
    vbo.DrawCustomIndexed(b.channels, b.indices, b.indexCount, b.topology, b.lowestFirstVertex, b.highestEndVertex,
                          b.vertexTotal);
    m_Stats.AddBatch(GetPrimitiveCount(int(b.indexCount), b.topology), int(b.vertexTotal), int(b.meshCount));
    m_Stats.AddBatchingTime(GetGfxStatsAbsoluteTime() - int64_t(b.startTime));
}

// --- Dynamic batching

void GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t maxVertices,
                                     uint32_t maxIndices, GfxPrimitiveType topology) {
    DynamicBatch& b = m_DynamicBatch;
    b.startTime = uint64_t(GetGfxStatsAbsoluteTime());
    b.channels = channels;
    b.channelMask = channelMask;
    b.topology = topology;
    b.maxVertices = maxVertices;
    b.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    b.stride = GetVertexStrideForChannelMask(channelMask);
    b.vertexCount = 0;
    b.indexCount = 0;
    b.meshCount = 0;
    void* vertices = nullptr;
    void* indices = nullptr;
    b.chunkMapped = GetDynamicVBO().GetChunk(channelMask, maxVertices, b.maxIndices,
                                             DynamicPrimitiveForTopology(topology), &vertices, &indices);
    b.vertexWrite = static_cast<uint8_t*>(vertices);
    b.indexWrite = static_cast<uint16_t*>(indices);
    if (!b.vertexWrite) b.chunkMapped = false;
}

bool GfxDevice::DynamicBatchHasRoom(uint32_t vertices, uint32_t indices) {
    const DynamicBatch& b = m_DynamicBatch;
    if (b.vertexCount + vertices <= b.maxVertices && b.indexCount + indices <= b.maxIndices &&
        (indices == 0 || b.indexWrite))
        return true;
    ErrorString("Dynamic batch is full; the object is not drawn");
    return false;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexUploadData& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                 uint32_t indexCount) {
    DynamicBatch& b = m_DynamicBatch;
    if (!b.chunkMapped) return;
    const bool quads = b.topology == kPrimitiveQuads;
    const bool strip = b.topology == kPrimitiveTriangleStrip;
    const uint32_t written = quads ? indexCount / 4 * 6 : WorstCaseIndices(indexCount, strip);
    if (!DynamicBatchHasRoom(vertexCount, written)) return;

    uint32_t indexWritten;
    if (quads) {
        const uint32_t quadCount = indexCount / 4;
        const uint32_t bytes = quadCount * 12;
        uint16_t* triangles = static_cast<uint16_t*>(
            MallocWithLabel(std::max<uint32_t>(bytes, 2), 16, kMemTempAlloc, 0, __FILE__, __LINE__));
        const uint16_t* source = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indices) + firstIndexByte);
        CopyQuadIndicesAsTriangles(triangles, int(bytes), source, int(quadCount));
        indexWritten = AppendDynamicBatchIndices(b.indexWrite, triangles, 0, quadCount * 6, firstVertex,
                                                 b.vertexCount, false);
        FreeWithLabel(triangles, kMemTempAlloc);
    } else {
        indexWritten = AppendDynamicBatchIndices(b.indexWrite, indices, firstIndexByte, indexCount, firstVertex,
                                                 b.vertexCount, strip);
    }
    AppendDynamicBatchVertices(b.vertexWrite, matrix.GetPtr(), vertices, firstVertex, vertexCount, b.channelMask);
    b.vertexWrite += size_t(vertexCount) * b.stride;
    b.indexWrite += indexWritten;
    b.vertexCount += vertexCount;
    b.indexCount += indexWritten;
    ++b.meshCount;
}

void GfxDevice::DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                                   const uint16_t* indices, uint32_t indexCount, uint32_t color) {
    DynamicBatch& b = m_DynamicBatch;
    if (!b.chunkMapped || !matrix) return;
    // The sprite layout must be the batch's, or its vertices would run past
    // the space counted for them.
    const bool normal = (b.channelMask & (1u << kVertexChannelNormal)) != 0;
    const bool tangent = (b.channelMask & (1u << kVertexChannelTangent)) != 0;
    if (uint32_t(GetSpriteBatchVertexSize(normal, tangent)) > b.stride) {
        ErrorString("Dynamic batch layout does not fit sprite vertices; the sprite is not drawn");
        return;
    }
    if (!DynamicBatchHasRoom(vertexCount, indexCount)) return;
    AppendDynamicBatchSprite(b.vertexWrite, b.indexWrite, b.channelMask, matrix->GetPtr(), vertices, vertexCount,
                             indices, indexCount, color, b.vertexCount);
    b.vertexWrite += size_t(vertexCount) * b.stride;
    b.indexWrite += indexCount;
    b.vertexCount += vertexCount;
    b.indexCount += indexCount;
    ++b.meshCount;
}

void GfxDevice::EndDynamicBatching(int transformType) {
    DynamicBatch& b = m_DynamicBatch;
    if (!b.chunkMapped) return;
    b.chunkMapped = false;
    DynamicVBO& vbo = GetDynamicVBO();
    vbo.ReleaseChunk(b.vertexCount, b.indexCount);
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity.GetPtr(), transformType);
    vbo.DrawChunk(b.channels);
    // Quads were written as triangle indices: two triangles per quad.
    const int triangles = b.topology == kPrimitiveQuads ? int(b.indexCount) / 3
                                                        : GetPrimitiveCount(int(b.indexCount), b.topology);
    m_Stats.AddBatch(triangles, int(b.vertexCount), int(b.meshCount));
    m_Stats.AddBatchingTime(GetGfxStatsAbsoluteTime() - int64_t(b.startTime));
}

void GfxDevice::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) {
    m_Stats.AddBatch(batchedTris, batchedVerts, batchedCalls);
}

// --- Immediate shapes

namespace {

// Cube corners as signs, four per face, faces z-, z+, x-, x+, y-, y+.
const signed char kCube[24][3] = {
    {+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1},
    {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1},
    {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1},
    {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1},
    {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1},
    {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1},
};

// Unit directions of a regular dodecahedron and its pentagons.
const float kDodecahedron[20][3] = {
    {0.607f, 0.f, 0.795f},     {0.188f, 0.577f, 0.795f},   {-0.491f, 0.357f, 0.795f}, {-0.491f, -0.357f, 0.795f},
    {0.188f, -0.577f, 0.795f}, {0.982f, 0.f, 0.188f},      {0.795f, 0.577f, -0.188f}, {0.304f, 0.934f, 0.188f},
    {-0.304f, 0.934f, -0.188f}, {-0.795f, 0.577f, 0.188f}, {-0.982f, 0.f, -0.188f},   {-0.795f, -0.577f, 0.188f},
    {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f}, {0.795f, -0.577f, -0.188f}, {0.491f, 0.357f, -0.795f},
    {-0.188f, 0.577f, -0.795f}, {-0.607f, 0.f, -0.795f},   {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
};
const unsigned char kDodecahedronFaces[12][5] = {
    {0, 1, 2, 3, 4},      {0, 5, 6, 7, 1},      {1, 7, 8, 9, 2},      {2, 9, 10, 11, 3},
    {3, 11, 12, 13, 4},   {4, 13, 14, 5, 0},    {15, 16, 8, 7, 6},    {16, 17, 10, 9, 8},
    {17, 18, 12, 11, 10}, {18, 19, 14, 13, 12}, {19, 15, 6, 5, 14},   {15, 19, 18, 17, 16},
};

}  // namespace

void GfxDevice::ImmediateShape(int kind, float x, float y, float z, float size) {
    if (kind == 0) {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0.f, 0.f, 0.f);
        for (const signed char* c : kCube) ImmediateVertex(x + c[0] * size, y + c[1] * size, z + c[2] * size);
        ImmediateEnd();
        return;
    }
    if (kind == 1) {
        const float radius = size * 1.258408f;
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0.f, 0.f, 0.f);
        const auto vertex = [&](int i) {
            const float* d = kDodecahedron[i];
            ImmediateVertex(x + d[0] * radius, y + d[1] * radius, z + d[2] * radius);
        };
        for (const unsigned char* face : kDodecahedronFaces) {
            for (int fan = 1; fan <= 3; ++fan) {
                vertex(face[0]);
                vertex(face[fan]);
                vertex(face[fan + 1]);
            }
        }
        ImmediateEnd();
        return;
    }
    ErrorString("Unknown ImmediateShape");
}

// --- Kept dynamic batches

KeptDynamicBatches::Batch* KeptDynamicBatches::Find(GfxDevice& device, const void* owner, uint32_t channelMask,
                                                    uint32_t stride, const KeptBatchPart* parts, size_t count) {
    if (!m_Forgotten.empty()) DropForgotten(device);
    if (!owner || count == 0) return nullptr;
    const uint64_t key = KeyOf(owner, channelMask);
    Batch* found = m_Previous && m_Previous->next && m_Previous->next->key == key ? m_Previous->next : nullptr;
    if (!found) {
        if (m_Batches.size() >= kMaxBatches && !m_Batches.count(key)) DropLeastRecentlyUsed(device, nullptr);
        const auto [it, made] = m_Batches.try_emplace(key);
        found = &it->second;
        if (made) {
            found->key = key;
            found->owner = owner;
            ++m_Owners[owner];
        }
        if (m_Previous && m_Previous != found) m_Previous->next = found;
    }
    m_Previous = found;
    if (found->next) PrefetchLines(found->next, sizeof(Batch), 4);  // read when it comes
    Batch& batch = *found;
    batch.lastUse = ++m_Uses;
    const bool same = batch.channelMask == channelMask && batch.stride == stride && batch.parts.size() == count &&
                      std::memcmp(batch.parts.data(), parts, count * sizeof(KeptBatchPart)) == 0;
    if (same) {
        if (batch.refused) return nullptr;
        if (batch.filled && batch.vbo && (batch.vbo->IsVertexBufferLost() || batch.vbo->IsIndexBufferLost()))
            batch.filled = false;
        return &batch;
    }
    batch.parts.Resize(count);
    std::memcpy(batch.parts.data(), parts, count * sizeof(KeptBatchPart));
    batch.channelMask = channelMask;
    batch.stride = stride;
    batch.filled = false;
    batch.refused = false;
    return nullptr;
}

bool KeptDynamicBatches::Fill(GfxDevice& device, Batch& batch, const void* vertices, uint32_t vertexCount,
                              const uint16_t* indices, uint32_t indexCount) {
    batch.filled = false;
    batch.refused = true;  // until filled
    m_Bytes -= batch.bytes;
    batch.bytes = 0;
    if (vertexCount == 0 || indexCount == 0) return false;
    const size_t bytes = size_t(vertexCount) * batch.stride + size_t(indexCount) * sizeof(uint16_t);
    if (bytes > kMaxBytes / 2) return false;
    if (m_Bytes + bytes > kMaxBytes) DropLeastRecentlyUsed(device, &batch);
    if (!batch.vbo) batch.vbo = device.CreateVBO();
    if (!batch.vbo) return false;
    VertexUploadData data;
    uint32_t offset = 0;
    for (int c = 0; c < kVertexChannelCount; ++c)
        if (batch.channelMask & (1u << c)) data.AddDefaultChannel(c, offset);
    if (offset != batch.stride) return false;
    data.m_Streams[0].channelMask = batch.channelMask;
    data.m_Streams[0].stride = uint8_t(batch.stride);
    data.m_Data = static_cast<uint8_t*>(const_cast<void*>(vertices));
    data.m_DataSize = vertexCount * batch.stride;
    data.m_VertexCount = vertexCount;
    batch.vbo->UpdateVertexData(data);
    IndexUploadData indexData;
    indexData.indices = indices;
    indexData.count = indexCount;
    indexData.topologyMask = 1u << kPrimitiveTriangles;
    batch.vbo->UpdateIndexData(indexData);
    batch.vertexCount = vertexCount;
    batch.indexCount = indexCount;
    batch.bytes = bytes;
    m_Bytes += bytes;
    batch.filled = true;
    batch.refused = false;
    return true;
}

void KeptDynamicBatches::Draw(GfxDevice& device, const Batch& batch, const ChannelAssigns& channels,
                              int transformType) {
    if (!batch.filled || !batch.vbo) return;
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrixAndType(identity.GetPtr(), transformType);
    batch.vbo->DrawVBO(channels, 0, batch.indexCount, kPrimitiveTriangles, 0, batch.vertexCount);
    device.AddBatchingStats(int(batch.indexCount) / 3, int(batch.vertexCount), int(batch.parts.size()));
    // The next batch's record was asked for when this one was found; by now
    // it is in, so what its record points at can be asked for: the parts
    // its Find compares and its buffer's object, which its draw reads.
    if (const Batch* next = batch.next) {
        PrefetchLines(next->parts.data(), next->parts.size() * sizeof(KeptBatchPart), 8);
        if (next->vbo) PrefetchLines(next->vbo, kVBOPrefetchBytes, kVBOPrefetchBytes / 64);
    }
}

void KeptDynamicBatches::ForgetOrder() {
    for (auto& entry : m_Batches) entry.second.next = nullptr;
    m_Previous = nullptr;
}

void KeptDynamicBatches::DropLeastRecentlyUsed(GfxDevice& device, const Batch* keep) {
    if (m_Batches.empty()) return;
    ForgetOrder();
    DynamicArray<uint64_t> uses(kMemTempAlloc);
    uses.Reserve(m_Batches.size());
    for (const auto& entry : m_Batches) uses.push_back(entry.second.lastUse);
    std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
    const uint64_t median = uses[uses.size() / 2];
    for (auto it = m_Batches.begin(); it != m_Batches.end();) {
        if (it->second.lastUse > median || &it->second == keep) {
            ++it;
            continue;
        }
        it = Erase(device, it);
    }
}

std::unordered_map<uint64_t, KeptDynamicBatches::Batch>::iterator KeptDynamicBatches::Erase(
    GfxDevice& device, std::unordered_map<uint64_t, Batch>::iterator it) {
    if (it->second.vbo) device.DeleteVBO(it->second.vbo);
    m_Bytes -= it->second.bytes;
    const auto owner = m_Owners.find(it->second.owner);
    if (owner != m_Owners.end() && --owner->second == 0) m_Owners.erase(owner);
    return m_Batches.erase(it);
}

void KeptDynamicBatches::Forget(const void* owner) {
    if (owner && m_Owners.count(owner)) m_Forgotten.push_back(owner);
}

void KeptDynamicBatches::DropForgotten(GfxDevice& device) {
    DynamicArray<const void*>& gone = m_Forgotten;
    std::sort(gone.begin(), gone.end());
    bool ordered = true;
    for (auto it = m_Batches.begin(); it != m_Batches.end();) {
        if (!std::binary_search(gone.begin(), gone.end(), it->second.owner)) {
            ++it;
            continue;
        }
        // Other batches may point at this one as their next.
        if (ordered) {
            ForgetOrder();
            ordered = false;
        }
        it = Erase(device, it);
    }
    gone.Resize(0);
}

void KeptDynamicBatches::Release(GfxDevice& device) {
    m_Forgotten.Clear();
    m_Owners.clear();
    m_Previous = nullptr;
    for (auto& entry : m_Batches)
        if (entry.second.vbo) device.DeleteVBO(entry.second.vbo);
    m_Batches.clear();
    m_Bytes = 0;
}

KeptDynamicBatches& GfxDevice::GetKeptDynamicBatches() {
    if (!m_KeptBatches) m_KeptBatches = new KeptDynamicBatches();
    return *m_KeptBatches;
}

void GfxDevice::ForgetKeptDynamicBatchesOf(const void* owner) {
    if (m_KeptBatches) m_KeptBatches->Forget(owner);
}

void GfxDevice::ReleaseKeptDynamicBatches() {
    if (!m_KeptBatches) return;
    m_KeptBatches->Release(*this);
    delete m_KeptBatches;
    m_KeptBatches = nullptr;
}
