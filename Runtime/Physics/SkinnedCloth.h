#pragma once
#include <vector>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Physics/Cloth.h"

class SkinnedMeshRenderer;

namespace Orvan {

// How far one particle may stray from its skinned target.
struct ClothConstrainCoefficients {
    float maxDistance = 0.05f;
    float maxDistanceBias = 0;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0;

    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(maxDistance, "maxDistance");
        transfer.Transfer(maxDistanceBias, "maxDistanceBias");
        transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
        transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
    }
};

// Turns the skinned mesh of the game object's SkinnedMeshRenderer into cloth
// (class 163): the skinned vertices hold the particles, which may stray by
// their coefficients; the simulated positions and normals go back into the
// renderer's output. Runs in a cloth scene stepped as a job; no collisions.
class SkinnedCloth : public Cloth {
    ORVAN_DECLARE_OBJECT_CLASS(SkinnedCloth, Cloth)
    ORVAN_DECLARE_TRANSFER

public:
    SkinnedCloth(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedCloth() override;

    void Create() override;
    void Cleanup() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The renderer's skinned output for this frame (main thread).
    void SetSkinnedVertices(const void* positions, const void* normals, const void* tangents, int stride);
    // After the cloth scene's step, on its job: the results into this
    // frame's output (nothing when the renderer handed none over).
    void WriteBack();
    void ApplyCoefficients();

    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    std::vector<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    float GetBlend() const { return m_Blend; }

private:
    SkinnedMeshRenderer* FindRenderer() const;
    Vector3f RootPosition() const;

    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    // The renderer whose cloth reference this cloth set (by ID: it may go first).
    PPtr<SkinnedMeshRenderer> m_Renderer;
    float m_Blend = 0;
    bool m_FirstFrame = true;
    Vector3f m_LastRootPosition{0, 0, 0};
    Vector3f m_LastRootVelocity{0, 0, 0};
    Matrix3x3f m_RootInverseRotation;
    void* m_OutPositions = nullptr;
    void* m_OutNormals = nullptr;
    void* m_OutTangents = nullptr;
    int m_OutStride = 0;
};

}  // namespace Orvan
