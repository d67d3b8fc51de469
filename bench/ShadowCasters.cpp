// A directional light's shadow casters among 10,000 scene nodes: the
// per-light cull (casting planes, candidate tests) and the collection of
// caster parts, against a bare loop testing the same boxes against the same
// planes.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"
#include "Runtime/Graphics/BaseRenderer.h"
#include "Runtime/Graphics/Culling/SceneNode.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kCount = 10000;
constexpr int kMaterialID = 4242;

// One material whose shader has a base and a shadow-caster pass.
class CasterMaterials : public StandInMaterialServices {
public:
    Material* ResolveMaterial(int id) override { return id == kMaterialID ? reinterpret_cast<Material*>(&m_Material) : nullptr; }
    Shader* GetMaterialShader(Material&) override { return reinterpret_cast<Shader*>(&m_Shader); }
    int GetActiveSubShaderIndex(Shader&) override { return 0; }
    int GetPassCount(Shader&, int) override { return 2; }
    int GetPassLightMode(Shader&, int, int pass) override {
        return pass == 0 ? kLightModeForwardBase : kLightModeShadowCaster;
    }

private:
    int m_Material = 0;
    int m_Shader = 0;
};

class CasterRenderer final : public BaseRenderer {
public:
    CasterRenderer() : BaseRenderer(kRendererMesh) { SetCastShadows(true); }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(kMaterialID); }
};

template <typename T>
T* NewComponentOn(Orvan::GameObject& go, int classID) {
    auto* component = static_cast<T*>(Object::CreateByClassID(classID));
    component->Reset();
    go.AddComponentInternal(component);
    return component;
}

Orvan::GameObject* NewGameObjectWithTransform(const Vector3f& position, const Vector3f& euler) {
    auto* go = static_cast<Orvan::GameObject*>(Object::CreateByClassID(kClassGameObject));
    go->Reset();
    go->OnAfterLoad(kAfterLoadCreatedFromCode);
    auto* transform = NewComponentOn<Transform>(*go, kClassTransform);
    transform->SetPosition(position);
    transform->SetRotation(EulerToQuaternion(euler));
    return go;
}

// Boxes on a 100 x 100 grid at 2 m spacing in front of a camera at the
// origin looking along +z, a sun straight down: the casters are the boxes
// under the view.
struct Scene {
    CasterMaterials materials;
    CasterRenderer renderer;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    CullingNodeList lists[kCullingNodeListCount] = {};
    SceneCullingParameters parameters;
    ShadowCullData data;
    Camera* camera = nullptr;
    Light* light = nullptr;
    Plane planes[kMaxShadowCasterCullPlanes];
    int planeCount = 0;
    std::vector<int> visible;

    Scene() : nodes(kCount), bounds(kCount), visible(kCount) {
        SetMaterialServices(&materials);
        GetStandInRenderingEnvironment().quality.shadowDistance = 60.f;
        GetStandInRenderingEnvironment().quality.shadowProjection = 0;
        for (int i = 0; i < kCount; ++i) {
            nodes[size_t(i)].renderer = &renderer;
            bounds[size_t(i)] = AABB(Vector3f(2.f * float(i % 100) - 100.f, 0.f, 2.f * float(i / 100) - 50.f),
                                     Vector3f(0.5f, 0.5f, 0.5f));
        }
        lists[kDynamicSceneNodes] = {bounds.data(), nodes.data(), kCount};

        Orvan::GameObject* eye = NewGameObjectWithTransform(Vector3f(0.f, 3.f, 0.f), Vector3f(0.2f, 0.f, 0.f));
        camera = NewComponentOn<Camera>(*eye, kClassCamera);
        eye->Activate();
        camera->SetFar(100.f);
        Orvan::GameObject* sun = NewGameObjectWithTransform(Vector3f(0.f, 20.f, 0.f), Vector3f(1.2f, 0.3f, 0.f));
        light = NewComponentOn<Light>(*sun, kClassLight);
        sun->Activate();
        light->SetType(kLightDirectional);

        camera->CalculateCullingParameters(parameters);
        SetupShadowCullData(*camera, camera->GetPosition(), nullptr, 0, false, &parameters, data);
        data.nodeLists = lists;
        planeCount = CalculateLightShadowCasterCullPlanes(data, *light, planes);
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

void BM_CullAndCollectShadowCasters(benchmark::State& state) {
    Scene& s = GetScene();
    ShadowCasterLists lists;
    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterDraw> parts;
    casters.reserve(kCount);
    parts.reserve(kCount);
    size_t found = 0;
    for (auto _ : state) {
        casters.clear();
        parts.clear();
        MinMaxBounds bounds;
        CullShadowCastersForLight(*s.light, s.data, false, lists);
        CollectShadowCasters(*s.light, s.data, lists, bounds, casters, parts);
        found = casters.size();
        benchmark::DoNotOptimize(bounds);
        benchmark::ClobberMemory();
    }
    state.counters["casters"] = double(found);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CullAndCollectShadowCasters);

void BM_BareCasterPlaneLoop(benchmark::State& state) {
    Scene& s = GetScene();
    for (auto _ : state) {
        int count = 0;
        for (int i = 0; i < kCount; ++i)
            if (IntersectAABBPlanes(s.bounds[size_t(i)], s.planes, s.planeCount)) s.visible[size_t(count++)] = i;
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareCasterPlaneLoop);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterCameraModule);
    return Bench::RunWithRatios(argc, argv,
                                {{"CullAndCollectShadowCasters / BareCasterPlaneLoop",
                                  "BM_CullAndCollectShadowCasters", "BM_BareCasterPlaneLoop"}});
}
