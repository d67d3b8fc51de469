#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "tests/Runtime/Particles/DrawTestSupport.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

// One particle at (x, y, z) with the given size and rotation, and its render arrays.
struct OneParticle {
    ParticleStorage storage;
    uint32_t color = 0x80FF0000u;
    float size = 1.0f;
    float frame = 0.0f;
    ParticleRenderArrays arrays;
    explicit OneParticle(Vector3f position, float rotation = 0.0f) {
        storage.resize(1);
        storage.position[0] = position;
        storage.velocity[0] = storage.moduleVelocity[0] = Vector3f(0, 0, 0);
        storage.rotation[0] = rotation;
        arrays.colors = &color;
        arrays.sizes = &size;
        arrays.count = 1;
    }
};

ParticleQuadParameters Identity(int32_t mode, float normalDirection = 1.0f) {
    Matrix4x4f identity;
    identity.SetIdentity();
    ParticleQuadParameters params;
    params.Prepare(identity, identity, mode, normalDirection);
    return params;
}

TEST(ParticleGeometry, ABillboardsCornersAndItsSharedNormal) {
    OneParticle p(Vector3f(2, 3, -5));
    ParticleQuadVertex v[4];
    const ParticleQuadParameters params = Identity(kParticleRenderBillboard);
    WriteParticleQuads(params, p.storage, p.arrays, 0, 1, v);
    const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(v[k].position.x - 2.0f, corners[k][0], 1e-6f) << k;
        EXPECT_NEAR(v[k].position.y - 3.0f, corners[k][1], 1e-6f) << k;
        EXPECT_EQ(v[k].position.z, -5.0f);
        EXPECT_EQ(v[k].color, 0x80FF0000u);
        EXPECT_NEAR(v[k].normal.z, 1.0f, 1e-6f);  // normal direction 1: the face normal for all four
        EXPECT_NEAR(v[k].normal.x, 0.0f, 1e-6f);
    }
    EXPECT_EQ(v[0].uv[0], 0.0f);
    EXPECT_EQ(v[0].uv[1], 1.0f);
    EXPECT_EQ(v[2].uv[0], 1.0f);
    EXPECT_EQ(v[2].uv[1], 0.0f);
    // Normal direction 0: out from the centre through each corner.
    WriteParticleQuads(Identity(kParticleRenderBillboard, 0.0f), p.storage, p.arrays, 0, 1, v);
    EXPECT_NEAR(v[0].normal.x, -0.70710677f, 1e-5f);
    EXPECT_NEAR(v[0].normal.y, 0.70710677f, 1e-5f);
    // The size limit clamps the drawn size.
    ParticleQuadParameters limited = params;
    limited.limitConst = 0.5f;
    WriteParticleQuads(limited, p.storage, p.arrays, 0, 1, v);
    EXPECT_NEAR(v[1].position.x - 2.0f, 0.25f, 1e-6f);
}

TEST(ParticleGeometry, SheetFramesDoNotWrapAndStretchedParticlesAtRestAreSquares) {
    float frames[1] = {0.5f};
    const ParticleSheetFrame f = ComputeSheetFrame(4, 4, frames, 0);
    // Frame 8: column 0, row 2; frame 9 next; no blend.
    EXPECT_EQ(f.left, 0.0f);
    EXPECT_EQ(f.top, 0.5f);
    EXPECT_EQ(f.bottom, 0.25f);
    EXPECT_EQ(f.nextLeft, 0.25f);
    EXPECT_EQ(f.blend, 0.0f);
    frames[0] = 1.0f;
    const ParticleSheetFrame last = ComputeSheetFrame(2, 2, frames, 0);  // frame 4 is past the sheet, kept as it is
    EXPECT_EQ(last.top, 0.0f);

    OneParticle p(Vector3f(0, 0, -4));
    ParticleQuadVertex v[4];
    // At rest, and below the stretch threshold, the quad is the particle's
    // square, its corners in the billboard's order.
    const float square[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (const Vector3f velocity : {Vector3f(0, 0, 0), Vector3f(0.002f, 0.002f, 0)}) {
        p.storage.velocity[0] = velocity;
        WriteParticleQuads(Identity(kParticleRenderStretched), p.storage, p.arrays, 0, 1, v);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(v[k].position.x, square[k][0], 1e-6f) << k;
            EXPECT_NEAR(v[k].position.y, square[k][1], 1e-6f) << k;
            EXPECT_EQ(v[k].position.z, -4.0f) << k;
        }
    }
    p.storage.velocity[0] = Vector3f(0, 0, 0);
    // Modes beyond the quads write nothing.
    v[0].position = Vector3f(9, 9, 9);
    WriteParticleQuads(Identity(kParticleRenderMesh), p.storage, p.arrays, 0, 1, v);
    EXPECT_EQ(v[0].position, Vector3f(9, 9, 9));
}

TEST(ParticleGeometry, SortingByDepthReordersParticlesAndTheirArrays) {
    ParticleStorage s;
    s.resize(5);
    std::vector<uint32_t> colors = {0, 1, 2, 3, 4};
    std::vector<float> sizes = {0, 1, 2, 3, 4};
    const float z[5] = {-3, -1, -5, -2, -4};
    for (size_t i = 0; i < 5; ++i) {
        s.position[i] = Vector3f(0, 0, z[i]);
        s.seed[i] = uint32_t(i);
        s.lifetime[i] = s.initialLifetime[i] = 1.0f;
    }
    ParticleRenderArrays arrays;
    arrays.colors = colors.data();
    arrays.sizes = sizes.data();
    arrays.count = 5;
    SortParticles(Vector3f(0, 0, 1), s, 1, &arrays);
    // Farthest (most negative view z) first.
    const uint32_t order[5] = {2, 4, 0, 3, 1};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.seed[i], order[i]);
        EXPECT_EQ(arrays.colors[i], order[i]);
    }
}

TEST(ParticleSystemRendererStorage, FieldsAfterTheRendererAndTheBoundsOfItsSystem) {
    SystemHolder holder;
    // A system made from code gets its renderer with it.
    auto* renderer = holder.object->QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    renderer->TransferTypeTree(transfer);
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children) names.push_back(Name(child));
    const std::vector<std::string> tail = {"m_RenderMode",    "m_MaxParticleSize", "m_CameraVelocityScale",
                                           "m_VelocityScale", "m_LengthScale",     "m_SortingFudge",
                                           "m_NormalDirection", "m_SortMode",      "m_Mesh",
                                           "m_Mesh1",         "m_Mesh2",           "m_Mesh3"};
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - long(tail.size()), names.end()), tail);

    // The system's finish gives the renderer its bounds, in the renderer's space.
    ParticleSystem& s = *holder.system;
    s.GetInitialModule().startSpeed.SetScalar(0.0f);
    s.GetShapeModule().enabled = false;
    s.GetEmissionModule().GetEmissionData().rate.SetScalar(100.0f);
    s.Play(true);
    s.UpdateSingle(false, false, 0, 0.05f);
    EXPECT_NEAR(renderer->GetLocalBounds().extent.x, 0.71f, 1e-5f);
    EXPECT_EQ(renderer->GetLocalBounds().center, Vector3f(0, 0, 0));
    // Stretched billboards rule out replay.
    s.ComputeReplaySupport();
    s.GetRuntime().replayInvalid = 0;
    EXPECT_TRUE(s.CanReplay());
    renderer->SetRenderMode(kParticleRenderStretched);
    EXPECT_FALSE(s.CanReplay());
}

TEST(ParticleSystemRendererDraw, AMovingCameraStretchesParticlesAtRest) {
    DrawScope scope;
    SystemHolder holder;
    ParticleStorage& p = holder->GetParticles();
    p.resize(1);
    p.position[0] = Vector3f(0, 0, -5);
    p.velocity[0] = p.moduleVelocity[0] = Vector3f(0, 0, 0);
    p.sizes[0] = 1.0f;
    p.lifetime[0] = p.initialLifetime[0] = 1.0f;
    auto* renderer = holder.object->QueryComponent<ParticleSystemRenderer>();
    renderer->SetRenderMode(kParticleRenderStretched);
    renderer->SetCameraVelocityScale(1.0f);
    renderer->SetMaxParticleSize(100.0f);
    // Vertex 1 minus vertex 0: from the particle to the tail, along the top edge.
    auto tail = [&] {
        renderer->Render(0, ChannelAssigns());
        EXPECT_EQ(scope.device.chunks.drawn, std::vector<uint32_t>{4});
        scope.device.chunks.drawn.clear();
        ParticleQuadVertex v[2];
        std::memcpy(v, scope.device.chunks.vertices.data(), sizeof v);
        return v[1].position - v[0].position;
    };
    // A camera at rest: the particle's square, one size wide.
    EXPECT_NEAR(tail().x, 1.0f, 1e-5f);
    // Moving right at 4 units a second, the camera sees the particle move
    // left: the tail trails to the right by two sizes (the length scale).
    scope.camera->QueryComponent<Camera>()->SetVelocity(Vector3f(4, 0, 0));
    const Vector3f stretched = tail();
    EXPECT_NEAR(stretched.x, 2.0f, 1e-5f);
    EXPECT_NEAR(stretched.y, 0.0f, 1e-5f);
}

}  // namespace
