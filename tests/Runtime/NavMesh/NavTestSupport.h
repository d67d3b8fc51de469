#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Runtime/NavMesh/Library/NavMeshQuery.h"
#include "Tools/DataBuilder/NavTiles/NavTileWriter.h"

namespace NavTest {

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtNavMesh::destroy(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtNavMeshQuery::destroy(q); }
};
using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

inline dtMeshSetup MeshSetup(float tileSize = 10.0f, int maxTiles = 64, int maxPolys = 256) {
    dtMeshSetup s{};
    s.tileWidth = tileSize;
    s.tileHeight = tileSize;
    s.maxTiles = maxTiles;
    s.maxPolygons = maxPolys;
    return s;
}

// A mesh loaded from a tile set of the given sources.
inline MeshPtr Load(const dtMeshSetup& setup, const std::vector<NavTileSource>& sources) {
    std::vector<std::vector<unsigned char>> tiles;
    for (const NavTileSource& s : sources) {
        std::string error;
        tiles.push_back(WriteNavTile(s, setup, &error));
        EXPECT_FALSE(tiles.back().empty()) << error;
    }
    std::vector<unsigned char> blob = WriteNavTileSet(setup, tiles);
    MeshPtr mesh(dtNavMesh::create());
    EXPECT_EQ(mesh->loadTileSet(blob.data(), blob.size()), DT_RESULT_OK);
    return mesh;
}

// A w × h grid of tiles with n × n quads each.
inline MeshPtr Grid(const dtMeshSetup& setup, int w, int h, int n = 1) {
    std::vector<NavTileSource> sources;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sources.push_back(MakeQuadTile(setup, x, y, n));
    return Load(setup, sources);
}

// The links of a polygon, in list order.
inline std::vector<dtPolyLink> LinksOf(const dtNavMesh& mesh, dtPolyHandle poly) {
    const dtMeshTile* tile;
    const dtPolygon* p;
    std::vector<dtPolyLink> out;
    if (dtFailed(mesh.tileAndPolygon(poly, &tile, &p))) return out;
    for (uint32_t i = p->firstLink; i != DT_NO_LINK; i = tile->links[i].next) out.push_back(tile->links[i]);
    return out;
}

inline dtPolyHandle PolyAt(const dtNavMesh& mesh, const float* pos, float extent = 0.5f) {
    dtQueryFilter filter;
    QueryPtr q(dtNavMeshQuery::create(&mesh, 0));
    const float ext[3] = {extent, 2.0f, extent};
    dtPolyHandle h = 0;
    q->findNearestPoly(pos, ext, filter, &h, nullptr);
    return h;
}

}  // namespace NavTest
