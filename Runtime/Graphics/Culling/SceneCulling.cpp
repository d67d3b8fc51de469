#include "Runtime/Graphics/Culling/SceneCulling.h"

#include "Runtime/Graphics/Culling/SceneNode.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

bool NodePassesLayerTests(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& p) {
    if (!node.renderer || node.pendingRemoval) return false;
    const int layer = node.layer & 31;
    if ((p.cullingMask & (1u << layer)) == 0) return false;
    const float distance = p.layerCullDistances[layer];
    switch (p.layerCullMode) {
        case kLayerCullSpherical: {
            if (distance == 0.f) return true;
            return SqrMagnitude(bounds.center - p.cameraPosition) <= distance * distance;
        }
        case kLayerCullPlanar: {
            const Plane farPlane(p.cullingPlanes[kPlaneFrustumFar].normal, distance);
            return IntersectAABBPlanes(bounds, &farPlane, 1);
        }
        default:
            return true;
    }
}

void CullSceneFrustum(const SceneCullingParameters& p, const CullingNodeList lists[kCullingNodeListCount],
                      IndexList visible[kCullingNodeListCount]) {
    for (int list = 0; list < kCullingNodeListCount; ++list) {
        IndexList& out = visible[list];
        out.size = 0;
        const CullingNodeList& nodes = lists[list];
        for (int i = 0; i < nodes.count && out.size < out.capacity; ++i) {
            const AABB& bounds = nodes.bounds[i];
            if (!IntersectAABBPlanes(bounds, p.cullingPlanes, p.cullingPlaneCount)) continue;
            if (!NodePassesLayerTests(nodes.nodes[i], bounds, p)) continue;
            out.indices[out.size++] = i;
        }
    }
}
