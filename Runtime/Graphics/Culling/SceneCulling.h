#pragma once
#include "Runtime/Graphics/Culling/SceneCullingParameters.h"

// The frustum visibility test: for each of the five node lists, the indices
// of the nodes whose bounds lie inside the culling planes and that pass
// NodePassesLayerAndLOD. Writes at most each list's capacity.
void CullNodesByFrustum(const SceneCullingParameters& parameters, const CullingNodeList nodeLists[kCullingNodeListCount],
                        IndexList visible[kCullingNodeListCount]);

// Keeps, in order, the listed nodes that pass NodePassesLayerAndLOD.
void FilterVisibleNodes(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                        const SceneCullingParameters& parameters);

// The layer and LOD tests alone: the layer in the culling mask, a renderer,
// no pending removal, a LOD mask sharing a bit with its group's chosen
// levels, and the layer's cull distance.
bool NodePassesLayerAndLOD(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters);

// With the scene's occlusion query: list 0 from the portal-visibility query,
// lists 1-4 by the query's box test, all then filtered. A query that
// answers 5 turns occlusion off in the parameters and culls by frustum.
void CullNodesWithOcclusion(SceneCullingParameters& parameters, const CullingNodeList nodeLists[kCullingNodeListCount],
                            IndexList visible[kCullingNodeListCount]);

// A light's shadow casters seen through the camera's occlusion query:
// parameters.shadowDirection is the light direction and
// parameters.cameraVisibleLists the camera's own results. False when the
// kit could not answer (the caller culls by frustum).
bool CullShadowCastersWithOcclusion(const SceneCullingParameters& parameters,
                                    const CullingNodeList nodeLists[kCullingNodeListCount],
                                    IndexList visible[kCullingNodeListCount]);
