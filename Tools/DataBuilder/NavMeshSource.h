#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/DataBuilder/TextValue.h"

// A navigation mesh the builder writes from a polygon description:
//   {"tileSize": 10, "origin": [0, 0, 0], "agent": {"height": 2, "radius": 0.5, "climb": 0.5},
//    "vertices": [[x, y, z], ...], "polygons": [{"verts": [0, 1, 2, 3], "area": 0, "flags": 1}, ...],
//    "offMeshLinks": [{"start": [...], "end": [...], "radius": 0.5, "bidirectional": true}],
//    "boundsTree": true, "start": [x, y, z], "goal": [x, y, z]}
// Each polygon goes to the tile of its first vertex and must lie inside it;
// an off-mesh link to the tile of its start. The tile set is read back with
// the navigation library; with "start" and "goal" the path between them must
// reach the goal, or the build fails.
struct NavMeshBuild {
    std::vector<uint8_t> blob;
    int tiles = 0;
    int pathPolygons = 0;
    int corners = 0;
};

NavMeshBuild BuildNavMesh(const std::string& sourceFile, const TextValue& description);

// The log line of a built mesh with a checked path.
std::string NavMeshBuildMessage(const NavMeshBuild& build);
