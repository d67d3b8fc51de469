#pragma once
#include <cfloat>
#include <cstdint>

// Status word: top byte the outcome, low 24 bits details that accumulate.
using dtResult = uint32_t;
constexpr dtResult DT_RESULT_FAILED = 0x80000000u;
constexpr dtResult DT_RESULT_OK = 0x40000000u;
constexpr dtResult DT_RESULT_RUNNING = 0x20000000u;
constexpr dtResult DT_DETAIL_BAD_MAGIC = 0x01;
constexpr dtResult DT_DETAIL_BAD_VERSION = 0x02;
constexpr dtResult DT_DETAIL_NO_MEMORY = 0x04;
constexpr dtResult DT_DETAIL_BAD_ARGUMENT = 0x08;
constexpr dtResult DT_DETAIL_BUFFER_FULL = 0x10;
constexpr dtResult DT_DETAIL_NODES_EXHAUSTED = 0x20;
constexpr dtResult DT_DETAIL_PARTIAL = 0x40;
constexpr dtResult DT_DETAIL_MASK = 0x00FFFFFFu;

inline bool dtFailed(dtResult r) { return static_cast<int32_t>(r) < 0; }
inline bool dtSucceeded(dtResult r) { return (r & DT_RESULT_OK) != 0; }
inline bool dtRunning(dtResult r) { return (r & DT_RESULT_RUNNING) != 0; }

using dtPolyHandle = uint32_t;

constexpr uint32_t DT_TILE_SET_MAGIC = 0x4D534554;  // "TESM"
constexpr uint32_t DT_TILE_SET_VERSION = 1;
constexpr uint32_t DT_TILE_MAGIC = 0x444E4156;  // "VAND"
constexpr uint32_t DT_TILE_VERSION = 13;
constexpr uint32_t DT_NO_LINK = 0xFFFFFFFFu;
constexpr uint16_t DT_BORDER_EDGE = 0x8000;
constexpr int DT_MAX_POLY_VERTS = 6;
constexpr uint8_t DT_POLY_GROUND = 0;
constexpr uint8_t DT_POLY_OFFMESH = 1;
constexpr uint8_t DT_CORNER_START = 1;
constexpr uint8_t DT_CORNER_END = 2;
constexpr uint8_t DT_CORNER_OFFMESH = 4;

struct dtMeshSetup {
    float origin[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolygons;
};
static_assert(sizeof(dtMeshSetup) == 28);

struct dtTileSetHeader {
    uint32_t magic;
    uint32_t version;
    int32_t tileCount;
    dtMeshSetup setup;
};
static_assert(sizeof(dtTileSetHeader) == 40);

struct dtTileHeader {
    uint32_t magic;
    uint32_t version;
    int32_t cellX;
    int32_t cellY;
    int32_t layer;
    uint32_t reserved;
    int32_t polygonCount;
    int32_t vertexCount;
    int32_t linkCapacity;
    int32_t detailRangeCount;
    int32_t detailVertexCount;
    int32_t detailTriangleCount;
    int32_t boundsNodeCount;
    int32_t offMeshLinkCount;
    int32_t firstOffMeshPolygon;
    uint32_t flags;
    float agentHeight;
    float agentRadius;
    float agentClimb;
    float boundsMin[3];
    float boundsMax[3];
    float boundsQuantisation;
};
static_assert(sizeof(dtTileHeader) == 104);

// Tile header flag: heights come from a height query over the fan, not from detail meshes.
constexpr uint32_t DT_TILE_HEIGHT_MESH = 1;

struct dtPolygon {
    uint32_t firstLink;
    uint16_t verts[DT_MAX_POLY_VERTS];
    uint16_t neighbours[DT_MAX_POLY_VERTS];
    uint32_t flags;
    uint8_t vertexCount;
    uint8_t areaAndType;
    uint8_t unused[2];

    uint8_t area() const { return areaAndType & 0x3F; }
    uint8_t type() const { return areaAndType >> 6; }
};
static_assert(sizeof(dtPolygon) == 36);

struct dtPolyLink {
    dtPolyHandle target;
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t portalStart;
    uint8_t portalEnd;
};
static_assert(sizeof(dtPolyLink) == 12);

struct dtDetailRange {
    uint32_t firstVertex;
    uint32_t firstTriangle;
    uint16_t vertexCount;
    uint16_t triangleCount;
};
static_assert(sizeof(dtDetailRange) == 12);

struct dtDetailTriangle {
    uint16_t verts[3];
    uint16_t edgeFlags;
};
static_assert(sizeof(dtDetailTriangle) == 8);

struct dtBoundsNode {
    uint16_t bmin[3];
    uint16_t bmax[3];
    int32_t index;
};
static_assert(sizeof(dtBoundsNode) == 16);

struct dtStaticOffMeshLink {
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t polygon;
    uint8_t flags;  // bit 0: both ways
    uint8_t side;
    uint32_t userValue;
};
static_assert(sizeof(dtStaticOffMeshLink) == 40);

struct dtQueryFilter {
    float areaCosts[32];
    uint32_t passMask;

    dtQueryFilter() : passMask(0xFFFFFFFFu) {
        for (float& c : areaCosts) c = 1.0f;
    }
};
