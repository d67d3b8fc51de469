// Renderer components: scene membership through the update queue, the
// visibility messages, material slots and subsets, the mesh handed on by the
// mesh filter, and the scaled copy drawn under non-uniform scale.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Core/Support/StreamHelpers.h"

namespace {

using CoreTest::DestroyHierarchy;
using CoreTest::NewGameObject;

std::vector<int> s_BecameInvisible;
std::vector<int> s_BecameVisible;

void CountInvisible(Object* receiver, int, MessageData&) {
    if (dynamic_cast<MeshRenderer*>(receiver)) s_BecameInvisible.push_back(receiver->GetInstanceID());
}
void CountVisible(Object* receiver, int, MessageData&) {
    if (dynamic_cast<MeshRenderer*>(receiver)) s_BecameVisible.push_back(receiver->GetInstanceID());
}
void RegisterVisibilityCounters() {
    RegisterMessageHandler(kClassMeshRenderer, kOnBecameInvisible, &CountInvisible, 0);
    RegisterMessageHandler(kClassMeshRenderer, kOnBecameVisible, &CountVisible, 0);
}
EngineHookRegistration s_Counters(kEngineHookBeforeInitializeClassCallbacks, &RegisterVisibilityCounters);

// A unit quad: 4 vertices, 2 triangles.
Mesh* NewQuadMesh() {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    const Vector3f positions[4] = {{-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}};
    mesh->SetVertices(positions, 4);
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetIndices(triangles, 6, 0, kPrimitiveTriangles, 0);
    return mesh;
}

// A mesh renderer of another class: the mesh filter's search by exact class
// passes it by.
class DerivedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;
    int GetClassID() const override { return kClassSkinnedMeshRenderer; }
};

template <class T>
T* AddNew(Orvan::GameObject* go) {
    auto* component = static_cast<T*>(Object::CreateByClassID(T::kClassID));
    component->Reset();
    go->AddComponentInternal(component);
    return component;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_BecameInvisible.clear();
        s_BecameVisible.clear();
        Renderer::UpdateQueuedRenderers();
    }
    void TearDown() override {
        for (Orvan::GameObject* go : objects) DestroyHierarchy(go);
        for (Mesh* mesh : meshes) DestroySingleObject(mesh);
        EXPECT_EQ(GetCullingScene().GetNodeCount(), 0);
    }
    Orvan::GameObject* Track(Orvan::GameObject* go) {
        objects.push_back(go);
        return go;
    }
    Mesh* TrackMesh(Mesh* mesh) {
        meshes.push_back(mesh);
        return mesh;
    }
    std::vector<Orvan::GameObject*> objects;
    std::vector<Mesh*> meshes;
};

TEST_F(RendererTest, AnInactiveRendererIsNotQueuedAndEntersTheSceneOnThePassAfterActivation) {
    Orvan::GameObject* go = Track(NewGameObject("inactive", {}, false));
    auto* renderer = AddNew<MeshRenderer>(go);
    renderer->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_FALSE(renderer->IsInRendererList());
    Renderer::UpdateQueuedRenderers();
    EXPECT_FALSE(renderer->IsInScene());

    go->Activate();
    EXPECT_TRUE(renderer->IsInRendererList());
    EXPECT_FALSE(renderer->IsInScene());
    Renderer::UpdateQueuedRenderers();
    ASSERT_TRUE(renderer->IsInScene());
    EXPECT_FALSE(renderer->IsInRendererList());
    EXPECT_EQ(GetCullingScene().GetNode(renderer->GetSceneHandle()).renderer, static_cast<BaseRenderer*>(renderer));

    // Deactivation takes it out at once.
    go->Deactivate();
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_EQ(GetCullingScene().GetNodeCount(), 0);
}

TEST_F(RendererTest, DisablingAVisibleRendererSendsOnBecameInvisibleOnce) {
    auto* renderer = AddNew<MeshRenderer>(Track(NewGameObject("visible")));
    Renderer::UpdateQueuedRenderers();
    ASSERT_TRUE(renderer->IsInScene());
    renderer->RendererBecameVisible();
    ASSERT_EQ(s_BecameVisible.size(), 1u);

    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_FALSE(renderer->IsVisibleInScene());
    EXPECT_EQ(s_BecameInvisible, std::vector<int>{renderer->GetInstanceID()});

    // Enabled again it re-enters through the queue, still invisible until a
    // camera finds it.
    renderer->SetEnabled(true);
    EXPECT_FALSE(renderer->IsInScene());
    Renderer::UpdateQueuedRenderers();
    EXPECT_TRUE(renderer->IsInScene());
    EXPECT_EQ(s_BecameVisible.size(), 1u);
    EXPECT_EQ(s_BecameInvisible.size(), 1u);
}

TEST_F(RendererTest, RemovingANodeTellsTheRendererThatMovedIntoItsPlace) {
    auto* first = AddNew<MeshRenderer>(Track(NewGameObject("first")));
    auto* second = AddNew<MeshRenderer>(Track(NewGameObject("second")));
    Renderer::UpdateQueuedRenderers();
    ASSERT_EQ(first->GetSceneHandle(), 0);
    ASSERT_EQ(second->GetSceneHandle(), 1);
    first->SetEnabled(false);
    EXPECT_EQ(second->GetSceneHandle(), 0);
    second->SetEnabled(false);
    EXPECT_EQ(GetCullingScene().GetNodeCount(), 0);
}

TEST_F(RendererTest, SubsetIndicesFollowTheMaterialSlots) {
    auto* renderer = AddNew<MeshRenderer>(Track(NewGameObject("batched")));
    renderer->SetMaterialCount(3);
    renderer->SetSubsetIndex(5, 2);  // outside: ignored, the array still made
    EXPECT_EQ(std::vector<uint32_t>(renderer->GetSubsetIndices().begin(), renderer->GetSubsetIndices().end()),
              (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(renderer->IsPartOfStaticBatch());

    struct Case {
        int count;
        std::vector<uint32_t> expected;
    };
    renderer->SetMaterialCount(2);
    renderer->SetSubsetIndex(0, 7);
    renderer->SetSubsetIndex(1, 8);
    for (const Case& c : {Case{4, {7, 8, 2, 3}}, Case{1, {7}}}) {
        renderer->SetMaterialCount(c.count);
        EXPECT_EQ(std::vector<uint32_t>(renderer->GetSubsetIndices().begin(), renderer->GetSubsetIndices().end()),
                  c.expected)
            << c.count;
    }

    // The same count changes nothing and marks nothing.
    renderer->ClearDirtyFlags();
    renderer->SetMaterialCount(1);
    EXPECT_FALSE(renderer->IsBoundsDirty());
}

TEST_F(RendererTest, SortingWordHoldsTheOrderAboveTheLayerValue) {
    auto* renderer = AddNew<MeshRenderer>(Track(NewGameObject("sorted")));
    renderer->SetSortingOrder(-3);
    EXPECT_EQ(uint32_t(renderer->GetSortingWord()) >> 16, 0xFFFDu);
    EXPECT_EQ(renderer->GetSortingWord() & 0xFFFF, 0);
}

TEST_F(RendererTest, ASortingLayerIDSetsTheLayerValueTheTagManagerGivesIt) {
    auto* tags = CoreTest::CreateObject<TagManager>();
    SetManagerByIndex(kManagerTag, tags);
    // Layers (userID, uniqueID) (3, 77), (0, 0), (5, 99): the default is second.
    CoreTest::ReadObject(*tags,
                         CoreTest::TagManagerStream({}, {}, {{"Back", 3, 77}, {"Default", 0, 0}, {"Front", 5, 99}}));
    auto* renderer = AddNew<MeshRenderer>(Track(NewGameObject("layered")));
    renderer->SetSortingOrder(2);
    const struct {
        uint32_t id;
        int16_t value;
        uint32_t readBack;
    } cases[] = {{77, -1, 3}, {99, 1, 5}, {0, 0, 0}, {12345, 0, 0}};
    for (const auto& c : cases) {
        renderer->SetSortingLayerID(c.id);
        EXPECT_EQ(renderer->GetSortingLayerValue(), c.value) << c.id;
        EXPECT_EQ(uint32_t(renderer->GetSortingWord()) >> 16, 2u) << c.id;  // the order stays above it
        EXPECT_EQ(renderer->GetSortingLayerID(), c.readBack) << c.id;
    }
    // The unique ID is what the renderer stores.
    renderer->SetSortingLayerID(77);
    auto* copy = AddNew<MeshRenderer>(Track(NewGameObject("copy")));
    CoreTest::ReadObject(*copy, CoreTest::WriteObject(*renderer));
    copy->OnAfterLoad(0);
    EXPECT_EQ(copy->GetSortingLayerValue(), -1);
    SetManagerByIndex(kManagerTag, nullptr);
    DestroySingleObject(tags);
}

TEST_F(RendererTest, AMeshRendererAddedAfterTheFilterDrawsItsMeshAndADerivedClassGetsNothing) {
    cameratest::DeviceScope scope;
    Mesh* mesh = TrackMesh(NewQuadMesh());
    Orvan::GameObject* go = Track(NewGameObject("filtered", {kClassMeshFilter}));
    go->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));

    auto* renderer = AddNew<MeshRenderer>(go);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
    EXPECT_EQ(renderer->GetMeshID(), int(mesh->GetMeshID()));
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    renderer->Render(0, channels);
    ASSERT_EQ(scope.device.GetDraws().size(), 1u);
    EXPECT_EQ(scope.device.GetDraws()[0].indexCount, 6u);

    // The renderer's bounds are the mesh's.
    Renderer::UpdateQueuedRenderers();
    AABB bounds;
    ASSERT_TRUE(GetWorldBoundsOfGameObject(*go, bounds));
    EXPECT_FLOAT_EQ(bounds.extent.x, 0.5f);
    // Disabled but renderable it still counts.
    renderer->SetEnabled(false);
    ASSERT_TRUE(GetWorldBoundsOfGameObject(*go, bounds));
    EXPECT_FLOAT_EQ(bounds.extent.y, 0.5f);

    // Null clears the renderer's mesh too.
    go->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>());
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);

    Orvan::GameObject* other = Track(NewGameObject("derived", {kClassMeshFilter}));
    other->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));
    auto* derived = NewObjectWithLabel<DerivedMeshRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                            kCreateObjectDefault);
    Object::AssignNewInstanceID(derived);
    other->AddComponentInternal(derived);
    EXPECT_EQ(derived->GetCachedMesh(), nullptr);
}

TEST_F(RendererTest, ADeletedMeshLeavesTheRendererWithoutAMesh) {
    Mesh* mesh = NewQuadMesh();
    Orvan::GameObject* go = Track(NewGameObject("deleted", {kClassMeshFilter}));
    go->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));
    auto* renderer = AddNew<MeshRenderer>(go);
    ASSERT_EQ(renderer->GetCachedMesh(), mesh);
    DestroySingleObject(mesh);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), nullptr);
}

TEST_F(RendererTest, TheScaledCopyFollowsScaleChangesButNotRotations) {
    Mesh* mesh = TrackMesh(NewQuadMesh());
    Orvan::GameObject* go = Track(NewGameObject("scaled", {kClassMeshFilter}));
    go->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));
    auto* renderer = AddNew<MeshRenderer>(go);
    Transform& transform = go->GetTransform();
    auto firstX = [](Mesh* m) {
        Vector3f p[4];
        m->GetVertices(p);
        return p[1].x;
    };

    transform.SetLocalScale(Vector3f(2.f, 1.f, 1.f));
    Mesh* copy = renderer->GetMeshUsedForRendering();
    ASSERT_NE(copy, mesh);
    ASSERT_NE(renderer->GetScaledMeshRecord(), nullptr);
    EXPECT_FLOAT_EQ(firstX(copy), 1.f);

    // The world matrix the copy draws with holds no scale.
    Renderer::UpdateQueuedRenderers();
    renderer->GetWorldAABB();
    EXPECT_EQ(renderer->GetTransformInfo().transformType & NonUniformScale, NonUniformScale);
    EXPECT_FLOAT_EQ(renderer->GetTransformInfo().worldMatrix.Get(0, 0), 1.f);
    EXPECT_FLOAT_EQ(renderer->GetTransformInfo().localAABB.extent.x, 1.f);
    EXPECT_FLOAT_EQ(renderer->GetTransformInfo().worldAABB.extent.x, 1.f);

    transform.SetLocalRotation(Quaternionf(0.f, 0.70710678f, 0.f, 0.70710678f));
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), copy);
    EXPECT_FLOAT_EQ(firstX(copy), 1.f);

    transform.SetLocalScale(Vector3f(3.f, 1.f, 1.f));
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), copy);
    EXPECT_FLOAT_EQ(firstX(copy), 1.5f);

    transform.SetLocalScale(Vector3f(2.f, 2.f, 2.f));
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), mesh);
    EXPECT_EQ(renderer->GetScaledMeshRecord(), nullptr);
}

}  // namespace
