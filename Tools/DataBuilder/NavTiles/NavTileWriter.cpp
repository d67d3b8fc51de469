#include "Tools/DataBuilder/NavTiles/NavTileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

unsigned NextPow2(unsigned v) {
    v--;
    v |= v >> 1; v |= v >> 2; v |= v >> 4; v |= v >> 8; v |= v >> 16;
    return v + 1;
}
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while (v > 1) { v >>= 1; ++r; }
    return r;
}

template <class T>
void Put(std::vector<unsigned char>& out, size_t offset, const T& value) {
    std::memcpy(out.data() + offset, &value, sizeof(T));
}

struct BoundsItem {
    float bmin[3], bmax[3];
    int index;
};

void BuildTree(std::vector<BoundsItem>& items, int begin, int end, const float* origin, float q, std::vector<dtBoundsNode>& nodes) {
    const int nodeIndex = static_cast<int>(nodes.size());
    nodes.emplace_back();
    float bmin[3] = {items[begin].bmin[0], items[begin].bmin[1], items[begin].bmin[2]};
    float bmax[3] = {items[begin].bmax[0], items[begin].bmax[1], items[begin].bmax[2]};
    for (int i = begin + 1; i < end; ++i)
        for (int a = 0; a < 3; ++a) {
            bmin[a] = std::min(bmin[a], items[i].bmin[a]);
            bmax[a] = std::max(bmax[a], items[i].bmax[a]);
        }
    dtBoundsNode node{};
    for (int a = 0; a < 3; ++a) {
        node.bmin[a] = static_cast<uint16_t>(std::clamp(std::floor((bmin[a] - origin[a]) * q), 0.0f, 65535.0f));
        node.bmax[a] = static_cast<uint16_t>(std::clamp(std::ceil((bmax[a] - origin[a]) * q), 0.0f, 65535.0f));
    }
    if (end - begin == 1) {
        node.index = items[begin].index;
        nodes[nodeIndex] = node;
        return;
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (bmax[a] - bmin[a] > bmax[axis] - bmin[axis]) axis = a;
    std::sort(items.begin() + begin, items.begin() + end, [axis](const BoundsItem& x, const BoundsItem& y) {
        float cx = x.bmin[axis] + x.bmax[axis], cy = y.bmin[axis] + y.bmax[axis];
        return cx < cy || (cx == cy && x.index < y.index);
    });
    const int mid = begin + (end - begin) / 2;
    BuildTree(items, begin, mid, origin, q, nodes);
    BuildTree(items, mid, end, origin, q, nodes);
    node.index = -(static_cast<int>(nodes.size()) - nodeIndex);
    nodes[nodeIndex] = node;
}

}  // namespace

dtPolyHandle NavTileSetHandle(const dtMeshSetup& setup, int slot) {
    unsigned tileBits = std::max(1u, Log2(NextPow2(static_cast<unsigned>(std::max(1, setup.maxTiles)))));
    unsigned polyBits = Log2(NextPow2(static_cast<unsigned>(std::max(1, setup.maxPolygons))));
    return (1u << (polyBits + tileBits)) | (static_cast<unsigned>(slot) << polyBits);
}

namespace {

// What a source must hold before it is laid out; empty when it is sound.
std::string CheckSource(const NavTileSource& src) {
    const size_t vertCount = src.vertices.size() / 3;
    if (src.vertices.size() % 3 != 0) return "vertex list is not made of x, y, z triples";
    for (const NavTilePolygon& p : src.polygons) {
        if (p.verts.size() < 3 || p.verts.size() > DT_MAX_POLY_VERTS) return "a polygon needs 3 to 6 vertices";
        for (uint16_t v : p.verts)
            if (v >= vertCount) return "a polygon names a vertex that does not exist";
        if (p.area >= 32) return "areas are below 32";
    }
    return {};
}

// The tile's cell on the ground plane.
struct TileRect {
    float minX, maxX, minZ, maxZ;
};

// The side of the tile outline an edge lies on (0, 2, 4, 6), or -1.
int OutlineSide(const TileRect& r, const float* va, const float* vb) {
    const float eps = 1e-4f;
    auto on = [&](int axis, float at) { return std::fabs(va[axis] - at) < eps && std::fabs(vb[axis] - at) < eps; };
    if (on(0, r.maxX)) return 0;
    if (on(2, r.maxZ)) return 2;
    if (on(0, r.minX)) return 4;
    if (on(2, r.minZ)) return 6;
    return -1;
}

// The ground polygons: edges shared by two polygons become adjacency;
// edges on the tile outline face a side.
void WriteGroundPolygons(const NavTileSource& src, const TileRect& rect, std::vector<dtPolygon>& polys,
                         int& internalEdges, int& borderEdges) {
    const int groundCount = static_cast<int>(src.polygons.size());
    std::map<std::pair<int, int>, int> edgeOwner;
    for (int i = 0; i < groundCount; ++i) {
        const auto& v = src.polygons[i].verts;
        for (size_t e = 0; e < v.size(); ++e) edgeOwner[{v[e], v[(e + 1) % v.size()]}] = i;
    }
    internalEdges = borderEdges = 0;
    for (int i = 0; i < groundCount; ++i) {
        const NavTilePolygon& sp = src.polygons[i];
        dtPolygon& p = polys[i];
        std::memset(&p, 0, sizeof(p));
        p.firstLink = DT_NO_LINK;
        p.vertexCount = static_cast<uint8_t>(sp.verts.size());
        p.flags = sp.flags;
        p.areaAndType = static_cast<uint8_t>(sp.area & 0x3F);
        for (size_t e = 0; e < sp.verts.size(); ++e) {
            int a = sp.verts[e], b = sp.verts[(e + 1) % sp.verts.size()];
            p.verts[e] = static_cast<uint16_t>(a);
            auto it = edgeOwner.find({b, a});
            if (it != edgeOwner.end()) {
                p.neighbours[e] = static_cast<uint16_t>(it->second + 1);
                ++internalEdges;
                continue;
            }
            const int side = OutlineSide(rect, &src.vertices[a * 3], &src.vertices[b * 3]);
            if (side >= 0) {
                p.neighbours[e] = static_cast<uint16_t>(DT_BORDER_EDGE | side);
                ++borderEdges;
            }
        }
    }
}

// Each off-mesh link is a two-vertex polygon after the ground ones, its
// end points appended to the vertices, and a link record.
void WriteOffMeshLinks(const NavTileSource& src, const TileRect& rect, std::vector<dtPolygon>& polys,
                       std::vector<float>& verts, std::vector<dtStaticOffMeshLink>& links) {
    const int groundCount = static_cast<int>(src.polygons.size());
    static const std::pair<int, int> sides[] = {{1, 0}, {3, 1}, {2, 2}, {6, 3}, {4, 4}, {12, 5}, {8, 6}, {9, 7}};
    for (size_t k = 0; k < links.size(); ++k) {
        const NavTileOffMeshLink& sl = src.offMeshLinks[k];
        dtPolygon& p = polys[groundCount + k];
        std::memset(&p, 0, sizeof(p));
        p.firstLink = DT_NO_LINK;
        p.vertexCount = 2;
        p.verts[0] = static_cast<uint16_t>(verts.size() / 3);
        verts.insert(verts.end(), sl.start, sl.start + 3);
        p.verts[1] = static_cast<uint16_t>(verts.size() / 3);
        verts.insert(verts.end(), sl.end, sl.end + 3);
        p.flags = sl.flags;
        p.areaAndType = static_cast<uint8_t>((sl.area & 0x3F) | (DT_POLY_OFFMESH << 6));
        dtStaticOffMeshLink& l = links[k];
        std::memset(&l, 0, sizeof(l));
        std::memcpy(l.start, sl.start, sizeof(l.start));
        std::memcpy(l.end, sl.end, sizeof(l.end));
        l.radius = sl.radius;
        l.costOverride = -1.0f;
        l.polygon = static_cast<uint16_t>(groundCount + k);
        l.flags = sl.bidirectional ? 1 : 0;
        l.userValue = sl.userValue;
        const int code = (sl.end[0] >= rect.maxX ? 1 : 0) | (sl.end[2] >= rect.maxZ ? 2 : 0) |
                         (sl.end[0] < rect.minX ? 4 : 0) | (sl.end[2] < rect.minZ ? 8 : 0);
        l.side = 0xFF;
        for (auto [c, side] : sides)
            if (c == code) l.side = static_cast<uint8_t>(side);
    }
}

// The detail mesh: a fan of triangles over each ground polygon's own vertices.
void WriteDetail(const std::vector<dtPolygon>& polys, int groundCount, std::vector<dtDetailRange>& ranges,
                 std::vector<dtDetailTriangle>& tris) {
    ranges.resize(groundCount);
    for (int i = 0; i < groundCount; ++i) {
        const int n = polys[i].vertexCount;
        ranges[i] = {0, static_cast<uint32_t>(tris.size()), 0, static_cast<uint16_t>(n - 2)};
        for (int t = 1; t + 1 < n; ++t) {
            dtDetailTriangle tri{};
            tri.verts[0] = 0;
            tri.verts[1] = static_cast<uint16_t>(t);
            tri.verts[2] = static_cast<uint16_t>(t + 1);
            tri.edgeFlags = static_cast<uint16_t>((t == 1 ? 1 : 0) | (1 << 2) | (t + 1 == n - 1 ? 1 << 4 : 0));
            tris.push_back(tri);
        }
    }
}

// The bounds tree over the ground polygons, quantised from the tile's
// minimum corner; returns the quantisation.
float WriteBoundsTree(const std::vector<dtPolygon>& polys, int groundCount, const std::vector<float>& vertices,
                      const float* bmin, const float* bmax, std::vector<dtBoundsNode>& nodes) {
    float extent = std::max({bmax[0] - bmin[0], bmax[1] - bmin[1], bmax[2] - bmin[2], 1e-3f});
    const float quant = std::min(1000.0f, 65000.0f / extent);
    std::vector<BoundsItem> items(groundCount);
    for (int i = 0; i < groundCount; ++i) {
        BoundsItem& it = items[i];
        it.index = i;
        const float* v0 = &vertices[polys[i].verts[0] * 3];
        for (int a = 0; a < 3; ++a) it.bmin[a] = it.bmax[a] = v0[a];
        for (int k = 1; k < polys[i].vertexCount; ++k) {
            const float* v = &vertices[polys[i].verts[k] * 3];
            for (int a = 0; a < 3; ++a) {
                it.bmin[a] = std::min(it.bmin[a], v[a]);
                it.bmax[a] = std::max(it.bmax[a], v[a]);
            }
        }
    }
    BuildTree(items, 0, groundCount, bmin, quant, nodes);
    return quant;
}

}  // namespace

std::vector<unsigned char> WriteNavTile(const NavTileSource& src, const dtMeshSetup& setup, std::string* error) {
    if (std::string why = CheckSource(src); !why.empty()) {
        if (error) *error = why;
        return {};
    }
    const int groundCount = static_cast<int>(src.polygons.size());
    const int linkCount = static_cast<int>(src.offMeshLinks.size());
    TileRect rect;
    rect.minX = setup.origin[0] + src.cellX * setup.tileWidth;
    rect.maxX = rect.minX + setup.tileWidth;
    rect.minZ = setup.origin[2] + src.cellY * setup.tileHeight;
    rect.maxZ = rect.minZ + setup.tileHeight;

    std::vector<dtPolygon> polys(groundCount + linkCount);
    int internalEdges = 0, borderEdges = 0;
    WriteGroundPolygons(src, rect, polys, internalEdges, borderEdges);
    std::vector<float> verts(src.vertices);
    std::vector<dtStaticOffMeshLink> links(linkCount);
    WriteOffMeshLinks(src, rect, polys, verts, links);
    if (verts.size() / 3 > 0xFFFF) {
        if (error) *error = "too many vertices for one tile";
        return {};
    }
    std::vector<dtDetailRange> ranges;
    std::vector<dtDetailTriangle> tris;
    WriteDetail(polys, groundCount, ranges, tris);

    float bmin[3] = {rect.minX, 0, rect.minZ}, bmax[3] = {rect.maxX, 0, rect.maxZ};
    if (!verts.empty()) {
        bmin[1] = bmax[1] = verts[1];
        for (size_t i = 0; i < verts.size(); i += 3) {
            bmin[1] = std::min(bmin[1], verts[i + 1]);
            bmax[1] = std::max(bmax[1], verts[i + 1]);
        }
    }
    std::vector<dtBoundsNode> nodes;
    float quant = 1.0f;
    if (src.boundsTree && groundCount > 0) quant = WriteBoundsTree(polys, groundCount, src.vertices, bmin, bmax, nodes);

    dtTileHeader h{};
    h.magic = DT_TILE_MAGIC;
    h.version = DT_TILE_VERSION;
    h.cellX = src.cellX;
    h.cellY = src.cellY;
    h.layer = src.layer;
    h.polygonCount = groundCount + linkCount;
    h.vertexCount = static_cast<int32_t>(verts.size() / 3);
    h.linkCapacity = internalEdges + src.linksPerBorderEdge * borderEdges + 4 * linkCount;
    h.detailRangeCount = groundCount;
    h.detailVertexCount = 0;
    h.detailTriangleCount = static_cast<int32_t>(tris.size());
    h.boundsNodeCount = static_cast<int32_t>(nodes.size());
    h.offMeshLinkCount = linkCount;
    h.firstOffMeshPolygon = groundCount;
    h.flags = 0;
    h.agentHeight = src.agentHeight;
    h.agentRadius = src.agentRadius;
    h.agentClimb = src.agentClimb;
    std::memcpy(h.boundsMin, bmin, sizeof(bmin));
    std::memcpy(h.boundsMax, bmax, sizeof(bmax));
    h.boundsQuantisation = quant;

    const size_t size = sizeof(dtTileHeader) + verts.size() * 4 + polys.size() * sizeof(dtPolygon) +
                        static_cast<size_t>(h.linkCapacity) * sizeof(dtPolyLink) + ranges.size() * sizeof(dtDetailRange) +
                        tris.size() * sizeof(dtDetailTriangle) + nodes.size() * sizeof(dtBoundsNode) +
                        links.size() * sizeof(dtStaticOffMeshLink);
    std::vector<unsigned char> out(size, 0);
    size_t off = 0;
    auto write = [&](const void* data, size_t bytes) {
        if (bytes) std::memcpy(out.data() + off, data, bytes);
        off += bytes;
    };
    write(&h, sizeof(h));
    write(verts.data(), verts.size() * 4);
    write(polys.data(), polys.size() * sizeof(dtPolygon));
    off += static_cast<size_t>(h.linkCapacity) * sizeof(dtPolyLink);
    write(ranges.data(), ranges.size() * sizeof(dtDetailRange));
    write(tris.data(), tris.size() * sizeof(dtDetailTriangle));
    write(nodes.data(), nodes.size() * sizeof(dtBoundsNode));
    write(links.data(), links.size() * sizeof(dtStaticOffMeshLink));
    return out;
}

std::vector<unsigned char> WriteNavTileSet(const dtMeshSetup& setup, const std::vector<std::vector<unsigned char>>& tiles) {
    std::vector<unsigned char> out(sizeof(dtTileSetHeader));
    dtTileSetHeader header{DT_TILE_SET_MAGIC, DT_TILE_SET_VERSION, static_cast<int32_t>(tiles.size()), setup};
    std::memcpy(out.data(), &header, sizeof(header));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const uint32_t handle = NavTileSetHandle(setup, static_cast<int>(i));
        const int32_t size = static_cast<int32_t>(tiles[i].size());
        const size_t at = out.size();
        out.resize(at + 8 + tiles[i].size());
        Put(out, at, handle);
        Put(out, at + 4, size);
        if (size) std::memcpy(out.data() + at + 8, tiles[i].data(), tiles[i].size());
    }
    return out;
}

NavTileSource MakeQuadTile(const dtMeshSetup& setup, int cellX, int cellY, int n, float height) {
    NavTileSource t;
    t.cellX = cellX;
    t.cellY = cellY;
    const float x0 = setup.origin[0] + cellX * setup.tileWidth;
    const float z0 = setup.origin[2] + cellY * setup.tileHeight;
    const float dx = setup.tileWidth / n, dz = setup.tileHeight / n;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            t.vertices.push_back(x0 + i * dx);
            t.vertices.push_back(height);
            t.vertices.push_back(z0 + j * dz);
        }
    auto at = [n](int i, int j) { return static_cast<uint16_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            NavTilePolygon p;
            // Clockwise from above: (x, z), (x, z+1), (x+1, z+1), (x+1, z).
            p.verts = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
            t.polygons.push_back(p);
        }
    return t;
}
