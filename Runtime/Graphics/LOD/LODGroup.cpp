#include "Runtime/Graphics/LOD/LODGroup.h"

#include <cmath>
#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Culling/CullingScene.h"

namespace {

constexpr int kTransformChangedScale = 8;
constexpr int kMetaFlagVector = 0x200000;

void OnLODGroupTransformChanged(Object* receiver, int, MessageData& data) {
    if (auto* group = dynamic_cast<LODGroup*>(receiver)) group->OnTransformChanged(data.data.intValue);
}

// The scene may already be gone at shut-down.
void SetNodeLOD(Renderer& renderer, int index, int mask) {
    const int handle = renderer.GetSceneHandle();
    if (CullingScene* scene = FindCullingScene(); scene && handle != -1) scene->SetNodeLOD(handle, index, mask);
}

}  // namespace

LODGroup::LODGroup(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

LODGroup::~LODGroup() { Unregister(); }

template <class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint", kMetaFlagVector);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagInternal);
}

ORVAN_DEFINE_TRANSFER(LODGroup)

void LODGroup::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    Unregister();
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && gameObject->IsActive()) Register();
}

void LODGroup::CheckConsistency() {
    Super::CheckConsistency();
    if (m_LODs.size() > size_t(kMaximumLODLevels)) m_LODs.resize(size_t(kMaximumLODLevels));
}

void LODGroup::Reset() {
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0.f, 0.f, 0.f);
    m_Size = 1.f;
    m_ScreenRelativeTransitionHeight = 0.f;
    m_LODs.clear();
}

void LODGroup::ResetToDefaults() {
    Super::ResetToDefaults();
    for (float height : {0.6f, 0.3f, 0.1f}) {
        LOD lod;
        lod.screenRelativeHeight = height;
        m_LODs.push_back(lod);
    }
}

void LODGroup::Deactivate(int kind) {
    Super::Deactivate(kind);
    Unregister();
}

void LODGroup::Register() {
    if (m_Enabled) {
        if (LODRegistry* registry = GetLODRegistry()) registry->Add(this, WorldCentre(), WorldSize());
        else m_ManagerIndex = 0;
    } else {
        m_ManagerIndex = 0;
    }
    CollectRenderers();
}

void LODGroup::Unregister() {
    if (m_ManagerIndex == -1) return;
    ClearRenderers();
    LODRegistry* registry = GetLODRegistry();
    if (m_ManagerIndex > 0 && registry)
        registry->Remove(this);
    else
        m_ManagerIndex = -1;
}

const char* LODGroup::GameObjectName() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetName() : "";
}

void LODGroup::CollectRenderers() {
    for (size_t level = 0; level < m_LODs.size() && level < size_t(kMaximumLODLevels); ++level) {
        const int bit = 1 << level;
        for (const LODRenderer& entry : m_LODs[level].renderers) {
            Renderer* renderer = entry.renderer.Get();
            if (!renderer) continue;
            LODGroup* owner = renderer->GetLODGroup();
            if (!owner) {
                renderer->SetLODGroup(this);
                SetNodeLOD(*renderer, m_ManagerIndex, bit);
                m_Renderers.push_back(renderer);
            } else if (owner == this) {
                const int handle = renderer->GetSceneHandle();
                if (handle != -1) {
                    const SceneNode& node = GetCullingScene().GetNode(handle);
                    GetCullingScene().SetNodeLOD(handle, m_ManagerIndex, node.lodMask | bit);
                }
            } else {
                const Orvan::GameObject* rendererObject = renderer->GetGameObjectPtr();
                char text[512];
                std::snprintf(text, sizeof(text), "Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                              rendererObject ? rendererObject->GetName() : "", GameObjectName(), owner->GameObjectName());
                LogMessage(text, 0, __FILE__, __LINE__, kLogWarning, renderer->GetInstanceID(), 0);
            }
        }
    }
}

void LODGroup::ClearRenderers() {
    for (Renderer* renderer : m_Renderers) {
        renderer->SetLODGroup(nullptr);
        SetNodeLOD(*renderer, 0, 0);
    }
    m_Renderers.Resize(0);
}

void LODGroup::GetRendererLODInfo(const Renderer& renderer, int& index, int& mask) const {
    index = m_ManagerIndex;
    mask = 0;
    const int id = renderer.GetInstanceID();
    for (size_t level = 0; level < m_LODs.size() && level < size_t(kMaximumLODLevels); ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
            if (entry.renderer.GetInstanceID() == id) mask |= 1 << level;
}

void LODGroup::RemoveRenderer(Renderer* renderer) {
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        if (m_Renderers[i] == renderer) {
            m_Renderers[i] = m_Renderers[m_Renderers.size() - 1];
            m_Renderers.pop_back();
            return;
        }
}

void LODGroup::SetManagerIndexAndUpdateRenderers(int index) {
    m_ManagerIndex = index;
    for (Renderer* renderer : m_Renderers) {
        const int handle = renderer->GetSceneHandle();
        if (handle != -1) GetCullingScene().SetNodeLOD(handle, index, GetCullingScene().GetNode(handle).lodMask);
    }
}

Vector3f LODGroup::WorldCentre() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return m_LocalReferencePoint;
    return gameObject->GetTransform().TransformPoint(m_LocalReferencePoint);
}

float LODGroup::WorldSize() const {
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return m_Size;
    const Vector3f scale = gameObject->GetTransform().GetLossyScale();
    return m_Size * std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
}

void LODGroup::OnTransformChanged(int changeMask) {
    LODRegistry* registry = GetLODRegistry();
    if (!registry || m_ManagerIndex <= 0) return;
    if (changeMask & kTransformChangedScale)
        registry->Refresh(m_ManagerIndex, this, WorldCentre(), WorldSize());
    else
        registry->SetReferencePoint(m_ManagerIndex, WorldCentre());
}

int LODGroup::GetScreenRelativeHeights(float* out, int max) const {
    int count = 0;
    for (const LOD& lod : m_LODs) {
        if (count >= max) break;
        out[count++] = lod.screenRelativeHeight;
    }
    return count;
}

void LODGroup::InitializeClass() {
    RegisterMessageHandler(kClassLODGroup, kOnTransformChanged, &OnLODGroupTransformChanged, 0);
}

void LODGroup::CleanupClass() {}

void InitializeLODGroupManager() { CreateLODRegistry(); }
void CleanupLODGroupManager() { DestroyLODRegistry(); }

ORVAN_DEFINE_OBJECT_PRODUCE(LODGroup)
