#pragma once
#include "Runtime/NavMesh/Library/NavMeshQuery.h"

class dtAgentCorridor {
public:
    static constexpr uint32_t kValid = 1;
    static constexpr uint32_t kPartial = 2;

    dtAgentCorridor() = default;
    ~dtAgentCorridor() { releasePath(); }
    dtAgentCorridor(const dtAgentCorridor&) = delete;
    dtAgentCorridor& operator=(const dtAgentCorridor&) = delete;

    bool prepare(const dtNavMesh* mesh, int capacity);
    void restart(dtPolyHandle handle, const float* position);
    void snapToTarget();
    void releasePath();
    void assignCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyHandle* path, int count, bool partial);
    void advancePosition(const float* position, dtNavMeshQuery* query, const dtQueryFilter& filter);
    void shiftTarget(const float* target, dtNavMeshQuery* query, const dtQueryFilter& filter);
    dtResult cornersAhead(float* positions, uint8_t* flags, dtPolyHandle* handles, int* count, int capacity,
                          const dtNavMeshQuery* query) const;
    void refineCorridorVisibility(const float* point, const dtNavMeshQuery* query, const dtQueryFilter& filter);
    bool refineCorridorTopology(dtNavMeshQuery* query, const dtQueryFilter& filter);
    bool enterOffMeshLink(dtPolyHandle link, float* outStart, float* outEnd, const dtNavMeshQuery* query);
    void setValid(bool flag) { m_Flags = flag ? (m_Flags | kValid) : (m_Flags & ~kValid); }
    void setPartial(bool flag) { m_Flags = flag ? (m_Flags | kPartial) : (m_Flags & ~kPartial); }
    bool isValid() const { return (m_Flags & kValid) != 0; }
    bool isPartial() const { return (m_Flags & kPartial) != 0; }
    bool isOutdated() const;
    void markOutdated(bool flag);
    void setStamp(int stamp) { m_Stamp = stamp; }

    static int spliceStartAfterMove(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount);
    static int spliceEndAfterMove(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount);
    static int spliceStartShortcut(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount);

    const float* position() const { return m_Position; }
    const float* target() const { return m_Target; }
    void setPosition(const float* p);
    void setTarget(const float* p);
    const dtPolyHandle* path() const { return m_Path; }
    dtPolyHandle* path() { return m_Path; }
    int pathCount() const { return m_PathCount; }
    void setPathCount(int count) { m_PathCount = count; }
    int capacity() const { return m_Capacity; }
    dtPolyHandle firstPolygon() const { return m_PathCount ? m_Path[0] : 0; }
    dtPolyHandle lastPolygon() const { return m_PathCount ? m_Path[m_PathCount - 1] : 0; }
    uint32_t flags() const { return m_Flags; }
    int stamp() const { return m_Stamp; }
    const dtNavMesh* mesh() const { return m_Mesh; }

private:
    float m_Position[3] = {};
    float m_Target[3] = {};
    const dtNavMesh* m_Mesh = nullptr;
    dtPolyHandle* m_Path = nullptr;
    int32_t m_PathCount = 0;
    int32_t m_Capacity = 0;
    uint32_t m_Flags = 0;
    int32_t m_Stamp = 0;
};

class dtWallCache {
public:
    static constexpr int kMaxSegments = 8;
    struct Segment {
        float start[3];
        float end[3];
        float distSq;
    };

    dtWallCache() { empty(); }
    void empty();
    void rebuild(dtPolyHandle first, const float* centre, float range, dtNavMeshQuery* query, const dtQueryFilter& filter);
    void insert(const float* start, const float* end, float distSq);

    const float* centre() const { return m_Centre; }
    int segmentCount() const { return m_Count; }
    const Segment& segment(int i) const { return m_Segments[i]; }

private:
    float m_Centre[3];
    Segment m_Segments[kMaxSegments];
    int32_t m_Count = 0;
};
