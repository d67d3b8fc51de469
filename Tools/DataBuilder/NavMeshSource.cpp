#include "Tools/DataBuilder/NavMeshSource.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/Library/NavMeshQuery.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Tools/DataBuilder/DataSources.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/NavTiles/NavTileWriter.h"

namespace {

struct Reader {
    const std::string& file;

    [[noreturn]] void Fail(const TextValue& at, const std::string& why) const { throw BuildError(file, at.line, "navmesh: " + why); }

    double Number(const TextValue& v, const std::string& what) const {
        if (v.kind == TextValue::Kind::Integer) return double(v.integer);
        if (v.kind == TextValue::Kind::Unsigned) return double(v.unsignedInteger);
        if (v.kind == TextValue::Kind::Real) return v.real;
        Fail(v, "\"" + what + "\" takes a number");
    }
    double Number(const TextValue& object, const char* name, double byDefault, double low, double high) const {
        const TextValue* v = object.Find(name);
        if (!v) return byDefault;
        const double n = Number(*v, name);
        if (!(n >= low && n <= high)) Fail(*v, std::string("\"") + name + "\" lies outside its range");
        return n;
    }
    void Point(const TextValue& v, const std::string& what, float* out) const {
        if (v.kind != TextValue::Kind::Array || v.elements.size() != 3) Fail(v, "\"" + what + "\" takes [x, y, z]");
        for (int i = 0; i < 3; ++i) {
            out[i] = float(Number(v.elements[i], what));
            if (!std::isfinite(out[i])) Fail(v, "\"" + what + "\" takes finite numbers");
        }
    }
    const TextValue& List(const TextValue& object, const char* name, bool required) const {
        static const TextValue empty = [] {
            TextValue e;
            e.kind = TextValue::Kind::Array;
            return e;
        }();
        const TextValue* v = object.Find(name);
        if (!v) {
            if (required) Fail(object, std::string("\"") + name + "\" is missing");
            return empty;
        }
        if (v->kind != TextValue::Kind::Array) Fail(*v, std::string("\"") + name + "\" takes a list");
        return *v;
    }
    void Known(const TextValue& object, std::initializer_list<const char*> names, const char* what) const {
        if (object.kind != TextValue::Kind::Object) Fail(object, std::string(what) + " is an object");
        for (const auto& [name, value] : object.members) {
            bool known = false;
            for (const char* n : names) known |= name == n;
            if (!known) Fail(value, std::string(what) + " has no member \"" + name + "\"");
        }
    }
};

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtNavMesh::destroy(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtNavMeshQuery::destroy(q); }
};

}  // namespace

NavMeshBuild BuildNavMesh(const std::string& sourceFile, const TextValue& d) {
    Reader r{sourceFile};
    r.Known(d, {"tileSize", "origin", "agent", "vertices", "polygons", "offMeshLinks", "boundsTree", "start", "goal", "maxPolygons"},
            "a navmesh description");
    dtMeshSetup setup{};
    const double tileSize = r.Number(d, "tileSize", 10, 0.01, 100000);
    setup.tileWidth = setup.tileHeight = float(tileSize);
    if (const TextValue* origin = d.Find("origin")) r.Point(*origin, "origin", setup.origin);
    float agent[3] = {2.0f, 0.5f, 0.5f};
    if (const TextValue* a = d.Find("agent")) {
        r.Known(*a, {"height", "radius", "climb"}, "\"agent\"");
        agent[0] = float(r.Number(*a, "height", 2, 0, 1000));
        agent[1] = float(r.Number(*a, "radius", 0.5, 0, 1000));
        agent[2] = float(r.Number(*a, "climb", 0.5, 0, 1000));
    }
    bool tree = false;
    if (const TextValue* b = d.Find("boundsTree")) {
        if (b->kind != TextValue::Kind::Bool) r.Fail(*b, "\"boundsTree\" takes true or false");
        tree = b->boolean;
    }
    std::vector<float> vertices;
    for (const TextValue& v : r.List(d, "vertices", true).elements) {
        float p[3];
        r.Point(v, "vertices", p);
        vertices.insert(vertices.end(), p, p + 3);
    }
    auto cellOf = [&](const float* p) {
        return std::make_pair(int(std::floor((p[0] - setup.origin[0]) / setup.tileWidth)),
                              int(std::floor((p[2] - setup.origin[2]) / setup.tileHeight)));
    };
    std::map<std::pair<int, int>, NavTileSource> tiles;
    std::map<std::pair<int, int>, std::map<int, uint16_t>> remap;
    auto tileFor = [&](std::pair<int, int> cell) -> NavTileSource& {
        NavTileSource& t = tiles[cell];
        t.cellX = cell.first;
        t.cellY = cell.second;
        t.agentHeight = agent[0];
        t.agentRadius = agent[1];
        t.agentClimb = agent[2];
        t.boundsTree = tree;
        return t;
    };
    const int vertexCount = int(vertices.size() / 3);
    for (const TextValue& p : r.List(d, "polygons", true).elements) {
        r.Known(p, {"verts", "area", "flags"}, "a polygon");
        const TextValue& verts = r.List(p, "verts", true);
        if (verts.elements.size() < 3 || verts.elements.size() > 6) r.Fail(p, "a polygon has 3 to 6 vertices");
        std::vector<int> indices;
        for (const TextValue& v : verts.elements) {
            const double i = r.Number(v, "verts");
            if (!(i >= 0 && i < vertexCount) || i != std::floor(i)) r.Fail(v, "a polygon names a vertex that does not exist");
            indices.push_back(int(i));
        }
        const std::pair<int, int> cell = cellOf(&vertices[indices[0] * 3]);
        const float minX = setup.origin[0] + cell.first * setup.tileWidth, minZ = setup.origin[2] + cell.second * setup.tileHeight;
        for (int i : indices) {
            const float* v = &vertices[i * 3];
            if (v[0] < minX - 1e-4f || v[0] > minX + setup.tileWidth + 1e-4f || v[2] < minZ - 1e-4f || v[2] > minZ + setup.tileHeight + 1e-4f)
                r.Fail(p, "a polygon crosses a tile border; split it there");
        }
        NavTileSource& tile = tileFor(cell);
        NavTilePolygon poly;
        poly.area = uint8_t(r.Number(p, "area", 0, 0, 31));
        poly.flags = uint32_t(r.Number(p, "flags", 1, 0, 4294967295.0));
        std::map<int, uint16_t>& local = remap[cell];
        for (int i : indices) {
            auto [it, added] = local.emplace(i, uint16_t(tile.vertices.size() / 3));
            if (added) tile.vertices.insert(tile.vertices.end(), &vertices[i * 3], &vertices[i * 3] + 3);
            poly.verts.push_back(it->second);
        }
        tile.polygons.push_back(poly);
    }
    for (const TextValue& l : r.List(d, "offMeshLinks", false).elements) {
        r.Known(l, {"start", "end", "radius", "bidirectional", "area", "flags"}, "an off-mesh link");
        NavTileOffMeshLink link;
        const TextValue* start = l.Find("start");
        const TextValue* end = l.Find("end");
        if (!start || !end) r.Fail(l, "an off-mesh link has a \"start\" and an \"end\"");
        r.Point(*start, "start", link.start);
        r.Point(*end, "end", link.end);
        link.radius = float(r.Number(l, "radius", agent[1], 0, 1000));
        link.area = uint8_t(r.Number(l, "area", 0, 0, 31));
        link.flags = uint32_t(r.Number(l, "flags", 1, 0, 4294967295.0));
        if (const TextValue* b = l.Find("bidirectional")) {
            if (b->kind != TextValue::Kind::Bool) r.Fail(*b, "\"bidirectional\" takes true or false");
            link.bidirectional = b->boolean;
        }
        tileFor(cellOf(link.start)).offMeshLinks.push_back(link);
    }
    if (tiles.empty()) r.Fail(d, "a navmesh has at least one polygon");

    int maxPolys = 1;
    for (const auto& [cell, t] : tiles) maxPolys = std::max(maxPolys, int(t.polygons.size() + t.offMeshLinks.size()));
    setup.maxTiles = int(tiles.size());
    // Room for the polygons carving adds at run time.
    setup.maxPolygons = int(r.Number(d, "maxPolygons", maxPolys, maxPolys, 65536));
    std::vector<std::vector<unsigned char>> data;
    for (const auto& [cell, t] : tiles) {
        std::string error;
        data.push_back(WriteNavTile(t, setup, &error));
        if (data.back().empty()) r.Fail(d, error);
    }
    NavMeshBuild out;
    const std::vector<unsigned char> blob = WriteNavTileSet(setup, data);
    out.blob.assign(blob.begin(), blob.end());
    out.tiles = int(tiles.size());

    // Read back with the library: every written blob must load.
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtNavMesh::create());
    if (!mesh || mesh->loadTileSet(blob.data(), blob.size()) != DT_RESULT_OK || mesh->tilesInUse() != out.tiles)
        r.Fail(d, "the written tile set does not load back");
    const TextValue* start = d.Find("start");
    const TextValue* goal = d.Find("goal");
    if (!start && !goal) return out;
    if (!start || !goal) r.Fail(d, "\"start\" and \"goal\" come together");
    float a[3], b[3];
    r.Point(*start, "start", a);
    r.Point(*goal, "goal", b);
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtNavMeshQuery::create(mesh.get(), 4096));
    dtQueryFilter filter;
    const float extents[3] = {agent[1] * 2, agent[0], agent[1] * 2};
    dtPolyHandle pa = 0, pb = 0;
    float na[3], nb[3];
    query->findNearestPoly(a, extents, filter, &pa, na);
    query->findNearestPoly(b, extents, filter, &pb, nb);
    if (!pa) r.Fail(*start, "\"start\" lies on no polygon");
    if (!pb) r.Fail(*goal, "\"goal\" lies on no polygon");
    dtResult status = query->beginPathSearch(pa, pb, na, nb, &filter);
    while (dtRunning(status)) status = query->continuePathSearch(4096, nullptr);
    std::vector<dtPolyHandle> path(1024);
    int count = 0;
    status = query->finishPathSearch(path.data(), &count, int(path.size()));
    if (dtFailed(status) || (status & DT_DETAIL_PARTIAL)) r.Fail(*goal, "the path from \"start\" does not reach \"goal\"");
    std::vector<float> corners(3 * 256);
    int ncorners = 0;
    status = query->buildStraightPath(na, nb, path.data(), count, corners.data(), nullptr, nullptr, &ncorners, 256);
    if (dtFailed(status) || (status & DT_DETAIL_PARTIAL) || ncorners == 0) r.Fail(*goal, "no straight path reaches \"goal\"");
    const float* last = &corners[(ncorners - 1) * 3];
    if (std::fabs(last[0] - b[0]) > 0.01f || std::fabs(last[2] - b[2]) > 0.01f)
        r.Fail(*goal, "the path's last corner is not at \"goal\"");
    out.pathPolygons = count;
    out.corners = ncorners;
    return out;
}

std::string NavMeshBuildMessage(const NavMeshBuild& build) {
    char line[160];
    std::snprintf(line, sizeof line, "navmesh: %d tiles, path Start\u2192Goal %d polygons, %d corners", build.tiles, build.pathPolygons,
                  build.corners);
    return line;
}

void ApplyNavMeshSource(Object& object, const TextValue& source, const std::string& sourceFile,
                        const std::filesystem::path& dataRoot) {
    for (const auto& [name, value] : source.members)
        if (name != "source") throw BuildError(sourceFile, value.line, "\"navmesh\" has no member \"" + name + "\"");
    const TextValue* path = source.Find("source");
    if (!path || path->kind != TextValue::Kind::String)
        throw BuildError(sourceFile, source.line, "\"navmesh\" needs \"source\", a path under the data folder");
    const std::filesystem::path file = ResolveInsideRoot(dataRoot, path->text, sourceFile, path->line);
    const TextValue description = ParseTextDocument(ReadTextFile(file, path->text), path->text);
    const NavMeshBuild build = BuildNavMesh(path->text, description);
    static_cast<NavMesh&>(object).SetMeshData(build.blob.data(), build.blob.size());
    if (build.corners > 0) std::printf("%s\n", NavMeshBuildMessage(build).c_str());
}
