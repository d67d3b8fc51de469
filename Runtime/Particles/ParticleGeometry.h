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

// Sorts the particles (and the arrays when given) by the mode's key: 1 view
// depth along depthAxis, 2 age ascending, 3 age descending.
void SortParticles(const Vector3f& depthAxis, ParticleStorage& particles, int32_t mode, ParticleRenderArrays* arrays);
