#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/NavMesh/Library/NavTypes.h"

struct dtMeshTile {
    uint32_t salt;
    uint32_t freeLink;
    dtTileHeader* header;
    dtPolygon* polygons;
    float* vertices;
    dtPolyLink* links;
    dtDetailRange* detailRanges;
    float* detailVertices;
    dtDetailTriangle* detailTriangles;
    dtBoundsNode* boundsNodes;
    dtStaticOffMeshLink* offMeshLinks;
    unsigned char* data;
    int32_t dataSize;
    int32_t flags;  // bit 0: the mesh owns the data
    dtMeshTile* next;
};

constexpr int32_t DT_TILE_OWNS_DATA = 1;

// One link entry kept outside the tile data (its portal bytes are unused).
struct dtRuntimeLinkEntry {
    dtPolyHandle target;
    int32_t next;
    uint8_t edge;
    uint8_t side;
};

struct dtRuntimeOffMeshLink {
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint8_t bidirectional;
    uint8_t side;
    uint32_t userValue;
    int32_t firstEntry;
    float snappedStart[3];
    float snappedEnd[3];
    uint32_t flags;
    int32_t area;
    int32_t next;
    uint8_t inUse;  // a record in the free pool names no link
};

struct dtTileRuntimeLinks {
    uint32_t polygonCount = 0;
    int32_t* firstEntry = nullptr;
    int32_t entryFree = -1;
    uint32_t entryCapacity = 0;
    dtRuntimeLinkEntry* entries = nullptr;
    int32_t recordFree = -1;
    uint32_t recordCapacity = 0;
    dtRuntimeOffMeshLink* records = nullptr;
    int32_t activeHead = -1;
};

// Receives up to 32 polygons of one tile per call.
class dtQueryCallback {
public:
    virtual ~dtQueryCallback() = default;
    virtual void handleBatch(const dtMeshTile* tile, const dtPolygon* const* polygons, const dtPolyHandle* handles, int count) = 0;
};

class dtNavMesh {
public:
    static dtNavMesh* create();
    static void destroy(dtNavMesh* mesh);

    dtResult setup(const dtMeshSetup& setup, int tileCapacity);
    dtResult loadTileSet(const unsigned char* blob, size_t size);
    dtResult reloadTileFromSet(const unsigned char* blob, size_t size, int slotIndex);
    dtResult insertTile(unsigned char* data, int size, int flags, dtPolyHandle wanted, dtPolyHandle* outHandle);
    dtResult detachTile(dtPolyHandle tileHandle, unsigned char** outData, int* outSize);

    dtPolyHandle tileHandle(const dtMeshTile* tile) const;
    dtMeshTile* tileAtIndex(int index) const { return &m_Tiles[index]; }
    const dtMeshTile* tileAtCell(int x, int y, int layer) const;
    int tilesAtCell(int x, int y, const dtMeshTile** out, int capacity) const;
    int neighbourTilesAtCell(int x, int y, int side, const dtMeshTile** out, int capacity) const;
    void cellOfPosition(const float* pos, int* outX, int* outY) const;
    const dtMeshTile* tileOfHandle(dtPolyHandle handle) const;
    dtResult tileAndPolygon(dtPolyHandle handle, const dtMeshTile** tile, const dtPolygon** polygon) const;
    void tileAndPolygonUnchecked(dtPolyHandle handle, const dtMeshTile** tile, const dtPolygon** polygon) const;
    bool isValidHandle(dtPolyHandle handle) const;
    dtResult visitPolygonsInBox(const float* centre, const float* halfExtents, dtQueryCallback& callback) const;
    void collectTilePolygons(const dtMeshTile* tile, const float* centre, const float* halfExtents, dtQueryCallback& callback) const;
    dtPolyHandle findNearestPolyInTile(const dtMeshTile* tile, const float* centre, const float* halfExtents, float* nearest) const;
    void closestPointInTile(const dtMeshTile* tile, const dtPolygon* polygon, const float* pos, float* out) const;

    // Runtime off-mesh links.
    dtPolyHandle addRuntimeOffMeshLink(const float* start, const float* end, uint32_t userValue, bool bidirectional, int area);
    void removeRuntimeOffMeshLink(dtPolyHandle handle);
    const dtRuntimeOffMeshLink* runtimeOffMeshLink(dtPolyHandle handle) const;
    void resetRuntimeOffMeshLinks();
    dtResult offMeshEndPoints(dtPolyHandle previous, dtPolyHandle link, float* outStart, float* outEnd) const;
    dtResult setOffMeshLinkUserValue(dtPolyHandle handle, uint32_t value);
    dtResult offMeshLinkUserValue(dtPolyHandle handle, uint32_t* out) const;
    dtResult setOffMeshLinkActive(dtPolyHandle handle, bool active);
    dtResult setOffMeshLinkCostOverride(dtPolyHandle handle, float cost);
    int staticOffMeshIndex(dtPolyHandle handle) const;
    dtPolyHandle staticOffMeshHandle(int slot, int linkIndex) const;
    bool isRuntimeLinkAttached(dtPolyHandle polygon, dtPolyHandle link) const;
    int changeStamp() const { return m_ChangeStamp; }

    // The runtime link store of a slot (its per-polygon lists and records).
    const dtTileRuntimeLinks& runtimeLinks(int slot) const { return m_RuntimeLinks[slot]; }
    // Runtime record of a handle, or null; the tile's slot through outSlot.
    const dtRuntimeOffMeshLink* runtimeRecord(dtPolyHandle handle, int* outSlot) const;
    // First runtime entry index of a ground polygon (-1 none), in the store of its slot.
    int32_t runtimeEntryHead(dtPolyHandle polygon) const;

    int tileCapacity() const { return m_TileCapacity; }
    int tilesInUse() const { return m_TilesInUse; }
    uint32_t saltBits() const { return m_SaltBits; }
    uint32_t tileBits() const { return m_TileBits; }
    uint32_t polyBits() const { return m_PolyBits; }
    const float* origin() const { return m_Origin; }
    float tileWidth() const { return m_TileWidth; }
    float tileHeight() const { return m_TileHeight; }

    dtPolyHandle encodeHandle(uint32_t salt, uint32_t tile, uint32_t poly) const {
        return (salt << (m_PolyBits + m_TileBits)) | (tile << m_PolyBits) | poly;
    }
    void decodeHandle(dtPolyHandle h, uint32_t& salt, uint32_t& tile, uint32_t& poly) const {
        salt = (h >> (m_PolyBits + m_TileBits)) & ((1u << m_SaltBits) - 1);
        tile = (h >> m_PolyBits) & ((1u << m_TileBits) - 1);
        poly = h & ((1u << m_PolyBits) - 1);
    }

    ~dtNavMesh();

private:
    dtNavMesh() = default;
    void releaseAll();
    uint32_t allocLink(dtMeshTile* tile);
    void freeLink(dtMeshTile* tile, uint32_t link);
    void linkInsideTile(dtMeshTile* tile);
    void anchorOffMeshLinks(dtMeshTile* tile);
    void connectBorderEdges(dtMeshTile* tile, dtMeshTile* target, int side);
    void connectOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    void removeLinksToTile(dtMeshTile* tile, dtMeshTile* target);
    int findTouchingPolygons(const float* va, const float* vb, const dtMeshTile* tile, int side,
                             dtPolyHandle* handles, float* intervals, int capacity) const;
    void resetRuntimeStore(int slot, int polygonCount);
    void clearRuntimeStore(int slot);
    void removeRuntimeEntriesWithSide(int slot, int side);
    int32_t takeRuntimeEntry(dtTileRuntimeLinks& store);
    int32_t takeRuntimeRecord(dtTileRuntimeLinks& store);
    void removeRuntimeEntriesTo(dtPolyHandle polygon, dtPolyHandle link);
    void bumpStamp();
    uint32_t bucketOf(int x, int y) const;

    dtTileRuntimeLinks* m_RuntimeLinks = nullptr;
    float m_Origin[3] = {};
    float m_TileWidth = 0, m_TileHeight = 0;
    int32_t m_TileCapacity = 0;
    int32_t m_LookupSize = 0, m_LookupMask = 0;
    int32_t m_TilesInUse = 0;
    dtMeshTile** m_Buckets = nullptr;
    dtMeshTile* m_FreeTiles = nullptr;
    dtMeshTile* m_Tiles = nullptr;
    uint32_t m_SaltBits = 0, m_TileBits = 0, m_PolyBits = 0;
    int32_t m_ChangeStamp = 1;
    int32_t m_MinTileX = 0x7FFFFFFF, m_MinTileY = 0x7FFFFFFF;
    int32_t m_MaxTileX = INT32_MIN, m_MaxTileY = INT32_MIN;
};

// The change stamp after one more change: it counts up and never becomes 0.
int32_t dtNextChangeStamp(int32_t stamp);

// Checks a tile datum's layout against its size: counts, array extents and
// every index it holds. The mesh refuses a tile that fails.
bool dtValidateTileData(const unsigned char* data, size_t size);
