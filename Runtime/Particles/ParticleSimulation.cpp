// The frame's stages of one particle system: the main-thread preparation,
// the fixed steps of the simulation and the main-thread finish.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Player/TimeManager.h"

namespace {

ParticleSystemRenderer* RendererOf(const ParticleSystem& system) {
    return system.GetGameObjectPtr() ? system.GetGameObject().QueryComponent<ParticleSystemRenderer>() : nullptr;
}

void IncludeBox(Vector3f& lo, Vector3f& hi, const Vector3f& p) {
    lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
}

// Merges the system's bounds (and its renderer-less descendants') into the
// box, in the local space of the drawing renderer's transform.
void CombineBounds(const ParticleSystem& system, const Matrix4x4f& worldToRenderer, bool root, Vector3f& lo,
                   Vector3f& hi) {
    if (!root && RendererOf(system)) return;
    const ParticleSystemRuntime& runtime = system.GetRuntime();
    if (system.GetParticleCount() > 0) {
        Matrix4x4f toRenderer;
        if (system.GetSettings().moveWithTransform)
            MultiplyMatrices4x4(worldToRenderer, runtime.localToWorld, toRenderer);
        else
            toRenderer = worldToRenderer;
        if (root && system.GetSettings().moveWithTransform) toRenderer.SetIdentity();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3f p((corner & 1) ? runtime.boundsMax.x : runtime.boundsMin.x,
                             (corner & 2) ? runtime.boundsMax.y : runtime.boundsMin.y,
                             (corner & 4) ? runtime.boundsMax.z : runtime.boundsMin.z);
            IncludeBox(lo, hi, toRenderer.MultiplyPoint3(p));
        }
    }
    Transform* transform = system.GetGameObject().QueryTransform();
    for (int i = 0; transform && i < transform->GetChildrenCount(); ++i) {
        Transform* child = transform->GetChild(i);
        if (!child || !child->GetGameObjectPtr()) continue;
        if (ParticleSystem* s = child->GetGameObject().QueryComponent<ParticleSystem>())
            CombineBounds(*s, worldToRenderer, false, lo, hi);
    }
}

// The start speed at normalised loop time u for the particle's random r.
float EvaluateStartSpeed(MinMaxCurve& speed, float u, float r) {
    switch (speed.minMaxState) {
        case kMinMaxScalar: return speed.scalar;
        case kMinMaxTwoScalars: return (1.0f - r) * speed.MinConstant() + r * speed.MaxConstant();
        default:
            if (speed.isOptimized) return (1.0f - r) * speed.optimizedMin.Evaluate(u) + r * speed.optimizedMax.Evaluate(u);
            {
                float v = speed.scalar * speed.maxCurve.Evaluate(u);
                if (speed.minMaxState == kMinMaxTwoCurves)
                    v = r * v + (1.0f - r) * speed.scalar * speed.minCurve.Evaluate(u);
                return v;
            }
    }
}

}  // namespace

float ParticleSystem::GetStepLength(bool fixedStep, float dt) {
    if (fixedStep) {
        TimeManager* time = GetTimeManager();
        return time ? time->GetFixedDeltaTime() : 0.02f;
    }
    if (dt <= 0.03f) return dt;
    return dt / std::ceil(dt / 0.03f);
}

void ParticleSystem::EnsureAngularSpeed() {
    if (!m_Particles.hasAngularSpeed) m_Particles.EnableAngularSpeed();
    if (!m_StagingParticles.hasAngularSpeed) m_StagingParticles.EnableAngularSpeed();
}

void ParticleSystem::PrepareUpdate(bool, float dt) {
    const Vector3f previous = m_Runtime.localToWorld.GetPosition();
    Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    if (transform) {
        StoreEmitterMatrices();
        m_Runtime.emitterScale = transform->GetLossyScale();
    }
    if (m_Runtime.isPlaying && dt > 0.0001f) {
        m_Runtime.emitterVelocity = m_Settings.moveWithTransform
                                        ? Vector3f(0, 0, 0)
                                        : (m_Runtime.localToWorld.GetPosition() - previous) / dt;
    }
    MergeStagingParticles();
    if (ParticleSystemRenderer* renderer = RendererOf(*this))
        if (renderer->GetRenderMode() == kParticleRenderMesh) {
            if (!m_Particles.hasRotationAxis) m_Particles.EnableRotationAxis();
            if (!m_StagingParticles.hasRotationAxis) m_StagingParticles.EnableRotationAxis();
        }
    if (m_RotationModule->enabled || m_RotationBySpeedModule->enabled) EnsureAngularSpeed();
    if (m_SubModule->enabled) {
        const int births = m_SubModule->GetSubEmitterCount(SubModule::kBirth);
        if (births > 0) {
            m_Particles.SetSubEmitCounterCount(births);
            m_StagingParticles.SetSubEmitCounterCount(births);
        }
        const int records = PrepareSubEmitters();
        if (m_Runtime.queueSubEmits && records > 0) {
            const size_t wanted = size_t(EstimateSubEmitCommands(false, dt)) * size_t(records);
            m_Runtime.subEmitCommandCapacity = std::min<size_t>(wanted, 1024);
            m_Runtime.subEmitCommands.reserve(m_Runtime.subEmitCommandCapacity);
        }
    }
    m_InitialModule.CacheGravity(m_Settings, m_Runtime);
    if (m_CollisionModule->enabled) m_CollisionModule->PreparePlanes(m_Settings, m_Runtime);
    if (m_ExternalForcesModule->enabled) ExternalForcesModule::PrepareWindZones(m_Settings, m_Runtime);
}

void ParticleSystem::Advance(bool fixedStep, bool replay, int rayBudget, float dt) {
    m_Runtime.rayBudget = rayBudget;
    const float scaled = std::max(0.0f, m_Settings.speed) * dt;
    const float step = GetStepLength(fixedStep, scaled);
    if (step < 0.00001f) return;
    if (m_Runtime.isPlaying) {
        m_Runtime.unsimulatedTime += scaled;
        if (m_EmissionModule.GetEmissionData().type == EmissionModule::kEmissionTypeDistance) {
            const float before = m_Runtime.loopTime;
            float after = m_Runtime.loopTime + m_Runtime.unsimulatedTime;
            after = m_Settings.looping ? std::fmod(after, m_Settings.lengthInSec) : std::min(after, m_Settings.lengthInSec);
            int total = 0, byRate = 0;
            if (m_EmissionModule.enabled)
                EmissionModule::CalculateEmission(m_Runtime.emission, total, byRate, m_EmissionModule.GetEmissionData(),
                                                  m_Runtime.emitterVelocity, before, after, scaled,
                                                  m_Settings.lengthInSec);
            EmitNew(byRate, total, after, scaled, 0);
        }
        AdvanceSteps(step, replay);
        if (replay) RegenerateFromBatches();
    }
    UpdateBounds();
}

void ParticleSystem::AdvanceSteps(float step, bool replay) {
    if (m_Runtime.remainingDelay > 0.0f) {
        const float consumed = std::min(m_Runtime.remainingDelay, m_Runtime.unsimulatedTime);
        m_Runtime.remainingDelay -= consumed;
        m_Runtime.unsimulatedTime -= consumed;
    }
    if (m_Runtime.unsimulatedTime < step) return;
    const int remainingSteps = SaturatingFloatToInt(m_Runtime.unsimulatedTime / step) - 1;
    int k = 0;
    do {
        const float before = m_Runtime.loopTime;
        m_Runtime.AdvanceTime(m_Settings, step);
        const float after = m_Runtime.loopTime;
        if (!m_Settings.looping && after >= m_Settings.lengthInSec) {
            m_Runtime.restartPending = 1;
            m_Runtime.emissionStopped = 1;
        }
        if (replay) {
            for (EmissionBatchRecord& batch : m_Runtime.emissionBatches) batch.aliveTime += step;
        } else {
            UpdateParticles(0, step);
        }
        if (m_EmissionModule.GetEmissionData().type != EmissionModule::kEmissionTypeDistance &&
            !m_Runtime.emissionStopped) {
            int total = 0, byRate = 0;
            if (m_EmissionModule.enabled)
                EmissionModule::CalculateEmission(m_Runtime.emission, total, byRate, m_EmissionModule.GetEmissionData(),
                                                  m_Runtime.emitterVelocity, before, after, step,
                                                  m_Settings.lengthInSec);
            if (replay)
                RecordEmissionBatch(byRate, total, after, step);
            else
                EmitNew(byRate, total, after, step, remainingSteps - k);
        }
        m_Runtime.unsimulatedTime -= step;
        MergeStagingParticles();
        if (!replay && m_Runtime.unsimulatedTime >= step && m_ExternalForcesModule->enabled) UpdateBounds();
        ++k;
    } while (m_Runtime.unsimulatedTime >= step);
}

void ParticleSystem::EmitNew(int byRate, int total, float loopTime, float step, int stepsAfter) {
    if (total <= 0) return;
    const size_t first = m_Particles.size();
    const size_t cap = size_t(std::max(0, m_InitialModule.maxNumParticles));
    const size_t count = std::min(cap, first + size_t(total));
    if (count <= first) return;
    m_Particles.resize(count);
    const Matrix4x4f matrix = m_Settings.moveWithTransform ? ParticleSystemRuntime::IdentityMatrix()
                                                           : m_Runtime.localToWorld;
    StartParticles(matrix, first, byRate, m_Runtime.emitterVelocity, step, loopTime, stepsAfter);
}

void ParticleSystem::RecordEmissionBatch(int byRate, int total, float loopTime, float step) {
    int64_t held = 0;
    for (const EmissionBatchRecord& batch : m_Runtime.emissionBatches) held += batch.count;
    const int64_t cap = std::max(0, m_InitialModule.maxNumParticles);
    const int64_t n = std::min(cap, held + int64_t(std::max(total, 0))) - held;
    if (n <= 0) return;
    EmissionBatchRecord batch;
    batch.emissionTime = loopTime;
    batch.remainder = m_Runtime.emission.remainder;
    batch.inverseStep = m_Runtime.emission.inverse * step;
    batch.count = int32_t(n);
    batch.byRate = byRate;
    m_Runtime.emissionBatches.push_back(batch);
}

void ParticleSystem::RegenerateFromBatches() {
    m_Particles.resize(0);
    const Matrix4x4f matrix = m_Settings.moveWithTransform ? ParticleSystemRuntime::IdentityMatrix()
                                                           : m_Runtime.localToWorld;
    const Vector3f g = m_InitialModule.GetGravity(m_Settings, m_Runtime);
    MinMaxCurve& speed = m_InitialModule.startSpeed;
    std::vector<EmissionBatchRecord>& batches = m_Runtime.emissionBatches;
    for (size_t b = 0; b < batches.size();) {
        const EmissionBatchRecord& batch = batches[b];
        const size_t first = m_Particles.size();
        m_InitialModule.StartProcedural(m_Settings, m_Runtime, m_Particles, batch);
        const size_t count = m_Particles.size();
        if (count == first) {
            // Every particle of the batch has died.
            batches[b] = batches.back();
            batches.pop_back();
            continue;
        }
        if (m_ShapeModule.enabled) m_ShapeModule.Start(m_Settings, m_Runtime, m_Particles, matrix, first);
        const float u = batch.emissionTime / m_Settings.lengthInSec;
        for (size_t i = first; i < count; ++i) {
            const float r = ParticleRandom01(m_Particles.seed[i], ParticleRandomId::kStartSpeed);
            m_Particles.velocity[i] *= EvaluateStartSpeed(speed, u, r);
            // The particle's own age: the batch's alive time, and for a rate
            // particle its place in the step (dead ones were skipped).
            const float age = m_Particles.initialLifetime[i] - m_Particles.lifetime[i];
            m_Particles.position[i] += m_Particles.velocity[i] * age + g * (0.5f * age * age);
            m_Particles.velocity[i] += g * age;
        }
        ++b;
    }
    if (m_RotationModule->enabled) m_RotationModule->UpdateProcedural(m_Particles);
    if (m_VelocityModule->enabled) m_VelocityModule->UpdateProcedural(m_Settings, m_Runtime, m_Particles);
    if (m_ForceModule->enabled) m_ForceModule->UpdateProcedural(m_Settings, m_Runtime, m_Particles);
}

void ParticleSystem::StartParticles(const Matrix4x4f& matrix, size_t first, int byRate,
                                    const Vector3f& carrierVelocity, float step, float loopTime, int stepsAfter) {
    m_InitialModule.Start(m_Settings, m_Particles, matrix, first, loopTime);
    if (m_ShapeModule.enabled) m_ShapeModule.Start(m_Settings, m_Runtime, m_Particles, matrix, first);

    MinMaxCurve& speed = m_InitialModule.startSpeed;
    const float u = loopTime / m_Settings.lengthInSec;
    const size_t count = m_Particles.size();
    for (size_t i = first; i < count; ++i) {
        const float r = ParticleRandom01(m_Particles.seed[i], ParticleRandomId::kStartSpeed);
        m_Particles.velocity[i] *= EvaluateStartSpeed(speed, u, r);
        m_Particles.velocity[i] += m_InitialModule.inheritVelocity * carrierVelocity;
    }

    for (size_t i = first; i < m_Particles.size();) {
        float o = 0.0f;
        if (i - first < size_t(std::max(byRate, 0)))
            o = std::clamp((float(i - first) + m_Runtime.emission.remainder) * m_Runtime.emission.inverse, 0.0f, 1.0f);
        UpdateModulesForRange(i, i + 1, o * step);
        m_Particles.position[i] -= (o + float(stepsAfter)) * step * carrierVelocity;
        m_Particles.lifetime[i] -= o * step;
        if (m_Particles.lifetime[i] < 0.0f) {
            KillParticle(i);
            continue;
        }
        m_Particles.position[i] += o * step * (m_Particles.velocity[i] + m_Particles.moduleVelocity[i]);
        if (m_Particles.hasAngularSpeed) m_Particles.rotation[i] += o * m_Particles.angularSpeed[i] * step;
        if (m_SubModule->enabled) UpdateBirthSubEmitters(i, i + 1, o * step);
        ++i;
    }
}

void ParticleSystem::UpdateParticles(size_t from, float step) {
    UpdateModulesForRange(from, m_Particles.size(), step);
    AgeAndIntegrate(from, step);
    if (m_SubModule->enabled) UpdateBirthSubEmitters(from, m_Particles.size(), step);
    if (m_CollisionModule->enabled) m_CollisionModule->Update(*this, m_Settings, m_Runtime, m_Particles, from, step);
}

void ParticleSystem::UpdateModulesForRange(size_t from, size_t to, float dt) {
    m_InitialModule.Update(m_Settings, m_Runtime, m_Particles, from, to, dt);
    if (m_RotationModule->enabled) m_RotationModule->Update(m_Particles, from, to);
    if (m_VelocityModule->enabled) m_VelocityModule->Update(m_Settings, m_Runtime, m_Particles, from, to);
    if (m_ForceModule->enabled) m_ForceModule->Update(m_Settings, m_Runtime, m_Particles, from, to, dt);
    if (m_ExternalForcesModule->enabled)
        m_ExternalForcesModule->Update(m_Settings, m_Runtime, m_Particles, from, to, dt);
    if (m_ClampVelocityModule->enabled) m_ClampVelocityModule->Update(m_Settings, m_Runtime, m_Particles, from, to);
    if (m_RotationBySpeedModule->enabled) m_RotationBySpeedModule->Update(m_Particles, from, to);
}

void ParticleSystem::AgeAndIntegrate(size_t from, float dt) {
    for (size_t i = from; i < m_Particles.size();) {
        m_Particles.lifetime[i] -= dt;
        if (m_Particles.lifetime[i] < 0.0f) {
            KillParticle(i);
            continue;
        }
        ++i;
    }
    const size_t count = m_Particles.size();
    Vector3f* position = m_Particles.position.data();
    const Vector3f* velocity = m_Particles.velocity.data();
    const Vector3f* moduleVelocity = m_Particles.moduleVelocity.data();
    for (size_t i = from; i < count; ++i) position[i] += (velocity[i] + moduleVelocity[i]) * dt;
    if (m_Particles.hasAngularSpeed)
        for (size_t i = from; i < count; ++i) m_Particles.rotation[i] += m_Particles.angularSpeed[i] * dt;
}

void ParticleSystem::KillParticle(size_t index) {
    // Death sub-emitters emit for the particle first, each record in turn.
    if (m_SubModule->enabled) {
        const std::vector<SubEmitterRecord>& records = m_Runtime.subEmitters[SubModule::kDeath];
        for (size_t r = 0; r < records.size(); ++r) {
            EmissionCounter counter;
            EmitSubParticles(counter, records[r], index, SubModule::kDeath, int(r), 0.0f, 0.0001f, 1.0f);
        }
    }
    const size_t last = m_Particles.size() - 1;
    if (index != last) m_Particles.CopyParticle(index, last);
    m_Particles.resize(last);
}

void ParticleSystem::MergeStagingParticles() {
    if (m_StagingParticles.empty()) return;
    const size_t offset = m_Particles.size();
    m_Particles.resize(offset + m_StagingParticles.size());
    m_Particles.CopyFrom(m_StagingParticles, offset, m_Particles.hasRotationAxis != 0,
                         m_Particles.subEmitCounterCount > 0);
    m_StagingParticles.resize(0);
}

void ParticleSystem::UpdateBounds() {
    if (m_Particles.empty()) {
        m_Runtime.boundsMin = m_Runtime.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    Vector3f lo, hi;
    const size_t count = m_Particles.size();
    const ParticleSystemRenderer* renderer = RendererOf(*this);
    if (CanReplay()) {
        // Replayable systems may be regenerated at any age: their bounds come
        // from the settings, the reach of every particle over its life.
        CalculateReplayBounds(lo, hi);
    } else {
        lo = hi = m_Particles.position[0];
        for (size_t i = 1; i < count; ++i) IncludeBox(lo, hi, m_Particles.position[i]);
    }
    if (!CanReplay() && renderer && renderer->GetRenderMode() == kParticleRenderStretched) {
        for (size_t i = 0; i < count; ++i) {
            const Vector3f v = m_Particles.velocity[i] + m_Particles.moduleVelocity[i];
            const float speed2 = SqrMagnitude(v);
            if (speed2 <= 0.00001f) continue;
            const float stretch =
                renderer->GetVelocityScale() + renderer->GetLengthScale() * m_Particles.sizes[i] / std::sqrt(speed2);
            IncludeBox(lo, hi, m_Particles.position[i] - m_Particles.velocity[i] * stretch);
        }
    }
    float margin = 0.71f * m_InitialModule.startSize.FindMaxValue();
    if (m_SizeModule->enabled) margin *= m_SizeModule->curve.FindMaxValue();
    if (m_SizeBySpeedModule->enabled) margin *= m_SizeBySpeedModule->curve.FindMaxValue();
    margin = std::max(margin, 0.0f);
    const Vector3f m(margin, margin, margin);
    m_Runtime.boundsMin = lo - m;
    m_Runtime.boundsMax = hi + m;
}

void ParticleSystem::CalculateReplayBounds(Vector3f& lo, Vector3f& hi) const {
    const float T = m_InitialModule.startLifetime.GetScalarRange().max;
    const MinMaxPair speed = m_InitialModule.startSpeed.GetScalarRange();
    const float nearReach = T * speed.min, farReach = T * speed.max;
    lo = hi = Vector3f(0, 0, 0);
    IncludeBox(lo, hi, Vector3f(0, 0, nearReach));
    IncludeBox(lo, hi, Vector3f(0, 0, farReach));
    if (m_ShapeModule.enabled)
        m_ShapeModule.CalculateProceduralBounds(lo, hi, m_Runtime.emitterScale, nearReach, farReach);
    const Vector3f fall = m_InitialModule.GetGravity(m_Settings, m_Runtime) * (0.5f * T * T);
    for (int c = 0; c < 3; ++c) {
        if (fall[c] > 0.0f) hi[c] += fall[c];
        else lo[c] += fall[c];
    }
    Vector3f moduleLo, moduleHi;
    if (m_VelocityModule->enabled) {
        m_VelocityModule->CalculateProceduralBounds(moduleLo, moduleHi, m_Runtime.localToWorld, T);
        lo += moduleLo;
        hi += moduleHi;
    }
    if (m_ForceModule->enabled) {
        m_ForceModule->CalculateProceduralBounds(moduleLo, moduleHi, m_Runtime.localToWorld, T);
        lo += moduleLo;
        hi += moduleHi;
    }
}

namespace {

Orvan::GameObject* GameObjectOfInstanceID(int32_t instanceID) {
    Object* object = ResolveInstanceID(instanceID);
    if (!object) return nullptr;
    if (auto* component = dynamic_cast<Orvan::Component*>(object)) return component->GetGameObjectPtr();
    return dynamic_cast<Orvan::GameObject*>(object);
}

}  // namespace

void ParticleSystem::SendCollisionMessages() {
    if (!m_CollisionModule->collisionMessages || !m_Particles.HasCollisionHits()) return;
    Orvan::GameObject* own = GetGameObjectPtr();
    if (!own || !own->IsActive()) return;
    m_Particles.FlipCollisionHits();
    const int32_t self = GetInstanceID();
    int32_t sentTo = -1;
    // Receivers run scripts: each event is read afresh from the list, and the
    // pass ends when the system itself is gone.
    for (size_t e = 0;; ++e) {
        ParticleChannel<ParticleCollisionHit>& events = m_Particles.PreviousCollisionHits();
        if (e >= events.size()) break;
        const int32_t id = events[e].receiverInstanceID;
        if (id == sentTo) continue;
        Orvan::GameObject* hit = GameObjectOfInstanceID(id);
        if (!hit) continue;
        sentTo = id;
        MessageData withHit = MessageData::ObjectParameter(hit, kClassGameObject);
        own->SendMessage(kOnParticleCollision, withHit);
        if (ResolveInstanceID(self) != this) return;
        own = GetGameObjectPtr();
        hit = GameObjectOfInstanceID(id);
        if (!own) return;
        if (!hit) continue;
        MessageData withSystem = MessageData::ObjectParameter(own, kClassGameObject);
        hit->SendMessage(kOnParticleCollision, withSystem);
        if (ResolveInstanceID(self) != this || !GetGameObjectPtr()) return;
        own = GetGameObjectPtr();
    }
}

void ParticleSystem::FinishUpdate() {
    if (!m_Runtime.subEmitCommands.empty()) DispatchSubEmitCommands();
    m_Runtime.FreeSubEmitterLists();
    ExternalForcesModule::FreeWindZones(m_Runtime);
    CollisionModule::FreePlanes(m_Runtime);
    m_InitialModule.ClearGravityCache();
    MergeStagingParticles();
    ParticleSystemRenderer* renderer = RendererOf(*this);
    if (!renderer) return;
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    CombineBounds(*this, m_Runtime.worldToLocal, true, lo, hi);
    if (lo.x > hi.x) lo = hi = Vector3f(0, 0, 0);
    renderer->SetLocalBounds(AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f));
    renderer->SetInRendererList(true);
}

void ParticleSystem::UpdateSingle(bool fixedStep, bool replay, int rayBudget, float dt) {
    m_Runtime.queueSubEmits = 0;
    PrepareUpdate(fixedStep, dt);
    Advance(fixedStep, replay, rayBudget, dt);
    FinishUpdate();
    SendCollisionMessages();
}
