#pragma once
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

class Mesh;

// The legacy emitter (class 87) that places particles on a mesh's vertices
// (at random or in order) or inside its triangles, optionally pushed along
// the surface normal.
class MeshParticleEmitter : public ParticleEmitter {
    ORVAN_DECLARE_OBJECT_CLASS(MeshParticleEmitter, ParticleEmitter)
    ORVAN_DECLARE_TRANSFER

public:
    MeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();
    static void CleanupClass();
    static void ReseedRandom();
    void Reset() override;

    void SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                        size_t first) override;
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    int32_t GetVertexCursor() const { return m_VertexCursor; }

    bool m_InterpolateTriangles = false;
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0f;
    float m_MaxNormalVelocity = 0.0f;

private:
    struct Frame;
    void InitParticleAtVertex(const Frame& frame, Particle& p, const Vector3f& position, const Vector3f* normal);
    // From the normal on: everything but the energy.
    void ContinueAtVertex(const Frame& frame, Particle& p, const Vector3f& position, const Vector3f* normal);
    bool InitParticleOnTriangles(const Frame& frame, Particle& p);
    bool InitParticleOnStrip(const Frame& frame, Particle& p);
    void PlaceAt(const Frame& frame, Particle& p, uint32_t a, uint32_t b, uint32_t c);

    PPtr<Mesh> m_Mesh;
    int32_t m_VertexCursor = 0;
};
