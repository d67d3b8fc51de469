#pragma once
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/NavMesh/Library/NavMeshQuery.h"

class Object;
struct HeightmapData;

// Surface heights for the queries and the crowd: the nearest of a polygon's
// height-mesh triangles and the level's terrains to a probe point a little
// above the asked position.
class HeightMeshQuery : public dtHeightQuery {
public:
    HeightMeshQuery() = default;
    ~HeightMeshQuery() override = default;

    void Init(const DynamicArray<HeightmapData>* heightmaps, float probeOffset);
    // Main thread, before the crowd's jobs run: looks the terrains up once
    // so that workers never resolve (or load) an object. A terrain that is
    // not loaded then counts as absent.
    void ResolveTerrains();

    dtResult heightAt(const dtMeshTile* tile, const dtPolygon* polygon, const float* position,
                      float* outHeight) const override;

    bool HeightFromMesh(const dtMeshTile* tile, const dtPolygon* polygon, const Vector3f& probe, float& height) const;
    bool HeightFromTerrain(const Vector3f& probe, float& height) const;

    float GetProbeOffset() const { return m_ProbeOffset; }
    const DynamicArray<HeightmapData>* GetHeightmaps() const { return m_Heightmaps; }

private:
    const DynamicArray<HeightmapData>* m_Heightmaps = nullptr;
    float m_ProbeOffset = 0.0f;
    std::vector<Object*> m_Terrains;  // per heightmap, null when not loaded
};
