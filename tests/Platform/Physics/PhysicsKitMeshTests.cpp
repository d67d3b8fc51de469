#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Platform/Physics/PhysicsKitMeshes.h"
#include "tests/Platform/Physics/VectorStream.h"

namespace {

using kittest::VectorStream;

class KitMeshes : public ::testing::Test {
protected:
    void SetUp() override {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr, NxPhysicsSDKDesc(), nullptr);
        ASSERT_NE(sdk, nullptr);
        NxSceneDesc desc;
        desc.gravity = {0, -9.81f, 0};
        scene = sdk->createScene(desc);
        live = NxKitLiveMeshCount();
    }
    void TearDown() override {
        sdk->releaseScene(*scene);
        sdk->release();
    }
    // A 2 x 2 square in the y = 0 plane, facing up, as two triangles.
    NxTriangleMesh* Square(uint32_t flags = NX_MF_16_BIT_INDICES) {
        const float points[] = {-1, 0, -1, -1, 0, 1, 1, 0, 1, 1, 0, -1};
        const uint16_t triangles[] = {0, 1, 2, 0, 2, 3};
        NxTriangleMeshDesc desc;
        desc.numVertices = 4, desc.numTriangles = 2, desc.triangleStrideBytes = 6;
        desc.points = points, desc.triangles = triangles, desc.flags = flags;
        VectorStream stream;
        EXPECT_TRUE(NxCookTriangleMesh(desc, stream));
        return NxCreateTriangleMesh(*sdk, stream);
    }
    NxActor* Actor(NxShapeDesc& shape, bool dynamic, NxVec3 at = {}) {
        NxBodyDesc body;
        NxActorDesc actor;
        actor.globalPose.t = at;
        actor.body = dynamic ? &body : nullptr;
        actor.shapes.push_back(&shape);
        return scene->createActor(actor);
    }
    bool Down(NxVec3 from, NxRaycastHit& hit) {
        return scene->raycastClosestShape(NxRay{from, {0, -1, 0}}, NX_ALL_SHAPES, hit, 0xFFFFFFFFu, 100, 0xFFFF,
                                          nullptr, nullptr) != nullptr;
    }
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    int live = 0;
};

TEST_F(KitMeshes, TriangleMeshHitNamesFaceAndBarycentricUV) {
    NxTriangleMesh* mesh = Square();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getNbTriangles(), 2u);
    NxTriangleMeshShapeDesc shape;
    shape.meshData = mesh;
    ASSERT_NE(Actor(shape, false, {0, 1, 0}), nullptr);
    NxRaycastHit hit;
    // (0.5, -0.5) lies in triangle 1 (0, 2, 3): p = v0 + u (v2 - v0) + v (v3 - v0).
    ASSERT_TRUE(Down({0.5f, 5, -0.5f}, hit));
    EXPECT_EQ(hit.faceID, 1u);
    EXPECT_NEAR(hit.worldImpact.y, 1, 1e-4);
    EXPECT_NEAR(hit.worldNormal.y, 1, 1e-4);
    EXPECT_NEAR(hit.u, 0.25f, 1e-4);
    EXPECT_NEAR(hit.v, 0.5f, 1e-4);
    ASSERT_TRUE(Down({-0.5f, 5, 0.5f}, hit));
    EXPECT_EQ(hit.faceID, 0u);
}

TEST_F(KitMeshes, FlippedMeshWindsItsTrianglesTheOtherWay) {
    NxTriangleMesh* plain = Square();
    NxTriangleMesh* flipped = Square(NX_MF_16_BIT_INDICES | NX_MF_FLIPNORMALS);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(plain->triangles, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(flipped->triangles, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    NxReleaseTriangleMesh(*sdk, *plain);
    NxReleaseTriangleMesh(*sdk, *flipped);
    EXPECT_EQ(NxKitLiveMeshCount(), live);
}

TEST_F(KitMeshes, RefusedDescriptionsAndForeignDataCreateNothing) {
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t bad[] = {0, 1, 3};
    NxTriangleMeshDesc desc;
    desc.numVertices = 3, desc.numTriangles = 1, desc.triangleStrideBytes = 6;
    desc.points = points, desc.triangles = bad, desc.flags = NX_MF_16_BIT_INDICES;
    VectorStream stream;
    EXPECT_FALSE(NxCookTriangleMesh(desc, stream));  // index 3 names no vertex
    NxConvexMeshDesc flat;
    flat.numVertices = 3, flat.points = points, flat.flags = NX_CF_COMPUTE_CONVEX;
    EXPECT_FALSE(NxCookConvexMesh(flat, stream));
    VectorStream junk;
    junk.storeDword(0x12345678).storeDword(3);
    EXPECT_EQ(NxCreateTriangleMesh(*sdk, junk), nullptr);
    VectorStream empty;
    EXPECT_EQ(NxCreateConvexMesh(*sdk, empty), nullptr);
}

TEST_F(KitMeshes, ConvexHullDropsInnerPointsAndADynamicHullRestsOnAMesh) {
    std::vector<float> points;
    for (int i = 0; i < 8; ++i) points.insert(points.end(), {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    points.insert(points.end(), {0, 0, 0, 0.1f, 0.2f, 0});
    NxConvexMeshDesc desc;
    desc.numVertices = 10, desc.points = points.data(), desc.flags = NX_CF_COMPUTE_CONVEX;
    VectorStream stream;
    ASSERT_TRUE(NxCookConvexMesh(desc, stream));
    NxConvexMesh* hull = NxCreateConvexMesh(*sdk, stream);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->vertices.size(), 8u);
    EXPECT_EQ(hull->triangles.size(), 12u * 3);

    NxTriangleMeshShapeDesc ground;
    ground.meshData = Square();
    Actor(ground, false);
    NxConvexShapeDesc shape;
    shape.meshData = hull;
    NxActor* box = Actor(shape, true, {0, 2, 0});
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 150; ++i) scene->simulate(0.02f), scene->fetchResults(1, true, nullptr);
    EXPECT_NEAR(box->getGlobalPosition().y, 0.5f, 0.06f);
}

TEST_F(KitMeshes, ADynamicTriangleMeshFallsOntoAStaticOne) {
    // A closed cube of half size 0.5 as a triangle mesh.
    std::vector<float> points;
    for (int i = 0; i < 8; ++i) points.insert(points.end(), {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    const uint16_t triangles[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    NxTriangleMeshDesc desc;
    desc.numVertices = 8, desc.numTriangles = 12, desc.triangleStrideBytes = 6;
    desc.points = points.data(), desc.triangles = triangles, desc.flags = NX_MF_16_BIT_INDICES;
    VectorStream stream;
    ASSERT_TRUE(NxCookTriangleMesh(desc, stream));
    NxTriangleMeshShapeDesc ground, falling;
    ground.meshData = Square();
    falling.meshData = NxCreateTriangleMesh(*sdk, stream);
    Actor(ground, false);
    NxActor* cube = Actor(falling, true, {0.2f, 1.5f, 0});
    ASSERT_NE(cube, nullptr);
    for (int i = 0; i < 100; ++i) scene->simulate(0.02f), scene->fetchResults(1, true, nullptr);
    EXPECT_NEAR(cube->getGlobalPosition().y, 0.5f, 0.1f);  // stopped by the ground, not through it
}

TEST_F(KitMeshes, HeightFieldOfThreeByThreeIsHitAtASampleHeight) {
    NxHeightFieldSample samples[9];
    for (int i = 0; i < 9; ++i) samples[i].height = int16_t(i == 4 ? 40 : 10);  // row 1, column 1 stands up
    NxHeightFieldDesc desc;
    desc.nbRows = 3, desc.nbColumns = 3, desc.samples = samples, desc.sampleStride = sizeof(NxHeightFieldSample);
    NxHeightField* field = NxCreateHeightField(*sdk, desc);
    ASSERT_NE(field, nullptr);
    NxHeightFieldShapeDesc shape;
    shape.meshData = field;
    shape.dimensions = NxVec3{2, 0.1f, 3};  // row, height and column scales
    Actor(shape, false, {10, 0, 0});
    NxRaycastHit hit;
    ASSERT_TRUE(Down({10 + 1 * 2, 50, 1 * 3}, hit));  // over sample (1, 1)
    EXPECT_NEAR(hit.worldImpact.y, 4, 1e-3);
    ASSERT_TRUE(Down({10 + 2 * 2 - 0.001f, 50, 2 * 3 - 0.001f}, hit));  // just inside sample (2, 2)
    EXPECT_NEAR(hit.worldImpact.y, 1, 0.01);
    NxHeightFieldDesc tooSmall = desc;
    tooSmall.nbRows = 1;
    EXPECT_EQ(NxCreateHeightField(*sdk, tooSmall), nullptr);
}

TEST_F(KitMeshes, AReleasedMeshLivesUntilItsLastShapeIsGone) {
    NxTriangleMesh* mesh = Square();
    NxTriangleMeshShapeDesc shape;
    shape.meshData = mesh;
    NxActor* a = Actor(shape, false);
    NxActor* b = Actor(shape, false, {0, 3, 0});
    NxReleaseTriangleMesh(*sdk, *mesh);
    EXPECT_EQ(NxKitLiveMeshCount(), live + 1);
    scene->releaseActor(*a);
    NxRaycastHit hit;
    ASSERT_TRUE(Down({0.3f, 5, 0.2f}, hit));  // b still holds it
    EXPECT_NEAR(hit.worldImpact.y, 3, 1e-4);
    scene->releaseActor(*b);
    EXPECT_EQ(NxKitLiveMeshCount(), live);
}

}  // namespace
