#include "Runtime/Camera/Lighting/LightProbes.h"

#include "Runtime/Camera/Lighting/LightmapSettings.h"
#include "Runtime/Graphics/Renderer.h"

#include <cmath>
#include <cstdio>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

struct FieldNames {
    char sh[27][8];
    FieldNames() {
        for (int i = 0; i < 27; ++i) std::snprintf(sh[i], sizeof sh[i], "sh[%d]", i);
    }
};

const FieldNames& GetFieldNames() {
    static const FieldNames names;
    return names;
}

// A real root of t³ + a·t² + b·t + c = 0.
double SolveCubic(double a, double b, double c) {
    const double f = a / 3.0;
    const double g = b / 3.0 - f * f;
    const double h = f * f * f - f * b / 2.0 + c / 2.0;
    const double disc = g * g * g + h * h;
    if (disc >= 0.0) {
        const double root = std::sqrt(disc);
        double u = std::cbrt(root - h);
        // u is 0 only when g is: the other cube root then gives the root.
        if (u == 0.0) u = std::cbrt(-root - h);
        if (u == 0.0) return -f;
        return u - g / u - f;
    }
    const double theta = std::acos(-h / std::sqrt(-g * g * g));
    return 2.0 * std::sqrt(-g) * std::cos(theta / 3.0) - f;
}

double SolveQuadratic(double a, double b, double c) {
    if (std::fabs(a) < 1e-5) return std::fabs(b) > 1e-5 ? -c / b : 0.0;
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) return 0.0;
    return (0.5 / a) * (std::sqrt(disc) - b);
}

}  // namespace

template <class TransferFunction>
void LightProbeCoefficients::Transfer(TransferFunction& transfer) {
    const FieldNames& names = GetFieldNames();
    for (int i = 0; i < 27; ++i) transfer.Transfer(sh[i], names.sh[i]);
}

template <class TransferFunction>
void LightProbeMatrix3x4::Transfer(TransferFunction& transfer) {
    static const char* const kNames[12] = {"e00", "e01", "e02", "e03", "e10", "e11",
                                           "e12", "e13", "e20", "e21", "e22", "e23"};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
}

template <class TransferFunction>
void LightProbeTetrahedron::Transfer(TransferFunction& transfer) {
    static const char* const kIndices[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
    static const char* const kNeighbors[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
    for (int i = 0; i < 4; ++i) transfer.Transfer(indices[i], kIndices[i]);
    for (int i = 0; i < 4; ++i) transfer.Transfer(neighbors[i], kNeighbors[i]);
    transfer.Transfer(matrix, "matrix");
}

LightProbes::LightProbes(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
LightProbes::~LightProbes() = default;

template <class TransferFunction>
void LightProbes::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_BakedPositions, "bakedPositions", kMetaFlagInternal);
    transfer.Transfer(m_BakedCoefficients, "bakedCoefficients");
    transfer.Transfer(m_Tetrahedra, "tetrahedra", kMetaFlagInternal);
    transfer.Transfer(m_HullRays, "hullRays", kMetaFlagInternal);
}

ORVAN_DEFINE_TRANSFER(LightProbes)

void LightProbes::GetCellWeights(int cell, const Vector3f& p, float w[4], float& t) const {
    const LightProbeTetrahedron& tet = m_Tetrahedra[size_t(cell)];
    const LightProbeMatrix3x4& m = tet.matrix;
    if (tet.indices[3] >= 0) {
        const Vector3f d = p - m_BakedPositions[size_t(tet.indices[3])];
        w[0] = m.Get(0, 0) * d.x + m.Get(0, 1) * d.y + m.Get(0, 2) * d.z;
        w[1] = m.Get(1, 0) * d.x + m.Get(1, 1) * d.y + m.Get(1, 2) * d.z;
        w[2] = m.Get(2, 0) * d.x + m.Get(2, 1) * d.y + m.Get(2, 2) * d.z;
        w[3] = 1.f - w[0] - w[1] - w[2];
        t = 0.f;
        return;
    }

    const Vector3f& p0 = m_BakedPositions[size_t(tet.indices[0])];
    const Vector3f& p1 = m_BakedPositions[size_t(tet.indices[1])];
    const Vector3f& p2 = m_BakedPositions[size_t(tet.indices[2])];
    const float side = Dot(p - p0, Cross(p2 - p0, p1 - p0));
    if (side < 0.f) {
        // On the inner side of the hull face: the walk goes on inwards.
        w[0] = w[1] = w[2] = 0.f;
        w[3] = -1.f;
        t = side;
        return;
    }

    auto row = [&](int r) {
        return double(m.Get(r, 0)) * p.x + double(m.Get(r, 1)) * p.y + double(m.Get(r, 2)) * p.z + double(m.Get(r, 3));
    };
    const double a = row(0), b = row(1), c = row(2);
    t = float(tet.indices[3] == -1 ? SolveCubic(a, b, c) : SolveQuadratic(a, b, c));

    const Vector3f v0 = p0 + m_HullRays[size_t(tet.indices[0])] * t;
    const Vector3f v1 = p1 + m_HullRays[size_t(tet.indices[1])] * t;
    const Vector3f v2 = p2 + m_HullRays[size_t(tet.indices[2])] * t;
    const Vector3f n = Cross(v1 - v0, v2 - v0);

    // The coordinate plane that drops the normal's largest axis.
    int axisA, axisB;
    float divisor;
    if (std::fabs(n.x) >= std::fabs(n.y) && std::fabs(n.x) >= std::fabs(n.z)) {
        axisA = 1, axisB = 2, divisor = n.x;
    } else if (std::fabs(n.y) >= std::fabs(n.x) && std::fabs(n.y) >= std::fabs(n.z)) {
        axisA = 0, axisB = 2, divisor = -n.y;
    } else {
        axisA = 0, axisB = 1, divisor = n.z;
    }
    auto area = [&](const Vector3f& e1, const Vector3f& e2) {
        return (e1[axisA] - p[axisA]) * (e2[axisB] - p[axisB]) - (e1[axisB] - p[axisB]) * (e2[axisA] - p[axisA]);
    };
    w[0] = area(v1, v2) / divisor;
    w[1] = area(v2, v0) / divisor;
    w[2] = 1.f - w[0] - w[1];
    w[3] = 0.f;
}

int LightProbes::FindCell(const Vector3f& position, int startCell, float w[4], float& t, int& steps) const {
    const int cellCount = GetCellCount();
    int cell = startCell >= 0 && startCell < cellCount ? startCell : 0;
    int previous = -1, beforePrevious = -1;
    for (steps = 0; steps < cellCount; ++steps) {
        GetCellWeights(cell, position, w, t);
        if (w[0] >= 0.f && w[1] >= 0.f && w[2] >= 0.f && w[3] >= 0.f) return cell;
        if (cell == beforePrevious) return cell;
        int next;
        if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
            next = 0;
        else if (w[1] < w[2] && w[1] < w[3])
            next = 1;
        else if (w[2] < w[3])
            next = 2;
        else
            next = 3;
        const int neighbor = m_Tetrahedra[size_t(cell)].neighbors[next];
        if (neighbor < 0 || neighbor >= cellCount) return neighbor;
        beforePrevious = previous;
        previous = cell;
        cell = neighbor;
    }
    // The step limit: no cell holds the position as far as the walk can tell.
    return -1;
}

void LightProbes::GetInterpolatedCoefficients(const Vector3f& position, int32_t* rememberedCell, float out[27],
                                              int& hint, float weights[4], float& t) const {
    for (int k = 0; k < 27; ++k) out[k] = 0.f;
    const int cellCount = GetCellCount();
    if (cellCount == 0) {
        hint = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0.f;
        return;
    }
    if ((hint < 0 || hint >= cellCount) && rememberedCell) hint = *rememberedCell;
    int steps = 0;
    const int cell = FindCell(position, hint, weights, t, steps);
    if (cell < 0 || cell >= cellCount) return;
    hint = cell;
    if (rememberedCell) *rememberedCell = cell;
    const LightProbeTetrahedron& tet = m_Tetrahedra[size_t(cell)];
    const int vertexCount = tet.indices[3] >= 0 ? 4 : 3;
    for (int i = 0; i < vertexCount; ++i) {
        const float* sh = m_BakedCoefficients[size_t(tet.indices[i])].sh;
        for (int k = 0; k < 27; ++k) out[k] += weights[i] * sh[k];
    }
}

namespace {

const LightProbes* LevelLightProbes() {
    const LightmapSettings* settings = GetLightmapSettings();
    const LightProbes* probes = settings ? settings->GetLightProbes() : nullptr;
    return probes && probes->GetCellCount() > 0 ? probes : nullptr;
}

}  // namespace

bool RendererUsesLightProbes(const BaseRenderer& renderer) {
    if (renderer.GetRendererType() == kRendererIntermediate) return false;
    // The level's probes first: most levels have none, and the cast costs more.
    if (!LevelLightProbes()) return false;
    const auto* component = dynamic_cast<const Renderer*>(&renderer);
    return component && component->GetUseLightProbes();
}

void AddLightProbesToSH(BaseRenderer& renderer, const Vector3f& center, float sh[27]) {
    auto* component = dynamic_cast<Renderer*>(&renderer);
    const LightProbes* probes = LevelLightProbes();
    if (!component || !probes) return;
    float coefficients[27];
    float weights[4];
    float t = 0.f;
    int hint = -1;
    probes->GetInterpolatedCoefficients(component->GetLightProbePosition(center),
                                        &component->GetLightProbeCacheIndex(), coefficients, hint, weights, t);
    for (int k = 0; k < 27; ++k) sh[k] += coefficients[k];
}

ORVAN_DEFINE_OBJECT_PRODUCE(LightProbes)
