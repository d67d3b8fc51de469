// The culling scene over mesh renderers: the level's occlusion data attached
// in database order, its detach on unload, portals, occlusion culling with
// its frustum fallback, and the layer and LOD filter.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Culling/SceneCulling.h"
#include "Runtime/Graphics/Culling/SceneSettings.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"

namespace {

using CoreTest::DestroyHierarchy;
using CoreTest::NewGameObject;

occlusion::Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1) {
    return {{x0, y0, z0}, {x1, y1, z1}};
}

template <class T>
T* AddNew(Orvan::GameObject* go) {
    auto* component = static_cast<T*>(Object::CreateByClassID(T::kClassID));
    component->Reset();
    go->AddComponentInternal(component);
    return component;
}

// A camera at the origin looking along +z: 90 degrees, near 0.5, far 100.
void LookForward(SceneCullingParameters& p) {
    Matrix4x4f projection, view;
    projection.SetPerspective(90.f, 1.f, 0.5f, 100.f);
    view.SetScale(Vector3f(1.f, 1.f, -1.f));
    p.worldToClipMatrix = projection * view;
    const float* m = p.worldToClipMatrix.GetPtr();
    auto row = [m](int r, int c) { return m[c * 4 + r]; };
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.f : -1.f;
            Plane& plane = p.cullingPlanes[axis * 2 + side];
            plane.normal = Vector3f(row(3, 0) + s * row(axis, 0), row(3, 1) + s * row(axis, 1), row(3, 2) + s * row(axis, 2));
            plane.d = row(3, 3) + s * row(axis, 3);
        }
    p.cullingPlaneCount = 6;
    p.cullingMask = ~0u;
    p.cameraPosition = p.position = Vector3f(0.f, 0.f, 0.f);
}

class CullingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer::UpdateQueuedRenderers();
        cube = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
        cube->Reset();
        cube->OnAfterLoad(kAfterLoadCreatedFromCode);
        const Vector3f corners[2] = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
        cube->SetVertices(corners, 2);
        const uint32_t triangle[3] = {0, 1, 0};
        cube->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
        settings = static_cast<SceneSettings*>(Object::CreateByClassID(kClassSceneSettings));
        SetManagerByIndex(kManagerSceneSettings, settings);
    }
    void TearDown() override {
        if (settings) DestroySingleObject(settings);
        for (Orvan::GameObject* go : objects) DestroyHierarchy(go);
        DestroySingleObject(cube);
        GetCullingScene().ReloadOcclusionIfNeeded();
        EXPECT_EQ(GetCullingScene().GetNodeCount(), 0);
    }

    MeshRenderer* Box(const char* name, const Vector3f& position) {
        Orvan::GameObject* go = NewGameObject(name);
        objects.push_back(go);
        go->GetTransform().SetPosition(position);
        AddNew<MeshFilter>(go)->SetSharedMesh(PPtr<Mesh>(cube));
        auto* renderer = AddNew<MeshRenderer>(go);
        renderer->OnAfterLoad(kAfterLoadCreatedFromCode);
        Renderer::UpdateQueuedRenderers();
        return renderer;
    }

    // Bakes the two rooms split by a wall at z = 5 over the given objects
    // (user ID and box) and loads them into the level's settings.
    void BakeRooms(const std::vector<occlusion::BakeObject>& objects, const std::vector<occlusion::BakePortal>& portals = {}) {
        const std::vector<occlusion::Box> cells{MakeBox(-50, -50, -50, 50, 50, 5), MakeBox(-50, -50, 5, 50, 50, 60)};
        const std::vector<uint8_t> bytes = occlusion::Bake(cells, portals, objects);
        ASSERT_TRUE(settings->SetOcclusionData(bytes.data(), bytes.size()));
    }

    void ListObjects(std::initializer_list<Renderer*> renderers) {
        settings->GetPVSObjectsArray().Resize(0);
        for (Renderer* renderer : renderers) settings->GetPVSObjectsArray().push_back(PPtr<Renderer>(renderer));
    }

    static occlusion::BakeObject At(uint32_t user, const Vector3f& p) {
        return {user, MakeBox(p.x - 0.5f, p.y - 0.5f, p.z - 0.5f, p.x + 0.5f, p.y + 0.5f, p.z + 0.5f)};
    }

    Mesh* cube = nullptr;
    SceneSettings* settings = nullptr;
    std::vector<Orvan::GameObject*> objects;
};

// The visible renderers of one cull of the whole scene.
std::vector<BaseRenderer*> Cull(SceneCullingParameters& p, bool withOcclusion) {
    CullingScene& scene = GetCullingScene();
    const int statics = scene.GetStaticNodeCount();
    CullingNodeList lists[kCullingNodeListCount] = {};
    lists[kStaticSceneNodes] = {scene.GetBounds(), scene.GetNodes(), statics};
    lists[kDynamicSceneNodes] = {scene.GetBounds() + statics, scene.GetNodes() + statics, scene.GetNodeCount() - statics};
    std::vector<int> storage[kCullingNodeListCount];
    IndexList visible[kCullingNodeListCount];
    for (int i = 0; i < kCullingNodeListCount; ++i) {
        storage[i].resize(size_t(lists[i].count) + 1);
        visible[i] = {storage[i].data(), 0, lists[i].count};
    }
    p.occlusionQuery = withOcclusion ? scene.GetOcclusionQuery() : nullptr;
    p.portalStates = scene.GetPortalStates();
    p.useOcclusionCulling = withOcclusion;
    if (withOcclusion)
        CullNodesWithOcclusion(p, lists, visible);
    else
        CullNodesByFrustum(p, lists, visible);
    std::vector<BaseRenderer*> out;
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < visible[list].size; ++i) out.push_back(lists[list].nodes[visible[list].indices[i]].renderer);
    return out;
}

}  // namespace

TEST_F(CullingSceneTest, AttachPutsDatabaseObjectsFirstWithPlaceholdersAndDetachTakesThemOut) {
    MeshRenderer* a = Box("a", {0, 0, 2});
    MeshRenderer* b = Box("b", {0, 0, 3});
    MeshRenderer* c = Box("c", {0, 0, 4});
    MeshRenderer* gone = Box("gone", {0, 0, 1});
    ListObjects({a, gone, c});
    // Object 1's renderer is destroyed, object 2's user ID lies past the array.
    BakeRooms({At(2, {0, 0, 4}), At(1, {0, 0, 1}), At(9, {0, 0, 1}), At(0, {0, 0, 2})});
    DestroyHierarchy(objects.back());
    objects.pop_back();

    CullingScene& scene = GetCullingScene();
    scene.RequestOcclusionReload();
    scene.ReloadOcclusionIfNeeded();
    ASSERT_TRUE(scene.HasOcclusionData());
    ASSERT_EQ(scene.GetStaticNodeCount(), 4);
    ASSERT_EQ(scene.GetNodeCount(), 5);
    EXPECT_EQ(scene.GetNode(0).renderer, static_cast<BaseRenderer*>(c));
    EXPECT_EQ(scene.GetNode(1).renderer, nullptr);
    EXPECT_EQ(scene.GetNode(2).renderer, nullptr);
    EXPECT_EQ(scene.GetNode(3).renderer, static_cast<BaseRenderer*>(a));
    EXPECT_EQ(scene.GetNode(4).renderer, static_cast<BaseRenderer*>(b));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene.GetNode(i).databaseIndex, i);
    EXPECT_EQ(c->GetSceneHandle(), 0);
    EXPECT_EQ(a->GetSceneHandle(), 3);
    EXPECT_EQ(b->GetSceneHandle(), 4);

    // Removing a static node only empties it.
    scene.RemoveRenderer(0);
    EXPECT_EQ(scene.GetNodeCount(), 5);
    EXPECT_EQ(scene.GetNode(0).renderer, nullptr);
    c->RemoveFromScene();

    scene.DetachOcclusionData();
    EXPECT_FALSE(scene.HasOcclusionData());
    EXPECT_EQ(scene.GetStaticNodeCount(), 0);
    ASSERT_EQ(scene.GetNodeCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(scene.GetNode(i).databaseIndex, -1);
        auto* renderer = static_cast<Renderer*>(static_cast<MeshRenderer*>(scene.GetNode(i).renderer));
        EXPECT_EQ(renderer->GetSceneHandle(), i);
    }
}

TEST_F(CullingSceneTest, AWallHidesTheBoxBehindItWhereTheFrustumKeepsIt) {
    MeshRenderer* front = Box("front", {0, 0, 3});
    MeshRenderer* behind = Box("behind", {0, 0, 10});
    MeshRenderer* moving = Box("moving", {1, 0, 12});  // dynamic, behind the wall too
    ListObjects({front, behind});
    BakeRooms({At(0, {0, 0, 3}), At(1, {0, 0, 10})});
    GetCullingScene().RequestOcclusionReload();
    GetCullingScene().ReloadOcclusionIfNeeded();

    SceneCullingParameters p;
    LookForward(p);
    EXPECT_EQ(Cull(p, false).size(), 3u);
    EXPECT_EQ(Cull(p, true), std::vector<BaseRenderer*>{front});
    EXPECT_TRUE(p.useOcclusionCulling);

    // A camera outside the baked cells: the query answers 5 and the cull
    // falls back to the frustum.
    p.position = p.cameraPosition = Vector3f(0.f, 0.f, -70.f);
    Matrix4x4f shift;
    shift.SetTranslate(Vector3f(0.f, 0.f, 70.f));
    p.worldToClipMatrix = p.worldToClipMatrix * shift;
    const std::vector<BaseRenderer*> fallback = Cull(p, true);
    EXPECT_FALSE(p.useOcclusionCulling);
    EXPECT_EQ(fallback, Cull(p, false));
    (void)moving;
}

TEST_F(CullingSceneTest, ShadowCastersBehindTheWallCountWhenTheirShadowFallsIntoView) {
    MeshRenderer* front = Box("front", {0, 0, 3});
    MeshRenderer* behind = Box("behind", {0, 0, 10});
    MeshRenderer* moving = Box("moving", {1, 0, 12});
    ListObjects({front, behind});
    BakeRooms({At(0, {0, 0, 3}), At(1, {0, 0, 10})});
    CullingScene& scene = GetCullingScene();
    scene.RequestOcclusionReload();
    scene.ReloadOcclusionIfNeeded();
    SceneCullingParameters p;
    LookForward(p);
    ASSERT_EQ(Cull(p, true), std::vector<BaseRenderer*>{front});

    const int statics = scene.GetStaticNodeCount();
    CullingNodeList lists[kCullingNodeListCount] = {};
    lists[kStaticSceneNodes] = {scene.GetBounds(), scene.GetNodes(), statics};
    lists[kDynamicSceneNodes] = {scene.GetBounds() + statics, scene.GetNodes() + statics, scene.GetNodeCount() - statics};
    struct Case {
        Vector3f light;
        std::vector<BaseRenderer*> casters;
    };
    // Towards the camera the hidden boxes shade what it sees; away from it
    // only the box it sees casts.
    const Case cases[] = {{{0.f, 0.f, -1.f}, {front, behind, moving}}, {{0.f, 0.f, 1.f}, {front}}};
    for (const Case& c : cases) {
        std::vector<int> storage[kCullingNodeListCount];
        IndexList visible[kCullingNodeListCount];
        for (int i = 0; i < kCullingNodeListCount; ++i) {
            storage[i].resize(size_t(lists[i].count) + 1);
            visible[i] = {storage[i].data(), 0, lists[i].count};
        }
        IndexList cameraLists[kCullingNodeListCount] = {};
        p.shadowDirection = c.light;
        p.cameraVisibleLists = cameraLists;
        ASSERT_TRUE(CullShadowCastersWithOcclusion(p, lists, visible));
        std::vector<BaseRenderer*> casters;
        for (int list = 0; list < 2; ++list)
            for (int i = 0; i < visible[list].size; ++i) casters.push_back(lists[list].nodes[visible[list].indices[i]].renderer);
        EXPECT_EQ(casters, c.casters);
    }
}

TEST_F(CullingSceneTest, UnloadingTheLevelDetachesItsDatabaseBeforeReleasingIt) {
    MeshRenderer* a = Box("a", {0, 0, 3});
    ListObjects({a});
    BakeRooms({At(0, {0, 0, 3})});
    CullingScene& scene = GetCullingScene();
    scene.RequestOcclusionReload();
    scene.ReloadOcclusionIfNeeded();
    ASSERT_TRUE(scene.HasOcclusionData());

    DestroySingleObject(settings);
    settings = nullptr;
    EXPECT_FALSE(scene.HasOcclusionData());
    EXPECT_TRUE(scene.NeedsOcclusionReload());
    EXPECT_EQ(scene.GetOcclusionQuery(), nullptr);
    // The next camera finds no occlusion data.
    scene.ReloadOcclusionIfNeeded();
    EXPECT_FALSE(scene.HasOcclusionData());
    EXPECT_EQ(a->GetSceneHandle(), 0);
}

TEST_F(CullingSceneTest, APortalIndexAtThePortalCountIsRefused) {
    MeshRenderer* a = Box("a", {0, 0, 3});
    ListObjects({a});
    settings->GetPVSPortalsArray().push_back(PPtr<OcclusionPortalRef>(0));
    BakeRooms({At(0, {0, 0, 3})}, {{1, {0, 1}, MakeBox(-1, -1, 5, 1, 1, 5)}});
    CullingScene& scene = GetCullingScene();
    scene.RequestOcclusionReload();
    scene.ReloadOcclusionIfNeeded();
    ASSERT_NE(scene.GetPortalStates(), nullptr);
    logtest::LogCapture log;
    scene.SetPortalOpen(0, true);
    EXPECT_EQ(scene.GetPortalStates()[0], 1);
    scene.SetPortalOpen(1, true);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Invalid portal index"});
}

TEST_F(CullingSceneTest, SceneSettingsWriteAnEmptyBlobWithoutDataAndRefuseOldData) {
    // Base fields (none), an empty "m_PVSData", then the two empty arrays.
    const CoreTest::Bytes empty = CoreTest::WriteObject(*settings);
    EXPECT_EQ(empty, CoreTest::Bytes(12, 0));
    CoreTest::ReadObject(*settings, empty);
    EXPECT_EQ(settings->GetOcclusionDatabase(), nullptr);

    MeshRenderer* a = Box("a", {0, 0, 3});
    ListObjects({a});
    BakeRooms({At(0, {0, 0, 3})});
    const CoreTest::Bytes baked = CoreTest::WriteObject(*settings);
    const size_t size = settings->GetOcclusionDatabase()->GetSize();
    auto* copy = static_cast<SceneSettings*>(Object::CreateByClassID(kClassSceneSettings));
    CoreTest::ReadObject(*copy, baked);
    ASSERT_NE(copy->GetOcclusionDatabase(), nullptr);
    EXPECT_EQ(copy->GetOcclusionDatabase()->GetSize(), size);
    ASSERT_EQ(copy->GetPVSObjectsArray().size(), 1u);
    EXPECT_EQ(copy->GetPVSObjectsArray()[0].GetInstanceID(), a->GetInstanceID());

    // Version 1: the deprecation warning, and no database.
    CoreTest::Bytes old = baked;
    old[8] = 1;
    logtest::LogCapture log;
    CoreTest::ReadObject(*copy, old);
    EXPECT_EQ(copy->GetOcclusionDatabase(), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Messages()[0],
              "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
    EXPECT_EQ(log.Entries()[0].mode, 512);
    DestroySingleObject(copy);
}

TEST_F(CullingSceneTest, TheLayerAndLODFilter) {
    MeshRenderer* a = Box("a", {0, 0, 30});
    SceneNode node = GetCullingScene().GetNode(a->GetSceneHandle());
    const AABB bounds(Vector3f(0.f, 0.f, 30.f), Vector3f(0.5f, 0.5f, 0.5f));
    const uint8_t chosen[3] = {0, 0x1, 0x6};
    struct Case {
        const char* name;
        int group, mask, cullMode;
        float distance;
        bool passes;
    };
    const Case cases[] = {
        {"no LOD group", 0, 0, kLayerCullNone, 0.f, true},
        {"level chosen", 1, 0x1, kLayerCullNone, 0.f, true},
        {"other level chosen", 1, 0x2, kLayerCullNone, 0.f, false},
        {"one of two levels", 2, 0x4, kLayerCullNone, 0.f, true},
        {"disabled group", 0, 0x1, kLayerCullNone, 0.f, false},
        {"spherical distance 0 never culls", 0, 0, kLayerCullSpherical, 0.f, true},
        {"spherical beyond the distance", 0, 0, kLayerCullSpherical, 20.f, false},
        {"spherical within the distance", 0, 0, kLayerCullSpherical, 40.f, true},
    };
    for (const Case& c : cases) {
        SceneCullingParameters p;
        p.cullingMask = ~0u;
        p.lodMasks = chosen;
        p.lodMaskCount = 3;
        p.layerCullMode = c.cullMode;
        p.layerCullDistances[0] = c.distance;
        node.lodGroupIndex = c.group;
        node.lodMask = c.mask;
        EXPECT_EQ(NodePassesLayerAndLOD(node, bounds, p), c.passes) << c.name;
    }
    SceneCullingParameters p;
    p.cullingMask = ~1u;
    node.lodMask = 0;
    EXPECT_FALSE(NodePassesLayerAndLOD(node, bounds, p));
}

TEST_F(CullingSceneTest, TheFrustumCullKeepsTheBoxesThePlaneTestKeeps) {
    MeshRenderer* a = Box("a", {0, 0, 30});
    SceneNode node = GetCullingScene().GetNode(a->GetSceneHandle());
    node.lodMask = 0;
    // Boxes inside, outside, straddling and exactly touching slanted planes
    // whose normals have components of both signs.
    const std::vector<AABB> boxes = {
        AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(1.f, 1.f, 1.f)),    AABB(Vector3f(-3.f, 0.f, 0.f), Vector3f(1.f, 1.f, 1.f)),
        AABB(Vector3f(-2.f, 0.f, 0.f), Vector3f(1.f, 1.f, 1.f)),   AABB(Vector3f(-2.001f, 0.f, 0.f), Vector3f(1.f, 1.f, 1.f)),
        AABB(Vector3f(0.f, 5.f, 0.f), Vector3f(0.5f, 2.f, 0.5f)),  AABB(Vector3f(0.f, 7.f, 0.f), Vector3f(0.5f, 2.f, 0.5f)),
        AABB(Vector3f(4.f, -4.f, 9.f), Vector3f(2.f, 0.f, 3.f)),   AABB(Vector3f(0.f, 0.f, -12.f), Vector3f(0.f, 0.f, 0.f)),
    };
    std::vector<SceneNode> nodes(boxes.size(), node);
    SceneCullingParameters p;
    p.cullingMask = ~0u;
    p.cullingPlaneCount = 4;
    p.cullingPlanes[0] = Plane(Vector3f(1.f, 0.f, 0.f), 1.f);
    p.cullingPlanes[1] = Plane(Vector3f(0.f, -0.6f, 0.8f), 4.f);
    p.cullingPlanes[2] = Plane(Vector3f(-0.48f, 0.6f, -0.64f), 10.f);
    p.cullingPlanes[3] = Plane(Vector3f(0.f, 0.f, 1.f), 12.f);
    CullingNodeList lists[kCullingNodeListCount] = {};
    lists[kDynamicSceneNodes] = {boxes.data(), nodes.data(), int(boxes.size())};
    std::vector<int> storage(boxes.size());
    IndexList visible[kCullingNodeListCount] = {};
    visible[kDynamicSceneNodes] = {storage.data(), 0, int(boxes.size())};
    CullNodesByFrustum(p, lists, visible);
    std::vector<int> expected;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (IntersectAABBPlanes(boxes[i], p.cullingPlanes, p.cullingPlaneCount)) expected.push_back(int(i));
    ASSERT_GT(expected.size(), 2u);
    ASSERT_LT(expected.size(), boxes.size() - 2);
    EXPECT_EQ(std::vector<int>(storage.begin(), storage.begin() + visible[kDynamicSceneNodes].size), expected);
}
