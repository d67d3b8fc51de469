#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Player/TimeManager.h"

namespace {

constexpr uint32_t kEmitterSeed = 5;
constexpr float kMaxEnergy = 1e20f;

LegacyRandom& EmitterRandom() {
    static LegacyRandom s_Random(kEmitterSeed);
    return s_Random;
}

// Float to unsigned count: truncation, negatives and NaN 0, saturating at the top.
uint32_t ToCount(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 4294967295.0f) return 4294967295u;
    return uint32_t(v);
}

}  // namespace

void ParticleEmitterList::PushBack(Node& node) {
    if (node.IsLinked()) Remove(node);
    node.prev = m_Head.prev;
    node.next = &m_Head;
    m_Head.prev->next = &node;
    m_Head.prev = &node;
}

void ParticleEmitterList::Remove(Node& node) {
    if (!node.IsLinked()) return;
    if (m_WalkNext == &node) m_WalkNext = node.next;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = node.next = nullptr;
}

size_t ParticleEmitterList::size() const {
    size_t n = 0;
    for (const Node* p = m_Head.next; p != &m_Head; p = p->next) ++n;
    return n;
}

ParticleEmitterList& GetParticleEmitters() {
    static ParticleEmitterList s_List;
    return s_List;
}

void UpdateAllParticleEmitters() {
    TimeManager* time = GetTimeManager();
    UpdateAllParticleEmitters(time ? float(time->GetDeltaTime()) : 0.0f);
}

void UpdateAllParticleEmitters(float dt) {
    if (!(dt >= 0.0001f)) return;
    GetParticleEmitters().ForEach([dt](ParticleEmitter& emitter) { emitter.UpdateEmitter(dt); });
}

// --- ParticleEmitter

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {
    m_ListNode.owner = this;
}

ParticleEmitter::~ParticleEmitter() { GetParticleEmitters().Remove(m_ListNode); }

void ParticleEmitter::ReseedRandom() { EmitterRandom().Seed(kEmitterSeed); }
LegacyRandom& ParticleEmitter::GetRandom() { return EmitterRandom(); }

void ParticleEmitter::InitializeClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Register(&ParticleEmitter::ReseedRandom);
}

void ParticleEmitter::CleanupClass() {
    GetGlobalCallbacks()[kGlobalCallbackLevelLoaded].Unregister(&ParticleEmitter::ReseedRandom);
}

template <class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagInternal);
    transfer.Transfer(m_Emit, "m_Emit", kMetaFlagPlainField);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", kMetaFlagPlainField);
    transfer.Transfer(maxSize, "maxSize", kMetaFlagPlainField);
    transfer.Transfer(minEnergy, "minEnergy", kMetaFlagPlainField);
    transfer.Transfer(maxEnergy, "maxEnergy", kMetaFlagPlainField);
    transfer.Transfer(minEmission, "minEmission", kMetaFlagPlainField);
    transfer.Transfer(maxEmission, "maxEmission", kMetaFlagPlainField);
    transfer.Transfer(worldVelocity, "worldVelocity", kMetaFlagPlainField);
    transfer.Transfer(localVelocity, "localVelocity", kMetaFlagPlainField);
    transfer.Transfer(rndVelocity, "rndVelocity", kMetaFlagPlainField);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", kMetaFlagPlainField);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", kMetaFlagPlainField);
    transfer.Transfer(rndRotation, "rndRotation", kMetaFlagPlainField);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

ORVAN_DEFINE_TRANSFER(ParticleEmitter)
ORVAN_INSTANTIATE_TRANSFER(ParticleEmitter)

bool ParticleEmitter::IsObjectActive() const { return GetGameObjectPtr() && GetGameObject().IsActive(); }

void ParticleEmitter::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (IsObjectActive()) ResetEmitterPosition();
    if (m_OneShot) ClearParticles();
    SetInUpdateList(IsObjectActive());
}

void ParticleEmitter::Deactivate(int kind) {
    Super::Deactivate(kind);
    m_Info.hadEmitted = false;
    GetParticleEmitters().Remove(m_ListNode);
}

void ParticleEmitter::SetInUpdateList(bool listed) {
    if (listed == m_ListNode.IsLinked()) return;
    if (listed) GetParticleEmitters().PushBack(m_ListNode);
    else GetParticleEmitters().Remove(m_ListNode);
}

void ParticleEmitter::ResetEmitterPosition() {
    const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    if (useWorldSpace && transform) m_EmitterPosition = transform->GetPosition();
    else m_EmitterPosition = Vector3f(0, 0, 0);
    m_PreviousEmitterPosition = m_EmitterPosition;
}

void ParticleEmitter::ClearParticles() {
    m_Particles.clear();
    SetInUpdateList(IsObjectActive());
}

void ParticleEmitter::SetEmit(bool emit) {
    if (m_Emit == emit) return;
    m_Emit = emit;
    SetInUpdateList(IsObjectActive());
    if (emit) ResetEmitterPosition();
}

void ParticleEmitter::UpdateEmitter(float dt) {
    if (!IsObjectActive() || !m_Enabled) return;
    Orvan::GameObject& object = GetGameObject();
    m_Info.maxParticleSize = m_Info.maxGrownParticleSize = maxSize;
    m_Info.maxParticleEnergy = std::clamp(maxEnergy, 0.0f, kMaxEnergy);
    if (!(m_Info.maxParticleEnergy >= 0.0f)) m_Info.maxParticleEnergy = 0.0f;
    m_Info.useWorldSpace = useWorldSpace;
    if (m_Emit) m_Info.hadEmitted = true;
    m_Info.isEmitting = m_Emit;

    const int32_t self = GetInstanceID();
    auto* animator = static_cast<ParticleAnimator*>(object.FindComponentDerivedFrom(kClassParticleAnimator));
    if (m_Emit && !(animator && m_OneShot && m_Particles.empty() && animator->IsAutodestructDue(m_Info)))
        EmitFrame(dt);
    if (animator) animator->UpdateAnimator(m_Particles, m_Info, dt);
    if (auto* collider =
            static_cast<WorldParticleCollider*>(object.FindComponentDerivedFrom(kClassWorldParticleCollider))) {
        collider->UpdateCollider(*this, dt);
        // A receiver of the collision messages may have destroyed us.
        if (ResolveInstanceID(self) != this || !IsObjectActive()) return;
    }
    if (auto* renderer = static_cast<ParticleRenderer*>(GetGameObject().FindComponentDerivedFrom(kClassParticleRenderer)))
        renderer->SetInRendererList(true);
}

uint32_t ParticleEmitter::ComputeBudget() const {
    if (m_OneShot) {
        const float emission = std::min(maxEmission, float(kMaxLegacyParticles));
        return ToCount(emission + 0.5f);
    }
    const float b = maxEmission * maxEnergy;
    if (b > float(kMaxLegacyParticles)) return kMaxLegacyParticles + 1;
    return ToCount(b + 0.99999994f);
}

void ParticleEmitter::EmitFrame(float dt) {
    m_FrameDeltaTime = dt;
    const uint32_t budget = ComputeBudget();
    if (m_Particles.capacity() < budget) m_Particles.reserve(budget);
    const float r = EmitterRandom().Draw();
    float rate = RandomBetween(minEmission, maxEmission, r);
    rate = std::min(rate, float(budget));
    uint32_t n = 0;
    if (m_OneShot) {
        if (m_Particles.empty()) n = ToCount(rate + 0.5f);
    } else {
        const float e = rate * dt + m_EmissionCarry;
        n = ToCount(e);
        m_EmissionCarry = e - float(n);
        if (!(m_EmissionCarry >= 0.0f && m_EmissionCarry < 1.0f)) m_EmissionCarry = 0.0f;
    }
    const size_t room = m_Particles.capacity() - m_Particles.size();
    if (n > room) n = uint32_t(std::min<size_t>(room, 0xFFFFFFFFu));

    const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    if (useWorldSpace) {
        m_PreviousEmitterPosition = m_EmitterPosition;
        if (transform) m_EmitterPosition = transform->GetPosition();
    } else {
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f(0, 0, 0);
    }
    if (n >= 1) EmitParticles(n, dt > 0.00001f ? 1.0f / dt : 1.0f);
}

void ParticleEmitter::EmitParticles(uint32_t n, float inverseDeltaTime) {
    if (m_FirstFrame) {
        ResetEmitterPosition();
        m_FirstFrame = false;
    }
    const size_t first = m_Particles.size();
    const size_t count = std::min<size_t>(first + n, kMaxLegacyParticles);
    if (count <= first) return;
    m_Particles.resize(count, Particle{});
    Vector3f velocity;
    Matrix3x3f rotation;
    GetInitialVelocityAndRotation(inverseDeltaTime, velocity, rotation);
    SetupParticles(m_Particles, velocity, rotation, first);
}

void ParticleEmitter::GetInitialVelocityAndRotation(float inverseDeltaTime, Vector3f& velocity,
                                                    Matrix3x3f& rotation) {
    const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    const Quaternionf q = transform ? transform->GetRotation() : Quaternionf(0, 0, 0, 1);
    if (useWorldSpace) {
        if (transform) m_EmitterPosition = transform->GetPosition();
        QuaternionToMatrix3x3(q, rotation);
        velocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * inverseDeltaTime * emitterVelocityScale;
    } else {
        rotation.SetIdentity();
        velocity = localVelocity + RotateVectorByQuat(Conjugate(q), worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(LegacyRandom& random, Particle& p, float dt) const {
    const float r = random.Draw();
    float e = RandomBetween(minEnergy, maxEnergy, r);
    e = e > kMaxEnergy ? kMaxEnergy : (e > 0.0f ? e : 0.0f);
    p.startEnergy = e;
    p.energy = e + dt + 0.001f;
}

namespace legacyparticles {

constexpr float kTwoPi = 6.2831855f;

Vector3f RandomVelocity(LegacyRandom& random, const Matrix3x3f& rotation, const Vector3f& radii) {
    const float z = 1.0f - 2.0f * random.Draw();
    const float phi = kTwoPi * (1.0f - random.Draw());
    const float rho = std::pow(random.Draw(), 0.33333334f);
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3f u = Vector3f(s * std::cos(phi), s * std::sin(phi), z) * rho;
    return rotation.MultiplyVector3(Vector3f(u.x * radii.x, u.y * radii.y, u.z * radii.z));
}

void FinishParticle(LegacyRandom& random, const ParticleEmitter& emitter, Particle& p) {
    p.rotation = emitter.rndRotation ? kTwoPi * (1.0f - random.Draw()) : 0.0f;
    const float r = random.Draw();
    const float spin = emitter.rndAngularVelocity;
    p.angularVelocity = (emitter.angularVelocity + spin * (1.0f - r) - spin * r) / 360.0f * 2.0f * 3.1415927f;
    p.color = ColorRGBA32(255, 255, 255, 255);
    p.size = RandomBetween(emitter.minSize, emitter.maxSize, random.Draw());
}

}  // namespace legacyparticles

ORVAN_DEFINE_OBJECT_PRODUCE(ParticleEmitter)
