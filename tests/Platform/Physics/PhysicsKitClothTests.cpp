// The kit's cloth: cooking, creation checks, receive buffers, collisions,
// attachments, tearing within the buffers and skinned targets.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"
#include "Platform/Physics/PhysicsKitCloth.h"
#include "tests/Platform/Physics/VectorStream.h"

namespace kitcloth {

using kittest::VectorStream;

// A square grid of (cells + 1)^2 particles, `size` wide, in the y = height plane.
struct Grid {
    std::vector<float> points;
    std::vector<uint16_t> triangles;
    Grid(int cells, float size, float height) {
        const int side = cells + 1;
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x)
                points.insert(points.end(), {size * (float(x) / float(cells) - 0.5f), height,
                                             size * (float(z) / float(cells) - 0.5f)});
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                const uint16_t a = uint16_t(z * side + x), b = uint16_t(a + 1), c = uint16_t(a + side),
                               d = uint16_t(c + 1);
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
    }
    uint32_t Vertices() const { return uint32_t(points.size() / 3); }
};

class KitCloth : public ::testing::Test {
protected:
    void SetUp() override {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr, NxPhysicsSDKDesc(), nullptr);
        ASSERT_NE(sdk, nullptr);
        NxSceneDesc desc;
        scene = sdk->createScene(desc);
        scene->setGravity({0, -9.81f, 0});
    }
    void TearDown() override {
        sdk->releaseScene(*scene);
        sdk->release();
    }

    NxClothMesh* Cook(const Grid& grid, bool tearable) {
        NxClothMeshDesc desc;
        desc.numVertices = grid.Vertices();
        desc.numTriangles = uint32_t(grid.triangles.size() / 3);
        desc.points = grid.points.data();
        desc.triangles = grid.triangles.data();
        desc.flags = NX_CLOTH_MESH_16_BIT_INDICES | (tearable ? NX_CLOTH_MESH_TEARABLE : 0u);
        VectorStream stream;
        if (!NxCookClothMesh(desc, stream)) return nullptr;
        return NxKitCreateClothMesh(*sdk, stream);
    }

    // A cloth writing into this fixture's buffers, sized `room` vertices.
    NxCloth* Make(const Grid& grid, uint32_t flags, uint32_t room, bool tearable = false, float tearFactor = 1.5f) {
        positions.assign(size_t(room) * 3, 0);
        normals.assign(size_t(room) * 3, 0);
        indices.assign(grid.triangles.size(), 0);
        parents.assign(room, 0);
        NxClothDesc desc;
        desc.clothMesh = Cook(grid, tearable);
        desc.flags = flags;
        desc.tearFactor = tearFactor;
        desc.thickness = 0.05f;
        NxMeshData& data = desc.meshData;
        data.verticesPosBegin = positions.data();
        data.verticesNormalBegin = normals.data();
        data.verticesPosByteStride = data.verticesNormalByteStride = 12;
        data.maxVertices = room;
        data.numVerticesPtr = &vertexCount;
        data.indicesBegin = indices.data();
        data.indicesByteStride = 2;
        data.maxIndices = uint32_t(indices.size());
        data.numIndicesPtr = &indexCount;
        data.parentIndicesBegin = parents.data();
        data.parentIndicesByteStride = 2;
        data.maxParentIndices = room;
        data.numParentIndicesPtr = &parentCount;
        data.flags = NX_MDF_16_BIT_INDICES;
        return NxKitCreateCloth(*scene, desc);
    }

    NxActor* StaticBox(NxVec3 at, NxVec3 half) {
        NxBoxShapeDesc box;
        box.dimensions = half;
        NxActorDesc actor;
        actor.shapes.push_back(&box);
        actor.globalPose.t = at;
        return scene->createActor(actor);
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) {
            scene->simulate(0.02f);
            scene->fetchResults(1, true, nullptr);
        }
    }

    float MinY() const {
        float lowest = 1e9f;
        for (uint32_t i = 0; i < vertexCount; ++i) lowest = std::min(lowest, positions[size_t(i) * 3 + 1]);
        return lowest;
    }

    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    std::vector<float> positions, normals;
    std::vector<uint16_t> indices, parents;
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
};

TEST_F(KitCloth, CookingChecksItsInputAndTheDescriptionItsRanges) {
    const Grid grid(1, 1, 0);
    EXPECT_NE(Cook(grid, false), nullptr);
    Grid broken = grid;
    broken.triangles[0] = 9;  // names no vertex
    EXPECT_EQ(Cook(broken, false), nullptr);

    NxClothDesc desc;
    EXPECT_FALSE(desc.isValid());  // no mesh
    desc.clothMesh = Cook(grid, false);
    EXPECT_TRUE(desc.isValid());
    desc.flags |= NX_CLF_TEARABLE;  // the mesh was not cooked tearable
    EXPECT_FALSE(desc.isValid());
    desc.flags = 0;
    desc.meshData.maxVertices = kNxClothMaxVertices + 1;  // beyond 16-bit indices
    EXPECT_FALSE(desc.isValid());
    NxKitReleaseClothMesh(*sdk, *desc.clothMesh);
}

TEST_F(KitCloth, WritesItsParticlesAtCreationAndFallsOntoABox) {
    StaticBox({0, -0.5f, 0}, {5, 0.5f, 5});
    const Grid grid(4, 1, 1);
    NxCloth* cloth = Make(grid, NX_CLF_GRAVITY, grid.Vertices());
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(vertexCount, grid.Vertices());
    EXPECT_EQ(indexCount, grid.triangles.size());
    EXPECT_FLOAT_EQ(positions[1], 1.0f);
    Step(100);
    EXPECT_GT(MinY(), -0.1f);  // lies on the box's top at 0
    EXPECT_LT(MinY(), 0.3f);
    EXPECT_EQ(NxKitGetNbCloths(*scene), 1u);
}

TEST_F(KitCloth, SleepingStaticOrWeightlessClothsStayPut) {
    const Grid grid(2, 1, 1);
    struct Case {
        uint32_t flags;
        bool sleep;
        bool moves;
    };
    const Case cases[] = {{NX_CLF_GRAVITY, false, true}, {NX_CLF_GRAVITY, true, false},
                          {NX_CLF_GRAVITY | NX_CLF_STATIC, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        NxCloth* cloth = Make(grid, c.flags, grid.Vertices());
        if (c.sleep) cloth->putToSleep();
        Step(10);
        EXPECT_EQ(MinY() < 0.99f, c.moves) << c.flags << " " << c.sleep;
        NxKitReleaseCloth(*scene, *cloth);
    }
}

TEST_F(KitCloth, AttachedParticlesHangFromTheirShape) {
    NxActor* hook = StaticBox({0, 1, -0.5f}, {1, 0.1f, 0.1f});
    const Grid grid(4, 1, 1);
    NxCloth* cloth = Make(grid, NX_CLF_GRAVITY, grid.Vertices());
    cloth->attachToShape(hook->getShapes()[0], NX_CLOTH_ATTACHMENT_TWOWAY | NX_CLOTH_ATTACHMENT_TEARABLE);
    EXPECT_EQ(cloth->getNbAttachedParticles(), 5u);  // the row at z = -0.5
    Step(150);
    EXPECT_NEAR(positions[1], 1.0f, 1e-4f);  // particle 0 is on the hook
    EXPECT_LT(MinY(), 0.5f);                 // the rest hangs down
    scene->releaseActor(*hook);              // the hold goes with the actor
    EXPECT_EQ(cloth->getNbAttachedParticles(), 0u);
}

TEST_F(KitCloth, TearingAddsVerticesWithParentsUpToTheBuffers) {
    NxActor* hook = StaticBox({0, 1, -0.5f}, {1, 0.1f, 0.1f});
    const Grid grid(4, 1, 1);
    const uint32_t n = grid.Vertices();
    for (uint32_t room : {n * 2, n + 2}) {
        NxCloth* cloth = Make(grid, NX_CLF_GRAVITY | NX_CLF_TEARABLE, room, true, 1.05f);
        ASSERT_NE(cloth, nullptr);
        cloth->attachToShape(hook->getShapes()[0], 0);
        cloth->setExternalAcceleration({0, -400, 0});
        Step(30);
        EXPECT_GT(vertexCount, n) << room;
        EXPECT_LE(vertexCount, room);
        EXPECT_EQ(parentCount, vertexCount);
        for (uint32_t i = n; i < vertexCount; ++i) EXPECT_LT(parents[i], n);
        for (uint32_t i = 0; i < indexCount; ++i) EXPECT_LT(indices[i], vertexCount);
        NxKitReleaseCloth(*scene, *cloth);
    }
}

TEST_F(KitCloth, SkinnedTargetsHoldParticlesWithinTheirDistance) {
    const Grid grid(2, 1, 1);
    NxCloth* cloth = Make(grid, NX_CLF_GRAVITY | NX_CLF_DISABLE_COLLISION, grid.Vertices());
    std::vector<float> coefficients(size_t(grid.Vertices()) * 4, 0);
    for (uint32_t i = 0; i < grid.Vertices(); ++i) coefficients[size_t(i) * 4] = i == 0 ? 0.0f : 0.25f;
    cloth->setConstrainPositions(grid.points.data(), 12);
    cloth->setConstrainCoefficients(coefficients.data(), 16);
    Step(50);
    EXPECT_FLOAT_EQ(positions[1], 1.0f);
    EXPECT_GE(MinY(), 0.75f - 1e-4f);  // none falls further than its distance
    EXPECT_LT(MinY(), 0.9f);
}

TEST_F(KitCloth, ReleasingTheSceneTellsAndFreesItsCloths) {
    static std::vector<NxCloth*> told;
    told.clear();
    NxKitSetClothReleasedCallback([](NxCloth& cloth) { told.push_back(&cloth); });
    NxScene* other = sdk->createScene(NxSceneDesc());
    const Grid grid(1, 1, 0);
    NxClothDesc desc;
    desc.clothMesh = Cook(grid, false);
    NxCloth* cloth = NxKitCreateCloth(*other, desc);
    ASSERT_NE(cloth, nullptr);
    NxKitReleaseClothMesh(*sdk, *desc.clothMesh);  // freed with its last cloth
    sdk->releaseScene(*other);
    NxKitSetClothReleasedCallback(nullptr);
    EXPECT_EQ(told, std::vector<NxCloth*>{cloth});
}

}  // namespace kitcloth
