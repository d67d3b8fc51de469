#pragma once
#include <vector>

#include "Platform/Physics/PhysicsKitMeshes.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/RootMotionRecord.h"
#include "Runtime/Physics/Collider.h"

// One shape a move touched, gathered while the kit moves a controller.
struct ControllerHitRecord {
    Collider* collider = nullptr;
    Vector3f point{0, 0, 0};
    Vector3f normal{0, 0, 0};
    Vector3f moveDirection{0, 0, 0};
    float moveLength = 0;
};

// An upright capsule moved only by Move (class 143): it slides along walls
// and reports what it met. Its shape is the kit controller's own; it is
// never a trigger.
class CharacterController : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(CharacterController, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    CharacterController(MemoryLabel label, ObjectCreationMode mode);
    ~CharacterController() override;

    static void InitializeClass();

    void Reset() override;
    void ResetToDefaults() override;
    void OnAfterLoad(int mode) override;
    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void DestroyShape() override;
    void TransformChanged(uint32_t mask) override;

    // Collision flags of the move (bit 2: below); 0 without a controller.
    // Every shape met reaches the game object's scripts as
    // "OnControllerColliderHit" (when one handles it) before the Transform
    // follows; a handler that disables the controller ends the move there.
    uint32_t Move(const Vector3f& motion);
    // Root motion: the animator's delta with the fall speed blended in by
    // the gravity weight, then the animator's rotation; marks it handled.
    void OnAnimatorMove(RootMotionRecord& record);
    bool IsGrounded() const { return (m_CollisionFlags & NXCC_COLLISION_DOWN) != 0; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    uint32_t GetCollisionFlags() const { return m_CollisionFlags; }
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    void SetRadius(float radius);
    void SetHeight(float height);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float limit) { m_SlopeLimit = limit; }
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& centre) { m_Center = centre; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    void SetVerticalSpeed(float speed) { m_VerticalSpeed = speed; }
    NxController* GetController() const { return m_Controller; }
    // The kit's radius and height (cylinder between the caps).
    void GetKitDimensions(float& radius, float& height) const;
    NxCapsuleControllerDesc MakeDescription() const;

private:
    void PushDimensions();

    float m_Height = 2;
    float m_Radius = 0.3f;
    float m_SlopeLimit = 45;
    float m_StepOffset = 0.3f;
    float m_SkinWidth = 0.08f;
    float m_MinMoveDistance = 0;
    Vector3f m_Center{0, 0, 0};
    NxController* m_Controller = nullptr;
    bool m_CollisionsEnabled = true;
    float m_VerticalSpeed = 0;
    Vector3f m_Velocity{0, 0, 0};
    uint32_t m_CollisionFlags = 0;
};

// The one controller manager, from the physics class initialisation to its clean-up.
void CreateControllerManager();
void DestroyControllerManager();
NxControllerManager* GetControllerManager();
