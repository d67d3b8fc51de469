#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/ParticleStorage.h"

// The quad vertex every particle shader reads: view-space position, normal,
// colour, the current sheet frame's coordinate and, in the tangent, the next
// frame's coordinate with the blend between the two.
struct ParticleQuadVertex {
    Vector3f position;
    Vector3f normal;
    uint32_t color;
    float uv[2];
    float tangent[4];
};
static_assert(sizeof(ParticleQuadVertex) == 52, "the quad vertex format is 52 bytes");

enum ParticleRenderMode : int32_t {
    kParticleRenderBillboard = 0,
    kParticleRenderStretched = 1,
    kParticleRenderHorizontal = 2,
    kParticleRenderVertical = 3,
    kParticleRenderMesh = 4,
};

// What every quad of one draw shares.
struct ParticleQuadParameters {
    int32_t renderMode = kParticleRenderBillboard;
    Matrix4x4f modelView;     // simulation space to view space
    Matrix4x4f viewInverse;   // view space to world space
    float limitConst = 1e30f;  // drawn size = min(size, limitConst + limitPerDepth * view z)
    float limitPerDepth = 0.0f;
    int32_t tilesX = 1, tilesY = 1;
    Vector3f right = Vector3f(0, 0, 0), up = Vector3f(0, 0, 0);  // modes 2 and 3, view space
    Vector3f faceNormal = Vector3f(0, 0, 0);
    float cornerNormalWeight = 0.0f;  // cos(theta) * k
    Vector3f cameraVelocity = Vector3f(0, 0, 0);  // view space
    float cameraVelocityScale = 0.0f, velocityScale = 0.0f, lengthScale = 2.0f;

    // Axes and normals from the view matrix, the render mode and the normal direction (0..1).
    void Prepare(const Matrix4x4f& view, const Matrix4x4f& world, int32_t mode, float normalDirection);
};

// The sheet frame of a frame value: current and next frames' rectangles and the blend.
struct ParticleSheetFrame {
    float left, right, top, bottom;
    float nextLeft, nextRight, nextTop, nextBottom;
    float blend;
};
ParticleSheetFrame ComputeSheetFrame(int32_t tilesX, int32_t tilesY, const float* frames, size_t index);

// Writes four vertices per particle of [first, first + count) into out (208 bytes each).
void WriteParticleQuads(const ParticleQuadParameters& params, const ParticleStorage& particles,
                        const ParticleRenderArrays& arrays, size_t first, size_t count, ParticleQuadVertex* out);

// One mesh as mesh particles copy it: its vertices (missing channels null:
// zero normals and tangents, zero coordinates, white) and triangle indices.
struct ParticleMeshSource {
    const Vector3f* positions = nullptr;
    const Vector3f* normals = nullptr;
    const float (*tangents)[4] = nullptr;
    const float (*uv)[2] = nullptr;
    const uint32_t* colors = nullptr;  // packed, red in the low byte
    uint32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
};

// Limits of one run of mesh particles: 16-bit indices never overflow.
inline constexpr uint32_t kMaxMeshRunVertices = 65535;
inline constexpr uint32_t kMaxMeshRunIndices = 31999;

// The mesh (0 to meshCount - 1) a particle of that seed draws.
int ChooseParticleMesh(uint32_t seed, int meshCount);
// The end of the run that starts at `first`: particles join in storage order
// while the run stays within the limits; the first always joins. The run's
// totals come back in vertices and indices.
size_t FindMeshRunEnd(const ParticleMeshSource* meshes, const uint8_t* meshOf, size_t first, size_t count,
                      uint32_t& vertices, uint32_t& indices);
// One particle's copy of the mesh, placed, turned about its axis and scaled,
// its colour times the mesh's, then `toDraw` applied; indices offset by base.
void WriteMeshParticle(const ParticleMeshSource& mesh, const Vector3f& position, float rotation, Vector3f axis,
                       float size, uint32_t color, const Matrix4x4f& toDraw, ParticleQuadVertex* out,
                       uint16_t* indices, uint32_t base);

// Sorts the particles (and the arrays when given) by the mode's key: 1 view
// depth along depthAxis, 2 age ascending, 3 age descending.
void SortParticles(const Vector3f& depthAxis, ParticleStorage& particles, int32_t mode, ParticleRenderArrays* arrays);
