// Mesh particles: the mesh each particle picks, the runs that keep 16-bit
// indices within range, the copy of a mesh per particle and the renderer's
// mesh cache.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "tests/Runtime/Particles/DrawTestSupport.h"

using namespace particletest;

namespace {

struct MeshDeleter {
    void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
};
using MeshPtr = std::unique_ptr<Mesh, MeshDeleter>;

// A coloured triangle of the given vertex count (the first three make the triangle).
MeshPtr TriangleMesh(uint32_t vertices = 3) {
    MeshPtr mesh(static_cast<Mesh*>(Object::CreateByClassID(kClassMesh)));
    std::vector<Vector3f> positions(vertices, Vector3f(0, 0, 0)), normals(vertices, Vector3f(0, 0, 1));
    positions[0] = Vector3f(1, 0, 0);
    positions[1] = Vector3f(0, 1, 0);
    normals[0] = Vector3f(1, 0, 0);
    std::vector<ColorRGBA32> colors(vertices, ColorRGBA32(255, 127, 0, 255));
    mesh->SetVertices(positions.data(), vertices);
    mesh->SetNormals(normals.data(), vertices);
    mesh->SetColors32(colors.data(), vertices);
    const uint32_t triangle[3] = {0, 1, 2};
    EXPECT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
    return mesh;
}

TEST(MeshParticles, RunsKeepSixteenBitIndicesInRange) {
    struct Case {
        uint32_t vertices, indices;
        size_t particles, expectedRun;
    } cases[] = {
        {40000, 60, 3, 1},     // two would pass 65535 vertices: one particle per run
        {4, 6, 20000, 5333},   // 31998 indices; one more would pass 31999
        {70000, 3, 2, 1},      // a mesh above the limit still draws, alone
    };
    for (const Case& c : cases) {
        ParticleMeshSource mesh;
        mesh.vertexCount = c.vertices;
        mesh.indexCount = c.indices;
        const std::vector<uint8_t> meshOf(c.particles, 0);
        size_t first = 0, runs = 0;
        while (first < c.particles) {
            uint32_t v = 0, i = 0;
            const size_t end = FindMeshRunEnd(&mesh, meshOf.data(), first, c.particles, v, i);
            ASSERT_GT(end, first);
            if (runs == 0) {
                EXPECT_EQ(end - first, c.expectedRun) << c.vertices;
            }
            if (end - first > 1) {
                EXPECT_LE(v, kMaxMeshRunVertices);
                EXPECT_LE(i, kMaxMeshRunIndices);
            }
            EXPECT_EQ(v, uint32_t(end - first) * c.vertices);
            first = end;
            ++runs;
        }
    }
}

TEST(MeshParticles, TwoMeshesArePickedEvenlyAndFixedBySeed) {
    int first = 0;
    for (uint32_t seed = 1; seed <= 10000; ++seed) {
        const int j = ChooseParticleMesh(seed, 2);
        ASSERT_TRUE(j == 0 || j == 1);
        EXPECT_EQ(ChooseParticleMesh(seed, 2), j);
        first += j == 0 ? 1 : 0;
    }
    EXPECT_NEAR(first, 5000, 300);
    EXPECT_EQ(ChooseParticleMesh(1234, 1), 0);
}

TEST(MeshParticles, EachParticleCopiesTheMeshPlacedTurnedScaledAndTinted) {
    const Vector3f positions[2] = {Vector3f(1, 0, 0), Vector3f(0, 0, 1)};
    const Vector3f normals[2] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    const uint32_t colors[2] = {0xFF007FFFu, 0xFFFFFFFFu};  // (255, 127, 0, 255), white
    const uint16_t indices[3] = {0, 1, 1};
    ParticleMeshSource mesh;
    mesh.positions = positions;
    mesh.normals = normals;
    mesh.colors = colors;
    mesh.vertexCount = 2;
    mesh.indices = indices;
    mesh.indexCount = 3;
    Matrix4x4f identity;
    identity.SetIdentity();
    ParticleQuadVertex out[2];
    uint16_t outIndices[3];
    // A quarter turn about +z, size 2, at (1, 2, 3); the particle colour (128, 128, 128, 255).
    WriteMeshParticle(mesh, Vector3f(1, 2, 3), 1.5707964f, Vector3f(0, 0, 5), 2.0f, 0xFF808080u, identity, out,
                      outIndices, 10);
    EXPECT_NEAR(out[0].position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(out[0].position.y, 4.0f, 1e-5f);
    EXPECT_NEAR(out[0].position.z, 3.0f, 1e-5f);
    EXPECT_NEAR(out[1].position.z, 5.0f, 1e-5f);
    EXPECT_NEAR(out[0].normal.y, 1.0f, 1e-5f);  // turned, not scaled
    EXPECT_NEAR(out[1].normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(out[0].color, 0xFF004080u);  // ((mesh + 1) x particle) >> 8 per channel
    EXPECT_EQ(out[1].color, 0xFF808080u);
    EXPECT_EQ(out[0].uv[0], 0.0f);  // no coordinates in the mesh
    EXPECT_EQ(outIndices[0], 10);
    EXPECT_EQ(outIndices[2], 11);
    // A zero axis turns about +y.
    WriteMeshParticle(mesh, Vector3f(0, 0, 0), 1.5707964f, Vector3f(0, 0, 0), 1.0f, 0xFFFFFFFFu, identity, out,
                      outIndices, 0);
    EXPECT_NEAR(out[0].position.z, -1.0f, 1e-5f);
}

TEST(MeshParticles, TheRendererDrawsItsUsableMeshesAndForgetsADeletedOne) {
    DrawScope scope;
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    auto* renderer = holder.object->QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    renderer->SetRenderMode(kParticleRenderMesh);
    MeshPtr triangle = TriangleMesh();
    MeshPtr twoParts = TriangleMesh();
    twoParts->SetSubMeshCount(2);
    renderer->SetMesh(0, twoParts.get());  // two sub-meshes: not used
    renderer->SetMesh(1, triangle.get());
    EXPECT_EQ(renderer->GetCachedMesh(0), triangle.get());
    EXPECT_EQ(renderer->GetUsableMeshCount(), 1);

    ParticleStorage& p = s.GetParticles();
    p.resize(3);
    for (size_t i = 0; i < 3; ++i) {
        p.position[i] = Vector3f(float(i), 0, 5);
        p.velocity[i] = p.moduleVelocity[i] = Vector3f(0, 0, 0);
        p.rotation[i] = 0.0f;
        p.sizes[i] = 1.0f;
        p.color[i] = ColorRGBA32(255, 255, 255, 255);
        p.seed[i] = uint32_t(i + 1);
        p.lifetime[i] = p.initialLifetime[i] = 1.0f;
    }
    s.GetSettings().moveWithTransform = false;
    ChannelAssigns channels;
    renderer->Render(0, channels);
    // One run of three triangles: nine vertices, indices offset per particle.
    ASSERT_EQ(scope.device.chunks.drawn.size(), 1u);
    EXPECT_EQ(scope.device.chunks.drawn[0], 9u);
    EXPECT_EQ(scope.device.chunks.indices[3], 3);
    const auto* vertices = reinterpret_cast<const ParticleQuadVertex*>(scope.device.chunks.vertices.data());
    EXPECT_NEAR(vertices[3].position.x, 2.0f, 1e-5f);  // the second particle's copy of (1, 0, 0)
    EXPECT_EQ(vertices[0].color, 0xFF007FFFu);

    // Deleting the mesh empties its slot at once: no mesh particles are drawn.
    triangle.reset();
    EXPECT_EQ(renderer->GetCachedMesh(0), nullptr);
    EXPECT_EQ(renderer->GetUsableMeshCount(), 0);
    renderer->Render(0, channels);
    EXPECT_EQ(scope.device.chunks.drawn.size(), 1u);
}

// The shape module's mesh reaches its cache through the mesh's user list:
// changed vertices rebuild it, deletion clears it.
TEST(MeshParticles, TheShapeMeshCacheFollowsItsMesh) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    MeshPtr mesh = TriangleMesh();
    ShapeModule& shape = s.GetShapeModule();
    shape.type = ShapeModule::kMesh;
    shape.m_Mesh = PPtr<Mesh>(mesh.get());
    shape.AwakeFromLoad(&s, s.GetSettings());
    ASSERT_TRUE(shape.HasMeshCache());
    ASSERT_EQ(shape.GetMeshTriangles().size(), 1u);

    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};
    mesh->SetVertices(positions, 4);
    const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(mesh->SetIndices(quad, 6, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(shape.GetMeshTriangles().size(), 2u);

    mesh.reset();
    EXPECT_FALSE(shape.HasMeshCache());
    EXPECT_EQ(shape.m_Mesh.GetInstanceID(), 0);
}

}  // namespace
