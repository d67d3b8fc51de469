#include "Runtime/Graphics/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/MeshCompression.h"
#include "Runtime/Graphics/TriangleStrips.h"

namespace {

// The in-memory object copy sets this option: a compressed mesh then carries
// its uncompressed fields too.
constexpr int kTransferInMemoryCopy = kTransferSkipHierarchyLinks;

constexpr uint32_t kSingleStreamLayout[4] = {kAllVertexChannelsMask, 0, 0, 0};
constexpr uint32_t kSkinnedStreamLayout[4] = {kVertexPositionBit | kVertexNormalBit | kVertexTangentBit, kVertexColorBit | kVertexUV0Bit | kVertexUV1Bit, 0,
                                              0};

constexpr VertexChannelFormatEntry F(int format, int dimension) {
    return VertexChannelFormatEntry{uint8_t(format), uint8_t(dimension)};
}
constexpr VertexChannelFormatEntry kFormatTables[3][kMaxVertexChannels] = {
    {F(kVertexChannelFormatFloat, 3), F(kVertexChannelFormatFloat, 3), F(kVertexChannelFormatColor, 1),
     F(kVertexChannelFormatFloat, 2), F(kVertexChannelFormatFloat, 2), F(kVertexChannelFormatFloat, 4)},
    {F(kVertexChannelFormatFloat, 3), F(kVertexChannelFormatFloat16, 4), F(kVertexChannelFormatColor, 1),
     F(kVertexChannelFormatFloat16, 2), F(kVertexChannelFormatFloat16, 2), F(kVertexChannelFormatFloat16, 4)},
    {F(kVertexChannelFormatFloat, 3), F(kVertexChannelFormatByte, 4), F(kVertexChannelFormatColor, 1),
     F(kVertexChannelFormatFloat16, 2), F(kVertexChannelFormatFloat16, 2), F(kVertexChannelFormatByte, 4)},
};

// The mesh-ID pool: next-free links, entry 0 reserved.
std::vector<uint32_t>& MeshIDLinks() {
    static std::vector<uint32_t> links(1, 0);
    return links;
}
uint32_t s_MeshIDHead = 1;

struct MinMax {
    Vector3f min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                 std::numeric_limits<float>::infinity()};
    Vector3f max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                 -std::numeric_limits<float>::infinity()};
    bool any = false;
    void Add(const Vector3f& p) {
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        min.z = std::min(min.z, p.z);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
        max.z = std::max(max.z, p.z);
        any = true;
    }
    AABB ToAABB() const {
        if (!any) return AABB();
        return AABB((max + min) * 0.5f, (max - min) * 0.5f);
    }
};

Vector3f ReadVector3(const uint8_t* p) {
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

Vector3f Normalized(const Vector3f& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 1e-5f) return v * (1.0f / length);
    return Vector3f(0, 0, 0);
}

}  // namespace

// --- Mesh IDs

uint32_t Mesh::TakeMeshID() {
    std::vector<uint32_t>& links = MeshIDLinks();
    if (s_MeshIDHead == links.size()) links.push_back(s_MeshIDHead + 1);
    const uint32_t id = s_MeshIDHead;
    s_MeshIDHead = links[id];
    return id;
}

void Mesh::ReturnMeshID(uint32_t id) {
    std::vector<uint32_t>& links = MeshIDLinks();
    if (id == 0 || id >= links.size()) return;
    links[id] = s_MeshIDHead;
    s_MeshIDHead = id;
}

void Mesh::InitializeClass() { RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh"); }

void Mesh::CleanupClass() {}

// --- Life cycle

Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {
    m_SubMeshes.emplace_back();
    TakeContentVersion();
}

void Mesh::TakeContentVersion() {
    static std::atomic<uint32_t> s_NextContentVersion{1};
    m_ContentVersion = s_NextContentVersion.fetch_add(1, std::memory_order_relaxed);
}

Mesh::~Mesh() {
    ReleaseResources();
    m_MessageUsers.Clear();
    m_IntermediateUsers.Clear();
    m_CollisionData.Release();
}

bool Mesh::ReleaseResources() {
    WaitForRenderFence();
    MessageData data = MessageData::ObjectParameter(this, kClassMesh);
    for (UserList::Node* node = m_MessageUsers.First(); node;) {
        UserList::Node* next = m_MessageUsers.Next(node);
        SendMessageToComponent(node->GetOwner(), kOnDidModifyMeshDelete, data);
        node = next;
    }
    NotifyMeshIntermediateUsers(m_IntermediateUsers, kMeshIntermediateUsersMeshDestroyed);
    m_CollisionData.Release();
    if (m_VBO) {
        if (IsGfxDevicePresent()) GetGfxDevice().DeleteVBO(m_VBO);
        m_VBO = nullptr;
    }
    if (m_MeshID != 0) {
        ReturnMeshID(m_MeshID);
        m_MeshID = 0;
    }
    return true;
}

void Mesh::Reset() { Super::Reset(); }

void Mesh::OnAfterLoadThreaded() { Super::OnAfterLoadThreaded(); }

void Mesh::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    TakeContentVersion();
    if (!m_VBO) ValidateAfterLoad();
    UploadMeshData();
    if (m_MeshID == 0) m_MeshID = TakeMeshID();
}

void Mesh::ValidateAfterLoad() {
    const uint32_t vertexCount = GetVertexCount();
    bool bad = false;
    for (const SubMesh& sub : m_SubMeshes) {
        const uint64_t end = uint64_t(sub.firstByte) + 2ull * sub.indexCount;
        if ((sub.firstByte & 1) || end > m_IndexBuffer.size()) bad = true;
    }
    const size_t indexCount = m_IndexBuffer.size() / 2;
    for (size_t i = 0; i < indexCount && !bad; ++i) {
        uint16_t index;
        std::memcpy(&index, m_IndexBuffer.data() + 2 * i, 2);
        if (index >= vertexCount) bad = true;
    }
    if (!bad) return;
    ErrorStringObject(Format("Mesh '%s' has submesh ranges or indices outside its data; it was cleared.",
                                   GetName()).c_str(),
                      GetInstanceID());
    Clear(false);
}

void Mesh::WaitForRenderFence() {
    TakeContentVersion();
    if (!m_RenderFencePending) return;
    if (IsGfxDevicePresent()) GetGfxDevice().WaitOnCPUFence(m_RenderFence);
    m_RenderFencePending = false;
}

void Mesh::NotifyUsers(const MessageIdentifier& message) {
    MessageData data = MessageData::ObjectParameter(this, kClassMesh);
    for (UserList::Node* node = m_MessageUsers.First(); node;) {
        UserList::Node* next = m_MessageUsers.Next(node);
        SendMessageToComponent(node->GetOwner(), message, data);
        node = next;
    }
}

void Mesh::NotifyBoundsChanged() {
    NotifyUsers(kOnDidModifyMeshBounds);
    NotifyMeshIntermediateUsers(m_IntermediateUsers, kMeshIntermediateUsersMeshChanged);
}

void Mesh::FreeSkinCaches() {
    m_MaxBoneIndexCache = -1;
    m_MinBoneIndexCache = 0;
    m_TwoBoneSkinCache.Clear();
    m_OneBoneSkinCache.Clear();
    m_BoneBoundsCache.Clear();
}

// --- Queries

const uint16_t* Mesh::GetSubMeshIndexData(int index) const {
    if (m_IndexBuffer.empty() || index < 0 || index >= GetSubMeshCount()) return nullptr;
    const SubMesh& sub = m_SubMeshes[size_t(index)];
    if (sub.firstByte >= m_IndexBuffer.size()) return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + sub.firstByte);
}

uint16_t* Mesh::GetSubMeshIndexData(int index) {
    TakeContentVersion();
    return const_cast<uint16_t*>(static_cast<const Mesh*>(this)->GetSubMeshIndexData(index));
}

uint32_t Mesh::GetPrimitiveCount() const {
    uint32_t count = 0;
    for (const SubMesh& sub : m_SubMeshes) count += ::GetPrimitiveCount(sub.indexCount, sub.topology);
    return count;
}

void Mesh::GetStreamsLayout(VertexStreamsLayout out) const {
    const uint32_t* layout = (!m_Skin.empty() || !m_Shapes.channels.empty()) ? kSkinnedStreamLayout : kSingleStreamLayout;
    std::copy(layout, layout + 4, out);
}

void Mesh::GetChannelFormats(VertexChannelFormats out) const {
    int level = GetGraphicsCaps().supportsHalfFloatVertices ? m_StreamCompression : 0;
    if (level != 1 && level != 2) level = 0;
    std::copy(kFormatTables[level], kFormatTables[level] + kMaxVertexChannels, out);
}

// --- Editing

void Mesh::Clear(bool keepVertexLayout) {
    WaitForRenderFence();
    m_SubMeshes.clear();
    m_SubMeshes.emplace_back();
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    const uint32_t channels = GetAvailableChannels();
    if (GetVertexCount() != 0) {
        if (keepVertexLayout) {
            ResizeVertices(0, channels);
        } else {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    if (!m_Skin.empty()) MeshArray<BoneInfluence>().swap(m_Skin);
    m_ColorsInDeviceOrder = false;
    FreeSkinCaches();
    SetChannelsDirty(channels, true);
}

void Mesh::SetSubMeshCount(int count, bool recalculateBounds) {
    WaitForRenderFence();
    if (count < 0) count = 0;
    // The device copy of the indices is behind once the buffer shrinks (an
    // empty one makes the next draw delete the device buffer); no one is told.
    if (count == 0) {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        m_IndicesDirty = true;
        return;
    }
    if (size_t(count) < m_SubMeshes.size()) {
        m_IndexBuffer.resize(std::min<size_t>(m_IndexBuffer.size(), m_SubMeshes[size_t(count)].firstByte));
        m_SubMeshes.resize(size_t(count));
        m_IndicesDirty = true;
    } else if (size_t(count) > m_SubMeshes.size()) {
        while (m_SubMeshes.size() < size_t(count)) {
            SubMesh sub;
            sub.firstByte = uint32_t(m_IndexBuffer.size());
            m_SubMeshes.push_back(sub);
        }
        if (recalculateBounds) RecalculateBoundsAndNotify();
    }
}

bool Mesh::CheckIndicesTarget(bool hasIndices, uint32_t count, int submesh, int topology) {
    if (!hasIndices && count != 0) {
        ErrorString("failed setting triangles. triangles is NULL");
        return false;
    }
    if (submesh < 0 || submesh >= GetSubMeshCount()) {
        ErrorString("Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0) {
        ErrorString("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    return true;
}

uint16_t* Mesh::ResizeSubMeshIndices(int submesh, uint32_t count, int topology, const uint16_t* source) {
    SubMesh& sub = m_SubMeshes[size_t(submesh)];
    const size_t oldBytes = size_t(sub.indexCount) * 2;
    const size_t newBytes = size_t(count) * 2;
    const size_t begin = std::min<size_t>(sub.firstByte, m_IndexBuffer.size());
    const size_t oldEnd = std::min(begin + oldBytes, m_IndexBuffer.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    if (newBytes > oldEnd - begin) {
        // The room grows by the difference at the old end, in bulk copies:
        // the buffer's allocator would have the container move and insert
        // its bytes one by one. The kept indices stay unless replaced, the
        // new room is zero unless filled.
        const size_t grow = newBytes - (oldEnd - begin);
        const size_t size = m_IndexBuffer.size(), tail = size - oldEnd;
        if (size + grow > m_IndexBuffer.capacity()) {
            IndexContainer grown;
            grown.reserve(std::max(size + grow, 2 * size));
            grown.resize(size + grow);
            if (oldEnd) std::memcpy(grown.data(), m_IndexBuffer.data(), oldEnd);
            if (tail) std::memcpy(grown.data() + oldEnd + grow, m_IndexBuffer.data() + oldEnd, tail);
            m_IndexBuffer.swap(grown);
        } else {
            m_IndexBuffer.resize(size + grow);
            uint8_t* data = m_IndexBuffer.data();
            if (tail) std::memmove(data + oldEnd + grow, data + oldEnd, tail);
            std::memset(data + oldEnd, 0, grow);
        }
    } else if (newBytes < oldEnd - begin)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + ptrdiff_t(begin + newBytes), m_IndexBuffer.begin() + ptrdiff_t(oldEnd));
    sub.indexCount = count;
    sub.topology = topology;
    for (size_t i = size_t(submesh) + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + 2 * m_SubMeshes[i - 1].indexCount;
    if (bytes && newBytes) std::memcpy(m_IndexBuffer.data() + begin, bytes, newBytes);
    return reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + begin);
}

bool Mesh::SetIndices(const void* indices, uint32_t count, int submesh, int topology, int flags) {
    WaitForRenderFence();
    const bool only16 = (flags & k16BitIndices) != 0;
    const bool noAssign = (flags & kDontAssignIndices) != 0;
    if (!CheckIndicesTarget(indices || noAssign, count, submesh, topology)) return false;
    const uint32_t vertexCount = GetVertexCount();
    if (!noAssign) {
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t index = only16 ? static_cast<const uint16_t*>(indices)[i] : static_cast<const uint32_t*>(indices)[i];
            if (index >= vertexCount) {
                ErrorString("Failed setting triangles. Some indices are referencing out of bounds vertices.");
                return false;
            }
        }
    }

    uint16_t* out = ResizeSubMeshIndices(submesh, count, topology);
    SubMesh& sub = m_SubMeshes[size_t(submesh)];
    if (!noAssign) {
        if (only16) {
            if (count) std::memcpy(out, indices, size_t(count) * 2);
        } else {
            const uint32_t* in = static_cast<const uint32_t*>(indices);
            for (uint32_t i = 0; i < count; ++i) out[i] = uint16_t(in[i]);
        }
    }

    if ((flags & kDontSupportSubMeshVertexRanges) && submesh == 0) {
        sub.firstVertex = 0;
        sub.vertexCount = vertexCount;
        sub.localAABB = m_LocalAABB;
    } else {
        if (count == 0) {
            sub.firstVertex = 0;
            sub.vertexCount = 0;
        } else {
            uint16_t lo = 0xFFFF, hi = 0;
            for (uint32_t i = 0; i < count; ++i) {
                lo = std::min(lo, out[i]);
                hi = std::max(hi, out[i]);
            }
            sub.firstVertex = lo;
            sub.vertexCount = uint32_t(hi) - lo + 1;
        }
        if (!(flags & kDontRecalculateBounds)) {
            RecalculateSubMeshBounds(submesh);
            NotifyBoundsChanged();
        }
    }
    if (flags & kDirtyCollisionMesh) m_CollisionData.MarkDirtyIfUsed();
    SetChannelsDirty(0, true);
    return true;
}

bool Mesh::SetIndicesOfKnownRange(const uint16_t* indices, uint32_t count, int submesh, int topology,
                                  uint32_t firstVertex, uint32_t vertexCount, const AABB& bounds) {
    WaitForRenderFence();
    if (!CheckIndicesTarget(indices != nullptr, count, submesh, topology)) return false;
    ResizeSubMeshIndices(submesh, count, topology, indices);
    SubMesh& sub = m_SubMeshes[size_t(submesh)];
    sub.firstVertex = count ? firstVertex : 0;
    sub.vertexCount = count ? vertexCount : 0;
    sub.localAABB = count ? bounds : AABB();
    NotifyBoundsChanged();
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::GetTriangles(int submesh, std::vector<uint32_t>& out) const {
    out.clear();
    AppendTriangles(submesh, out);
}

void Mesh::AppendTriangles(int submesh, std::vector<uint32_t>& out) const {
    if (submesh < 0 || submesh >= GetSubMeshCount()) {
        ErrorString("Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& sub = m_SubMeshes[size_t(submesh)];
    const uint16_t* indices = GetSubMeshIndexData(submesh);
    // Never read past the buffer, whatever the submesh claims.
    uint32_t count = sub.indexCount;
    if (indices) count = std::min<uint32_t>(count, uint32_t((m_IndexBuffer.size() - sub.firstByte) / 2));
    switch (sub.topology) {
        case kPrimitiveTriangles:
            if (indices) out.insert(out.end(), indices, indices + count);
            break;
        case kPrimitiveTriangleStrip:
            if (indices) AppendStripTriangles(indices, int(count), out);
            break;
        case kPrimitiveQuads:
            if (indices) {
                for (uint32_t q = 0; q + 3 < count; q += 4) {
                    const uint32_t a = indices[q], b = indices[q + 1], c = indices[q + 2], d = indices[q + 3];
                    out.insert(out.end(), {a, b, c, a, c, d});
                }
            }
            break;
        default: ErrorString("Failed getting triangles. Submesh topology is lines or points."); break;
    }
}

void Mesh::GetAllTriangles(std::vector<uint32_t>& out) const {
    out.clear();
    for (int i = 0; i < GetSubMeshCount(); ++i) AppendTriangles(i, out);
}

bool Mesh::ResizeVerticesIfNeeded(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout streams,
                                  const VertexChannelFormats formats) const {
    if (vertexCount != GetVertexCount() || channels != GetAvailableChannels()) return true;
    for (int s = 0; s < 4; ++s)
        if (m_VertexData.GetStream(s).channelMask & ~streams[s]) return true;
    for (int c = 0; c < kMaxVertexChannels; ++c) {
        const ChannelInfo& info = m_VertexData.GetChannel(c);
        if (info.dimension != 0 && (info.format != formats[c].format || info.dimension != formats[c].dimension))
            return true;
    }
    return false;
}

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout streams,
                              const VertexChannelFormats formats, bool zeroNewBytes) {
    if (!ResizeVerticesIfNeeded(vertexCount, channels, streams, formats)) return 0;
    const uint32_t before = GetAvailableChannels();
    WaitForRenderFence();
    m_VertexData.Resize(vertexCount, channels, streams, formats, zeroNewBytes);
    // The reduced influences keep one entry a vertex: a resized skin drops them.
    if (!m_Skin.empty() && m_Skin.size() != vertexCount) {
        m_Skin.resize(vertexCount);
        FreeSkinCaches();
    }
    return GetAvailableChannels() & ~before;
}

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channels) {
    VertexStreamsLayout streams;
    VertexChannelFormats formats;
    GetStreamsLayout(streams);
    GetChannelFormats(formats);
    return ResizeVertices(vertexCount, channels, streams, formats);
}

uint32_t Mesh::ResizeVerticesUnset(uint32_t vertexCount, uint32_t channels) {
    VertexStreamsLayout streams;
    VertexChannelFormats formats;
    GetStreamsLayout(streams);
    GetChannelFormats(formats);
    return ResizeVertices(vertexCount, channels, streams, formats, false);
}

void Mesh::SetChannelsDirty(uint32_t channels, bool indicesChanged) {
    TakeContentVersion();
    m_VerticesDirty |= channels != 0;
    m_IndicesDirty |= indicesChanged;
    if ((channels & kVertexPositionBit) || indicesChanged) {
        m_CollisionData.MarkDirtyIfUsed();
        m_BoneBoundsCache.Clear();
    }
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::RecalculateBounds() {
    MinMax box;
    uint32_t stride = 0;
    const uint8_t* positions = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride);
    const uint32_t vertexCount = GetVertexCount();
    if (positions && m_VertexData.GetDataPtr()) {
        for (uint32_t v = 0; v < vertexCount; ++v) box.Add(ReadVector3(positions + size_t(v) * stride));
        for (const BlendShapeVertex& shape : m_Shapes.vertices)
            if (shape.index < vertexCount) box.Add(ReadVector3(positions + size_t(shape.index) * stride) + shape.vertex);
    }
    m_LocalAABB = vertexCount == 0 ? AABB() : box.ToAABB();
    for (int i = 0; i < GetSubMeshCount(); ++i) RecalculateSubMeshBounds(i);
}

void Mesh::RecalculateBoundsAndNotify() {
    RecalculateBounds();
    NotifyBoundsChanged();
}

void Mesh::RecalculateSubMeshBounds(int index) {
    SubMesh& sub = m_SubMeshes[size_t(index)];
    MinMax box;
    uint32_t stride = 0;
    const uint8_t* positions = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride);
    const uint16_t* indices = GetSubMeshIndexData(index);
    if (positions && indices && m_VertexData.GetDataPtr()) {
        const uint32_t count =
            std::min<uint32_t>(sub.indexCount, uint32_t((m_IndexBuffer.size() - sub.firstByte) / 2));
        for (uint32_t i = 0; i < count; ++i)
            if (indices[i] < GetVertexCount()) box.Add(ReadVector3(positions + size_t(indices[i]) * stride));
    }
    sub.localAABB = box.ToAABB();
}

void Mesh::SetBounds(const AABB& bounds) {
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix) {
    const uint32_t channels = source.GetAvailableChannels();
    const uint32_t n = source.GetVertexCount();
    ResizeVertices(n, channels);
    const VertexData& from = source.m_VertexData;
    VertexData& to = m_VertexData;

    Matrix3x3f normalMatrix;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) normalMatrix.Get(r, c) = matrix.Get(r, c);
    normalMatrix.InvertTranspose();

    auto each = [&](int channel, auto&& copy) {
        uint32_t sourceStride = 0, targetStride = 0;
        const uint8_t* in = from.GetChannelBegin<uint8_t>(channel, sourceStride);
        uint8_t* out = to.GetChannelBegin<uint8_t>(channel, targetStride);
        if (!in || !out || !from.GetDataPtr() || !to.GetDataPtr()) return;
        for (uint32_t v = 0; v < n; ++v) copy(in + size_t(v) * sourceStride, out + size_t(v) * targetStride);
    };
    each(kVertexChannelPosition, [&](const uint8_t* in, uint8_t* out) {
        const Vector3f p = matrix.MultiplyPoint3(ReadVector3(in));
        std::memcpy(out, &p, sizeof(p));
    });
    each(kVertexChannelNormal, [&](const uint8_t* in, uint8_t* out) {
        const Vector3f p = Normalized(normalMatrix.MultiplyVector3(ReadVector3(in)));
        std::memcpy(out, &p, sizeof(p));
    });
    each(kVertexChannelTangent, [&](const uint8_t* in, uint8_t* out) {
        const Vector3f p = Normalized(normalMatrix.MultiplyVector3(ReadVector3(in)));
        std::memcpy(out, &p, sizeof(p));
        std::memcpy(out + 12, in + 12, 4);
    });
    each(kVertexChannelTexCoord0, [&](const uint8_t* in, uint8_t* out) { std::memcpy(out, in, 8); });
    each(kVertexChannelTexCoord1, [&](const uint8_t* in, uint8_t* out) { std::memcpy(out, in, 8); });
    each(kVertexChannelColor, [&](const uint8_t* in, uint8_t* out) { std::memcpy(out, in, 4); });
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_ColorsInDeviceOrder = source.m_ColorsInDeviceOrder;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(channels, true);
    FreeSkinCaches();
}

// --- Script access

void Mesh::SetVertices(const Vector3f* positions, uint32_t count) {
    if (m_StreamCompression != 0) return;
    if (count > 65535) {
        ErrorString("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    if (count < oldCount) {
        const size_t indexCount = m_IndexBuffer.size() / 2;
        for (size_t i = 0; i < indexCount; ++i) {
            uint16_t index;
            std::memcpy(&index, m_IndexBuffer.data() + 2 * i, 2);
            if (index >= count) {
                ErrorString("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                            "referenced by the triangles array.");
                return;
            }
        }
    }
    WaitForRenderFence();
    if (count != oldCount) {
        const uint32_t channels = GetAvailableChannels();
        ResizeVertices(count, channels | kVertexPositionBit);
        if (oldCount > 0 && oldCount < count && (channels & ~kVertexPositionBit)) {
            for (uint32_t v = oldCount; v < count; ++v) {
                uint32_t stride = 0;
                if (auto* c = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelColor, stride)) {
                    const ColorRGBA32 white(255, 255, 255, 255);
                    std::memcpy(c + size_t(v) * stride, &white, 4);
                }
                uint8_t* uv0 = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0, stride);
                uint32_t stride1 = 0;
                uint8_t* uv1 = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelTexCoord1, stride1);
                if (uv0 && uv1) std::memcpy(uv1 + size_t(v) * stride1, uv0 + size_t(v) * stride, 8);
                // Normals, first coordinates and tangents of new vertices stay zero.
            }
        }
    }
    uint32_t stride = 0;
    if (uint8_t* out = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride)) {
        const uint32_t n = std::min(count, GetVertexCount());
        for (uint32_t v = 0; v < n; ++v) std::memcpy(out + size_t(v) * stride, &positions[v], sizeof(Vector3f));
    }
    SetChannelsDirty(kVertexPositionBit, false);
    if (count != oldCount) RecalculateBoundsAndNotify();
}

template <class T>
void Mesh::SetChannel(int channel, const T* values, uint32_t count, const char* scriptName) {
    if (m_StreamCompression != 0) return;
    WaitForRenderFence();
    const uint32_t bit = 1u << channel;
    if (!values || count == 0) {
        ResizeVertices(GetVertexCount(), GetAvailableChannels() & ~bit);
        SetChannelsDirty(bit, false);
        return;
    }
    if (count != GetVertexCount()) {
        ErrorString(Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                                 "Mesh.vertices array.",
                                 scriptName)
                        .c_str());
        return;
    }
    if (!m_VertexData.HasChannel(channel)) ResizeVertices(GetVertexCount(), GetAvailableChannels() | bit);
    uint32_t stride = 0;
    uint8_t* out = m_VertexData.GetChannelBegin<uint8_t>(channel, stride);
    if (out && m_VertexData.GetDataPtr())
        for (uint32_t v = 0; v < count; ++v) std::memcpy(out + size_t(v) * stride, &values[v], sizeof(T));
    if (channel == kVertexChannelColor) m_ColorsInDeviceOrder = GetGraphicsCaps().swizzledVertexColors;
    SetChannelsDirty(bit, false);
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count) {
    SetChannel(kVertexChannelNormal, normals, count, "normals");
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count) {
    SetChannel(kVertexChannelTangent, tangents, count, "tangents");
}

void Mesh::SetUv(int index, const Vector2f* uvs, uint32_t count) {
    SetChannel(index == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1, uvs, count, index == 0 ? "uv" : "uv2");
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count) {
    SetChannel(kVertexChannelColor, colors, count, "colors");
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count) {
    if (!colors || count == 0) {
        SetChannel<ColorRGBA32>(kVertexChannelColor, nullptr, 0, "colors");
        return;
    }
    std::vector<ColorRGBA32> packed(count);
    for (uint32_t i = 0; i < count; ++i) packed[i] = ColorRGBA32::FromColorRGBA(colors[i]);
    SetChannel(kVertexChannelColor, packed.data(), count, "colors");
}

bool Mesh::SetTrianglesFromScript(const uint32_t* indices, uint32_t count, int submesh, int topology) {
    return SetIndices(indices, count, submesh, topology, kDirtyCollisionMesh);
}

void Mesh::GetColors(ColorRGBAf* out) const {
    uint32_t stride = 0;
    const uint8_t* in = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelColor, stride);
    if (!in || !m_VertexData.GetDataPtr()) return;
    for (uint32_t v = 0; v < GetVertexCount(); ++v) {
        const uint8_t* c = in + size_t(v) * stride;
        out[v] = ColorRGBAf(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    }
}

void Mesh::GetVertices(Vector3f* out) const {
    uint32_t stride = 0;
    const uint8_t* in = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride);
    if (!in || !m_VertexData.GetDataPtr()) return;
    for (uint32_t v = 0; v < GetVertexCount(); ++v) out[v] = ReadVector3(in + size_t(v) * stride);
}

void Mesh::GetUv(int index, Vector2f* out) const {
    uint32_t stride = 0;
    const uint8_t* in =
        m_VertexData.GetChannelBegin<uint8_t>(index == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1, stride);
    if (!in || !m_VertexData.GetDataPtr()) return;
    for (uint32_t v = 0; v < GetVertexCount(); ++v) std::memcpy(&out[v], in + size_t(v) * stride, sizeof(Vector2f));
}

Mesh* Mesh::GetInstantiatedMesh(Mesh* mesh, Object& owner) {
    const int ownerID = owner.GetInstanceID();
    if (mesh && mesh->m_OwnerInstanceID == ownerID) return mesh;
    if (!IsPlaying())
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                          "Please use MeshFilter.sharedMesh instead.",
                          ownerID);
    auto* copy = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    if (!copy) return nullptr;
    if (mesh && mesh->m_VertexData.GetDataPtr()) {
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        {
            MemoryCacheWriter sink(bytes);
            BinaryWriteTransfer transfer(kTransferInMemoryCopy);
            transfer.GetCachedWriter().InitWrite(sink);
            mesh->TransferWrite(transfer);
            transfer.GetCachedWriter().CompleteWriting();
        }
        {
            MemoryCacheReader source(bytes);
            BinaryReadTransfer transfer(kTransferInMemoryCopy);
            transfer.GetCachedReader().InitRead(source, 0, bytes.size());
            copy->TransferRead(transfer);
            transfer.GetCachedReader().End();
        }
        copy->OnAfterLoad(kAfterLoadCreatedFromCode);
        const std::string name = std::string(mesh->GetName()) + " Instance";
        copy->SetName(name.c_str());
        copy->m_OwnerInstanceID = ownerID;
        return copy;
    }
    copy->Reset();
    copy->SetName(owner.GetName());
    copy->m_OwnerInstanceID = ownerID;
    copy->OnAfterLoad(kAfterLoadCreatedFromCode);
    return copy;
}

// --- Device buffers

VBO* Mesh::GetSharedVBO(uint32_t channels) {
    const uint32_t wanted = channels ? channels : kVertexPositionBit;
    if (!m_IsReadable && !m_KeepVertices && m_VBO) return m_VBO;
    if (m_IsDynamic && m_VBO && m_VBO->IsVertexBufferLost()) m_VerticesDirty = true;
    if ((wanted & ~m_UploadedChannels) || m_VerticesDirty || m_IndicesDirty) CreateOrUpdateVBO(wanted);
    return m_VBO;
}

void Mesh::CreateOrUpdateVBO(uint32_t wanted) {
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    if (m_IndexBuffer.empty()) {
        if (m_VBO) {
            device.DeleteVBO(m_VBO);
            m_VBO = nullptr;
        }
        return;
    }
    if (!m_VBO) m_VBO = device.CreateVBO();
    if (!m_VBO) return;
    const uint32_t channels = m_UploadedChannels | wanted;
    if (m_VerticesDirty || channels != m_UploadedChannels) {
        if (m_IsDynamic) m_VBO->SetVertexStreamMode(0, VBO::kStreamModeDynamic);
        VertexUploadData data;
        GetVertexUploadData(data, channels);
        m_VBO->UpdateVertexData(data);
    }
    if (m_IndicesDirty) {
        if (m_IsDynamic) m_VBO->SetIndicesDynamic(true);
        IndexUploadData data;
        GetIndexUploadData(data);
        m_VBO->UpdateIndexData(data);
    }
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    m_UploadedChannels = channels;
}

void Mesh::GetVertexUploadData(VertexUploadData& out, uint32_t channels) {
    // A renderer that needs colours always finds them: white where the mesh has none.
    if (m_VertexData.GetDataPtr() && (channels & kVertexColorBit) && !m_VertexData.HasChannel(kVertexChannelColor)) {
        ResizeVertices(GetVertexCount(), GetAvailableChannels() | kVertexColorBit);
        uint32_t stride = 0;
        if (uint8_t* c = m_VertexData.GetChannelBegin<uint8_t>(kVertexChannelColor, stride)) {
            const ColorRGBA32 white(255, 255, 255, 255);
            for (uint32_t v = 0; v < GetVertexCount(); ++v) std::memcpy(c + size_t(v) * stride, &white, 4);
        }
    }
    std::copy(m_VertexData.GetChannels(), m_VertexData.GetChannels() + kMaxVertexChannels, out.m_Channels);
    std::copy(m_VertexData.GetStreams(), m_VertexData.GetStreams() + 4, out.m_Streams);
    // Shaders reading a missing coordinate set get the latest present one.
    int latest = -1;
    for (int channel : {int(kVertexChannelTexCoord0), int(kVertexChannelTexCoord1)}) {
        if (out.m_Channels[channel].dimension != 0) {
            latest = channel;
        } else if (latest >= 0) {
            out.m_Channels[channel] = out.m_Channels[latest];
            out.m_Streams[out.m_Channels[latest].stream].channelMask |= 1u << channel;
        }
    }
    out.m_Data = m_VertexData.GetDataPtr();
    out.m_DataSize = m_VertexData.GetDataSize();
    out.m_VertexCount = GetVertexCount();
}

void Mesh::GetIndexUploadData(IndexUploadData& out) const {
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = uint32_t(m_IndexBuffer.size() / 2);
    out.topologyMask = 0;
    for (const SubMesh& sub : m_SubMeshes)
        if (sub.topology >= 0 && sub.topology < 32) out.topologyMask |= 1u << sub.topology;
}

bool Mesh::CopyToVBO(VBO& vbo, uint32_t channels) {
    if (m_IndexBuffer.empty()) return false;
    VertexUploadData vertices;
    GetVertexUploadData(vertices, channels);
    vbo.UpdateVertexData(vertices);
    IndexUploadData indices;
    GetIndexUploadData(indices);
    vbo.UpdateIndexData(indices);
    return true;
}

void Mesh::UploadMeshData() {
    FreeSkinCaches();
    ResizeVertices(GetVertexCount(), GetAvailableChannels());
    ConvertColorsToDeviceOrder();
    if (m_IsReadable) {
        if (m_Skin.empty()) CreateOrUpdateVBO(GetAvailableChannels());
        return;
    }
    if (!m_Skin.empty()) return;
    CreateOrUpdateVBO(GetAvailableChannels() | (m_KeepVertices ? 0 : kVertexColorBit));
    if (!m_KeepVertices && m_VBO && !m_VBO->IsVertexBufferMissing()) {
        m_VertexData.ReleaseBytes();
        m_VBO->UnloadSourceVertices();
    }
    if (!m_KeepIndices && m_VBO && !m_VBO->IsIndexBufferMissing()) IndexContainer().swap(m_IndexBuffer);
}

void Mesh::ConvertColorsToDeviceOrder() {
    TakeContentVersion();
    // Every device here keeps r, g, b, a: only the flag follows the device.
    m_ColorsInDeviceOrder = GetGraphicsCaps().swizzledVertexColors;
}

// --- Transfer

template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    TakeContentVersion();
    // Colours are stored r, g, b, a; the devices here keep that order, so
    // the round trip only clears and restores the flag.
    const bool deviceOrder = m_ColorsInDeviceOrder;
    m_ColorsInDeviceOrder = false;

    transfer.Transfer(m_SubMeshes, "m_SubMeshes", kMetaFlagInternal);
    transfer.Transfer(m_Shapes, "m_Shapes", kMetaFlagInternal);
    transfer.Transfer(m_BindPose, "m_BindPose", kMetaFlagInternal);
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kMetaFlagInternal);
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kMetaFlagInternal);
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kMetaFlagInternal);
    transfer.Transfer(m_StreamCompression, "m_StreamCompression", kMetaFlagInternal);
    transfer.Transfer(m_IsReadable, "m_IsReadable", kMetaFlagInternal);
    transfer.Transfer(m_KeepVertices, "m_KeepVertices", kMetaFlagInternal);
    transfer.Transfer(m_KeepIndices, "m_KeepIndices", kMetaFlagInternal);
    transfer.Align();

    const bool uncompressed = m_MeshCompression == 0 || transfer.HasOption(kTransferInMemoryCopy);
    if (uncompressed) {
        transfer.Transfer(m_IndexBuffer, "m_IndexBuffer", kMetaFlagInternal);
        transfer.Align();
        transfer.Transfer(m_Skin, "m_Skin", kMetaFlagInternal);
        transfer.Transfer(m_VertexData, "m_VertexData", kMetaFlagInternal);
        if constexpr (TransferFunction::IsReading()) {
            if (m_VertexData.WasReadRejected())
                ErrorStringObject(Format("Mesh '%s': its vertex bytes do not match their layout; the vertex "
                                               "data was emptied.",
                                               GetName()).c_str(),
                                  GetInstanceID());
        }
    } else {
        IndexContainer indices;
        MeshArray<BoneInfluence> skin;
        VertexData vertices;
        transfer.Transfer(indices, "m_IndexBuffer", kMetaFlagInternal);
        transfer.Align();
        transfer.Transfer(skin, "m_Skin", kMetaFlagInternal);
        transfer.Transfer(vertices, "m_VertexData", kMetaFlagInternal);
    }
    transfer.Align();

    // An uncompressed mesh (or an in-memory copy) stores the quantised form
    // empty; a compressed one is quantised on writing and rebuilt on reading.
    const bool quantised = !uncompressed;
    CompressedMesh compressed;
    if constexpr (TransferFunction::IsWriting()) {
        if (quantised) CompressMeshData(compressed, *this, m_MeshCompression);
    }
    transfer.Transfer(compressed, "m_CompressedMesh", kMetaFlagInternal);
    if constexpr (TransferFunction::IsReading()) {
        if (quantised) DecompressMeshData(compressed, *this);
    }

    m_ColorsInDeviceOrder = deviceOrder;
    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kMetaFlagInternal);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kMetaFlagInternal);
}

void Mesh::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Mesh::TransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Mesh::TransferRemap(RemapTransfer& transfer) { Transfer(transfer); }
void Mesh::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginTransfer("Base", kClassName, this, 0);
    transfer.SetVersion(8);
    Transfer(transfer);
    transfer.EndTransfer();
}

ORVAN_DEFINE_OBJECT_PRODUCE(Mesh)
