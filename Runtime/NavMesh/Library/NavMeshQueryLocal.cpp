// The local searches of the query: slides, ray casts, nearby polygons and walls.
#include <algorithm>
#include <cstring>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavMeshQuery.h"

using namespace dtmath;

namespace {

constexpr int kLocalQueueSize = 48;

const float* PolyVertex(const dtMeshTile* tile, const dtPolygon* poly, int i) { return &tile->vertices[poly->verts[i] * 3]; }

bool OverlapPolygons2(const float* a, int na, const float* b, int nb) {
    const float eps = 0.0001f;
    for (int pass = 0; pass < 2; ++pass) {
        const float* p = pass == 0 ? a : b;
        int np = pass == 0 ? na : nb;
        for (int i = 0, j = np - 1; i < np; j = i++) {
            float nx = p[i * 3 + 2] - p[j * 3 + 2];
            float nz = -(p[i * 3 + 0] - p[j * 3 + 0]);
            float amin = FLT_MAX, amax = -FLT_MAX, bmin = FLT_MAX, bmax = -FLT_MAX;
            for (int k = 0; k < na; ++k) {
                float d = nx * a[k * 3] + nz * a[k * 3 + 2];
                amin = std::min(amin, d);
                amax = std::max(amax, d);
            }
            for (int k = 0; k < nb; ++k) {
                float d = nx * b[k * 3] + nz * b[k * 3 + 2];
                bmin = std::min(bmin, d);
                bmax = std::max(bmax, d);
            }
            if (amin + eps > bmax || bmin + eps > amax) return false;
        }
    }
    return true;
}

}  // namespace

dtResult dtNavMeshQuery::slideAlongSurface(dtPolyHandle start, const float* startPos, const float* endPos, const dtQueryFilter& filter,
                                           float* outPos, dtPolyHandle* visited, int* visitedCount, int capacity) {
    *visitedCount = 0;
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (!start || dtFailed(m_Mesh->tileAndPolygon(start, &tile, &poly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (!(poly->flags & filter.passMask)) return DT_RESULT_FAILED;
    m_SmallPool->resetPool();
    dtSearchNode* startNode = m_SmallPool->acquireNode(start);
    startNode->parentAndState = dtSearchNode::kClosed;

    float centre[3];
    lerp(centre, startPos, endPos, 0.5f);
    const float half = dist(startPos, endPos) * 0.5f + 0.001f;
    const float radiusSq = half * half;

    dtSearchNode* queue[kLocalQueueSize];
    int head = 0, tail = 0;
    queue[tail++] = startNode;
    dtSearchNode* best = startNode;
    float bestPos[3];
    copy(bestPos, startPos);
    float bestDist = FLT_MAX;

    while (head < tail) {
        dtSearchNode* cur = queue[head++];
        const dtMeshTile* ct;
        const dtPolygon* cp;
        m_Mesh->tileAndPolygonUnchecked(cur->handle, &ct, &cp);
        const int n = cp->vertexCount;
        float verts[DT_MAX_POLY_VERTS * 3];
        for (int i = 0; i < n; ++i) copy(&verts[i * 3], PolyVertex(ct, cp, i));
        if (pointInPolygon2(endPos, verts, n)) {
            best = cur;
            copy(bestPos, endPos);
            break;
        }
        const dtPolyHandle base = m_Mesh->tileHandle(ct);
        for (int i = 0, j = n - 1; i < n; j = i++) {
            dtPolyHandle neighbours[8];
            int nn = 0;
            uint16_t code = cp->neighbours[j];
            if (code & DT_BORDER_EDGE) {
                for (uint32_t k = cp->firstLink; k != DT_NO_LINK && nn < 8; k = ct->links[k].next) {
                    const dtPolyLink& link = ct->links[k];
                    if (link.edge != j || !link.target) continue;
                    const dtMeshTile* nt;
                    const dtPolygon* np;
                    if (dtSucceeded(m_Mesh->tileAndPolygon(link.target, &nt, &np)) && (np->flags & filter.passMask))
                        neighbours[nn++] = link.target;
                }
            } else if (code) {
                dtPolyHandle h = base | static_cast<dtPolyHandle>(code - 1);
                const dtMeshTile* nt;
                const dtPolygon* np;
                if (dtSucceeded(m_Mesh->tileAndPolygon(h, &nt, &np)) && (np->flags & filter.passMask)) neighbours[nn++] = h;
            }
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float t;
            float d = pointSegmentDistSq2(endPos, vj, vi, t);
            if (d < bestDist) {
                bestDist = d;
                best = cur;
                lerp(bestPos, vj, vi, t);
            }
            if (nn == 0) continue;
            float tc;
            const float centreDist = pointSegmentDistSq2(centre, vj, vi, tc);
            for (int k = 0; k < nn; ++k) {
                dtSearchNode* node = m_SmallPool->acquireNode(neighbours[k]);
                if (!node || node->isClosed() || centreDist > radiusSq || tail >= kLocalQueueSize) continue;
                node->setParent(m_SmallPool->nodeIndex(cur) + 1);
                node->parentAndState |= dtSearchNode::kClosed;
                queue[tail++] = node;
            }
        }
    }
    copy(outPos, bestPos);
    int length = 0;
    for (dtSearchNode* node = best; node; node = m_SmallPool->parentOf(node)) ++length;
    int writeCount = length > capacity ? capacity : length;
    int index = length - 1;
    for (dtSearchNode* node = best; node; node = m_SmallPool->parentOf(node), --index)
        if (index < writeCount) visited[index] = node->handle;
    *visitedCount = writeCount;
    return DT_RESULT_OK | (length > capacity ? DT_DETAIL_BUFFER_FULL : 0);
}

dtResult dtNavMeshQuery::castRayWithCost(dtPolyHandle start, const float* startPos, const float* endPos, const dtQueryFilter& filter,
                                         float* outT, float* outNormal, uint32_t* outEndFlags, float* outCost,
                                         float* outHitHeight) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (!start || dtFailed(m_Mesh->tileAndPolygon(start, &tile, &poly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    const float dir[3] = {endPos[0] - startPos[0], 0.0f, endPos[2] - startPos[2]};
    const float lenSqr = dir[0] * dir[0] + dir[2] * dir[2];
    const float length = std::sqrt(lenSqr);
    float cost = 0, t = 0;
    uint32_t endFlags = 0;
    float edgeP[3] = {}, edgeQ[3] = {};
    bool haveEdge = false;
    dtPolyHandle cur = start;
    dtPolyHandle lastPassed = 0;
    for (int guard = 0; guard < 4096; ++guard) {
        m_Mesh->tileAndPolygonUnchecked(cur, &tile, &poly);
        if (!(poly->flags & filter.passMask)) {
            cost = FLT_MAX;
            endFlags = poly->flags;
            break;
        }
        lastPassed = cur;
        float tmax = 1.0f;
        dtPolyHandle next = 0;
        float travelled = length * (1.0f - t);
        const int n = poly->vertexCount;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const float* p = PolyVertex(tile, poly, j);
            const float* q = PolyVertex(tile, poly, i);
            const float pr[3] = {p[0] - startPos[0], 0, p[2] - startPos[2]};
            const float qr[3] = {q[0] - startPos[0], 0, q[2] - startPos[2]};
            const float sp = dir[0] * pr[2] - dir[2] * pr[0];
            const float sq = dir[0] * qr[2] - dir[2] * qr[0];
            const bool exits = (sp > 0.0001f && sq <= 0.0f) || (sp >= 0.0f && sq < -0.0001f);
            if (!exits || lenSqr <= 0.0f) continue;
            const float S = (sp * dot2(dir, qr) - sq * dot2(dir, pr)) / (sp - sq) / lenSqr;
            if (S < tmax || (S == tmax && next == 0)) {
                next = 0;
                for (uint32_t k = poly->firstLink; k != DT_NO_LINK; k = tile->links[k].next) {
                    if (tile->links[k].edge == j) {
                        next = tile->links[k].target;
                        break;
                    }
                }
                copy(edgeP, p);
                copy(edgeQ, q);
                haveEdge = true;
                travelled = length * (S - t);
                tmax = S;
            }
        }
        cost += travelled * filter.areaCosts[poly->area() & 31];
        if (tmax > 0.9999f) {
            t = 1.0f;
            endFlags = poly->flags;
            break;
        }
        t = tmax > 0 ? tmax : 0.0f;
        if (!next) {
            endFlags = 0;
            break;
        }
        cur = next;
    }
    if (outT) *outT = t;
    if (outNormal) {
        set(outNormal, 0, 0, 0);
        if (t != 1.0f && haveEdge) {
            float nx = edgeQ[2] - edgeP[2], nz = edgeP[0] - edgeQ[0];
            float l = std::sqrt(nx * nx + nz * nz);
            if (l > 0) set(outNormal, nx / l, 0, nz / l);
        }
    }
    if (outEndFlags) *outEndFlags = endFlags;
    if (outCost) *outCost = cost;
    if (outHitHeight) {
        float hit[3];
        lerp(hit, startPos, endPos, t);
        float h = hit[1];
        if (!lastPassed || dtFailed(polygonHeight(lastPassed, hit, &h))) h = hit[1];
        *outHitHeight = h;
    }
    return DT_RESULT_OK;
}

dtResult dtNavMeshQuery::castRay(dtPolyHandle start, const float* startPos, const float* endPos, const dtQueryFilter& filter,
                                 float* outT, float* outHitPos, float* outNormal, dtPolyHandle* path, int* pathCount,
                                 int capacity) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (pathCount) *pathCount = 0;
    if (!start || dtFailed(m_Mesh->tileAndPolygon(start, &tile, &poly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    float t = 0;
    float normal[3] = {0, 0, 0};
    float hitPos[3];
    copy(hitPos, endPos);
    int count = 0;
    dtResult status = DT_RESULT_OK;
    const float dir[3] = {endPos[0] - startPos[0], endPos[1] - startPos[1], endPos[2] - startPos[2]};
    dtPolyHandle cur = start;
    for (int guard = 0; guard < 4096 && cur; ++guard) {
        m_Mesh->tileAndPolygonUnchecked(cur, &tile, &poly);
        const int n = poly->vertexCount;
        float tmin = 0, tmax = 1;
        int entering = -1, leaving = -1;
        bool intersects = true;
        for (int i = 0, k = n - 1; i < n; k = i++) {
            const float* vk = PolyVertex(tile, poly, k);
            const float* vi = PolyVertex(tile, poly, i);
            const float e[3] = {vi[0] - vk[0], 0, vi[2] - vk[2]};
            const float d[3] = {startPos[0] - vk[0], 0, startPos[2] - vk[2]};
            const float den = dir[2] * e[0] - dir[0] * e[2];
            const float num = e[2] * d[0] - e[0] * d[2];
            if (std::fabs(den) < 1e-8f) {
                if (num < 0) {
                    intersects = false;
                    break;
                }
                continue;
            }
            const float tt = num / den;
            if (den < 0) {
                if (tt > tmin) {
                    tmin = tt;
                    entering = k;
                    if (tmin > tmax) {
                        intersects = false;
                        break;
                    }
                }
            } else {
                if (tt < tmax) {
                    tmax = tt;
                    leaving = k;
                    if (tmax < tmin) {
                        intersects = false;
                        break;
                    }
                }
            }
        }
        (void)entering;
        if (!intersects && leaving != -1) break;
        t = std::max(t, tmax);
        if (count < capacity) path[count++] = cur;
        else status |= DT_DETAIL_BUFFER_FULL;
        if (leaving == -1) {
            t = FLT_MAX;
            break;
        }
        const float* a = PolyVertex(tile, poly, leaving);
        const float* b = PolyVertex(tile, poly, (leaving + 1) % n);
        dtPolyHandle next = 0;
        for (uint32_t k = poly->firstLink; k != DT_NO_LINK; k = tile->links[k].next) {
            const dtPolyLink& link = tile->links[k];
            if (link.edge != leaving) continue;
            const dtMeshTile* nt;
            const dtPolygon* np;
            if (dtFailed(m_Mesh->tileAndPolygon(link.target, &nt, &np))) continue;
            if (np->type() == DT_POLY_OFFMESH || !(np->flags & filter.passMask)) continue;
            if (link.side == 0xFF || (link.portalStart == 0 && link.portalEnd == 255)) {
                next = link.target;
                break;
            }
            if (link.side == 0 || link.side == 4 || link.side == 2 || link.side == 6) {
                const int c = (link.side == 0 || link.side == 4) ? 2 : 0;
                float lo = a[c] + (b[c] - a[c]) * (link.portalStart / 255.0f);
                float hi = a[c] + (b[c] - a[c]) * (link.portalEnd / 255.0f);
                if (lo > hi) std::swap(lo, hi);
                const float hitC = startPos[c] + tmax * dir[c];
                if (hitC >= lo && hitC <= hi) {
                    next = link.target;
                    break;
                }
            }
        }
        if (!next) {
            float nx = b[2] - a[2], nz = -(b[0] - a[0]);
            float l = std::sqrt(nx * nx + nz * nz);
            if (l > 0) set(normal, nx / l, 0, nz / l);
            lerp(hitPos, startPos, endPos, t);
            const float ex = b[0] - a[0], ez = b[2] - a[2];
            const float elSq = ex * ex + ez * ez;
            const float proj = elSq > 0 ? ((hitPos[0] - a[0]) * ex + (hitPos[2] - a[2]) * ez) / elSq : 0.0f;
            hitPos[1] = a[1] + (b[1] - a[1]) * proj;
            break;
        }
        cur = next;
    }
    if (outT) *outT = t;
    if (outHitPos) copy(outHitPos, hitPos);
    if (outNormal) copy(outNormal, normal);
    if (pathCount) *pathCount = count;
    return status;
}

dtResult dtNavMeshQuery::gatherNearbyPolygons(dtPolyHandle start, const float* centre, const dtQueryFilter& filter,
                                              dtPolyHandle* outHandles, dtPolyHandle* outParents, int* outCount, int capacity,
                                              float radius) {
    *outCount = 0;
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (!start || dtFailed(m_Mesh->tileAndPolygon(start, &tile, &poly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    m_SmallPool->resetPool();
    dtSearchNode* startNode = m_SmallPool->acquireNode(start);
    startNode->parentAndState = dtSearchNode::kClosed;
    if (capacity <= 0) return DT_RESULT_OK | DT_DETAIL_BUFFER_FULL;
    dtResult status = DT_RESULT_OK;
    int count = 0;
    outHandles[count] = start;
    if (outParents) outParents[count] = 0;
    ++count;
    const float radiusSq = radius * radius;
    dtSearchNode* queue[kLocalQueueSize];
    int head = 0, tail = 0;
    queue[tail++] = startNode;
    while (head < tail) {
        dtSearchNode* cur = queue[head++];
        const dtMeshTile* ct;
        const dtPolygon* cp;
        m_Mesh->tileAndPolygonUnchecked(cur->handle, &ct, &cp);
        for (uint32_t k = cp->firstLink; k != DT_NO_LINK; k = ct->links[k].next) {
            const dtPolyHandle nref = ct->links[k].target;
            if (!nref) continue;
            dtSearchNode* node = m_SmallPool->acquireNode(nref);
            if (!node || node->isClosed()) continue;
            const dtMeshTile* nt;
            const dtPolygon* np;
            if (dtFailed(m_Mesh->tileAndPolygon(nref, &nt, &np))) continue;
            if (np->type() == DT_POLY_OFFMESH || !(np->flags & filter.passMask)) continue;
            float left[3], right[3];
            if (dtFailed(portalBetween(cur->handle, nref, left, right, nullptr, nullptr))) continue;
            float tseg;
            if (pointSegmentDistSq2(centre, left, right, tseg) > radiusSq) continue;
            node->setParent(m_SmallPool->nodeIndex(cur) + 1);
            node->parentAndState |= dtSearchNode::kClosed;

            float nverts[DT_MAX_POLY_VERTS * 3];
            for (int i = 0; i < np->vertexCount; ++i) copy(&nverts[i * 3], PolyVertex(nt, np, i));
            bool overlaps = false;
            for (int r = 0; r < count && !overlaps; ++r) {
                bool linked = false;
                for (uint32_t m = cp->firstLink; m != DT_NO_LINK; m = ct->links[m].next)
                    if (ct->links[m].target == outHandles[r]) linked = true;
                if (linked) continue;
                const dtMeshTile* rt;
                const dtPolygon* rp;
                m_Mesh->tileAndPolygonUnchecked(outHandles[r], &rt, &rp);
                float rverts[DT_MAX_POLY_VERTS * 3];
                for (int i = 0; i < rp->vertexCount; ++i) copy(&rverts[i * 3], PolyVertex(rt, rp, i));
                overlaps = OverlapPolygons2(nverts, np->vertexCount, rverts, rp->vertexCount);
            }
            if (overlaps) continue;
            if (count < capacity) {
                outHandles[count] = nref;
                if (outParents) outParents[count] = cur->handle;
                ++count;
            } else {
                status |= DT_DETAIL_BUFFER_FULL;
            }
            if (tail < kLocalQueueSize) queue[tail++] = node;
        }
    }
    *outCount = count;
    return status;
}

dtResult dtNavMeshQuery::wallSegmentsOfPolygon(dtPolyHandle handle, const dtQueryFilter& filter, float* segments,
                                               dtPolyHandle* neighbours, int* outCount, int capacity) const {
    *outCount = 0;
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(m_Mesh->tileAndPolygon(handle, &tile, &poly))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    dtResult status = DT_RESULT_OK;
    int count = 0;
    auto emit = [&](const float* a, const float* b, float t0, float t1, dtPolyHandle target) {
        if (count >= capacity) {
            status |= DT_DETAIL_BUFFER_FULL;
            return;
        }
        lerp(&segments[count * 6], a, b, t0);
        lerp(&segments[count * 6 + 3], a, b, t1);
        if (neighbours) neighbours[count] = target;
        ++count;
    };
    const dtPolyHandle base = m_Mesh->tileHandle(tile);
    const int n = poly->vertexCount;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float* a = PolyVertex(tile, poly, j);
        const float* b = PolyVertex(tile, poly, i);
        const uint16_t code = poly->neighbours[j];
        if (code & DT_BORDER_EDGE) {
            struct Interval {
                int start, end;
                dtPolyHandle target;
            };
            Interval ints[18];
            int ni = 0;
            for (uint32_t k = poly->firstLink; k != DT_NO_LINK; k = tile->links[k].next) {
                const dtPolyLink& link = tile->links[k];
                if (link.edge != j || !link.target) continue;
                const dtMeshTile* nt;
                const dtPolygon* np;
                if (dtFailed(m_Mesh->tileAndPolygon(link.target, &nt, &np)) || !(np->flags & filter.passMask)) continue;
                if (ni >= 16) continue;
                Interval v{link.portalStart, link.portalEnd, link.target};
                int at = ni;
                while (at > 0 && ints[at - 1].start > v.start) {
                    ints[at] = ints[at - 1];
                    --at;
                }
                ints[at] = v;
                ++ni;
            }
            // Sentinels close the walk at both ends of the edge.
            for (int k = ni; k > 0; --k) ints[k] = ints[k - 1];
            ints[0] = {-1, 0, 0};
            ++ni;
            ints[ni++] = {255, 256, 0};
            for (int k = 0; k < ni; ++k) {
                if (neighbours && ints[k].target) emit(a, b, ints[k].start / 255.0f, ints[k].end / 255.0f, ints[k].target);
                if (k + 1 < ni && ints[k].end < ints[k + 1].start)
                    emit(a, b, ints[k].end / 255.0f, ints[k + 1].start / 255.0f, 0);
            }
        } else {
            dtPolyHandle target = code ? (base | static_cast<dtPolyHandle>(code - 1)) : 0;
            if (neighbours) {
                emit(a, b, 0, 1, target);
            } else {
                const dtMeshTile* nt;
                const dtPolygon* np;
                bool passes = target && dtSucceeded(m_Mesh->tileAndPolygon(target, &nt, &np)) && (np->flags & filter.passMask);
                if (!passes) emit(a, b, 0, 1, 0);
            }
        }
    }
    *outCount = count;
    return status;
}
