#pragma once
// The occlusion kit: a baked database of cells (boxes of space), the portals
// that join them and the static objects with the cells they overlap; a query
// that finds the cells a camera sees through open portals and the static
// objects in them; a box test against the last query; a shadow-caster culler.
//
// Database bytes come from level files and bundles: the loader checks every
// count and index against the bytes before anything reads them.
//
// Format (little-endian):
//   "OCDB", version (u32; 2 current, 1 an old format no longer read),
//   cell count, portal count, object count, cell reference count (u32 each),
//   cells: minimum and maximum corners (6 floats each),
//   portals: user ID, cell a, cell b (u32), box (6 floats),
//   objects: user ID (u32), box (6 floats), first cell reference, reference
//            count (u32); an object with no reference lies in no cell and is
//            always potentially visible,
//   cell references: a cell index (u32) each.
// Main thread only; a query works in the buffer it is given.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace occlusion {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Box {
    Vec3 min, max;
};

// Inside where a x + b y + c z + d >= 0.
struct Plane {
    float a = 0, b = 0, c = 0, d = 0;
};

enum LoadStatus : int { kLoaded = 0, kOldFormat = 1, kInvalid = 2 };

// Query answers; 0 is success.
enum ErrorCode : int {
    kOk = 0,
    kErrorNoDatabase = 1,
    kErrorWorkBufferTooSmall = 2,
    kErrorOutputTooSmall = 3,
    kErrorBadCamera = 4,
    kErrorOutsideData = 5,  // the camera stands in no cell
};

// Query flags.
enum : uint32_t {
    kQueryIgnorePortals = 1u << 0,  // every portal counts as open
    kQueryFrustumTest = 1u << 1,    // objects also pass the camera's planes
};

constexpr uint32_t kDatabaseVersion = 2;
constexpr int kMaxExtraPlanes = 4;

class Database {
public:
    // The loaded database (a private copy of the bytes) or null; status says why.
    static Database* Load(const uint8_t* bytes, size_t size, LoadStatus* status);
    static void Release(Database* database);

    size_t GetSize() const { return m_Bytes.size(); }
    const uint8_t* GetBytes() const { return m_Bytes.data(); }

    int GetCellCount() const { return int(m_Cells.size()); }
    int GetObjectCount() const { return int(m_Objects.size()); }
    int GetPortalCount() const { return int(m_Portals.size()); }
    uint32_t GetObjectUserID(int object) const { return m_Objects[size_t(object)].userID; }
    // Portal user IDs follow the object user IDs.
    uint32_t GetPortalUserID(int portal) const { return m_Portals[size_t(portal)].userID; }
    // Bytes of the portal-state bit buffer: one bit per portal, 1 = open.
    size_t GetPortalStateSize() const { return (m_Portals.size() + 7) / 8; }

    struct Portal {
        uint32_t userID = 0;
        uint32_t cells[2] = {0, 0};
        Box box;
    };
    struct Object {
        uint32_t userID = 0;
        Box box;
        uint32_t firstReference = 0;
        uint32_t referenceCount = 0;
    };
    const std::vector<Box>& Cells() const { return m_Cells; }
    const std::vector<Portal>& Portals() const { return m_Portals; }
    const std::vector<Object>& Objects() const { return m_Objects; }
    const std::vector<uint32_t>& References() const { return m_References; }

private:
    Database() = default;
    std::vector<uint8_t> m_Bytes;
    std::vector<Box> m_Cells;
    std::vector<Portal> m_Portals;
    std::vector<Object> m_Objects;
    std::vector<uint32_t> m_References;
};

// A view: its world-to-clip matrix (16 floats, column order, clip space
// -w..w on every axis), its position and planes beyond the frustum's six.
struct Camera {
    float worldToClip[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Vec3 position;
    Plane extraPlanes[kMaxExtraPlanes];
    int extraPlaneCount = 0;
};

// The work buffer needed for a database.
size_t QueryWorkBufferSize(const Database& database);

class Query {
public:
    Query(const Database* database, void* workBuffer, size_t workBufferSize);

    // The portal-state bits (GetPortalStateSize bytes; not owned). Without
    // them every portal is open.
    void SetPortalStates(const uint8_t* states) { m_PortalStates = states; }

    // Writes the database indices of the visible static objects, in database
    // order, and their count. Answers an ErrorCode; on failure nothing is
    // visible and the box test passes everything.
    int QueryPortalVisibility(const Camera& camera, uint32_t flags, int* visibleObjects, int capacity,
                              int* visibleCount);

    // A box against the last successful query: inside the camera's planes
    // and overlapping a visible cell, or in no cell at all.
    bool IsBoxVisible(const Vec3& min, const Vec3& max) const;

    bool HasVisibility() const { return m_Valid; }
    bool IsCellVisible(int cell) const;
    const Database* GetDatabase() const { return m_Database; }

private:
    bool PortalOpen(int portal, uint32_t flags) const;

    const Database* m_Database;
    uint8_t* m_CellVisible = nullptr;  // in the work buffer
    size_t m_WorkSize = 0;
    const uint8_t* m_PortalStates = nullptr;
    Plane m_Planes[6 + kMaxExtraPlanes];
    int m_PlaneCount = 0;
    bool m_Valid = false;
};

// Shadow casters of one light seen by one camera: a caster is kept when the
// box it sweeps along the light direction reaches a cell the camera sees
// (or it lies in no cell); camera-visible dynamic boxes are always kept.
class ShadowCasterCuller {
public:
    // Placed in the caller's block (16-byte aligned, at least
    // sizeof(ShadowCasterCuller)); null when it does not fit. The camera's
    // query must hold its visibility.
    static ShadowCasterCuller* Create(void* block, size_t blockSize, const Vec3& lightDirection,
                                      const Query& cameraQuery, const int* visibleDynamic, int visibleDynamicCount,
                                      const Box* dynamicBoxes, int dynamicBoxCount);

    // Database indices of the static casters; answers an ErrorCode.
    int QueryStaticCasters(int* out, int capacity, int* count) const;
    // Indices (into the dynamic boxes) of the dynamic casters.
    int QueryDynamicCasters(int* out, int capacity, int* count) const;

private:
    ShadowCasterCuller() = default;
    bool Reaches(const Box& box) const;

    Vec3 m_Sweep;
    const Query* m_Query = nullptr;
    const int* m_VisibleDynamic = nullptr;
    int m_VisibleDynamicCount = 0;
    const Box* m_Boxes = nullptr;
    int m_BoxCount = 0;
};

// --- Baking, for the data builder.
struct BakePortal {
    uint32_t userID = 0;
    int cells[2] = {0, 0};
    Box box;
};
struct BakeObject {
    uint32_t userID = 0;
    Box box;
};
// The database bytes: each object references every cell its box touches
// (touching counts, so the bake errs towards visible). Empty when a portal
// names a cell that does not exist or a box is inverted.
std::vector<uint8_t> Bake(const std::vector<Box>& cells, const std::vector<BakePortal>& portals,
                          const std::vector<BakeObject>& objects);

}  // namespace occlusion
