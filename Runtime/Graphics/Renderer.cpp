#include "Runtime/Graphics/Renderer.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Core/Objects/TypeKeyedCast.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/LOD/LODGroup.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"

namespace {

// The renderers waiting for UpdateRenderer, oldest first.
List<Renderer>& RendererQueue() {
    static List<Renderer> queue;
    return queue;
}

constexpr int kMetaFlagHidden = 0x800000;

// Handlers are registered by class ID; placeholders of classes derived from
// Renderer that are not built yet are no Renderer, so each handler checks
// (by the receiver's type: every moved renderer is told, often twice a frame).
void OnRendererTransformChanged(Object* receiver, int, MessageData& data) {
    if (auto* renderer = TypeKeyedCast<Renderer>(receiver)) renderer->OnTransformChanged(data.data.intValue);
}

void OnRendererLayersChanged(Object* receiver, int, MessageData&) {
    if (auto* renderer = dynamic_cast<Renderer*>(receiver)) renderer->OnLayersChanged();
}

}  // namespace

Renderer::Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode)
    : Orvan::Component(label, mode), BaseRenderer(type), m_Materials(label), m_SubsetIndices(label) {}

Renderer::~Renderer() {
    ClearPropertyBlock();
    if (m_LODGroup) m_LODGroup->RemoveRenderer(this);
    m_LODGroup = nullptr;
    // A renderer destroyed without its deactivation must not stay listed.
    if (m_SceneHandle != -1 && FindCullingScene()) FindCullingScene()->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    m_RendererListNode.RemoveFromList();
}

template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagInternal);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kMetaFlagHidden | kMetaFlagInternal);
    transfer.Transfer(m_LightmapST, "m_LightmapTilingOffset", kMetaFlagHidden | kMetaFlagInternal);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kMetaFlagInternal);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kMetaFlagInternal);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kMetaFlagInternal);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kMetaFlagInternal);
    transfer.Align();
    if constexpr (TransferFunction::IsReading()) {
        const TagManager* tags = GetTagManagerPtr();
        m_SortingLayer = int16_t(tags ? tags->GetSortingLayerValueFromUniqueID(m_SortingLayerID) : 0);
    }
}

ORVAN_DEFINE_TRANSFER(Renderer)
// Derived renderers with fields of their own transfer these first.
ORVAN_INSTANTIATE_TRANSFER(Renderer)
ORVAN_DEFINE_OBJECT_PRODUCE(Renderer)
ORVAN_DEFINE_OBJECT_PRODUCE(Pipeline)

// --- Object and component hooks

void Renderer::OnAfterLoad(int mode) {
    Orvan::Component::OnAfterLoad(mode);
    if ((mode & kAfterLoadFromFile) == 0) SetRenderable(m_Renderable);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    SetInRendererList(gameObject && gameObject->IsActive());
    RebuildSortingWord();
}

void Renderer::CheckConsistency() {
    Orvan::Component::CheckConsistency();
    FitSubsetIndices();
}

void Renderer::ResetToDefaults() {
    Orvan::Component::ResetToDefaults();
    SetMaterialCount(1);
}

void Renderer::OnGameObjectFlagsChanged(uint32_t flags) {
    Orvan::Component::OnGameObjectFlagsChanged(flags);
    if (IsInScene())
        GetCullingScene().SetNodeNeedsWillRenderObject(m_SceneHandle, (flags & kGameObjectWantsWillRenderObject) != 0);
}

void Renderer::Deactivate(int kind) {
    Orvan::Component::Deactivate(kind);
    RemoveFromScene();
    m_RendererListNode.RemoveFromList();
}

// --- The renderer operations

void Renderer::FireEvent(int kind) { Object::InvokeEvent(this, kind); }

void Renderer::BecameVisible() {
    m_IsVisibleInScene = true;
    FireEvent(0);
    SendMessage(kOnBecameVisible);
}

void Renderer::BecameInvisible() {
    m_IsVisibleInScene = false;
    SendMessage(kOnBecameInvisible);
    FireEvent(1);
}

int Renderer::GetLayer() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? int(gameObject->GetLayer()) : 0;
}

int Renderer::GetSubsetIndex(int materialIndex) const {
    if (m_SubsetIndices.empty()) return materialIndex;
    return int(m_SubsetIndices[size_t(materialIndex)]);
}

void Renderer::SetSubsetIndex(int materialIndex, int subset) {
    if (m_SubsetIndices.empty()) {
        m_SubsetIndices.Resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i) m_SubsetIndices[i] = uint32_t(i);
    }
    if (materialIndex >= 0 && size_t(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[size_t(materialIndex)] = uint32_t(subset);
    MarkSceneNodeDirty();
}

void Renderer::UpdateTransformInfo() {
    Transform* transform = GetRenderingTransform();
    TransformInfo& info = m_TransformInfo;
    // A split world matrix holds no scale any more: the full one is needed
    // again even when only the bounds changed.
    if (m_TransformDirty || info.transformType != 0) {
        info.invScale = 1.f;
        if (transform) {
            info.transformType = transform->GetLocalToWorldMatrix(info.worldMatrix);
        } else {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
    }
    if (m_BoundsDirty) UpdateLocalAABB();
    TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);
    if (info.transformType == 0 || !transform) return;

    Matrix4x4f scale;
    float uniformScale = 1.f;
    info.transformType = transform->CalculateMatrixSplitScale(info.worldMatrix, scale, uniformScale);
    info.invScale = uniformScale != 0.f ? 1.f / uniformScale : 1.f;
    if (info.transformType & NonUniformScale) {
        info.invScale = 1.f;
        UpdateLocalAABB();
        const AABB unscaled = info.localAABB;
        TransformAABB(unscaled, scale, info.localAABB);
    }
}

// --- Scene membership

bool Renderer::ShouldBeInScene() const {
    if (!m_Enabled || !m_Renderable) return false;
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    return gameObject && gameObject->IsActive();
}

void Renderer::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    SetRenderable(m_Renderable);
}

void Renderer::SetRenderable(bool renderable) {
    m_Renderable = renderable;
    const bool should = ShouldBeInScene();
    if (IsInScene() == should) return;
    if (!should) {
        RemoveFromScene();
        m_RendererListNode.RemoveFromList();
        FireEvent(1);
    } else if (!IsInRendererList()) {
        RendererQueue().PushBack(m_RendererListNode);
    }
}

void Renderer::SetInRendererList(bool listed) {
    if (listed == IsInRendererList()) return;
    if (listed)
        RendererQueue().PushBack(m_RendererListNode);
    else
        m_RendererListNode.RemoveFromList();
}

void Renderer::RemoveFromScene() {
    if (m_SceneHandle == -1) return;
    const bool wasVisible = m_IsVisibleInScene;
    GetCullingScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible) BecameInvisible();
}

void Renderer::UpdateRenderer() {
    if (!ShouldBeInScene()) {
        RemoveFromScene();
        return;
    }
    if (m_SceneHandle == -1) {
        const Orvan::GameObject* gameObject = GetGameObjectPtr();
        const bool wantsWillRender = (gameObject->GetSupportedFlags() & kGameObjectWantsWillRenderObject) != 0;
        m_SceneHandle = GetCullingScene().AddRenderer(this, GetLayer(), wantsWillRender);
    }
    UpdateSceneNode();
}

void Renderer::UpdateSceneNode() {
    if (m_SceneHandle == -1) return;
    CullingScene& scene = GetCullingScene();
    scene.SetNodeBounds(m_SceneHandle, GetWorldAABB());
    if (const Orvan::GameObject* gameObject = GetGameObjectPtr())
        scene.SetNodeNeedsWillRenderObject(m_SceneHandle,
                                           (gameObject->GetSupportedFlags() & kGameObjectWantsWillRenderObject) != 0);
    scene.SetNodeLayer(m_SceneHandle, GetLayer());
    UpdateSceneNodeLOD();
}

void Renderer::UpdateSceneNodeLOD() {
    if (m_SceneHandle == -1) return;
    int index = 0, mask = 0;
    if (m_LODGroup) m_LODGroup->GetRendererLODInfo(*this, index, mask);
    GetCullingScene().SetNodeLOD(m_SceneHandle, index, mask);
}

void Renderer::MarkSceneNodeDirty() {
    m_BoundsDirty = true;
    if (m_SceneHandle != -1) GetCullingScene().QueueNodeBoundsUpdate(m_SceneHandle);
}

void Renderer::OnTransformChanged(int) {
    m_TransformDirty = true;
    MarkSceneNodeDirty();
}

void Renderer::OnLayersChanged() {
    if (m_SceneHandle != -1) GetCullingScene().SetNodeLayer(m_SceneHandle, GetLayer());
}

void Renderer::UpdateQueuedRenderers() {
    // Taken off the queue first: renderers that queue themselves again wait
    // for the next pass, and one destroyed meanwhile leaves this list.
    List<Renderer> pending;
    pending.SpliceAtEnd(RendererQueue());
    while (ListNode<Renderer>* node = pending.First()) {
        node->RemoveFromList();
        node->GetOwner()->UpdateRenderer();
    }
}

void Renderer::ClearRendererQueue() { RendererQueue().Clear(); }

// --- Materials and subsets

void Renderer::SetMaterialCount(int count) {
    if (count < 0 || size_t(count) == m_Materials.size()) return;
    m_Materials.Resize(size_t(count));  // new slots read as null
    FitSubsetIndices();
    MarkSceneNodeDirty();
}

void Renderer::FitSubsetIndices() {
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size()) return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.Resize(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i) m_SubsetIndices[i] = uint32_t(i);
    MarkSceneNodeDirty();
}

void Renderer::ClearSubsetIndices() {
    m_SubsetIndices.Clear();
    MarkSceneNodeDirty();
}

// --- Transforms and bounds

Transform* Renderer::GetRenderingTransform() const {
    if (IsPartOfStaticBatch()) return m_StaticBatchRoot.Get();  // null: the identity
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->QueryTransform() : nullptr;
}

Vector3f Renderer::GetLightProbePosition(const Vector3f& defaultPosition) const {
    if (Transform* anchor = m_LightProbeAnchor.Get()) return anchor->GetPosition();
    return defaultPosition;
}

// --- Property block

MaterialPropertyBlock& Renderer::GetOrCreatePropertyBlock() {
    if (!m_PropertyBlock) {
        m_PropertyBlock = ORVAN_NEW(MaterialPropertyBlock, kMemDynamicArray);
        SetCustomProperties(m_PropertyBlock);
    }
    return *m_PropertyBlock;
}

void Renderer::ClearPropertyBlock() {
    if (m_PropertyBlock) ORVAN_DELETE(m_PropertyBlock, kMemDynamicArray);
    m_PropertyBlock = nullptr;
    SetCustomProperties(nullptr);
    UpdateCustomPropertiesHash();
}

// --- Sorting

uint32_t Renderer::GetSortingLayerID() const {
    if (m_SortingLayer == 0) return 0;
    const TagManager* tags = GetTagManagerPtr();
    return tags ? tags->GetSortingLayerUserIDFromValue(m_SortingLayer) : 0;
}

void Renderer::SetSortingLayerID(uint32_t id) {
    m_SortingLayerID = id;
    const TagManager* tags = GetTagManagerPtr();
    m_SortingLayer = int16_t(tags ? tags->GetSortingLayerValueFromUniqueID(id) : 0);
    RebuildSortingWord();
}

void Renderer::SetSortingOrder(int16_t order) {
    if (order == m_SortingOrder) return;
    m_SortingOrder = order;
    RebuildSortingWord();
}

void Renderer::RebuildSortingWord() {
    m_SortingWord = int32_t((uint32_t(uint16_t(m_SortingOrder)) << 16) | uint32_t(uint16_t(m_SortingLayer)));
}

// --- Class lifecycle

void Renderer::InitializeClass() {
    RegisterMessageHandler(kClassRenderer, kOnTransformChanged, &OnRendererTransformChanged, 0);
    RegisterMessageHandler(kClassRenderer, kOnLayersChanged, &OnRendererLayersChanged, 0);
}

// Statically batched renderers without a batch root draw with the identity
// matrix (GetRenderingTransform answers null), so no identity root object is
// made.
void Renderer::PostInitializeClass() {}

void Renderer::CleanupClass() { ClearRendererQueue(); }

// --- Bounds of a game object

namespace {

// The first renderer of the game object when it counts for its bounds.
Renderer* CountingRenderer(Orvan::GameObject& gameObject) {
    auto* renderer = dynamic_cast<Renderer*>(gameObject.FindComponentDerivedFrom(kClassRenderer));
    if (!renderer || !gameObject.IsActive() || !renderer->GetRenderable()) return nullptr;
    return renderer;
}

Mesh* FilterMesh(Orvan::GameObject& gameObject) {
    auto* filter = dynamic_cast<MeshFilter*>(gameObject.FindComponentDerivedFrom(kClassMeshFilter));
    return filter ? filter->GetMeshPPtr().Get() : nullptr;
}

// The local box of the first mesh filter's mesh, else of the sprite of a
// sprite renderer (exact class).
bool LocalBoxOfMeshOrSprite(Orvan::GameObject& gameObject, AABB& out) {
    if (Mesh* mesh = FilterMesh(gameObject)) {
        out = mesh->GetBounds();
        return true;
    }
    auto* spriteRenderer = dynamic_cast<SpriteRenderer*>(gameObject.FindComponentOfExactClass(kClassSpriteRenderer));
    if (Sprite* sprite = spriteRenderer ? spriteRenderer->GetSprite().Get() : nullptr) {
        out = sprite->GetBounds(Vector2f(0.f, 0.f));
        return true;
    }
    return false;
}

}  // namespace

bool GetWorldBoundsOfGameObject(Orvan::GameObject& gameObject, AABB& out) {
    if (Renderer* renderer = CountingRenderer(gameObject)) {
        out = renderer->GetWorldAABB();
        return true;
    }
    Transform* transform = gameObject.QueryTransform();
    if (AABB local; transform && LocalBoxOfMeshOrSprite(gameObject, local)) {
        TransformAABB(local, transform->GetLocalToWorldMatrix(), out);
        return true;
    }
    out = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.f, 0.f, 0.f));
    return false;
}

bool GetLocalBoundsOfRendererOrMesh(Orvan::GameObject& gameObject, AABB& out) {
    Transform* transform = gameObject.QueryTransform();
    if (Renderer* renderer = CountingRenderer(gameObject); renderer && transform) {
        if (renderer->IsTransformDirty() || renderer->IsBoundsDirty()) {
            renderer->UpdateTransformInfo();
            renderer->ClearDirtyFlags();
        }
        const TransformInfo& info = renderer->GetTransformInfo();
        TransformAABB(info.localAABB, transform->GetWorldToLocalMatrix() * info.worldMatrix, out);
        return true;
    }
    if (LocalBoxOfMeshOrSprite(gameObject, out)) return true;
    out = AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(0.f, 0.f, 0.f));
    return false;
}
