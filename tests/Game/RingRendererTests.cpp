// The ring renderer: the magnet's reach and pull, the sprite sheet's
// frames, the ring sound's pitch, and the draw pass's culling and its
// collect bursts.
#include <gtest/gtest.h>

#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Rings/RingRenderer.h"
#include "ScriptAPI/Quaternion.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace {

using Game::Ring;
using Game::RingGroup;
using Game::RingGroupManager;
using Game::RingRenderer;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

class RingRendererTest : public gametest::GameTest {
protected:
    void SetUp() override {
        host = Make("Rings");
        manager = Add<RingGroupManager>(host);
        renderer = Add<RingRenderer>(host);
        renderer->groups = manager;
        renderer->ApplySettings();
        piece = Make("Piece");
    }
    sr::Ref<RingGroup> Group(int32_t index) { return (*manager->get_Groups())[index]; }
    sr::Ref<Ring> AddAt(const sr::Ref<RingGroup>& group, const Vector3& at) {
        return group->AddRing(piece, 0, at, Quaternion::get_identity(), at, Vector3::get_up(), at.z).ring;
    }

    sr::Ref<OrvanEngine::GameObject> host, piece;
    sr::Ref<RingGroupManager> manager;
    sr::Ref<RingRenderer> renderer;
};

TEST_F(RingRendererTest, TheMagnetTakesRingsWithinTwentyUnitsAndPullsEachInOverTheSameTime) {
    const Vector3 target(0, 0.5f, 0);
    sr::Ref<RingGroup> group = Group(0);
    sr::Ref<Ring> edge = AddAt(group, target + Vector3(0, 0, 20.f));
    sr::Ref<Ring> near = AddAt(group, target + Vector3(0, 0, 19.99f));
    sr::Ref<Ring> close = AddAt(group, target + Vector3(0, 0, 3.f));
    renderer->MagnetPass(target, true, 0.125f);
    EXPECT_FALSE(edge->attracted);
    EXPECT_TRUE(near->attracted);
    EXPECT_TRUE(close->attracted);
    // Without attraction nothing new is taken, but the taken rings go on.
    renderer->MagnetPass(target, false, 0.125f);
    EXPECT_FALSE(edge->attracted);
    for (int step = 2; step < 5; ++step) renderer->MagnetPass(target, false, 0.125f);
    EXPECT_FALSE(near->arrived);
    EXPECT_GT((near->position - target).get_magnitude(), 1.f);
    EXPECT_GT((close->position - target).get_magnitude(), 0.1f);
    renderer->MagnetPass(target, false, 0.125f);  // 0.625 s in
    for (const sr::Ref<Ring>& ring : {near, close}) {
        EXPECT_TRUE(ring->arrived);
        EXPECT_LT((ring->position - target).get_magnitude(), 1e-4f);
    }
    // A group the magnet does not apply to keeps its rings.
    sr::Ref<RingGroup> plain = Group(1);
    plain->SetMagnetApplies(false);
    sr::Ref<Ring> untouched = AddAt(plain, target + Vector3(0, 0, 2.f));
    renderer->MagnetPass(target, true, 0.125f);
    EXPECT_FALSE(untouched->attracted);
}

TEST_F(RingRendererTest, SheetFramesAreReadRowByRowInQuarterSteps) {
    auto uvs = RingRenderer::UvArray::New(4);
    const struct {
        int32_t frame;
        Vector2 low, high;
    } cases[] = {{0, {0, 0}, {0.25f, 0.25f}}, {5, {0.25f, 0.25f}, {0.5f, 0.5f}}, {15, {0.75f, 0.75f}, {1, 1}}};
    for (const auto& c : cases) {
        RingRenderer::FrameUvs(c.frame, *uvs);
        EXPECT_EQ((*uvs)[0], c.low) << c.frame;
        EXPECT_EQ((*uvs)[1], Vector2(c.high.x, c.low.y)) << c.frame;
        EXPECT_EQ((*uvs)[2], Vector2(c.low.x, c.high.y)) << c.frame;
        EXPECT_EQ((*uvs)[3], c.high) << c.frame;
    }
    // Ten frames a second: the sixteenth step wraps back to frame 0.
    for (int i = 0; i < 15; ++i) renderer->DrawPass(Vector3(), Vector3(), 0.1f);
    EXPECT_EQ(renderer->animFrame, 15);
    renderer->DrawPass(Vector3(), Vector3(), 0.1f);
    EXPECT_EQ(renderer->animFrame, 0);
}

// The ring mesh shows the sheet frame of the pass: a mesh put in its place
// takes the frame at once, though the frame did not move.
TEST_F(RingRendererTest, TheRingMeshShowsThePassesFrameAndAnotherMeshTakesItAtOnce) {
    const auto quad = [] {
        sr::Ref<OrvanEngine::Mesh> mesh = sr::New<OrvanEngine::Mesh>();
        auto vertices = sr::Array<Vector3>::New(4);
        mesh->set_vertices(vertices);
        return mesh;
    };
    const auto shows = [&](const sr::Ref<OrvanEngine::Mesh>& mesh, int32_t frame) {
        auto expected = RingRenderer::UvArray::New(4);
        RingRenderer::FrameUvs(frame, *expected);
        auto uv = mesh->get_uv();
        return uv != nullptr && uv->Length() == 4 && (*uv)[0] == (*expected)[0] && (*uv)[3] == (*expected)[3];
    };
    renderer->ringMesh = quad();
    for (float dt : {0.1f, 0.02f, 0.02f, 0.1f}) {
        renderer->DrawPass(Vector3(), Vector3(), dt);
        EXPECT_TRUE(shows(renderer->ringMesh, renderer->animFrame)) << renderer->animFrame;
    }
    renderer->ringMesh = quad();
    renderer->DrawPass(Vector3(), Vector3(), 0.02f);
    EXPECT_TRUE(shows(renderer->ringMesh, renderer->animFrame));
}

TEST_F(RingRendererTest, TheLayerPitchClimbsWithQuickRingsRestartsAfterAGapAndFallsBackAtTheTop) {
    float now = 1.f;
    renderer->PlayRingSound(now);
    EXPECT_FLOAT_EQ(renderer->pitch, 1.f);  // long since the last
    now += 0.1f;
    renderer->PlayRingSound(now);
    EXPECT_NEAR(renderer->pitch, 1.0025f, 1e-5f);
    now += 0.6f;
    renderer->PlayRingSound(now);
    EXPECT_FLOAT_EQ(renderer->pitch, 1.f);
    // 0.25 to climb at 0.0025 a ring: the hundredth quick ring falls back.
    int rings = 0;
    float highest = 0;
    do {
        now += 0.1f;
        renderer->PlayRingSound(now);
        ++rings;
        if (renderer->pitch > highest) highest = renderer->pitch;
    } while (renderer->pitch > 1.f && rings < 200);
    EXPECT_NEAR(rings, 100, 1);
    EXPECT_LT(highest, 1.25f);
    EXPECT_GT(highest, 1.245f);
}

TEST_F(RingRendererTest, RingsCollectedInOneFrameBurstEachWithOneSoundAndFarLinesAreNotDrawn) {
    sr::Ref<RingGroup> nearLine = Group(0);
    std::vector<sr::Ref<Ring>> rings;
    for (int i = 0; i < 4; ++i) rings.push_back(AddAt(nearLine, Vector3(0, 0.8f, 10.f + i)));
    nearLine->Finalize(nullptr);
    sr::Ref<RingGroup> farLine = Group(1);
    AddAt(farLine, Vector3(0, 0.8f, 250.f));
    farLine->Finalize(nullptr);
    farLine->flags |= RingGroup::kTagEmptied;
    // A scatter group is drawn wherever it is.
    sr::Ref<RingGroup> scatter = manager->TakeReservedGroup();
    AddAt(scatter, Vector3(0, 0.8f, 500.f));

    nearLine->CollectRing(rings[0]);
    nearLine->CollectRing(rings[2]);
    nearLine->CollectRing(rings[3]);
    EXPECT_EQ(renderer->DrawPass(Vector3(0, 3, -6), Vector3(), 0.02f), 2);  // one near, one scattered
    EXPECT_EQ(renderer->effectsPlayed, 3);
    EXPECT_EQ(renderer->soundsPlayed, 1);
    EXPECT_FALSE(rings[0]->collectedPending);
    EXPECT_FALSE(nearLine->Has(RingGroup::kCollected));
    EXPECT_FALSE(farLine->Has(RingGroup::kTagEmptied));
    // Nothing new collected: nothing played again.
    renderer->DrawPass(Vector3(0, 3, -6), Vector3(), 0.02f);
    EXPECT_EQ(renderer->effectsPlayed, 3);
    EXPECT_EQ(renderer->soundsPlayed, 1);
}

TEST_F(RingRendererTest, ItsHandlersAreFoundByName) {
    using namespace gametest;
    EXPECT_TRUE(MethodsFoundByName(renderer->GetClass(),
                                   {BusHandler("GameFlowStateChanged"), BusHandler("GameFlowStateAnnounced"),
                                    BusHandler("GameFlowStateSettled"), BusHandler("SceneReady"),
                                    BusHandler("BoostMeterFull"), BusHandler("BoostEmptied")}));
}

}  // namespace
