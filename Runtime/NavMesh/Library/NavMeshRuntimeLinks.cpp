// The mesh's runtime off-mesh links, their per-slot stores and the change stamp.
#include <cstring>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/Library/NavServices.h"

using namespace dtmath;

namespace {

template <class T>
bool GrowPool(T*& items, uint32_t& capacity, int32_t& freeHead) {
    uint32_t old = capacity;
    uint32_t grown = old ? old * 2 : 4;
    T* fresh = static_cast<T*>(dtRealloc(items, sizeof(T) * grown));
    if (!fresh) return false;
    items = fresh;
    for (uint32_t i = old; i < grown; ++i) {
        std::memset(&items[i], 0, sizeof(T));
        items[i].next = i + 1 < grown ? static_cast<int32_t>(i + 1) : -1;
    }
    capacity = grown;
    freeHead = static_cast<int32_t>(old);
    return true;
}

template <class T>
void RechainPool(T* items, uint32_t capacity, int32_t& freeHead) {
    for (uint32_t i = 0; i < capacity; ++i) items[i].next = i + 1 < capacity ? static_cast<int32_t>(i + 1) : -1;
    freeHead = capacity ? 0 : -1;
}

void ReturnEntry(dtTileRuntimeLinks& store, int32_t index) {
    store.entries[index].next = store.entryFree;
    store.entryFree = index;
}

}  // namespace

int32_t dtNextChangeStamp(int32_t stamp) {
    int32_t next = static_cast<int32_t>(static_cast<uint32_t>(stamp) + 1u);
    return next == 0 ? 1 : next;
}

void dtNavMesh::bumpStamp() { m_ChangeStamp = dtNextChangeStamp(m_ChangeStamp); }

int32_t dtNavMesh::takeRuntimeEntry(dtTileRuntimeLinks& store) {
    if (store.entryFree == -1 && !GrowPool(store.entries, store.entryCapacity, store.entryFree)) return -1;
    int32_t index = store.entryFree;
    store.entryFree = store.entries[index].next;
    store.entries[index].next = 0;
    return index;
}

int32_t dtNavMesh::takeRuntimeRecord(dtTileRuntimeLinks& store) {
    if (store.recordFree == -1 && !GrowPool(store.records, store.recordCapacity, store.recordFree)) return -1;
    int32_t index = store.recordFree;
    store.recordFree = store.records[index].next;
    store.records[index].next = 0;
    return index;
}

void dtNavMesh::resetRuntimeStore(int slot, int polygonCount) {
    dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
    dtFree(store.firstEntry);
    store.firstEntry = polygonCount > 0 ? static_cast<int32_t*>(dtAlloc(sizeof(int32_t) * polygonCount)) : nullptr;
    store.polygonCount = store.firstEntry ? static_cast<uint32_t>(polygonCount) : 0;
    for (uint32_t i = 0; i < store.polygonCount; ++i) store.firstEntry[i] = -1;
    RechainPool(store.entries, store.entryCapacity, store.entryFree);
    RechainPool(store.records, store.recordCapacity, store.recordFree);
    for (uint32_t i = 0; i < store.recordCapacity; ++i) store.records[i].inUse = 0;
    store.activeHead = -1;
}

void dtNavMesh::clearRuntimeStore(int slot) {
    dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
    store.polygonCount = 0;
    dtFree(store.firstEntry);
    store.firstEntry = nullptr;
    for (uint32_t i = 0; i < store.recordCapacity; ++i) store.records[i].inUse = 0;
    store.activeHead = -1;
}

void dtNavMesh::removeRuntimeEntriesWithSide(int slot, int side) {
    dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
    for (uint32_t p = 0; p < store.polygonCount; ++p) {
        int32_t* prev = &store.firstEntry[p];
        while (*prev != -1) {
            int32_t index = *prev;
            if (store.entries[index].side == side) {
                *prev = store.entries[index].next;
                ReturnEntry(store, index);
            } else {
                prev = &store.entries[index].next;
            }
        }
    }
}

void dtNavMesh::removeRuntimeEntriesTo(dtPolyHandle polygon, dtPolyHandle link) {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(tileAndPolygon(polygon, &tile, &poly))) return;
    dtTileRuntimeLinks& store = m_RuntimeLinks[tile - m_Tiles];
    uint32_t index = static_cast<uint32_t>(poly - tile->polygons);
    if (index >= store.polygonCount) return;
    int32_t* prev = &store.firstEntry[index];
    while (*prev != -1) {
        int32_t e = *prev;
        if (store.entries[e].target == link) {
            *prev = store.entries[e].next;
            ReturnEntry(store, e);
        } else {
            prev = &store.entries[e].next;
        }
    }
}

const dtRuntimeOffMeshLink* dtNavMesh::runtimeRecord(dtPolyHandle handle, int* outSlot) const {
    const dtMeshTile* tile = tileOfHandle(handle);
    if (!tile || !tile->header) return nullptr;
    uint32_t salt, slot, poly;
    decodeHandle(handle, salt, slot, poly);
    if (poly < static_cast<uint32_t>(tile->header->polygonCount)) return nullptr;
    uint32_t record = poly - static_cast<uint32_t>(tile->header->polygonCount);
    const dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
    if (record >= store.recordCapacity || !store.records[record].inUse) return nullptr;
    if (outSlot) *outSlot = static_cast<int>(slot);
    return &store.records[record];
}

const dtRuntimeOffMeshLink* dtNavMesh::runtimeOffMeshLink(dtPolyHandle handle) const { return runtimeRecord(handle, nullptr); }

int32_t dtNavMesh::runtimeEntryHead(dtPolyHandle polygon) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(tileAndPolygon(polygon, &tile, &poly))) return -1;
    const dtTileRuntimeLinks& store = m_RuntimeLinks[tile - m_Tiles];
    uint32_t index = static_cast<uint32_t>(poly - tile->polygons);
    return index < store.polygonCount ? store.firstEntry[index] : -1;
}

dtPolyHandle dtNavMesh::addRuntimeOffMeshLink(const float* start, const float* end, uint32_t userValue, bool bidirectional,
                                               int area) {
    if (m_TilesInUse == 0) return 0;
    int cx, cy;
    cellOfPosition(start, &cx, &cy);
    dtMeshTile* startTile = const_cast<dtMeshTile*>(tileAtCell(cx, cy, 0));
    if (!startTile) return 0;
    const dtTileHeader* h = startTile->header;
    int code = (end[0] >= h->boundsMax[0] ? 1 : 0) | (end[2] >= h->boundsMax[2] ? 2 : 0) |
               (end[0] < h->boundsMin[0] ? 4 : 0) | (end[2] < h->boundsMin[2] ? 8 : 0);
    uint8_t side = 0xFF;
    switch (code) {
        case 1: side = 0; break;
        case 3: side = 1; break;
        case 2: side = 2; break;
        case 6: side = 3; break;
        case 4: side = 4; break;
        case 12: side = 5; break;
        case 8: side = 6; break;
        case 9: side = 7; break;
        default: side = 0xFF; break;
    }
    dtMeshTile* endTile = startTile;
    if (side != 0xFF) {
        endTile = nullptr;
        const dtMeshTile* found[32];
        int n = neighbourTilesAtCell(h->cellX, h->cellY, side, found, 32);
        for (int i = 0; i < n; ++i) {
            if (found[i]->header->layer == 0) {
                endTile = const_cast<dtMeshTile*>(found[i]);
                break;
            }
        }
        if (!endTile) return 0;
    }
    const float r = h->agentRadius, c = h->agentClimb;
    const float ext[3] = {r, c, r};
    float snapStart[3], snapEnd[3];
    dtPolyHandle startPoly = findNearestPolyInTile(startTile, start, ext, snapStart);
    dtPolyHandle endPoly = findNearestPolyInTile(endTile, end, ext, snapEnd);
    if (!startPoly || !endPoly) return 0;
    if (distSq2(snapStart, start) > r * r || std::fabs(snapStart[1] - start[1]) > c) return 0;
    if (distSq2(snapEnd, end) > r * r || std::fabs(snapEnd[1] - end[1]) > c) return 0;

    const int startSlot = static_cast<int>(startTile - m_Tiles);
    const int endSlot = static_cast<int>(endTile - m_Tiles);
    dtTileRuntimeLinks& store = m_RuntimeLinks[startSlot];
    dtTileRuntimeLinks& endStore = m_RuntimeLinks[endSlot];
    const uint32_t startIndex = startPoly & ((1u << m_PolyBits) - 1);
    const uint32_t endIndex = endPoly & ((1u << m_PolyBits) - 1);
    if (startIndex >= store.polygonCount || endIndex >= endStore.polygonCount) return 0;

    int32_t record = takeRuntimeRecord(store);
    if (record < 0) return 0;
    const uint64_t polyIndex = static_cast<uint64_t>(record) + static_cast<uint32_t>(h->polygonCount);
    // Everything is taken first, so a refused link leaves no entry behind.
    int32_t taken[3] = {-1, -1, -1};
    int32_t endEntry = -1;
    bool ok = polyIndex < (uint64_t(1) << m_PolyBits);
    for (int i = 0; ok && i < 3; ++i) ok = (taken[i] = takeRuntimeEntry(store)) >= 0;
    if (ok && bidirectional) ok = (endEntry = takeRuntimeEntry(endStore)) >= 0;
    if (!ok) {
        for (int32_t e : taken)
            if (e >= 0) ReturnEntry(store, e);
        store.records[record].next = store.recordFree;
        store.recordFree = record;
        return 0;
    }
    const dtPolyHandle handle = tileHandle(startTile) | static_cast<dtPolyHandle>(polyIndex);
    dtRuntimeOffMeshLink& rec = store.records[record];
    std::memset(&rec, 0, sizeof(rec));
    copy(rec.start, start);
    copy(rec.end, end);
    rec.radius = r;
    rec.costOverride = -1.0f;
    rec.bidirectional = bidirectional ? 1 : 0;
    rec.side = side;
    rec.userValue = userValue;
    rec.firstEntry = -1;
    copy(rec.snappedStart, snapStart);
    copy(rec.snappedEnd, snapEnd);
    rec.flags = 1u << (area & 31);
    rec.area = area;
    rec.inUse = 1;
    rec.next = store.activeHead;
    store.activeHead = record;

    auto fill = [](dtTileRuntimeLinks& s, int32_t e, dtPolyHandle target, uint8_t edge, uint8_t entrySide, int32_t& head) {
        s.entries[e].target = target;
        s.entries[e].edge = edge;
        s.entries[e].side = entrySide;
        s.entries[e].next = head;
        head = e;
    };
    fill(store, taken[0], startPoly, 0, 0, rec.firstEntry);
    fill(store, taken[1], endPoly, 1, 0, rec.firstEntry);
    fill(store, taken[2], handle, 0, 0xFF, store.firstEntry[startIndex]);
    // A link within one tile keeps its end entry out of the side-based clean-up of tile removal.
    if (bidirectional)
        fill(endStore, endEntry, handle, 1, side == 0xFF ? 0xFF : static_cast<uint8_t>((side + 4) & 7),
             endStore.firstEntry[endIndex]);
    bumpStamp();
    return handle;
}

void dtNavMesh::removeRuntimeOffMeshLink(dtPolyHandle handle) {
    int slot;
    const dtRuntimeOffMeshLink* found = runtimeRecord(handle, &slot);
    if (!found) return;
    dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
    int32_t record = static_cast<int32_t>(found - store.records);
    dtRuntimeOffMeshLink& rec = store.records[record];
    for (int32_t e = rec.firstEntry; e != -1; e = store.entries[e].next) removeRuntimeEntriesTo(store.entries[e].target, handle);
    for (int32_t e = rec.firstEntry; e != -1;) {
        int32_t next = store.entries[e].next;
        ReturnEntry(store, e);
        e = next;
    }
    rec.firstEntry = -1;
    int32_t* prev = &store.activeHead;
    while (*prev != -1 && *prev != record) prev = &store.records[*prev].next;
    if (*prev == record) *prev = rec.next;
    rec.inUse = 0;
    rec.next = store.recordFree;
    store.recordFree = record;
    bumpStamp();
}

void dtNavMesh::resetRuntimeOffMeshLinks() {
    for (int i = 0; i < m_TileCapacity; ++i) {
        dtTileRuntimeLinks& store = m_RuntimeLinks[i];
        RechainPool(store.entries, store.entryCapacity, store.entryFree);
        RechainPool(store.records, store.recordCapacity, store.recordFree);
        for (uint32_t r = 0; r < store.recordCapacity; ++r) store.records[r].inUse = 0;
        store.activeHead = -1;
        for (uint32_t p = 0; p < store.polygonCount; ++p) store.firstEntry[p] = -1;
    }
}

dtResult dtNavMesh::offMeshEndPoints(dtPolyHandle previous, dtPolyHandle link, float* outStart, float* outEnd) const {
    int slot;
    if (const dtRuntimeOffMeshLink* rec = runtimeRecord(link, &slot)) {
        const dtTileRuntimeLinks& store = m_RuntimeLinks[slot];
        for (int32_t e = rec->firstEntry; e != -1; e = store.entries[e].next) {
            if (store.entries[e].target != previous) continue;
            if (store.entries[e].edge == 0) {
                copy(outStart, rec->snappedStart);
                copy(outEnd, rec->snappedEnd);
                return DT_RESULT_OK;
            }
            if (store.entries[e].edge == 1) {
                copy(outStart, rec->snappedEnd);
                copy(outEnd, rec->snappedStart);
                return DT_RESULT_OK;
            }
            return DT_RESULT_FAILED;
        }
        return DT_RESULT_FAILED;
    }
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(tileAndPolygon(link, &tile, &poly)) || poly->type() != DT_POLY_OFFMESH) return DT_RESULT_FAILED;
    int first = 0, second = 1;
    for (uint32_t i = poly->firstLink; i != DT_NO_LINK; i = tile->links[i].next) {
        if (tile->links[i].edge == 0) {
            if (tile->links[i].target != previous) {
                first = 1;
                second = 0;
            }
            break;
        }
    }
    copy(outStart, &tile->vertices[poly->verts[first] * 3]);
    copy(outEnd, &tile->vertices[poly->verts[second] * 3]);
    return DT_RESULT_OK;
}

int dtNavMesh::staticOffMeshIndex(dtPolyHandle handle) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(tileAndPolygon(handle, &tile, &poly)) || poly->type() != DT_POLY_OFFMESH) return -1;
    int index = static_cast<int>(poly - tile->polygons) - tile->header->firstOffMeshPolygon;
    return index >= 0 && index < tile->header->offMeshLinkCount ? index : -1;
}

dtPolyHandle dtNavMesh::staticOffMeshHandle(int slot, int linkIndex) const {
    const dtMeshTile& tile = m_Tiles[slot];
    uint32_t first = tile.header ? static_cast<uint32_t>(tile.header->firstOffMeshPolygon) : 0;
    return encodeHandle(tile.salt, static_cast<uint32_t>(slot), static_cast<uint32_t>(linkIndex) + first);
}

dtResult dtNavMesh::setOffMeshLinkUserValue(dtPolyHandle handle, uint32_t value) {
    int index = staticOffMeshIndex(handle);
    if (index < 0) return DT_RESULT_FAILED;
    const dtMeshTile* tile = tileOfHandle(handle);
    tile->offMeshLinks[index].userValue = value;
    return DT_RESULT_OK;
}

dtResult dtNavMesh::offMeshLinkUserValue(dtPolyHandle handle, uint32_t* out) const {
    if (const dtRuntimeOffMeshLink* rec = runtimeRecord(handle, nullptr)) {
        *out = rec->userValue;
        return DT_RESULT_OK;
    }
    int index = staticOffMeshIndex(handle);
    if (index < 0) return DT_RESULT_FAILED;
    *out = tileOfHandle(handle)->offMeshLinks[index].userValue;
    return DT_RESULT_OK;
}

dtResult dtNavMesh::setOffMeshLinkActive(dtPolyHandle handle, bool active) {
    int index = staticOffMeshIndex(handle);
    if (index < 0) return DT_RESULT_FAILED;
    const dtMeshTile* tile;
    const dtPolygon* poly;
    tileAndPolygon(handle, &tile, &poly);
    const_cast<dtPolygon*>(poly)->flags = active ? 1u << (poly->areaAndType & 0x1F) : 0u;
    bumpStamp();
    return DT_RESULT_OK;
}

dtResult dtNavMesh::setOffMeshLinkCostOverride(dtPolyHandle handle, float cost) {
    int slot;
    if (const dtRuntimeOffMeshLink* rec = runtimeRecord(handle, &slot)) {
        const_cast<dtRuntimeOffMeshLink*>(rec)->costOverride = cost >= 0 ? cost : -1.0f;
        bumpStamp();
        return DT_RESULT_OK;
    }
    int index = staticOffMeshIndex(handle);
    if (index < 0) return DT_RESULT_FAILED;
    tileOfHandle(handle)->offMeshLinks[index].costOverride = cost >= 0 ? cost : -1.0f;
    bumpStamp();
    return DT_RESULT_OK;
}

bool dtNavMesh::isRuntimeLinkAttached(dtPolyHandle polygon, dtPolyHandle link) const {
    int slot;
    if (!runtimeRecord(link, &slot) || runtimeRecord(polygon, nullptr)) return true;
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtFailed(tileAndPolygon(polygon, &tile, &poly))) return false;
    const dtTileRuntimeLinks& store = m_RuntimeLinks[tile - m_Tiles];
    for (int32_t e = runtimeEntryHead(polygon); e != -1; e = store.entries[e].next)
        if (store.entries[e].target == link) return true;
    return false;
}
