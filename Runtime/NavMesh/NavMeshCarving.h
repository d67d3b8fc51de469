#pragma once
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

class NavMeshObstacle;
class dtNavMesh;

// An obstacle's carve box: its local-to-world matrix and half-extents.
struct NavMeshCarveShape {
    Matrix4x4f matrix;
    Vector3f extents{0, 0, 0};
};

struct NavMeshCarveBounds {
    Vector3f min{0, 0, 0};
    Vector3f max{0, 0, 0};
};

struct NavMeshCarveRecord {
    NavMeshCarveShape shape;
    NavMeshCarveBounds bounds;
    bool hasBounds = false;
    NavMeshObstacle* obstacle = nullptr;
};

// The carving obstacles and the places they left: each frame re-carves the
// tiles a moved obstacle touches and restores those it left, every affected
// tile rebuilt from the asset's baked data and all obstacles over it.
class NavMeshCarving {
public:
    void AddObstacle(NavMeshObstacle& obstacle, int& index);
    void RemoveObstacle(int& index);
    // True when at least one tile was restored (and maybe carved).
    bool Update();

    const std::vector<NavMeshCarveRecord>& GetRecords() const { return m_Records; }
    size_t GetDirtyBoundsCount() const { return m_DirtyBounds.size(); }

    // Carves one slot of the mesh with the records that overlap it (their
    // order does not matter). Exposed for tests.
    static void CarveTileWithRecords(dtNavMesh& mesh, int slot, std::vector<const NavMeshCarveRecord*> records);

private:
    std::vector<NavMeshCarveRecord> m_Records;
    std::vector<NavMeshCarveBounds> m_DirtyBounds;
};
