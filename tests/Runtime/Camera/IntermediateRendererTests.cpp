// One-frame renderers: their layer, submesh, transform, mesh and lists, and
// the pools they live in.
#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Player/Services/RenderServices.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using namespace cameratest;

Matrix4x4f Identity() {
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

Mesh* NewMesh(int subMeshes) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->SetSubMeshCount(subMeshes);
    mesh->SetBounds(AABB(Vector3f(0.f, 0.f, 0.f), Vector3f(1.f, 1.f, 1.f)));
    return mesh;
}

TEST(IntermediateRenderer, LayersOutsideTheRangeBecomeZero) {
    IntermediateRendererList list;
    const int cases[][2] = {{40, 0}, {31, 31}, {-1, 0}, {7, 7}};
    for (const auto& c : cases) {
        MeshIntermediateRenderer* r =
            CreateMeshIntermediateRenderer(Identity(), nullptr, AABB(), PPtr<Material>(), c[0], true, true, 0, &list);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetLayer(), c[1]) << c[0];
        EXPECT_EQ(r->GetLayerMask(), 1u << c[1]);
        EXPECT_EQ(list.GetNodes()[list.GetCount() - 1].layer, c[1]);
    }
}

TEST(IntermediateRenderer, SubmeshesOutsideTheMeshDrawSubmeshZero) {
    Mesh* mesh = NewMesh(2);
    IntermediateRendererList list;
    const int cases[][2] = {{5, 0}, {-1, 0}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        MeshIntermediateRenderer* r =
            CreateMeshIntermediateRenderer(Identity(), mesh, mesh->GetBounds(), PPtr<Material>(), 0, true, true, c[0], &list);
        EXPECT_EQ(r->GetSubsetIndex(0), c[1]) << c[0];
    }
    list.Clear(0);
    DestroySingleObject(mesh);
}

TEST(IntermediateRenderer, TakesItsTransformFromTheMatrix) {
    IntermediateRendererList list;
    Matrix4x4f matrix;
    matrix.SetTRS(Vector3f(10.f, 0.f, 0.f), Quaternionf::Identity(), Vector3f(2.f, 2.f, 2.f));
    MeshIntermediateRenderer* r = CreateMeshIntermediateRenderer(
        matrix, nullptr, AABB(Vector3f(1.f, 0.f, 0.f), Vector3f(1.f, 1.f, 1.f)), PPtr<Material>(-8), 0, false, true, 0, &list);
    const TransformInfo& info = r->GetTransformInfo();
    EXPECT_EQ(info.worldAABB, AABB(Vector3f(12.f, 0.f, 0.f), Vector3f(2.f, 2.f, 2.f)));
    EXPECT_EQ(info.transformType, 1);
    EXPECT_FLOAT_EQ(info.invScale, 0.5f);
    EXPECT_TRUE(r->IsVisibleInScene());
    EXPECT_FALSE(r->IsTransformDirty() || r->IsBoundsDirty());
    EXPECT_FALSE(r->GetCastShadows());
    EXPECT_EQ(r->GetMaterial(3).GetInstanceID(), -8);
    EXPECT_EQ(r->GetRendererType(), kRendererIntermediate);
    EXPECT_EQ(list.GetBounds()[0], info.worldAABB);
}

TEST(IntermediateRenderer, ARendererWhoseMeshIsDestroyedDrawsNothing) {
    DeviceScope scope;
    Mesh* mesh = NewMesh(1);
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint32_t triangle[3] = {0, 1, 2};
    mesh->SetVertices(positions, 3);
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
    IntermediateRendererList list;
    MeshIntermediateRenderer* r =
        CreateMeshIntermediateRenderer(Identity(), mesh, mesh->GetBounds(), PPtr<Material>(), 0, true, true, 0, &list);
    ChannelAssigns channels;
    r->Render(0, channels);
    EXPECT_EQ(scope.device.CountCalls("VBO::DrawVBO"), 1);
    DestroySingleObject(mesh);
    EXPECT_EQ(r->GetMesh(), nullptr);
    r->Render(0, channels);
    EXPECT_EQ(scope.device.CountCalls("VBO::DrawVBO"), 1);
}

TEST(IntermediateRenderer, CameraListsAreTheirCamerasOwnAndTheGlobalListLastsOneFrame) {
    DeviceScope scope;
    Camera* a = NewCamera("A");
    Camera* b = NewCamera("B");
    IntermediateRendererList& global = GetCullingScene().GetGlobalIntermediateRenderers();
    const int globalBefore = global.GetCount();
    DrawMeshIntermediate(Identity(), nullptr, PPtr<Material>(), 0, true, true, 0, a);
    EXPECT_EQ(a->GetIntermediateRenderers().GetCount(), 1);
    EXPECT_EQ(b->GetIntermediateRenderers().GetCount(), 0);
    EXPECT_EQ(global.GetCount(), globalBefore);

    DrawMeshIntermediate(Identity(), nullptr, PPtr<Material>(), 0, true, true, 0, nullptr);
    EXPECT_EQ(global.GetCount(), globalBefore + 1);
    GetRenderServices().SceneEndFrame();
    EXPECT_EQ(global.GetCount(), 0);
    EXPECT_EQ(a->GetIntermediateRenderers().GetCount(), 1);  // kept until its camera renders
    DestroyCamera(a);
    DestroyCamera(b);
}

TEST(IntermediateRenderer, BlocksReturnToTheirPoolAndAreReused) {
    MemoryPool* pool = GetMeshIntermediateRendererPool();
    MemoryPool* sortedPool = GetMeshIntermediateRendererWithDistanceSortingOrderPool();
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(sortedPool, nullptr);
    IntermediateRendererList list;
    auto fill = [&] {
        for (int i = 0; i < 1000; ++i)
            CreateMeshIntermediateRenderer(Identity(), nullptr, AABB(), PPtr<Material>(), 0, true, true, 0, &list);
        MeshIntermediateRendererWithDistanceSortingOrder::Create(Identity(), nullptr, 9, AABB(), PPtr<Material>(), 0,
                                                                 true, true, 0, &list);
    };
    fill();
    const int bubbles = pool->GetBubbleCount();
    const int sortedBubbles = sortedPool->GetBubbleCount();
    EXPECT_EQ(static_cast<MeshIntermediateRenderer*>(list.GetRenderer(1000))->GetDistanceSortingOrder(), 9);
    list.Clear(0);
    EXPECT_EQ(list.GetCount(), 0);
    fill();
    EXPECT_EQ(pool->GetBubbleCount(), bubbles);
    EXPECT_EQ(sortedPool->GetBubbleCount(), sortedBubbles);
    list.Clear(500);
    EXPECT_EQ(list.GetCount(), 500);
    list.Clear(0);
}

}  // namespace
