#include "Runtime/Graphics/Culling/SceneCulling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Graphics/Culling/SceneNode.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"

namespace {

// The scene's query answers 5 when the camera stands outside the baked data.
constexpr int kOcclusionOutsideData = 5;
constexpr size_t kShadowCullerBlockSize = 40975;

occlusion::Camera MakeKitCamera(const SceneCullingParameters& p) {
    occlusion::Camera camera;
    std::memcpy(camera.worldToClip, p.worldToClipMatrix.GetPtr(), sizeof(camera.worldToClip));
    camera.position = {p.position.x, p.position.y, p.position.z};
    const int extra = p.cullingPlaneCount - kPlaneFrustumCount;
    for (int i = 0; i < extra && i < occlusion::kMaxExtraPlanes; ++i) {
        const Plane& plane = p.cullingPlanes[kPlaneFrustumCount + i];
        camera.extraPlanes[i] = {plane.normal.x, plane.normal.y, plane.normal.z, plane.d};
        camera.extraPlaneCount = i + 1;
    }
    return camera;
}

// A culling plane with its normal's absolute values, worked out once per
// cull rather than once per node; the test is IntersectAABBPlanes' own, term
// for term.
struct PreparedPlane {
    Vector3f normal;
    float d = 0.f;
    Vector3f absNormal;
};

int PreparePlanes(const SceneCullingParameters& p, PreparedPlane prepared[kMaxCullingPlanes]) {
    const int count = std::min(p.cullingPlaneCount, int(kMaxCullingPlanes));
    for (int i = 0; i < count; ++i) {
        const Plane& plane = p.cullingPlanes[i];
        prepared[i].normal = plane.normal;
        prepared[i].d = plane.d;
        prepared[i].absNormal =
            Vector3f(std::fabs(plane.normal.x), std::fabs(plane.normal.y), std::fabs(plane.normal.z));
    }
    return count;
}

bool IntersectPreparedPlanes(const AABB& box, const PreparedPlane* planes, int count) {
    for (int i = 0; i < count; ++i) {
        const PreparedPlane& q = planes[i];
        const float distance = Dot(q.normal, box.center) + q.d;
        const float reach = q.absNormal.x * box.extent.x + q.absNormal.y * box.extent.y + q.absNormal.z * box.extent.z;
        if (distance + reach < 0.f) return false;
    }
    return true;
}

}  // namespace

bool NodePassesLayerAndLOD(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& p) {
    if (!node.renderer || node.pendingRemoval) return false;
    const int layer = node.layer & 31;
    if ((p.cullingMask & (1u << layer)) == 0) return false;
    if (node.lodMask != 0) {
        const int group = node.lodGroupIndex;
        const int chosen = p.lodMasks && group >= 0 && group < p.lodMaskCount ? p.lodMasks[group] : 0;
        if ((chosen & 0xff & node.lodMask) == 0) return false;
    }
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

void FilterVisibleNodes(IndexList& list, const SceneNode* nodes, const AABB* bounds, const SceneCullingParameters& p) {
    int kept = 0;
    for (int i = 0; i < list.size; ++i) {
        const int index = list.indices[i];
        if (NodePassesLayerAndLOD(nodes[index], bounds[index], p)) list.indices[kept++] = index;
    }
    list.size = kept;
}

void CullNodesByFrustum(const SceneCullingParameters& p, const CullingNodeList lists[kCullingNodeListCount],
                        IndexList visible[kCullingNodeListCount]) {
    PreparedPlane planes[kMaxCullingPlanes];
    const int planeCount = PreparePlanes(p, planes);
    for (int list = 0; list < kCullingNodeListCount; ++list) {
        IndexList& out = visible[list];
        out.size = 0;
        const CullingNodeList& nodes = lists[list];
        if (!nodes.nodes) continue;
        // The layer mask and LOD first: a camera with a narrow mask (the
        // water's reflection) rejects most nodes before any plane test, most
        // of them on the mask alone, tested here before the rest is asked.
        const uint32_t cullingMask = p.cullingMask;
        for (int i = 0; i < nodes.count && out.size < out.capacity; ++i) {
            const SceneNode& node = nodes.nodes[i];
            if ((cullingMask & (1u << (node.layer & 31))) == 0) continue;
            if (NodePassesLayerAndLOD(node, nodes.bounds[i], p) &&
                IntersectPreparedPlanes(nodes.bounds[i], planes, planeCount))
                out.indices[out.size++] = i;
        }
    }
}

void CullNodesWithOcclusion(SceneCullingParameters& p, const CullingNodeList lists[kCullingNodeListCount],
                            IndexList visible[kCullingNodeListCount]) {
    auto* query = static_cast<occlusion::Query*>(p.occlusionQuery);
    if (!query) {
        CullNodesByFrustum(p, lists, visible);
        return;
    }
    const occlusion::Camera camera = MakeKitCamera(p);
    query->SetPortalStates(p.portalStates);
    IndexList& statics = visible[kStaticSceneNodes];
    int count = 0;
    const int error = query->QueryPortalVisibility(camera, p.occlusionQueryFlags | occlusion::kQueryFrustumTest,
                                                   statics.indices, statics.capacity, &count);
    if (error == kOcclusionOutsideData) {
        p.useOcclusionCulling = false;
        CullNodesByFrustum(p, lists, visible);
        return;
    }
    if (error != occlusion::kOk) {
        // Any other failure: this camera culls by frustum alone.
        CullNodesByFrustum(p, lists, visible);
        return;
    }
    statics.size = count;
    FilterVisibleNodes(statics, lists[kStaticSceneNodes].nodes, lists[kStaticSceneNodes].bounds, p);
    for (int list = kDynamicSceneNodes; list < kCullingNodeListCount; ++list) {
        IndexList& out = visible[list];
        out.size = 0;
        const CullingNodeList& nodes = lists[list];
        for (int i = 0; i < nodes.count && out.size < out.capacity; ++i) {
            const AABB& b = nodes.bounds[i];
            const Vector3f lo = b.center - b.extent, hi = b.center + b.extent;
            if (query->IsBoxVisible({lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z})) out.indices[out.size++] = i;
        }
        if (out.size > 0) FilterVisibleNodes(out, nodes.nodes, nodes.bounds, p);
    }
}

bool CullShadowCastersWithOcclusion(const SceneCullingParameters& p,
                                    const CullingNodeList lists[kCullingNodeListCount],
                                    IndexList visible[kCullingNodeListCount]) {
    auto* query = static_cast<occlusion::Query*>(p.occlusionQuery);
    if (!query || !query->HasVisibility()) return false;
    // Lists 1-4 numbered one after the other.
    int starts[kCullingNodeListCount] = {};
    int total = 0;
    for (int list = kDynamicSceneNodes; list < kCullingNodeListCount; ++list) {
        starts[list] = total;
        total += lists[list].count;
    }
    std::vector<occlusion::Box> boxes;
    boxes.reserve(size_t(total));
    for (int list = kDynamicSceneNodes; list < kCullingNodeListCount; ++list)
        for (int i = 0; i < lists[list].count; ++i) {
            const AABB& b = lists[list].bounds[i];
            const Vector3f lo = b.center - b.extent, hi = b.center + b.extent;
            boxes.push_back({{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}});
        }
    std::vector<int> seen;
    if (p.cameraVisibleLists)
        for (int list = kDynamicSceneNodes; list < kCullingNodeListCount; ++list)
            for (int i = 0; i < p.cameraVisibleLists[list].size; ++i)
                seen.push_back(starts[list] + p.cameraVisibleLists[list].indices[i]);

    std::vector<unsigned char> storage(kShadowCullerBlockSize + 16);
    void* block = storage.data() + ((16 - (reinterpret_cast<uintptr_t>(storage.data()) & 15)) & 15);
    const Vector3f& d = p.shadowDirection;
    query->SetPortalStates(p.portalStates);
    occlusion::ShadowCasterCuller* culler = occlusion::ShadowCasterCuller::Create(
        block, kShadowCullerBlockSize, {d.x, d.y, d.z}, *query, seen.data(), int(seen.size()), boxes.data(), total);
    if (!culler) return false;

    IndexList& statics = visible[kStaticSceneNodes];
    int count = 0;
    if (culler->QueryStaticCasters(statics.indices, statics.capacity, &count) != occlusion::kOk) return false;
    statics.size = count;
    std::vector<int> dynamic(static_cast<size_t>(total));
    int dynamicCount = 0;
    if (culler->QueryDynamicCasters(dynamic.data(), total, &dynamicCount) != occlusion::kOk) return false;
    for (int list = kDynamicSceneNodes; list < kCullingNodeListCount; ++list) visible[list].size = 0;
    for (int i = 0; i < dynamicCount; ++i) {
        int list = kCullingNodeListCount - 1;
        while (list > kDynamicSceneNodes && starts[list] > dynamic[size_t(i)]) --list;
        IndexList& out = visible[list];
        if (out.size < out.capacity) out.indices[out.size++] = dynamic[size_t(i)] - starts[list];
    }
    for (int list = 0; list < kCullingNodeListCount; ++list)
        if (visible[list].size > 0) FilterVisibleNodes(visible[list], lists[list].nodes, lists[list].bounds, p);
    return true;
}
