#include "Game/Map/MapPathMesh.h"

#include <cmath>
#include <limits>

#include "Game/Map/MapPath.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

namespace {

using IndexList = System::Collections::Generic::List<int32_t>;
using UvList = System::Collections::Generic::List<Vector2>;

// The segment's direction turned a quarter turn in the x-y plane.
Vector3 Normal(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    return Vector3(d.y, -d.x, d.z).get_normalized();
}

// Two quads between a section and the next: outer-mid and mid-inner, each
// side wound to face away from the ribbon.
constexpr int32_t kFirstEdgePattern[12] = {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5};
constexpr int32_t kSecondEdgePattern[12] = {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4};
// One quad between a section's inner and outer rims and the next's.
constexpr int32_t kFirstFringePattern[6] = {0, 2, 1, 1, 2, 3};
constexpr int32_t kSecondFringePattern[6] = {0, 1, 2, 1, 3, 2};

// The distance along consecutive points, the origin standing for none.
struct RunningDistance {
    Vector3 previous = Vector3::get_zero();
    float distance = 0.f;
    float Next(Vector3 at) {
        if (!(previous.x == 0.f && previous.y == 0.f && previous.z == 0.f)) distance += Vector3::Distance(previous, at);
        previous = at;
        return distance;
    }
};

void Assign(const sr::Ref<OrvanEngine::MeshFilter>& filter, const sr::Ref<MapPathMesh::PointList>& vertices,
            const sr::Ref<UvList>& uvs, const sr::Ref<IndexList>& triangles,
            const sr::Ref<MapPathMesh::PointList>& normals = nullptr,
            const sr::Ref<System::Collections::Generic::List<Color>>& colors = nullptr) {
    auto mesh = sr::New<OrvanEngine::Mesh>();
    mesh->set_vertices(vertices->ToArray());
    mesh->set_uv(uvs->ToArray());
    if (normals.get() != nullptr) mesh->set_normals(normals->ToArray());
    mesh->set_triangles(triangles->ToArray());
    if (colors.get() != nullptr) mesh->set_colors(colors->ToArray());
    filter->set_mesh(mesh);
}

}  // namespace

void MapPathMesh::Build(const sr::Ref<MapPathNode>& firstNode) {
    const sr::Ref<PointList> world = MapPath::BuildPoints(firstNode, samplesPerCurve);
    if (world.get() == nullptr) return;
    points = PointList::New();
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    for (const Vector3& point : *world) points->Add(self->InverseTransformPoint(point));
    BuildMeshes();
}

void MapPathMesh::BuildMeshes() {
    BuildRibbon();
    BuildEdge(Side::First, firstEdgeFilter);
    BuildEdge(Side::Second, secondEdgeFilter);
    BuildFringe(Side::First, firstFringeFilter);
    BuildFringe(Side::Second, secondFringeFilter);
}

void MapPathMesh::BuildRibbon() {
    if (points.get() == nullptr || points->Count() < 2) return;
    vertices = PointList::New();
    auto uvs = UvList::New();
    auto triangles = IndexList::New();
    RunningDistance run;
    const PointList& p = *points;
    const auto emit = [&](Vector3 first, Vector3 centre, Vector3 second) {
        vertices->Add(first);
        vertices->Add(centre);
        vertices->Add(second);
        const float u = run.Next(centre) / uvLength;
        uvs->Add(Vector2(u, 0.f));
        uvs->Add(Vector2(u, 0.5f));
        uvs->Add(Vector2(u, 1.f));
    };
    const int32_t count = p.Count();
    for (int32_t i = 1; i < count; ++i) {
        const Vector3 nA = Normal(p[i - 1], p[i]);
        const Vector3 a = p[i - 1] + nA * halfWidth, b = p[i - 1] - nA * halfWidth;
        Vector3 c = p[i] + nA * halfWidth, d = p[i] - nA * halfWidth;
        if (i + 1 < count) {
            const Vector3 nB = Normal(p[i], p[i + 1]);
            c = (c + p[i] + nB * halfWidth) / 2.f;
            d = (d + p[i] - nB * halfWidth) / 2.f;
        }
        if (i == 1) emit(b, p[0], a);
        emit(d, p[i], c);
    }
    const int32_t n = vertices->Count();
    for (int32_t j = 0; j < n && j + 5 < n; j += 3)
        for (int32_t k : {j, j + 4, j + 1, j, j + 3, j + 4, j + 2, j + 1, j + 4, j + 2, j + 4, j + 5}) triangles->Add(k);
    if (ribbonFilter != nullptr) Assign(ribbonFilter, vertices, uvs, triangles);
}

Vector3 MapPathMesh::Across(int32_t k) const { return ((*vertices)[k + 2] - (*vertices)[k]).get_normalized(); }

void MapPathMesh::BuildEdge(Side side, const FilterRef& filter) {
    if (vertices.get() == nullptr) return;
    auto edge = PointList::New();
    auto uvs = UvList::New();
    auto triangles = IndexList::New();
    RunningDistance run;
    const bool first = side == Side::First;
    for (int32_t k = 0; k + 2 < vertices->Count(); k += 3) {
        const Vector3 dir = Across(k);
        const Vector3 inner = (*vertices)[first ? k : k + 2];
        Vector3 outer = first ? inner - dir * edgeStep : inner + dir * edgeStep;
        outer.z += edgeDepth;
        const Vector3 mid = (inner + outer) / 2.f;
        edge->Add(outer);
        edge->Add(mid);
        edge->Add(inner);
        const float u = run.Next(mid) / uvLength;
        uvs->Add(Vector2(u, 0.f));
        uvs->Add(Vector2(u, 0.5f));
        uvs->Add(Vector2(u, 1.f));
    }
    const int32_t* pattern = first ? kFirstEdgePattern : kSecondEdgePattern;
    for (int32_t j = 0; j + 5 < edge->Count(); j += 3)
        for (int32_t e = 0; e < 12; ++e) triangles->Add(pattern[e] + j);
    if (filter != nullptr) Assign(filter, edge, uvs, triangles);
}

void MapPathMesh::BuildFringe(Side side, const FilterRef& filter) {
    if (vertices.get() == nullptr) return;
    auto fringe = PointList::New();
    auto uvs = UvList::New();
    auto normals = PointList::New();
    auto colors = System::Collections::Generic::List<Color>::New();
    auto triangles = IndexList::New();
    const bool first = side == Side::First;
    float phase = 0.f;
    Vector3 previousInner = Vector3::get_zero();
    for (int32_t k = 0, s = 0; k + 2 < vertices->Count(); k += 3, ++s) {
        const Vector3 dir = Across(k);
        const Vector3 outward = first ? -dir : dir;
        Vector3 inner = (*vertices)[first ? k : k + 2] + outward * edgeStep;
        inner.z += edgeDepth;
        const float phi = phase;
        if (s > 0 && !(previousInner.x == 0.f && previousInner.y == 0.f && previousInner.z == 0.f))
            phase += fringePhaseStep;
        previousInner = inner;
        const float width = fringeWidth + fringeWave * std::sin(phi);
        const Vector3 outer = inner + outward * width;
        fringe->Add(inner);
        fringe->Add(outer);
        const float u = phi / fringeUvLength;
        uvs->Add(Vector2(u, 0.f));
        uvs->Add(Vector2(u, 1.f));
        normals->Add(fringeNormal);
        normals->Add(fringeNormal);
        colors->Add(fringeInnerColor);
        colors->Add(fringeOuterColor);
    }
    const int32_t* pattern = first ? kFirstFringePattern : kSecondFringePattern;
    for (int32_t j = 0; j + 3 < fringe->Count(); j += 2)
        for (int32_t e = 0; e < 6; ++e) triangles->Add(pattern[e] + j);
    if (filter != nullptr) Assign(filter, fringe, uvs, triangles, normals, colors);
}

void MapPathMesh::GetVerticalRange(float& minY, float& maxY) const {
    minY = std::numeric_limits<float>::max();
    maxY = -std::numeric_limits<float>::max();
    if (vertices.get() == nullptr) return;
    for (const Vector3& v : *vertices) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
}

}  // namespace Game
