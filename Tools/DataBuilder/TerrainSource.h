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
