#include "Platform/Tess/Tess.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

struct TESStesselator {
    std::vector<std::vector<std::array<float, 2>>> contours;
    std::vector<float> vertices;  // output, 2 floats a vertex
    std::vector<int> elements;    // output, polySize ints a polygon
    int elementCount = 0;
};

namespace {

using Polygon = std::vector<int>;

// What the GLU callbacks fill during one tessellation.
struct TessRun {
    std::deque<std::array<double, 3>> coordinates;  // stable addresses for GLU
    std::vector<int> triangleIndices;
    std::vector<int> pending;  // vertices of the primitive being emitted
    bool failed = false;
};

int AddVertex(TessRun& run, double x, double y) {
    run.coordinates.push_back({x, y, 0.0});
    return int(run.coordinates.size() - 1);
}

void GLAPIENTRY OnBegin(GLenum, void* user) { static_cast<TessRun*>(user)->pending.clear(); }

void GLAPIENTRY OnVertex(void* vertex, void* user) {
    auto* run = static_cast<TessRun*>(user);
    run->pending.push_back(int(reinterpret_cast<intptr_t>(vertex)));
    if (run->pending.size() == 3) {
        run->triangleIndices.insert(run->triangleIndices.end(), run->pending.begin(), run->pending.end());
        run->pending.clear();
    }
}

void GLAPIENTRY OnEnd(void* user) { static_cast<TessRun*>(user)->pending.clear(); }

// Only the presence of an edge-flag callback matters: it makes GLU emit
// independent triangles (no fans or strips).
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user) {
    auto* run = static_cast<TessRun*>(user);
    *out = reinterpret_cast<void*>(intptr_t(AddVertex(*run, coords[0], coords[1])));
}

void GLAPIENTRY OnError(GLenum, void* user) { static_cast<TessRun*>(user)->failed = true; }

double Cross(const std::vector<float>& v, int o, int a, int b) {
    const double ax = v[2 * a] - v[2 * o], ay = v[2 * a + 1] - v[2 * o + 1];
    const double bx = v[2 * b] - v[2 * o], by = v[2 * b + 1] - v[2 * o + 1];
    return ax * by - ay * bx;
}

double SignedArea(const std::vector<float>& v, const Polygon& p) {
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const int a = p[i], b = p[(i + 1) % p.size()];
        area += double(v[2 * a]) * v[2 * b + 1] - double(v[2 * b]) * v[2 * a + 1];
    }
    return area * 0.5;
}

// Counter-clockwise and convex: no turn to the right at any corner.
bool IsConvex(const std::vector<float>& v, const Polygon& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(v, p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

// The polygon made of p and q joined along the edge that p walks from a to b
// (q walks it from b to a); empty when they share no such edge.
Polygon Join(const Polygon& p, const Polygon& q) {
    const size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        const int a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            Polygon joined;
            joined.reserve(np + nq - 2);
            for (size_t k = 0; k < np; ++k) joined.push_back(p[(i + 1 + k) % np]);  // b ... a
            for (size_t k = 0; k + 2 < nq; ++k) joined.push_back(q[(j + 2 + k) % nq]);
            return joined;
        }
    }
    return {};
}

// Greedy merge: any two neighbours whose union stays convex and small
// enough become one, until no pair does.
void MergeConvex(const std::vector<float>& v, std::vector<Polygon>& polygons, int polySize) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polygons.size() && !merged; ++i) {
            for (size_t j = i + 1; j < polygons.size() && !merged; ++j) {
                if (int(polygons[i].size() + polygons[j].size()) - 2 > polySize) continue;
                Polygon joined = Join(polygons[i], polygons[j]);
                if (joined.empty() || !IsConvex(v, joined)) continue;
                polygons[i] = std::move(joined);
                polygons.erase(polygons.begin() + std::ptrdiff_t(j));
                merged = true;
            }
        }
    }
}

GLenum GluWinding(int rule) {
    switch (rule) {
        case TESS_WINDING_NONZERO: return GLU_TESS_WINDING_NONZERO;
        case TESS_WINDING_POSITIVE: return GLU_TESS_WINDING_POSITIVE;
        case TESS_WINDING_NEGATIVE: return GLU_TESS_WINDING_NEGATIVE;
        case TESS_WINDING_ABS_GEQ_TWO: return GLU_TESS_WINDING_ABS_GEQ_TWO;
        default: return GLU_TESS_WINDING_ODD;
    }
}

using Callback = void(GLAPIENTRY*)();

}  // namespace

TESStesselator* tessNewTess(TESSalloc* alloc) {
    if (alloc) return nullptr;
    return new TESStesselator;
}

void tessDeleteTess(TESStesselator* tess) { delete tess; }

void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count) {
    if (!tess || !pointer || count <= 0 || size < 2) return;
    std::vector<std::array<float, 2>> contour(static_cast<size_t>(count));
    const auto* bytes = static_cast<const unsigned char*>(pointer);
    for (int i = 0; i < count; ++i) std::memcpy(contour[size_t(i)].data(), bytes + size_t(i) * size_t(stride), 8);
    tess->contours.push_back(std::move(contour));
}

int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const float*) {
    if (!tess) return 0;
    tess->vertices.clear();
    tess->elements.clear();
    tess->elementCount = 0;
    if (elementType != TESS_POLYGONS || vertexSize != 2 || polySize < 3) return 0;

    GLUtesselator* glu = gluNewTess();
    if (!glu) return 0;
    TessRun run;
    gluTessCallback(glu, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&OnBegin));
    gluTessCallback(glu, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&OnVertex));
    gluTessCallback(glu, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&OnEnd));
    gluTessCallback(glu, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&OnEdgeFlag));
    gluTessCallback(glu, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&OnCombine));
    gluTessCallback(glu, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&OnError));
    gluTessProperty(glu, GLU_TESS_WINDING_RULE, GluWinding(windingRule));
    gluTessNormal(glu, 0, 0, 1);
    gluTessBeginPolygon(glu, &run);
    for (const auto& contour : tess->contours) {
        gluTessBeginContour(glu);
        for (const auto& point : contour) {
            const int index = AddVertex(run, point[0], point[1]);
            gluTessVertex(glu, run.coordinates[size_t(index)].data(), reinterpret_cast<void*>(intptr_t(index)));
        }
        gluTessEndContour(glu);
    }
    gluTessEndPolygon(glu);
    gluDeleteTess(glu);
    tess->contours.clear();
    if (run.failed) return 0;

    tess->vertices.reserve(run.coordinates.size() * 2);
    for (const auto& c : run.coordinates) {
        tess->vertices.push_back(float(c[0]));
        tess->vertices.push_back(float(c[1]));
    }
    std::vector<Polygon> polygons;
    for (size_t t = 0; t + 2 < run.triangleIndices.size(); t += 3) {
        Polygon triangle{run.triangleIndices[t], run.triangleIndices[t + 1], run.triangleIndices[t + 2]};
        const double area = SignedArea(tess->vertices, triangle);
        if (area == 0 || !std::isfinite(area)) continue;  // slivers GLU leaves at touching edges
        if (area < 0) std::swap(triangle[1], triangle[2]);
        polygons.push_back(std::move(triangle));
    }
    MergeConvex(tess->vertices, polygons, polySize);

    tess->elementCount = int(polygons.size());
    tess->elements.assign(polygons.size() * size_t(polySize), TESS_UNDEF);
    for (size_t k = 0; k < polygons.size(); ++k)
        for (size_t l = 0; l < polygons[k].size(); ++l) tess->elements[k * size_t(polySize) + l] = polygons[k][l];
    return 1;
}

int tessGetElementCount(TESStesselator* tess) { return tess ? tess->elementCount : 0; }
const int* tessGetElements(TESStesselator* tess) { return tess ? tess->elements.data() : nullptr; }
const float* tessGetVertices(TESStesselator* tess) { return tess ? tess->vertices.data() : nullptr; }
int tessGetVertexCount(TESStesselator* tess) { return tess ? int(tess->vertices.size() / 2) : 0; }
