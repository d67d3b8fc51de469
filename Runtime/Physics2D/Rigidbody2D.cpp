#include "Runtime/Physics2D/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/GameObjectQueries.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/RootMotionRecord.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Player/TimeManager.h"

namespace {

void OnTransformChangedHandler(Object* receiver, int, MessageData& data) {
    static_cast<Rigidbody2D*>(receiver)->OnTransformChanged(data.data.intValue);
}

void OnAnimatorMoveHandler(Object* receiver, int, MessageData& data) {
    static_cast<Rigidbody2D*>(receiver)->OnAnimatorMove(data.data.pointer);
}

float FixedDelta() {
    const TimeManager* time = GetTimeManager();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

Pose2D WorldPose(const Transform& transform) {
    Pose2D pose;
    transform.GetPositionAndRotation(pose.position, pose.rotation);
    return pose;
}

}  // namespace

float ZAngle(const Quaternionf& q) { return 2 * std::atan2(q.z, q.w); }

Rigidbody2D* FindAttachedRigidbody2D(Orvan::GameObject* gameObject, Rigidbody2D* ignore) {
    if (!gameObject) return nullptr;
    for (Transform* t = gameObject->QueryTransform(); t; t = t->GetParent()) {
        Orvan::GameObject* owner = t->GetGameObjectPtr();
        if (!owner) continue;
        auto* r = static_cast<Rigidbody2D*>(owner->FindComponentOfExactClass(kClassRigidbody2D));
        if (r && r != ignore && owner->IsActive()) return r;
    }
    return nullptr;
}

Rigidbody2D::Rigidbody2D(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

Rigidbody2D::~Rigidbody2D() {
    if (Physics2DManager* manager = GetPhysics2DManager()) manager->RemoveRigidbody(*this);
}

template <class TransferFunction>
void Rigidbody2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(Rigidbody2D)
ORVAN_INSTANTIATE_TRANSFER(Rigidbody2D)

void Rigidbody2D::InitializeClass() {
    RegisterMessageHandler(kClassRigidbody2D, kOnTransformChanged, &OnTransformChangedHandler);
    RegisterMessageHandler(kClassRigidbody2D, kOnAnimatorMoveBuiltin, &OnAnimatorMoveHandler);
}

void Rigidbody2D::CheckConsistency() {
    Super::CheckConsistency();
    m_Mass = std::clamp(m_Mass, 0.0001f, 1000000.0f);
    m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, 1000000.0f);
    m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, 1000000.0f);
    m_GravityScale = std::clamp(m_GravityScale, -1000000.0f, 1000000.0f);
    if (m_Interpolate > 2) m_Interpolate = 0;
    if (m_SleepingMode > 2) m_SleepingMode = 1;
    if (m_CollisionDetection > 1) m_CollisionDetection = 0;
}

void Rigidbody2D::Reset() {
    Super::Reset();
    m_Mass = 1;
    m_LinearDrag = 0;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1;
    m_FixedAngle = m_IsKinematic = false;
    m_Interpolate = 0;
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
}

void Rigidbody2D::Create() {
    b2World* world = GetPhysics2DWorld();
    if (m_Body || !world) return;
    b2BodyDef def;
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject && gameObject->IsActive();
    if (active) {
        const Pose2D pose = WorldPose(gameObject->GetTransform());
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = ZAngle(pose.rotation);
        lastWrittenPose = pose;
    }
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.allowSleep = m_SleepingMode != 0;
    def.awake = m_SleepingMode != 2;
    def.fixedRotation = m_FixedAngle;
    def.bullet = m_CollisionDetection == 1;
    def.enabled = true;  // 2.4.1's "enabled" is the "active" flag
    def.userData.pointer = UserPointer(this);
    def.gravityScale = m_GravityScale;
    m_Body = world->CreateBody(&def);
    ApplyMassRule();
    poseValid = false;
    restTime = 0;
    if (Physics2DManager* manager = GetPhysics2DManager()) manager->AddRigidbody(*this);
}

void Rigidbody2D::ApplyMassRule() {
    if (!m_Body) return;
    if (m_Body->GetType() == b2_dynamicBody) {
        float total = 0, inertia = 0;
        b2Vec2 moment(0, 0);
        for (b2Fixture* f = m_Body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* collider = ColliderOf(f);
            if (f->GetDensity() == 0 || f->IsSensor() || (collider && collider->GetIsTrigger())) continue;
            b2MassData shape;
            f->GetShape()->ComputeMass(&shape, f->GetDensity());
            total += shape.mass;
            moment += shape.mass * shape.center;
            inertia += shape.I;
        }
        b2MassData data;
        data.center = total > 0 ? (1.0f / total) * moment : b2Vec2(0, 0);
        if (total <= 0) total = 1;
        data.mass = m_Mass;
        if (m_FixedAngle) data.I = 0;
        else if (inertia > 0) data.I = (inertia - total * b2Dot(data.center, data.center)) * m_Mass / total;
        else data.I = 1;
        // SetMassData takes the inertia about the body origin.
        if (data.I > 0) data.I += m_Mass * b2Dot(data.center, data.center);
        m_Body->SetMassData(&data);
    }
    for (b2JointEdge* e = m_Body->GetJointList(); e; e = e->next)
        if (Joint2D* joint = JointOf(e->joint)) joint->RefreshStiffness();
}

void Rigidbody2D::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && gameObject->IsActive() && !m_Body) Create();
    if (m_Body && !(mode & (kAfterLoadFromFile | kAfterLoadCreatedFromCode))) {
        CheckConsistency();
        ApplyMassRule();
        m_Body->SetLinearDamping(m_LinearDrag);
        if (!rotationMovePending) m_Body->SetAngularDamping(m_AngularDrag);
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        SetFixedAngle(m_FixedAngle);
        poseValid = false;
        m_Body->SetBullet(m_CollisionDetection == 1);
        SetSleepingMode(m_SleepingMode);
    }
    if (mode & kAfterLoadCreatedFromCode) ReattachColliders();
}

void Rigidbody2D::Deactivate(int kind) {
    Super::Deactivate(kind);
    DestroyBody(kind);
}

void Rigidbody2D::DestroyBody(int mode) {
    if (!m_Body) return;
    std::vector<Collider2D*> colliders;
    for (b2Fixture* f = m_Body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f))
            if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject && gameObject->IsActive() && !gameObject->IsBeingDestroyed();
    for (Collider2D* c : colliders) {
        if (active) c->RecreateCollider(false, this);
        else c->DestroyFixtures(false);
    }
    GetCollisionListener2D()->RemoveRigidbodyContacts(this);
    std::vector<Joint2D*> joints;
    for (b2JointEdge* e = m_Body->GetJointList(); e; e = e->next)
        if (Joint2D* j = JointOf(e->joint)) joints.push_back(j);
    for (Joint2D* j : joints) j->DestroyJoint((mode & ~1) == 2);
    for (b2Fixture* f = m_Body->GetFixtureList(); f; f = f->GetNext()) GetNonDynamicOverlaps().Forget(f);
    if (b2World* world = GetPhysics2DWorld()) world->DestroyBody(m_Body);
    m_Body = nullptr;
    if (Physics2DManager* manager = GetPhysics2DManager()) manager->RemoveRigidbody(*this);
}

void Rigidbody2D::SetMass(float mass) {
    m_Mass = std::clamp(mass, 0.0001f, 1000000.0f);
    ApplyMassRule();
}

void Rigidbody2D::SetGravityScale(float value) {
    m_GravityScale = std::clamp(value, -1000000.0f, 1000000.0f);
    if (!m_Body) return;
    m_Body->SetGravityScale(m_GravityScale);
    if (m_GravityScale != 0) m_Body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool value) {
    m_IsKinematic = value;
    if (!m_Body) return;
    const b2BodyType type = value ? b2_kinematicBody : b2_dynamicBody;
    if (m_Body->GetType() != type) m_Body->SetType(type);
    ApplyMassRule();
    m_Body->SetAwake(true);
    if (!value) return;
    if (rotationMovePending) {
        savedAngularVelocity = 0;
    } else {
        m_Body->SetLinearVelocity(b2Vec2(0, 0));
        m_Body->SetAngularVelocity(0);
    }
}

void Rigidbody2D::SetFixedAngle(bool value) {
    m_FixedAngle = value;
    if (!m_Body) return;
    if (m_Body->IsFixedRotation() != value) m_Body->SetFixedRotation(value);
    ApplyMassRule();
}

void Rigidbody2D::SetSleepingMode(int mode) {
    m_SleepingMode = uint8_t(mode);
    if (!m_Body) return;
    m_Body->SetSleepingAllowed(mode != 0);
    if (mode == 0) m_Body->SetAwake(true);
}

void Rigidbody2D::AddForce(const Vector2f& force) {
    if (!m_Body || m_Body->GetType() != b2_dynamicBody) return;
    m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vector2f Rigidbody2D::GetVelocity() const {
    if (!m_Body) return Vector2f(0, 0);
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return Vector2f(v.x, v.y);
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity) {
    if (m_Body) m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::GetAngularVelocity() const {
    if (!m_Body) return 0;
    return (rotationMovePending ? savedAngularVelocity : m_Body->GetAngularVelocity()) * kRadiansToDegrees;
}

bool Rigidbody2D::IsSleeping() const { return m_Body && !m_Body->IsAwake(); }
bool Rigidbody2D::HasActiveBody() const { return m_Body && m_Body->IsEnabled(); }

void Rigidbody2D::MoveRotation(float target) {
    if (!m_Body) return;
    const float d = std::atan2(std::sin(target - m_Body->GetAngle()), std::cos(target - m_Body->GetAngle()));
    if (!rotationMovePending) savedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody) {
        const float w = d / FixedDelta();
        m_Body->SetAngularVelocity(w);
        if (w != 0) m_Body->SetAwake(true);
    }
    m_Body->SetAngularDamping(0);
    rotationMovePending = true;
}

void Rigidbody2D::EndRotationMove() {
    if (!rotationMovePending || !m_Body) return;
    rotationMovePending = false;
    if (m_Body->GetType() != b2_staticBody) {
        m_Body->SetAngularVelocity(savedAngularVelocity);
        if (savedAngularVelocity != 0) m_Body->SetAwake(true);
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::ResetNonFinitePose() {
    if (!m_Body) return;
    m_Body->SetTransform(b2Vec2(0, 0), 0);
    if (m_Body->GetType() != b2_staticBody) {
        m_Body->SetLinearVelocity(b2Vec2(0, 0));
        m_Body->SetAngularVelocity(0);
    }
    RecreateJoints();
}

void Rigidbody2D::RecreateJoints() {
    if (!m_Body) return;
    std::vector<Joint2D*> joints;
    for (b2JointEdge* e = m_Body->GetJointList(); e; e = e->next)
        if (Joint2D* j = JointOf(e->joint)) joints.push_back(j);
    for (Joint2D* j : joints) j->ReCreate(false);
}

void Rigidbody2D::ReattachColliders() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return;
    std::vector<Orvan::Component*> colliders;
    GetComponentsInChildren(*gameObject, false, kClassCollider2D, colliders);
    for (Orvan::Component* c : colliders) {
        auto* collider = static_cast<Collider2D*>(c);
        if (collider->GetEnabled()) collider->RecreateCollider(false, nullptr);
    }
}

void Rigidbody2D::OnTransformChanged(int mask) {
    Physics2DManager* manager = GetPhysics2DManager();
    if (!m_Body || !manager || !manager->GetRigidbodyTransformMessageEnabled()) return;
    const bool enabled = manager->GetTransformMessageEnabled();
    if (!enabled) {
        if (writingPose) return;
        if (m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake()) return;
    }
    if (mask & TransformChangeParent) manager->AddRigidbody(*this);
    Transform& transform = GetGameObject().GetTransform();
    const Pose2D pose = WorldPose(transform);
    bool teleport = false;
    if (mask & TransformChangePosition) {
        if (poseValid && m_Interpolate == kInterpolate)
            teleport = std::fabs(pose.position.x - lastWrittenPose.position.x) >= 0.0001f ||
                       std::fabs(pose.position.y - lastWrittenPose.position.y) >= 0.0001f;
        else
            teleport = true;
    }
    if (mask & (TransformChangePosition | TransformChangeRotation)) {
        lastWrittenPose = pose;
        const b2Vec2 position =
            (mask & TransformChangePosition) ? b2Vec2(pose.position.x, pose.position.y) : m_Body->GetPosition();
        const float angle = (mask & TransformChangeRotation) ? ZAngle(pose.rotation) : m_Body->GetAngle();
        if ((mask & TransformChangeRotation) || teleport) {
            m_Body->SetTransform(position, angle);
            m_Body->SetAwake(true);
            currentPose = pose;
        }
        if (enabled) {
            if (teleport) poseValid = false;
            if (mask & TransformChangeRotation) EndRotationMove();
        }
        RecreateJoints();
    } else if (mask & TransformChangeScale) {
        RecreateJoints();
    }
}

void Rigidbody2D::OnAnimatorMove(void* data) {
    auto* record = static_cast<RootMotionRecord*>(data);
    if (!m_Body || !record || record->handled) return;
    const float theta = ZAngle(record->rotation);
    if (m_Body->GetType() == b2_kinematicBody) {
        m_Body->SetTransform(m_Body->GetPosition() + b2Vec2(record->deltaPosition.x, record->deltaPosition.y), theta);
    } else {
        const Quaternionf q = GetGameObject().GetTransform().GetRotation();
        const float w = record->gravityWeight;
        if (m_GravityScale > 0) {
            const Physics2DSettings* settings = GetPhysics2DSettings();
            const Vector2f g = settings ? settings->m_Gravity : Vector2f(0, -9.81f);
            const float k = -(1 - w) * m_GravityScale * m_Mass;
            AddForce(Vector2f(k * g.x, k * g.y));
        }
        if (m_Body->GetType() != b2_staticBody) {
            const TimeManager* time = GetTimeManager();
            const float inverseDelta = time && time->GetDeltaTime() > 0 ? 1.0f / time->GetDeltaTime() : 0.0f;
            const Vector2f v = GetVelocity();
            const Quaternionf inverse = Conjugate(q);
            const Vector3f aL = RotateVectorByQuat(inverse, record->deltaPosition * inverseDelta);
            const Vector3f vL = RotateVectorByQuat(inverse, Vector3f(v.x, v.y, 0));
            const Vector3f n = RotateVectorByQuat(q, Vector3f(aL.x, w * vL.y + (1 - w) * aL.y, aL.z));
            m_Body->SetLinearVelocity(b2Vec2(n.x, n.y));
            if (n.x != 0 || n.y != 0) m_Body->SetAwake(true);
        }
        MoveRotation(theta);
    }
    m_Body->SetAwake(true);
    record->handled = true;
}

ORVAN_DEFINE_OBJECT_PRODUCE(Rigidbody2D)
