#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleSystemState.h"

class ParticleSystem;

// Where new particles start and which way they first move: spheres,
// hemispheres, cones and their shells and volumes, a box or a mesh, with the
// emission axis along +z of the shape's frame.
class ShapeModule : public ParticleSystemModule {
public:
    enum Type {
        kSphere = 0,
        kSphereShell = 1,
        kHemisphere = 2,
        kHemisphereShell = 3,
        kCone = 4,
        kBox = 5,
        kMesh = 6,
        kConeShell = 7,
        kConeVolume = 8,
        kConeVolumeShell = 9,
    };
    enum Placement { kVertex = 0, kEdge = 1, kTriangle = 2 };

    struct MeshVertex {
        Vector3f position;
        Vector3f normal;
        uint32_t color;  // packed, red in the low byte
    };
    struct MeshTriangle {
        float area;
        uint16_t indices[3];
    };

    ShapeModule();
    ~ShapeModule() override;

    int32_t type = kCone;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f, boxY = 1.0f, boxZ = 1.0f;
    int32_t placementMode = kVertex;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;

    void ResetSeed(const ParticleSystemSettings& settings);
    // Remembers the system, resolves the mesh, rebuilds the mesh cache and reseeds.
    void AwakeFromLoad(ParticleSystem* system, const ParticleSystemSettings& settings);
    // From the resolved mesh's first submesh (triangles or a strip).
    void BuildMeshCache();
    // From plain arrays; triangles indexing past the vertices are dropped.
    void BuildMeshCache(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& triangleIndices);
    void DidDeleteMesh();

    // Places the particles [first, size).
    void Start(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state, ParticleStorage& particles,
               const Matrix4x4f& matrix, size_t first);
    // Widens a bounds box for the shape's volume and directions.
    void CalculateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& emitterScale,
                                   float nearReach, float farReach) const;
    void CheckConsistency();

    bool HasMeshCache() const { return !m_Vertices.empty() && !m_Triangles.empty(); }
    const std::vector<MeshTriangle>& GetMeshTriangles() const { return m_Triangles; }
    const XorShift128& GetRandom() const { return m_Random; }

    ORVAN_PARTICLE_MODULE_TYPE(ShapeModule, 44, true)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        TransferBase(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

private:
    float Draw() { return m_Random.NextClosedFloat(); }
    Vector3f RandomUnitVector();
    void GetRandomMeshPoint(Vector3f& point, Vector3f& normal, uint32_t& color);
    void ApplyPlacement(ParticleStorage& particles, size_t i, const Matrix4x4f& matrix, const Vector3f& emitterScale,
                        Vector3f p, Vector3f d, bool randomise);

    XorShift128 m_Random;
    ParticleSystem* m_System = nullptr;
    std::vector<MeshVertex> m_Vertices;
    std::vector<MeshTriangle> m_Triangles;
    float m_TotalArea = 0.0f;
    bool m_HasMesh = false;
};
