#include "Runtime/NavMesh/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshManager.h"

namespace {

constexpr float kMinSize = 0.00001f;

void OnObstacleTransformChanged(Object* receiver, int, MessageData& data) {
    static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(data.data.intValue);
}

void OnObstacleVelocityChanged(Object* receiver, int, MessageData& data) {
    if (data.data.pointer) static_cast<NavMeshObstacle*>(receiver)->OnVelocityChanged(*static_cast<Vector3f*>(data.data.pointer));
}

dtCrowdManager* Crowd() {
    NavMeshManager* manager = GetNavMeshManager();
    return manager ? manager->GetCrowd() : nullptr;
}

float SqrLength(const Vector3f& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

NavMeshObstacle::NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
NavMeshObstacle::~NavMeshObstacle() = default;

template <class TransferFunction>
void NavMeshObstacle::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
}

ORVAN_DEFINE_TRANSFER(NavMeshObstacle)
ORVAN_INSTANTIATE_TRANSFER(NavMeshObstacle)

void NavMeshObstacle::InitializeClass() {
    RegisterMessageHandler(kClassNavMeshObstacle, kOnTransformChanged, &OnObstacleTransformChanged);
    RegisterMessageHandler(kClassNavMeshObstacle, kOnDidVelocityChange, &OnObstacleVelocityChanged);
}

void NavMeshObstacle::Reset() {
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_MoveThreshold = 0.0f;
    m_Carve = false;
}

void NavMeshObstacle::CheckConsistency() {
    Super::CheckConsistency();
    if (!(m_Radius > kMinSize)) m_Radius = kMinSize;
    if (!(m_Height > kMinSize)) m_Height = kMinSize;
    if (!(m_MoveThreshold > 0.0f)) m_MoveThreshold = 0.0f;
}

void NavMeshObstacle::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        SetRadius(std::max(bounds.center.x + bounds.extent.x, bounds.center.z + bounds.extent.z));
        SetHeight(2.0f * (bounds.center.y + bounds.extent.y));
    } else {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

uint32_t NavMeshObstacle::CollectGameObjectFlags() { return kGameObjectWantsVelocityChange; }

void NavMeshObstacle::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (m_ManagerIndex != -1) UpdateCarving();
    if (dtCrowdManager* crowd = Crowd(); crowd && m_CrowdIndex != -1) {
        const Vector3f p = GetGameObject().GetTransform().GetPosition();
        crowd->setObstaclePosition(m_CrowdIndex, p.x, p.y, p.z);
        float radius, height;
        GetScaledSize(radius, height);
        crowd->setObstacleSize(m_CrowdIndex, radius, height);
    }
}

void NavMeshObstacle::AddToManager() {
    if (NavMeshManager* manager = GetNavMeshManager()) manager->RegisterObstacle(*this, m_ManagerIndex);
    AddToCrowd();
    UpdateCarving();
}

void NavMeshObstacle::RemoveFromManager() {
    RemoveFromCrowd();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager) manager->UnregisterObstacle(m_ManagerIndex);
    if (m_CarvingIndex != -1 && manager && manager->GetCarving()) manager->GetCarving()->RemoveObstacle(m_CarvingIndex);
}

void NavMeshObstacle::GetScaledSize(float& radius, float& height) const {
    Vector3f s(1, 1, 1);
    if (Orvan::GameObject* gameObject = GetGameObjectPtr())
        if (Transform* transform = gameObject->QueryTransform()) s = transform->GetLossyScale();
    radius = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    height = m_Height * std::fabs(s.y);
}

void NavMeshObstacle::SetRadius(float value) {
    m_Radius = value > kMinSize ? value : kMinSize;
    if (dtCrowdManager* crowd = Crowd(); crowd && m_CrowdIndex != -1) {
        float radius, height;
        GetScaledSize(radius, height);
        crowd->setObstacleSize(m_CrowdIndex, radius, height);
    }
}

void NavMeshObstacle::SetHeight(float value) {
    m_Height = value > kMinSize ? value : kMinSize;
    if (dtCrowdManager* crowd = Crowd(); crowd && m_CrowdIndex != -1) {
        float radius, height;
        GetScaledSize(radius, height);
        crowd->setObstacleSize(m_CrowdIndex, radius, height);
    }
}

void NavMeshObstacle::AddToCrowd() {
    NavMeshManager* manager = GetNavMeshManager();
    dtCrowdManager* crowd = manager ? manager->GetCrowd() : nullptr;
    if (!manager || !manager->GetQuery() || !crowd || m_CrowdIndex != -1) return;
    if (!crowd->createObstacle(&m_CrowdIndex)) {
        m_CrowdIndex = -1;
        return;
    }
    const Vector3f p = GetGameObject().GetTransform().GetPosition();
    crowd->setObstaclePosition(m_CrowdIndex, p.x, p.y, p.z);
    crowd->setObstacleVelocity(m_CrowdIndex, m_Velocity.x, m_Velocity.y, m_Velocity.z);
    float radius, height;
    GetScaledSize(radius, height);
    crowd->setObstacleSize(m_CrowdIndex, radius, height);
}

void NavMeshObstacle::RemoveFromCrowd() {
    if (m_CrowdIndex == -1) return;
    if (dtCrowdManager* crowd = Crowd()) crowd->destroyObstacle(&m_CrowdIndex);
    m_CrowdIndex = -1;
}

void NavMeshObstacle::UpdateCarving() {
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager ? manager->GetCarving() : nullptr;
    if (!carving) return;
    if (m_Carve && m_CarvingIndex == -1) {
        carving->AddObstacle(*this, m_CarvingIndex);
        RemoveFromCrowd();
    } else if (!m_Carve && m_CarvingIndex != -1) {
        carving->RemoveObstacle(m_CarvingIndex);
        AddToCrowd();
    }
    m_CarveFlags |= kForceCarve;
}

void NavMeshObstacle::OnNavMeshLoaded() {
    AddToCrowd();
    m_CarveFlags |= kForceCarve;
}

bool NavMeshObstacle::NeedsCarve() const {
    if (m_CarveFlags == 0) return false;
    if (m_CarveFlags & kForceCarve) return true;
    const float t2 = m_MoveThreshold * m_MoveThreshold;
    Transform& transform = GetGameObject().GetTransform();
    if (m_CarveFlags & kMoved) {
        if (SqrLength(transform.GetPosition() - m_CarvedPosition) > t2) return true;
    }
    if (m_CarveFlags & kRotated) {
        const Quaternionf q = transform.GetRotation();
        const float d = std::fabs(q.x * m_CarvedRotation.x + q.y * m_CarvedRotation.y + q.z * m_CarvedRotation.z +
                                  q.w * m_CarvedRotation.w);
        const float a = 2.0f * std::acos(std::min(d, 1.0f));
        if (a * a * m_CarvedExtentSq * SqrLength(m_CarvedScale) > t2) return true;
    }
    if (m_CarveFlags & kScaled) {
        if (m_CarvedExtentSq * SqrLength(m_CarvedScale - transform.GetLossyScale()) > t2) return true;
    }
    return false;
}

void NavMeshObstacle::ComputeCarveShape(NavMeshCarveShape& shape) {
    Transform& transform = GetGameObject().GetTransform();
    transform.GetLocalToWorldMatrix(shape.matrix);
    AABB bounds;
    if (GetLocalBoundsOfRendererOrMesh(GetGameObject(), bounds))
        shape.extents = bounds.extent;
    else
        shape.extents = Vector3f(m_Radius, m_Height, m_Radius);
    m_CarvedPosition = transform.GetPosition();
    m_CarvedRotation = transform.GetRotation();
    m_CarvedScale = transform.GetLossyScale();
    m_CarvedExtentSq = SqrLength(shape.extents);
    m_CarveFlags = 0;
}

void NavMeshObstacle::OnTransformChanged(int mask) {
    if (mask & TransformChangePosition) m_CarveFlags |= kMoved;
    if (mask & TransformChangeRotation) m_CarveFlags |= kRotated;
    if (mask & TransformChangeScale) m_CarveFlags |= kScaled;
    dtCrowdManager* crowd = Crowd();
    if (!crowd || m_CrowdIndex == -1) return;
    if (mask & TransformChangePosition) {
        const Vector3f p = GetGameObject().GetTransform().GetPosition();
        crowd->setObstaclePosition(m_CrowdIndex, p.x, p.y, p.z);
    }
    if (mask & TransformChangeScale) {
        float radius, height;
        GetScaledSize(radius, height);
        crowd->setObstacleSize(m_CrowdIndex, radius, height);
    }
}

void NavMeshObstacle::OnVelocityChanged(const Vector3f& velocity) {
    m_Velocity = velocity;
    if (dtCrowdManager* crowd = Crowd(); crowd && m_CrowdIndex != -1)
        crowd->setObstacleVelocity(m_CrowdIndex, velocity.x, velocity.y, velocity.z);
}

ORVAN_DEFINE_OBJECT_PRODUCE(NavMeshObstacle)
