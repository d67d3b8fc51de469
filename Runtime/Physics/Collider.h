#pragma once
#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/PPtr.h"

class PhysicMaterial;
class Rigidbody;
class Transform;
struct Collision;
namespace System {
class Object;
}

// A rotation and translation in a body's frame (scale never enters a pose).
struct ColliderPose {
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
};

// The base of the 3D colliders (class 56, abstract): owns at most one kit
// shape, on the actor of the nearest active Rigidbody at or above its game
// object, or on a static actor of its own. Main thread only.
class Collider : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Collider, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr uint32_t kColliderChangedBit = 0x80000000u;

    Collider(MemoryLabel label, ObjectCreationMode mode);
    ~Collider() override;

    void OnAfterLoad(int mode) override;
    void Deactivate(int kind) override;
    void OnGameObjectFlagsChanged(uint32_t flags) override;
    static void InitializeClass();
    static void CleanupClass() {}

    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    virtual AABB GetBounds();
    virtual void Create(Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    virtual void DestroyShape();
    virtual void ReCreate();
    virtual bool ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out);
    virtual void TransformChanged(uint32_t mask);
    virtual void UpdateShapeGlobalPose();
    virtual NxCCDSkeleton* CreateCCDSkeleton(float scale) { (void)scale; return nullptr; }

    bool GetEnabled() const { return m_Enabled != 0; }
    bool GetIsTrigger() const { return m_IsTrigger != 0; }
    NxShape* GetShape() const { return m_Shape; }
    Rigidbody* GetAttachedRigidbody() const;
    NxShape* CreateShapeIfNeeded();
    void RecreateIgnoringRigidbody(Rigidbody* body);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    int GetMaterialIndex() const;
    void SetMaterial(PPtr<PhysicMaterial> material);
    void UpdateRigidbodyMass();
    void UpdateCCDSkeleton();
    Rigidbody* FindNewAttachedRigidbody(Rigidbody* ignore) const;

    // The script Collision the side named by the record sees (null without
    // the script classes).
    static System::Object* ConvertCollisionToScript(Collision& collision);

protected:
    void FinalizeCreate(NxShapeDesc& desc, bool setMaterial, Rigidbody* ignore);
    bool ComputeCenteredLocalPose(const Transform& own, const Transform& body, const Vector3f& centre,
                                  ColliderPose& out) const;
    // A world pose in the body's frame; false, with the error logged, when
    // it is not finite.
    static bool PoseInBodyFrame(const Transform& body, const Vector3f& position, const Quaternionf& rotation,
                                ColliderPose& out);
    void SetCenteredGlobalPose(const Vector3f& centre);
    // The transform-change steps shared by the primitive colliders.
    void PrimitiveTransformChanged(uint32_t mask);

    PPtr<PhysicMaterial> m_Material;
    uint8_t m_IsTrigger = 0;
    uint8_t m_Enabled = 1;
    NxShape* m_Shape = nullptr;
};

NxMat34 ToKitPose(const Vector3f& position, const Quaternionf& rotation);
