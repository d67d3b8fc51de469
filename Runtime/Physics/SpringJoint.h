#pragma once
#include "Runtime/Physics/Joint.h"

// Keeps the distance between the two anchors within a range and pulls them
// back with a spring (class 145): a kit distance joint.
class SpringJoint : public Joint {
    ORVAN_DECLARE_OBJECT_CLASS(SpringJoint, Joint)
    ORVAN_DECLARE_TRANSFER

public:
    SpringJoint(MemoryLabel label, ObjectCreationMode mode);
    ~SpringJoint() override;

    void Reset() override;
    void Create() override;
    void ApplyFrames(int mask) override;
    void SetEnableCollision(bool enable) override;

    // Store the field, then update a live kit joint.
    void SetSpring(float spring);
    void SetDamper(float damper);
    void SetMaxDistance(float distance);
    float GetSpring() const { return m_Spring; }
    float GetDamper() const { return m_Damper; }
    float GetMaxDistance() const { return m_MaxDistance; }

    float m_Spring = 2;
    float m_Damper = 0.2f;
    float m_MinDistance = 0;
    float m_MaxDistance = 0.5f;

private:
    void SetDistances(NxDistanceJointDesc& desc) const;
    template <class Change>
    void UpdateLive(Change change);
};
