#include "Runtime/Particles/Modules/ExternalForcesModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Particles/WindZone.h"

void ExternalForcesModule::PrepareWindZones(const ParticleSystemSettings&, ParticleSystemRuntime& state) {
    PrepareWindZones(state, GetWindZones(), GetWindTime());
}

void ExternalForcesModule::PrepareWindZones(ParticleSystemRuntime& state, const WindZoneList& zones, float time) {
    const float a = time * 3.1415927f;
    state.windZones.clear();
    state.windZones.reserve(zones.size());
    for (const WindZone& zone : zones) {
        WindZoneRecord record;
        if (const Transform* transform = zone.GetGameObjectPtr() ? zone.GetGameObject().QueryTransform() : nullptr) {
            const Matrix4x4f m = transform->GetLocalToWorldMatrix();
            record.position = m.GetPosition();
            record.direction = Vector3f(m.m_Data[8], m.m_Data[9], m.m_Data[10]);
        }
        record.mode = zone.m_Mode;
        record.radius = zone.m_Radius;
        const float f = a * zone.m_WindPulseFrequency;
        record.strength =
            zone.m_WindMain *
            (zone.m_WindPulseMagnitude * ((std::cos(f) + std::cos(0.375f * f) + std::cos(0.05f * f)) * 0.333f) + 1.0f);
        state.windZones.push_back(record);
    }
}

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                                  ParticleStorage& particles, size_t from, size_t to, float dt) const {
    if (state.windZones.empty()) return;
    Matrix4x4f w;
    w.SetIdentity();
    if (settings.moveWithTransform) state.localToWorld.InvertAffine(w);
    const AABB bounds((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    Vector3f* velocity = particles.velocity.data();
    const Vector3f* position = particles.position.data();
    for (const WindZoneRecord& zone : state.windZones) {
        const float c = zone.strength * multiplier;
        if (zone.mode == 0) {
            const Vector3f push = w.MultiplyVector3(zone.direction) * (c * dt);
            for (size_t i = from; i < to; ++i) velocity[i] += push;
        } else if (zone.mode == 1) {
            if (!(zone.radius > 0.0f)) continue;
            const Vector3f centre = w.MultiplyPoint3(zone.position);
            if (!IntersectAABBSphere(bounds, Sphere(centre, zone.radius))) continue;
            const float inverseRadius = 1.0f / zone.radius;
            for (size_t i = from; i < to; ++i) {
                const Vector3f delta = centre - position[i];
                const float dist = Magnitude(delta);
                const Vector3f direction = dist > 0.00001f ? delta / dist : Vector3f(0, 0, 0);
                const float r = std::clamp(dist * inverseRadius, 0.0f, 1.0f);
                velocity[i] += direction * (c * (1.0f - r * r) * dt);
            }
        }
    }
}
