// Culling 10,000 scene nodes by the camera's frustum (with the layer and LOD
// filter) against a bare IntersectAABBPlanes loop over the same boxes, and
// choosing the LOD levels of 10,000 groups against a bare loop that does the
// same work from the same points: each group's squared distance to the eye,
// scaled by the view, against its cull distance and its levels' distances.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/SceneCulling.h"
#include "Runtime/Graphics/Culling/SceneNode.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/LOD/LODRegistry.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kCount = 10000;

class StillRenderer final : public BaseRenderer {
public:
    StillRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// Boxes on a 100 x 100 grid in front of a camera at the origin looking
// along -z, about half of them inside its frustum.
struct Scene {
    StillRenderer renderer;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    SceneCullingParameters parameters;
    std::vector<int> visible;

    Scene() : nodes(kCount), bounds(kCount), visible(kCount) {
        for (int i = 0; i < kCount; ++i) {
            nodes[size_t(i)].renderer = &renderer;
            bounds[size_t(i)] = AABB(Vector3f(float(i % 100) - 50.f, 0.f, -float(i / 100) - 1.f), Vector3f(0.5f, 0.5f, 0.5f));
        }
        // Left, right, bottom, top, near and far of a 90 degree view.
        const float s = std::sqrt(0.5f);
        parameters.cullingPlanes[0] = Plane(Vector3f(s, 0.f, -s), 0.f);
        parameters.cullingPlanes[1] = Plane(Vector3f(-s, 0.f, -s), 0.f);
        parameters.cullingPlanes[2] = Plane(Vector3f(0.f, s, -s), 0.f);
        parameters.cullingPlanes[3] = Plane(Vector3f(0.f, -s, -s), 0.f);
        parameters.cullingPlanes[4] = Plane(Vector3f(0.f, 0.f, -1.f), -0.3f);
        parameters.cullingPlanes[5] = Plane(Vector3f(0.f, 0.f, 1.f), 1000.f);
        parameters.cullingPlaneCount = 6;
        parameters.cullingMask = ~0u;
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

void BM_CullNodesByFrustum(benchmark::State& state) {
    Scene& s = GetScene();
    CullingNodeList lists[kCullingNodeListCount] = {};
    lists[kDynamicSceneNodes] = {s.bounds.data(), s.nodes.data(), kCount};
    IndexList visible[kCullingNodeListCount] = {};
    visible[kDynamicSceneNodes] = {s.visible.data(), 0, kCount};
    for (auto _ : state) {
        CullNodesByFrustum(s.parameters, lists, visible);
        benchmark::DoNotOptimize(visible[kDynamicSceneNodes].size);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CullNodesByFrustum);

void BM_BareIntersectAABBPlanes(benchmark::State& state) {
    Scene& s = GetScene();
    for (auto _ : state) {
        int count = 0;
        for (int i = 0; i < kCount; ++i)
            if (IntersectAABBPlanes(s.bounds[size_t(i)], s.parameters.cullingPlanes, 6)) s.visible[size_t(count++)] = i;
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareIntersectAABBPlanes);

// 10,000 groups of three levels (0.6, 0.3, 0.1) at distances 0.5 to 12.
struct Groups {
    LODRegistry registry;
    std::vector<Vector3f> points;
    std::vector<uint8_t> masks;
    std::vector<float> fades;
    CameraLODParameters camera;

    Groups() : masks(kCount + 1), fades(kCount + 1) {
        const float heights[3] = {0.6f, 0.3f, 0.1f};
        for (int i = 0; i < kCount; ++i) {
            const Vector3f point(0.f, 0.f, 0.5f + 11.5f * float(i) / kCount);
            registry.SetEntry(registry.AddEntry(), point, 1.f, heights, 3, 0.f);
            points.push_back(point);
        }
    }
};

Groups& GetGroups() {
    static Groups groups;
    return groups;
}

void BM_LODRegistrySelectLevels(benchmark::State& state) {
    Groups& g = GetGroups();
    for (auto _ : state) {
        g.registry.SelectLevels(g.camera, g.masks.data(), g.fades.data());
        benchmark::DoNotOptimize(g.masks.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LODRegistrySelectLevels);

void BM_BareLevelLoop(benchmark::State& state) {
    Groups& g = GetGroups();
    const float view = 2.f * std::tan(g.camera.fieldOfView * 3.14159265f / 360.f);
    const float viewSqr = view * view;
    const float levels[3] = {1.f / (0.6f * 0.6f), 1.f / (0.3f * 0.3f), 1.f / (0.1f * 0.1f)};
    const float cullSqr = levels[2];
    const Vector3f eye = g.camera.position;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            const Vector3f& p = g.points[size_t(i)];
            const float dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
            const float r = viewSqr * (dx * dx + dy * dy + dz * dz);
            uint8_t mask = 0;
            if (!(r > cullSqr))
                for (int l = 0; l < 3; ++l)
                    if (r < levels[l]) {
                        mask = uint8_t(1 << l);
                        break;
                    }
            g.masks[size_t(i) + 1] = mask;
            g.fades[size_t(i) + 1] = 1.f;
        }
        benchmark::DoNotOptimize(g.masks.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareLevelLoop);

}  // namespace

int main(int argc, char** argv) {
    // Targets: both within 2 of their bare loops.
    return Bench::RunWithRatios(argc, argv, {
        {"CullNodesByFrustum / bare IntersectAABBPlanes", "BM_CullNodesByFrustum", "BM_BareIntersectAABBPlanes"},
        {"LODRegistry::SelectLevels / bare loop", "BM_LODRegistrySelectLevels", "BM_BareLevelLoop"},
    });
}
