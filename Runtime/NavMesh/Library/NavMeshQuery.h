#pragma once
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/Library/NodePool.h"

// Serves polygon heights for tiles whose detail data is a height mesh.
class dtHeightQuery {
public:
    virtual ~dtHeightQuery() = default;
    virtual dtResult heightAt(const dtMeshTile* tile, const dtPolygon* polygon, const float* position, float* outHeight) const = 0;
};

class dtNavMeshQuery {
public:
    static dtNavMeshQuery* create(const dtNavMesh* mesh, int maxNodes);
    static void destroy(dtNavMeshQuery* query);
    dtResult setup(const dtNavMesh* mesh, int maxNodes);

    void setHeightQuery(const dtHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }
    const dtNavMesh* mesh() const { return m_Mesh; }
    // Points the query at another mesh, keeping its pools (no search may be running).
    void attachMesh(const dtNavMesh* mesh) { m_Mesh = mesh; }

    dtResult findNearestPoly(const float* centre, const float* halfExtents, const dtQueryFilter& filter, dtPolyHandle* outHandle,
                             float* outNearest) const;
    dtResult nearestPointOnPolygon(dtPolyHandle handle, const float* pos, float* out) const;
    dtResult nearestPointOnPolygonEdge(dtPolyHandle handle, const float* pos, float* out) const;
    dtResult polygonHeight(dtPolyHandle handle, const float* pos, float* outHeight) const;

    dtResult beginPathSearch(dtPolyHandle start, dtPolyHandle end, const float* startPos, const float* endPos, const dtQueryFilter* filter);
    dtResult continuePathSearch(int maxIterations, int* outDone);
    dtResult finishPathSearch(dtPolyHandle* path, int* outCount, int capacity);
    dtResult finishPathSearchPartial(const dtPolyHandle* existing, int existingCount, dtPolyHandle* path, int* outCount, int capacity);

    dtResult buildStraightPath(const float* startPos, const float* endPos, const dtPolyHandle* path, int pathCount, float* outPoints,
                               uint8_t* outFlags, dtPolyHandle* outHandles, int* outCount, int capacity) const;
    dtResult slideAlongSurface(dtPolyHandle start, const float* startPos, const float* endPos, const dtQueryFilter& filter,
                               float* outPos, dtPolyHandle* visited, int* visitedCount, int capacity);
    dtResult castRayWithCost(dtPolyHandle start, const float* startPos, const float* endPos, const dtQueryFilter& filter, float* outT,
                             float* outNormal, uint32_t* outEndFlags, float* outCost, float* outHitHeight) const;
    dtResult castRay(dtPolyHandle start, const float* startPos, const float* endPos, const dtQueryFilter& filter, float* outT,
                     float* outHitPos, float* outNormal, dtPolyHandle* path, int* pathCount, int capacity) const;
    dtResult gatherNearbyPolygons(dtPolyHandle start, const float* centre, const dtQueryFilter& filter, dtPolyHandle* outHandles,
                                  dtPolyHandle* outParents, int* outCount, int capacity, float radius);
    dtResult wallSegmentsOfPolygon(dtPolyHandle handle, const dtQueryFilter& filter, float* segments, dtPolyHandle* neighbours,
                                   int* outCount, int capacity) const;
    dtResult portalBetween(dtPolyHandle from, dtPolyHandle to, float* left, float* right, uint8_t* fromType, uint8_t* toType) const;

    // Filter and cost rules shared with the crowd.
    bool passesFilter(dtPolyHandle handle, const dtQueryFilter& filter) const;
    float costOf(dtPolyHandle handle, const dtQueryFilter& filter) const;

    // The sliced search's node pool, for tests of its bounds.
    const dtSearchNodePool* mainPool() const { return m_MainPool; }

    ~dtNavMeshQuery();

private:
    dtNavMeshQuery() = default;
    void release();
    void clearSearch();
    dtResult polygonHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* pos, float* outHeight) const;
    dtResult closestOnPolygon(dtPolyHandle handle, const float* pos, float* out, bool withHeight) const;
    void expandNeighbour(dtSearchNode* best, dtPolyHandle parent, dtPolyHandle neighbour);

    const dtNavMesh* m_Mesh = nullptr;
    const dtHeightQuery* m_HeightQuery = nullptr;
    dtResult m_Status = 0;
    dtSearchNode* m_LastBest = nullptr;
    float m_LastBestHeuristic = 0;
    dtPolyHandle m_StartHandle = 0, m_EndHandle = 0;
    float m_StartPos[3] = {}, m_EndPos[3] = {};
    const dtQueryFilter* m_Filter = nullptr;
    dtSearchNodePool* m_SmallPool = nullptr;
    dtSearchNodePool* m_MainPool = nullptr;
    dtOpenList* m_OpenList = nullptr;
};
