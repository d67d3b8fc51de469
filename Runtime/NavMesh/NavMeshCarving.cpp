#include "Runtime/NavMesh/NavMeshCarving.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/NavMeshCarveMesh.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

namespace {

bool Overlaps(const NavMeshCarveBounds& a, const Vector3f& bmin, const Vector3f& bmax) {
    for (int k = 0; k < 3; ++k) {
        const float ca = ((&a.min.x)[k] + (&a.max.x)[k]) * 0.5f, cb = ((&bmin.x)[k] + (&bmax.x)[k]) * 0.5f;
        const float ha = ((&a.max.x)[k] - (&a.min.x)[k]) * 0.5f, hb = ((&bmax.x)[k] - (&bmin.x)[k]) * 0.5f;
        if (!(std::fabs(ca - cb) < ha + hb)) return false;
    }
    return true;
}

float ExtentSq(const NavMeshCarveRecord& r) {
    const Vector3f& e = r.shape.extents;
    return e.x * e.x + e.y * e.y + e.z * e.z;
}

}  // namespace

void NavMeshCarving::AddObstacle(NavMeshObstacle& obstacle, int& index) {
    index = int(m_Records.size());
    NavMeshCarveRecord record;
    std::fill(record.shape.matrix.GetPtr(), record.shape.matrix.GetPtr() + 16, 0.0f);
    record.obstacle = &obstacle;
    m_Records.push_back(record);
}

void NavMeshCarving::RemoveObstacle(int& index) {
    if (index < 0 || size_t(index) >= m_Records.size()) {
        index = -1;
        return;
    }
    if (m_Records[size_t(index)].hasBounds) m_DirtyBounds.push_back(m_Records[size_t(index)].bounds);
    m_Records[size_t(index)] = m_Records.back();
    m_Records.pop_back();
    if (size_t(index) < m_Records.size()) m_Records[size_t(index)].obstacle->CarvingIndex() = index;
    index = -1;
}

void NavMeshCarving::CarveTileWithRecords(dtNavMesh& mesh, int slot, std::vector<const NavMeshCarveRecord*> records) {
    // Sorted by place, so the result does not depend on the order obstacles were enabled in.
    std::stable_sort(records.begin(), records.end(), [](const NavMeshCarveRecord* a, const NavMeshCarveRecord* b) {
        const float* pa = a->shape.matrix.GetPtr() + 12;
        const float* pb = b->shape.matrix.GetPtr() + 12;
        if (pa[0] != pb[0]) return pa[0] < pb[0];
        if (pa[2] != pb[2]) return pa[2] < pb[2];
        if (pa[1] != pb[1]) return pa[1] < pb[1];
        return ExtentSq(*a) > ExtentSq(*b);
    });
    std::vector<NavMeshCarveMesh::Box> boxes;
    for (const NavMeshCarveRecord* r : records)
        boxes.push_back({r->shape.matrix, r->shape.extents, r->bounds.min, r->bounds.max});
    NavMeshCarveMesh::CarveTile(*mesh.tileAtIndex(slot), mesh, boxes);
}

bool NavMeshCarving::Update() {
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMesh* asset = settings ? settings->GetNavMeshAsset() : nullptr;
    dtNavMesh* mesh = asset ? asset->GetNavMesh() : nullptr;
    if (!mesh) return false;

    std::vector<size_t> changed;
    for (size_t j = 0; j < m_Records.size(); ++j) {
        NavMeshCarveRecord& record = m_Records[j];
        if (!record.obstacle->NeedsCarve()) continue;
        if (record.hasBounds) m_DirtyBounds.push_back(record.bounds);
        record.obstacle->ComputeCarveShape(record.shape);
        AABB box;
        TransformAABBByCorners(AABB(Vector3f(0, 0, 0), record.shape.extents), record.shape.matrix, box);
        record.bounds = {box.GetMin(), box.GetMax()};
        record.hasBounds = true;
        changed.push_back(j);
    }
    if (changed.empty() && m_DirtyBounds.empty()) return false;

    bool restored = false;
    for (int i = 0; i < mesh->tileCapacity(); ++i) {
        const dtMeshTile* tile = mesh->tileAtIndex(i);
        if (!tile->header) continue;
        const dtTileHeader& h = *tile->header;
        const float r = h.agentRadius;
        const Vector3f tmin(h.boundsMin[0] - r, h.boundsMin[1], h.boundsMin[2] - r);
        const Vector3f tmax(h.boundsMax[0] + r, h.boundsMax[1] + r, h.boundsMax[2] + r);
        bool carve = false;
        for (size_t j : changed) carve = carve || Overlaps(m_Records[j].bounds, tmin, tmax);
        bool dirty = false;
        if (!carve)
            for (const NavMeshCarveBounds& b : m_DirtyBounds) dirty = dirty || Overlaps(b, tmin, tmax);
        if (!carve && !dirty) continue;
        std::vector<const NavMeshCarveRecord*> over;
        for (const NavMeshCarveRecord& record : m_Records)
            if (record.hasBounds && Overlaps(record.bounds, tmin, tmax)) over.push_back(&record);
        mesh->reloadTileFromSet(asset->GetMeshData(), asset->GetMeshDataSize(), i);
        restored = true;
        if (!over.empty()) CarveTileWithRecords(*mesh, i, over);
    }
    m_DirtyBounds.clear();
    return restored;
}
