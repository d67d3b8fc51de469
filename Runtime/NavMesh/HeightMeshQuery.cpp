#include "Runtime/NavMesh/HeightMeshQuery.h"

#include <cmath>
#include <limits>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/Player/Modules/ITerrainManager.h"

void HeightMeshQuery::Init(const DynamicArray<HeightmapData>* heightmaps, float probeOffset) {
    m_Heightmaps = heightmaps;
    m_ProbeOffset = probeOffset;
    ResolveTerrains();
}

void HeightMeshQuery::ResolveTerrains() {
    m_Terrains.clear();
    if (!m_Heightmaps) return;
    m_Terrains.reserve(m_Heightmaps->size());
    for (const HeightmapData& record : *m_Heightmaps)
        m_Terrains.push_back(Object::FindLoadedObject(record.terrainData.GetInstanceID()));
}

dtResult HeightMeshQuery::heightAt(const dtMeshTile* tile, const dtPolygon* polygon, const float* position,
                                   float* outHeight) const {
    const Vector3f probe(position[0], position[1] + m_ProbeOffset, position[2]);
    float mesh = 0.0f, terrain = 0.0f;
    const bool fromMesh = HeightFromMesh(tile, polygon, probe, mesh);
    const bool fromTerrain = HeightFromTerrain(probe, terrain);
    if (fromMesh && fromTerrain) {
        *outHeight = std::fabs(probe.y - mesh) < std::fabs(probe.y - terrain) ? mesh : terrain;
        return DT_RESULT_OK;
    }
    if (fromMesh || fromTerrain) {
        *outHeight = fromMesh ? mesh : terrain;
        return DT_RESULT_OK;
    }
    *outHeight = position[1];
    return DT_RESULT_FAILED;
}

bool HeightMeshQuery::HeightFromMesh(const dtMeshTile* tile, const dtPolygon* polygon, const Vector3f& probe,
                                     float& height) const {
    height = probe.y;
    if (!tile || !polygon || !tile->header || !tile->detailRanges) return false;
    const int index = int(polygon - tile->polygons);
    if (index < 0 || index >= tile->header->detailRangeCount) return false;
    const dtDetailRange& range = tile->detailRanges[index];
    const float p[3] = {probe.x, probe.y, probe.z};
    float best = std::numeric_limits<float>::infinity();
    bool found = false;
    for (int t = 0; t < range.triangleCount; ++t) {
        const dtDetailTriangle& tri = tile->detailTriangles[range.firstTriangle + uint32_t(t)];
        const float* v[3];
        for (int k = 0; k < 3; ++k) {
            const int i = tri.verts[k];
            v[k] = i < polygon->vertexCount ? &tile->vertices[polygon->verts[i] * 3]
                                            : &tile->detailVertices[(range.firstVertex + uint32_t(i - polygon->vertexCount)) * 3];
        }
        float h = 0.0f;
        if (!dtmath::heightOnTriangle(p, v[0], v[1], v[2], h)) continue;
        if (std::fabs(probe.y - h) < std::fabs(probe.y - best)) {
            height = best = h;
            found = true;
        }
    }
    return found;
}

bool HeightMeshQuery::HeightFromTerrain(const Vector3f& probe, float& height) const {
    height = probe.y;
    ITerrainManager& terrains = GetITerrainManager();
    if (!m_Heightmaps || m_Heightmaps->empty()) return false;
    float bestDifference = std::numeric_limits<float>::infinity();
    bool found = false;
    const size_t count = std::min(m_Heightmaps->size(), m_Terrains.size());
    for (size_t i = 0; i < count; ++i) {
        if (!m_Terrains[i]) continue;
        float h = 0.0f;
        if (!terrains.GetInterpolatedHeight(m_Terrains[i], (*m_Heightmaps)[i].position, probe, h)) continue;
        if (std::fabs(h - probe.y) < bestDifference) {
            bestDifference = std::fabs(h - probe.y);
            height = h;
            found = true;
        }
    }
    return found;
}
