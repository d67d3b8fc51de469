#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Tools/DataBuilder/TextValue.h"

class Object;

// Gives a terrain data object (class TerrainData) the heights its source's
// "heightmap" member describes, then the patch errors and bounds the
// engine's own heightmap computes from them:
//     { "size": 129, "scale": [0.5, 32.766, 0.5], "fill": 1500,
//       "rects": [ { "x": [0, 63], "z": [0, 128], "value": 3000 } ] }
// (samples start at "fill", default 0; each rectangle, inclusive sample
// ranges along x and z, sets its value, later ones over earlier ones), or
//     { "png": "Terrain/heights.png", "scale": [...] }
// a 16-bit greyscale PNG under the data folder whose pixel (x, z) is the
// sample (x, z), values 0 to 32767. The side is 16 * 2^L + 1 samples with L
// from 0 to 7 (17 to 2049); any other is refused naming the file. Faults
// raise BuildError at the value's line.
// The stored bytes of a new element of a terrain record array ("SplatPrototype",
// "DetailPatch", "DetailPrototype", "TreeInstance", "TreePrototype"): the
// record's own new-element values. False for any other type.
bool NewTerrainRecordBytes(const std::string& typeName, std::vector<uint8_t>& out);

void ApplyTerrainSource(Object& object, const TextValue& source, const std::string& sourceFile,
                        const std::filesystem::path& dataRoot);

// Gives a terrain data object its detail patches from per-cell counts:
//     { "patchCount": 8, "patchSamples": 8,
//       "layers": [ { "fill": 0, "rects": [ { "x": [0, 31], "z": [0, 63], "value": 2 } ] } ] }
// Layer k counts the objects of detail prototype k in every cell (cells
// are patchCount * patchSamples a side; rectangles are inclusive cell
// ranges, later ones over earlier ones, values 0 to 255). A patch lists
// the layers with objects in it; its bounds span its area and the heights
// under it. Comes after the heights; faults raise BuildError.
void ApplyDetailSource(Object& object, const TextValue& source, const std::string& sourceFile);
