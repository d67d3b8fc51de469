#include "Runtime/NavMesh/Library/PathCorridor.h"

#include <cstring>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavServices.h"

using namespace dtmath;

bool dtAgentCorridor::prepare(const dtNavMesh* mesh, int capacity) {
    releasePath();
    m_Path = static_cast<dtPolyHandle*>(dtAlloc(sizeof(dtPolyHandle) * (capacity > 0 ? capacity : 1)));
    if (!m_Path) return false;
    m_Mesh = mesh;
    m_Capacity = capacity;
    m_PathCount = 0;
    m_Flags = kValid;
    m_Stamp = mesh ? mesh->changeStamp() : 0;
    return true;
}

void dtAgentCorridor::releasePath() {
    dtFree(m_Path);
    m_Path = nullptr;
    m_PathCount = 0;
    m_Capacity = 0;
}

void dtAgentCorridor::restart(dtPolyHandle handle, const float* position) {
    copy(m_Position, position);
    copy(m_Target, position);
    if (m_Capacity > 0) {
        m_Path[0] = handle;
        m_PathCount = 1;
    }
    m_Flags = kValid;
    m_Stamp = m_Mesh ? m_Mesh->changeStamp() : 0;
}

void dtAgentCorridor::setPosition(const float* p) { copy(m_Position, p); }
void dtAgentCorridor::setTarget(const float* p) { copy(m_Target, p); }

void dtAgentCorridor::snapToTarget() {
    copy(m_Position, m_Target);
    if (m_PathCount > 1) {
        m_Path[0] = m_Path[m_PathCount - 1];
        m_PathCount = 1;
    }
}

void dtAgentCorridor::assignCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyHandle* path, int count,
                                     bool partial) {
    if (count > m_Capacity) count = m_Capacity;
    if (count < 0) count = 0;
    std::memmove(m_Path, path, sizeof(dtPolyHandle) * count);
    m_PathCount = count;
    copy(m_Target, target);
    m_Flags = (count > 0 ? kValid : 0) | (partial ? kPartial : 0);
    float h;
    if (count > 0 && query && dtSucceeded(query->polygonHeight(m_Path[count - 1], m_Target, &h))) m_Target[1] = h;
}

bool dtAgentCorridor::isOutdated() const { return m_Stamp == 0 || !m_Mesh || m_Stamp != m_Mesh->changeStamp(); }

void dtAgentCorridor::markOutdated(bool flag) { m_Stamp = flag ? 0 : (m_Mesh ? m_Mesh->changeStamp() : 0); }

void dtAgentCorridor::advancePosition(const float* p, dtNavMeshQuery* query, const dtQueryFilter& filter) {
    if (p[0] == m_Position[0] && p[2] == m_Position[2]) return;
    if (m_PathCount == 0) return;
    float result[3];
    dtPolyHandle visited[16];
    int nvisited = 0;
    dtResult r = query->slideAlongSurface(m_Path[0], m_Position, p, filter, result, visited, &nvisited, 16);
    if (dtFailed(r)) {
        setValid(false);
        return;
    }
    m_PathCount = spliceStartAfterMove(m_Path, m_PathCount, m_Capacity, visited, nvisited);
    float h = m_Position[1];
    if (dtFailed(query->polygonHeight(m_Path[0], result, &h))) h = m_Position[1];
    result[1] = h;
    copy(m_Position, result);
}

void dtAgentCorridor::shiftTarget(const float* p, dtNavMeshQuery* query, const dtQueryFilter& filter) {
    if (m_PathCount == 0) return;
    float result[3];
    dtPolyHandle visited[16];
    int nvisited = 0;
    dtResult r = query->slideAlongSurface(m_Path[m_PathCount - 1], m_Target, p, filter, result, visited, &nvisited, 16);
    if (dtFailed(r)) {
        setValid(false);
        return;
    }
    m_PathCount = spliceEndAfterMove(m_Path, m_PathCount, m_Capacity, visited, nvisited);
    float h = m_Target[1];
    if (dtFailed(query->polygonHeight(m_Path[m_PathCount - 1], result, &h))) h = m_Target[1];
    result[1] = h;
    copy(m_Target, result);
}

dtResult dtAgentCorridor::cornersAhead(float* positions, uint8_t* flags, dtPolyHandle* handles, int* count, int capacity,
                                       const dtNavMeshQuery* query) const {
    *count = 0;
    if (m_PathCount == 0) return DT_RESULT_OK;
    int n = 0;
    dtResult r = query->buildStraightPath(m_Position, m_Target, m_Path, m_PathCount, positions, flags, handles, &n, capacity);
    if (n == 0) return DT_RESULT_OK;
    int skip = 0;
    while (skip < n && !(flags[skip] & DT_CORNER_OFFMESH) && distSq2(&positions[skip * 3], m_Position) <= 0.0001f) ++skip;
    int kept = n - skip;
    if (skip > 0) {
        std::memmove(positions, positions + skip * 3, sizeof(float) * 3 * kept);
        std::memmove(flags, flags + skip, kept);
        std::memmove(handles, handles + skip, sizeof(dtPolyHandle) * kept);
    }
    for (int i = 0; i < kept; ++i) {
        if (flags[i] & DT_CORNER_OFFMESH) {
            kept = i + 1;
            break;
        }
    }
    *count = kept;
    return DT_RESULT_OK | (r & DT_DETAIL_PARTIAL);
}

void dtAgentCorridor::refineCorridorVisibility(const float* point, const dtNavMeshQuery* query, const dtQueryFilter& filter) {
    if (m_PathCount == 0) return;
    dtPolyHandle visited[32];
    int nvisited = 0;
    float t, hit[3], normal[3];
    query->castRay(m_Path[0], m_Position, point, filter, &t, hit, normal, visited, &nvisited, 32);
    if (nvisited > 1 && t > 0.99f) m_PathCount = spliceStartShortcut(m_Path, m_PathCount, m_Capacity, visited, nvisited);
}

bool dtAgentCorridor::refineCorridorTopology(dtNavMeshQuery* query, const dtQueryFilter& filter) {
    if (m_PathCount < 3) return false;
    dtResult r = query->beginPathSearch(m_Path[0], m_Path[m_PathCount - 1], m_Position, m_Target, &filter);
    if (dtFailed(r)) return false;
    r = query->continuePathSearch(8, nullptr);
    if (!dtSucceeded(r)) return false;
    dtPolyHandle result[8];
    int n = 0;
    r = query->finishPathSearchPartial(m_Path, m_PathCount, result, &n, 8);
    if (dtFailed(r) || n == 0) return false;
    m_PathCount = spliceStartShortcut(m_Path, m_PathCount, m_Capacity, result, n);
    return true;
}

bool dtAgentCorridor::enterOffMeshLink(dtPolyHandle link, float* outStart, float* outEnd, const dtNavMeshQuery* query) {
    if (m_PathCount == 0) return false;
    dtPolyHandle previous = 0;
    if (m_Path[0] != link) {
        int k = -1;
        for (int i = 0; i < m_PathCount; ++i) {
            if (m_Path[i] == link) {
                k = i;
                break;
            }
        }
        if (k < 0 || k == m_PathCount - 1) return false;
        previous = m_Path[k - 1];
        if (dtFailed(query->mesh()->offMeshEndPoints(previous, link, outStart, outEnd))) return false;
        std::memmove(m_Path, m_Path + k + 1, sizeof(dtPolyHandle) * (m_PathCount - k - 1));
        m_PathCount -= k + 1;
    } else {
        if (dtFailed(query->mesh()->offMeshEndPoints(previous, link, outStart, outEnd))) return false;
    }
    copy(m_Position, outEnd);
    return true;
}

int dtAgentCorridor::spliceStartAfterMove(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount) {
    int furthestPath = -1, furthestVisited = -1;
    for (int i = count - 1; i >= 0 && furthestPath < 0; --i) {
        for (int j = 0; j < visitedCount; ++j) {
            if (path[i] == visited[j]) {
                furthestPath = i;
                furthestVisited = j;
                break;
            }
        }
    }
    if (furthestPath < 0) return count;
    const int req = visitedCount - furthestVisited;
    const int orig = furthestPath + 1 < count ? furthestPath + 1 : count;
    int size = count - orig;
    if (req + size > capacity) size = capacity - req;
    if (size < 0) size = 0;
    if (size) std::memmove(path + req, path + orig, sizeof(dtPolyHandle) * size);
    for (int i = 0; i < req && i < capacity; ++i) path[i] = visited[visitedCount - 1 - i];
    return (req < capacity ? req : capacity) + size;
}

int dtAgentCorridor::spliceEndAfterMove(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount) {
    int furthestPath = -1, furthestVisited = -1;
    for (int i = 0; i < count && furthestPath < 0; ++i) {
        for (int j = 0; j < visitedCount; ++j) {
            if (path[i] == visited[j]) {
                furthestPath = i;
                furthestVisited = j;
                break;
            }
        }
    }
    if (furthestPath < 0) return count;
    const int ppos = furthestPath + 1;
    const int vpos = furthestVisited + 1;
    int n = visitedCount - vpos;
    if (ppos + n > capacity) n = capacity - ppos;
    if (n > 0) std::memcpy(path + ppos, visited + vpos, sizeof(dtPolyHandle) * n);
    return ppos + (n > 0 ? n : 0);
}

int dtAgentCorridor::spliceStartShortcut(dtPolyHandle* path, int count, int capacity, const dtPolyHandle* visited, int visitedCount) {
    int furthestPath = -1, furthestVisited = -1;
    for (int i = count - 1; i >= 0 && furthestPath < 0; --i) {
        for (int j = 0; j < visitedCount; ++j) {
            if (path[i] == visited[j]) {
                furthestPath = i;
                furthestVisited = j;
                break;
            }
        }
    }
    if (furthestPath < 0 || furthestVisited <= 0) return count;
    const int req = furthestVisited;
    int size = count - furthestPath;
    if (size + req > capacity) size = capacity - req;
    if (size < 0) size = 0;
    if (size) std::memmove(path + req, path + furthestPath, sizeof(dtPolyHandle) * size);
    for (int i = 0; i < req; ++i) path[i] = visited[i];
    return req + size;
}

void dtWallCache::empty() {
    set(m_Centre, FLT_MAX, FLT_MAX, FLT_MAX);
    m_Count = 0;
}

void dtWallCache::insert(const float* start, const float* end, float d) {
    Segment* seg = nullptr;
    if (m_Count == 0) {
        seg = &m_Segments[0];
    } else if (d >= m_Segments[m_Count - 1].distSq) {
        if (m_Count >= kMaxSegments) return;
        seg = &m_Segments[m_Count];
    } else {
        int i = 0;
        while (i < m_Count && m_Segments[i].distSq < d) ++i;
        int tail = m_Count - i;
        if (i + tail >= kMaxSegments) tail = kMaxSegments - 1 - i;
        if (tail > 0) std::memmove(&m_Segments[i + 1], &m_Segments[i], sizeof(Segment) * tail);
        seg = &m_Segments[i];
    }
    copy(seg->start, start);
    copy(seg->end, end);
    seg->distSq = d;
    if (m_Count < kMaxSegments) ++m_Count;
}

void dtWallCache::rebuild(dtPolyHandle first, const float* centre, float range, dtNavMeshQuery* query, const dtQueryFilter& filter) {
    if (!first) {
        empty();
        return;
    }
    copy(m_Centre, centre);
    dtPolyHandle polys[16];
    int npolys = 0;
    query->gatherNearbyPolygons(first, centre, filter, polys, nullptr, &npolys, 16, range);
    m_Count = 0;
    const float rangeSq = range * range;
    for (int i = 0; i < npolys; ++i) {
        float segs[18 * 6];
        dtPolyHandle refs[18];
        int nsegs = 0;
        query->wallSegmentsOfPolygon(polys[i], filter, segs, refs, &nsegs, 18);
        for (int k = 0; k < nsegs; ++k) {
            if (refs[k] && query->passesFilter(refs[k], filter)) continue;
            const float* s = &segs[k * 6];
            float t;
            float d = pointSegmentDistSq2(centre, s, s + 3, t);
            if (d > rangeSq) continue;
            insert(s, s + 3, d);
        }
    }
}
