#include "Runtime/Graphics/IntermediateRenderer.h"

#include <new>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"

namespace {

MemoryPool* s_MeshPool = nullptr;
MemoryPool* s_SortedMeshPool = nullptr;

constexpr int kBlocksPerBubble = 256;


void* AllocateFrom(MemoryPool* pool, size_t size) {
    void* block = pool ? pool->Allocate(size) : nullptr;
    if (!block) throw std::bad_alloc();
    return block;
}

// The transform type of a matrix and the inverse of its uniform scale.
void ComputeTransformTypeAndInverseScale(const Matrix4x4f& matrix, int& type, float& invScale) {
    float uniformScale = 1.f;
    type = ClassifyMatrixScale(matrix, uniformScale, 1e-5f);
    invScale = type == 1 && uniformScale != 0.f ? 1.f / uniformScale : 1.f;
}

template <class T>
T* ListNewRenderer(T* renderer, int layer, IntermediateRendererList* list) {
    IntermediateRendererList& target = list ? *list : GetCullingScene().GetGlobalIntermediateRenderers();
    target.Add(renderer, layer);
    return renderer;
}

}  // namespace

void CreateIntermediateRendererPools() {
    s_MeshPool = ORVAN_NEW(MemoryPool, kMemRenderer, false, "MeshIntermediateRenderer",
                           int(sizeof(MeshIntermediateRenderer)),
                           int(sizeof(MeshIntermediateRenderer)) * kBlocksPerBubble, kMemRenderer);
    s_SortedMeshPool = ORVAN_NEW(MemoryPool, kMemRenderer, false, "MeshIntermediateRendererWithDistanceSortingOrder",
                                 int(sizeof(MeshIntermediateRendererWithDistanceSortingOrder)),
                                 int(sizeof(MeshIntermediateRendererWithDistanceSortingOrder)) * kBlocksPerBubble,
                                 kMemRenderer);
}

void DestroyIntermediateRendererPools() {
    ORVAN_DELETE(s_MeshPool, kMemRenderer);
    ORVAN_DELETE(s_SortedMeshPool, kMemRenderer);
    s_MeshPool = nullptr;
    s_SortedMeshPool = nullptr;
}

// --- IntermediateRenderer

IntermediateRenderer::IntermediateRenderer(RendererType type) : BaseRenderer(type) {}

IntermediateRenderer::~IntermediateRenderer() { m_MeshUserNode.RemoveFromList(); }

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material,
                                      int layer, bool castShadows, bool receiveShadows) {
    m_Material = material;
    m_Layer = layer >= 0 && layer <= 31 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = matrix;
    ComputeTransformTypeAndInverseScale(matrix, info.transformType, info.invScale);
    info.localAABB = localBounds;
    TransformAABB(localBounds, matrix, info.worldAABB);
    RendererBecameVisible();
    ClearDirtyFlags();
}

void IntermediateRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    m_PropertyBlock.Clear();
    const auto& properties = block.GetProperties();
    const auto& values = block.GetValues();
    m_HasPropertyBlock = !properties.empty();
    if (!m_HasPropertyBlock) return;
    m_PropertyBlock = MaterialPropertyBlock(properties.data(), size_t(properties.size()), values.data(),
                                            size_t(values.size()));
}

// --- MeshIntermediateRenderer

MeshIntermediateRenderer::MeshIntermediateRenderer() : IntermediateRenderer(kRendererIntermediate) {}
MeshIntermediateRenderer::~MeshIntermediateRenderer() = default;

void* MeshIntermediateRenderer::operator new(size_t size) { return AllocateFrom(s_MeshPool, size); }
void MeshIntermediateRenderer::operator delete(void* block) {
    if (s_MeshPool) s_MeshPool->Deallocate(block);
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          PPtr<Material> material, int layer, bool castShadows, bool receiveShadows,
                                          int subMeshIndex) {
    m_Mesh = mesh;
    if (mesh) {
        mesh->GetIntermediateUsers().PushBack(m_MeshUserNode);
        if (subMeshIndex < 0 || subMeshIndex >= mesh->GetSubMeshCount()) subMeshIndex = 0;
    }
    m_SubMeshIndex = subMeshIndex;
    IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int, const ChannelAssigns& channels) {
    if (!m_Mesh) return;
    if (m_HasPropertyBlock && IsGfxDevicePresent()) GetGfxDevice().SetMaterialProperties(m_PropertyBlock);
    DrawMeshSubmesh(channels, *m_Mesh, m_SubMeshIndex);
}

void MeshIntermediateRenderer::OnMeshDestroyed() {
    m_Mesh = nullptr;
    m_MeshUserNode.RemoveFromList();
}

// --- MeshIntermediateRendererWithDistanceSortingOrder

MeshIntermediateRendererWithDistanceSortingOrder::MeshIntermediateRendererWithDistanceSortingOrder() = default;

void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size) {
    return AllocateFrom(s_SortedMeshPool, size);
}
void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* block) {
    if (s_SortedMeshPool) s_SortedMeshPool->Deallocate(block);
}

MeshIntermediateRendererWithDistanceSortingOrder* MeshIntermediateRendererWithDistanceSortingOrder::Create(
    const Matrix4x4f& matrix, Mesh* mesh, int16_t sortingOrder, const AABB& localBounds, PPtr<Material> material,
    int layer, bool castShadows, bool receiveShadows, int subMeshIndex, IntermediateRendererList* list,
    const MaterialPropertyBlock* properties) {
    if (!s_SortedMeshPool) return nullptr;
    auto* renderer = new MeshIntermediateRendererWithDistanceSortingOrder();
    renderer->m_SortingOrder = sortingOrder;
    if (properties) renderer->SetPropertyBlock(*properties);
    renderer->Initialize(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    return ListNewRenderer(renderer, renderer->GetLayer(), list);
}

MeshIntermediateRenderer* CreateMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                         PPtr<Material> material, int layer, bool castShadows,
                                                         bool receiveShadows, int subMeshIndex,
                                                         IntermediateRendererList* list,
                                                         const MaterialPropertyBlock* properties) {
    if (!s_MeshPool) return nullptr;
    auto* renderer = new MeshIntermediateRenderer();
    if (properties) renderer->SetPropertyBlock(*properties);
    renderer->Initialize(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    return ListNewRenderer(renderer, renderer->GetLayer(), list);
}

void NotifyMeshIntermediateUsers(List<IntermediateRenderer>& users, int kind) {
    ListNode<IntermediateRenderer>* node = users.First();
    while (node) {
        // A destroyed mesh's users leave the list as they forget it.
        ListNode<IntermediateRenderer>* next = users.Next(node);
        if (IntermediateRenderer* renderer = node->GetOwner()) {
            if (kind == kMeshIntermediateUsersMeshDestroyed)
                renderer->OnMeshDestroyed();
            else
                renderer->OnMeshChanged();
        }
        node = next;
    }
}

MemoryPool* GetMeshIntermediateRendererPool() { return s_MeshPool; }
MemoryPool* GetMeshIntermediateRendererWithDistanceSortingOrderPool() { return s_SortedMeshPool; }
