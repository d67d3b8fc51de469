#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Tools/DataBuilder/TextValue.h"

// A navigation mesh the builder writes from a polygon description:
//   {"tileSize": 10, "origin": [0, 0, 0], "agent": {"height": 2, "radius": 0.5, "climb": 0.5},
//    "vertices": [[x, y, z], ...], "polygons": [{"verts": [0, 1, 2, 3], "area": 0, "flags": 1}, ...],
//    "offMeshLinks": [{"start": [...], "end": [...], "radius": 0.5, "bidirectional": true}],
//    "boundsTree": true, "start": [x, y, z], "goal": [x, y, z], "maxPolygons": 256}
// Each polygon goes to the tile of its first vertex and must lie inside it;
// an off-mesh link to the tile of its start. The tile set is read back with
// the navigation library; with "start" and "goal" the path between them must
// reach the goal, or the build fails. "maxPolygons" (at least the largest
// tile's polygons and links) is the room per tile that carving may fill.
struct NavMeshBuild {
    std::vector<uint8_t> blob;
    int tiles = 0;
    int pathPolygons = 0;
    int corners = 0;
};

NavMeshBuild BuildNavMesh(const std::string& sourceFile, const TextValue& description);

// The log line of a built mesh with a checked path.
std::string NavMeshBuildMessage(const NavMeshBuild& build);

class Object;

// Gives a NavMesh object (class NavMesh) the tile set of the polygon
// description its source's "navmesh" member names, checked as above:
//     { "source": "Navigation/level0.navmesh.json" }
// Faults raise BuildError at the value's line.
void ApplyNavMeshSource(Object& object, const TextValue& source, const std::string& sourceFile,
                        const std::filesystem::path& dataRoot);
