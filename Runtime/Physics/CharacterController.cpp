#include "Runtime/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsScriptConverters.h"
#include "Runtime/Player/TimeManager.h"

namespace {

NxControllerManager* s_Manager = nullptr;

// The hits of the move under way, shared by every controller and taken
// over by the move that made them.
class ControllerHitReport final : public NxUserControllerHitReport {
public:
    int onShapeHit(const NxControllerShapeHit& hit) override {
        auto* component = hit.controller ? static_cast<CharacterController*>(hit.controller->getUserData()) : nullptr;
        Orvan::GameObject* gameObject = component ? component->GetGameObjectPtr() : nullptr;
        if (!gameObject || !gameObject->WillHandleMessage(kOnControllerColliderHit)) return 0;
        ControllerHitRecord record;
        record.collider = hit.shape ? static_cast<Collider*>(hit.shape->userData) : nullptr;
        record.point = Vector3f(float(hit.worldPos.x), float(hit.worldPos.y), float(hit.worldPos.z));
        record.normal = Vector3f(hit.worldNormal.x, hit.worldNormal.y, hit.worldNormal.z);
        record.moveDirection = Vector3f(hit.dir.x, hit.dir.y, hit.dir.z);
        record.moveLength = hit.length;
        hits.push_back(record);
        return 0;
    }
    int onControllerHit(NxController&, NxController&) override { return 0; }

    std::vector<ControllerHitRecord> hits;
};

ControllerHitReport s_HitReport;

void OnAnimatorMoveHandler(Object* receiver, int, MessageData& data) {
    if (auto* record = static_cast<RootMotionRecord*>(data.data.pointer))
        static_cast<CharacterController*>(receiver)->OnAnimatorMove(*record);
}

}  // namespace

void CreateControllerManager() {
    if (!s_Manager) s_Manager = NxCreateControllerManager(nullptr);
}
void DestroyControllerManager() {
    NxReleaseControllerManager(s_Manager);
    s_Manager = nullptr;
}
NxControllerManager* GetControllerManager() { return s_Manager; }

CharacterController::CharacterController(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
CharacterController::~CharacterController() { CharacterController::DestroyShape(); }

void CharacterController::InitializeClass() {
    RegisterMessageHandler(kClassCharacterController, kOnAnimatorMoveBuiltin, &OnAnimatorMoveHandler);
}

template <class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer) {
    // The component's fields only: a loaded controller is enabled and never a trigger.
    Orvan::Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagPlainField);
    transfer.Transfer(m_Radius, "m_Radius", kMetaFlagPlainField);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kMetaFlagPlainField);
    transfer.Transfer(m_StepOffset, "m_StepOffset", kMetaFlagPlainField);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", kMetaFlagPlainField);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

ORVAN_DEFINE_TRANSFER(CharacterController)
ORVAN_INSTANTIATE_TRANSFER(CharacterController)

void CharacterController::Reset() {
    Super::Reset();
    m_Height = 2, m_Radius = 0.3f, m_SlopeLimit = 45, m_StepOffset = 0.3f, m_SkinWidth = 0.08f;
    m_MinMoveDistance = 0;
    m_Center = Vector3f(0, 0, 0);
}

void CharacterController::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr(); gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        const Vector3f c = bounds.center, e = bounds.extent;
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2 * (c.y + e.y));
    } else {
        SetRadius(0.5f);
        SetHeight(2);
    }
}

void CharacterController::OnAfterLoad(int mode) {
    if (Orvan::GameObject* gameObject = GetGameObjectPtr(); gameObject && gameObject->IsActive()) Create(nullptr);
    Super::OnAfterLoad(mode);
}

void CharacterController::SetIsTrigger(bool trigger) {
    if (trigger) ErrorStringObject("A Character Controller cannot be a trigger.", GetInstanceID());
    m_IsTrigger = 0;
}

void CharacterController::GetKitDimensions(float& radius, float& height) const {
    const Vector3f s = GetGameObject().GetTransform().GetLossyScale();
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float h = std::max(std::fabs(m_Height * s.y), 1e-5f) - 2 * r;
    radius = std::max(r, 1e-5f);
    height = std::max(h, 1e-5f);
}

NxCapsuleControllerDesc CharacterController::MakeDescription() const {
    NxCapsuleControllerDesc desc;
    const Vector3f p = GetGameObject().GetTransform().TransformPoint(m_Center);
    desc.type = 1;
    desc.position = NxExtendedVec3{p.x, p.y, p.z};
    desc.upDirection = 1;
    const float cosine = std::cos(m_SlopeLimit * 3.14159265358979f / 180.0f);
    desc.slopeLimit = cosine < 0 ? 0 : cosine;
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &s_HitReport;
    desc.interactionFlag = 2;
    desc.userData = const_cast<CharacterController*>(this);
    GetKitDimensions(desc.radius, desc.height);
    desc.climbingMode = 1;
    return desc;
}

void CharacterController::Create(Rigidbody*) {
    const NxCapsuleControllerDesc desc = MakeDescription();
    NxControllerManager* manager = GetControllerManager();
    if (m_Controller && manager) manager->releaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
    if (!manager || !GetPhysicsScene()) return;
    m_Controller = manager->createController(GetPhysicsScene(), desc);
    if (!m_Controller) return;
    NxActor* actor = m_Controller->getActor();
    actor->userData = nullptr;  // the shape is the component's, the actor its own
    m_Shape = actor->getShapes()[0];
    m_Shape->userData = this;
    m_Shape->setGroup(uint16_t(GetGameObject().GetLayer()));
    m_Controller->setCollision(m_CollisionsEnabled);
}

void CharacterController::DestroyShape() {
    if (m_Controller && GetControllerManager()) GetControllerManager()->releaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
}

void CharacterController::PushDimensions() {
    if (!m_Controller) return;
    float radius, height;
    GetKitDimensions(radius, height);
    m_Controller->setRadius(radius);
    m_Controller->setHeight(height);
}

void CharacterController::SetRadius(float radius) {
    m_Radius = radius;
    PushDimensions();
}
void CharacterController::SetHeight(float height) {
    m_Height = height;
    PushDimensions();
}

void CharacterController::ScaleChanged() { PushDimensions(); }

void CharacterController::TransformChanged(uint32_t mask) {
    if (!m_Controller) return;
    if (mask & 0x8) PushDimensions();
    if (mask & 0x1) {
        const Vector3f p = GetGameObject().GetTransform().TransformPoint(m_Center);
        m_Controller->setPosition(NxExtendedVec3{p.x, p.y, p.z});
        m_VerticalSpeed = 0;
    }
}

AABB CharacterController::GetBounds() {
    if (!m_Shape) return Collider::GetBounds();
    const Vector3f c = GetGameObject().GetTransform().TransformPoint(m_Center);
    float r, h;
    GetKitDimensions(r, h);
    return AABB(c, Vector3f(r, h / 2 + r, r));
}

uint32_t CharacterController::Move(const Vector3f& motion) {
    if (!m_Controller) return 0;
    const NxExtendedVec3 before = m_Controller->getPosition();
    m_Controller->reportSceneChanged();
    uint32_t activeGroups = 0xFFFFFFFFu;
    if (PhysicsManager* manager = GetPhysicsManagerPtr()) {
        const auto& matrix = manager->GetLayerCollisionMatrix();
        const int layer = GetGameObject().GetLayer();
        if (layer >= 0 && size_t(layer) < matrix.size()) activeGroups = matrix[size_t(layer)];
    }
    uint32_t flags = 0;
    s_HitReport.hits.clear();
    m_Controller->move(NxVec3{motion.x, motion.y, motion.z}, activeGroups, m_MinMoveDistance, flags, 1, nullptr);
    // The handlers may move this controller again: this move's hits are its own.
    std::vector<ControllerHitRecord> hits;
    hits.swap(s_HitReport.hits);
    if (!hits.empty()) {
        const bool disallowed = IsImmediateDestroyDisallowed();
        SetDisallowImmediateDestroy(true);
        auto* toScript = GetPhysicsScriptConverters().controllerHit;
        for (const ControllerHitRecord& hit : hits) {
            System::Object* object = toScript ? toScript(*this, hit) : nullptr;
            if (!object) continue;
            MessageData data = MessageData::ScriptObject(object);
            SendMessage(kOnControllerColliderHit, data);
            if (!m_Controller) {
                // Disabled or deactivated by a handler: the move ends here.
                SetDisallowImmediateDestroy(disallowed);
                return flags;
            }
        }
        SetDisallowImmediateDestroy(disallowed);
    }
    m_CollisionFlags = flags;
    if ((flags & NXCC_COLLISION_DOWN) && m_VerticalSpeed < 0) m_VerticalSpeed = 0;
    const NxExtendedVec3 after = m_Controller->getPosition();
    const float inverse = GetTimeManager() ? GetTimeManager()->GetInvDeltaTime() : 0;
    m_Velocity = Vector3f(float(after.x) - float(before.x), float(after.y) - float(before.y),
                          float(after.z) - float(before.z)) *
                 inverse;
    Transform& transform = GetGameObject().GetTransform();
    const Vector3f target(float(after.x), float(after.y), float(after.z));
    const Vector3f offset = target - transform.TransformPoint(m_Center);
    // The controller is already where the transform is going.
    NxController* controller = m_Controller;
    m_Controller = nullptr;
    transform.SetPosition(transform.GetPosition() + offset);
    m_Controller = controller;
    return flags;
}

void CharacterController::OnAnimatorMove(RootMotionRecord& record) {
    if (!GetEnabled()) return;
    const TimeManager* time = GetTimeManager();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    m_VerticalSpeed += dt * (manager ? manager->GetGravity().y : -9.81f);
    const float w = std::clamp(record.gravityWeight, 0.0f, 1.0f);
    Vector3f delta = record.deltaPosition;
    delta.y = dt * m_VerticalSpeed * w + delta.y * (1 - w);
    Move(delta);
    GetGameObject().GetTransform().SetRotation(record.rotation);
    record.handled = true;
}

ORVAN_DEFINE_OBJECT_PRODUCE(CharacterController)
