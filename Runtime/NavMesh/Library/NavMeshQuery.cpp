#include "Runtime/NavMesh/Library/NavMeshQuery.h"

#include <cstring>
#include <new>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavServices.h"

using namespace dtmath;

namespace {

const float* VertexOf(const dtMeshTile* tile, const dtPolygon* poly, int i) { return &tile->vertices[poly->verts[i] * 3]; }

void GatherVerts(const dtMeshTile* tile, const dtPolygon* poly, float* out) {
    for (int i = 0; i < poly->vertexCount; ++i) copy(&out[i * 3], VertexOf(tile, poly, i));
}

class NearestQuery final : public dtQueryCallback {
public:
    NearestQuery(const dtNavMeshQuery* query, const dtQueryFilter& filter, const float* centre)
        : m_Query(query), m_Filter(filter), m_Centre(centre) {}
    void handleBatch(const dtMeshTile*, const dtPolygon* const* polygons, const dtPolyHandle* handles, int count) override {
        for (int i = 0; i < count; ++i) {
            if (!(polygons[i]->flags & m_Filter.passMask)) continue;
            float pt[3];
            if (dtFailed(m_Query->nearestPointOnPolygon(handles[i], m_Centre, pt))) continue;
            float d = distSq(pt, m_Centre);
            if (d < m_NearestDistSq) {
                m_NearestDistSq = d;
                m_Nearest = handles[i];
                copy(m_NearestPoint, pt);
            }
        }
    }
    const dtNavMeshQuery* m_Query;
    const dtQueryFilter& m_Filter;
    dtPolyHandle m_Nearest = 0;
    float m_NearestDistSq = FLT_MAX;
    const float* m_Centre;
    float m_NearestPoint[3] = {};
};

}  // namespace

dtNavMeshQuery* dtNavMeshQuery::create(const dtNavMesh* mesh, int maxNodes) {
    void* block = dtAlloc(sizeof(dtNavMeshQuery));
    if (!block) return nullptr;
    dtNavMeshQuery* query = new (block) dtNavMeshQuery();
    if (dtFailed(query->setup(mesh, maxNodes))) {
        destroy(query);
        return nullptr;
    }
    return query;
}

void dtNavMeshQuery::destroy(dtNavMeshQuery* query) { dtDelete(query); }

dtNavMeshQuery::~dtNavMeshQuery() { release(); }

void dtNavMeshQuery::release() {
    dtSearchNodePool::destroy(m_SmallPool);
    dtSearchNodePool::destroy(m_MainPool);
    dtOpenList::destroy(m_OpenList);
    m_SmallPool = m_MainPool = nullptr;
    m_OpenList = nullptr;
}

dtResult dtNavMeshQuery::setup(const dtNavMesh* mesh, int maxNodes) {
    release();
    m_Mesh = mesh;
    if (maxNodes < 0 || maxNodes > 65535) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    m_SmallPool = dtSearchNodePool::create(64, 32);
    if (!m_SmallPool) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
    if (maxNodes == 0) return DT_RESULT_OK;
    unsigned quarter = static_cast<unsigned>(maxNodes / 4);
    int hashSize = quarter ? static_cast<int>(nextPow2(quarter)) : 1;
    m_MainPool = dtSearchNodePool::create(maxNodes, hashSize);
    m_OpenList = dtOpenList::create(maxNodes);
    if (!m_MainPool || !m_OpenList) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
    return DT_RESULT_OK;
}

bool dtNavMeshQuery::passesFilter(dtPolyHandle handle, const dtQueryFilter& filter) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtSucceeded(m_Mesh->tileAndPolygon(handle, &tile, &poly))) return (poly->flags & filter.passMask) != 0;
    const dtRuntimeOffMeshLink* rec = m_Mesh->runtimeRecord(handle, nullptr);
    return rec && ((1u << (rec->area & 31)) & filter.passMask) != 0 && rec->firstEntry != -1;
}

float dtNavMeshQuery::costOf(dtPolyHandle handle, const dtQueryFilter& filter) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtSucceeded(m_Mesh->tileAndPolygon(handle, &tile, &poly))) {
        if (poly->type() == DT_POLY_OFFMESH) {
            int index = static_cast<int>(poly - tile->polygons) - tile->header->firstOffMeshPolygon;
            if (index >= 0 && index < tile->header->offMeshLinkCount && tile->offMeshLinks[index].costOverride != -1.0f)
                return tile->offMeshLinks[index].costOverride;
        }
        return filter.areaCosts[poly->area() & 31];
    }
    if (const dtRuntimeOffMeshLink* rec = m_Mesh->runtimeRecord(handle, nullptr))
        return rec->costOverride != -1.0f ? rec->costOverride : filter.areaCosts[rec->area & 31];
    return FLT_MAX;
}

dtResult dtNavMeshQuery::findNearestPoly(const float* centre, const float* halfExtents, const dtQueryFilter& filter,
                                         dtPolyHandle* outHandle, float* outNearest) const {
    NearestQuery query(this, filter, centre);
    m_Mesh->visitPolygonsInBox(centre, halfExtents, query);
    if (outHandle) *outHandle = query.m_Nearest;
    if (outNearest) copy(outNearest, query.m_NearestPoint);
    return DT_RESULT_OK;
}

dtResult dtNavMeshQuery::polygonHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* pos, float* outHeight) const {
    if (poly->type() == DT_POLY_OFFMESH) {
        const float* v0 = VertexOf(tile, poly, 0);
        const float* v1 = VertexOf(tile, poly, 1);
        float d0 = dist(pos, v0), d1 = dist(pos, v1);
        float u = (d0 + d1) > 0 ? d0 / (d0 + d1) : 0.0f;
        *outHeight = v0[1] + u * (v1[1] - v0[1]);
        return DT_RESULT_OK;
    }
    if (m_HeightQuery) return m_HeightQuery->heightAt(tile, poly, pos, outHeight);
    if (tile->header->flags & DT_TILE_HEIGHT_MESH) return DT_RESULT_FAILED;
    int index = static_cast<int>(poly - tile->polygons);
    if (index >= tile->header->detailRangeCount) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    const dtDetailRange& range = tile->detailRanges[index];
    if (range.triangleCount == 0) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    for (int t = 0; t < range.triangleCount; ++t) {
        const dtDetailTriangle& tri = tile->detailTriangles[range.firstTriangle + t];
        const float* v[3];
        for (int k = 0; k < 3; ++k) {
            if (tri.verts[k] < poly->vertexCount) v[k] = VertexOf(tile, poly, tri.verts[k]);
            else v[k] = &tile->detailVertices[(range.firstVertex + tri.verts[k] - poly->vertexCount) * 3];
        }
        float h;
        if (heightOnTriangle(pos, v[0], v[1], v[2], h)) {
            *outHeight = h;
            return DT_RESULT_OK;
        }
    }
    return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
}

dtResult dtNavMeshQuery::polygonHeight(dtPolyHandle handle, const float* pos, float* outHeight) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(m_Mesh->tileAndPolygon(handle, &tile, &poly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    return polygonHeight(tile, poly, pos, outHeight);
}

dtResult dtNavMeshQuery::closestOnPolygon(dtPolyHandle handle, const float* pos, float* out, bool withHeight) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(m_Mesh->tileAndPolygon(handle, &tile, &poly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (poly->type() == DT_POLY_OFFMESH) {
        const float* v0 = VertexOf(tile, poly, 0);
        const float* v1 = VertexOf(tile, poly, 1);
        copy(out, distSq(pos, v0) < distSq(pos, v1) ? v0 : v1);
        return DT_RESULT_OK;
    }
    float verts[DT_MAX_POLY_VERTS * 3];
    const int n = poly->vertexCount;
    GatherVerts(tile, poly, verts);
    if (pointInPolygon2(pos, verts, n)) {
        copy(out, pos);
    } else {
        float best = FLT_MAX, bestT = 0;
        int bestEdge = 0;
        for (int k = 0; k < n; ++k) {
            float t;
            float d = pointSegmentDistSq2(pos, &verts[k * 3], &verts[((k + 1) % n) * 3], t);
            if (d < best) {
                best = d;
                bestT = t;
                bestEdge = k;
            }
        }
        lerp(out, &verts[bestEdge * 3], &verts[((bestEdge + 1) % n) * 3], bestT);
    }
    if (!withHeight) return DT_RESULT_OK;
    float h;
    if (dtSucceeded(polygonHeight(tile, poly, out, &h))) {
        out[1] = h;
    } else if (tile->header->flags & DT_TILE_HEIGHT_MESH) {
        for (int i = 1; i + 1 < n; ++i) {
            if (heightOnTriangle(out, &verts[0], &verts[i * 3], &verts[(i + 1) * 3], h)) {
                out[1] = h;
                break;
            }
        }
    }
    return DT_RESULT_OK;
}

dtResult dtNavMeshQuery::nearestPointOnPolygon(dtPolyHandle handle, const float* pos, float* out) const {
    return closestOnPolygon(handle, pos, out, true);
}

dtResult dtNavMeshQuery::nearestPointOnPolygonEdge(dtPolyHandle handle, const float* pos, float* out) const {
    return closestOnPolygon(handle, pos, out, false);
}

dtResult dtNavMeshQuery::portalBetween(dtPolyHandle from, dtPolyHandle to, float* left, float* right, uint8_t* fromType,
                                       uint8_t* toType) const {
    int fromSlot = -1, toSlot = -1;
    const dtRuntimeOffMeshLink* fromRt = m_Mesh->runtimeRecord(from, &fromSlot);
    const dtRuntimeOffMeshLink* toRt = m_Mesh->runtimeRecord(to, &toSlot);
    const dtMeshTile *fromTile = nullptr, *toTile = nullptr;
    const dtPolygon *fromPoly = nullptr, *toPoly = nullptr;
    if (!fromRt && dtFailed(m_Mesh->tileAndPolygon(from, &fromTile, &fromPoly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (!toRt && dtFailed(m_Mesh->tileAndPolygon(to, &toTile, &toPoly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (fromType) *fromType = fromRt ? DT_POLY_OFFMESH : fromPoly->type();
    if (toType) *toType = toRt ? DT_POLY_OFFMESH : toPoly->type();

    if (fromRt || toRt) {
        if (fromRt && toRt) return DT_RESULT_FAILED;
        const dtRuntimeOffMeshLink* rec = fromRt ? fromRt : toRt;
        int32_t head;
        const dtTileRuntimeLinks* store;
        dtPolyHandle target;
        if (fromRt) {
            store = &m_Mesh->runtimeLinks(fromSlot);
            head = rec->firstEntry;
            target = to;
        } else {
            store = &m_Mesh->runtimeLinks(static_cast<int>(fromTile - m_Mesh->tileAtIndex(0)));
            head = m_Mesh->runtimeEntryHead(from);
            target = to;
        }
        for (int32_t e = head; e != -1; e = store->entries[e].next) {
            if (store->entries[e].target != target) continue;
            const float* p = store->entries[e].edge == 0 ? rec->start : rec->end;
            copy(left, p);
            copy(right, p);
            return DT_RESULT_OK;
        }
        return DT_RESULT_FAILED;
    }

    const dtPolyLink* link = nullptr;
    for (uint32_t i = fromPoly->firstLink; i != DT_NO_LINK; i = fromTile->links[i].next) {
        if (fromTile->links[i].target == to) {
            link = &fromTile->links[i];
            break;
        }
    }
    if (!link) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (fromPoly->type() == DT_POLY_OFFMESH) {
        const float* v = VertexOf(fromTile, fromPoly, link->edge & 1);
        copy(left, v);
        copy(right, v);
        return DT_RESULT_OK;
    }
    if (toPoly->type() == DT_POLY_OFFMESH) {
        for (uint32_t i = toPoly->firstLink; i != DT_NO_LINK; i = toTile->links[i].next) {
            if (toTile->links[i].target == from) {
                const float* v = VertexOf(toTile, toPoly, toTile->links[i].edge & 1);
                copy(left, v);
                copy(right, v);
                return DT_RESULT_OK;
            }
        }
        return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    }
    const float* v0 = VertexOf(fromTile, fromPoly, link->edge);
    const float* v1 = VertexOf(fromTile, fromPoly, (link->edge + 1) % fromPoly->vertexCount);
    if (link->side != 0xFF && (link->portalStart != 0 || link->portalEnd != 255)) {
        float s = link->portalStart / 255.0f, t = link->portalEnd / 255.0f;
        lerp(left, v0, v1, s > 0 ? s : 0.0f);
        lerp(right, v0, v1, t < 1 ? t : 1.0f);
    } else {
        copy(left, v0);
        copy(right, v1);
    }
    return DT_RESULT_OK;
}

void dtNavMeshQuery::clearSearch() {
    m_Status = 0;
    m_LastBest = nullptr;
    m_LastBestHeuristic = 0;
    m_StartHandle = m_EndHandle = 0;
    set(m_StartPos, 0, 0, 0);
    set(m_EndPos, 0, 0, 0);
    m_Filter = nullptr;
}

dtResult dtNavMeshQuery::beginPathSearch(dtPolyHandle start, dtPolyHandle end, const float* startPos, const float* endPos,
                                         const dtQueryFilter* filter) {
    clearSearch();
    m_Status = DT_RESULT_FAILED;
    m_StartHandle = start;
    m_EndHandle = end;
    copy(m_StartPos, startPos);
    copy(m_EndPos, endPos);
    m_Filter = filter;
    if (!start || !end || !m_Mesh->isValidHandle(start) || !m_Mesh->isValidHandle(end) || !filter)
        return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (!passesFilter(start, *filter)) return DT_RESULT_FAILED;
    if (start == end) {
        m_Status = DT_RESULT_OK;
        return DT_RESULT_OK;
    }
    if (!m_MainPool || !m_OpenList) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
    m_MainPool->resetPool();
    m_OpenList->emptyList();
    float closest[3];
    copy(closest, startPos);
    nearestPointOnPolygon(start, endPos, closest);
    float h = dist(endPos, closest) * 0.999f;
    dtSearchNode* node = m_MainPool->acquireNode(start);
    copy(node->position, startPos);
    node->cost = 0;
    node->total = h;
    node->parentAndState = dtSearchNode::kOpen;
    node->handle = start;
    m_OpenList->pushNode(node);
    m_Status = DT_RESULT_RUNNING;
    m_LastBest = node;
    m_LastBestHeuristic = h;
    return DT_RESULT_RUNNING;
}

void dtNavMeshQuery::expandNeighbour(dtSearchNode* best, dtPolyHandle parent, dtPolyHandle neighbour) {
    if (!neighbour || neighbour == parent || !passesFilter(neighbour, *m_Filter)) return;
    dtSearchNode* node = m_MainPool->acquireNode(neighbour);
    if (!node) {
        m_Status |= DT_DETAIL_NODES_EXHAUSTED;
        return;
    }
    const bool visited = node->isOpen() || node->isClosed();
    float position[3];
    if (visited) {
        copy(position, node->position);
    } else {
        float left[3], right[3];
        if (dtFailed(portalBetween(best->handle, neighbour, left, right, nullptr, nullptr))) return;
        float d[3];
        sub(d, right, left);
        float lsq = lenSq(d);
        if (lsq > 0.0001f) {
            float rel[3];
            sub(rel, best->position, left);
            float t = clamp(dot(rel, d) / lsq, 0.05f, 0.95f);
            mad(position, left, d, t);
        } else {
            copy(position, left);
        }
    }
    float cost = best->cost + dist(position, best->position) * costOf(best->handle, *m_Filter);
    float heuristic = 0;
    if (neighbour == m_EndHandle) {
        cost += dist(m_EndPos, position) * costOf(neighbour, *m_Filter);
    } else {
        float closest[3];
        if (dtSucceeded(nearestPointOnPolygon(neighbour, m_EndPos, closest))) {
            heuristic = dist(m_EndPos, closest) * 0.999f;
        } else if (const dtRuntimeOffMeshLink* rec = m_Mesh->runtimeRecord(neighbour, nullptr)) {
            float a = dist(m_EndPos, rec->start), b = dist(m_EndPos, rec->end);
            heuristic = a < b ? a : b;
        }
    }
    if (heuristic < m_LastBestHeuristic) {
        m_LastBestHeuristic = heuristic;
        m_LastBest = node;
    }
    if (visited && cost + heuristic >= node->total) return;
    copy(node->position, position);
    node->setParent(m_MainPool->nodeIndex(best) + 1);
    node->handle = neighbour;
    node->cost = cost;
    node->total = cost + heuristic;
    node->parentAndState &= ~dtSearchNode::kClosed;
    if (node->isOpen()) {
        m_OpenList->reposition(node);
    } else {
        node->parentAndState |= dtSearchNode::kOpen;
        m_OpenList->pushNode(node);
    }
}

dtResult dtNavMeshQuery::continuePathSearch(int maxIterations, int* outDone) {
    int done = 0;
    if (outDone) *outDone = 0;
    if (!dtRunning(m_Status)) return m_Status;
    if (!m_Mesh->isValidHandle(m_StartHandle) || !m_Mesh->isValidHandle(m_EndHandle)) {
        m_Status = DT_RESULT_FAILED;
        return DT_RESULT_FAILED;
    }
    while (done < maxIterations && !m_OpenList->isEmpty()) {
        dtSearchNode* best = m_OpenList->popBest();
        best->parentAndState = (best->parentAndState & ~dtSearchNode::kOpen) | dtSearchNode::kClosed;
        ++done;
        if (best->handle == m_EndHandle) {
            m_LastBest = best;
            m_Status = DT_RESULT_OK | (m_Status & DT_DETAIL_MASK);
            if (outDone) *outDone = done;
            return m_Status;
        }
        int rtSlot = -1;
        const dtRuntimeOffMeshLink* rec = m_Mesh->runtimeRecord(best->handle, &rtSlot);
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        if (!rec && dtFailed(m_Mesh->tileAndPolygon(best->handle, &tile, &poly))) {
            m_Status = DT_RESULT_FAILED;
            if (outDone) *outDone = done;
            return m_Status;
        }
        dtSearchNode* parentNode = m_MainPool->parentOf(best);
        dtPolyHandle parent = parentNode ? parentNode->handle : 0;
        if (parent) {
            if (!m_Mesh->tileOfHandle(parent) || !m_Mesh->tileOfHandle(parent)->header) {
                m_Status = DT_RESULT_FAILED;
                if (outDone) *outDone = done;
                return m_Status;
            }
            const dtMeshTile* pt;
            const dtPolygon* pp;
            if (!m_Mesh->runtimeRecord(parent, nullptr) && dtFailed(m_Mesh->tileAndPolygon(parent, &pt, &pp))) {
                m_Status = DT_RESULT_FAILED;
                if (outDone) *outDone = done;
                return m_Status;
            }
        }
        if (rec) {
            const dtTileRuntimeLinks& store = m_Mesh->runtimeLinks(rtSlot);
            for (int32_t e = rec->firstEntry; e != -1; e = store.entries[e].next) expandNeighbour(best, parent, store.entries[e].target);
        } else {
            const dtTileRuntimeLinks& store = m_Mesh->runtimeLinks(static_cast<int>(tile - m_Mesh->tileAtIndex(0)));
            for (int32_t e = m_Mesh->runtimeEntryHead(best->handle); e != -1; e = store.entries[e].next)
                expandNeighbour(best, parent, store.entries[e].target);
            for (uint32_t i = poly->firstLink; i != DT_NO_LINK; i = tile->links[i].next) expandNeighbour(best, parent, tile->links[i].target);
        }
    }
    if (m_OpenList->isEmpty()) m_Status = DT_RESULT_OK | (m_Status & DT_DETAIL_MASK);
    if (outDone) *outDone = done;
    return m_Status;
}

dtResult dtNavMeshQuery::finishPathSearch(dtPolyHandle* path, int* outCount, int capacity) {
    *outCount = 0;
    if (dtFailed(m_Status)) {
        clearSearch();
        return DT_RESULT_FAILED;
    }
    int n = 0;
    dtResult details = m_Status & DT_DETAIL_MASK;
    if (m_StartHandle == m_EndHandle) {
        if (capacity > 0) path[n++] = m_StartHandle;
        else details |= DT_DETAIL_BUFFER_FULL;
    } else if (m_LastBest) {
        if (m_LastBest->handle != m_EndHandle) details |= DT_DETAIL_PARTIAL;
        int length = 0;
        for (dtSearchNode* node = m_LastBest; node; node = m_MainPool->parentOf(node)) ++length;
        int skip = length > capacity ? length - capacity : 0;
        if (skip > 0) details |= DT_DETAIL_BUFFER_FULL;
        int writeCount = length - skip;
        int index = length - 1;
        for (dtSearchNode* node = m_LastBest; node; node = m_MainPool->parentOf(node), --index)
            if (index < writeCount) path[index] = node->handle;
        n = writeCount;
    }
    *outCount = n;
    clearSearch();
    return DT_RESULT_OK | details;
}

dtResult dtNavMeshQuery::finishPathSearchPartial(const dtPolyHandle* existing, int existingCount, dtPolyHandle* path, int* outCount,
                                                 int capacity) {
    *outCount = 0;
    if (existingCount == 0) return DT_RESULT_FAILED;
    if (dtFailed(m_Status)) {
        clearSearch();
        return DT_RESULT_FAILED;
    }
    dtResult details = m_Status & DT_DETAIL_MASK;
    int n = 0;
    if (m_StartHandle == m_EndHandle) {
        if (capacity > 0) path[n++] = m_StartHandle;
    } else {
        dtSearchNode* from = nullptr;
        for (int i = existingCount - 1; i >= 0 && !from; --i) from = m_MainPool->lookupNode(existing[i]);
        if (!from) return DT_RESULT_FAILED;
        int length = 0;
        for (dtSearchNode* node = from; node; node = m_MainPool->parentOf(node)) ++length;
        int writeCount = length > capacity ? capacity : length;
        if (length > capacity) details |= DT_DETAIL_BUFFER_FULL;
        int index = length - 1;
        for (dtSearchNode* node = from; node; node = m_MainPool->parentOf(node), --index)
            if (index < writeCount) path[index] = node->handle;
        n = writeCount;
    }
    *outCount = n;
    clearSearch();
    return DT_RESULT_OK | details;
}

dtResult dtNavMeshQuery::buildStraightPath(const float* startPos, const float* endPos, const dtPolyHandle* path, int pathCount,
                                           float* outPoints, uint8_t* outFlags, dtPolyHandle* outHandles, int* outCount,
                                           int capacity) const {
    *outCount = 0;
    if (!path || pathCount <= 0 || path[0] == 0 || capacity < 2) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    int count = 0;
    auto append = [&](const float* p, uint8_t flag, dtPolyHandle h) {
        copy(&outPoints[count * 3], p);
        if (outFlags) outFlags[count] = flag;
        if (outHandles) outHandles[count] = h;
        ++count;
    };
    append(startPos, DT_CORNER_START, path[0]);
    float apex[3], fLeft[3], fRight[3];
    copy(apex, startPos);
    copy(fLeft, startPos);
    copy(fRight, startPos);
    int leftIndex = 0, rightIndex = 0;
    dtPolyHandle leftHandle = path[0], rightHandle = path[0];
    uint8_t leftType = 0, rightType = 0;

    // Returns 1 when the path is complete (the caller returns the status in `status`).
    dtResult status = DT_RESULT_OK;
    auto addCorner = [&](const float* c, dtPolyHandle h, uint8_t type) -> bool {
        uint8_t flag = h == 0 ? DT_CORNER_END : (type == DT_POLY_OFFMESH ? DT_CORNER_OFFMESH : 0);
        if (count > 0 && samePoint(c, &outPoints[(count - 1) * 3])) {
            if (outFlags) outFlags[count - 1] = flag;
            if (outHandles) outHandles[count - 1] = h;
            return false;
        }
        append(c, flag, h);
        if (flag == DT_CORNER_END || count >= capacity) {
            status = count >= capacity ? (DT_RESULT_OK | DT_DETAIL_BUFFER_FULL) : DT_RESULT_OK;
            return true;
        }
        return false;
    };

    for (int i = 0; i < pathCount; ++i) {
        float left[3], right[3];
        uint8_t type = 0;
        if (i + 1 < pathCount) {
            uint8_t fromType;
            if (dtFailed(portalBetween(path[i], path[i + 1], left, right, &fromType, &type))) {
                float closest[3];
                if (dtFailed(nearestPointOnPolygonEdge(path[i], endPos, closest))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
                append(closest, 0, path[i]);
                *outCount = count;
                return DT_RESULT_OK | DT_DETAIL_PARTIAL | (count >= capacity ? DT_DETAIL_BUFFER_FULL : 0);
            }
            if (i == 0) {
                float t;
                if (pointSegmentDistSq2(apex, left, right, t) < 1.0000001e-6f) continue;
            }
        } else {
            copy(left, endPos);
            copy(right, endPos);
            type = 0;
        }
        const dtPolyHandle nextHandle = i + 1 < pathCount ? path[i + 1] : 0;

        if (area2(apex, fRight, right) <= 0.0f) {
            if (samePoint(apex, fRight) || area2(apex, fLeft, right) > 0.0f) {
                copy(fRight, right);
                rightHandle = nextHandle;
                rightType = type;
                rightIndex = i;
            } else {
                float corner[3];
                copy(corner, fLeft);
                if (addCorner(corner, leftHandle, leftType)) {
                    *outCount = count;
                    return status;
                }
                copy(apex, corner);
                copy(fLeft, corner);
                copy(fRight, corner);
                rightIndex = leftIndex;
                rightHandle = leftHandle;
                leftType = rightType = 0;
                i = leftIndex;
                continue;
            }
        }
        if (area2(apex, fLeft, left) >= 0.0f) {
            if (samePoint(apex, fLeft) || area2(apex, fRight, left) < 0.0f) {
                copy(fLeft, left);
                leftHandle = nextHandle;
                leftType = type;
                leftIndex = i;
            } else {
                float corner[3];
                copy(corner, fRight);
                if (addCorner(corner, rightHandle, rightType)) {
                    *outCount = count;
                    return status;
                }
                copy(apex, corner);
                copy(fLeft, corner);
                copy(fRight, corner);
                leftIndex = rightIndex;
                leftHandle = rightHandle;
                leftType = rightType = 0;
                i = rightIndex;
                continue;
            }
        }
    }
    if (count > 0 && samePoint(endPos, &outPoints[(count - 1) * 3])) --count;
    if (count < capacity) append(endPos, DT_CORNER_END, 0);
    *outCount = count;
    return DT_RESULT_OK | (count >= capacity ? DT_DETAIL_BUFFER_FULL : 0);
}
