#pragma once
#include <functional>
#include <string>

#include "Tools/DataBuilder/TextValue.h"

class Object;

// A level's baked occlusion data, from a SceneSettings source's "occlusion"
// member:
//     { "cells": [[x0, y0, z0, x1, y1, z1], ...],
//       "boxes": [[x0, y0, z0, x1, y1, z1], ...],
//       "portals": [{ "cells": [a, b], "box": [x0, y0, z0, x1, y1, z1] }, ...] }
// Box i is the world box of the renderer at "m_PVSObjectsArray" entry i
// (its user ID); portal user IDs follow. Portals are optional. The baked
// database becomes the settings' "m_PVSData". Faults raise BuildError.
void ApplyOcclusionSource(Object& sceneSettings, const TextValue& source, const std::string& sourceFile);

// Static batching at build time, from a Mesh source's "combine" member: the
// local names of game objects with a mesh filter and a mesh renderer. Their
// meshes are combined into this mesh in world space (one submesh each); each
// filter then names this mesh, each renderer's first material draws its
// submesh and the batch has no root transform. find answers the built
// object of a local name in the same file, or null.
void ApplyStaticBatchSource(Object& combinedMesh, const TextValue& source, const std::string& sourceFile,
                            const std::function<Object*(const std::string&)>& find);
