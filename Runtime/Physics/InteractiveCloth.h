#pragma once
#include <vector>

#include "Runtime/Physics/Cloth.h"

class Collider;

namespace Orvan {

// One collider an interactive cloth holds on to.
struct ClothAttachment {
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A cloth simulated in world space in the main scene (class 160): it meets
// colliders and bodies, can tear, hold a pressure and hang from colliders.
// A ClothRenderer on the same game object draws it.
class InteractiveCloth : public Cloth {
    ORVAN_DECLARE_OBJECT_CLASS(InteractiveCloth, Cloth)
    ORVAN_DECLARE_TRANSFER

public:
    InteractiveCloth(MemoryLabel label, ObjectCreationMode mode);
    ~InteractiveCloth() override;

    void Create() override;
    void SyncMeshData() override;
    void PauseSimulation() override;
    void ResumeSimulation() override;
    void FixedUpdate() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;

    void SetFriction(float value);
    void SetDensity(float value);
    void SetPressure(float value);
    void SetCollisionResponse(float value);
    void SetTearFactor(float value);
    void SetAttachmentTearFactor(float value);
    void SetAttachmentResponse(float value);
    float GetFriction() const { return m_Friction; }
    float GetDensity() const { return m_Density; }
    float GetPressure() const { return m_Pressure; }
    float GetCollisionResponse() const { return m_CollisionResponse; }
    float GetTearFactor() const { return m_TearFactor; }
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    bool GetTorn() const { return m_Torn; }

    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }
    // Attached at the next creation.
    void AttachToCollider(Collider* collider, bool twoWay, bool tearable);

private:
    void ApplyTornRule();
    void AttachNow(const ClothAttachment& attachment);

    float m_Friction = 0.5f;
    float m_Density = 1;
    float m_Pressure = 0;
    float m_CollisionResponse = 0;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    float m_TearFactor = 0;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_Torn = false;
    int m_CreatedMeshID = 0;
};

}  // namespace Orvan
