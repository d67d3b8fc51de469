// Cloth components: mesh set-up and seams, cooking into kit cloths, setters,
// the random acceleration, pausing, tearing on the render side, the cloth
// renderer and the skinned cloth's hand-over.
#include <cmath>
#include <vector>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Physics/PhysicsTestSupport.h"

namespace clothtest {

using physicstest::PhysicsFixture;
using scriptingtest::LogRecorder;

struct MeshData {
    std::vector<Vector3f> positions;
    std::vector<uint32_t> triangles;
    std::vector<Vector2f> uv0;
    bool normals = true;
};

Mesh* MakeMesh(const MeshData& data) {
    auto* mesh = CoreTest::CreateObject<Mesh>();
    mesh->SetVertices(data.positions.data(), uint32_t(data.positions.size()));
    if (data.normals) {
        std::vector<Vector3f> up(data.positions.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(up.data(), uint32_t(up.size()));
    }
    if (!data.uv0.empty()) mesh->SetUv(0, data.uv0.data(), uint32_t(data.uv0.size()));
    mesh->SetSubMeshCount(1);
    mesh->SetIndices(data.triangles.data(), uint32_t(data.triangles.size()), 0, kPrimitiveTriangles, 0);
    return mesh;
}

// A 1 x 1 plane facing up: 4 corners, 2 triangles.
MeshData Plane() {
    return {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}},
            {0, 1, 2, 0, 2, 3},
            {{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
}

class Cloths : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Orvan::Cloth::ResetClothRandom();
    }
    void TearDown() override {
        PhysicsFixture::TearDown();
        for (Mesh* mesh : m_Meshes) DestroySingleObject(mesh);
    }
    Orvan::InteractiveCloth* Interactive(const MeshData& data, float tearFactor = 0, bool renderer = false) {
        Orvan::GameObject* o = Make("Cloth", {}, Vector3f(0, 5, 0));
        AddComponent(*o, "InteractiveCloth", nullptr);
        auto* cloth = Get<Orvan::InteractiveCloth>(o);
        m_Meshes.push_back(MakeMesh(data));
        cloth->SetMeshPPtr(PPtr<Mesh>(m_Meshes.back()));
        cloth->SetTearFactor(tearFactor);
        cloth->Create();
        if (renderer) AddComponent(*o, "ClothRenderer", nullptr);
        return cloth;
    }
    std::vector<Mesh*> m_Meshes;
};

TEST_F(Cloths, ASeamlessPlaneSimulatesOnItsOwnArraysInWorldSpace) {
    Orvan::InteractiveCloth* cloth = Interactive(Plane());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 4u);
    EXPECT_EQ(cloth->GetReportedVertexCount(), 4u);
    EXPECT_EQ(cloth->GetRenderVertexCount(), 4u);
    EXPECT_TRUE(cloth->GetWeldMap().empty());
    EXPECT_TRUE(cloth->RenderArraysAreSimulationArrays());
    EXPECT_FLOAT_EQ(cloth->GetSimulationPositions()[1].y, 5.0f);  // moved into world space
    EXPECT_EQ(cloth->GetKitCloth()->getGroup(), 0);
}

TEST_F(Cloths, ARepeatedPositionIsASeamOnlyWhenItsChannelsDiffer) {
    struct Case {
        Vector2f uv4;
        uint32_t renderVertices;
        bool separate;
    };
    const Case cases[] = {{{0.5f, 0.5f}, 5, true}, {{0, 0}, 4, false}};
    for (const Case& c : cases) {
        MeshData data = Plane();
        data.positions.push_back(data.positions[0]);
        data.uv0.push_back(c.uv4);
        data.triangles = {0, 1, 2, 4, 2, 3};
        Orvan::InteractiveCloth* cloth = Interactive(data);
        EXPECT_EQ(cloth->GetSimulationVertexCount(), 4u);
        EXPECT_EQ(cloth->GetRenderVertexCount(), c.renderVertices);
        EXPECT_EQ(!cloth->RenderArraysAreSimulationArrays(), c.separate);
        if (c.separate) {
            EXPECT_EQ(cloth->GetWeldMap().size(), 5u);
            EXPECT_EQ(cloth->GetWeldMap()[4], 0);
            EXPECT_FLOAT_EQ(cloth->GetRenderPositions()[4].y, 5.0f);
        }
    }
}

TEST_F(Cloths, TearFactorSizesTheBuffersAndSetsTheKitsTearing) {
    struct Case {
        float tearFactor;
        size_t vertices, indices;
        float kitTear;
        bool tearable;
    };
    const Case cases[] = {{0, 4, 6, 1.5f, false}, {2, 8, 12, 3, true}};
    for (const Case& c : cases) {
        Orvan::InteractiveCloth* cloth = Interactive(Plane(), c.tearFactor);
        ASSERT_NE(cloth->GetKitCloth(), nullptr);
        EXPECT_EQ(cloth->GetSimulationPositions().size(), c.vertices);
        EXPECT_EQ(cloth->GetSimulationIndices().size(), c.indices);
        EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getTearFactor(), c.kitTear);
        EXPECT_EQ((cloth->GetKitCloth()->getFlags() & NX_CLF_TEARABLE) != 0, c.tearable);
        EXPECT_TRUE(cloth->GetKitCloth()->getClothMesh()->isTearable());  // always cooked tearable
        EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getAttachmentTearFactor(), 1.5f);
    }
    // From 1 to 2 only passes 3; from 0 to 1 builds the cloth anew.
    Orvan::InteractiveCloth* cloth = Interactive(Plane(), 1);
    NxCloth* kit = cloth->GetKitCloth();
    cloth->SetTearFactor(2);
    EXPECT_EQ(cloth->GetKitCloth(), kit);
    EXPECT_FLOAT_EQ(kit->getTearFactor(), 3);
    Orvan::InteractiveCloth* plain = Interactive(Plane(), 0);
    plain->SetTearFactor(1);
    EXPECT_TRUE(plain->GetKitCloth()->getFlags() & NX_CLF_TEARABLE);
    EXPECT_EQ(plain->GetSimulationPositions().size(), 8u);
}

TEST_F(Cloths, TearingRoomNeverPassesWhatSixteenBitIndicesName) {
    // 182 x 182 distinct positions: twice that is beyond 65536.
    MeshData data;
    const uint32_t side = 182;
    for (uint32_t z = 0; z < side; ++z)
        for (uint32_t x = 0; x < side; ++x) data.positions.push_back(Vector3f(float(x), 0, float(z)));
    for (uint32_t z = 0; z + 1 < side; ++z)
        for (uint32_t x = 0; x + 1 < side; ++x) {
            const uint32_t a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            data.triangles.insert(data.triangles.end(), {a, c, b, b, c, d});
        }
    Orvan::InteractiveCloth* cloth = Interactive(data, 1);
    EXPECT_EQ(cloth->GetSimulationVertexCount(), side * side);
    EXPECT_EQ(cloth->GetSimulationPositions().size(), 65536u);
    EXPECT_EQ(cloth->GetParentIndices().size(), 65536u);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
}

TEST_F(Cloths, SettersCheckTheirRangesAndReachTheLiveCloth) {
    Orvan::InteractiveCloth* cloth = Interactive(Plane());
    NxCloth* kit = cloth->GetKitCloth();
    {
        LogRecorder log;
        cloth->SetThickness(-1);
        EXPECT_TRUE(!log.With("value must be greater than 0").empty());
    }
    EXPECT_EQ(cloth->GetThickness(), 0);
    EXPECT_EQ(kit->getThickness(), 0);
    EXPECT_EQ(kit->getSelfCollisionThickness(), 0);
    {
        LogRecorder log;
        cloth->SetBendingStiffness(2);
        EXPECT_TRUE(!log.With("value must be smaller than or equal to 1").empty());
    }
    EXPECT_EQ(cloth->GetBendingStiffness(), 1);
    EXPECT_FLOAT_EQ(kit->getBendingStiffness(), 1);
    EXPECT_TRUE(kit->getFlags() & NX_CLF_BENDING);
    cloth->SetDamping(0.5f);
    EXPECT_TRUE(kit->getFlags() & NX_CLF_DAMPING);
    cloth->SetDamping(0);
    EXPECT_FALSE(kit->getFlags() & NX_CLF_DAMPING);
    cloth->SetUseGravity(false);
    EXPECT_FALSE(kit->getFlags() & NX_CLF_GRAVITY);
    cloth->SetDensity(2);  // the kit takes a density only at creation
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getDensity(), 2);
    EXPECT_TRUE(cloth->GetWakeNeeded());
    cloth->FixedUpdate();
    EXPECT_FALSE(cloth->GetWakeNeeded());
    {
        LogRecorder log;
        cloth->SetDensity(-3);  // 0 although the message asks for more
        EXPECT_TRUE(!log.With("value must be greater than 0").empty());
    }
    EXPECT_EQ(cloth->GetDensity(), 0);
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);  // the kit refuses a weightless cloth
}

TEST_F(Cloths, TheRandomAccelerationStaysWithinItsBoundAndRestartsAfterALevelLoad) {
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) {
        const Vector3f a = Orvan::Cloth::RandomAcceleration(Vector3f(0, 1, 0));
        EXPECT_EQ(a.x, 0);
        EXPECT_EQ(a.z, 0);
        EXPECT_GE(a.y, -1);
        EXPECT_LE(a.y, 1);
        first.push_back(a.y);
    }
    EXPECT_NE(first[0], first[1]);
    GetGlobalCallbacks()[0].Invoke();  // what the player runs after a level load
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Orvan::Cloth::RandomAcceleration(Vector3f(0, 1, 0)).y, first[size_t(i)]);
    Orvan::Cloth::ResetClothRandom();
    const uint32_t t = 1u ^ (1u << 11), w = 3690981084u;  // the seed's x and w
    EXPECT_EQ(Orvan::Cloth::DrawClothRandom(), w ^ (w >> 19) ^ t ^ (t >> 8));
}

TEST_F(Cloths, DisablingSleepsAndEnablingWakesWhileTheRendererHoldsItsOwnPause) {
    Orvan::InteractiveCloth* cloth = Interactive(Plane(), 0, true);
    NxCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    cloth->SetEnabled(false);
    EXPECT_TRUE(kit->isSleeping());
    EXPECT_EQ(kit->getFlags() & (NX_CLF_STATIC | NX_CLF_DISABLE_COLLISION), NX_CLF_STATIC | NX_CLF_DISABLE_COLLISION);
    cloth->SetEnabled(true);
    EXPECT_FALSE(kit->isSleeping());
    EXPECT_EQ(kit->getWakeCounter(), 0.39999998f);
    EXPECT_EQ(kit->getFlags() & (NX_CLF_STATIC | NX_CLF_DISABLE_COLLISION), 0u);

    auto* renderer = Get<ClothRenderer>(&cloth->GetGameObject());
    ASSERT_NE(renderer, nullptr);
    renderer->BecameInvisible();
    EXPECT_TRUE(kit->isSleeping());
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    EXPECT_TRUE(kit->isSleeping());  // still out of view
    renderer->BecameVisible();
    EXPECT_FALSE(kit->isSleeping());
    renderer->SetPauseWhenNotVisible(false);
    renderer->BecameInvisible();
    EXPECT_FALSE(kit->isSleeping());
}

TEST_F(Cloths, TornVerticesTakeTheirParentsChannelsAndDropThePressure) {
    Orvan::InteractiveCloth* cloth = Interactive(Plane(), 1);
    cloth->SetPressure(1);
    NxCloth* kit = cloth->GetKitCloth();
    ASSERT_TRUE(kit->getFlags() & NX_CLF_PRESSURE);
    // The kit reports three vertices split from 0, 2 and 3.
    cloth->GetParentIndices()[4] = 0, cloth->GetParentIndices()[5] = 2, cloth->GetParentIndices()[6] = 3;
    cloth->SetReportedVertexCount(7);
    cloth->FixedUpdate();
    EXPECT_TRUE(cloth->GetTorn());
    EXPECT_FALSE(kit->getFlags() & NX_CLF_PRESSURE);
    cloth->SyncMeshData();
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 7u);
    EXPECT_EQ(cloth->GetRenderVertexCount(), 7u);
    const std::vector<Vector2f>& uv = cloth->GetUV0();
    EXPECT_EQ(uv[4].y, uv[0].y);
    EXPECT_EQ(uv[5].x, uv[2].x);
    EXPECT_EQ(uv[5].y, uv[2].y);
    EXPECT_EQ(uv[6].x, uv[3].x);
    cloth->SetPressure(2);  // no pressure while torn
    EXPECT_FALSE(kit->getFlags() & NX_CLF_PRESSURE);
}

TEST_F(Cloths, AClothFallsAndStopsOnAFloor) {
    Orvan::GameObject* floor = Make("Floor", {"BoxCollider"}, Vector3f(0, 4, 0));
    Get<BoxCollider>(floor)->SetSize(Vector3f(10, 1, 10));
    Orvan::InteractiveCloth* cloth = Interactive(Plane());
    Step(100);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_GT(cloth->GetSimulationPositions()[i].y, 4.4f);
        EXPECT_LT(cloth->GetSimulationPositions()[i].y, 4.8f);
    }
}

TEST_F(Cloths, AnAttachedClothHangsFromItsCollider) {
    Orvan::GameObject* bar = Make("Bar", {"BoxCollider"}, Vector3f(0.5f, 5, 0));
    Get<BoxCollider>(bar)->SetSize(Vector3f(2, 0.2f, 0.2f));
    Orvan::GameObject* o = Make("Cloth", {}, Vector3f(0, 5, 0));
    AddComponent(*o, "InteractiveCloth", nullptr);
    auto* cloth = Get<Orvan::InteractiveCloth>(o);
    m_Meshes.push_back(MakeMesh(Plane()));
    cloth->SetMeshPPtr(PPtr<Mesh>(m_Meshes.back()));
    cloth->AttachToCollider(Get<BoxCollider>(bar), true, true);
    cloth->AttachToCollider(nullptr, false, false);  // skipped
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getNbAttachedParticles(), 2u);
    Step(100);
    EXPECT_FLOAT_EQ(cloth->GetSimulationPositions()[0].y, 5);
    EXPECT_LT(cloth->GetSimulationPositions()[1].y, 4.5f);
}

TEST_F(Cloths, TheRendererDrawsTheClothAsSetUpAndRecordsMissingChannels) {
    Orvan::InteractiveCloth* cloth = Interactive(Plane(), 0, true);
    auto* renderer = Get<ClothRenderer>(&cloth->GetGameObject());
    renderer->UpdateTransformInfo();
    EXPECT_FLOAT_EQ(renderer->GetClothBounds().center.y, 5);
    EXPECT_FLOAT_EQ(renderer->GetClothBounds().extent.x, 0.5f);
    EXPECT_EQ(cloth->GetReportedVertexCount(), 0u);  // taken by the first sync
    ChannelAssigns channels;
    for (int c : {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelColor, kShaderChannelTexCoord0,
                  kShaderChannelTexCoord1})
        channels.Bind(c, GetDefaultVertexComponent(c));
    renderer->RebuildVertexBuffer(channels.GetSourceMap());
    EXPECT_EQ(renderer->GetMissingChannels(), kVertexUV1Bit);
    EXPECT_EQ(cloth->GetColors().size(), 4u);  // made white
    EXPECT_EQ(cloth->GetColors()[2].r, 255);
    EXPECT_EQ(cloth->GetColors()[2].a, 255);
    if (renderer->GetVBO()) {
        EXPECT_EQ(renderer->GetWrittenChannels(), kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit);
    }
}

TEST_F(Cloths, AMeshWithoutNormalsWarnsAndRunsWithZeroNormals) {
    MeshData data = Plane();
    data.normals = false;
    LogRecorder log;
    Orvan::InteractiveCloth* cloth = Interactive(data);
    EXPECT_TRUE(!log.With("Cloth simulation requires normals!").empty());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
}

// --- Skinned cloth

class SkinnedCloths : public Cloths {
protected:
    // A strip of quads whose `welded` first vertices are distinct and whose
    // others repeat the first ones.
    Mesh* Strip(uint32_t vertices, uint32_t welded) {
        MeshData data;
        for (uint32_t i = 0; i < welded; ++i) data.positions.push_back(Vector3f(float(i / 2), 0, float(i % 2)));
        for (uint32_t i = welded; i < vertices; ++i) data.positions.push_back(data.positions[i - welded]);
        for (uint32_t i = 0; i + 3 < welded; i += 2) data.triangles.insert(data.triangles.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
        m_Meshes.push_back(MakeMesh(data));
        return m_Meshes.back();
    }
    Orvan::SkinnedCloth* Skinned(Mesh* mesh) {
        Orvan::GameObject* o = Make("Skin", {}, Vector3f(0, 0, 0));
        AddComponent(*o, "SkinnedMeshRenderer", nullptr);
        Get<SkinnedMeshRenderer>(o)->SetMesh(PPtr<Mesh>(mesh));
        AddComponent(*o, "SkinnedCloth", nullptr);
        auto* cloth = Get<Orvan::SkinnedCloth>(o);
        cloth->Create();
        return cloth;
    }
};

TEST_F(SkinnedCloths, AWeldedMeshHandsOverAndWritesBackEveryMeshVertex) {
    Orvan::SkinnedCloth* cloth = Skinned(Strip(100, 80));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 80u);
    EXPECT_EQ(cloth->GetCoefficients().size(), 80u);
    EXPECT_EQ(cloth->GetWeldMap().size(), 100u);
    EXPECT_TRUE(cloth->GetKitCloth()->getFlags() & NX_CLF_DISABLE_COLLISION);
    auto* renderer = Get<SkinnedMeshRenderer>(&cloth->GetGameObject());
    EXPECT_EQ(renderer->GetSkinnedCloth(), static_cast<Orvan::Cloth*>(cloth));

    // Interleaved output: position then normal, 24 bytes a vertex.
    std::vector<float> skinned(100 * 6);
    for (uint32_t i = 0; i < 100; ++i) {
        skinned[i * 6 + 0] = float(i % 80), skinned[i * 6 + 1] = 2, skinned[i * 6 + 2] = 0;
        skinned[i * 6 + 3] = 0, skinned[i * 6 + 4] = 1, skinned[i * 6 + 5] = 0;
    }
    GetIPhysics().SetSkinnedClothVertices(*cloth, skinned.data(), skinned.data() + 3, nullptr, 24);
    for (uint32_t i = 0; i < 80; ++i) EXPECT_EQ(cloth->GetSimulationPositions()[i].x, float(i % 80));
    for (float& f : skinned) f = -7;
    cloth->WriteBack();
    for (uint32_t i = 0; i < 100; ++i) {
        EXPECT_EQ(skinned[i * 6 + 0], float(i % 80)) << i;
        EXPECT_EQ(skinned[i * 6 + 1], 2.0f) << i;
        EXPECT_EQ(skinned[i * 6 + 4], 1.0f) << i;
    }
}

TEST_F(SkinnedCloths, TheBlendRisesOverATenthOfASecond) {
    Orvan::SkinnedCloth* cloth = Skinned(Strip(8, 8));
    const float dt = GetTimeManager()->GetDeltaTime();
    ASSERT_GT(dt, 0);
    float expected = 0;
    EXPECT_EQ(cloth->GetBlend(), 0);
    for (int frame = 0; frame < 100 && expected < 1; ++frame) {
        cloth->LateUpdate();
        expected = std::min(1.0f, expected + dt / 0.1f);
        EXPECT_FLOAT_EQ(cloth->GetBlend(), expected);
        const float limit = cloth->GetKitCloth()->getConstrainMaxDistances()[0];
        EXPECT_FLOAT_EQ(limit, 0.05f * expected);
    }
    EXPECT_EQ(cloth->GetBlend(), 1);
}

TEST_F(SkinnedCloths, AnotherVertexCountRebuildsAtTheNextHandOver) {
    Orvan::SkinnedCloth* cloth = Skinned(Strip(8, 8));
    NxCloth* first = cloth->GetKitCloth();
    Mesh* bigger = Strip(12, 12);
    Get<SkinnedMeshRenderer>(&cloth->GetGameObject())->SetMesh(PPtr<Mesh>(bigger));
    std::vector<Vector3f> skinned(12, Vector3f(0, 0, 0));
    cloth->SetSkinnedVertices(skinned.data(), nullptr, nullptr, 12);
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 12u);
    EXPECT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getNbParticles(), 12u);
    (void)first;
}

TEST_F(SkinnedCloths, TheClothStepSimulatesTheClothScenes) {
    Orvan::SkinnedCloth* cloth = Skinned(Strip(8, 8));
    ASSERT_NE(cloth->GetKitScene(), nullptr);
    EXPECT_NE(cloth->GetKitScene(), GetPhysicsScene());
    std::vector<Vector3f> skinned(8);
    for (uint32_t i = 0; i < 8; ++i) skinned[i] = Vector3f(float(i / 2), 0, float(i % 2));
    cloth->SetSkinnedVertices(skinned.data(), nullptr, nullptr, 12);
    for (int i = 0; i < 10; ++i) StepClothScenes();
    EXPECT_EQ(cloth->GetSimulationPositions()[0].y, 0);  // held on the targets while the blend is 0
    for (int i = 0; i < 100 && cloth->GetBlend() < 1; ++i) cloth->LateUpdate();
    cloth->SetSkinnedVertices(skinned.data(), nullptr, nullptr, 12);
    for (int i = 0; i < 10; ++i) StepClothScenes();
    EXPECT_LT(cloth->GetSimulationPositions()[0].y, 0);  // falls within its 0.05
    EXPECT_GE(cloth->GetSimulationPositions()[0].y, -0.05f - 1e-4f);
    // A scene left without cloths is released at the next step.
    NxScene* scene = cloth->GetKitScene();
    Destroy(&cloth->GetGameObject());
    StepClothScenes();
    for (NxScene* slot : GetClothSceneSlots()) EXPECT_NE(slot, scene);
}

TEST_F(SkinnedCloths, ClothsSpreadOverScenesThatStepAsParallelJobs) {
    Orvan::SkinnedCloth* a = Skinned(Strip(8, 8));
    Orvan::SkinnedCloth* b = Skinned(Strip(8, 8));
    ASSERT_NE(a->GetKitScene(), nullptr);
    ASSERT_NE(b->GetKitScene(), nullptr);
    if (GetClothSceneSlots().size() > 1) {
        EXPECT_NE(a->GetKitScene(), b->GetKitScene());
    }
    std::vector<Vector3f> skinned(8);
    for (uint32_t i = 0; i < 8; ++i) skinned[i] = Vector3f(float(i / 2), 0, float(i % 2));
    std::vector<Vector3f> outA = skinned, outB = skinned;
    for (int frame = 0; frame < 20; ++frame) {
        outA = outB = skinned;  // this frame's skinning
        a->SetSkinnedVertices(outA.data(), nullptr, nullptr, 12);
        b->SetSkinnedVertices(outB.data(), nullptr, nullptr, 12);
        a->LateUpdate();
        b->LateUpdate();
        StepClothScenes();
    }
    EXPECT_LT(outA[0].y, 0);  // written back by each scene's job
    EXPECT_LT(outB[0].y, 0);
    EXPECT_GE(outA[0].y, -0.05f - 1e-4f);
}

}  // namespace clothtest
