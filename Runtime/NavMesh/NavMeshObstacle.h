#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Behaviour.h"

struct NavMeshCarveShape;

// Blocks agents: a plain obstacle is a moving cylinder the crowd steers
// round; a carving one (m_Carve) cuts the tiles it overlaps instead.
class NavMeshObstacle : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(NavMeshObstacle, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    enum CarveFlags : uint32_t { kMoved = 1, kRotated = 2, kScaled = 4, kForceCarve = 8 };

    NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode);
    ~NavMeshObstacle() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetToDefaults() override;
    uint32_t CollectGameObjectFlags() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void SetRadius(float value);
    void SetHeight(float value);
    void SetCarving(bool carve) { m_Carve = carve; }
    bool GetCarving() const { return m_Carve; }
    // Radius and height with the transform's lossy scale.
    void GetScaledSize(float& radius, float& height) const;

    void AddToCrowd();
    void RemoveFromCrowd();
    // Joins or leaves the carving records as m_Carve says, and asks for a carve.
    void UpdateCarving();
    // After a mesh load: in the crowd again, and carved at the next update.
    void OnNavMeshLoaded();

    bool NeedsCarve() const;
    void ComputeCarveShape(NavMeshCarveShape& shape);

    void OnTransformChanged(int mask);
    void OnVelocityChanged(const Vector3f& velocity);

    int& ManagerIndex() { return m_ManagerIndex; }
    int& CarvingIndex() { return m_CarvingIndex; }
    int GetCrowdIndex() const { return m_CrowdIndex; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    uint32_t GetCarveFlags() const { return m_CarveFlags; }

    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_MoveThreshold = 0.0f;
    bool m_Carve = false;

private:
    int32_t m_ManagerIndex = -1;
    int32_t m_CrowdIndex = -1;
    Vector3f m_Velocity{0, 0, 0};
    Vector3f m_CarvedPosition{0, 0, 0};
    Quaternionf m_CarvedRotation{0, 0, 0, 0};
    Vector3f m_CarvedScale{0, 0, 0};
    float m_CarvedExtentSq = 0.0f;
    uint32_t m_CarveFlags = kForceCarve;
    int32_t m_CarvingIndex = -1;
};
