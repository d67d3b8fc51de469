#include "Runtime/Physics/SkinnedCloth.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"

namespace Orvan {

namespace {

Vector3f* At(void* base, int stride, uint32_t i) {
    return reinterpret_cast<Vector3f*>(static_cast<uint8_t*>(base) + size_t(i) * size_t(stride));
}
const Vector3f* At(const void* base, int stride, uint32_t i) {
    return reinterpret_cast<const Vector3f*>(static_cast<const uint8_t*>(base) + size_t(i) * size_t(stride));
}

}  // namespace

SkinnedCloth::SkinnedCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {
    m_RootInverseRotation.SetIdentity();
}
SkinnedCloth::~SkinnedCloth() { SkinnedCloth::Cleanup(); }

template <class TransferFunction>
void SkinnedCloth::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients", kMetaFlagInternal);
}

ORVAN_DEFINE_TRANSFER(SkinnedCloth)
ORVAN_INSTANTIATE_TRANSFER(SkinnedCloth)

void SkinnedCloth::Reset() {
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1;
}

SkinnedMeshRenderer* SkinnedCloth::FindRenderer() const {
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? static_cast<SkinnedMeshRenderer*>(gameObject->FindComponentDerivedFrom(kClassSkinnedMeshRenderer))
                      : nullptr;
}

Vector3f SkinnedCloth::RootPosition() const {
    SkinnedMeshRenderer* renderer = FindRenderer();
    Transform* root = renderer ? renderer->GetRootTransform() : nullptr;
    return root ? root->GetPosition() : Vector3f(0, 0, 0);
}

void SkinnedCloth::AddToManager() { GetLateBehaviourManager().AddBehaviour(GetLateUpdateNode(), 0); }
void SkinnedCloth::RemoveFromManager() { BaseBehaviourManager::RemoveBehaviour(GetLateUpdateNode()); }

void SkinnedCloth::Create() {
    SkinnedCloth::Cleanup();
    SkinnedMeshRenderer* renderer = FindRenderer();
    if (!renderer || !renderer->GetMesh()) return;
    m_LastRootPosition = RootPosition();
    m_LastRootVelocity = Vector3f(0, 0, 0);
    renderer->SetSkinnedCloth(static_cast<Cloth*>(this));
    m_Renderer = PPtr<SkinnedMeshRenderer>(renderer);
    m_Mesh = PPtr<Mesh>(renderer->GetMesh());
    if (SetupMeshData(false, true, 1)) {
        NxClothDesc desc;
        SetupClothDesc(desc, false);
        desc.flags |= NX_CLF_DISABLE_COLLISION;
        NxScene* scene = GetClothScene();
        if (scene && desc.clothMesh) {
            m_ClothScene = scene;
            m_Cloth = NxKitCreateCloth(*scene, desc);
        }
        if (!m_Cloth) {
            m_ClothScene = nullptr;
            if (desc.clothMesh && GetPhysicsSDK()) NxKitReleaseClothMesh(*GetPhysicsSDK(), *desc.clothMesh);
        }
    }
    ApplyCoefficients();
    m_OutPositions = m_OutNormals = m_OutTangents = nullptr;
    m_OutStride = 0;
    if (m_Cloth && m_PauseCount != 0) PauseSimulation();
}

void SkinnedCloth::Cleanup() {
    Cloth::Cleanup();
    m_OutPositions = m_OutNormals = m_OutTangents = nullptr;
    // Through the remembered reference, not the game object: while a
    // hierarchy is destroyed its component list may name freed components.
    SkinnedMeshRenderer* renderer = m_Renderer;
    if (renderer && renderer->GetSkinnedCloth() == static_cast<Cloth*>(this)) renderer->SetSkinnedCloth(nullptr);
    m_Renderer = PPtr<SkinnedMeshRenderer>();
}

void SkinnedCloth::ApplyCoefficients() {
    m_Coefficients.resize(m_NumVertices);
    if (!m_Cloth || m_Coefficients.empty()) return;
    if (m_Blend == 1) {
        m_Cloth->setConstrainCoefficients(m_Coefficients.data(), sizeof(ClothConstrainCoefficients));
        return;
    }
    std::vector<ClothConstrainCoefficients> scaled = m_Coefficients;
    for (ClothConstrainCoefficients& c : scaled) c.maxDistance *= m_Blend;
    m_Cloth->setConstrainCoefficients(scaled.data(), sizeof(ClothConstrainCoefficients));
}

void SkinnedCloth::SetSkinnedVertices(const void* positions, const void* normals, const void* tangents, int stride) {
    SkinnedMeshRenderer* renderer = FindRenderer();
    Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
    if (!mesh) return;
    if (mesh != static_cast<Mesh*>(m_Mesh) || mesh->GetVertexCount() != m_WeldMap.size()) Create();
    SkinnedMeshRenderer* root = FindRenderer();
    Transform* rootTransform = root ? root->GetRootTransform() : nullptr;
    const Quaternionf rotation = rootTransform ? Normalize(rootTransform->GetRotation()) : Quaternionf(0, 0, 0, 1);
    QuaternionToMatrix3x3(Conjugate(rotation), m_RootInverseRotation);
    const uint32_t count = std::min<uint32_t>(uint32_t(m_WeldMap.size()), mesh->GetVertexCount());
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t target = m_WeldMap[i];
        if (target >= m_Vertices.size()) continue;
        m_Vertices[target] = *At(positions, stride, i);
        if (normals) m_Normals[target] = *At(normals, stride, i);
    }
    if (m_Cloth) {
        if (m_FirstFrame) {
            m_Cloth->setPositions(m_Vertices.data(), 12);
            m_FirstFrame = false;
        }
        m_Cloth->setConstrainPositions(m_Vertices.data(), 12);
        if (normals) m_Cloth->setConstrainNormals(m_Normals.data(), 12);
    }
    m_OutPositions = const_cast<void*>(positions);
    m_OutNormals = const_cast<void*>(normals);
    m_OutTangents = const_cast<void*>(tangents);
    m_OutStride = stride;
}

void SkinnedCloth::WriteBack() {
    if (!m_OutPositions) return;
    for (uint32_t i = 0; i < m_NumVertices && i < m_Vertices.size(); ++i) {
        m_Vertices[i] = m_RootInverseRotation.MultiplyVector3(m_Vertices[i]);
        m_Normals[i] = m_RootInverseRotation.MultiplyVector3(m_Normals[i]);
    }
    const uint32_t count = uint32_t(m_WeldMap.size());
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t source = m_WeldMap[i];
        if (source >= m_Vertices.size()) continue;
        *At(m_OutPositions, m_OutStride, i) = m_Vertices[source];
        if (m_OutNormals) *At(m_OutNormals, m_OutStride, i) = m_Normals[source];
    }
    if (m_OutTangents)
        for (uint32_t i = 0; i < count; ++i) {
            Vector3f* t = At(m_OutTangents, m_OutStride, i);
            *t = m_RootInverseRotation.MultiplyVector3(*t);
        }
    // The buffers are the renderer's for this frame only.
    m_OutPositions = m_OutNormals = m_OutTangents = nullptr;
}

void SkinnedCloth::LateUpdate() {
    const TimeManager* time = GetTimeManager();
    if (m_Cloth) {
        const Vector3f random = RandomAcceleration(m_RandomAcceleration);
        const Vector3f p = RootPosition();
        const float k = time ? time->GetInvDeltaTime() : 1.0f;
        const Vector3f v = (m_LastRootPosition - p) * k;
        const float s = Magnitude(v);
        const Vector3f a = m_ExternalAcceleration + random + v * s * m_WorldVelocityScale -
                           (m_LastRootVelocity - v) * k * m_WorldAccelerationScale;
        m_LastRootPosition = p;
        m_LastRootVelocity = v;
        m_Cloth->setExternalAcceleration(NxVec3{a.x, a.y, a.z});
    }
    if (m_Blend < 1) {
        const float dt = time ? time->GetDeltaTime() : 0.0f;
        m_Blend = std::min(1.0f, m_Blend + dt / 0.1f);
        ApplyCoefficients();
    }
}

void SkinnedCloth::SetEnabled(bool enabled) {
    if (enabled == GetEnabled()) return;
    Cloth::SetEnabled(enabled);
    SkinnedMeshRenderer* renderer = FindRenderer();
    if (!renderer) return;
    if (enabled) {
        m_Blend = 0;
        m_FirstFrame = true;
        renderer->SetSkinnedCloth(static_cast<Cloth*>(this));
        m_Renderer = PPtr<SkinnedMeshRenderer>(renderer);
        m_LastRootPosition = RootPosition();
        m_LastRootVelocity = Vector3f(0, 0, 0);
    } else {
        renderer->SetSkinnedCloth(nullptr);
    }
}

}  // namespace Orvan

ORVAN_DEFINE_OBJECT_PRODUCE(Orvan::SkinnedCloth)
