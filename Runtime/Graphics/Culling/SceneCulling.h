#pragma once
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"

// The frustum visibility test: for each of the five node lists, the indices
// of the nodes whose bounds lie inside the culling planes and that pass the
// layer tests (layer in the culling mask, a renderer, no pending removal, the
// layer's cull distance). Writes at most each list's capacity.
void CullSceneFrustum(const SceneCullingParameters& parameters, const CullingNodeList nodeLists[kCullingNodeListCount],
                      IndexList visible[kCullingNodeListCount]);

// The layer tests alone.
bool NodePassesLayerTests(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters);
