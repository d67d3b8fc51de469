#include "Runtime/Graphics/MeshRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/TypeKeyedCast.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/KeptDynamicBatches.h"
#include "Runtime/Graphics/Kernels/BatchGeometry.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"

namespace {

// Scaled copies are hidden and never saved.
constexpr int kScaledMeshHideFlags = 13;

// Batch limits: the device's static-batch index buffer, and what one dynamic
// batch may hold (its first object at most 31,999 indices).
constexpr uint32_t kMaxStaticBatchIndices = 49152;
constexpr uint32_t kMaxDynamicBatchIndices = 32000;
constexpr uint32_t kMaxDynamicBatchFirstIndices = 31999;
constexpr uint32_t kMaxDynamicBatchVertices = 65536;
constexpr uint32_t kMaxDynamicBatchMeshVertices = 300;
constexpr uint32_t kMaxDynamicBatchAttributes = 900;

MeshRenderer::DynamicBatchingQuery s_DynamicBatchingQuery = nullptr;

// The submesh drawn for a subset index: past the last one (negative ones
// included) the last one.
int SubMeshIndexForSubset(const Mesh& mesh, int subset) {
    const int count = mesh.GetSubMeshCount();
    return unsigned(subset) >= unsigned(count) ? count - 1 : subset;
}

const SubMesh& SubMeshForSubset(const Mesh& mesh, int subset) {
    return mesh.GetSubMesh(SubMeshIndexForSubset(mesh, subset));
}

// The parts of the run being gathered, for its kept batch (main thread only).
DynamicArray<KeptBatchPart>& RunParts() {
    static DynamicArray<KeptBatchPart> s_Parts(kMemTempAlloc);
    return s_Parts;
}

// Adds an object of a run of triangles to its parts: its submesh (the one
// SubMeshForSubset picks, s) when that has vertices and indices.
void AddKeptPart(DynamicArray<KeptBatchPart>& parts, Mesh& mesh, const BatchInstance& object, const SubMesh& s) {
    if (s.vertexCount == 0 || s.indexCount == 0) return;
    parts.push_back({&mesh, mesh.GetContentVersion(), SubMeshIndexForSubset(mesh, object.subsetIndex), object.matrix});
}

// Draws a run of triangles, whose parts are given, from the buffers its kept
// batch holds, making its vertices into them the second time the run comes
// unchanged (see KeptDynamicBatches); false when the run goes the ordinary
// way. The vertices and indices made are those the device's dynamic batch
// makes of the same run.
bool DrawKeptDynamicBatch(GfxDevice& device, const void* owner, const DynamicArray<KeptBatchPart>& parts,
                          uint32_t vertexTotal, uint32_t indexTotal, const ChannelAssigns& channels, uint32_t available,
                          int batchType) {
    const uint32_t stride = GetVertexStrideForChannelMask(available);
    if (size_t(vertexTotal) * stride + size_t(indexTotal) * sizeof(uint16_t) > KeptDynamicBatches::kMaxBytes / 2)
        return false;
    KeptDynamicBatches& kept = device.GetKeptDynamicBatches();
    KeptDynamicBatches::Batch* batch = kept.Find(device, owner, available, stride, parts.data(), parts.size());
    if (!batch) return false;
    if (!batch->filled) {
        static DynamicArray<uint8_t> s_Vertices(kMemTempAlloc);
        static DynamicArray<uint16_t> s_Indices(kMemTempAlloc);
        s_Vertices.Resize(size_t(vertexTotal) * stride);
        s_Indices.Resize(indexTotal);
        uint32_t vertices = 0, indices = 0;
        const Mesh* streamsMesh = nullptr;
        VertexUploadData streams;
        for (const KeptBatchPart& part : parts) {
            Mesh* mesh = const_cast<Mesh*>(static_cast<const Mesh*>(part.mesh));
            if (mesh != streamsMesh) {
                streams = VertexUploadData();
                mesh->GetVertexUploadData(streams, available);
                streamsMesh = mesh;
            }
            const SubMesh& s = mesh->GetSubMesh(part.subMesh);
            indices += AppendDynamicBatchIndices(s_Indices.data() + indices,
                                                 reinterpret_cast<const uint16_t*>(mesh->GetIndexBuffer().data()),
                                                 s.firstByte, s.indexCount, s.firstVertex, vertices, false);
            AppendDynamicBatchVertices(s_Vertices.data() + size_t(vertices) * stride, part.matrix.GetPtr(), streams,
                                       s.firstVertex, s.vertexCount, available);
            vertices += s.vertexCount;
        }
        if (!kept.Fill(device, *batch, s_Vertices.data(), vertices, s_Indices.data(), indices)) return false;
    }
    device.SetInverseScale(1.f);
    kept.Draw(device, *batch, channels, batchType);
    return true;
}

// Handlers are registered by class ID: only a real mesh renderer answers.
template <void (MeshRenderer::*Method)()>
void ForwardToMeshRenderer(Object* receiver, int, MessageData&) {
    if (auto* renderer = dynamic_cast<MeshRenderer*>(receiver)) (renderer->*Method)();
}

void OnMeshRendererTransformChanged(Object* receiver, int, MessageData& data) {
    if (auto* renderer = TypeKeyedCast<MeshRenderer>(receiver)) renderer->OnMeshTransformChanged(data.data.intValue);
}

void IncludeBox(const AABB& box, Vector3f& lo, Vector3f& hi) {
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], box.center[a] - box.extent[a]);
        hi[a] = std::max(hi[a], box.center[a] + box.extent[a]);
    }
}

}  // namespace

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

MeshRenderer::~MeshRenderer() {
    // Batches kept with this renderer first could never be drawn again, and
    // a renderer made later at this address must not find them.
    if (IsGfxDevicePresent()) GetGfxDevice().ForgetKeptDynamicBatchesOf(static_cast<const BaseRenderer*>(this));
    FreeScaledMesh();
    m_MeshNode.RemoveFromList();
}

ORVAN_DEFINE_OBJECT_PRODUCE(MeshRenderer)

void MeshRenderer::OnAfterLoad(int mode) {
    Renderer::OnAfterLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(int kind) {
    Renderer::Deactivate(kind);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int materialIndex, int subset) {
    Renderer::SetSubsetIndex(materialIndex, subset);
    FreeScaledMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh) {
    m_SharedMesh = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh() {
    Mesh* mesh = m_SharedMesh.Get();
    if (mesh == m_CachedMesh) return;
    // A new mesh ends any static-batch membership.
    if (m_CachedMesh) ClearSubsetIndices();
    m_ScaledMeshDirty = true;
    m_MeshWasModified = true;
    m_CachedMesh = mesh;
    m_TransformDirty = true;
    MarkSceneNodeDirty();
    m_MeshNode.RemoveFromList();
    if (mesh) mesh->GetMessageUsers().PushBack(m_MeshNode);
}

void MeshRenderer::FreeScaledMesh() {
    if (!m_ScaledMesh) return;
    DestroySingleObject(m_ScaledMesh->mesh);
    ORVAN_DELETE(m_ScaledMesh, kMemRenderer);
    m_ScaledMesh = nullptr;
    m_ScaledMeshDirty = false;
}

int MeshRenderer::GetStaticBatchIndex() const {
    return m_CachedMesh && IsPartOfStaticBatch() ? m_CachedMesh->GetInstanceID() : 0;
}

int MeshRenderer::GetMeshID() const { return m_CachedMesh ? int(m_CachedMesh->GetMeshID()) : 0; }

void MeshRenderer::UpdateLocalAABB() {
    AABB& local = m_TransformInfo.localAABB;
    const Mesh* mesh = m_CachedMesh;
    if (!mesh) {
        local = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.f, 0.f, 0.f));
        return;
    }
    const int subMeshCount = mesh->GetSubMeshCount();
    if (!IsPartOfStaticBatch() || subMeshCount == 0) {
        local = mesh->GetBounds();
        return;
    }
    // A subset past the last submesh uses the last one, as the draw does.
    auto subMeshBounds = [&](int slot) -> const AABB& {
        const int subset = std::min(GetSubsetIndex(slot), subMeshCount - 1);
        return mesh->GetSubMesh(subset < 0 ? subMeshCount - 1 : subset).localAABB;
    };
    if (GetMaterialCount() == 1) {
        local = subMeshBounds(0);
        return;
    }
    Vector3f lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    for (int slot = 0; slot < GetMaterialCount(); ++slot) IncludeBox(subMeshBounds(slot), lo, hi);
    local = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

Mesh* MeshRenderer::GetMeshUsedForRendering() {
    Mesh* mesh = m_CachedMesh;
    if (!mesh) return nullptr;
    if (!m_ScaledMeshDirty || IsPartOfStaticBatch()) return m_ScaledMesh ? m_ScaledMesh->mesh : mesh;
    m_ScaledMeshDirty = false;

    Transform* transform = GetRenderingTransform();
    Matrix4x4f world, scale;
    float uniformScale = 1.f;
    const int type = transform ? transform->CalculateMatrixSplitScale(world, scale, uniformScale) : 0;
    if ((type & NonUniformScale) == 0 || !mesh->GetVertexData().GetDataPtr()) {
        FreeScaledMesh();
        m_MeshWasModified = false;
        return mesh;
    }
    if (m_ScaledMesh && !m_MeshWasModified) {
        bool same = true;
        for (int i = 0; i < 16 && same; ++i) same = std::fabs(m_ScaledMesh->scale.GetPtr()[i] - scale.GetPtr()[i]) < 1e-5f;
        if (same) return m_ScaledMesh->mesh;
    }
    if (!m_ScaledMesh) {
        auto* copy = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
        if (!copy) return mesh;
        copy->Reset();
        copy->OnAfterLoad(kAfterLoadCreatedFromCode);
        copy->SetHideFlags(kScaledMeshHideFlags);
        m_ScaledMesh = ORVAN_NEW(ScaledMeshRecord, kMemRenderer);
        m_ScaledMesh->mesh = copy;
    }
    m_MeshWasModified = false;
    m_ScaledMesh->scale = scale;
    m_ScaledMesh->mesh->CopyTransformed(*mesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels) {
    Mesh* mesh = GetMeshUsedForRendering();
    if (!mesh) return;
    if (const MaterialPropertyBlock* properties = GetCustomProperties(); properties && IsGfxDevicePresent())
        GetGfxDevice().SetMaterialProperties(*properties);
    DrawMeshSubmesh(channels, *mesh, subsetIndex);
}

void MeshRenderer::OnMeshTransformChanged(int changeMask) {
    if (changeMask & TransformChangeScale) m_ScaledMeshDirty = true;
    m_TransformDirty = true;
    MarkSceneNodeDirty();
}

void MeshRenderer::OnMeshBoundsChanged() {
    m_TransformDirty = true;
    MarkSceneNodeDirty();
}

void MeshRenderer::OnMeshDeleted() {
    m_CachedMesh = nullptr;
    // The list goes with the mesh.
    m_MeshNode.RemoveFromList();
}

void MeshRenderer::OnMeshModified() {
    m_MeshWasModified = true;
    m_ScaledMeshDirty = true;
    m_TransformDirty = true;
    MarkSceneNodeDirty();
}

void MeshRenderer::InitializeClass() {
    RegisterMessageHandler(kClassMeshRenderer, kOnTransformChanged, &OnMeshRendererTransformChanged, 0);
    RegisterMessageHandler(kClassMeshRenderer, kOnDidModifyMeshBounds, &ForwardToMeshRenderer<&MeshRenderer::OnMeshBoundsChanged>, 0);
    RegisterMessageHandler(kClassMeshRenderer, kOnDidModifyMeshDelete, &ForwardToMeshRenderer<&MeshRenderer::OnMeshDeleted>, 0);
    RegisterMessageHandler(kClassMeshRenderer, kOnDidModifyMesh, &ForwardToMeshRenderer<&MeshRenderer::OnMeshModified>, 0);
}

// --- Many-object draw

void MeshRenderer::SetDynamicBatchingQuery(DynamicBatchingQuery query) { s_DynamicBatchingQuery = query; }

bool MeshRenderer::CanUseDynamicBatching(const Mesh& mesh, uint32_t wantedChannels, uint32_t vertexCount) {
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() || vertexCount > kMaxDynamicBatchMeshVertices)
        return false;
    return vertexCount * uint32_t(std::popcount(wantedChannels)) <= kMaxDynamicBatchAttributes;
}

void MeshRenderer::RenderMultiple(const BatchInstance* objects, size_t count, const ChannelAssigns& channels) {
    if (count == 0 || !IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    const uint32_t wanted = channels.GetSourceMap();
    const float savedInverseScale = device.GetBuiltinParamValues().GetInstanceVectorParam(kShaderInstanceVecScale).w;
    const MaterialPropertyBlock* firstProperties = objects[0].renderer->GetCustomProperties();
    if (firstProperties) device.SetMaterialProperties(*firstProperties);
    const bool dynamicBatching = !s_DynamicBatchingQuery || s_DynamicBatchingQuery();
    const auto rendererAt = [&](size_t i) { return static_cast<MeshRenderer*>(objects[i].renderer); };

    const auto drawEach = [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Mesh* mesh = rendererAt(i)->GetMeshUsedForRendering();
            VBO* vbo = mesh ? mesh->GetSharedVBO(wanted) : nullptr;
            if (!vbo) continue;
            if (firstProperties) device.SetMaterialProperties(*firstProperties);
            device.SetInverseScale(savedInverseScale);
            device.SetWorldMatrixAndType(objects[i].matrix.GetPtr(), objects[i].transformType);
            DrawVBOSubmesh(*vbo, *mesh, channels, objects[i].subsetIndex);
        }
    };

    size_t first = 0;
    while (first < count) {
        MeshRenderer* renderer = rendererAt(first);
        Mesh* mesh = renderer->GetMeshUsedForRendering();
        VBO* vbo = mesh ? mesh->GetSharedVBO(wanted) : nullptr;
        if (!vbo || mesh->GetSubMeshCount() == 0) {
            ++first;
            continue;
        }
        const uint32_t available = wanted & mesh->GetAvailableChannels();
        const int batchIndex = renderer->GetStaticBatchIndex();
        const SubMesh& subMesh = SubMeshForSubset(*mesh, objects[first].subsetIndex);
        const int topology = subMesh.topology;
        const bool strip = topology == kPrimitiveTriangleStrip;
        // Joining a strip costs two stitching indices and maybe a repeat.
        const uint32_t joinCost = strip ? 3 : 0;
        uint32_t indexTotal = subMesh.indexCount + (strip ? 1 : 0);
        uint32_t vertexTotal = subMesh.vertexCount;
        const int transformType = objects[first].transformType;
        size_t end = first + 1;

        if (batchIndex != 0) {
            for (; end < count; ++end) {
                MeshRenderer* other = rendererAt(end);
                if (objects[end].transformType != transformType || other->GetStaticBatchIndex() != batchIndex) break;
                Mesh* otherMesh = other->GetMeshUsedForRendering();
                if (!otherMesh || otherMesh->GetSubMeshCount() == 0) break;
                const SubMesh& otherSub = SubMeshForSubset(*otherMesh, objects[end].subsetIndex);
                if (otherSub.topology != topology || otherMesh->GetSharedVBO(wanted) != vbo ||
                    (wanted & otherMesh->GetAvailableChannels()) != available)
                    break;
                const uint32_t next = indexTotal + otherSub.indexCount + joinCost;
                if (next > kMaxStaticBatchIndices) break;
                indexTotal = next;
            }
            if (end - first >= 2 && !mesh->GetIndexBuffer().empty()) {
                const auto* indexData = reinterpret_cast<const uint16_t*>(mesh->GetIndexBuffer().data());
                device.BeginStaticBatching(channels, GfxPrimitiveType(topology));
                for (size_t i = first; i < end; ++i) {
                    const SubMesh& s = SubMeshForSubset(*mesh, objects[i].subsetIndex);
                    device.StaticBatchMesh(s.firstVertex, s.vertexCount, indexData, s.firstByte, s.indexCount);
                }
                device.EndStaticBatching(*vbo, objects[first].matrix, transformType);
                mesh->SetRenderFence(device.InsertCPUFence());
            } else {
                drawEach(first, end);
            }
            first = end;
            continue;
        }

        if (!dynamicBatching || !CanUseDynamicBatching(*mesh, wanted, subMesh.vertexCount) ||
            indexTotal > kMaxDynamicBatchFirstIndices || topology == kPrimitiveLineStrip) {
            drawEach(first, first + 1);
            ++first;
            continue;
        }
        // The run's parts, for its kept batch (triangles only).
        DynamicArray<KeptBatchPart>& parts = RunParts();
        parts.Resize(0);
        if (topology == kPrimitiveTriangles) AddKeptPart(parts, *mesh, objects[first], subMesh);
        // Runs of one mesh are common: its buffer and channels are checked once.
        const Mesh* checkedMesh = mesh;
        for (; end < count; ++end) {
            MeshRenderer* other = rendererAt(end);
            if (objects[end].transformType != transformType || other->IsPartOfStaticBatch()) break;
            Mesh* otherMesh = other->GetMeshUsedForRendering();
            if (!otherMesh || otherMesh->GetSubMeshCount() == 0) break;
            const SubMesh& otherSub = SubMeshForSubset(*otherMesh, objects[end].subsetIndex);
            if (otherSub.topology != topology || !CanUseDynamicBatching(*otherMesh, wanted, otherSub.vertexCount))
                break;
            const uint32_t nextIndices = indexTotal + otherSub.indexCount + joinCost;
            if (vertexTotal + otherSub.vertexCount >= kMaxDynamicBatchVertices || nextIndices > kMaxDynamicBatchIndices)
                break;
            if (otherMesh != checkedMesh) {
                if (!otherMesh->GetSharedVBO(wanted) || (wanted & otherMesh->GetAvailableChannels()) != available)
                    break;
                checkedMesh = otherMesh;
            }
            vertexTotal += otherSub.vertexCount;
            indexTotal = nextIndices;
            if (topology == kPrimitiveTriangles) AddKeptPart(parts, *otherMesh, objects[end], otherSub);
        }
        if (vertexTotal == 0 || indexTotal == 0) {
            first = end;
            continue;
        }
        if (end - first < 2) {
            drawEach(first, end);
            first = end;
            continue;
        }
        // The vertices carry the scale now: normals are renormalised.
        int batchType = objects[end - 1].transformType;
        if (batchType & UniformScale) batchType = (batchType & ~UniformScale) | NonUniformScale;
        if (topology == kPrimitiveTriangles && DrawKeptDynamicBatch(device, objects[first].renderer, parts, vertexTotal,
                                                                    indexTotal, channels, available, batchType)) {
            first = end;
            continue;
        }
        const uint32_t fence = device.GetNextCPUFence();
        device.BeginDynamicBatching(channels, available, vertexTotal, indexTotal, GfxPrimitiveType(topology));
        const Mesh* streamsMesh = nullptr;
        VertexUploadData streams;
        for (size_t i = first; i < end; ++i) {
            Mesh* m = rendererAt(i)->GetMeshUsedForRendering();
            if (!m) continue;
            if (m != streamsMesh) {
                streams = VertexUploadData();
                m->GetVertexUploadData(streams, available);
                streamsMesh = m;
            }
            const SubMesh& s = SubMeshForSubset(*m, objects[i].subsetIndex);
            if (m->GetIndexBuffer().empty() || s.vertexCount == 0 || s.indexCount == 0) continue;
            m->SetRenderFence(fence);
            device.DynamicBatchMesh(objects[i].matrix, streams, s.firstVertex, s.vertexCount,
                                    reinterpret_cast<const uint16_t*>(m->GetIndexBuffer().data()), s.firstByte,
                                    s.indexCount);
        }
        device.SetInverseScale(1.f);
        device.EndDynamicBatching(batchType);
        device.InsertCPUFence();
        first = end;
    }
}
