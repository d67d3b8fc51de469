#include "Runtime/Particles/Modules/InitialModule.h"

#include "Runtime/Player/Modules/IPhysics.h"

namespace {

bool PhysicsGravity(Vector3f& gravity) {
    if (!HasIPhysics()) return false;
    gravity = GetIPhysics().GetGravity();
    return true;
}

ParticleGravityFunction s_Gravity = &PhysicsGravity;

}  // namespace

void SetParticleGravitySource(ParticleGravityFunction function) { s_Gravity = function ? function : &PhysicsGravity; }

InitialModule::InitialModule() : ParticleSystemModule(true), m_Random(0) {}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings) {
    m_Random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextParticleSeed());
}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleStorage& particles,
                          const Matrix4x4f& matrix, size_t first, float time) {
    const float t = time / settings.lengthInSec;
    const Vector3f origin = matrix.GetPosition();
    const Vector3f forward = matrix.GetAxisZ();
    const size_t count = particles.size();
    for (size_t i = first; i < count; ++i) {
        const uint32_t w = m_Random.Next();
        const float r = XorShift128::ToClosedFloat(w);
        const uint8_t b = XorShift128::ToByte(w);
        const uint32_t color = startColor.Evaluate(t, b);
        const float size = startSize.Evaluate(t, r);
        const float lifetime = startLifetime.Evaluate(t, r);
        const float rotation = startRotation.Evaluate(t, r);
        particles.position[i] = origin;
        particles.velocity[i] = forward;
        particles.moduleVelocity[i] = Vector3f(0, 0, 0);
        const float life = lifetime > 0.0f ? lifetime : 0.0f;
        particles.lifetime[i] = life;
        particles.initialLifetime[i] = life;
        particles.sizes[i] = size > 0.0f ? size : 0.0f;
        particles.rotation[i] = rotation;
        if (particles.hasAngularSpeed) particles.angularSpeed[i] = 0.0f;
        particles.color[i] = GradientDetail::Unpack(color);
        particles.seed[i] = m_Random.Next();
        if (particles.hasRotationAxis) particles.rotationAxis[i] = Vector3f(0, 0, 1);
        for (int k = 0; k < particles.subEmitCounterCount; ++k) particles.subEmitCounters[k][i] = 0.0f;
    }
}

void InitialModule::StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                                    ParticleStorage& particles, const EmissionBatchRecord& record) {
    const float t = record.emissionTime / settings.lengthInSec;
    const Matrix4x4f matrix = settings.moveWithTransform ? ParticleSystemRuntime::IdentityMatrix() : state.localToWorld;
    const Vector3f origin = matrix.GetPosition();
    const Vector3f forward = matrix.GetAxisZ();
    for (int32_t i = 0; i < record.count; ++i) {
        const uint32_t w = m_Random.Next();
        const float r = XorShift128::ToClosedFloat(w);
        const uint8_t b = XorShift128::ToByte(w);
        const uint32_t color = startColor.Evaluate(t, b);
        const float size = startSize.Evaluate(t, r);
        float life = startLifetime.Evaluate(t, r);
        const float rotation = startRotation.Evaluate(t, r);
        life = life > 0.0f ? life : 0.0f;
        float remaining = life - record.aliveTime;
        if (i < record.byRate) remaining -= (float(i) + record.remainder) * record.inverseStep;
        if (remaining < 0.0f) continue;
        const size_t k = particles.size();
        particles.resize(k + 1);
        particles.position[k] = origin;
        particles.velocity[k] = forward;
        particles.moduleVelocity[k] = Vector3f(0, 0, 0);
        particles.lifetime[k] = remaining;
        particles.initialLifetime[k] = life;
        particles.sizes[k] = size > 0.0f ? size : 0.0f;
        particles.rotation[k] = rotation;
        if (particles.hasAngularSpeed) particles.angularSpeed[k] = 0.0f;
        particles.color[k] = GradientDetail::Unpack(color);
        particles.seed[k] = m_Random.Next();
        if (particles.hasRotationAxis) particles.rotationAxis[k] = Vector3f(0, 0, 1);
        for (int c = 0; c < particles.subEmitCounterCount; ++c) particles.subEmitCounters[c][k] = 0.0f;
    }
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state) const {
    Vector3f gravity;
    if (!s_Gravity(gravity)) return Vector3f(0, 0, 0);
    gravity *= gravityModifier;
    if (settings.moveWithTransform) {
        Matrix4x4f inverse;
        if (!state.localToWorld.InvertAffine(inverse)) return Vector3f(0, 0, 0);
        gravity = inverse.MultiplyVector3(gravity);
    }
    return gravity;
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                           ParticleStorage& particles, size_t from, size_t to, float dt) const {
    const Vector3f dv = (m_HasCachedGravity ? m_CachedGravity : GetGravity(settings, state)) * dt;
    if (SqrMagnitude(dv) >= 9.999999e-9f)
        for (size_t i = from; i < to; ++i) particles.velocity[i] += dv;
    for (size_t i = from; i < to; ++i) particles.moduleVelocity[i] = Vector3f(0, 0, 0);
    if (particles.hasAngularSpeed)
        for (size_t i = from; i < to; ++i) particles.angularSpeed[i] = 0.0f;
}

void InitialModule::CheckConsistency() {
    float life = startLifetime.scalar;
    life = life < 0.05f ? 0.05f : (life > 100000.0f ? 100000.0f : life);
    if (!(life == life)) life = 0.05f;
    startLifetime.SetScalar(life);
    startSize.SetScalar(startSize.scalar > 0.0f ? startSize.scalar : 0.0f);
    if (maxNumParticles < 0) maxNumParticles = 0;
}
