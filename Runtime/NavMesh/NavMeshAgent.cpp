#include "Runtime/NavMesh/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Quaternionf.h"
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
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kMinSize = 0.00001f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;
constexpr dtPolyHandle kNoPolygon = 0xFFFFFFFFu;

float AtLeastMinSize(float v) { return v > kMinSize ? v : kMinSize; }

void OnAgentTransformChanged(Object* receiver, int, MessageData& data) {
    static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(data.data.intValue);
}

dtCrowdManager* Crowd() {
    NavMeshManager* manager = GetNavMeshManager();
    return manager ? manager->GetCrowd() : nullptr;
}

}  // namespace

NavMeshAgent::NavMeshAgent(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode),
      m_SteeringTarget(kInfinity, kInfinity, kInfinity),
      m_Destination(kInfinity, kInfinity, kInfinity),
      m_Heading(kInfinity) {
    m_StateFlags = kUpdatePosition | kUpdateRotation;
}

NavMeshAgent::~NavMeshAgent() = default;

template <class TransferFunction>
void NavMeshAgent::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(avoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}

ORVAN_DEFINE_TRANSFER(NavMeshAgent)
ORVAN_INSTANTIATE_TRANSFER(NavMeshAgent)

void NavMeshAgent::InitializeClass() {
    RegisterMessageHandler(kClassNavMeshAgent, kOnTransformChanged, &OnAgentTransformChanged);
}

void NavMeshAgent::Reset() {
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    avoidancePriority = 50;
    m_AutoTraverseOffMeshLink = m_AutoBraking = m_AutoRepath = true;
    m_StateFlags |= kUpdatePosition | kUpdateRotation;
}

void NavMeshAgent::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        const Vector3f& c = bounds.center;
        const Vector3f& e = bounds.extent;
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        SetBaseOffset(c.y + e.y);
    } else {
        SetRadius(0.5f);
        SetHeight(2.0f);
        SetBaseOffset(0.0f);
    }
}

void NavMeshAgent::CheckConsistency() {
    Super::CheckConsistency();
    avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    // NaN fails every comparison: it becomes 0 like a negative speed.
    if (!(m_Speed > 0.0f)) m_Speed = 0.0f;
    if (m_Speed > 1e15f) m_Speed = 1e15f;
    if (!(m_StoppingDistance > 0.0f)) m_StoppingDistance = 0.0f;
    if (!(m_Acceleration > 0.0f)) m_Acceleration = 0.0f;
    if (!(m_AngularSpeed > 0.0f)) m_AngularSpeed = 0.0f;
    m_Height = AtLeastMinSize(m_Height);
    m_Radius = AtLeastMinSize(m_Radius);
}

void NavMeshAgent::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    UpdateMemberSettings();
}

void NavMeshAgent::AddToManager() {
    if (NavMeshManager* manager = GetNavMeshManager()) manager->RegisterAgent(*this, m_ManagerIndex);
    CreateMember();
}

void NavMeshAgent::RemoveFromManager() {
    RemoveMember();
    if (NavMeshManager* manager = GetNavMeshManager()) manager->UnregisterAgent(m_ManagerIndex);
}

dtCrowdMemberSettings NavMeshAgent::BuildMemberSettings() const {
    Vector3f s(1, 1, 1);
    if (Orvan::GameObject* gameObject = GetGameObjectPtr())
        if (Transform* transform = gameObject->QueryTransform()) s = transform->GetLossyScale();
    dtCrowdMemberSettings settings;
    settings.radius = AtLeastMinSize(m_Radius * std::max(std::fabs(s.x), std::fabs(s.z)));
    settings.height = AtLeastMinSize(m_Height * std::fabs(s.y));
    settings.maxAcceleration = m_Acceleration;
    settings.maxSpeed = m_Speed;
    settings.priority = 99 - avoidancePriority;
    settings.updateFlags = uint8_t((m_ObstacleAvoidanceType != 0 ? DT_CROWD_AVOID : 0) |
                                   (m_AutoTraverseOffMeshLink ? DT_CROWD_TRAVERSE_LINKS : 0) |
                                   (m_AutoBraking ? DT_CROWD_BRAKE : 0));
    settings.avoidanceQuality = uint8_t(m_ObstacleAvoidanceType);
    settings.passMask = m_WalkableMask;
    return settings;
}

Vector3f NavMeshAgent::GetFootPoint() const {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    return transform ? transform->TransformPoint(Vector3f(0, -m_BaseOffset, 0)) : Vector3f(0, 0, 0);
}

void NavMeshAgent::CreateMember() {
    NavMeshManager* manager = GetNavMeshManager();
    if (!manager || !manager->GetQuery()) {
        WarningString("Failed to create agent because there is no valid NavMesh");
        return;
    }
    dtCrowdManager& crowd = *manager->GetCrowd();
    const dtCrowdMemberSettings settings = BuildMemberSettings();
    const Vector3f foot = GetFootPoint();
    if (!crowd.addMember(&m_MemberIndex, foot.GetPtr(), settings)) {
        m_MemberIndex = -1;
        WarningStringObject("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }
    const dtCrowdMember& member = crowd.member(m_MemberIndex);
    m_TargetPolygon = member.corridor.firstPolygon();
    const float* p = member.corridor.position();
    m_SteeringTarget = m_Destination = Vector3f(p[0], p[1], p[2]);
    m_Heading = kInfinity;
    float costs[NavMeshLayers::kLayerCount];
    NavMeshLayers* layers = GetNavMeshLayers();
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i) costs[i] = layers ? layers->GetLayerCost(i) : 1.0f;
    crowd.setMemberAreaCosts(m_MemberIndex, costs, NavMeshLayers::kLayerCount);
}

void NavMeshAgent::RemoveMember() {
    if (m_MemberIndex == -1) return;
    if (dtCrowdManager* crowd = Crowd()) crowd->removeMember(&m_MemberIndex);
    m_MemberIndex = -1;
    m_TargetPolygon = kNoPolygon;
}

void NavMeshAgent::RefreshMember() {
    if (m_MemberIndex == -1)
        CreateMember();
    else
        RelocateMember();
}

void NavMeshAgent::RelocateMember() {
    dtCrowdManager* crowd = Crowd();
    if (!crowd || m_MemberIndex == -1) return;
    m_TargetPolygon = kNoPolygon;
    if (!crowd->relocateMember(m_MemberIndex)) {
        RemoveMember();
        return;
    }
    if (m_AutoRepath && (m_StateFlags & kHasDestination)) {
        const uint8_t updatePosition = m_StateFlags & kUpdatePosition;
        SetDestination(m_Destination);
        m_StateFlags = uint8_t((m_StateFlags & ~kUpdatePosition) | updatePosition);
    }
}

void NavMeshAgent::UpdateMemberSettings() {
    CheckConsistency();
    if (m_MemberIndex == -1) return;
    if (dtCrowdManager* crowd = Crowd()) crowd->setMemberSettings(m_MemberIndex, BuildMemberSettings());
}

bool NavMeshAgent::SetDestination(const Vector3f& target) {
    dtCrowdManager* crowd = Crowd();
    if (m_MemberIndex == -1 || !crowd) {
        ErrorString("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    m_Destination = target;
    m_StateFlags |= kHasDestination;
    dtNavMeshQuery* query = crowd->mainQuery();
    dtPolyHandle polygon = 0;
    float nearest[3] = {0, 0, 0};
    if (!query ||
        dtFailed(query->findNearestPoly(target.GetPtr(), crowd->searchExtents(), crowd->memberFilter(m_MemberIndex),
                                        &polygon, nearest)) ||
        polygon == 0)
        return false;
    if (m_TargetPolygon == kNoPolygon || polygon != m_TargetPolygon) {
        if (!crowd->orderMoveTo(m_MemberIndex, polygon, nearest)) return false;
        m_TargetPolygon = polygon;
    } else if (crowd->member(m_MemberIndex).corridor.isOutdated()) {
        if (!crowd->orderMoveTo(m_MemberIndex, polygon, nearest)) return false;
    } else if (!crowd->nudgeMoveTarget(m_MemberIndex, m_TargetPolygon, nearest)) {
        return false;
    }
    m_SteeringTarget = Vector3f(nearest[0], nearest[1], nearest[2]);
    return true;
}

float NavMeshAgent::GetRemainingDistance() const {
    dtCrowdManager* crowd = Crowd();
    if (m_MemberIndex == -1 || !crowd) {
        ErrorString(
            "\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.");
        return kInfinity;
    }
    return crowd->distanceLeft(m_MemberIndex);
}

bool NavMeshAgent::HasPath() const {
    dtCrowdManager* crowd = Crowd();
    if (m_MemberIndex == -1 || !crowd || m_TargetPolygon == kNoPolygon) return false;
    const dtCrowdMember& member = crowd->member(m_MemberIndex);
    if (member.state == DT_MEMBER_ON_LINK || member.state == DT_MEMBER_WAITING) return true;
    return member.state == DT_MEMBER_WALKING && member.cornerCount > 0;
}

bool NavMeshAgent::IsOnOffMeshLink() const {
    dtCrowdManager* crowd = Crowd();
    return m_MemberIndex != -1 && crowd && crowd->member(m_MemberIndex).state == DT_MEMBER_ON_LINK;
}

void NavMeshAgent::TeleportToFootPoint() {
    if (dtCrowdManager* crowd = Crowd()) crowd->teleportMember(m_MemberIndex, GetFootPoint().GetPtr());
}

void NavMeshAgent::SetUpdatePosition(bool value) {
    if (bool(m_StateFlags & kUpdatePosition) == value) return;
    m_StateFlags = uint8_t(value ? (m_StateFlags | kUpdatePosition) : (m_StateFlags & ~kUpdatePosition));
    if (value && m_MemberIndex != -1) TeleportToFootPoint();
}

void NavMeshAgent::SetBaseOffset(float value) {
    m_BaseOffset = value;
    dtCrowdManager* crowd = Crowd();
    if (m_MemberIndex == -1 || !crowd || !(m_StateFlags & kUpdatePosition)) return;
    Transform& transform = GetGameObject().GetTransform();
    const float* p = crowd->member(m_MemberIndex).position;
    const Vector3f lift = transform.TransformPoint(Vector3f(0, value, 0)) - transform.GetPosition();
    transform.SetPosition(Vector3f(p[0], p[1], p[2]) + lift);
}

void NavMeshAgent::SetRadius(float value) {
    m_Radius = AtLeastMinSize(value);
    UpdateMemberSettings();
}

void NavMeshAgent::SetHeight(float value) {
    m_Height = AtLeastMinSize(value);
    UpdateMemberSettings();
}

dtPolyHandle NavMeshAgent::GetTraversedLink() const {
    dtCrowdManager* crowd = Crowd();
    return m_MemberIndex != -1 && crowd ? crowd->linkTraversal(m_MemberIndex).link : 0;
}

void NavMeshAgent::SetTraversedLink(dtPolyHandle handle) {
    if (dtCrowdManager* crowd = Crowd(); crowd && m_MemberIndex != -1) crowd->setTraversedLink(m_MemberIndex, handle);
}

void NavMeshAgent::UpdateState() {
    dtCrowdManager* crowd = Crowd();
    if (m_MemberIndex == -1 || !crowd) return;
    const float remaining = GetRemainingDistance();
    const bool within = remaining < m_StoppingDistance && HasPath();
    m_StateFlags = uint8_t(within ? (m_StateFlags | kWithinStoppingDistance) : (m_StateFlags & ~kWithinStoppingDistance));
    if (within)
        crowd->pauseMember(m_MemberIndex);
    else
        crowd->resumeMember(m_MemberIndex);

    if (!m_AutoRepath || !(m_StateFlags & kHasDestination)) return;
    const dtCrowdMember& member = crowd->member(m_MemberIndex);
    const bool valid = member.corridor.isValid();
    const bool partial = member.corridor.isPartial();
    const bool stale = member.corridor.isOutdated();
    const bool onLink = IsOnOffMeshLink();
    if (!valid || (partial && !onLink && stale && remaining <= member.settings.radius)) {
        m_TargetPolygon = kNoPolygon;
        SetDestination(m_Destination);
    }
}

void NavMeshAgent::UpdateTransform(float dt) {
    dtCrowdManager* crowd = Crowd();
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr;
    if (m_MemberIndex == -1 || !crowd || !transform) return;
    const dtCrowdMember& member = crowd->member(m_MemberIndex);
    uint32_t mask = 0;
    if (m_StateFlags & kUpdatePosition) {
        const Vector3f lift = transform->TransformPoint(Vector3f(0, m_BaseOffset, 0)) - transform->GetPosition();
        transform->SetPositionWithoutNotification(
            Vector3f(member.position[0], member.position[1], member.position[2]) + lift);
        mask |= TransformChangePosition;
    }
    if (m_StateFlags & kUpdateRotation) {
        if (std::isinf(m_Heading)) m_Heading = QuaternionToEuler(transform->GetRotation()).y;
        const float vx = member.velocity[0], vz = member.velocity[2];
        const float speedSq = vx * vx + vz * vz;
        if (speedSq > 0.001f) {
            float delta = std::atan2(vx, vz) - m_Heading;
            delta -= std::floor(delta / kTwoPi) * kTwoPi;
            if (delta > kPi) delta -= kTwoPi;
            const float allowed =
                std::min(std::fabs(delta) * (std::sqrt(speedSq) + 1.0f), m_AngularSpeed / 360.0f * kTwoPi) * dt;
            const float step = std::min(std::fabs(delta), allowed);
            m_Heading += delta < 0.0f ? -step : step;
        }
        transform->SetRotationWithoutNotification(
            Quaternionf(0.0f, std::sin(m_Heading * 0.5f), 0.0f, std::cos(m_Heading * 0.5f)));
        mask |= TransformChangeRotation;
    }
    if (!mask) return;
    // Our own write must not teleport the member to where it already is;
    // every other listener hears it as usual.
    m_WritingTransform = true;
    transform->SendTransformChanged(mask);
    m_WritingTransform = false;
}

void NavMeshAgent::OnTransformChanged(int mask) {
    if (m_WritingTransform || m_MemberIndex == -1) return;
    if (mask & TransformChangePosition) TeleportToFootPoint();
    if (mask & TransformChangeRotation) m_Heading = kInfinity;
    if (mask & TransformChangeScale) UpdateMemberSettings();
}

ORVAN_DEFINE_OBJECT_PRODUCE(NavMeshAgent)
