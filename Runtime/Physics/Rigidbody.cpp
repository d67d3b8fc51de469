#include "Runtime/Physics/Rigidbody.h"

#include <vector>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Player/TimeManager.h"

namespace {

NxVec3 Kit(const Vector3f& v) { return NxVec3{v.x, v.y, v.z}; }
Vector3f FromKit(const NxVec3& v) { return Vector3f(v.x, v.y, v.z); }
NxQuat Kit(const Quaternionf& q) { return NxQuat{q.x, q.y, q.z, q.w}; }

void OnTransformChangedHandler(Object* receiver, int, MessageData& data) {
    static_cast<Rigidbody*>(receiver)->OnTransformChanged(data.data.intValue);
}

void OnAnimatorMoveHandler(Object* receiver, int, MessageData& data) {
    if (auto* record = static_cast<RootMotionRecord*>(data.data.pointer))
        static_cast<Rigidbody*>(receiver)->OnAnimatorMove(*record);
}

std::vector<Collider*> CollidersOf(NxActor& actor) {
    std::vector<Collider*> colliders;
    for (uint32_t i = 0; i < actor.getNbShapes(); ++i)
        if (auto* c = static_cast<Collider*>(actor.getShapes()[i]->userData)) colliders.push_back(c);
    return colliders;
}

}  // namespace

Rigidbody::Rigidbody(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

Rigidbody::~Rigidbody() { ReleaseActor(false); }

template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", kMetaFlagPlainField);
    transfer.Transfer(m_Drag, "m_Drag", kMetaFlagPlainField);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kMetaFlagPlainField);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kMetaFlagPlainField);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", kMetaFlagBitMask);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

ORVAN_DEFINE_TRANSFER(Rigidbody)
ORVAN_INSTANTIATE_TRANSFER(Rigidbody)

void Rigidbody::InitializeClass() {
    RegisterMessageHandler(kClassRigidbody, kOnTransformChanged, &OnTransformChangedHandler);
    RegisterMessageHandler(kClassRigidbody, kOnAnimatorMoveBuiltin, &OnAnimatorMoveHandler);
}

void Rigidbody::CheckConsistency() {
    Super::CheckConsistency();
    if (m_Mass < 1e-7f) m_Mass = 1e-7f;
}

void Rigidbody::Create(bool inMainScene) {
    if (!GetPhysicsSDK()) return;
    if (m_Actor && m_InMainScene == inMainScene) return;
    NxBodyDesc body;
    body.massSpaceInertia = {1, 1, 1};
    body.mass = m_Mass;
    body.wakeUpCounter = kWakeCounter;
    body.linearDamping = m_Drag;
    body.angularDamping = m_AngularDrag;
    body.maxAngularVelocity = -1;
    body.CCDMotionThreshold = 0;
    body.flags = 0x900u | (m_UseGravity ? 0u : uint32_t(NX_BF_DISABLE_GRAVITY)) | (m_IsKinematic ? uint32_t(NX_BF_KINEMATIC) : 0u) |
                 uint32_t(m_Constraints & NX_BF_FROZEN);
    body.sleepLinearVelocity = body.sleepAngularVelocity = body.sleepEnergyThreshold = -1;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    body.solverIterationCount = uint32_t(manager ? manager->GetSolverIterationCount() : 6);
    body.sleepDamping = 0;
    body.contactReportThreshold = physics_detail::kLargestFloat;
    if (m_Actor) {
        m_Actor->saveBodyToDesc(body);
        ReleaseActor(true);
    }
    NxActorDesc desc;
    desc.body = &body;
    desc.userData = this;
    desc.reportKey = GetInstanceID();
    NxScene* scene = inMainScene ? GetPhysicsScene() : GetDormantScene();
    m_Actor = scene->createActor(desc);
    if (!m_Actor) return;
    m_InMainScene = inMainScene;
    if (inMainScene)
        if (Orvan::GameObject* gameObject = GetGameObjectPtr()) OnGameObjectFlagsChanged(gameObject->GetSupportedFlags());
    UpdateInterpolationNode();
}

void Rigidbody::ReleaseActor(bool reattachColliders) {
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Actor && GetPhysicsSDK()) {
        std::vector<Collider*> colliders = CollidersOf(*m_Actor);
        for (Collider* c : colliders) c->DestroyShape();
        NxScene* scene = m_InMainScene ? GetPhysicsScene() : GetDormantScene();
        if (scene) scene->releaseActor(*m_Actor);
        m_Actor = nullptr;
        if (reattachColliders)
            for (Collider* c : colliders) c->RecreateIgnoringRigidbody(this);
    }
    m_Actor = nullptr;
    if (interpolationNode && manager) manager->GetInterpolationList().erase(interpolationIterator);
    interpolationNode = nullptr;
    m_AppliedCollisionDetection = m_CollisionDetection;
    if (manager) manager->RemoveRigidbodyDepth(*this);
}

void Rigidbody::UpdatePoseFromTransform() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!m_Actor || !gameObject) return;
    Vector3f position;
    Quaternionf rotation;
    gameObject->GetTransform().GetPositionAndRotation(position, rotation);
    const NxMat34 pose = ToKitPose(position, rotation);
    m_Actor->setGlobalPose(pose);
    if (IsKinematic()) {
        m_Actor->moveGlobalPose(pose);
        m_KinematicDriven = 1;
    }
}

void Rigidbody::UpdateMassDistribution() {
    if (!m_Actor || !m_InMainScene) return;
    bool solid = false;
    for (uint32_t i = 0; i < m_Actor->getNbShapes(); ++i) {
        NxShape* shape = m_Actor->getShapes()[i];
        auto* collider = static_cast<Collider*>(shape->userData);
        if (!(shape->getFlags() & NX_TRIGGER_ENABLE) && !(collider && collider->GetClassID() == kClassRaycastCollider))
            solid = true;
    }
    if (solid) {
        m_Actor->updateMassFromShapes(0, m_Mass);
    } else {
        m_Actor->setMass(m_Mass);
        m_Actor->setCMassOffsetLocalPosition({0, 0, 0});
        m_Actor->setMassSpaceInertiaTensor({1, 1, 1});
    }
}

void Rigidbody::UpdateDepthOrder() {
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!manager) return;
    manager->RemoveRigidbodyDepth(*this);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (m_Actor && m_InMainScene && gameObject)
        manager->SetRigidbodyDepth(*this, gameObject->GetTransform().GetAncestorCount());
}

void Rigidbody::UpdateInterpolationNode() {
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!manager) return;
    const bool wanted = m_Interpolate != 0 && m_Actor && m_InMainScene;
    if (wanted && !interpolationNode) {
        auto& list = manager->GetInterpolationList();
        list.push_back(InterpolationNode{});
        interpolationIterator = std::prev(list.end());
        interpolationNode = &*interpolationIterator;
        interpolationNode->body = this;
        interpolationNode->teleported = 1;
    } else if (!wanted && interpolationNode) {
        manager->GetInterpolationList().erase(interpolationIterator);
        interpolationNode = nullptr;
    }
}

void Rigidbody::MarkTeleported() {
    if (interpolationNode) interpolationNode->teleported = 1;
}

void Rigidbody::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject && gameObject->IsActive();
    Create(active);
    if (!m_Actor) return;
    if (!(mode & 1)) {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        const int detection = m_CollisionDetection;
        m_AppliedCollisionDetection = -1;
        SetCollisionDetectionMode(detection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationNode();
    if (active) UpdatePoseFromTransform();
    if (!IsKinematic()) m_KinematicDriven = 0;
    if ((mode & 8) && gameObject) {
        MessageData data;
        gameObject->GetTransform().BroadcastMessage(kForceRecreateCollider, data);
    }
    UpdateDepthOrder();
}

void Rigidbody::Deactivate(int kind) {
    if (kind != kDeactivateForDestruction) Create(false);
    if (PhysicsManager* manager = GetPhysicsManagerPtr()) manager->RemoveRigidbodyDepth(*this);
    Super::Deactivate(kind);
}

void Rigidbody::Reset() {
    Super::Reset();
    if (m_Actor) {
        SetMass(1);
        SetAngularDrag(0.05f);
        SetDrag(0);
        SetConstraints(0);
        m_Actor->clearBodyFlag(NX_BF_KINEMATIC);
        m_IsKinematic = false;
        UpdateInterpolationNode();
        m_KinematicDriven = 0;
        m_Actor->clearBodyFlag(NX_BF_DISABLE_GRAVITY);
        m_Actor->wakeUp(kWakeCounter);
        m_UseGravity = true;
        SetCollisionDetectionMode(0);
    } else {
        m_Mass = 1, m_Drag = 0, m_AngularDrag = 0.05f, m_Constraints = 0;
        m_IsKinematic = false, m_UseGravity = true;
        m_CollisionDetection = m_AppliedCollisionDetection = 0;
    }
    m_Interpolate = 0;
}

void Rigidbody::OnGameObjectFlagsChanged(uint32_t flags) {
    if (!m_Actor) return;
    m_Actor->setGroup(flags & kGameObjectWantsCollisionStay ? 2 : flags & kGameObjectWantsCollisionEnterExit ? 1 : 0);
}

void Rigidbody::OnTransformChanged(int mask) {
    if (!m_Actor) return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool kinematic = IsKinematic();
    if (manager && !manager->GetBodyNoticesEnabled()) return;
    if (manager && !manager->GetTransformNoticesEnabled() && !kinematic && !m_Actor->isSleeping()) return;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return;
    const Transform& transform = gameObject->GetTransform();
    const bool both = (mask & 3) == 3 || (mask & 8);
    const bool rotationOnly = !both && (mask & 2);
    const bool positionOnly = !both && !rotationOnly && (mask & 1);
    if (!both && !rotationOnly && !positionOnly) return;
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    const NxMat34 pose = ToKitPose(position, rotation);
    if (kinematic) {
        if (!(mask & 0x10)) {
            if (both) m_Actor->setGlobalPose(pose);
            else if (rotationOnly) m_Actor->setGlobalOrientationQuat(Kit(rotation));
            else m_Actor->setGlobalPosition(Kit(position));
        }
        if (both) m_Actor->moveGlobalPose(pose);
        else if (rotationOnly) m_Actor->moveGlobalOrientationQuat(Kit(rotation));
        else m_Actor->moveGlobalPosition(Kit(position));
        m_KinematicDriven = 1;
    } else {
        if (both) m_Actor->setGlobalPose(pose);
        else if (rotationOnly) m_Actor->setGlobalOrientationQuat(Kit(rotation));
        else m_Actor->setGlobalPosition(Kit(position));
        MarkTeleported();
    }
}

void Rigidbody::SetMass(float mass) {
    m_Mass = mass;
    if (!m_Actor) return;
    if (m_InMainScene) UpdateMassDistribution();
    else m_Actor->setMass(mass);
}
float Rigidbody::GetMass() const { return m_Actor ? m_Actor->getMass() : m_Mass; }
void Rigidbody::SetDrag(float drag) {
    m_Drag = drag;
    if (m_Actor) m_Actor->setLinearDamping(drag);
}
float Rigidbody::GetDrag() const { return m_Actor ? m_Actor->getLinearDamping() : m_Drag; }
void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = drag;
    if (m_Actor) m_Actor->setAngularDamping(drag);
}
float Rigidbody::GetAngularDrag() const { return m_Actor ? m_Actor->getAngularDamping() : m_AngularDrag; }

void Rigidbody::SetUseGravity(bool use) {
    if (m_Actor) {
        if (use) {
            m_Actor->clearBodyFlag(NX_BF_DISABLE_GRAVITY);
            m_Actor->wakeUp(kWakeCounter);
        } else {
            m_Actor->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
        }
    }
    m_UseGravity = use;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_Actor) {
        if (kinematic) m_Actor->raiseBodyFlag(NX_BF_KINEMATIC);
        else m_Actor->clearBodyFlag(NX_BF_KINEMATIC);
    }
    m_IsKinematic = kinematic;
    UpdateInterpolationNode();
    m_KinematicDriven = 0;
}

bool Rigidbody::IsKinematic() const { return m_Actor ? m_Actor->readBodyFlag(NX_BF_KINEMATIC) : m_IsKinematic; }

void Rigidbody::SetConstraints(int constraints) {
    if (m_Actor) {
        if (m_Constraints & ~constraints & NX_BF_FROZEN) m_Actor->wakeUp(kWakeCounter);
        m_Actor->clearBodyFlag(NX_BF_FROZEN);
        m_Actor->raiseBodyFlag(uint32_t(constraints) & NX_BF_FROZEN);
    }
    m_Constraints = constraints & NX_BF_FROZEN;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    int flags = 0;
    if (m_Actor) {
        for (uint32_t bit = 2; bit <= 64; bit <<= 1)
            if (m_Actor->readBodyFlag(bit)) flags |= int(bit);
    } else {
        flags = m_Constraints;
    }
    flags = freeze ? (flags | 0x70) : (flags & ~0x70);
    SetConstraints(flags);
}

void Rigidbody::SetCollisionDetectionMode(int mode) {
    if (mode == m_AppliedCollisionDetection) return;
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    if (!m_Actor) return;
    for (Collider* c : CollidersOf(*m_Actor)) c->ReCreate();
}

void Rigidbody::SetInterpolation(int mode) {
    m_Interpolate = uint8_t(mode);
    UpdateInterpolationNode();
}

Vector3f Rigidbody::GetVelocity() const { return m_Actor ? FromKit(m_Actor->getLinearVelocity()) : Vector3f(0, 0, 0); }
void Rigidbody::SetVelocity(const Vector3f& velocity) {
    if (m_Actor) m_Actor->setLinearVelocity(Kit(velocity));
}
Vector3f Rigidbody::GetAngularVelocity() const {
    return m_Actor ? FromKit(m_Actor->getAngularVelocity()) : Vector3f(0, 0, 0);
}
void Rigidbody::SetAngularVelocity(const Vector3f& velocity) {
    if (m_Actor) m_Actor->setAngularVelocity(Kit(velocity));
}
Vector3f Rigidbody::GetCenterOfMass() const {
    return m_Actor ? FromKit(m_Actor->getCMassLocalPosition()) : Vector3f(0, 0, 0);
}
Vector3f Rigidbody::GetPosition() const { return m_Actor ? FromKit(m_Actor->getGlobalPosition()) : Vector3f(0, 0, 0); }
Quaternionf Rigidbody::GetRotation() const {
    if (!m_Actor) return Quaternionf(0, 0, 0, 1);
    const NxQuat q = m_Actor->getGlobalOrientationQuat();
    return Quaternionf(q.x, q.y, q.z, q.w);
}

void Rigidbody::SetPosition(const Vector3f& position) {
    if (!m_Actor) return;
    if (IsKinematic()) {
        m_Actor->setGlobalPosition(Kit(position));
        m_Actor->moveGlobalPosition(Kit(position));
        m_KinematicDriven = 0;
    } else {
        MarkTeleported();
        m_Actor->setGlobalPosition(Kit(position));
    }
}

void Rigidbody::SetRotation(const Quaternionf& rotation) {
    if (!m_Actor) return;
    if (IsKinematic()) {
        m_Actor->setGlobalOrientationQuat(Kit(rotation));
        m_Actor->moveGlobalOrientationQuat(Kit(rotation));
        m_KinematicDriven = 0;
    } else {
        MarkTeleported();
        m_Actor->setGlobalOrientationQuat(Kit(rotation));
    }
}

void Rigidbody::MovePosition(const Vector3f& position) {
    if (!m_Actor) return;
    if (IsKinematic()) {
        m_Actor->moveGlobalPosition(Kit(position));
        m_KinematicDriven = 0;
    } else {
        m_Actor->setGlobalPosition(Kit(position));
    }
}

void Rigidbody::MoveRotation(const Quaternionf& rotation) {
    if (!m_Actor) return;
    const NxMat33 matrix = NxMat33FromQuat(Kit(rotation));
    if (IsKinematic()) {
        m_Actor->moveGlobalOrientation(matrix);
        m_KinematicDriven = 0;
    } else {
        m_Actor->setGlobalOrientation(matrix);
    }
}

void Rigidbody::AddForce(const Vector3f& force, int mode) {
    if (m_Actor && !IsKinematic()) m_Actor->addForce(Kit(force), mode, true);
}
void Rigidbody::AddRelativeForce(const Vector3f& force, int mode) {
    if (m_Actor && !IsKinematic()) m_Actor->addLocalForce(Kit(force), mode, true);
}
void Rigidbody::AddTorque(const Vector3f& torque, int mode) {
    if (m_Actor && !IsKinematic()) m_Actor->addTorque(Kit(torque), mode, true);
}
void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode) {
    if (m_Actor && !IsKinematic()) m_Actor->addLocalTorque(Kit(torque), mode, true);
}
void Rigidbody::OnAnimatorMove(RootMotionRecord& record) {
    if (!m_Actor || record.handled) return;
    if (IsKinematic()) {
        SetPosition(GetPosition() + record.deltaPosition);
        SetRotation(record.rotation);
    } else {
        // The animation gives the velocity across the body; along its up
        // axis the gravity weight shares it between physics and animation.
        const float w = record.gravityWeight;
        const TimeManager* time = GetTimeManager();
        const float inverseDelta = time ? time->GetInvDeltaTime() : 0.0f;
        const NxQuat kit = m_Actor->getGlobalOrientationQuat();
        const Quaternionf q(kit.x, kit.y, kit.z, kit.w);
        if (!m_Actor->readBodyFlag(NX_BF_DISABLE_GRAVITY)) {
            PhysicsManager* manager = GetPhysicsManagerPtr();
            const Vector3f gravity = manager ? manager->GetGravity() : Vector3f(0, -9.81f, 0);
            m_Actor->addForce(Kit(gravity * -(1 - w)), 0, true);
        }
        const Quaternionf inverse = Conjugate(q);
        const Vector3f a = RotateVectorByQuat(inverse, record.deltaPosition * inverseDelta);
        const Vector3f b = RotateVectorByQuat(inverse, GetVelocity());
        m_Actor->setLinearVelocity(Kit(RotateVectorByQuat(q, Vector3f(a.x, w * b.y + (1 - w) * a.y, a.z))));
        MoveRotation(record.rotation);
    }
    record.handled = true;
}

bool Rigidbody::IsSleeping() const { return m_Actor && m_Actor->isSleeping(); }

ORVAN_DEFINE_OBJECT_PRODUCE(Rigidbody)
