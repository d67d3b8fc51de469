// Halos and lens flares on the recording device: the halo manager's handles
// and faded batch, the flare manager's fades (with a fake raycast answering
// per ray), the atlas rectangles and the flare quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Halo.h"
#include "Runtime/Camera/Lighting/LensFlares.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

// Materials and shaders by address only: every halo or flare material the
// code makes is the one fake material, and every pass applies.
class FakeMaterials : public StandInMaterialServices {
public:
    Material* ResolveMaterial(int id) override { return made && id == kMaterialID ? Mat() : nullptr; }
    Shader* FindShader(const char* name) override { return haveShader && name ? Sha() : nullptr; }
    Material* CreateMaterial(Shader&, int hideFlags) override {
        made = true;
        lastHideFlags = hideFlags;
        return Mat();
    }
    int GetMaterialInstanceID(Material&) override { return kMaterialID; }
    Shader* GetMaterialShader(Material&) override { return Sha(); }
    const ChannelAssigns* SetPassWithShader(Material&, int pass, Shader&, int) override {
        passes.push_back(pass);
        return &channels;
    }

    static constexpr int kMaterialID = 424242;
    bool haveShader = true;
    bool made = false;
    int lastHideFlags = -1;
    std::vector<int> passes;
    ChannelAssigns channels;

private:
    Material* Mat() { return reinterpret_cast<Material*>(&m_Storage[0]); }
    Shader* Sha() { return reinterpret_cast<Shader*>(&m_Storage[1]); }
    alignas(16) char m_Storage[2][16] = {};
};

struct Vertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

std::vector<Vertex> Vertices(const GfxRecordedDraw& draw) {
    std::vector<Vertex> out(draw.vertices.size() / sizeof(Vertex));
    if (!out.empty()) std::memcpy(out.data(), draw.vertices.data(), out.size() * sizeof(Vertex));
    return out;
}

class FakeTime final : public GlobalGameManager, public ITimeManager {
public:
    FakeTime() : GlobalGameManager(kMemBaseObject, kCreateObjectDefault) {}
    double GetCurTime() const override { return 0; }
    int GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return delta; }
    float delta = 0.05f;
};

// Answers per ray: a ray whose direction is close to a blocked one hits.
class FakeRaycast final : public IRaycast {
public:
    int BatchedRaycast(const std::vector<RaycastSegment>&, std::vector<BatchedRaycastHit>&, uint32_t, bool) override {
        return 0;
    }
    bool Raycast(const RaycastRay& ray, uint32_t layerMask, float maxDistance, RaycastHit& hit) override {
        ++casts;
        lastMask = layerMask;
        lastDistance = maxDistance;
        for (const Vector3f& blocked : blockedDirections)
            if (Dot(ray.direction, blocked) > 0.999f) {
                hit = RaycastHit{ray.origin + ray.direction, Vector3f(0, 0, -1), 1, 1};
                return true;
            }
        return false;
    }
    std::vector<Vector3f> blockedDirections;
    int casts = 0;
    uint32_t lastMask = 0;
    float lastDistance = 0.f;
};

// The adapter the shell installs: flare occlusion through the raycast service.
bool RaycastThroughService(const Vector3f& origin, const Vector3f& direction, float distance, uint32_t mask) {
    RaycastHit hit;
    return GetIRaycast().Raycast(RaycastRay{origin, direction}, mask, distance, hit);
}

// --- Halos

TEST(HaloFade, FadesInBetweenOneAndTwoSizesInFront) {
    const ColorRGBA32 color(200, 100, 50, 255);
    struct Case {
        float z;
        bool drawn;
        ColorRGBA32 expected;
    } cases[] = {
        {-1.5f, true, ColorRGBA32(200 * 129 / 256, 100 * 129 / 256, 50 * 129 / 256, 255 * 129 / 256)},
        {-2.f, true, color},
        {-7.f, true, color},
        {-1.f, true, ColorRGBA32(0, 0, 0, 0)},  // k = 0: (k + 1) / 256
        {-0.9f, false, {}},
        {3.f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        ColorRGBA32 out;
        ASSERT_EQ(ComputeHaloFade(color, c.z, 1.f, out), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(out, c.expected);
        }
    }
}

class HaloTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = static_cast<HaloManager*>(Object::CreateByClassID(kClassHaloManager));
        previous = GetManagerByIndex(kManagerHalo);
        SetManagerByIndex(kManagerHalo, manager);
        SetMaterialServices(&materials);
    }
    void TearDown() override {
        SetMaterialServices(nullptr);
        SetManagerByIndex(kManagerHalo, previous);
        DestroySingleObject(manager);
    }
    HaloManager* manager = nullptr;
    Object* previous = nullptr;
    FakeMaterials materials;
};

TEST_F(HaloTest, HandlesGrowAtTheEndAndRepeatOnceTheLastIsDeleted) {
    EXPECT_EQ(manager->AddHalo(), 1);
    EXPECT_EQ(manager->AddHalo(), 2);
    EXPECT_EQ(manager->AddHalo(), 3);
    manager->DeleteHalo(3);
    EXPECT_EQ(manager->AddHalo(), 3);
    manager->DeleteHalo(2);
    ASSERT_EQ(manager->GetHalos().size(), 2u);
    EXPECT_EQ(manager->GetHalos()[0].handle, 1);
    EXPECT_EQ(manager->GetHalos()[1].handle, 3);
    manager->UpdateHalo(9, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 8, 2.f);  // unknown: nothing
    manager->UpdateHalo(3, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 8, 2.f);
    EXPECT_EQ(manager->GetHalos()[1].size, 2.f);
    EXPECT_EQ(manager->GetHalos()[0].size, 1.f);
}

TEST_F(HaloTest, AHaloComponentFollowsItsGameObject) {
    Orvan::GameObject* go = CoreTest::NewGameObject("Glow", {kClassHalo});
    Halo* halo = go->QueryComponent<Halo>();
    ASSERT_NE(halo->GetHandle(), 0);
    go->QueryTransform()->SetPosition(Vector3f(1.f, 2.f, 3.f));
    ASSERT_EQ(manager->GetHalos().size(), 1u);
    EXPECT_EQ(manager->GetHalos()[0].position, Vector3f(1.f, 2.f, 3.f));
    EXPECT_EQ(manager->GetHalos()[0].color, ColorRGBA32(128, 128, 128, 255));
    EXPECT_EQ(manager->GetHalos()[0].size, 5.f);
    go->Deactivate();
    EXPECT_EQ(halo->GetHandle(), 0);
    EXPECT_TRUE(manager->GetHalos().empty());
    CoreTest::DestroyHierarchy(go);
}

TEST_F(HaloTest, ALightWithDrawHaloHoldsAHaloOfItsColourStrengthAndRange) {
    auto* settings = static_cast<RenderSettings*>(Object::CreateByClassID(kClassRenderSettings));
    settings->Reset();
    settings->SetHaloStrength(0.5f);
    Object* previousSettings = GetManagerByIndex(kManagerRenderSettings);
    SetManagerByIndex(kManagerRenderSettings, settings);
    Orvan::GameObject* go = CoreTest::NewGameObject("Lamp", {kClassLight});
    go->QueryTransform()->SetPosition(Vector3f(1.f, 2.f, 3.f));
    Light* light = go->QueryComponent<Light>();
    light->SetColor(ColorRGBAf(1.f, 0.5f, 0.25f, 1.f));
    light->SetRange(4.f);
    light->TransformChanged();
    light->SetDrawHalo(true);
    ASSERT_NE(light->GetHaloHandle(), 0);
    ASSERT_EQ(manager->GetHalos().size(), 1u);
    const HaloEntry& halo = manager->GetHalos()[0];
    // The authored colour × strength × intensity × alpha, on all four channels.
    EXPECT_EQ(halo.color, ColorRGBA32(128, 64, 32, 128));
    EXPECT_FLOAT_EQ(halo.size, 2.f);
    EXPECT_EQ(halo.position, Vector3f(1.f, 2.f, 3.f));
    light->SetDrawHalo(false);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_TRUE(manager->GetHalos().empty());
    light->SetDrawHalo(true);
    go->Deactivate();
    EXPECT_TRUE(manager->GetHalos().empty());
    CoreTest::DestroyHierarchy(go);
    SetManagerByIndex(kManagerRenderSettings, previousSettings);
    DestroySingleObject(settings);
}

TEST_F(HaloTest, OneBatchOfTheVisibleHalosInCameraSpace) {
    cameratest::DeviceScope scope;
    Camera* camera = cameratest::NewCamera("Eye");
    camera->SetCullingMask(~(1 << 4));
    GetRenderManager().SetCurrentCamera(camera);
    auto add = [&](const Vector3f& position, float size, uint32_t layers) {
        manager->UpdateHalo(manager->AddHalo(), position, ColorRGBA32(200, 100, 50, 255), layers, size);
    };
    add(Vector3f(0.f, 0.f, 3.f), 1.f, 1);        // full colour
    add(Vector3f(1.f, 0.f, 1.5f), 1.f, 1);       // faded
    add(Vector3f(0.f, 0.f, 0.5f), 1.f, 1);       // too close
    add(Vector3f(0.f, 0.f, 5.f), 1.f, 1u << 4);  // culled layer
    CullResults results;
    manager->RenderRenderable(results);
    ASSERT_EQ(scope.device.GetDraws().size(), 1u);
    const std::vector<Vertex> v = Vertices(scope.device.GetDraws()[0]);
    ASSERT_EQ(v.size(), 42u);
    EXPECT_EQ(materials.passes, std::vector<int>{0});
    EXPECT_EQ(materials.lastHideFlags, 13);
    // The first halo: the centre pulled a third of its size towards the
    // camera, the rim at the halo's depth.
    EXPECT_FLOAT_EQ(v[2].z, -3.f + 0.333f);
    EXPECT_FLOAT_EQ(v[0].x, -1.f);
    EXPECT_FLOAT_EQ(v[0].z, -3.f);
    EXPECT_EQ(v[2].r, 200);
    EXPECT_EQ(v[23].r, 200 * 129 / 256);
    EXPECT_FLOAT_EQ(v[23].x, 1.f);
    // The strip covers the eight triangles around the centre once each, so
    // that additive blending shows no triangle twice.
    std::vector<std::vector<std::pair<float, float>>> triangles;
    for (size_t i = 0; i + 2 < 21; ++i) {
        std::vector<std::pair<float, float>> t;
        for (size_t k = 0; k < 3; ++k) t.push_back({v[i + k].x, v[i + k].y});
        std::sort(t.begin(), t.end());
        if (t[0] == t[1] || t[1] == t[2]) continue;
        EXPECT_EQ(std::count(triangles.begin(), triangles.end(), t), 0) << "triangle at " << i;
        triangles.push_back(t);
    }
    EXPECT_EQ(triangles.size(), 8u);

    // A replacement-shader cull draws none.
    results.replacementShader = reinterpret_cast<Shader*>(&results);
    manager->RenderRenderable(results);
    EXPECT_EQ(scope.device.GetDraws().size(), 1u);
    GetRenderManager().SetCurrentCamera(nullptr);
    cameratest::DestroyCamera(camera);
}

// --- Flares

TEST(FlareAtlas, ImageRectanglesOfTheLayouts) {
    Flare* flare = static_cast<Flare*>(Object::CreateByClassID(kClassFlare));
    flare->Reset();
    ASSERT_EQ(flare->GetElements().size(), 1u);
    EXPECT_TRUE(flare->GetElements()[0].m_UseLightColor);
    EXPECT_EQ(flare->GetElements()[0].m_Size, 0.5f);
    const float h = 0.01f;
    struct Case {
        int layout;
        uint32_t image;
        Flare::ImageRect expected;
    } cases[] = {
        {0, 0, {h, 1 - h, h, 0.5f - h}},
        {0, 3, {h, 0.5f - h, 0.75f + h, 1 - h}},
        {1, 0, {0, 1 - h, 0, 0.5f - h}},  // no inset on the left and top
        {1, 2, {0, 0.5f - h, 0.75f, 1 - h}},
        {1, 4, {0.75f + h, 1 - h, 0.5f + h, 0.625f - h}},
        {3, 3, {0.5f + h, 1 - h, 0.5f + h, 1 - h}},  // a 2 × 2 grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << "/" << c.image);
        flare->SetTextureLayout(c.layout);
        const Flare::ImageRect r = flare->GetImageRect(c.image, h, h);
        EXPECT_FLOAT_EQ(r.uMin, c.expected.uMin);
        EXPECT_FLOAT_EQ(r.uMax, c.expected.uMax);
        EXPECT_FLOAT_EQ(r.vTop, c.expected.vTop);
        EXPECT_FLOAT_EQ(r.vBottom, c.expected.vBottom);
    }
    DestroySingleObject(flare);
}

class FlareTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 100.f, 100.f));
        previousTime = GetManagerByIndex(kManagerTime);
        SetManagerByIndex(kManagerTime, &time);
        SetMaterialServices(&materials);
        SetIRaycast(&raycast);
        SetFlareRaycastFunction(&RaycastThroughService);
        Orvan::GameObject* eye = CoreTest::NewGameObject("Eye", {kClassCamera, kClassFlareLayer});
        camera = eye->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);
        texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32);
        flare = static_cast<Flare*>(Object::CreateByClassID(kClassFlare));
        flare->Reset();
        flare->SetTexture(PPtr<Texture>(texture));
    }
    void TearDown() override {
        for (Orvan::GameObject* go : objects) CoreTest::DestroyHierarchy(go);
        GetRenderManager().SetCurrentCamera(nullptr);
        cameratest::DestroyCamera(camera);
        DestroySingleObject(flare);
        DestroySingleObject(texture);
        SetFlareRaycastFunction(nullptr);
        SetIRaycast(nullptr);
        SetMaterialServices(nullptr);
        SetManagerByIndex(kManagerTime, previousTime);
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 128.f, 128.f));
    }
    LensFlare* AddFlare(const Vector3f& position, float fadeSpeed = 2.f) {
        Orvan::GameObject* go = CoreTest::NewGameObject("Flare", {kClassLensFlare});
        objects.push_back(go);
        go->QueryTransform()->SetPosition(position);
        LensFlare* lensFlare = go->QueryComponent<LensFlare>();
        lensFlare->Reset();
        lensFlare->SetFlare(PPtr<Flare>(flare));
        lensFlare->SetFadeSpeed(fadeSpeed);
        return lensFlare;
    }
    float Fade(const LensFlare* f) const { return GetLensFlareManager().GetFade(*camera, f->GetHandle()); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) GetLensFlareManager().UpdateFades();
    }

    FakeTime time;
    Object* previousTime = nullptr;
    FakeMaterials materials;
    FakeRaycast raycast;
    Camera* camera = nullptr;
    Texture2D* texture = nullptr;
    Flare* flare = nullptr;
    std::vector<Orvan::GameObject*> objects;
};

TEST_F(FlareTest, ANewFlareFadesInOverOneOverItsFadeSpeed) {
    LensFlare* visible = AddFlare(Vector3f(0.f, 0.f, 10.f));  // fade speed 2: half a second
    EXPECT_EQ(Fade(visible), 0.f);
    Frames(5);  // 0.25 s
    EXPECT_NEAR(Fade(visible), 0.5f, 1e-5f);
    Frames(5);
    EXPECT_FLOAT_EQ(Fade(visible), 1.f);
    Frames(3);
    EXPECT_FLOAT_EQ(Fade(visible), 1.f);
    // The ray goes to the point, on the layers not ignored.
    EXPECT_NEAR(raycast.lastDistance, 10.f, 1e-4f);
    EXPECT_EQ(raycast.lastMask, ~6u);
}

TEST_F(FlareTest, OccludedOutsideAndIgnoredFlares) {
    raycast.blockedDirections.push_back(Vector3f(0.f, 0.f, 1.f));
    LensFlare* behind = AddFlare(Vector3f(0.f, 0.f, 10.f));
    LensFlare* leaving = AddFlare(Vector3f(1.f, 0.f, 10.f));
    LensFlare* ignored = AddFlare(Vector3f(-1.f, 0.f, 10.f));
    Frames(10);
    EXPECT_EQ(Fade(behind), 0.f);
    ASSERT_FLOAT_EQ(Fade(leaving), 1.f);
    ASSERT_FLOAT_EQ(Fade(ignored), 1.f);

    // Out of the viewport: out at half the fade-in speed. A flare whose own
    // layer is ignored keeps its fade.
    leaving->GetGameObjectPtr()->QueryTransform()->SetPosition(Vector3f(0.f, 50.f, 10.f));
    ignored->GetGameObjectPtr()->QueryTransform()->SetPosition(Vector3f(0.f, 50.f, 10.f));
    ignored->SetIgnoreLayers(1);
    Frames(5);
    EXPECT_NEAR(Fade(leaving), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(Fade(ignored), 1.f);
    Frames(20);
    EXPECT_EQ(Fade(leaving), 0.f);
    EXPECT_EQ(Fade(behind), 0.f);
}

TEST_F(FlareTest, OnlyACameraWithAFlareLayerShowsFlares) {
    AddFlare(Vector3f(0.f, 0.f, 10.f));
    Frames(10);
    cameratest::DeviceScope scope;
    RenderLensFlares();
    ASSERT_EQ(scope.device.GetDraws().size(), 1u);
    const std::vector<Vertex> v = Vertices(scope.device.GetDraws()[0]);
    ASSERT_EQ(v.size(), 4u);
    // One element at the flare, size 0.5 × z × intensity × 0.01.
    const float s = 0.5f * -10.f * 0.01f;
    EXPECT_FLOAT_EQ(v[0].z, -10.f);
    EXPECT_FLOAT_EQ(v[0].x, -s);
    EXPECT_FLOAT_EQ(v[2].x, s);

    camera->GetGameObjectPtr()->QueryComponent<FlareLayer>()->SetEnabled(false);
    EXPECT_FALSE(GetLensFlareManager().HasCamera(*camera));
    RenderLensFlares();
    EXPECT_EQ(scope.device.GetDraws().size(), 1u);
}

}  // namespace
