#pragma once
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"

class Rigidbody2D;
class b2Joint;
class b2Body;
struct b2JointDef;
struct b2Vec2;

// The base of the 2D joints (class 230, abstract): ties the body of the
// Rigidbody2D on its game object (body A) to the connected rigidbody's body
// or the ground body (body B). A joint on a game object without a
// Rigidbody2D makes no joint and logs nothing. Main thread only.
class Joint2D : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Joint2D, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    Joint2D(MemoryLabel label, ObjectCreationMode mode);

    void OnAfterLoad(int mode) override;
    void Reset() override;
    void Deactivate(int kind) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void Create() = 0;
    virtual void DestroyJoint(bool forgetReferenceAngle);
    // The spring's stiffness from the bodies' current masses (springs only).
    virtual void RefreshStiffness() {}

    void ReCreate(bool forgetReferenceAngle);
    b2Joint* GetJoint() const { return m_Joint; }

    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    bool m_CollideConnected = false;

protected:
    // Body A (created on demand), or null without a Rigidbody2D.
    b2Body* BodyA() const;
    // Body B: the connected rigidbody's (created on demand) or the ground body.
    b2Body* BodyB() const;
    // False when the joint may not be made now (inactive game object or
    // inactive connected rigidbody).
    bool CanCreate() const;
    void FinalizeCreateJoint(b2JointDef& definition);

    b2Joint* m_Joint = nullptr;
};

// A joint with one anchor on each body (class 229, abstract).
class AnchoredJoint2D : public Joint2D {
    ORVAN_DECLARE_OBJECT_CLASS(AnchoredJoint2D, Joint2D)
    ORVAN_DECLARE_TRANSFER

public:
    AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;

    virtual void SetAnchor(const Vector2f& anchor);
    virtual void SetConnectedAnchor(const Vector2f& anchor);

    Vector2f m_Anchor{0, 0};
    Vector2f m_ConnectedAnchor{0, 0};

protected:
    // The anchors times the lossy scales of their transforms.
    void LocalAnchors(b2Vec2& a, b2Vec2& b) const;
};
