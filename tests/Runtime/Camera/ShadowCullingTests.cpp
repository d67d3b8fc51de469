// Shadow culling: the receivers' fade parameters, the planes that bound the
// space casters throw shadows from, caster candidates, the per-light cull,
// the collected caster parts and the cascade bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "tests/Runtime/Camera/LightingTestSupport.h"

namespace {

using namespace lighttest;

class ShadowCulling : public ::testing::Test {
protected:
    void SetUp() override {
        savedQuality = GetStandInRenderingEnvironment().quality;
        camera = cameratest::NewCamera("Eye");
        camera->SetNear(0.3f);
        camera->SetFar(50.f);
        camera->SetAspect(1.f);
        caster = &materials.NewShader();
        caster->subShaders.push_back({{{"BASE", 4, 0}, {"CASTER", 8, 0}}, {}, -1});
        caster->defaults[2] = 0;
        plain = &materials.ForwardShader({{"BASE", 4, 0}});
        casterMaterial = materials.NewMaterial(*caster).instanceID;
        plainMaterial = materials.NewMaterial(*plain).instanceID;
    }
    void TearDown() override {
        for (LitRenderer* r : renderers) DestroyLitRenderer(r);
        for (Light* light : lights) DestroyLight(light);
        cameratest::DestroyCamera(camera);
        GetStandInRenderingEnvironment().quality = savedQuality;
    }
    Light* AddLight(int type, const Vector3f& position, const Vector3f& euler = Vector3f(0.f, 0.f, 0.f)) {
        Light* light = NewLight("L", type, position);
        light->GetGameObjectPtr()->QueryTransform()->SetRotation(EulerToQuaternion(euler));
        light->TransformChanged();
        lights.push_back(light);
        return light;
    }
    LitRenderer* AddRenderer(const char* name, const Vector3f& position, std::vector<int> slots, int layer = 0) {
        LitRenderer* r = NewLitRenderer(name, position, std::move(slots));
        r->SetCastShadows(true);
        if (layer != 0) GetCullingScene().SetNodeLayer(r->handle, layer);
        r->layer = layer;
        renderers.push_back(r);
        return r;
    }
    const ShadowCullData& Prepare() {
        GetCullingScene().UpdateDirtyNodes();
        camera->CalculateCullingParameters(parameters);
        SetupShadowCullData(*camera, camera->GetPosition(), nullptr, 0, false, &parameters, data);
        CullingScene& scene = GetCullingScene();
        lists[kDynamicSceneNodes] = {scene.GetBounds(), scene.GetNodes(), scene.GetNodeCount()};
        data.nodeLists = lists;
        return data;
    }
    // The renderers the light's cull keeps, by name.
    std::vector<std::string> Culled(const Light& light, bool excludeLightmapped = false) {
        ShadowCasterLists out;
        CullShadowCastersForLight(light, data, excludeLightmapped, out);
        std::vector<std::string> names;
        const IndexList& list = out.lists[kDynamicSceneNodes];
        for (int i = 0; i < list.size; ++i)
            names.push_back(static_cast<LitRenderer*>(lists[kDynamicSceneNodes].nodes[list.indices[i]].renderer)
                                ->GetGameObjectPtr()
                                ->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }

    cameratest::DeviceScope scope;
    TestMaterials materials;
    QualityLevelSettings savedQuality;
    Camera* camera = nullptr;
    TestShader* caster = nullptr;
    TestShader* plain = nullptr;
    int casterMaterial = 0;
    int plainMaterial = 0;
    std::vector<Light*> lights;
    std::vector<LitRenderer*> renderers;
    SceneCullingParameters parameters;
    ShadowCullData data;
    CullingNodeList lists[kCullingNodeListCount] = {};
};

TEST_F(ShadowCulling, FadeParametersFollowTheShadowRange) {
    struct Case {
        float shadowDistance;
        int projection;
        float strength;
        float far;
        float y, z, w, centerW;
    };
    // Close fit: range = shadow far. Beyond the camera's far plane the
    // shadow far is the far plane (p.y 1).
    const float fov = 60.f;
    const float k = 0.4f * (1.f - fov / 180.f);
    const Case cases[] = {
        {1000.f, 0, 0.25f, 50.f, 1.f, 1.f / 10.f, -(50.f - 10.f) / 10.f, 0.f},
        {20.f, 0, 1.f, 50.f, 2.5f, 1.f / 4.f, -(20.f - 4.f) / 4.f, 0.f},
        {20.f, 1, 0.5f, 50.f, 2.5f, 1.f / 4.f, -((1.f - k) * 20.f - 4.f) / 4.f, 1.f},
    };
    camera->SetFov(fov);
    for (const Case& c : cases) {
        GetStandInRenderingEnvironment().quality.shadowDistance = c.shadowDistance;
        GetStandInRenderingEnvironment().quality.shadowProjection = c.projection;
        Vector4f p, center;
        ASSERT_TRUE(CalculateShadowFadeParameters(*camera, p, center, c.strength));
        EXPECT_FLOAT_EQ(p.x, 1.f - c.strength);
        EXPECT_FLOAT_EQ(p.y, c.y) << c.shadowDistance;
        EXPECT_FLOAT_EQ(p.z, c.z);
        EXPECT_NEAR(p.w, c.w, 1e-5f);
        EXPECT_EQ(center.w, c.centerW);
    }
}

TEST_F(ShadowCulling, APointLightInsideTheFrustumKeepsTheSixFrustumPlanes) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    Prepare();
    Plane planes[kMaxShadowCasterCullPlanes];
    const int count = CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.clipToWorld, data.cameraPosition,
                                                      kLightPoint, Vector3f(0.f, 0.f, 10.f), planes, 0u, 1.f,
                                                      data.farPlaneScale);
    ASSERT_EQ(count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(planes[i].normal, data.shadowCullPlanes[i].normal);
        EXPECT_EQ(planes[i].d, data.shadowCullPlanes[i].d);
    }
    // On the near plane's outer side by 0.005: the plane is pushed to hold it.
    const float nearZ = 0.3f - 0.005f;
    const int pushed = CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.clipToWorld, data.cameraPosition,
                                                       kLightPoint, Vector3f(0.f, 0.f, nearZ), planes, 0u, 1.f,
                                                       data.farPlaneScale);
    ASSERT_EQ(pushed, 6);
    EXPECT_NEAR(planes[kPlaneFrustumNear].GetDistanceToPoint(Vector3f(0.f, 0.f, nearZ)), 0.f, 1e-4f);
}

TEST_F(ShadowCulling, ALightAlongTheViewKeepsTheFarPlaneAndItsSilhouetteEdges) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    Prepare();
    Plane planes[kMaxShadowCasterCullPlanes];
    const int count = CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.clipToWorld, data.cameraPosition,
                                                      kLightDirectional, data.viewDirection, planes, 0u, 1.f,
                                                      data.farPlaneScale);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(planes[0].normal, data.shadowCullPlanes[kPlaneFrustumFar].normal);
    // A point in view is inside every plane; one beside the far end of the
    // view, beyond the silhouette, is outside one.
    auto inside = [&](const Vector3f& p) {
        for (int i = 0; i < count; ++i)
            if (planes[i].GetDistanceToPoint(p) < 0.f) return false;
        return true;
    };
    EXPECT_TRUE(inside(Vector3f(0.f, 0.f, 10.f)));
    EXPECT_TRUE(inside(Vector3f(0.f, 0.f, -100.f))) << "behind the camera, up the light";
    EXPECT_FALSE(inside(Vector3f(0.f, 200.f, 10.f)));
}

TEST_F(ShadowCulling, CandidatesNeedShadowsTheLayerAndItsCullDistance) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    float distances[32] = {};
    distances[3] = 20.f;
    camera->SetLayerCullDistances(distances);
    Prepare();
    ShadowCasterCullContext context;
    context.data = &data;
    context.cullingMask = ~(1u << 5);
    LitRenderer* r = AddRenderer("R", Vector3f(0.f, 0.f, 0.f), {casterMaterial});
    SceneNode node;
    node.renderer = r;
    struct Case {
        int layer;
        float z;
        bool casts;
        int lightmap;
        bool excludeLightmapped;
        bool expected;
    };
    const Case cases[] = {
        {0, 30.f, true, 255, false, true},    {0, 30.f, false, 255, false, false},
        {5, 10.f, true, 255, false, false},   {3, 19.f, true, 255, false, true},
        {3, 21.f, true, 255, false, false},   {0, 10.f, true, 2, true, false},
        {0, 10.f, true, 2, false, true},
    };
    for (const Case& c : cases) {
        node.layer = c.layer;
        r->SetCastShadows(c.casts);
        r->SetLightmap(c.lightmap);
        context.excludeLightmapped = c.excludeLightmapped;
        const AABB box(Vector3f(0.f, 0.f, c.z), Vector3f(0.1f, 0.1f, 0.1f));
        EXPECT_EQ(IsShadowCasterCandidate(context, node, box), c.expected) << c.layer << " " << c.z;
    }
    r->SetLightmap(255);
}

TEST_F(ShadowCulling, ADirectionalLightKeepsCastersThatShadowTheView) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    // Straight down.
    Light* sun = AddLight(kLightDirectional, Vector3f(0.f, 10.f, 0.f), Vector3f(3.14159265f / 2.f, 0.f, 0.f));
    AddRenderer("inView", Vector3f(0.f, 0.f, 10.f), {casterMaterial});
    AddRenderer("above", Vector3f(0.f, 30.f, 10.f), {casterMaterial});  // out of view, shadows into it
    AddRenderer("aside", Vector3f(300.f, 0.f, 10.f), {casterMaterial});
    AddRenderer("beyondShadowFar", Vector3f(0.f, 0.f, 48.f), {casterMaterial});
    LitRenderer* off = AddRenderer("noShadows", Vector3f(1.f, 0.f, 10.f), {casterMaterial});
    off->SetCastShadows(false);
    Prepare();
    EXPECT_EQ(Culled(*sun), (std::vector<std::string>{"above", "inView"}));
}

TEST_F(ShadowCulling, PointAndSpotLightsKeepOnlyCastersInTheirReach) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    Light* point = AddLight(kLightPoint, Vector3f(0.f, 2.f, 10.f));
    point->SetRange(3.f);
    // Looking along +z from z = 5.
    Light* spot = AddLight(kLightSpot, Vector3f(0.f, 0.f, 5.f));
    spot->SetRange(20.f);
    spot->SetSpotAngle(30.f);
    AddRenderer("near", Vector3f(0.f, 0.f, 10.f), {casterMaterial});
    AddRenderer("far", Vector3f(0.f, 0.f, 20.f), {casterMaterial});
    AddRenderer("side", Vector3f(8.f, 0.f, 12.f), {casterMaterial});
    Prepare();
    EXPECT_EQ(Culled(*point), (std::vector<std::string>{"near"}));
    EXPECT_EQ(Culled(*spot), (std::vector<std::string>{"far", "near"}));
}

TEST_F(ShadowCulling, OnlyMaterialsWithACasterPassMakeCasters) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    Light* sun = AddLight(kLightDirectional, Vector3f(0.f, 10.f, 0.f), Vector3f(3.14159265f / 2.f, 0.f, 0.f));
    AddRenderer("none", Vector3f(0.f, 0.f, 10.f), {plainMaterial, plainMaterial});
    AddRenderer("mixed", Vector3f(1.f, 0.f, 10.f), {plainMaterial, casterMaterial, 0});
    AddRenderer("above", Vector3f(0.f, 30.f, 10.f), {casterMaterial});
    Prepare();
    ShadowCasterLists culled;
    CullShadowCastersForLight(*sun, data, false, culled);
    MinMaxBounds bounds;
    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterDraw> parts;
    CollectShadowCasters(*sun, data, culled, bounds, casters, parts);
    ASSERT_EQ(casters.size(), 2u);
    ASSERT_EQ(parts.size(), 2u);
    for (const ShadowCaster& c : casters) {
        EXPECT_EQ(c.drawEnd - c.drawBegin, 1);
        const bool mixed = c.renderer == renderers[1];
        EXPECT_EQ(c.insideView, mixed);
        if (mixed) {
            EXPECT_EQ(parts[size_t(c.drawBegin)].material, materials.ResolveMaterial(casterMaterial));
        }
    }
    // Only the caster in view grows the bounds.
    EXPECT_FLOAT_EQ(bounds.GetCenter().y, 0.f);
    EXPECT_FLOAT_EQ(bounds.GetCenter().x, 1.f);
}

TEST_F(ShadowCulling, StableFitDropsCascadesWhoseSphereTheCasterMisses) {
    GetStandInRenderingEnvironment().quality.shadowDistance = 40.f;
    GetStandInRenderingEnvironment().quality.shadowProjection = 1;
    Prepare();
    const AABB nearBox(Vector3f(0.f, 0.f, 2.f), Vector3f(0.5f, 0.5f, 0.5f));
    const AABB farBox(Vector3f(0.f, 0.f, 30.f), Vector3f(0.5f, 0.5f, 0.5f));
    std::vector<ShadowCaster> casters(2);
    casters[0].worldBounds = &nearBox;
    casters[1].worldBounds = &farBox;
    ShadowCascadeInfo cascades[2];
    cascades[0] = {true, Vector3f(0.f, 0.f, 3.f), 4.f, 0.f, 1.f / 3.f};
    cascades[1] = {true, Vector3f(0.f, 0.f, 25.f), 15.f, 1.f / 3.f, 1.f};
    // The light looks straight down: its x and y axes span the ground.
    Matrix4x4f lightMatrix;
    QuaternionToMatrix4x4(EulerToQuaternion(Vector3f(3.14159265f / 2.f, 0.f, 0.f)), lightMatrix);
    AssignShadowCastersToCascades(casters, cascades, 2, lightMatrix, Vector3f(0.f, -1.f, 0.f), data);
    EXPECT_EQ(casters[0].cascadeMask & 1, 1);
    EXPECT_EQ(casters[1].cascadeMask, 2);
    // Close fit with one cascade leaves the masks alone.
    GetStandInRenderingEnvironment().quality.shadowProjection = 0;
    casters[0].cascadeMask = 7;
    AssignShadowCastersToCascades(casters, cascades, 1, lightMatrix, Vector3f(0.f, -1.f, 0.f), data);
    EXPECT_EQ(casters[0].cascadeMask, 7);
}

}  // namespace
