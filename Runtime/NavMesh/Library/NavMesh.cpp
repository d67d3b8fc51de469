#include "Runtime/NavMesh/Library/NavMesh.h"

#include <cstring>
#include <new>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavServices.h"

using namespace dtmath;

namespace {

constexpr int kMaxTilesPerCell = 32;

int NeighbourX(int x, int side) {
    switch (side) {
        case 0: case 1: case 7: return x + 1;
        case 3: case 4: case 5: return x - 1;
        default: return x;
    }
}
int NeighbourY(int y, int side) {
    switch (side) {
        case 1: case 2: case 3: return y + 1;
        case 5: case 6: case 7: return y - 1;
        default: return y;
    }
}
int OppositeSide(int side) { return (side + 4) & 7; }

// The coordinate along a border edge and the one fixed by the border.
int SlabAxis(int side) { return (side == 0 || side == 4) ? 2 : 0; }
float BorderCoordinate(const float* v, int side) {
    if (side == 0 || side == 4) return v[0];
    if (side == 2 || side == 6) return v[2];
    return 0.0f;
}

struct SlabEnds {
    float minC, minY, maxC, maxY;
};
SlabEnds SlabOf(const float* va, const float* vb, int side) {
    int c = SlabAxis(side);
    SlabEnds s;
    if (va[c] < vb[c]) {
        s = {va[c], va[1], vb[c], vb[1]};
    } else {
        s = {vb[c], vb[1], va[c], va[1]};
    }
    return s;
}
float SlabHeight(const SlabEnds& s, float c) {
    if (s.maxC == s.minC) return s.minY;
    return s.minY + (c - s.minC) / (s.maxC - s.minC) * (s.maxY - s.minY);
}
bool SlabsOverlap(const SlabEnds& a, const SlabEnds& b, float climb) {
    const float pad = 0.01f;
    float lo = (a.minC > b.minC ? a.minC : b.minC) + pad;
    float hi = (a.maxC < b.maxC ? a.maxC : b.maxC) - pad;
    if (lo > hi) return false;
    float dlo = SlabHeight(b, lo) - SlabHeight(a, lo);
    float dhi = SlabHeight(b, hi) - SlabHeight(a, hi);
    float limit = (2.0f * climb) * (2.0f * climb);
    if ((dlo < 0) != (dhi < 0) && dlo != 0 && dhi != 0) return true;
    return dlo * dlo <= limit || dhi * dhi <= limit;
}

uint8_t PortalByte(float t) {
    if (t < 0) return 0;
    if (t > 1) return 255;
    return static_cast<uint8_t>(t * 255.0f);
}

const float* PolygonVertex(const dtMeshTile* tile, const dtPolygon* poly, int i) {
    return &tile->vertices[poly->verts[i] * 3];
}

class NearestInTile final : public dtQueryCallback {
public:
    NearestInTile(const dtNavMesh* mesh, const float* centre) : m_Mesh(mesh), m_Centre(centre) {}
    void handleBatch(const dtMeshTile* tile, const dtPolygon* const* polygons, const dtPolyHandle* handles, int count) override {
        for (int i = 0; i < count; ++i) {
            float pt[3];
            m_Mesh->closestPointInTile(tile, polygons[i], m_Centre, pt);
            float d = distSq(pt, m_Centre);
            if (d < m_NearestDistSq) {
                m_NearestDistSq = d;
                m_Nearest = handles[i];
                copy(m_NearestPoint, pt);
            }
        }
    }
    const dtNavMesh* m_Mesh;
    dtPolyHandle m_Nearest = 0;
    float m_NearestDistSq = FLT_MAX;
    const float* m_Centre;
    float m_NearestPoint[3] = {};
};

template <class T>
const T* ArrayAt(const unsigned char* data, size_t& offset, int64_t count) {
    const T* p = reinterpret_cast<const T*>(data + offset);
    offset += static_cast<size_t>(count) * sizeof(T);
    return p;
}

}  // namespace

bool dtValidateTileData(const unsigned char* data, size_t size) {
    if (!data || size < sizeof(dtTileHeader) || (reinterpret_cast<uintptr_t>(data) & 3) != 0) return false;
    const dtTileHeader* h = reinterpret_cast<const dtTileHeader*>(data);
    const int32_t counts[] = {h->vertexCount, h->polygonCount, h->linkCapacity, h->detailRangeCount,
                              h->detailVertexCount, h->detailTriangleCount, h->boundsNodeCount, h->offMeshLinkCount};
    const int64_t sizes[] = {12, 36, 12, 12, 12, 8, 16, 40};
    int64_t total = sizeof(dtTileHeader);
    for (int i = 0; i < 8; ++i) {
        if (counts[i] < 0) return false;
        total += static_cast<int64_t>(counts[i]) * sizes[i];
    }
    if (total > static_cast<int64_t>(size)) return false;
    const int64_t P = h->polygonCount, V = h->vertexCount;
    if (h->firstOffMeshPolygon < 0 || static_cast<int64_t>(h->firstOffMeshPolygon) + h->offMeshLinkCount > P) return false;
    // Ground polygons read their detail range by index.
    if (!(h->flags & DT_TILE_HEIGHT_MESH) && h->detailRangeCount < h->firstOffMeshPolygon) return false;

    size_t off = sizeof(dtTileHeader);
    ArrayAt<float>(data, off, V * 3);
    const dtPolygon* polys = ArrayAt<dtPolygon>(data, off, P);
    ArrayAt<dtPolyLink>(data, off, h->linkCapacity);
    const dtDetailRange* ranges = ArrayAt<dtDetailRange>(data, off, h->detailRangeCount);
    ArrayAt<float>(data, off, static_cast<int64_t>(h->detailVertexCount) * 3);
    const dtDetailTriangle* tris = ArrayAt<dtDetailTriangle>(data, off, h->detailTriangleCount);
    const dtBoundsNode* nodes = ArrayAt<dtBoundsNode>(data, off, h->boundsNodeCount);
    const dtStaticOffMeshLink* links = ArrayAt<dtStaticOffMeshLink>(data, off, h->offMeshLinkCount);

    for (int64_t i = 0; i < P; ++i) {
        const dtPolygon& p = polys[i];
        if (p.vertexCount > DT_MAX_POLY_VERTS) return false;
        for (int k = 0; k < p.vertexCount; ++k) {
            if (p.verts[k] >= V) return false;
            uint16_t code = p.neighbours[k];
            if (code & DT_BORDER_EDGE) {
                if ((code & 0x7FFF) > 7) return false;
            } else if (code > P) {
                return false;
            }
        }
    }
    for (int64_t i = 0; i < h->detailRangeCount; ++i) {
        const dtDetailRange& r = ranges[i];
        if (static_cast<int64_t>(r.firstVertex) + r.vertexCount > h->detailVertexCount) return false;
        if (static_cast<int64_t>(r.firstTriangle) + r.triangleCount > h->detailTriangleCount) return false;
        int polyVerts = i < P ? polys[i].vertexCount : 0;
        for (int t = 0; t < r.triangleCount; ++t) {
            const dtDetailTriangle& tri = tris[r.firstTriangle + t];
            for (int k = 0; k < 3; ++k)
                if (tri.verts[k] >= polyVerts + r.vertexCount) return false;
        }
    }
    for (int64_t i = 0; i < h->boundsNodeCount; ++i) {
        int32_t index = nodes[i].index;
        if (index >= 0 ? index >= P : i - static_cast<int64_t>(index) > h->boundsNodeCount) return false;
    }
    for (int64_t i = 0; i < h->offMeshLinkCount; ++i)
        if (links[i].polygon >= P || polys[links[i].polygon].vertexCount < 2) return false;
    return true;
}

dtNavMesh* dtNavMesh::create() {
    void* block = dtAlloc(sizeof(dtNavMesh));
    return block ? new (block) dtNavMesh() : nullptr;
}

void dtNavMesh::destroy(dtNavMesh* mesh) { dtDelete(mesh); }

dtNavMesh::~dtNavMesh() { releaseAll(); }

void dtNavMesh::releaseAll() {
    if (m_Tiles) {
        for (int i = 0; i < m_TileCapacity; ++i) {
            if ((m_Tiles[i].flags & DT_TILE_OWNS_DATA) && m_Tiles[i].data) dtFree(m_Tiles[i].data);
        }
    }
    if (m_RuntimeLinks) {
        for (int i = 0; i < m_TileCapacity; ++i) {
            dtFree(m_RuntimeLinks[i].firstEntry);
            dtFree(m_RuntimeLinks[i].entries);
            dtFree(m_RuntimeLinks[i].records);
        }
        dtFree(m_RuntimeLinks);
    }
    dtFree(m_Buckets);
    dtFree(m_Tiles);
    m_RuntimeLinks = nullptr;
    m_Buckets = nullptr;
    m_Tiles = nullptr;
    m_FreeTiles = nullptr;
    m_TileCapacity = 0;
    m_TilesInUse = 0;
}

dtResult dtNavMesh::setup(const dtMeshSetup& setup, int tileCapacity) {
    releaseAll();
    if (tileCapacity < 0) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    copy(m_Origin, setup.origin);
    m_TileWidth = setup.tileWidth;
    m_TileHeight = setup.tileHeight;
    m_TileCapacity = tileCapacity;
    unsigned quarter = static_cast<unsigned>(tileCapacity / 4);
    m_LookupSize = quarter == 0 ? 1 : static_cast<int>(nextPow2(quarter));
    m_LookupMask = m_LookupSize - 1;

    m_RuntimeLinks = static_cast<dtTileRuntimeLinks*>(dtAlloc(sizeof(dtTileRuntimeLinks) * (tileCapacity ? tileCapacity : 1)));
    m_Tiles = static_cast<dtMeshTile*>(dtAlloc(sizeof(dtMeshTile) * (tileCapacity ? tileCapacity : 1)));
    m_Buckets = static_cast<dtMeshTile**>(dtAlloc(sizeof(dtMeshTile*) * m_LookupSize));
    if (!m_RuntimeLinks || !m_Tiles || !m_Buckets) {
        dtFree(m_RuntimeLinks);
        dtFree(m_Tiles);
        dtFree(m_Buckets);
        m_RuntimeLinks = nullptr;
        m_Tiles = nullptr;
        m_Buckets = nullptr;
        m_TileCapacity = 0;
        return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
    }
    for (int i = 0; i < tileCapacity; ++i) new (&m_RuntimeLinks[i]) dtTileRuntimeLinks();
    std::memset(m_Tiles, 0, sizeof(dtMeshTile) * tileCapacity);
    std::memset(m_Buckets, 0, sizeof(dtMeshTile*) * m_LookupSize);
    m_FreeTiles = nullptr;
    for (int i = tileCapacity - 1; i >= 0; --i) {
        m_Tiles[i].salt = 1;
        m_Tiles[i].freeLink = DT_NO_LINK;
        m_Tiles[i].next = m_FreeTiles;
        m_FreeTiles = &m_Tiles[i];
    }
    m_TilesInUse = 0;

    m_TileBits = ilog2(nextPow2(static_cast<unsigned>(setup.maxTiles > 0 ? setup.maxTiles : 1)));
    if (m_TileBits < 1) m_TileBits = 1;
    m_PolyBits = ilog2(nextPow2(static_cast<unsigned>(setup.maxPolygons > 0 ? setup.maxPolygons : 1)));
    unsigned salt = 32u - m_TileBits - m_PolyBits;
    m_SaltBits = salt > 31u ? 31u : salt;
    if (m_SaltBits < 10) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    return DT_RESULT_OK;
}

dtResult dtNavMesh::loadTileSet(const unsigned char* blob, size_t size) {
    if (!blob || size < sizeof(dtTileSetHeader)) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    dtTileSetHeader header;
    std::memcpy(&header, blob, sizeof(header));
    if (header.magic != DT_TILE_SET_MAGIC) return DT_RESULT_FAILED | DT_DETAIL_BAD_MAGIC;
    if (header.version != DT_TILE_SET_VERSION) return DT_RESULT_FAILED | DT_DETAIL_BAD_VERSION;
    if (header.tileCount < 0) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (header.tileCount == 0) {
        m_TilesInUse = 0;
        return DT_RESULT_OK;
    }
    dtResult r = setup(header.setup, header.tileCount);
    if (dtFailed(r)) return r;
    size_t offset = sizeof(dtTileSetHeader);
    for (int i = 0; i < header.tileCount; ++i) {
        if (size - offset < 8) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
        uint32_t handle;
        int32_t dataSize;
        std::memcpy(&handle, blob + offset, 4);
        std::memcpy(&dataSize, blob + offset + 4, 4);
        offset += 8;
        if (dataSize < 0 || static_cast<size_t>(dataSize) > size - offset) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
        if (handle == 0 || dataSize == 0) {
            offset += dataSize;
            continue;
        }
        unsigned char* copyOf = static_cast<unsigned char*>(dtAlloc(dataSize));
        if (!copyOf) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
        std::memcpy(copyOf, blob + offset, dataSize);
        offset += dataSize;
        r = insertTile(copyOf, dataSize, DT_TILE_OWNS_DATA, handle, nullptr);
        if (dtFailed(r)) {
            dtFree(copyOf);
            return r;
        }
    }
    return DT_RESULT_OK;
}

dtResult dtNavMesh::reloadTileFromSet(const unsigned char* blob, size_t size, int slotIndex) {
    if (!blob || size < sizeof(dtTileSetHeader)) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    dtTileSetHeader header;
    std::memcpy(&header, blob, sizeof(header));
    if (header.magic != DT_TILE_SET_MAGIC) return DT_RESULT_FAILED | DT_DETAIL_BAD_MAGIC;
    if (header.version != DT_TILE_SET_VERSION) return DT_RESULT_FAILED | DT_DETAIL_BAD_VERSION;
    if (slotIndex < 0 || slotIndex >= header.tileCount || slotIndex >= m_TileCapacity) return DT_RESULT_FAILED;
    size_t offset = sizeof(dtTileSetHeader);
    uint32_t handle = 0;
    int32_t dataSize = 0;
    for (int i = 0; i <= slotIndex; ++i) {
        if (size - offset < 8) return DT_RESULT_FAILED;
        std::memcpy(&handle, blob + offset, 4);
        std::memcpy(&dataSize, blob + offset + 4, 4);
        offset += 8;
        if (dataSize < 0 || static_cast<size_t>(dataSize) > size - offset) return DT_RESULT_FAILED;
        if (i < slotIndex) offset += dataSize;
    }
    if (handle == 0 || dataSize == 0) return DT_RESULT_FAILED;
    // The record must hold this slot's tile, or the slot would lose its tile for another's.
    if (((handle >> m_PolyBits) & ((1u << m_TileBits) - 1)) != static_cast<uint32_t>(slotIndex)) return DT_RESULT_FAILED;
    dtMeshTile& current = m_Tiles[slotIndex];
    if (current.header) detachTile(tileHandle(&current), nullptr, nullptr);
    unsigned char* copyOf = static_cast<unsigned char*>(dtAlloc(dataSize));
    if (!copyOf) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
    std::memcpy(copyOf, blob + offset, dataSize);
    dtResult r = insertTile(copyOf, dataSize, DT_TILE_OWNS_DATA, handle, nullptr);
    if (dtFailed(r)) dtFree(copyOf);
    return r;
}

uint32_t dtNavMesh::bucketOf(int x, int y) const {
    uint32_t h = 0x8DA6B343u * static_cast<uint32_t>(x) + 0xD8163841u * static_cast<uint32_t>(y);
    return h & static_cast<uint32_t>(m_LookupMask);
}

dtResult dtNavMesh::insertTile(unsigned char* data, int size, int flags, dtPolyHandle wanted, dtPolyHandle* outHandle) {
    if (!data || size < static_cast<int>(sizeof(dtTileHeader))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    dtTileHeader* header = reinterpret_cast<dtTileHeader*>(data);
    if (header->magic != DT_TILE_MAGIC) return DT_RESULT_FAILED | DT_DETAIL_BAD_MAGIC;
    if (header->version != DT_TILE_VERSION) return DT_RESULT_FAILED | DT_DETAIL_BAD_VERSION;
    if (!m_Tiles) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
    if (!dtValidateTileData(data, static_cast<size_t>(size))) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (tileAtCell(header->cellX, header->cellY, header->layer)) return DT_RESULT_FAILED;
    if (static_cast<uint64_t>(header->polygonCount) > (uint64_t(1) << m_PolyBits)) return DT_RESULT_FAILED;

    dtMeshTile* tile = nullptr;
    if (wanted) {
        uint32_t slot = (wanted >> m_PolyBits) & ((1u << m_TileBits) - 1);
        if (slot >= static_cast<uint32_t>(m_TileCapacity)) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
        dtMeshTile* target = &m_Tiles[slot];
        dtMeshTile* prev = nullptr;
        dtMeshTile* it = m_FreeTiles;
        while (it && it != target) {
            prev = it;
            it = it->next;
        }
        if (!it) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
        if (prev) prev->next = it->next;
        else m_FreeTiles = it->next;
        tile = it;
        tile->salt = (wanted >> (m_PolyBits + m_TileBits)) & ((1u << m_SaltBits) - 1);
    } else {
        if (!m_FreeTiles) return DT_RESULT_FAILED | DT_DETAIL_NO_MEMORY;
        tile = m_FreeTiles;
        m_FreeTiles = tile->next;
    }
    uint32_t bucket = bucketOf(header->cellX, header->cellY);
    tile->next = m_Buckets[bucket];
    m_Buckets[bucket] = tile;

    size_t off = sizeof(dtTileHeader);
    tile->vertices = reinterpret_cast<float*>(data + off); off += header->vertexCount * 12u;
    tile->polygons = reinterpret_cast<dtPolygon*>(data + off); off += header->polygonCount * 36u;
    tile->links = reinterpret_cast<dtPolyLink*>(data + off); off += header->linkCapacity * 12u;
    tile->detailRanges = reinterpret_cast<dtDetailRange*>(data + off); off += header->detailRangeCount * 12u;
    tile->detailVertices = reinterpret_cast<float*>(data + off); off += header->detailVertexCount * 12u;
    tile->detailTriangles = reinterpret_cast<dtDetailTriangle*>(data + off); off += header->detailTriangleCount * 8u;
    tile->boundsNodes = header->boundsNodeCount ? reinterpret_cast<dtBoundsNode*>(data + off) : nullptr;
    off += header->boundsNodeCount * 16u;
    tile->offMeshLinks = reinterpret_cast<dtStaticOffMeshLink*>(data + off);
    tile->freeLink = header->linkCapacity > 0 ? 0 : DT_NO_LINK;
    for (int i = 0; i < header->linkCapacity; ++i) tile->links[i].next = i + 1;
    if (header->linkCapacity > 0) tile->links[header->linkCapacity - 1].next = DT_NO_LINK;
    tile->header = header;
    tile->data = data;
    tile->dataSize = size;
    tile->flags = flags;

    linkInsideTile(tile);
    anchorOffMeshLinks(tile);

    const dtMeshTile* found[kMaxTilesPerCell];
    int n = tilesAtCell(header->cellX, header->cellY, found, kMaxTilesPerCell);
    for (int i = 0; i < n; ++i) {
        dtMeshTile* other = const_cast<dtMeshTile*>(found[i]);
        if (other == tile) continue;
        connectBorderEdges(tile, other, -1);
        connectBorderEdges(other, tile, -1);
        connectOffMeshLinks(tile, other, -1);
        connectOffMeshLinks(other, tile, -1);
    }
    for (int s = 0; s < 8; ++s) {
        n = neighbourTilesAtCell(header->cellX, header->cellY, s, found, kMaxTilesPerCell);
        for (int i = 0; i < n; ++i) {
            dtMeshTile* other = const_cast<dtMeshTile*>(found[i]);
            connectBorderEdges(tile, other, s);
            connectBorderEdges(other, tile, OppositeSide(s));
            connectOffMeshLinks(tile, other, s);
            connectOffMeshLinks(other, tile, OppositeSide(s));
        }
    }
    if (outHandle) *outHandle = tileHandle(tile);
    resetRuntimeStore(static_cast<int>(tile - m_Tiles), header->polygonCount);
    ++m_TilesInUse;
    if (header->cellX < m_MinTileX) m_MinTileX = header->cellX;
    if (header->cellY < m_MinTileY) m_MinTileY = header->cellY;
    if (header->cellX > m_MaxTileX) m_MaxTileX = header->cellX;
    if (header->cellY > m_MaxTileY) m_MaxTileY = header->cellY;
    return DT_RESULT_OK;
}

uint32_t dtNavMesh::allocLink(dtMeshTile* tile) {
    uint32_t link = tile->freeLink;
    if (link == DT_NO_LINK) return DT_NO_LINK;
    tile->freeLink = tile->links[link].next;
    return link;
}

void dtNavMesh::freeLink(dtMeshTile* tile, uint32_t link) {
    tile->links[link].next = tile->freeLink;
    tile->freeLink = link;
}

void dtNavMesh::linkInsideTile(dtMeshTile* tile) {
    dtPolyHandle base = tileHandle(tile);
    for (int i = 0; i < tile->header->polygonCount; ++i) {
        dtPolygon& poly = tile->polygons[i];
        poly.firstLink = DT_NO_LINK;
        if (poly.type() == DT_POLY_OFFMESH) continue;
        for (int e = poly.vertexCount - 1; e >= 0; --e) {
            uint16_t code = poly.neighbours[e];
            if (code == 0 || (code & DT_BORDER_EDGE)) continue;
            uint32_t idx = allocLink(tile);
            if (idx == DT_NO_LINK) continue;
            dtPolyLink& link = tile->links[idx];
            link.target = base | static_cast<dtPolyHandle>(code - 1);
            link.edge = static_cast<uint8_t>(e);
            link.side = 0xFF;
            link.portalStart = link.portalEnd = 0;
            link.next = poly.firstLink;
            poly.firstLink = idx;
        }
    }
}

void dtNavMesh::anchorOffMeshLinks(dtMeshTile* tile) {
    dtPolyHandle base = tileHandle(tile);
    for (int i = 0; i < tile->header->offMeshLinkCount; ++i) {
        dtStaticOffMeshLink& con = tile->offMeshLinks[i];
        dtPolygon& linkPoly = tile->polygons[con.polygon];
        const float ext[3] = {con.radius, tile->header->agentClimb, con.radius};
        for (int end = 0; end < 2; ++end) {
            if (end == 1 && con.side != 0xFF) break;
            const float* p = end == 0 ? con.start : con.end;
            float nearest[3];
            dtPolyHandle ref = findNearestPolyInTile(tile, p, ext, nearest);
            if (!ref) continue;
            if (distSq2(nearest, p) > con.radius * con.radius) continue;
            copy(&tile->vertices[linkPoly.verts[end] * 3], nearest);
            uint32_t idx = allocLink(tile);
            if (idx == DT_NO_LINK) continue;
            dtPolyLink& link = tile->links[idx];
            link.target = ref;
            link.edge = static_cast<uint8_t>(end);
            link.side = 0xFF;
            link.portalStart = link.portalEnd = 0;
            link.next = linkPoly.firstLink;
            linkPoly.firstLink = idx;
            if (end == 0 || (con.flags & 1)) {
                uint32_t back = allocLink(tile);
                if (back == DT_NO_LINK) continue;
                dtPolygon& land = tile->polygons[ref & ((1u << m_PolyBits) - 1)];
                dtPolyLink& bl = tile->links[back];
                bl.target = base | con.polygon;
                bl.edge = 0xFF;
                bl.side = 0xFF;
                bl.portalStart = bl.portalEnd = 0;
                bl.next = land.firstLink;
                land.firstLink = back;
            }
        }
    }
}

int dtNavMesh::findTouchingPolygons(const float* va, const float* vb, const dtMeshTile* tile, int side,
                                    dtPolyHandle* handles, float* intervals, int capacity) const {
    if (!tile) return 0;
    SlabEnds a = SlabOf(va, vb, side);
    float climb = tile->header->agentClimb;
    uint16_t wantedCode = static_cast<uint16_t>(DT_BORDER_EDGE | (side & 0xFF));
    dtPolyHandle base = tileHandle(tile);
    int n = 0;
    for (int i = 0; i < tile->header->polygonCount; ++i) {
        const dtPolygon& poly = tile->polygons[i];
        for (int e = 0; e < poly.vertexCount; ++e) {
            if (poly.neighbours[e] != wantedCode) continue;
            const float* ua = PolygonVertex(tile, &poly, e);
            const float* ub = PolygonVertex(tile, &poly, (e + 1) % poly.vertexCount);
            if (std::fabs(BorderCoordinate(va, side) - BorderCoordinate(ua, side)) > 0.01f) continue;
            SlabEnds b = SlabOf(ua, ub, side);
            if (!SlabsOverlap(a, b, climb)) continue;
            if (n < capacity) {
                handles[n] = base | static_cast<dtPolyHandle>(i);
                intervals[n * 2] = a.minC > b.minC ? a.minC : b.minC;
                intervals[n * 2 + 1] = a.maxC < b.maxC ? a.maxC : b.maxC;
                ++n;
            }
            break;
        }
    }
    return n;
}

void dtNavMesh::connectBorderEdges(dtMeshTile* tile, dtMeshTile* target, int side) {
    if (!tile || !target) return;
    for (int i = 0; i < tile->header->polygonCount; ++i) {
        dtPolygon& poly = tile->polygons[i];
        for (int e = 0; e < poly.vertexCount; ++e) {
            uint16_t code = poly.neighbours[e];
            if (!(code & DT_BORDER_EDGE)) continue;
            int d = code & 0xFF;
            if (side != -1 && d != side) continue;
            const float* va = PolygonVertex(tile, &poly, e);
            const float* vb = PolygonVertex(tile, &poly, (e + 1) % poly.vertexCount);
            dtPolyHandle found[4];
            float intervals[8];
            int n = findTouchingPolygons(va, vb, target, OppositeSide(d), found, intervals, 4);
            int c = SlabAxis(d);
            for (int k = 0; k < n; ++k) {
                uint32_t idx = allocLink(tile);
                if (idx == DT_NO_LINK) break;
                dtPolyLink& link = tile->links[idx];
                link.target = found[k];
                link.edge = static_cast<uint8_t>(e);
                link.side = static_cast<uint8_t>(d);
                link.portalStart = 0;
                link.portalEnd = 255;
                if (d == 0 || d == 2 || d == 4 || d == 6) {
                    float span = vb[c] - va[c];
                    float t0 = span != 0 ? (intervals[k * 2] - va[c]) / span : 0.0f;
                    float t1 = span != 0 ? (intervals[k * 2 + 1] - va[c]) / span : 1.0f;
                    if (t0 > t1) std::swap(t0, t1);
                    link.portalStart = PortalByte(t0);
                    link.portalEnd = PortalByte(t1);
                }
                link.next = poly.firstLink;
                poly.firstLink = idx;
            }
        }
    }
}

void dtNavMesh::connectOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side) {
    // tile = A, target = B lying on side `side` of A: B's links pointing at A land in A.
    if (!tile || !target) return;
    uint8_t towards = static_cast<uint8_t>((side + 4) & 7);
    dtPolyHandle targetBase = tileHandle(target);
    for (int i = 0; i < target->header->offMeshLinkCount; ++i) {
        dtStaticOffMeshLink& con = target->offMeshLinks[i];
        if (con.side != towards) continue;
        dtPolygon& linkPoly = target->polygons[con.polygon];
        const float ext[3] = {con.radius, target->header->agentClimb, con.radius};
        float nearest[3];
        dtPolyHandle ref = findNearestPolyInTile(tile, con.end, ext, nearest);
        if (!ref) continue;
        if (distSq2(nearest, con.end) > con.radius * con.radius) continue;
        copy(&target->vertices[linkPoly.verts[1] * 3], nearest);
        uint32_t idx = allocLink(target);
        if (idx == DT_NO_LINK) continue;
        dtPolyLink& link = target->links[idx];
        link.target = ref;
        link.edge = 1;
        link.side = towards;
        link.portalStart = link.portalEnd = 0;
        link.next = linkPoly.firstLink;
        linkPoly.firstLink = idx;
        if (con.flags & 1) {
            uint32_t back = allocLink(tile);
            if (back == DT_NO_LINK) continue;
            dtPolygon& land = tile->polygons[ref & ((1u << m_PolyBits) - 1)];
            dtPolyLink& bl = tile->links[back];
            bl.target = targetBase | con.polygon;
            bl.edge = 0xFF;
            bl.side = static_cast<uint8_t>(side);
            bl.portalStart = bl.portalEnd = 0;
            bl.next = land.firstLink;
            land.firstLink = back;
        }
    }
}

void dtNavMesh::removeLinksToTile(dtMeshTile* tile, dtMeshTile* target) {
    uint32_t targetSlot = static_cast<uint32_t>(target - m_Tiles);
    for (int i = 0; i < tile->header->polygonCount; ++i) {
        dtPolygon& poly = tile->polygons[i];
        uint32_t* prevNext = &poly.firstLink;
        uint32_t j = poly.firstLink;
        while (j != DT_NO_LINK) {
            dtPolyLink& link = tile->links[j];
            uint32_t next = link.next;
            if (link.side != 0xFF && ((link.target >> m_PolyBits) & ((1u << m_TileBits) - 1)) == targetSlot) {
                *prevNext = next;
                freeLink(tile, j);
            } else {
                prevNext = &link.next;
            }
            j = next;
        }
    }
}

dtResult dtNavMesh::detachTile(dtPolyHandle handle, unsigned char** outData, int* outSize) {
    if (!handle || !m_Tiles) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    uint32_t salt, slot, poly;
    decodeHandle(handle, salt, slot, poly);
    if (slot >= static_cast<uint32_t>(m_TileCapacity)) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    dtMeshTile* tile = &m_Tiles[slot];
    if (tile->salt != salt || !tile->header) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;

    const int x = tile->header->cellX, y = tile->header->cellY;
    for (int s = 0; s < 8; ++s) {
        const dtMeshTile* found[kMaxTilesPerCell];
        int n = neighbourTilesAtCell(x, y, s, found, kMaxTilesPerCell);
        for (int i = 0; i < n; ++i) removeRuntimeEntriesWithSide(static_cast<int>(found[i] - m_Tiles), OppositeSide(s));
    }
    clearRuntimeStore(static_cast<int>(slot));

    uint32_t bucket = bucketOf(x, y);
    dtMeshTile* prev = nullptr;
    for (dtMeshTile* it = m_Buckets[bucket]; it; prev = it, it = it->next) {
        if (it == tile) {
            if (prev) prev->next = it->next;
            else m_Buckets[bucket] = it->next;
            break;
        }
    }
    const dtMeshTile* found[kMaxTilesPerCell];
    int n = tilesAtCell(x, y, found, kMaxTilesPerCell);
    for (int i = 0; i < n; ++i)
        if (found[i] != tile) removeLinksToTile(const_cast<dtMeshTile*>(found[i]), tile);
    for (int s = 0; s < 8; ++s) {
        n = neighbourTilesAtCell(x, y, s, found, kMaxTilesPerCell);
        for (int i = 0; i < n; ++i) removeLinksToTile(const_cast<dtMeshTile*>(found[i]), tile);
    }
    if (tile->flags & DT_TILE_OWNS_DATA) {
        dtFree(tile->data);
        if (outData) *outData = nullptr;
        if (outSize) *outSize = 0;
    } else {
        if (outData) *outData = tile->data;
        if (outSize) *outSize = tile->dataSize;
    }
    uint32_t nextSalt = (tile->salt + 1) & ((1u << m_SaltBits) - 1);
    std::memset(tile, 0, sizeof(dtMeshTile));
    tile->salt = nextSalt == 0 ? 1 : nextSalt;
    tile->freeLink = DT_NO_LINK;
    tile->next = m_FreeTiles;
    m_FreeTiles = tile;
    --m_TilesInUse;
    return DT_RESULT_OK;
}

dtPolyHandle dtNavMesh::tileHandle(const dtMeshTile* tile) const {
    if (!tile) return 0;
    return encodeHandle(tile->salt, static_cast<uint32_t>(tile - m_Tiles), 0);
}

const dtMeshTile* dtNavMesh::tileAtCell(int x, int y, int layer) const {
    if (!m_Buckets) return nullptr;
    for (const dtMeshTile* t = m_Buckets[bucketOf(x, y)]; t; t = t->next)
        if (t->header && t->header->cellX == x && t->header->cellY == y && t->header->layer == layer) return t;
    return nullptr;
}

int dtNavMesh::tilesAtCell(int x, int y, const dtMeshTile** out, int capacity) const {
    if (!m_Buckets) return 0;
    int n = 0;
    for (const dtMeshTile* t = m_Buckets[bucketOf(x, y)]; t; t = t->next) {
        if (t->header && t->header->cellX == x && t->header->cellY == y) {
            if (n < capacity) out[n] = t;
            ++n;
        }
    }
    return n < capacity ? n : capacity;
}

int dtNavMesh::neighbourTilesAtCell(int x, int y, int side, const dtMeshTile** out, int capacity) const {
    return tilesAtCell(NeighbourX(x, side), NeighbourY(y, side), out, capacity);
}

void dtNavMesh::cellOfPosition(const float* pos, int* outX, int* outY) const {
    float fx = clamp((pos[0] - m_Origin[0]) / m_TileWidth, -16777216.0f, 16777216.0f);
    float fy = clamp((pos[2] - m_Origin[2]) / m_TileHeight, -16777216.0f, 16777216.0f);
    if (fx != fx) fx = 0;
    if (fy != fy) fy = 0;
    *outX = static_cast<int>(std::floor(fx));
    *outY = static_cast<int>(std::floor(fy));
}

const dtMeshTile* dtNavMesh::tileOfHandle(dtPolyHandle handle) const {
    if (!handle || !m_Tiles) return nullptr;
    uint32_t salt, slot, poly;
    decodeHandle(handle, salt, slot, poly);
    if (slot >= static_cast<uint32_t>(m_TileCapacity)) return nullptr;
    const dtMeshTile* tile = &m_Tiles[slot];
    if (tile->salt != salt) return nullptr;
    return tile;
}

dtResult dtNavMesh::tileAndPolygon(dtPolyHandle handle, const dtMeshTile** outTile, const dtPolygon** outPoly) const {
    if (!handle) return DT_RESULT_FAILED;
    if (!m_Tiles) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    uint32_t salt, slot, poly;
    decodeHandle(handle, salt, slot, poly);
    if (slot >= static_cast<uint32_t>(m_TileCapacity)) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    const dtMeshTile* tile = &m_Tiles[slot];
    if (tile->salt != salt || !tile->header) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    if (poly >= static_cast<uint32_t>(tile->header->polygonCount)) return DT_RESULT_FAILED | DT_DETAIL_BAD_ARGUMENT;
    *outTile = tile;
    *outPoly = &tile->polygons[poly];
    return DT_RESULT_OK;
}

void dtNavMesh::tileAndPolygonUnchecked(dtPolyHandle handle, const dtMeshTile** outTile, const dtPolygon** outPoly) const {
    uint32_t salt, slot, poly;
    decodeHandle(handle, salt, slot, poly);
    *outTile = &m_Tiles[slot];
    *outPoly = &m_Tiles[slot].polygons[poly];
}

bool dtNavMesh::isValidHandle(dtPolyHandle handle) const {
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtSucceeded(tileAndPolygon(handle, &tile, &poly))) return true;
    return runtimeRecord(handle, nullptr) != nullptr;
}

dtResult dtNavMesh::visitPolygonsInBox(const float* centre, const float* halfExtents, dtQueryCallback& callback) const {
    if (!m_Tiles || m_TilesInUse == 0) return DT_RESULT_OK;
    float bmin[3], bmax[3];
    sub(bmin, centre, halfExtents);
    add(bmax, centre, halfExtents);
    int minX, minY, maxX, maxY;
    cellOfPosition(bmin, &minX, &minY);
    cellOfPosition(bmax, &maxX, &maxY);
    if (minX < m_MinTileX) minX = m_MinTileX;
    if (maxX > m_MaxTileX) maxX = m_MaxTileX;
    if (minY < m_MinTileY) minY = m_MinTileY;
    if (maxY > m_MaxTileY) maxY = m_MaxTileY;
    if (minY > maxY) return DT_RESULT_OK;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const dtMeshTile* found[kMaxTilesPerCell];
            int n = tilesAtCell(x, y, found, kMaxTilesPerCell);
            for (int i = 0; i < n; ++i) collectTilePolygons(found[i], centre, halfExtents, callback);
        }
    }
    return DT_RESULT_OK;
}

void dtNavMesh::collectTilePolygons(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                                    dtQueryCallback& callback) const {
    if (!tile || !tile->header) return;
    float bmin[3], bmax[3];
    sub(bmin, centre, halfExtents);
    add(bmax, centre, halfExtents);
    const dtPolygon* polys[32];
    dtPolyHandle handles[32];
    int n = 0;
    dtPolyHandle base = tileHandle(tile);
    auto collect = [&](int index) {
        if (n == 32) {
            callback.handleBatch(tile, polys, handles, n);
            n = 0;
        }
        polys[n] = &tile->polygons[index];
        handles[n] = base | static_cast<dtPolyHandle>(index);
        ++n;
    };
    const dtTileHeader* h = tile->header;
    if (tile->boundsNodes) {
        const float q = h->boundsQuantisation;
        uint16_t qmin[3], qmax[3];
        for (int k = 0; k < 3; ++k) {
            float lo = clamp(bmin[k], h->boundsMin[k], h->boundsMax[k]) - h->boundsMin[k];
            float hi = clamp(bmax[k], h->boundsMin[k], h->boundsMax[k]) - h->boundsMin[k];
            qmin[k] = static_cast<uint16_t>(static_cast<int>(q * lo) & 0xFFFE);
            qmax[k] = static_cast<uint16_t>(static_cast<int>(q * hi + 1) | 1);
        }
        int i = 0;
        while (i < h->boundsNodeCount) {
            const dtBoundsNode& node = tile->boundsNodes[i];
            bool overlap = node.bmin[0] <= qmax[0] && node.bmax[0] >= qmin[0] && node.bmin[1] <= qmax[1] &&
                           node.bmax[1] >= qmin[1] && node.bmin[2] <= qmax[2] && node.bmax[2] >= qmin[2];
            bool leaf = node.index >= 0;
            if (leaf && overlap) collect(node.index);
            if (overlap || leaf) ++i;
            else i += -node.index;
        }
    } else {
        for (int i = 0; i < h->polygonCount; ++i) {
            const dtPolygon& poly = tile->polygons[i];
            if (poly.type() == DT_POLY_OFFMESH || poly.vertexCount == 0) continue;
            float pmin[3], pmax[3];
            copy(pmin, PolygonVertex(tile, &poly, 0));
            copy(pmax, pmin);
            for (int k = 1; k < poly.vertexCount; ++k) {
                const float* v = PolygonVertex(tile, &poly, k);
                for (int a = 0; a < 3; ++a) {
                    if (v[a] < pmin[a]) pmin[a] = v[a];
                    if (v[a] > pmax[a]) pmax[a] = v[a];
                }
            }
            if (pmin[0] <= bmax[0] && pmax[0] >= bmin[0] && pmin[1] <= bmax[1] && pmax[1] >= bmin[1] &&
                pmin[2] <= bmax[2] && pmax[2] >= bmin[2])
                collect(i);
        }
    }
    if (n > 0) callback.handleBatch(tile, polys, handles, n);
}

dtPolyHandle dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* centre, const float* halfExtents,
                                              float* nearest) const {
    NearestInTile query(this, centre);
    collectTilePolygons(tile, centre, halfExtents, query);
    if (nearest && query.m_Nearest) copy(nearest, query.m_NearestPoint);
    return query.m_Nearest;
}

void dtNavMesh::closestPointInTile(const dtMeshTile* tile, const dtPolygon* poly, const float* pos, float* out) const {
    float best = FLT_MAX;
    copy(out, pos);
    if (tile->header->flags & DT_TILE_HEIGHT_MESH) {
        for (int i = 1; i + 1 < poly->vertexCount; ++i) {
            float pt[3];
            closestPointOnTriangle(pt, pos, PolygonVertex(tile, poly, 0), PolygonVertex(tile, poly, i),
                                   PolygonVertex(tile, poly, i + 1));
            float d = distSq(pt, pos);
            if (d < best) {
                best = d;
                copy(out, pt);
            }
        }
        return;
    }
    int index = static_cast<int>(poly - tile->polygons);
    if (index >= tile->header->detailRangeCount) return;
    const dtDetailRange& range = tile->detailRanges[index];
    for (int t = 0; t < range.triangleCount; ++t) {
        const dtDetailTriangle& tri = tile->detailTriangles[range.firstTriangle + t];
        const float* v[3];
        for (int k = 0; k < 3; ++k) {
            if (tri.verts[k] < poly->vertexCount) v[k] = PolygonVertex(tile, poly, tri.verts[k]);
            else v[k] = &tile->detailVertices[(range.firstVertex + tri.verts[k] - poly->vertexCount) * 3];
        }
        float pt[3];
        closestPointOnTriangle(pt, pos, v[0], v[1], v[2]);
        float d = distSq(pt, pos);
        if (d < best) {
            best = d;
            copy(out, pt);
        }
    }
}
