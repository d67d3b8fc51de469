// Light probes in the forward lighting: a renderer that uses them gets the
// level's interpolated coefficients added to its SH term.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/LightProbes.h"
#include "Runtime/Camera/Lighting/LightmapSettings.h"
#include "Runtime/Camera/Lighting/VertexLights.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

LightProbeTetrahedron Tetrahedron(const Vector3f* p, int i0, int i1, int i2, int i3) {
    LightProbeTetrahedron tet;
    tet.indices[0] = i0, tet.indices[1] = i1, tet.indices[2] = i2, tet.indices[3] = i3;
    const Vector3f c[3] = {p[i0] - p[i3], p[i1] - p[i3], p[i2] - p[i3]};
    const Vector3f r0 = Cross(c[1], c[2]), r1 = Cross(c[2], c[0]), r2 = Cross(c[0], c[1]);
    const float det = Dot(c[0], r0);
    const Vector3f rows[3] = {r0 / det, r1 / det, r2 / det};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) tet.matrix.Get(r, k) = rows[r][k];
    return tet;
}

class ProbeLighting : public ::testing::Test {
protected:
    void SetUp() override {
        probes = static_cast<LightProbes*>(Object::CreateByClassID(kClassLightProbes));
        const Vector3f positions[5] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
        for (int k = 0; k < 5; ++k) {
            probes->GetPositions().push_back(positions[k]);
            probes->GetHullRays().push_back(Normalize(positions[k] - Vector3f(0.4f, 0.4f, 0.4f)));
            LightProbeCoefficients c;
            for (int j = 0; j < 27; ++j) c.sh[j] = float(k * 100 + j);
            probes->GetCoefficients().push_back(c);
        }
        LightProbeTetrahedron a = Tetrahedron(positions, 1, 2, 3, 0);
        LightProbeTetrahedron b = Tetrahedron(positions, 1, 2, 3, 4);
        a.neighbors[3] = 1;
        b.neighbors[3] = 0;
        probes->GetTetrahedra().push_back(a);
        probes->GetTetrahedra().push_back(b);
        previous = GetManagerByIndex(kManagerLightmapSettings);
        settings = static_cast<LightmapSettings*>(Object::CreateByClassID(kClassLightmapSettings));
        settings->SetLightProbes(PPtr<LightProbes>(probes));
        SetManagerByIndex(kManagerLightmapSettings, settings);

        go = CoreTest::NewGameObject("Lit", {kClassMeshRenderer});
        renderer = go->QueryComponent<MeshRenderer>();
    }
    void TearDown() override {
        CoreTest::DestroyHierarchy(go);
        SetManagerByIndex(kManagerLightmapSettings, previous);
        DestroySingleObject(settings);
        DestroySingleObject(probes);
    }
    // The SH of an object without lights whose bounds are centred at p.
    std::vector<float> SH(BaseRenderer& drawn, const Vector3f& p) {
        VisibleNode node;
        node.renderer = &drawn;
        node.transformInfo.worldAABB = AABB(p, Vector3f(0.1f, 0.1f, 0.1f));
        CulledLightSet set;
        LightSetupBuffer buffer{kMemTempAlloc};
        CollectForwardLights(buffer, nullptr, 0, set, node, false, false, false, 2, false,
                             ColorRGBAf(0.f, 0.f, 0.f, 1.f));
        const ObjectLightSetup& setup = GetObjectLightSetup(buffer, 0);
        return std::vector<float>(setup.sh, setup.sh + 27);
    }

    cameratest::DeviceScope scope;
    LightProbes* probes = nullptr;
    LightmapSettings* settings = nullptr;
    Object* previous = nullptr;
    Orvan::GameObject* go = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(ProbeLighting, ARendererUsingProbesGetsTheInterpolatedCoefficients) {
    renderer->SetUseLightProbes(true);
    // At the centroid of the first cell: the mean of probes 0 to 3.
    const std::vector<float> sh = SH(*renderer, Vector3f(0.25f, 0.25f, 0.25f));
    for (int j = 0; j < 27; ++j) EXPECT_NEAR(sh[size_t(j)], 150.f + float(j), 1e-2f) << j;
    // The walk's cell is remembered for the next frame.
    EXPECT_EQ(renderer->GetLightProbeCacheIndex(), 0);
}

TEST_F(ProbeLighting, WithoutTheFlagOrAsAnIntermediateRendererNoProbes) {
    EXPECT_EQ(SH(*renderer, Vector3f(0.25f, 0.25f, 0.25f)), std::vector<float>(27, 0.f));
    Matrix4x4f identity;
    identity.SetIdentity();
    MeshIntermediateRenderer* intermediate =
        CreateMeshIntermediateRenderer(identity, nullptr, AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)), PPtr<Material>(), 0, false, false, 0,
                                       nullptr);
    ASSERT_NE(intermediate, nullptr);
    EXPECT_FALSE(RendererUsesLightProbes(*intermediate));
    EXPECT_EQ(SH(*intermediate, Vector3f(0.25f, 0.25f, 0.25f)), std::vector<float>(27, 0.f));
    GetCullingScene().ClearIntermediateRenderers(0);
    // A level whose probes have no cells gives none either.
    renderer->SetUseLightProbes(true);
    probes->GetTetrahedra().Resize(0);
    EXPECT_FALSE(RendererUsesLightProbes(*renderer));
}

}  // namespace
