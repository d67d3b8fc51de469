#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

constexpr uint32_t kEllipsoidSeed = 3;
constexpr float kTwoPi = 6.2831855f;

LegacyRandom& EllipsoidRandom() {
    static LegacyRandom s_Random(kEllipsoidSeed);
    return s_Random;
}

// The direction of v, or zero when v is 1e-5 long or shorter.
Vector3f DirectionOr0(const Vector3f& v, float length) { return length > 1e-5f ? v / length : Vector3f(0, 0, 0); }

}  // namespace

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode) {}

void EllipsoidParticleEmitter::ReseedRandom() { EllipsoidRandom().Seed(kEllipsoidSeed); }

void EllipsoidParticleEmitter::InitializeClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Register(&EllipsoidParticleEmitter::ReseedRandom);
}

void EllipsoidParticleEmitter::CleanupClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Unregister(&EllipsoidParticleEmitter::ReseedRandom);
}

template <class TransferFunction>
void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", kMetaFlagPlainField);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

ORVAN_DEFINE_TRANSFER(EllipsoidParticleEmitter)
ORVAN_INSTANTIATE_TRANSFER(EllipsoidParticleEmitter)

void EllipsoidParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocity,
                                              const Matrix3x3f& rotation, size_t first) {
    const float dt = m_FrameDeltaTime;
    for (size_t i = first; i < particles.size(); ++i) {
        InitParticle(particles[i], velocity, rotation, dt);
        m_Info.GrowBounds(particles[i].position);
    }
}

void EllipsoidParticleEmitter::InitParticle(Particle& p, const Vector3f& velocity, const Matrix3x3f& rotation,
                                            float dt) {
    LegacyRandom& random = EllipsoidRandom();
    InitParticleEnergy(random, p, dt);
    p.position = m_PreviousEmitterPosition;
    p.position += velocity * ((1.0f - random.Draw()) * dt);
    p.position += (m_EmitterPosition - m_PreviousEmitterPosition) * random.Draw();
    const float z = 1.0f - 2.0f * random.Draw();
    const float phi = kTwoPi * (1.0f - random.Draw());
    const float rho = std::pow(RandomBetween(m_MinEmitterRange, 1.0f, random.Draw()), 0.33333334f);
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3f o = Vector3f(s * std::cos(phi) * m_Ellipsoid.x, s * std::sin(phi) * m_Ellipsoid.y,
                                z * m_Ellipsoid.z) * rho;
    p.position += rotation.MultiplyVector3(o);
    p.velocity = velocity + legacyparticles::RandomVelocity(random, rotation, rndVelocity);
    legacyparticles::FinishParticle(random, *this, p);
    // Tangents of the offset. The second direction takes the offset's first
    // and second components into the x and z slots.
    const float a = std::sqrt(o.x * o.x + o.z * o.z);
    const float b = std::sqrt(o.x * o.x + o.y * o.y);
    const float c = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
    Vector3f tangent = DirectionOr0(Vector3f(o.z, 0, -o.x), a) * tangentVelocity.x;
    tangent += DirectionOr0(Vector3f(o.x, 0, -o.y), b) * tangentVelocity.y;
    tangent += DirectionOr0(o, c) * tangentVelocity.z;
    p.velocity += rotation.MultiplyVector3(tangent);
}

ORVAN_DEFINE_OBJECT_PRODUCE(EllipsoidParticleEmitter)
