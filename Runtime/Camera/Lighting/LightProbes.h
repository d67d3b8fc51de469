#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/NamedObject.h"

// Nine spherical-harmonics coefficients of three colour channels: float
// 3 * j + c is coefficient j of channel c (red, green, blue).
struct LightProbeCoefficients {
    float sh[27] = {};

    // The element of "bakedCoefficients" carries this type name.
    static const char* GetTypeString() { return "LightmapData"; }
    static constexpr size_t kMinSerializedByteSize = 27 * 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// 3 rows by 4 columns, stored column by column (element (r, c) at r + 3c),
// serialized row by row.
struct LightProbeMatrix3x4 {
    float m[12] = {};

    float& Get(int row, int column) { return m[row + 3 * column]; }
    float Get(int row, int column) const { return m[row + 3 * column]; }

    static const char* GetTypeString() { return "Matrix3x4f"; }
    static constexpr size_t kMinSerializedByteSize = 12 * 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One cell of the probes' tetrahedral mesh. indices[3] >= 0: an inner
// tetrahedron whose matrix maps (p - probe 3) to the first three barycentric
// weights. indices[3] < 0: an open hull cell over the triangle of the first
// three probes, whose matrix rows applied to (p, 1) give the coefficients of
// its equation in the ray parameter (-1 a cubic, any other negative value a
// quadratic one). Neighbour i lies across the face opposite vertex i.
struct LightProbeTetrahedron {
    int32_t indices[4] = {0, 0, 0, 0};
    int32_t neighbors[4] = {-1, -1, -1, -1};
    LightProbeMatrix3x4 matrix;

    static const char* GetTypeString() { return "Tetrahedron"; }
    static constexpr size_t kMinSerializedByteSize = 32 + 48;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A level's baked light probes: positions, coefficients, and the cells over
// them. Answers the interpolated coefficients at a position.
class LightProbes : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(LightProbes, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    LightProbes(MemoryLabel label, ObjectCreationMode mode);
    ~LightProbes() override;

    // The 27 floats at the position (all zero when no cell holds it). A hint
    // outside the cells starts at the renderer's remembered cell when one is
    // given (`rememberedCell`, null for none), which is then updated to the
    // cell found. Weights and ray parameter of that cell come out too.
    void GetInterpolatedCoefficients(const Vector3f& position, int32_t* rememberedCell, float out[27], int& hint,
                                     float weights[4], float& t) const;
    // Walks from the cell towards the position, at most one step per cell.
    // The cell found, or an index outside the cells when the walk leaves
    // them or reaches its step limit.
    int FindCell(const Vector3f& position, int startCell, float weights[4], float& t, int& steps) const;
    // The weights of the position in one cell (the fourth is 0 for a hull
    // cell) and, for a hull cell, the ray parameter.
    void GetCellWeights(int cell, const Vector3f& position, float weights[4], float& t) const;

    int GetCellCount() const { return int(m_Tetrahedra.size()); }
    int GetProbeCount() const { return int(m_BakedPositions.size()); }

    DynamicArray<Vector3f>& GetPositions() { return m_BakedPositions; }
    DynamicArray<LightProbeCoefficients>& GetCoefficients() { return m_BakedCoefficients; }
    DynamicArray<LightProbeTetrahedron>& GetTetrahedra() { return m_Tetrahedra; }
    DynamicArray<Vector3f>& GetHullRays() { return m_HullRays; }

private:
    DynamicArray<Vector3f> m_BakedPositions{kMemDynamicArray};
    DynamicArray<LightProbeCoefficients> m_BakedCoefficients{kMemDynamicArray};
    DynamicArray<LightProbeTetrahedron> m_Tetrahedra{kMemDynamicArray};
    DynamicArray<Vector3f> m_HullRays{kMemDynamicArray};
};

class BaseRenderer;

// Whether a renderer's forward lighting takes the level's light probes: a
// renderer (not an intermediate one) with its use-light-probes flag set, in
// a level whose probes have at least one cell.
bool RendererUsesLightProbes(const BaseRenderer& renderer);
// Adds the level's probe coefficients interpolated at the renderer's probe
// position (its anchor, else the given centre) to the 27 SH floats; the walk
// starts at the renderer's remembered cell.
void AddLightProbesToSH(BaseRenderer& renderer, const Vector3f& center, float sh[27]);
