#include "Runtime/Physics/Collider.h"

#include <cmath>
#include <cstring>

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
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/PhysicsScriptConverters.h"

NxMat34 ToKitPose(const Vector3f& position, const Quaternionf& rotation) {
    NxMat34 pose;
    pose.M = NxMat33FromQuat(NxQuat{rotation.x, rotation.y, rotation.z, rotation.w});
    pose.t = NxVec3{position.x, position.y, position.z};
    return pose;
}

namespace {

// Bit for bit: a pose that only compares equal (0 and -0) is still sent.
bool SameKitPose(const NxMat34& a, const NxMat34& b) {
    static_assert(sizeof(NxMat34) == 12 * sizeof(float), "a pose is twelve packed floats");
    return std::memcmp(&a, &b, sizeof(NxMat34)) == 0;
}

void OnLayersChanged(Object* receiver, int, MessageData&) {
    auto* collider = static_cast<Collider*>(receiver);
    if (NxShape* shape = collider->GetShape()) shape->setGroup(uint16_t(collider->GetGameObject().GetLayer()));
}

void OnForceRecreateCollider(Object* receiver, int, MessageData&) {
    auto* collider = static_cast<Collider*>(receiver);
    if (collider->IsActive() && collider->GetEnabled()) {
        if (collider->GetShape()) collider->ReCreate();
        else collider->CreateShapeIfNeeded();
    }
}

void OnTransformChangedHandler(Object* receiver, int, MessageData& data) {
    // Physics' own writes do not come back as moves.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager && !manager->GetTransformNoticesEnabled()) return;
    static_cast<Collider*>(receiver)->TransformChanged(uint32_t(data.data.intValue));
}

bool Finite(const ColliderPose& pose) {
    for (float v : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y, pose.rotation.z,
                    pose.rotation.w})
        if (!std::isfinite(v)) return false;
    return true;
}

// The pose in the body's frame without scale.
ColliderPose Relative(const Transform& body, const Vector3f& position, const Quaternionf& rotation) {
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    body.GetPositionAndRotation(bodyPosition, bodyRotation);
    const Quaternionf inverse = Conjugate(Normalize(bodyRotation));
    ColliderPose pose;
    pose.position = RotateVectorByQuat(inverse, position - bodyPosition);
    pose.rotation = inverse * rotation;
    return pose;
}

}  // namespace

Collider::Collider(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

Collider::~Collider() { Collider::DestroyShape(); }

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if (SupportsMaterial()) transfer.Transfer(m_Material, "m_Material", kMetaFlagPlainField);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kMetaFlagPlainField | kMetaFlagBoolean);
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagBoolean | kMetaFlagInternal);
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(Collider)
ORVAN_INSTANTIATE_TRANSFER(Collider)

void Collider::InitializeClass() {
    RegisterMessageHandler(kClassCollider, kOnLayersChanged, &OnLayersChanged);
    RegisterMessageHandler(kClassCollider, kForceRecreateCollider, &OnForceRecreateCollider);
    RegisterMessageHandler(kClassCollider, kOnTransformChanged, &OnTransformChangedHandler);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    return m_Shape ? static_cast<Rigidbody*>(m_Shape->getActor().userData) : nullptr;
}

Rigidbody* Collider::FindNewAttachedRigidbody(Rigidbody* ignore) const {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return nullptr;
    auto* own = static_cast<Rigidbody*>(gameObject->FindComponentDerivedFrom(kClassRigidbody));
    if (own && own != ignore && gameObject->IsActive()) return own;
    for (Transform* t = gameObject->GetTransform().GetParent(); t; t = t->GetParent()) {
        Orvan::GameObject* ancestor = t->GetGameObjectPtr();
        if (!ancestor) continue;
        auto* body = static_cast<Rigidbody*>(ancestor->FindComponentDerivedFrom(kClassRigidbody));
        if (body && body != ignore && ancestor->IsActive()) return body;
    }
    return nullptr;
}

int Collider::GetMaterialIndex() const {
    PhysicMaterial* material = m_Material.Get();
    return material ? material->GetMaterialIndex() : 0;
}

void Collider::FinalizeCreate(NxShapeDesc& desc, bool setMaterial, Rigidbody* ignore) {
    if (!GetPhysicsSDK()) return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_IsTrigger) {
        desc.shapeFlags |= NX_TRIGGER_ENABLE;
        if (manager && !manager->GetRaycastsHitTriggers()) desc.shapeFlags |= NX_SF_DISABLE_RAYCASTING;
    }
    Rigidbody* body = FindNewAttachedRigidbody(ignore);
    desc.userData = this;
    desc.reportKey = GetInstanceID();
    if (setMaterial) desc.materialIndex = uint16_t(GetMaterialIndex());
    Orvan::GameObject& gameObject = GetGameObject();
    desc.group = uint16_t(gameObject.GetLayer());
    if (!desc.isValid()) {
        ErrorStringObject("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.",
                          GetInstanceID());
        return;
    }
    if (!body) {
        NxActorDesc actor;
        actor.shapes.push_back(&desc);
        actor.reportKey = GetInstanceID();
        NxActor* created = GetPhysicsScene()->createActor(actor);
        if (!created) {
            ErrorStringObject("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?",
                              GetInstanceID());
            return;
        }
        m_Shape = created->getShapes()[0];
        UpdateShapeGlobalPose();
        OnGameObjectFlagsChanged(gameObject.GetSupportedFlags());
        return;
    }
    if (body->GetCollisionDetectionMode() != 0) {
        desc.ccdSkeleton = CreateCCDSkeleton(0.5f);
        if (body->GetCollisionDetectionMode() == 2) desc.shapeFlags |= NX_SF_DYNAMIC_DYNAMIC_CCD;
    }
    body->Create(true);
    if (!body->GetActor()) {
        ErrorStringObject("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?",
                          GetInstanceID());
        return;
    }
    ColliderPose pose;
    if (!ComputeLocalPose(gameObject.GetTransform(), body->GetGameObject().GetTransform(), pose)) return;
    desc.localPose = ToKitPose(pose.position, pose.rotation);
    m_Shape = body->GetActor()->createShape(desc);
    if (m_Shape && !m_IsTrigger && GetClassID() != kClassRaycastCollider)
        body->GetActor()->updateMassFromShapes(0, body->GetActor()->getMass());
}

bool Collider::ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) {
    if (&own == &body) {
        out = ColliderPose();
        return true;
    }
    Vector3f position;
    Quaternionf rotation;
    own.GetPositionAndRotation(position, rotation);
    return PoseInBodyFrame(body, position, Normalize(rotation), out);
}

bool Collider::ComputeCenteredLocalPose(const Transform& own, const Transform& body, const Vector3f& centre,
                                        ColliderPose& out) const {
    return PoseInBodyFrame(body, own.TransformPoint(centre), Normalize(own.GetRotation()), out);
}

bool Collider::PoseInBodyFrame(const Transform& body, const Vector3f& position, const Quaternionf& rotation,
                               ColliderPose& out) {
    out = Relative(body, position, rotation);
    if (!Finite(out)) {
        ErrorString("Invalid parameter because it was infinity or nan.");
        return false;
    }
    return true;
}

void Collider::UpdateShapeGlobalPose() {
    if (!m_Shape) return;
    Vector3f position;
    Quaternionf rotation;
    GetGameObject().GetTransform().GetPositionAndRotation(position, rotation);
    m_Shape->setGlobalPose(ToKitPose(position, Normalize(rotation)));
}

void Collider::SetCenteredGlobalPose(const Vector3f& centre) {
    if (!m_Shape) return;
    const Transform& transform = GetGameObject().GetTransform();
    m_Shape->setGlobalPose(ToKitPose(transform.TransformPoint(centre), Normalize(transform.GetRotation())));
}

void Collider::TransformChanged(uint32_t mask) {
    // A new parent may mean another body to attach to.
    if ((mask & 0x20) && m_Shape && FindNewAttachedRigidbody(nullptr) != GetAttachedRigidbody()) ReCreate();
}

void Collider::PrimitiveTransformChanged(uint32_t mask) {
    Collider::TransformChanged(mask);
    if (!m_Shape) return;
    if (Rigidbody* body = GetAttachedRigidbody()) {
        ColliderPose pose;
        // Setting a local pose rebuilds the whole body; a transform change
        // that leaves the pose as it is (the collider beside its body, or
        // moved with it) has nothing to rebuild.
        if (ComputeLocalPose(GetGameObject().GetTransform(), body->GetGameObject().GetTransform(), pose)) {
            const NxMat34 local = ToKitPose(pose.position, pose.rotation);
            if (!SameKitPose(m_Shape->getLocalPose(), local)) m_Shape->setLocalPose(local);
        }
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & 0x8) || (mask & kColliderChangedBit))
            UpdateRigidbodyMass();
    } else {
        UpdateShapeGlobalPose();
    }
    if (mask & 0x8) ScaleChanged();
}

void Collider::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive() || !m_Enabled) {
        DestroyShape();
        return;
    }
    if (m_Shape) {
        if (SupportsMaterial()) SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateShapeIfNeeded();
}

void Collider::Deactivate(int kind) {
    DestroyShape();
    Super::Deactivate(kind);
}

void Collider::OnGameObjectFlagsChanged(uint32_t flags) {
    if (!m_Shape || GetAttachedRigidbody()) return;
    m_Shape->getActor().setGroup(flags & kGameObjectWantsCollisionStay        ? 2
                                 : flags & kGameObjectWantsCollisionEnterExit ? 1
                                                                              : 0);
}

void Collider::SetEnabled(bool enabled) {
    if ((m_Enabled != 0) == enabled) return;
    m_Enabled = enabled ? 1 : 0;
    DestroyShape();
    CreateShapeIfNeeded();
}

NxShape* Collider::CreateShapeIfNeeded() {
    if (!m_Shape && IsActive() && m_Enabled) Create(nullptr);
    return m_Shape;
}

void Collider::RecreateIgnoringRigidbody(Rigidbody* body) {
    if (IsActive() && m_Enabled) Create(body);
}

void Collider::ReCreate() {
    if (!m_Shape) return;
    DestroyShape();
    Create(nullptr);
}

void Collider::DestroyShape() {
    if (!m_Shape) return;
    if (GetPhysicsSDK()) {
        NxCCDSkeleton* skeleton = m_Shape->getCCDSkeleton();
        NxActor& actor = m_Shape->getActor();
        if (actor.userData) actor.releaseShape(*m_Shape);
        else actor.getScene().releaseActor(actor);
        if (skeleton) GetPhysicsSDK()->releaseCCDSkeleton(*skeleton);
    }
    m_Shape = nullptr;
}

void Collider::SetIsTrigger(bool trigger) {
    m_IsTrigger = trigger ? 1 : 0;
    if (m_Shape) {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        m_Shape->setFlag(NX_TRIGGER_ENABLE, trigger);
        m_Shape->setFlag(NX_SF_DISABLE_RAYCASTING, trigger && manager && !manager->GetRaycastsHitTriggers());
    }
    UpdateRigidbodyMass();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material) {
    if (!SupportsMaterial())
        ErrorStringObject(EngineString("Setting the Material property is not supported for Colliders of type ") +
                              Object::ClassIDToString(GetClassID()) + ".",
                          GetInstanceID());
    if (!(m_Material == material)) m_Material = material;
    if (m_Shape) m_Shape->setMaterial(uint16_t(GetMaterialIndex()));
}

AABB Collider::GetBounds() {
    if (m_Shape) {
        NxBounds3 b;
        m_Shape->getWorldBounds(b);
        const Vector3f mn(b.min.x, b.min.y, b.min.z), mx(b.max.x, b.max.y, b.max.z);
        return AABB((mn + mx) * 0.5f, (mx - mn) * 0.5f);
    }
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    return AABB(gameObject ? gameObject->GetTransform().GetPosition() : Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void Collider::UpdateRigidbodyMass() {
    if (Rigidbody* body = GetAttachedRigidbody()) body->UpdateMassDistribution();
}

void Collider::UpdateCCDSkeleton() {
    Rigidbody* body = GetAttachedRigidbody();
    if (!m_Shape || !body || body->GetCollisionDetectionMode() == 0) return;
    NxCCDSkeleton* old = m_Shape->getCCDSkeleton();
    m_Shape->setCCDSkeleton(CreateCCDSkeleton(0.5f));
    if (old && GetPhysicsSDK()) GetPhysicsSDK()->releaseCCDSkeleton(*old);
}

PhysicsScriptConverters& GetPhysicsScriptConverters() {
    static PhysicsScriptConverters converters;
    return converters;
}

System::Object* Collider::ConvertCollisionToScript(Collision& collision) {
    auto* convert = GetPhysicsScriptConverters().collision;
    return convert ? convert(collision) : nullptr;
}

ORVAN_DEFINE_OBJECT_PRODUCE(Collider)
