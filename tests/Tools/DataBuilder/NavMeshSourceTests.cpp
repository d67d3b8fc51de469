#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Runtime/NavMesh/Library/NavMesh.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/NavMeshSource.h"

namespace {

// Two 10 m tiles of one quad each; the goal lies on the second.
const char* kTwoTiles = R"({
  "tileSize": 10,
  "vertices": [[0, 0, 0], [0, 0, 10], [10, 0, 10], [10, 0, 0], [20, 0, 10], [20, 0, 0]],
  "polygons": [{"verts": [0, 1, 2, 3]}, {"verts": [3, 2, 4, 5], "area": 1}],
  "start": [1, 0, 1],
  "goal": [19, 0, 9]
})";

NavMeshBuild Build(const std::string& text) { return BuildNavMesh("nav.json", ParseTextDocument(text, "nav.json")); }

TEST(DataBuilderNavMesh, WritesATileSetTheLibraryReadsBack) {
    const NavMeshBuild build = Build(kTwoTiles);
    EXPECT_EQ(build.tiles, 2);
    EXPECT_EQ(build.pathPolygons, 2);
    EXPECT_EQ(build.corners, 2);
    EXPECT_EQ(NavMeshBuildMessage(build), "navmesh: 2 tiles, path Start\u2192Goal 2 polygons, 2 corners");
    dtNavMesh* mesh = dtNavMesh::create();
    ASSERT_EQ(mesh->loadTileSet(build.blob.data(), build.blob.size()), DT_RESULT_OK);
    // Record i names slot i.
    for (int i = 0; i < 2; ++i) EXPECT_NE(mesh->tileAtIndex(i)->header, nullptr);
    EXPECT_EQ(mesh->tileAtIndex(1)->polygons[0].area(), 1);
    dtNavMesh::destroy(mesh);
}

TEST(DataBuilderNavMesh, TheShowcaseFloorReachesItsGoal) {
    std::ifstream in(std::string(ORVAN_DATA_SOURCE_DIR) + "/Navigation/level0.navmesh.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const NavMeshBuild build = Build(text);
    EXPECT_EQ(build.tiles, 4);
    // The baked floor is open: the path is straight until an obstacle carves it.
    EXPECT_EQ(build.corners, 2);
    dtNavMesh* mesh = dtNavMesh::create();
    ASSERT_EQ(mesh->loadTileSet(build.blob.data(), build.blob.size()), DT_RESULT_OK);
    EXPECT_GE(mesh->polyBits(), 8u);  // room for what "Block" carves
    dtNavMesh::destroy(mesh);
}

TEST(DataBuilderNavMesh, FaultsNameTheirLine) {
    struct Case {
        std::string text;
        int line;
        const char* message;
    };
    const std::string island = R"({
  "vertices": [[0, 0, 0], [0, 0, 2], [2, 0, 2], [2, 0, 0], [5, 0, 0], [5, 0, 2], [7, 0, 2], [7, 0, 0]],
  "polygons": [{"verts": [0, 1, 2, 3]}, {"verts": [4, 5, 6, 7]}],
  "start": [1, 0, 1],
  "goal": [6, 0, 1]
})";
    const Case cases[] = {
        {island, 5, "does not reach"},
        {R"({"tileSize": 1, "vertices": [[0, 0, 0], [0, 0, 2], [2, 0, 2]],
  "polygons": [{"verts": [0, 1, 2]}]})", 2, "crosses a tile border"},
        {R"({"vertices": [[0, 0, 0], [0, 0, 2], [2, 0, 2]],
  "polygons": [{"verts": [0, 1, 7]}]})", 2, "does not exist"},
        {R"({"vertices": [[0, 0, 0]], "polygons": [], "colour": 1})", 1, "no member"},
        {R"({"vertices": [[0, 0, 0], [0, 0, 2], [2, 0, 2]], "polygons": [{"verts": [0, 1, 2]}],
  "start": [1, 0, 1]})", 1, "come together"},
    };
    for (const Case& c : cases) {
        try {
            Build(c.text);
            ADD_FAILURE() << c.message;
        } catch (const BuildError& error) {
            EXPECT_EQ(error.GetLine(), c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
