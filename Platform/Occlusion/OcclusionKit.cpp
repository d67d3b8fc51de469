#include "Platform/Occlusion/OcclusionKit.h"

#include <cmath>
#include <cstring>
#include <new>

namespace occlusion {
namespace {

constexpr char kMagic[4] = {'O', 'C', 'D', 'B'};
constexpr size_t kHeaderSize = 4 + 4 * 5;
constexpr size_t kBoxSize = 6 * 4;
constexpr size_t kPortalSize = 3 * 4 + kBoxSize;
constexpr size_t kObjectSize = 4 + kBoxSize + 2 * 4;

class Reader {
public:
    explicit Reader(const uint8_t* bytes) : m_Bytes(bytes) {}
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(m_Bytes[m_Pos + size_t(i)]) << (8 * i);
        m_Pos += 4;
        return v;
    }
    float F32() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    bool ReadBox(Box& box) {
        box.min = {F32(), F32(), F32()};
        box.max = {F32(), F32(), F32()};
        const float values[6] = {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
        for (float v : values)
            if (!std::isfinite(v)) return false;
        return box.min.x <= box.max.x && box.min.y <= box.max.y && box.min.z <= box.max.z;
    }
    size_t Position() const { return m_Pos; }

private:
    const uint8_t* m_Bytes;
    size_t m_Pos = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(out, bits);
}
void PutBox(std::vector<uint8_t>& out, const Box& box) {
    for (float v : {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z}) PutF32(out, v);
}

bool ValidBox(const Box& b) {
    return b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
}

bool Overlaps(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool Contains(const Box& box, const Vec3& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

// The box is not wholly outside any plane.
bool BoxInsidePlanes(const Box& box, const Plane* planes, int count) {
    for (int i = 0; i < count; ++i) {
        const Plane& p = planes[i];
        const float x = p.a >= 0 ? box.max.x : box.min.x;
        const float y = p.b >= 0 ? box.max.y : box.min.y;
        const float z = p.c >= 0 ? box.max.z : box.min.z;
        if (p.a * x + p.b * y + p.c * z + p.d < 0) return false;
    }
    return true;
}

// The six planes of a column-order world-to-clip matrix (-w..w clip space).
void ExtractFrustum(const float* m, Plane* out) {
    auto row = [m](int r, int c) { return m[c * 4 + r]; };
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.f : -1.f;
            Plane& p = out[axis * 2 + side];
            p.a = row(3, 0) + s * row(axis, 0);
            p.b = row(3, 1) + s * row(axis, 1);
            p.c = row(3, 2) + s * row(axis, 2);
            p.d = row(3, 3) + s * row(axis, 3);
        }
    }
}

}  // namespace

Database* Database::Load(const uint8_t* bytes, size_t size, LoadStatus* status) {
    LoadStatus ignored;
    LoadStatus& result = status ? *status : ignored;
    result = kInvalid;
    if (!bytes || size < 8 || std::memcmp(bytes, kMagic, 4) != 0) return nullptr;
    // The size check below covers every read.
    Reader reader(bytes);
    reader.U32();
    const uint32_t version = reader.U32();
    if (version < kDatabaseVersion) {
        result = kOldFormat;
        return nullptr;
    }
    if (version != kDatabaseVersion || size < kHeaderSize) return nullptr;
    const uint64_t cells = reader.U32(), portals = reader.U32(), objects = reader.U32(), references = reader.U32();
    // Each count is below 2^32, so the sum cannot overflow 64 bits.
    const uint64_t expected = kHeaderSize + cells * kBoxSize + portals * kPortalSize + objects * kObjectSize +
                              references * 4;
    if (expected != size) return nullptr;

    Database* database = new (std::nothrow) Database();
    if (!database) return nullptr;
    bool ok = true;
    database->m_Cells.resize(size_t(cells));
    for (Box& cell : database->m_Cells) ok = reader.ReadBox(cell) && ok;
    database->m_Portals.resize(size_t(portals));
    for (Portal& portal : database->m_Portals) {
        portal.userID = reader.U32();
        portal.cells[0] = reader.U32();
        portal.cells[1] = reader.U32();
        ok = reader.ReadBox(portal.box) && ok;
        ok = ok && portal.cells[0] < cells && portal.cells[1] < cells;
    }
    database->m_Objects.resize(size_t(objects));
    for (Object& object : database->m_Objects) {
        object.userID = reader.U32();
        ok = reader.ReadBox(object.box) && ok;
        object.firstReference = reader.U32();
        object.referenceCount = reader.U32();
        ok = ok && uint64_t(object.firstReference) + object.referenceCount <= references;
    }
    database->m_References.resize(size_t(references));
    for (uint32_t& reference : database->m_References) {
        reference = reader.U32();
        ok = ok && reference < cells;
    }
    if (!ok || reader.Position() != size) {
        delete database;
        return nullptr;
    }
    database->m_Bytes.assign(bytes, bytes + size);
    result = kLoaded;
    return database;
}

void Database::Release(Database* database) { delete database; }

size_t QueryWorkBufferSize(const Database& database) { return size_t(database.GetCellCount()) * 2 * sizeof(uint32_t); }

Query::Query(const Database* database, void* workBuffer, size_t workBufferSize)
    : m_Database(database), m_CellVisible(static_cast<uint8_t*>(workBuffer)), m_WorkSize(workBufferSize) {}

bool Query::PortalOpen(int portal, uint32_t flags) const {
    if ((flags & kQueryIgnorePortals) || !m_PortalStates) return true;
    return (m_PortalStates[portal >> 3] >> (portal & 7)) & 1;
}

bool Query::IsCellVisible(int cell) const {
    return m_Valid && cell >= 0 && cell < m_Database->GetCellCount() && m_CellVisible[cell] != 0;
}

int Query::QueryPortalVisibility(const Camera& camera, uint32_t flags, int* visibleObjects, int capacity,
                                 int* visibleCount) {
    m_Valid = false;
    if (visibleCount) *visibleCount = 0;
    if (!m_Database) return kErrorNoDatabase;
    const Database& db = *m_Database;
    const int cellCount = db.GetCellCount();
    // One byte of visibility and one stack entry per cell.
    if (!m_CellVisible || m_WorkSize < QueryWorkBufferSize(db)) return kErrorWorkBufferTooSmall;
    if (camera.extraPlaneCount < 0 || camera.extraPlaneCount > kMaxExtraPlanes) return kErrorBadCamera;

    ExtractFrustum(camera.worldToClip, m_Planes);
    for (int i = 0; i < camera.extraPlaneCount; ++i) m_Planes[6 + i] = camera.extraPlanes[i];
    m_PlaneCount = 6 + camera.extraPlaneCount;

    int start = -1;
    for (int cell = 0; cell < cellCount && start < 0; ++cell)
        if (Contains(db.Cells()[size_t(cell)], camera.position)) start = cell;
    if (start < 0) return kErrorOutsideData;

    // Flood from the camera's cell through the open portals the camera sees.
    std::memset(m_CellVisible, 0, size_t(cellCount));
    uint32_t* stack = reinterpret_cast<uint32_t*>(m_CellVisible + ((size_t(cellCount) + 3) & ~size_t(3)));
    int top = 0;
    m_CellVisible[start] = 1;
    stack[top++] = uint32_t(start);
    while (top > 0) {
        const uint32_t cell = stack[--top];
        for (int p = 0; p < db.GetPortalCount(); ++p) {
            const Database::Portal& portal = db.Portals()[size_t(p)];
            const int side = portal.cells[0] == cell ? 0 : portal.cells[1] == cell ? 1 : -1;
            if (side < 0) continue;
            const uint32_t other = portal.cells[1 - side];
            if (m_CellVisible[other] || !PortalOpen(p, flags)) continue;
            if (!BoxInsidePlanes(portal.box, m_Planes, m_PlaneCount)) continue;
            m_CellVisible[other] = 1;
            stack[top++] = other;
        }
    }
    m_Valid = true;

    int count = 0;
    for (int i = 0; i < db.GetObjectCount(); ++i) {
        const Database::Object& object = db.Objects()[size_t(i)];
        bool inVisibleCell = object.referenceCount == 0;
        for (uint32_t r = 0; r < object.referenceCount && !inVisibleCell; ++r)
            inVisibleCell = m_CellVisible[db.References()[object.firstReference + r]] != 0;
        if (!inVisibleCell) continue;
        if ((flags & kQueryFrustumTest) && !BoxInsidePlanes(object.box, m_Planes, m_PlaneCount)) continue;
        if (count >= capacity) {
            m_Valid = false;
            if (visibleCount) *visibleCount = 0;
            return kErrorOutputTooSmall;
        }
        visibleObjects[count++] = i;
    }
    if (visibleCount) *visibleCount = count;
    return kOk;
}

bool Query::IsBoxVisible(const Vec3& min, const Vec3& max) const {
    if (!m_Valid) return true;
    const Box box{min, max};
    if (!BoxInsidePlanes(box, m_Planes, m_PlaneCount)) return false;
    bool inAnyCell = false;
    for (int cell = 0; cell < m_Database->GetCellCount(); ++cell) {
        if (!Overlaps(box, m_Database->Cells()[size_t(cell)])) continue;
        if (m_CellVisible[cell]) return true;
        inAnyCell = true;
    }
    return !inAnyCell;
}

ShadowCasterCuller* ShadowCasterCuller::Create(void* block, size_t blockSize, const Vec3& lightDirection,
                                               const Query& cameraQuery, const int* visibleDynamic,
                                               int visibleDynamicCount, const Box* dynamicBoxes,
                                               int dynamicBoxCount) {
    if (!block || blockSize < sizeof(ShadowCasterCuller) || (reinterpret_cast<uintptr_t>(block) & 15) != 0)
        return nullptr;
    if (!cameraQuery.GetDatabase()) return nullptr;
    ShadowCasterCuller* culler = new (block) ShadowCasterCuller();
    // Sweep as far as the whole database reaches.
    Box extent{{0, 0, 0}, {0, 0, 0}};
    const auto& cells = cameraQuery.GetDatabase()->Cells();
    if (!cells.empty()) extent = cells[0];
    for (const Box& c : cells) {
        extent.min = {std::fmin(extent.min.x, c.min.x), std::fmin(extent.min.y, c.min.y),
                      std::fmin(extent.min.z, c.min.z)};
        extent.max = {std::fmax(extent.max.x, c.max.x), std::fmax(extent.max.y, c.max.y),
                      std::fmax(extent.max.z, c.max.z)};
    }
    const float dx = extent.max.x - extent.min.x, dy = extent.max.y - extent.min.y, dz = extent.max.z - extent.min.z;
    const float reach = std::sqrt(dx * dx + dy * dy + dz * dz);
    float length = std::sqrt(lightDirection.x * lightDirection.x + lightDirection.y * lightDirection.y +
                             lightDirection.z * lightDirection.z);
    if (!(length > 0)) length = 1;
    culler->m_Sweep = {lightDirection.x / length * reach, lightDirection.y / length * reach,
                       lightDirection.z / length * reach};
    culler->m_Query = &cameraQuery;
    culler->m_VisibleDynamic = visibleDynamic;
    culler->m_VisibleDynamicCount = visibleDynamicCount;
    culler->m_Boxes = dynamicBoxes;
    culler->m_BoxCount = dynamicBoxCount;
    return culler;
}

bool ShadowCasterCuller::Reaches(const Box& box) const {
    if (!m_Query->HasVisibility()) return true;
    const Box swept{{std::fmin(box.min.x, box.min.x + m_Sweep.x), std::fmin(box.min.y, box.min.y + m_Sweep.y),
                     std::fmin(box.min.z, box.min.z + m_Sweep.z)},
                    {std::fmax(box.max.x, box.max.x + m_Sweep.x), std::fmax(box.max.y, box.max.y + m_Sweep.y),
                     std::fmax(box.max.z, box.max.z + m_Sweep.z)}};
    const Database& db = *m_Query->GetDatabase();
    bool inAnyCell = false;
    for (int cell = 0; cell < db.GetCellCount(); ++cell) {
        if (Overlaps(box, db.Cells()[size_t(cell)])) inAnyCell = true;
        if (m_Query->IsCellVisible(cell) && Overlaps(swept, db.Cells()[size_t(cell)])) return true;
    }
    return !inAnyCell;
}

int ShadowCasterCuller::QueryStaticCasters(int* out, int capacity, int* count) const {
    *count = 0;
    const Database& db = *m_Query->GetDatabase();
    for (int i = 0; i < db.GetObjectCount(); ++i) {
        if (!Reaches(db.Objects()[size_t(i)].box)) continue;
        if (*count >= capacity) return kErrorOutputTooSmall;
        out[(*count)++] = i;
    }
    return kOk;
}

int ShadowCasterCuller::QueryDynamicCasters(int* out, int capacity, int* count) const {
    *count = 0;
    int nextVisible = 0;
    for (int i = 0; i < m_BoxCount; ++i) {
        // The camera-visible indices come ascending.
        while (nextVisible < m_VisibleDynamicCount && m_VisibleDynamic[nextVisible] < i) ++nextVisible;
        const bool seen = nextVisible < m_VisibleDynamicCount && m_VisibleDynamic[nextVisible] == i;
        if (!seen && !Reaches(m_Boxes[i])) continue;
        if (*count >= capacity) return kErrorOutputTooSmall;
        out[(*count)++] = i;
    }
    return kOk;
}

std::vector<uint8_t> Bake(const std::vector<Box>& cells, const std::vector<BakePortal>& portals,
                          const std::vector<BakeObject>& objects) {
    for (const Box& cell : cells)
        if (!ValidBox(cell)) return {};
    for (const BakePortal& portal : portals)
        if (!ValidBox(portal.box) || portal.cells[0] < 0 || portal.cells[1] < 0 ||
            size_t(portal.cells[0]) >= cells.size() || size_t(portal.cells[1]) >= cells.size())
            return {};
    std::vector<uint32_t> references;
    std::vector<uint32_t> first(objects.size()), count(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!ValidBox(objects[i].box)) return {};
        first[i] = uint32_t(references.size());
        for (size_t c = 0; c < cells.size(); ++c)
            if (Overlaps(objects[i].box, cells[c])) references.push_back(uint32_t(c));
        count[i] = uint32_t(references.size()) - first[i];
    }
    std::vector<uint8_t> out;
    out.insert(out.end(), kMagic, kMagic + 4);
    PutU32(out, kDatabaseVersion);
    PutU32(out, uint32_t(cells.size()));
    PutU32(out, uint32_t(portals.size()));
    PutU32(out, uint32_t(objects.size()));
    PutU32(out, uint32_t(references.size()));
    for (const Box& cell : cells) PutBox(out, cell);
    for (const BakePortal& portal : portals) {
        PutU32(out, portal.userID);
        PutU32(out, uint32_t(portal.cells[0]));
        PutU32(out, uint32_t(portal.cells[1]));
        PutBox(out, portal.box);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        PutU32(out, objects[i].userID);
        PutBox(out, objects[i].box);
        PutU32(out, first[i]);
        PutU32(out, count[i]);
    }
    for (uint32_t r : references) PutU32(out, r);
    return out;
}

}  // namespace occlusion
