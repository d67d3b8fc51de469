// Projectors (their queue, consistency rules and per-renderer draws on the
// recording device) and occlusion portals against baked occlusion data.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Camera/Culling/OcclusionPortal.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Projector.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Culling/SceneSettings.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

// Materials 1..n by instance ID, each with its own shader; a shader's queue,
// pass count and ignore-projector tag are the test's.
class ProjectorMaterials : public StandInMaterialServices {
public:
    struct Entry {
        int queue = 2000;
        int customQueue = -1;
        int passes = 1;
        bool ignoreProjector = false;
    };
    Material* ResolveMaterial(int id) override { return entries.count(id) ? Mat(id) : nullptr; }
    Shader* GetMaterialShader(Material& m) override { return reinterpret_cast<Shader*>(&m); }
    int GetMaterialCustomRenderQueue(Material& m) override { return entries[Id(m)].customQueue; }
    int GetShaderRenderQueue(Shader& s) override { return entries[Id(s)].queue; }
    int GetPassCount(Shader& s, int) override { return entries[Id(s)].passes; }
    int GetShaderTagID(const char* name) override { return tags.emplace(name, int(tags.size()) + 1).first->second; }
    int GetShaderTagValue(Shader& s, int tag) override {
        return tag == GetShaderTagID("IGNOREPROJECTOR") && entries[Id(s)].ignoreProjector ? GetShaderTagID("True") : -1;
    }
    const ChannelAssigns* SetPassWithShader(Material&, int pass, Shader&, int) override {
        passes.push_back(pass);
        return pass == failingPass ? nullptr : &channels;
    }

    std::map<int, Entry> entries;
    std::map<std::string, int> tags;
    std::vector<int> passes;
    int failingPass = -1;
    ChannelAssigns channels;

private:
    Material* Mat(int id) { return reinterpret_cast<Material*>(&m_Storage[id]); }
    template <class T>
    int Id(T& object) {
        return int(reinterpret_cast<char(*)[8]>(&object) - m_Storage);
    }
    alignas(8) char m_Storage[16][8] = {};
};

// A renderer at a position that records what it draws.
class DrawnRenderer : public BaseRenderer {
public:
    DrawnRenderer(const Vector3f& position, int layer, std::vector<int> materials)
        : BaseRenderer(kRendererMesh), layer(layer), materials(std::move(materials)) {
        m_TransformInfo.worldMatrix.SetTranslate(position);
        m_TransformInfo.worldAABB = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
        ClearDirtyFlags();
    }
    void Render(int subset, const ChannelAssigns&) override {
        subsets.push_back(subset);
        projector.push_back(GetGfxDevice().GetBuiltinParamValues().GetMatrixParam(kShaderMatProjector));
    }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return layer; }
    int GetMaterialCount() const override { return int(materials.size()); }
    PPtr<Material> GetMaterial(int i) const override { return PPtr<Material>(materials[size_t(i)]); }

    int layer;
    std::vector<int> materials;
    std::vector<int> subsets;
    std::vector<Matrix4x4f> projector;
};

class ProjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMaterialServices(&materials);
        go = CoreTest::NewGameObject("Projector", {kClassProjector});
        projector = go->QueryComponent<Projector>();
    }
    void TearDown() override {
        CoreTest::DestroyHierarchy(go);
        SetMaterialServices(nullptr);
    }
    int RegisteredQueue() const {
        for (const auto& [queue, renderable] : GetRenderManager().GetRenderables())
            if (renderable == projector) return queue;
        return -1;
    }
    ProjectorMaterials materials;
    Orvan::GameObject* go = nullptr;
    Projector* projector = nullptr;
};

TEST_F(ProjectorTest, RegistersAtItsMaterialsQueueWithTheGeometryQueueAfterOpaques) {
    materials.entries[1].queue = 2000;
    materials.entries[2].queue = 3000;
    materials.entries[3].customQueue = 2450;
    EXPECT_EQ(RegisteredQueue(), 2501);  // no material
    projector->SetMaterial(PPtr<Material>(1));
    EXPECT_EQ(RegisteredQueue(), 2501);
    projector->SetMaterial(PPtr<Material>(2));
    EXPECT_EQ(RegisteredQueue(), 3000);
    projector->SetMaterial(PPtr<Material>(3));
    EXPECT_EQ(RegisteredQueue(), 2450);
    go->Deactivate();
    EXPECT_EQ(RegisteredQueue(), -1);
}

TEST_F(ProjectorTest, ConsistencyKeepsTheFrustumDrawable) {
    struct Case {
        bool ortho;
        float near, far, fov;
        float expectedNear, expectedFar, expectedFov;
    } cases[] = {
        {true, 2.f, 2.f, 60.f, 2.f, 2.01f, 60.f},
        {true, 2.f, 1.995f, 60.f, 2.f, 1.99f, 60.f},
        {false, 0.f, 0.f, 0.f, 0.01f, 0.02f, 1e-8f},
        {false, 1.f, 50.f, -0.f, 1.f, 50.f, 1e-8f},
        {false, 1.f, 50.f, -1e-9f, 1.f, 50.f, -1e-8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ortho << " " << c.near << " " << c.far << " " << c.fov);
        projector->SetOrthographic(c.ortho);
        projector->SetNearClipPlane(c.near);
        projector->SetFarClipPlane(c.far);
        projector->SetFieldOfView(c.fov);
        projector->CheckConsistency();
        EXPECT_FLOAT_EQ(projector->GetNearClipPlane(), c.expectedNear);
        EXPECT_NEAR(projector->GetFarClipPlane(), c.expectedFar, 1e-6f);
        EXPECT_FLOAT_EQ(projector->GetFieldOfView(), c.expectedFov);
    }
}

TEST_F(ProjectorTest, DrawsEveryReceiverInsideItsFrustumOncePerPass) {
    cameratest::DeviceScope scope;
    Camera* camera = cameratest::NewCamera("Eye");
    GetRenderManager().SetCurrentCamera(camera);
    materials.entries[1].passes = 2;
    materials.entries[2] = {};
    materials.entries[3].ignoreProjector = true;
    projector->SetMaterial(PPtr<Material>(1));
    // The projector looks along +z from the origin.
    DrawnRenderer inside(Vector3f(0.f, 0.f, 10.f), 0, {2, 3, 2});
    DrawnRenderer ignoredLayer(Vector3f(0.f, 0.f, 10.f), 5, {2});
    DrawnRenderer behind(Vector3f(0.f, 0.f, -10.f), 0, {2});
    projector->SetIgnoreLayers(1u << 5);
    CullResults results;
    for (BaseRenderer* r : std::initializer_list<BaseRenderer*>{&inside, &ignoredLayer, &behind}) {
        VisibleNode node;
        node.renderer = r;
        node.transformInfo = r->GetTransformInfo();
        results.visibleNodes.push_back(node);
    }
    projector->RenderRenderable(results);
    EXPECT_EQ(materials.passes, (std::vector<int>{0, 1}));
    // Slot 1's shader ignores projectors; each pass draws slots 0 and 2.
    EXPECT_EQ(inside.subsets, (std::vector<int>{0, 2, 0, 2}));
    EXPECT_TRUE(ignoredLayer.subsets.empty());
    EXPECT_TRUE(behind.subsets.empty());
    // "_Projector" maps the receiver's centre (on the axis) to the middle of
    // the projected texture.
    const Matrix4x4f& m = inside.projector[0];
    ASSERT_GT(m.Get(3, 3), 0.f);
    EXPECT_NEAR(m.Get(0, 3) / m.Get(3, 3), 0.5f, 1e-4f);
    EXPECT_NEAR(m.Get(1, 3) / m.Get(3, 3), 0.5f, 1e-4f);

    // A camera that does not render the projector's layer projects nothing.
    camera->SetCullingMask(~1);
    projector->RenderRenderable(results);
    EXPECT_EQ(inside.subsets.size(), 4u);
    GetRenderManager().SetCurrentCamera(nullptr);
    cameratest::DestroyCamera(camera);
}

// --- Portals

occlusion::Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1) {
    return {{x0, y0, z0}, {x1, y1, z1}};
}

class PortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = GetManagerByIndex(kManagerSceneSettings);
        settings = static_cast<SceneSettings*>(Object::CreateByClassID(kClassSceneSettings));
        SetManagerByIndex(kManagerSceneSettings, settings);
        door = CoreTest::NewGameObject("Door", {kClassOcclusionPortal});
        portal = door->QueryComponent<OcclusionPortal>();
    }
    void TearDown() override {
        CoreTest::DestroyHierarchy(door);
        DestroySingleObject(settings);
        SetManagerByIndex(kManagerSceneSettings, previous);
        GetCullingScene().ReloadOcclusionIfNeeded();
    }
    // Two rooms split at z = 5 with the door between them, loaded.
    void BakeAndLoad() {
        settings->GetPVSPortalsArray().push_back(PPtr<OcclusionPortalRef>(portal->GetInstanceID()));
        const std::vector<occlusion::Box> cells{MakeBox(-50, -50, -50, 50, 50, 5), MakeBox(-50, -50, 5, 50, 50, 60)};
        const std::vector<occlusion::BakePortal> portals{{0, {0, 1}, MakeBox(-1, -1, 5, 1, 1, 5)}};
        const std::vector<uint8_t> bytes = occlusion::Bake(cells, portals, {});
        ASSERT_TRUE(settings->SetOcclusionData(bytes.data(), bytes.size()));
        GetCullingScene().RequestOcclusionReload();
        GetCullingScene().ReloadOcclusionIfNeeded();
        ASSERT_NE(GetCullingScene().GetPortalStates(), nullptr);
    }
    bool Open() const { return GetCullingScene().GetPortalStates()[0] & 1; }

    Object* previous = nullptr;
    SceneSettings* settings = nullptr;
    Orvan::GameObject* door = nullptr;
    OcclusionPortal* portal = nullptr;
};

TEST_F(PortalTest, AClosedDoorOpensItsPassageWhenDeactivated) {
    portal->SetOpen(false);
    BakeAndLoad();
    EXPECT_EQ(portal->GetPortalIndex(), 0);
    EXPECT_FALSE(Open());
    door->Deactivate();
    EXPECT_TRUE(Open());
    // Loading it again while inactive passes it as open too.
    door->Activate();
    portal->OnAfterLoad(0);
    EXPECT_FALSE(Open());
}

TEST_F(PortalTest, AClosedDoorInAnInactiveObjectIsBoundOpen) {
    portal->SetOpen(false);
    door->Deactivate();
    BakeAndLoad();
    EXPECT_TRUE(Open());
}

TEST_F(PortalTest, AnIndexPastTheGatesIsRefusedAndAnUnindexedPortalIsNeverPassed) {
    BakeAndLoad();
    DeviceLogCapture log;
    portal->SetPortalIndex(-1);
    portal->OnAfterLoad(0);
    door->Deactivate();
    EXPECT_TRUE(log.GetEntries().empty());
    portal->SetPortalIndex(3);
    portal->OnAfterLoad(0);
    ASSERT_EQ(log.GetEntries().size(), 1u);
    EXPECT_EQ(log.Count("Invalid portal index"), 1);
}

}  // namespace
