// The component-based particles: emitters, animator, world collider and renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "tests/Runtime/Particles/LiveAllocations.h"

namespace legacyparticles_test {

// A game object with the given legacy components, destroyed with the holder.
class Legacy {
public:
    explicit Legacy(std::initializer_list<const char*> classes, const char* name = "Legacy") {
        std::vector<const char*> all = {"Transform"};
        all.insert(all.end(), classes.begin(), classes.end());
        object = CreateGameObjectWithComponents(name, std::span<const char* const>(all.data(), all.size()));
    }
    ~Legacy() {
        if (object) DestroyObjectWithChecks(object, true);
    }
    Legacy(const Legacy&) = delete;
    Legacy& operator=(const Legacy&) = delete;
    template <class T>
    T* Get() const {
        return static_cast<T*>(object->FindComponentDerivedFrom(T::kClassID));
    }
    ParticleEmitter& Emitter() const { return *Get<ParticleEmitter>(); }
    Transform& Where() const { return *object->QueryTransform(); }
    Orvan::GameObject* object = nullptr;
};

TEST(LegacyEmitter, BudgetTable) {
    Legacy e({"EllipsoidParticleEmitter"});
    struct Case {
        bool oneShot;
        float emission, energy;
        uint32_t budget;
    } cases[] = {
        {false, 50, 3, 151},  // 150 + 0.99999994 rounds to 151
        {false, 10000, 3, 16251}, {false, 5000, 3.25f, 16251}, {false, 1, 0.5f, 1}, {false, 50, 0, 0},
        {false, -5, 3, 0},    {true, 30, 3, 30},             {true, 30.5f, 0, 31}, {true, 1e9f, 1, 16250},
        {true, -2, 1, 0},
    };
    for (const Case& c : cases) {
        ParticleEmitter& emitter = e.Emitter();
        emitter.m_OneShot = c.oneShot;
        emitter.maxEmission = c.emission;
        emitter.maxEnergy = c.energy;
        EXPECT_EQ(emitter.ComputeBudget(), c.budget) << c.oneShot << " " << c.emission << " " << c.energy;
    }
}

TEST(LegacyEmitter, ContinuousEmissionCarriesTheFractionAndNeverPassesTheLimit) {
    Legacy e({"EllipsoidParticleEmitter"});
    ParticleEmitter& emitter = e.Emitter();
    size_t last = 0;
    for (int frame = 0; frame < 60; ++frame) {
        emitter.UpdateEmitter(1.0f / 60.0f);
        const size_t n = emitter.GetParticleCount();
        EXPECT_LE(n - last, 1u) << frame;
        last = n;
    }
    EXPECT_NEAR(double(last), 50.0, 1.0);
    // New particles are opaque white; without an animator nothing ages.
    for (const Particle& p : emitter.GetParticles()) EXPECT_EQ(p.color, ColorRGBA32(255, 255, 255, 255));

    emitter.maxEmission = emitter.minEmission = 10000.0f;
    for (int frame = 0; frame < 3; ++frame) {
        emitter.UpdateEmitter(1.0f);
        EXPECT_LE(emitter.GetParticleCount(), size_t(kMaxLegacyParticles));
    }
    EXPECT_EQ(emitter.GetParticleCount(), size_t(kMaxLegacyParticles));
    EXPECT_EQ(emitter.GetParticles().capacity(), size_t(kMaxLegacyParticles) + 1);
}

TEST(LegacyEmitter, AOneShotBurstsOnlyIntoAnEmptyArray) {
    Legacy e({"EllipsoidParticleEmitter"});
    ParticleEmitter& emitter = e.Emitter();
    emitter.m_OneShot = true;
    emitter.minEmission = 10;
    emitter.maxEmission = 30;
    emitter.UpdateEmitter(0.02f);
    const size_t n = emitter.GetParticleCount();
    EXPECT_GE(n, 10u);
    EXPECT_LE(n, 30u);
    emitter.UpdateEmitter(0.02f);
    EXPECT_EQ(emitter.GetParticleCount(), n);
    emitter.ClearParticles();
    emitter.UpdateEmitter(0.02f);
    EXPECT_GE(emitter.GetParticleCount(), 10u);
}

TEST(LegacyEmitter, EmitterVelocityOnlyAfterTheFirstBurstAndOnlyInWorldSpace) {
    for (bool world : {true, false}) {
        Legacy e({"EllipsoidParticleEmitter"});
        auto& emitter = *e.Get<EllipsoidParticleEmitter>();
        emitter.m_Ellipsoid = Vector3f(0, 0, 0);
        emitter.useWorldSpace = world;
        emitter.emitterVelocityScale = 1.0f;
        emitter.m_OneShot = true;
        emitter.minEmission = emitter.maxEmission = 5;
        e.Where().SetLocalPosition(Vector3f(10, 0, 0));  // moved before its first burst
        emitter.UpdateEmitter(0.5f);
        ASSERT_EQ(emitter.GetParticleCount(), 5u);
        for (const Particle& p : emitter.GetParticles()) {
            EXPECT_EQ(p.velocity, Vector3f(0, 0, 0));
            EXPECT_EQ(p.position, world ? Vector3f(10, 0, 0) : Vector3f(0, 0, 0));
        }
        emitter.ClearParticles();
        e.Where().SetLocalPosition(Vector3f(11, 0, 0));
        emitter.UpdateEmitter(0.5f);
        ASSERT_EQ(emitter.GetParticleCount(), 5u);
        for (const Particle& p : emitter.GetParticles())
            EXPECT_NEAR(p.velocity.x, world ? 2.0f : 0.0f, 1e-5f) << world;  // 1 unit in 0.5 s
    }
}

TEST(LegacyEmitter, AnEmitterLeavingDuringTheWalkDoesNotBreakIt) {
    Legacy a({"EllipsoidParticleEmitter"}), b({"EllipsoidParticleEmitter"}), c({"EllipsoidParticleEmitter"});
    ParticleEmitterList& list = GetParticleEmitters();
    ASSERT_TRUE(a.Emitter().IsInUpdateList() && b.Emitter().IsInUpdateList() && c.Emitter().IsInUpdateList());
    std::vector<ParticleEmitter*> seen;
    list.ForEach([&](ParticleEmitter& e) {
        seen.push_back(&e);
        if (&e == &a.Emitter()) {
            e.SetInUpdateList(false);           // the current one
            b.Emitter().SetInUpdateList(false);  // and the next one
        }
    });
    EXPECT_NE(std::find(seen.begin(), seen.end(), &c.Emitter()), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), &b.Emitter()), seen.end());
}

TEST(EllipsoidEmitter, ShellAndScale) {
    Legacy e({"EllipsoidParticleEmitter"});
    auto& emitter = *e.Get<EllipsoidParticleEmitter>();
    emitter.m_Ellipsoid = Vector3f(1, 2, 3);
    emitter.m_MinEmitterRange = 1.0f;
    e.Where().SetLocalScale(Vector3f(2, 2, 2));  // ignored by the ellipsoid
    emitter.m_OneShot = true;
    emitter.minEmission = emitter.maxEmission = 100;
    emitter.UpdateEmitter(0.02f);
    ASSERT_EQ(emitter.GetParticleCount(), 100u);
    for (const Particle& p : emitter.GetParticles()) {
        const Vector3f q(p.position.x / 1, p.position.y / 2, p.position.z / 3);
        EXPECT_NEAR(Magnitude(q), 1.0f, 1e-4f);
    }
}

// Ten vertices on the x axis (vertex i at (i, 0, 0)), one strip or list submesh.
// Null when the mesh refuses the indices.
Mesh* TenVertexMesh(int topology, const std::vector<uint32_t>& indices) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    std::vector<Vector3f> vertices;
    for (int i = 0; i < 10; ++i) vertices.push_back(Vector3f(float(i), 0, 0));
    mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
    if (!mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, topology, 0)) {
        DestroySingleObject(mesh);
        return nullptr;
    }
    return mesh;
}

TEST(MeshEmitter, TheSystematicWalkWrapsAndTheTransformScaleApplies) {
    Legacy e({"MeshParticleEmitter"});
    auto& emitter = *e.Get<MeshParticleEmitter>();
    Mesh* mesh = TenVertexMesh(kPrimitiveTriangles, {0, 1, 2, 3, 4, 5});
    ASSERT_NE(mesh, nullptr);
    emitter.SetMesh(PPtr<Mesh>(mesh));
    emitter.m_Systematic = true;
    emitter.m_InterpolateTriangles = true;  // the walk wins
    emitter.minEmission = emitter.maxEmission = 16;  // 4 a frame at 0.25 s
    emitter.maxEnergy = emitter.minEnergy = 10;
    e.Where().SetLocalScale(Vector3f(2, 2, 2));
    for (int frame = 0; frame < 3; ++frame) emitter.UpdateEmitter(0.25f);
    ASSERT_EQ(emitter.GetParticleCount(), 12u);
    const int expected[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
    for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(emitter.GetParticles()[i].position.x, 2.0f * expected[i], 1e-4f) << i;
    EXPECT_EQ(emitter.GetVertexCursor(), 2);
    DestroySingleObject(mesh);
}

TEST(MeshEmitter, UnusableTrianglesPlaceNothing) {
    struct Case {
        int topology;
        std::vector<uint32_t> indices;
        bool placed;
    } cases[] = {
        {kPrimitiveTriangleStrip, {0, 0, 1, 1, 1, 2, 2}, false},  // every triangle degenerate: bounded search
        {kPrimitiveTriangleStrip, {0, 0, 1, 1, 2, 3}, true},      // one usable triangle at the end
        {kPrimitiveTriangles, {0, 1, 40}, false},                 // reaches past the vertices
        {kPrimitiveTriangles, {0, 1}, false},                     // fewer than three indices
        {kPrimitiveLines, {0, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        Legacy e({"MeshParticleEmitter"});
        auto& emitter = *e.Get<MeshParticleEmitter>();
        Mesh* mesh = TenVertexMesh(c.topology, c.indices);
        if (!mesh) continue;  // refused on the way in: nothing to guard against
        emitter.SetMesh(PPtr<Mesh>(mesh));
        emitter.m_InterpolateTriangles = true;
        emitter.m_OneShot = true;
        emitter.minEmission = emitter.maxEmission = 8;
        emitter.UpdateEmitter(0.02f);
        ASSERT_EQ(emitter.GetParticleCount(), 8u);
        for (const Particle& p : emitter.GetParticles()) {
            EXPECT_EQ(p.energy > 0.0f, c.placed) << c.topology << " " << c.indices.size();
            if (c.placed) {
                EXPECT_GE(p.position.x, 1.0f - 1e-4f);  // inside (1, 2, 3)
            }
        }
        DestroySingleObject(mesh);
    }
}

TEST(Animator, DefaultsFirstFrameColourAndOneUpdateLives) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleAnimator"});
    auto& animator = *e.Get<ParticleAnimator>();
    const uint8_t alphas[5] = {10, 180, 255, 180, 10};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(animator.colorAnimation[i], ColorRGBA32(255, 255, 255, alphas[i]));
    animator.colorAnimation[0] = ColorRGBA32(0, 0, 0, 0);
    animator.colorAnimation[1] = ColorRGBA32(256 - 1, 0, 128, 200);
    ParticleEmitter& emitter = e.Emitter();
    emitter.m_OneShot = true;
    emitter.minEmission = emitter.maxEmission = 3;
    emitter.UpdateEmitter(0.1f);
    ASSERT_EQ(emitter.GetParticleCount(), 3u);
    for (const Particle& p : emitter.GetParticles()) {
        EXPECT_NEAR(p.energy, p.startEnergy + 0.001f, 1e-5f);
        // [1] moved 255/256 of the way to [0]: a + floor(255 (b - a) / 256).
        EXPECT_EQ(p.color, ColorRGBA32(0, 0, 0, 0));
    }
    // Lifetimes of 0: alive after the first update, gone after the second.
    Legacy z({"EllipsoidParticleEmitter", "ParticleAnimator"});
    ParticleEmitter& zero = z.Emitter();
    zero.minEnergy = zero.maxEnergy = 0.0f;
    zero.m_OneShot = true;
    zero.minEmission = zero.maxEmission = 2;
    zero.UpdateEmitter(0.05f);
    EXPECT_EQ(zero.GetParticleCount(), 2u);
    zero.m_Emit = false;
    zero.UpdateEmitter(0.05f);
    EXPECT_EQ(zero.GetParticleCount(), 0u);
}

TEST(Animator, SizeGrowAndTheTransfersClampDamping) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleAnimator"});
    auto& animator = *e.Get<ParticleAnimator>();
    animator.sizeGrow = -0.5f;
    ParticleEmitter& emitter = e.Emitter();
    emitter.m_OneShot = true;
    emitter.minEmission = emitter.maxEmission = 1;
    emitter.minSize = emitter.maxSize = 1.0f;
    emitter.UpdateEmitter(1.0f);
    ASSERT_EQ(emitter.GetParticleCount(), 1u);
    EXPECT_NEAR(emitter.GetParticles()[0].size, 0.5f, 1e-5f);
    emitter.UpdateEmitter(1.0f);
    EXPECT_NEAR(emitter.GetParticles()[0].size, 0.25f, 1e-5f);
    EXPECT_EQ(emitter.GetInfo().maxGrownParticleSize, 1.0f);

    for (float damping : {-1.0f, 2.0f}) {
        animator.damping = damping;
        TypeTree root;
        TypeTreeTransfer transfer(0, root, nullptr, 0);
        animator.TransferTypeTree(transfer);
        EXPECT_EQ(animator.damping, damping < 0.0f ? 0.0f : 1.0f);
    }
}

TEST(Animator, AutodestructWaitsForTheLastParticleWithoutASecondBurst) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleAnimator"});
    auto& animator = *e.Get<ParticleAnimator>();
    animator.SetAutodestruct(true);
    ParticleEmitter& emitter = e.Emitter();
    emitter.m_OneShot = true;
    emitter.minEmission = emitter.maxEmission = 4;
    emitter.minEnergy = emitter.maxEnergy = 0.1f;
    emitter.UpdateEmitter(0.05f);
    EXPECT_EQ(emitter.GetParticleCount(), 4u);
    EXPECT_EQ(animator.GetAutodestructState(), int(ParticleAnimator::kAutodestructSeenParticles));
    for (int i = 0; i < 3; ++i) emitter.UpdateEmitter(0.05f);
    // Every particle died; due now (state 2), so the one-shot does not burst again.
    EXPECT_EQ(emitter.GetParticleCount(), 0u);
    ASSERT_TRUE(IsPlaying());
    EXPECT_TRUE(animator.IsAutodestructDue(emitter.GetInfo()));
    DelayedCallManager* calls = GetDelayedCallManager();
    const size_t before = calls ? calls->GetCallCount() : 0;
    emitter.UpdateEmitter(0.05f);
    EXPECT_EQ(emitter.GetParticleCount(), 0u);  // no second burst
    animator.SetAutodestruct(false);
    EXPECT_FALSE(animator.IsAutodestructDue(emitter.GetInfo()));
    // The destruction is a delayed call: where this binary has the manager, its next pass destroys the object.
    if (!calls) return;
    EXPECT_EQ(calls->GetCallCount(), before + 1);
    const int id = e.object->GetInstanceID();
    calls->Update(3);
    EXPECT_EQ(ResolveInstanceID(id), nullptr);
    if (ResolveInstanceID(id) == nullptr) e.object = nullptr;
}

// A floor at y = 0 of collider `collider`.
class FloorRay final : public IRaycast {
public:
    int BatchedRaycast(const std::vector<RaycastSegment>&, std::vector<BatchedRaycastHit>&, uint32_t, bool) override {
        return 0;
    }
    bool Raycast(const RaycastRay& ray, uint32_t mask, float maxDistance, RaycastHit& hit) override {
        ++casts;
        if (mask == 0 || ray.direction.y >= 0.0f) return false;
        const float t = -ray.origin.y / ray.direction.y;
        if (t < 0.0f || t > maxDistance) return false;
        hit.point = ray.origin + ray.direction * t;
        hit.normal = Vector3f(0, 1, 0);
        hit.colliderInstanceID = hit.bodyInstanceID = collider;
        return true;
    }
    int collider = 0;
    int casts = 0;
};

std::vector<std::pair<std::string, std::string>>& Heard() {
    static std::vector<std::pair<std::string, std::string>> heard;
    return heard;
}
void HearCollision(Object* receiver, int, MessageData& data) {
    auto* component = static_cast<Orvan::Component*>(receiver);
    auto* other = static_cast<Orvan::GameObject*>(data.data.object);
    Heard().emplace_back(component->GetGameObject().GetName(), other ? other->GetName() : "");
}
void RegisterHearing() { RegisterMessageHandler(kClassWorldParticleCollider, kOnParticleCollision, &HearCollision, 0); }
EngineHookRegistration s_Hearing(kEngineHookBeforeInitializeClassCallbacks, &RegisterHearing);

TEST(WorldCollider, BouncesAtTheFactorAboveTheHitAndMessagesBothSides) {
    FloorRay floor;
    SetIRaycast(&floor);
    Legacy e({"EllipsoidParticleEmitter", "WorldParticleCollider"}, "Sparks");
    Legacy wall({"WorldParticleCollider"}, "Floor");
    floor.collider = wall.object->QueryTransform()->GetInstanceID();
    auto& collider = *e.Get<WorldParticleCollider>();
    collider.m_SendCollisionMessage = true;
    ParticleArray& particles = e.Emitter().GetParticles();
    Particle p{};
    p.position = Vector3f(0, -0.05f, 0);  // fell through y = 0 this frame
    p.velocity = Vector3f(0, -1, 0);
    p.size = 0.2f;
    p.energy = p.startEnergy = 1.0f;
    particles.assign(2, p);
    particles[1].position = Vector3f(0, 5, 0);  // in the air
    Heard().clear();
    collider.UpdateCollider(e.Emitter(), 0.1f);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_NEAR(particles[0].velocity.y, 0.5f, 1e-5f);
    EXPECT_NEAR(particles[0].position.y, 0.51f * 0.2f, 1e-5f);
    EXPECT_EQ(particles[1].velocity.y, -1.0f);
    const std::vector<std::pair<std::string, std::string>> expected = {{"Sparks", "Floor"}, {"Floor", "Sparks"}};
    EXPECT_EQ(Heard(), expected);

    // Slower than the kill speed afterwards, or out of energy: removed.
    collider.m_MinKillVelocity = 1.0f;
    collider.m_SendCollisionMessage = false;
    particles.assign(1, p);
    collider.UpdateCollider(e.Emitter(), 0.1f);
    EXPECT_TRUE(particles.empty());
    collider.m_MinKillVelocity = 0.0f;
    collider.m_CollisionEnergyLoss = 2.0f;
    particles.assign(1, p);
    collider.UpdateCollider(e.Emitter(), 0.1f);
    EXPECT_TRUE(particles.empty());
    SetIRaycast(nullptr);
    particles.assign(1, p);
    collider.UpdateCollider(e.Emitter(), 0.1f);
    EXPECT_EQ(particles[0].velocity.y, -1.0f);
}

TEST(LegacyRenderer, QuadsTilesAndTextureCorners) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleRenderer"});
    auto& renderer = *e.Get<ParticleRenderer>();
    renderer.m_XTile = 4;
    renderer.m_YTile = 2;
    renderer.BuildUVFrames();
    ASSERT_EQ(renderer.GetUVFrames().size(), 8u);
    ParticleArray& particles = e.Emitter().GetParticles();
    Particle p{};
    p.size = 1.0f;
    p.startEnergy = 1.0f;
    p.color = ColorRGBA32(1, 2, 3, 4);
    particles.assign(2, p);
    particles[0].energy = 1.0f;    // birth
    particles[1].energy = 0.001f;  // near death
    Matrix4x4f identity;
    identity.SetIdentity();
    LegacyParticleVertex v[8];
    struct Case {
        float cycles;
        int birthTile, deathTile;
    } cases[] = {{1.0f, 0, 7}, {2.0f, 0, 7}};
    for (const Case& c : cases) {
        renderer.m_Cycles = c.cycles;
        renderer.BuildQuads(e.Emitter(), identity, Vector3f(0, 0, 0), 100.0f, true, 100.0f, Vector3f(0, 0, 1), v);
        const ParticleUVFrame& birth = renderer.GetUVFrames()[size_t(c.birthTile)];
        const ParticleUVFrame& death = renderer.GetUVFrames()[size_t(c.deathTile)];
        EXPECT_EQ(v[3].u, birth.u);
        EXPECT_EQ(v[3].v, birth.v);
        EXPECT_EQ(v[7].u, death.u);
        EXPECT_EQ(v[7].v, death.v);
    }
    // Half way with two cycles: frame 8 of 16 is tile 0 again.
    particles[1].energy = 0.5f;
    renderer.BuildQuads(e.Emitter(), identity, Vector3f(0, 0, 0), 100.0f, true, 100.0f, Vector3f(0, 0, 1), v);
    EXPECT_EQ(v[7].u, 0.0f);
    EXPECT_EQ(v[7].v, 0.5f);
    // Tile 0 is the top left; corners 0..3 are (0, 1), (1, 1), (1, 0), (0, 0) of it.
    EXPECT_EQ(renderer.GetUVFrames()[0].v, 0.5f);
    EXPECT_EQ(renderer.GetUVFrames()[7].u, 0.75f);
    const float cu[4] = {0, 0.25f, 0.25f, 0}, cv[4] = {1, 1, 0.5f, 0.5f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v[k].u, cu[k]) << k;
        EXPECT_EQ(v[k].v, cv[k]) << k;
        EXPECT_EQ(v[k].normal, Vector3f(0, 0, 1));
        EXPECT_EQ(v[k].color, ColorRGBA32(1, 2, 3, 4));
    }
    EXPECT_EQ(v[0].position, Vector3f(-0.5f, 0.5f, 0));
    EXPECT_EQ(v[2].position, Vector3f(0.5f, -0.5f, 0));

    // A 1 x 1 grid (or 0 from data) uses the whole texture.
    renderer.m_XTile = 0;
    renderer.m_YTile = 1;
    renderer.CheckConsistency();
    EXPECT_EQ(renderer.m_XTile, 1);
    renderer.BuildUVFrames();
    EXPECT_TRUE(renderer.GetUVFrames().empty());
}

TEST(LegacyRenderer, SortedBillboardLeavesTheArraySortedAndTailsGrowOnlyBehind) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleRenderer"});
    auto& renderer = *e.Get<ParticleRenderer>();
    renderer.m_StretchParticles = ParticleRenderer::SortedBillboard;
    ParticleArray& particles = e.Emitter().GetParticles();
    Particle p{};
    p.size = 1.0f;
    p.startEnergy = p.energy = 1.0f;
    const float depths[6] = {-3, -9, -1, -7, -7, -2};
    for (float z : depths) {
        p.position = Vector3f(0, 0, z);
        particles.push_back(p);
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    std::vector<LegacyParticleVertex> v(particles.size() * 4);
    renderer.BuildQuads(e.Emitter(), identity, Vector3f(0, 0, 0), 100.0f, true, 100.0f, Vector3f(0, 0, 1), v.data());
    for (size_t i = 1; i < particles.size(); ++i) EXPECT_LE(particles[i - 1].position.z, particles[i].position.z);
    EXPECT_EQ(v[0].position.z, -9.0f);  // farthest first

    particles.assign(1, p);
    particles[0].position = Vector3f(0, 0, 0);
    particles[0].velocity = Vector3f(1, 0, 0);
    Vector3f lo(0, 0, 0), hi(0, 0, 0);
    renderer.m_LengthScale = 2.0f;
    renderer.AddStretchTailsToBounds(e.Emitter(), lo, hi);
    EXPECT_EQ(lo.x, -2.0f);  // the tail reaches size * lengthScale behind
}

}  // namespace legacyparticles_test

namespace legacyparticles_test {

TEST(LegacyEmitter, NoAllocationPerFrameOnceTheBudgetIsReserved) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleAnimator", "WorldParticleCollider", "ParticleRenderer"});
    ParticleEmitter& emitter = e.Emitter();
    emitter.minEmission = emitter.maxEmission = 500;
    emitter.minEnergy = emitter.maxEnergy = 1.0f;
    emitter.UpdateEmitter(0.02f);  // reserves the budget of 501
    const Particle* data = emitter.GetParticles().data();
    const size_t capacity = emitter.GetParticles().capacity();
    const particletest::AllocationReading before = particletest::ReadAllocations();
    for (int frame = 0; frame < 100; ++frame) emitter.UpdateEmitter(0.02f);  // born and dying all along
    const particletest::AllocationReading after = particletest::ReadAllocations();
    EXPECT_EQ(after.live, before.live);
    EXPECT_EQ(after.made, before.made);
    EXPECT_EQ(emitter.GetParticles().data(), data);
    EXPECT_EQ(emitter.GetParticles().capacity(), capacity);
    EXPECT_GT(emitter.GetParticleCount(), 450u);
}

}  // namespace legacyparticles_test

namespace legacyparticles_test {

TEST(LegacyWiring, TheMeshFilterHandsItsMeshOnAndLevelLoadsReseed) {
    Legacy e({"MeshFilter", "MeshParticleEmitter"});
    Mesh* mesh = TenVertexMesh(kPrimitiveTriangles, {0, 1, 2});
    ASSERT_NE(mesh, nullptr);
    e.Get<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh));
    EXPECT_EQ(e.Get<MeshParticleEmitter>()->GetMesh(), PPtr<Mesh>(mesh));

    // After a level load every legacy generator starts again from its seed.
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Invoke();
    const float first = ParticleEmitter::GetRandom().Draw();
    ParticleEmitter::GetRandom().Draw();
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Invoke();
    EXPECT_EQ(ParticleEmitter::GetRandom().Draw(), first);
    EXPECT_EQ(first, XorShift128::ToHalfOpenFloat(XorShift128(5).Next()));
    DestroySingleObject(mesh);
}

}  // namespace legacyparticles_test

namespace legacyparticles_test {

// Keeps what the renderer asked of the dynamic buffer and what it wrote.
class ChunkRecorder : public DynamicVBO {
public:
    bool GetChunk(uint32_t mask, uint32_t maxVertices, uint32_t maxIndices, int topologyAsked, void** outVertices,
                  void** outIndices) override {
        channelMask = mask;
        topology = topologyAsked;
        indicesAsked = maxIndices;
        vertices.assign(size_t(maxVertices) * sizeof(LegacyParticleVertex), 0);
        *outVertices = vertices.data();
        *outIndices = nullptr;
        return true;
    }
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override {
        released = actualVertices;
        releasedIndices = actualIndices;
    }
    void DrawChunk(const ChannelAssigns&) override { ++draws; }

    uint32_t channelMask = 0, indicesAsked = 99, released = 0, releasedIndices = 99;
    int topology = -1, draws = 0;
    std::vector<uint8_t> vertices;
};

class RecordingDevice : public GfxDeviceNull {
public:
    RecordingDevice() : GfxDeviceNull(kGfxRendererOpenGLES20) {}
    DynamicVBO& GetDynamicVBO() override { return chunks; }
    void GetViewMatrix(Matrix4x4f& out) const override { out.SetIdentity(); }
    ChunkRecorder chunks;
};

TEST(LegacyRenderer, DrawsOneQuadChunkWithoutIndices) {
    RecordingDevice device;
    SetGfxDevice(&device);
    Legacy camera({"Camera"}, "Camera");
    GetRenderManager().SetCurrentCamera(camera.Get<Camera>());
    Legacy e({"EllipsoidParticleEmitter", "ParticleRenderer"});
    ParticleArray& particles = e.Emitter().GetParticles();
    Particle p{};
    p.position = Vector3f(0, 0, -5);
    p.size = 0.5f;
    p.energy = p.startEnergy = 1.0f;
    p.color = ColorRGBA32(10, 20, 30, 40);
    particles.assign(3, p);
    ChannelAssigns channels;
    e.Get<ParticleRenderer>()->Render(0, channels);
    GetRenderManager().SetCurrentCamera(nullptr);
    SetGfxDevice(nullptr);

    const ChunkRecorder& r = device.chunks;
    EXPECT_EQ(r.channelMask, 0xFu);
    EXPECT_EQ(r.topology, int(kPrimitiveQuads));
    EXPECT_EQ(r.indicesAsked, 0u);
    EXPECT_EQ(r.released, 12u);
    EXPECT_EQ(r.releasedIndices, 0u);
    EXPECT_EQ(r.draws, 1);
    ASSERT_EQ(r.vertices.size(), 12u * 36u);
    for (size_t v = 0; v < 12; ++v) {
        LegacyParticleVertex vertex;
        std::memcpy(&vertex, &r.vertices[v * 36], 36);
        EXPECT_EQ(vertex.normal, Vector3f(0, 0, 1)) << v;
        EXPECT_EQ(vertex.color, ColorRGBA32(10, 20, 30, 40)) << v;
        EXPECT_EQ(vertex.position.z, -5.0f) << v;
    }
    // An empty emitter draws nothing.
    particles.clear();
    SetGfxDevice(&device);
    e.Get<ParticleRenderer>()->Render(0, channels);
    SetGfxDevice(nullptr);
    EXPECT_EQ(device.chunks.draws, 1);
}

TEST(LegacyRenderer, AMovingCameraStretchesParticlesAtRest) {
    RecordingDevice device;
    SetGfxDevice(&device);
    Legacy camera({"Camera"}, "Camera");
    GetRenderManager().SetCurrentCamera(camera.Get<Camera>());
    Legacy e({"EllipsoidParticleEmitter", "ParticleRenderer"});
    auto& renderer = *e.Get<ParticleRenderer>();
    renderer.m_StretchParticles = ParticleRenderer::StretchedAhead;
    renderer.m_CameraVelocityScale = 1.0f;
    Particle p{};
    p.position = Vector3f(0, 0, -5);
    p.size = 0.5f;
    p.energy = p.startEnergy = 1.0f;
    e.Emitter().GetParticles().assign(1, p);
    // The head and the tail end of the quad on screen: vertices 0 and 1.
    auto tail = [&] {
        ChannelAssigns channels;
        renderer.Render(0, channels);
        EXPECT_EQ(device.chunks.vertices.size(), 4u * 36u);
        LegacyParticleVertex head, end;
        std::memcpy(&head, &device.chunks.vertices[0], 36);
        std::memcpy(&end, &device.chunks.vertices[36], 36);
        return end.position - head.position;
    };
    // A camera at rest leaves a resting particle without length.
    EXPECT_NEAR(Magnitude(tail()), 0.0f, 1e-6f);
    // Moving right at 3 units a second, the camera sees the particle move
    // left: the tail reaches one size length (2 x 0.5) ahead, to the left, in
    // world and in local simulation alike.
    camera.Get<Camera>()->SetVelocity(Vector3f(3, 0, 0));
    for (const bool worldSpace : {true, false}) {
        e.Emitter().GetInfo().useWorldSpace = worldSpace;
        e.Where().SetLocalEulerAngles(Vector3f(0, 0, 90));
        const Vector3f t = tail();
        EXPECT_NEAR(t.x, -1.0f, 1e-5f) << worldSpace;
        EXPECT_NEAR(t.y, 0.0f, 1e-5f) << worldSpace;
    }
    GetRenderManager().SetCurrentCamera(nullptr);
    SetGfxDevice(nullptr);
}

TEST(LegacyRenderer, OnlyStretchedBehindBoundsHoldTheTails) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleRenderer"});
    auto& renderer = *e.Get<ParticleRenderer>();
    ParticleEmitter& emitter = e.Emitter();
    Particle p{};
    p.position = Vector3f(0, 0, 0);
    p.velocity = Vector3f(4, 0, 0);
    p.size = 1.0f;
    p.energy = p.startEnergy = 1.0f;
    emitter.GetParticles().assign(1, p);
    emitter.GetInfo().ResetBounds();
    emitter.GetInfo().GrowBounds(p.position);
    emitter.GetInfo().maxGrownParticleSize = 0.0f;
    struct Case {
        int mode;
        float minX, maxX;
    } cases[] = {{ParticleRenderer::StretchedAhead, 0, 0}, {ParticleRenderer::StretchedBehind, -2, 0}};
    for (const Case& c : cases) {
        renderer.m_StretchParticles = c.mode;
        renderer.SetBoundsDirty(true);
        renderer.UpdateTransformInfo();
        const AABB& box = renderer.GetTransformInfo().worldAABB;
        EXPECT_FLOAT_EQ(box.center.x - box.extent.x, c.minX) << c.mode;
        EXPECT_FLOAT_EQ(box.center.x + box.extent.x, c.maxX) << c.mode;
    }
}

}  // namespace legacyparticles_test

namespace legacyparticles_test {

TEST(LegacyRenderer, FlatBillboardsSquareDiamondAndEdgeOn) {
    Legacy e({"EllipsoidParticleEmitter", "ParticleRenderer"});
    auto& renderer = *e.Get<ParticleRenderer>();
    Particle p{};
    p.size = 1.0f;
    p.energy = p.startEnergy = 1.0f;
    Matrix4x4f identity;
    identity.SetIdentity();
    LegacyParticleVertex v[4];
    struct Case {
        int mode;
        float rotation;
        Vector3f cameraForward;
        Vector3f corners[4];
    } cases[] = {
        // A square along x and z at rotation 0; turned by almost nothing, a diamond with corners on the axes.
        {ParticleRenderer::HorizontalBillboard, 0.0f, Vector3f(0, 0, 1),
         {Vector3f(-0.5f, 0, 0.5f), Vector3f(0.5f, 0, 0.5f), Vector3f(0.5f, 0, -0.5f), Vector3f(-0.5f, 0, -0.5f)}},
        {ParticleRenderer::HorizontalBillboard, 0.0001f, Vector3f(0, 0, 1),
         {Vector3f(0.5f, 0, 0), Vector3f(0, 0, 0.5f), Vector3f(-0.5f, 0, 0), Vector3f(0, 0, -0.5f)}},
        // Seen from straight above the upright square has no width.
        {ParticleRenderer::VerticalBillboard, 0.0f, Vector3f(0, -1, 0),
         {Vector3f(0, 0.5f, 0), Vector3f(0, 0.5f, 0), Vector3f(0, -0.5f, 0), Vector3f(0, -0.5f, 0)}},
        {ParticleRenderer::VerticalBillboard, 0.0f, Vector3f(1, 0, 0),
         {Vector3f(0, 0.5f, 0.5f), Vector3f(0, 0.5f, -0.5f), Vector3f(0, -0.5f, -0.5f), Vector3f(0, -0.5f, 0.5f)}},
    };
    for (const Case& c : cases) {
        renderer.m_StretchParticles = c.mode;
        p.rotation = c.rotation;
        e.Emitter().GetParticles().assign(1, p);
        renderer.BuildQuads(e.Emitter(), identity, Vector3f(0, 0, 0), 100.0f, true, 100.0f, c.cameraForward, v);
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 3; ++a)
                EXPECT_NEAR(v[k].position[a], c.corners[k][a], 1e-4f) << c.mode << " " << c.rotation << " " << k;
    }
}

}  // namespace legacyparticles_test
