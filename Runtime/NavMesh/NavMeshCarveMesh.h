#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/NavMesh/Library/NavMesh.h"

// The working copy of one tile while obstacles are cut out of it, in
// tile-centred coordinates with vertices snapped to a grid and welded.
class NavMeshCarveMesh {
public:
    struct Poly {
        uint16_t neighbours[6];
        uint16_t verts[6];
        uint8_t vertexCount;
        uint8_t isNew;
    };
    struct Hull {
        float planes[12][4];
        int planeCount = 0;
    };
    struct Box {
        Matrix4x4f matrix;
        Vector3f extents;
        Vector3f boundsMin;
        Vector3f boundsMax;
    };

    // Cuts the boxes (already sorted) out of the tile and swaps the new tile
    // data in under its handle. Nothing when there are no boxes or no header.
    static void CarveTile(dtMeshTile& tile, dtNavMesh& mesh, const std::vector<Box>& boxes);

    // The hull of one box for an agent of radius r and height h; false for a
    // degenerate box.
    static bool BuildHull(const Box& box, const Vector3f& centre, float r, float h, Hull& hull);

    int AddVertex(const Vector3f& p);
    void InsertVertex(const Vector3f& p);
    Vector3f Snap(const Vector3f& p) const;

    float m_Step = 0.0f;
    std::vector<Poly> m_Polys;
    std::vector<Vector3f> m_Vertices;
    std::vector<int> m_Origins;
    uint16_t m_Buckets[4096];
    std::vector<uint16_t> m_Next;
    bool m_Overflow = false;

private:
    uint32_t BucketOf(const Vector3f& snapped) const;
    bool CarveWithHull(const Hull& hull);
    std::vector<Vector3f> CompactAndLink();
    void WriteDetailRanges(const dtMeshTile& tile, bool heightMesh, dtDetailRange* outRanges,
                           float* outDetailVertices, dtDetailTriangle* outTriangles) const;
};
