#include "Runtime/Graphics/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"

namespace {

// Scaled copies are hidden and never saved.
constexpr int kScaledMeshHideFlags = 13;

// Handlers are registered by class ID: only a real mesh renderer answers.
template <void (MeshRenderer::*Method)()>
void ForwardToMeshRenderer(Object* receiver, int, MessageData&) {
    if (auto* renderer = dynamic_cast<MeshRenderer*>(receiver)) (renderer->*Method)();
}

void OnMeshRendererTransformChanged(Object* receiver, int, MessageData& data) {
    if (auto* renderer = dynamic_cast<MeshRenderer*>(receiver)) renderer->OnMeshTransformChanged(data.data.intValue);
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
