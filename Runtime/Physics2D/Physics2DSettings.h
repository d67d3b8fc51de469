#pragma once
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

class PhysicsMaterial2D;

// The global settings of the 2D physics (class 19, manager slot 16): world
// gravity, default material, solver iterations, the tuning values handed to
// Box2D, three behaviour switches and the layer collision matrix. Its class
// initialisation starts the 2D module. Main thread only.
class Physics2DSettings : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(Physics2DSettings, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr unsigned kAllLayers = 0xFFFFFFFFu;

    Physics2DSettings(MemoryLabel label, ObjectCreationMode mode);

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;

    static void InitializeClass();
    static void CleanupClass();

    // Whether the two layers ignore each other (row of layer1, bit layer2);
    // layers outside [0, 31] are reported and collide.
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Sets or clears the bit in both rows.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    void ApplyGravity();
    void ApplyTuning();

    void SetGravity(const Vector2f& gravity) { m_Gravity = gravity, ApplyGravity(); }
    const Vector2f& GetGravity() const { return m_Gravity; }
    PhysicsMaterial2D* GetDefaultMaterial() const;

    Vector2f m_Gravity{0, -9.81f};
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int m_VelocityIterations = 8;
    int m_PositionIterations = 3;
    float m_VelocityThreshold = 1;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8;
    float m_MaxTranslationSpeed = 100;
    float m_MaxRotationSpeed = 360;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2;
    bool m_RaycastsHitTriggers = true;
    bool m_RaycastsStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
    std::vector<unsigned> m_LayerCollisionMatrix;
};

// The settings in manager slot 16; null before they are made.
Physics2DSettings* GetPhysics2DSettings();
