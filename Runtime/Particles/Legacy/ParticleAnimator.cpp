#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"

namespace {

constexpr uint32_t kAnimatorSeed = 2;

LegacyRandom& AnimatorRandom() {
    static LegacyRandom s_Random(kAnimatorSeed);
    return s_Random;
}

void DestroyWithChecks(Object* object, void*) { DestroyObjectWithChecks(object, false); }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {
    const uint8_t alphas[5] = {10, 180, 255, 180, 10};
    for (int i = 0; i < 5; ++i) colorAnimation[i] = ColorRGBA32(255, 255, 255, alphas[i]);
}

void ParticleAnimator::ReseedRandom() { AnimatorRandom().Seed(kAnimatorSeed); }

void ParticleAnimator::InitializeClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Register(&ParticleAnimator::ReseedRandom);
}

void ParticleAnimator::CleanupClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Unregister(&ParticleAnimator::ReseedRandom);
}

template <class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    damping = Clamp01(damping);
    if (!(damping == damping)) damping = 0.0f;
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;
    transfer.Transfer(m_DoesAnimateColor, "Does Animate Color?");
    transfer.Align();
    static constexpr const char* kKeyNames[5] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                                  "colorAnimation[3]", "colorAnimation[4]"};
    for (int i = 0; i < 5; ++i) {
        GradientDetail::PackedColor packed{GradientDetail::Pack(colorAnimation[i])};
        transfer.Transfer(packed, kKeyNames[i], kMetaFlagPlainField);
        if constexpr (TransferFunction::IsReading()) colorAnimation[i] = GradientDetail::Unpack(packed.rgba);
    }
    transfer.Transfer(worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", kMetaFlagPlainField);
    transfer.Transfer(rndForce, "rndForce", kMetaFlagPlainField);
    transfer.Transfer(force, "force", kMetaFlagPlainField);
    transfer.Transfer(damping, "damping", kMetaFlagPlainField);
    transfer.Transfer(stopSimulation, "stopSimulation", kMetaFlagInternal);
    bool autodestruct = m_Autodestruct != kAutodestructOff;
    transfer.Transfer(autodestruct, "autodestruct");
    if constexpr (TransferFunction::IsReading()) {
        if (!autodestruct) m_Autodestruct = kAutodestructOff;
        else if (m_Autodestruct == kAutodestructOff) m_Autodestruct = kAutodestructOn;
        damping = Clamp01(damping);
        if (!(damping == damping)) damping = 0.0f;
    }
}

ORVAN_DEFINE_TRANSFER(ParticleAnimator)
ORVAN_INSTANTIATE_TRANSFER(ParticleAnimator)

bool ParticleAnimator::IsAutodestructDue(const ParticleEmitterInfo& info) const {
    return m_Autodestruct != kAutodestructOff && IsPlaying() &&
           (m_Autodestruct == kAutodestructSeenParticles || (info.hadEmitted && !info.isEmitting));
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, ParticleEmitterInfo& info, float dt) {
    if (particles.empty()) {
        if (IsAutodestructDue(info) && GetGameObjectPtr())
            if (DelayedCallManager* calls = GetDelayedCallManager())
                calls->CallDelayed(&DestroyWithChecks, GetGameObjectPtr(), nullptr, nullptr, 3, -100.0f, 0.0f);
        return;
    }
    if (m_Autodestruct == kAutodestructOn) m_Autodestruct = kAutodestructSeenParticles;
    if (stopSimulation) return;
    info.ResetBounds();
    UpdateParticles(particles, info, dt);
    info.maxGrownParticleSize =
        sizeGrow >= 0.0f ? info.maxParticleSize * std::pow(1.0f + sizeGrow, info.maxParticleEnergy)
                         : info.maxParticleSize;
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float dt) {
    const Vector3f F = force * dt;
    const Vector3f K = rndForce * dt;
    const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    const Quaternionf q = transform ? transform->GetRotation() : Quaternionf(0, 0, 0, 1);
    const Vector3f axis = info.useWorldSpace ? worldRotationAxis + RotateVectorByQuat(q, localRotationAxis)
                                             : localRotationAxis + RotateVectorByQuat(Conjugate(q), worldRotationAxis);
    const Vector3f A = axis * dt;
    const float D = std::pow(damping, dt);
    const float G = std::pow(1.0f + sizeGrow, dt);
    const ColorRGBA32 c[5] = {colorAnimation[4], colorAnimation[3], colorAnimation[2], colorAnimation[1],
                              colorAnimation[0]};
    // The loop works on locals (generator, bounds, count, colour table as
    // packed words): the colour's byte stores may alias anything in memory.
    XorShift128 random = AnimatorRandom().generator;
    uint32_t keys[5];
    for (int k = 0; k < 5; ++k) keys[k] = GradientDetail::Pack(c[k]);
    const bool animateColor = m_DoesAnimateColor;
    const bool randomForce = K.x != 0.0f || K.y != 0.0f || K.z != 0.0f;
    const bool turning = A.x != 0.0f || A.y != 0.0f || A.z != 0.0f;
    Vector3f lo = info.boundsMin, hi = info.boundsMax;
    Particle* data = particles.data();
    size_t count = particles.size();
    for (size_t i = 0; i < count;) {
        Particle p = data[i];
        p.energy -= dt;
        if (!(p.energy > 0.0f)) {
            data[i] = data[--count];
            continue;
        }
        if (animateColor) {
            float x = p.energy * 4.0f / p.startEnergy;
            if (!(x < 3.99999f)) x = 3.99999f;
            if (x < 0.0f) x = 0.0f;
            const int k = int(x);
            const float f = x - float(k);
            const int w = int(f * 255.0f + 0.5f);
            // a + floor(w (b - a) / 256) = ((256 - w) a + w b) / 256, two channels a word.
            const uint32_t a = keys[k], b = keys[k + 1], wa = uint32_t(256 - w), wb = uint32_t(w);
            const uint32_t even = (((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb) >> 8) & 0x00FF00FFu;
            const uint32_t odd = (((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb) & 0xFF00FF00u;
            const uint32_t packed = even | odd;
            std::memcpy(static_cast<void*>(&p.color), &packed, 4);  // red in the low byte, as packed
        }
        p.velocity = p.velocity * D + F;
        // The three draws happen whatever the force, to keep the sequence.
        const uint32_t w1 = random.Next(), w2 = random.Next(), w3 = random.Next();
        if (randomForce) {
            const float r1 = XorShift128::ToHalfOpenFloat(w1), r2 = XorShift128::ToHalfOpenFloat(w2),
                        r3 = XorShift128::ToHalfOpenFloat(w3);
            p.velocity +=
                Vector3f(K.x * (1.0f - r1) - K.x * r1, K.y * (1.0f - r2) - K.y * r2, K.z * (1.0f - r3) - K.z * r3);
        }
        if (turning) p.velocity += Cross(A, p.velocity);
        p.position += p.velocity * dt;
        p.size *= G;
        lo = Vector3f(std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z));
        hi = Vector3f(std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z));
        p.rotation += p.angularVelocity * dt;
        data[i] = p;
        ++i;
    }
    particles.resize(count);
    AnimatorRandom().generator = random;
    info.boundsMin = lo;
    info.boundsMax = hi;
}

ORVAN_DEFINE_OBJECT_PRODUCE(ParticleAnimator)
