#pragma once
// The post-run map's data at build time: the generator that writes the
// map's files below "Raw/" from the map's source, and the check that the
// strip's own stage list names what the source describes.
//
// The source is configuration text, one section a stage ("stage0", ...):
//
//     section = stage0
//     {
//         file = stage_0.txt            the stage file's name
//         start = 0                     its range of map distance
//         end = 50
//         kind = Kind1                  a stage kind by name
//         node0 = (0, -200, 0)          the path's nodes, joined by smooth curves
//         node1 = (120, 300, 0)
//         scenery0 = Game/Map/Tree      a scenery prefab by resource path ...
//         scenery0_position = (-150, 0, 10)
//         scenery0_rotation = (0, 0, 15)     ... optional, (0, 0, 0)
//         scenery0_scale = (80, 80, 1)       ... optional, (1, 1, 1)
//         reward0 = Item                a reward of the stage's track
//         reward0_item = headstart
//     }
//
// It writes "MapStages/stages.txt" (the stage list), "MapStages/tracks.txt"
// (a track for every stage with rewards) and each stage's file (its path
// and its scenery), each read back the way the map reads it. An unknown
// kind, a vector of fewer than three parts or a "|" in any value refuses
// the source at its line.
#include <string>
#include <vector>

#include "Game/Framework/DataBuildHooks.h"

namespace Game {

void AddMapContentChecks();
void GenerateMapData(const std::string& source, const std::string& text, std::vector<GeneratedRawFile>& files,
                     std::vector<DataBuildFault>& faults);
// A strip whose own stage list differs from the source's stages (file,
// range and index, in order) is refused.
void CheckMapStripStages(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

}  // namespace Game
