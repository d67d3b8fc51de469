#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/WindZone.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

// A game object with an enabled wind zone, destroyed with the holder.
class ZoneHolder {
public:
    explicit ZoneHolder(int mode, Vector3f position = Vector3f(0, 0, 0),
                        Quaternionf rotation = Quaternionf(0, 0, 0, 1)) {
        object = CreateGameObjectWithComponents("Wind", {"Transform", "WindZone"});
        zone = object->QueryComponent<WindZone>();
        zone->m_Mode = mode;
        object->QueryTransform()->SetPositionAndRotation(position, rotation);
    }
    ~ZoneHolder() { DestroyObjectWithChecks(object, true); }
    ZoneHolder(const ZoneHolder&) = delete;
    ZoneHolder& operator=(const ZoneHolder&) = delete;
    WindZone* operator->() const { return zone; }
    Orvan::GameObject* object = nullptr;
    WindZone* zone = nullptr;
};

TEST(WindZone, ZonesJoinTheListWhileEnabledAndLeaveItWhenDestroyed) {
    const WindZoneList& zones = GetWindZones();
    ASSERT_TRUE(zones.empty());
    EXPECT_EQ(ComputeTotalWindForce(zones, AABB()).x, 0.0f);
    {
        ZoneHolder a(WindZone::kDirectional), b(WindZone::kSpherical);
        ASSERT_EQ(zones.size(), 2u);
        EXPECT_EQ(&*zones.begin(), a.zone);  // oldest first
        b->SetEnabled(false);
        EXPECT_EQ(zones.size(), 1u);
        b->SetEnabled(true);
        a->SetEnabled(false);
        a->SetEnabled(true);  // re-joins at the tail
        EXPECT_EQ(&*zones.begin(), b.zone);
        EXPECT_EQ(zones.size(), 2u);
    }
    EXPECT_TRUE(zones.empty());
}

TEST(WindZone, ForceOnABox) {
    // Directional, pulse magnitude 0: exactly WindMain along the turned forward axis.
    ZoneHolder directional(WindZone::kDirectional, Vector3f(0, 0, 0), Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    directional->m_WindPulseMagnitude = 0.0f;
    directional->m_WindMain = 2.0f;
    directional->m_WindTurbulence = 0.5f;
    for (float time : {0.0f, 13.7f}) {
        const Vector4f f = directional->ComputeWindForce(AABB(Vector3f(3, 1, -2), Vector3f(1, 1, 1)), time);
        EXPECT_NEAR(f.x, 2.0f, 1e-5f);  // +90 about y turns +z into +x
        EXPECT_NEAR(f.z, 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(f.w, 0.5f);
    }
    directional->SetEnabled(false);

    ZoneHolder sphere(WindZone::kSpherical, Vector3f(0, 0, 0));
    sphere->m_Radius = 4.0f;
    sphere->m_WindPulseMagnitude = 0.0f;
    // The box's near face at the radius: nothing.
    EXPECT_EQ(sphere->ComputeWindForce(AABB(Vector3f(5, 0, 0), Vector3f(1, 1, 1)), 0.0f).w, 0.0f);
    // The box holding the zone: full strength towards the upper half's middle.
    Vector4f f = sphere->ComputeWindForce(AABB(Vector3f(0, 1, 0), Vector3f(1, 2, 1)), 0.0f);
    EXPECT_NEAR(f.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(f.w, 1.0f);
    // The zone exactly at the target point: zero force, never NaN.
    f = sphere->ComputeWindForce(AABB(Vector3f(0, 0, 0), Vector3f(1, 0, 1)), 0.0f);
    EXPECT_EQ(f.x, 0.0f);
    EXPECT_EQ(f.y, 0.0f);
    EXPECT_EQ(f.z, 0.0f);
    EXPECT_FLOAT_EQ(f.w, 1.0f);
    // The total adds the zones in the list.
    const Vector4f total = ComputeTotalWindForce(GetWindZones(), AABB(Vector3f(0, 1, 0), Vector3f(1, 2, 1)));
    EXPECT_NEAR(total.y, 1.0f, 1e-6f);
}

TEST(WindZone, PerlinNoiseIsZeroOnTheGridAndSymmetric) {
    for (float x : {0.0f, 1.0f, 7.0f, 300.0f}) EXPECT_EQ(PerlinNoise2D(x, 3.0f), 0.0f) << x;
    bool varies = false;
    for (float x : {0.3f, 1.7f, 42.25f}) {
        EXPECT_EQ(PerlinNoise2D(-x, 0.6f), PerlinNoise2D(x, 0.6f));
        EXPECT_LE(std::fabs(PerlinNoise2D(x, 0.6f)), 1.0f);
        varies = varies || PerlinNoise2D(x, 0.6f) != 0.0f;
    }
    EXPECT_TRUE(varies);
}

void ParticlesAt(ParticleStorage& p, std::initializer_list<Vector3f> positions) {
    p.resize(positions.size());
    size_t i = 0;
    for (const Vector3f& at : positions) {
        p.position[i] = at;
        p.velocity[i] = p.moduleVelocity[i] = Vector3f(0, 0, 0);
        ++i;
    }
}

TEST(ExternalForcesModule, ZonesPushParticles) {
    ZoneHolder directional(WindZone::kDirectional, Vector3f(0, 0, 0), Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    directional->m_WindMain = 2.0f;
    directional->m_WindPulseMagnitude = 0.0f;
    ZoneHolder sphere(WindZone::kSpherical, Vector3f(10, 0, 0));
    sphere->m_Radius = 4.0f;
    sphere->m_WindPulseMagnitude = 0.0f;
    sphere->m_WindMain = 1.0f;

    ParticleSystemSettings settings;
    settings.moveWithTransform = false;  // world space
    ParticleSystemRuntime state;
    state.boundsMin = Vector3f(5, -1, -1);
    state.boundsMax = Vector3f(15, 1, 1);
    ExternalForcesModule::PrepareWindZones(state, GetWindZones(), 5.0f);
    ASSERT_EQ(state.windZones.size(), 2u);
    EXPECT_NEAR(state.windZones[0].direction.x, 1.0f, 1e-6f);

    ExternalForcesModule module;
    module.multiplier = 0.5f;
    // The directional zone adds direction x 2 x 0.5 x dt; the sphere (C = 0.5)
    // pulls by (1 - r^2) towards its centre: 0.75 at distance 2, nothing at 4 or at the centre.
    ParticleStorage p;
    ParticlesAt(p, {Vector3f(8, 0, 0), Vector3f(10, 4, 0), Vector3f(10, 0, 0), Vector3f(20, 0, 0)});
    module.Update(settings, state, p, 0, 4, 0.1f);
    EXPECT_NEAR(p.velocity[0].x, 0.1f + 0.75f * 0.5f * 0.1f, 1e-6f);
    EXPECT_NEAR(p.velocity[1].x, 0.1f, 1e-6f);
    EXPECT_NEAR(p.velocity[1].y, 0.0f, 1e-6f);
    EXPECT_NEAR(p.velocity[2].x, 0.1f, 1e-6f);
    EXPECT_NEAR(p.velocity[3].x, 0.1f, 1e-6f);

    // A sphere that misses the last bounds is skipped, even for particles inside it.
    state.boundsMin = Vector3f(-3, -1, -1);
    state.boundsMax = Vector3f(-1, 1, 1);
    ParticlesAt(p, {Vector3f(8, 0, 0)});
    module.Update(settings, state, p, 0, 1, 0.1f);
    EXPECT_NEAR(p.velocity[0].x, 0.1f, 1e-6f);

    // Local simulation: the directional push is turned into the emitter's frame.
    settings.moveWithTransform = true;
    state.localToWorld.SetTR(Vector3f(0, 0, 0), Quaternionf(0, 0, 0.7071068f, 0.7071068f));  // +90 about z
    ParticlesAt(p, {Vector3f(0, 0, 0)});
    module.Update(settings, state, p, 0, 1, 0.1f);
    EXPECT_NEAR(p.velocity[0].y, -0.1f, 1e-6f);

    ExternalForcesModule::FreeWindZones(state);
    EXPECT_TRUE(state.windZones.empty());
}

TEST(ExternalForcesModule, StrengthPulsesWithTheLevelTime) {
    ZoneHolder zone(WindZone::kDirectional);
    zone->m_WindMain = 1.0f;
    zone->m_WindPulseMagnitude = 0.5f;
    zone->m_WindPulseFrequency = 0.25f;
    ParticleSystemRuntime state;
    ExternalForcesModule::PrepareWindZones(state, GetWindZones(), 0.0f);
    EXPECT_NEAR(state.windZones[0].strength, 1.0f + 0.5f * 3.0f * 0.333f, 1e-6f);
    ExternalForcesModule::PrepareWindZones(state, GetWindZones(), 4.0f);  // f = pi
    const float f = 3.1415927f;
    EXPECT_NEAR(state.windZones[0].strength,
                1.0f + 0.5f * (std::cos(f) + std::cos(0.375f * f) + std::cos(0.05f * f)) * 0.333f, 1e-6f);
}

// A system with the module enabled collects the zones before its update and
// frees them after it; its particles drift with the wind.
TEST(ExternalForcesModule, ASystemDriftsWithADirectionalZone) {
    ZoneHolder zone(WindZone::kDirectional, Vector3f(0, 0, 0), Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    zone->m_WindPulseMagnitude = 0.0f;
    zone->m_WindMain = 3.0f;
    particletest::SystemHolder system;
    system->GetExternalForcesModule().enabled = true;
    system->GetInitialModule().startSpeed.SetScalar(0.0f);
    system->GetShapeModule().enabled = false;
    system->GetEmissionModule().GetEmissionData().rate.SetScalar(50.0f);
    system->Play(true);
    for (int frame = 0; frame < 25; ++frame) system->UpdateSingle(false, false, 0, 0.02f);
    ASSERT_GT(system->GetParticleCount(), 0u);
    // The oldest particle has felt the wind for about half a second.
    EXPECT_GT(system->GetParticles().velocity[0].x, 1.2f);
    EXPECT_NEAR(system->GetParticles().velocity[0].y, 0.0f, 1e-5f);
    EXPECT_TRUE(system->GetRuntime().windZones.empty());
}

}  // namespace
