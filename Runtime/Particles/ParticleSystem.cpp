#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"

#include <cmath>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemUpdate.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Player/TimeManager.h"

namespace {

float FixedDeltaTime() {
    TimeManager* time = GetTimeManager();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

double GameTime() {
    TimeManager* time = GetTimeManager();
    return time ? time->GetCurTime() : 0.0;
}

}  // namespace

ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode)
    : Orvan::Component(label, mode),
      m_SizeModule(new SizeModule),
      m_RotationModule(new RotationModule),
      m_ColorModule(new ColorModule),
      m_UVModule(new UVModule),
      m_VelocityModule(new VelocityModule),
      m_ForceModule(new ForceModule),
      m_ExternalForcesModule(new ExternalForcesModule),
      m_ClampVelocityModule(new ClampVelocityModule),
      m_SizeBySpeedModule(new SizeBySpeedModule),
      m_RotationBySpeedModule(new RotationBySpeedModule),
      m_ColorBySpeedModule(new ColorBySpeedModule),
      m_CollisionModule(new CollisionModule),
      m_SubModule(new SubModule) {}

void ParticleSystem::InitializeClass() {
    RegisterMessageHandler(
        kClassParticleSystem, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) {
            if (auto* system = dynamic_cast<ParticleSystem*>(receiver)) {
                CompletePendingUpdates(*system);
                system->GetShapeModule().DidDeleteMesh();
            }
        },
        0);
    RegisterMessageHandler(
        kClassParticleSystem, kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) {
            if (auto* system = dynamic_cast<ParticleSystem*>(receiver)) {
                CompletePendingUpdates(*system);
                system->GetShapeModule().BuildMeshCache();
            }
        },
        0);
}

ParticleSystem::~ParticleSystem() {
    m_ShapeMeshNode.RemoveFromList();
    CompletePendingParticleUpdates(*this);
    GetActiveParticleSystems().Remove(*this);
}

template <class TransferFunction>
void ParticleSystem::TransferModules(TransferFunction& transfer) {
    transfer.Transfer(m_InitialModule, "InitialModule");
    m_InitialModule.CheckConsistency();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    m_ShapeModule.CheckConsistency();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    m_EmissionModule.CheckConsistency();
    transfer.Transfer(*m_SizeModule, "SizeModule");
    transfer.Transfer(*m_RotationModule, "RotationModule");
    transfer.Transfer(*m_ColorModule, "ColorModule");
    transfer.Transfer(*m_UVModule, "UVModule");
    m_UVModule->CheckConsistency();
    transfer.Transfer(*m_VelocityModule, "VelocityModule");
    transfer.Transfer(*m_ForceModule, "ForceModule");
    transfer.Transfer(*m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*m_ClampVelocityModule, "ClampVelocityModule");
    m_ClampVelocityModule->CheckConsistency();
    transfer.Transfer(*m_SizeBySpeedModule, "SizeBySpeedModule");
    m_SizeBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_RotationBySpeedModule, "RotationBySpeedModule");
    m_RotationBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_ColorBySpeedModule, "ColorBySpeedModule");
    m_ColorBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_CollisionModule, "CollisionModule");
    m_CollisionModule->CheckConsistency();
    transfer.Transfer(*m_SubModule, "SubModule");
}

template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    m_Settings.Transfer(transfer);
    m_Settings.CheckConsistency();
    TransferModules(transfer);
    if constexpr (TransferFunction::IsReading()) {
        ComputeReplaySupport();
        m_Runtime.replayInvalid = 1;
    }
}

ORVAN_DEFINE_TRANSFER(ParticleSystem)
ORVAN_INSTANTIATE_TRANSFER(ParticleSystem)

void ParticleSystem::StoreEmitterMatrices() {
    Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    if (!transform) return;
    m_Runtime.localToWorld = transform->GetLocalToWorldMatrixNoScale();
    if (!m_Runtime.localToWorld.InvertAffine(m_Runtime.worldToLocal)) m_Runtime.worldToLocal.SetZero();
}

void ParticleSystem::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    m_InitialModule.ResetSeed(m_Settings);
    m_ShapeModule.AwakeFromLoad(this, m_Settings);
    if (mode == kAfterLoadDefault || !GetGameObjectPtr() || !IsActive()) return;
    StoreEmitterMatrices();
    m_Runtime.replayInvalid = 0;
    if (::IsPlaying() && m_Settings.playOnAwake && mode != kAfterLoadNoPlayOnAwake) Play(true);
    if (!m_Particles.empty() || m_Runtime.isPlaying) GetActiveParticleSystems().Add(*this);
}

void ParticleSystem::ResetToDefaults() {
    Super::ResetToDefaults();
    if (!GetGameObjectPtr() || GetGameObject().QueryComponent<ParticleSystemRenderer>()) return;
    EngineString error;
    Component* added = AddComponent(GetGameObject(), kClassParticleSystemRenderer, nullptr, &error);
    if (!added) {
        LogMessage(error.c_str(), 0, ORVAN_LOG_HERE, kLogError, GetInstanceID(), 0);
        return;
    }
    auto* renderer = static_cast<ParticleSystemRenderer*>(added);
    if (renderer->GetMaterialCount() > 0) renderer->SetMaterialAt(PPtr<Material>(), 0);
}

void ParticleSystem::Deactivate(int kind) {
    Super::Deactivate(kind);
    CompletePendingUpdates(*this);
    m_Runtime.restartPending = 1;
    m_Runtime.emissionStopped = 1;
    Clear(false);
    GetActiveParticleSystems().Remove(*this);
}

void ParticleSystem::CompletePendingUpdates(ParticleSystem& system) { CompletePendingParticleUpdates(system); }

void ParticleSystem::Play(bool autoPrewarm) {
    if (!GetGameObjectPtr() || !IsActive()) return;
    if (m_Runtime.isSubEmitter) {
        if (!m_Runtime.isPlaying) {
            m_Runtime.isPlaying = 1;
            m_Runtime.restartPending = 1;
        }
        return;
    }
    m_Runtime.emissionStopped = 0;
    m_Runtime.isPlaying = 1;
    if (m_Runtime.restartPending) {
        if (!m_Settings.prewarm) {
            m_Runtime.remainingDelay = m_Settings.startDelay;
        } else if (autoPrewarm && m_Settings.looping) {
            Simulate(true, 0.0f);
        }
        m_Runtime.loopTime = 0.0f;
        m_Runtime.loopCount = 0;
        m_Runtime.unsimulatedTime = 0.0f;
        m_Runtime.emission = EmissionCounter();
        m_Runtime.replayInvalid = 0;
        m_Runtime.isPlaying = 1;
    }
    if (m_Runtime.culled && CanReplay()) {
        Cull();
        return;
    }
    GetActiveParticleSystems().Add(*this);
}

void ParticleSystem::Stop() {
    m_Runtime.restartPending = 1;
    m_Runtime.emissionStopped = 1;
}

void ParticleSystem::Clear(bool finish) {
    m_Particles.resize(0);
    m_StagingParticles.resize(0);
    m_Runtime.emissionBatches.clear();
    if (m_Runtime.emissionStopped) {
        m_Runtime.isPlaying = 0;
        GetActiveParticleSystems().Remove(*this);
    }
    if (finish) {
        UpdateBounds();
        FinishUpdate();
    }
}

bool ParticleSystem::IsAlive() const {
    if (m_Runtime.isPlaying || !m_Runtime.restartPending) return true;
    return !m_Particles.empty() || !m_StagingParticles.empty();
}

void ParticleSystem::Simulate(bool restart, float time) {
    float duration = time;
    bool replay = false;
    if (restart) {
        m_InitialModule.ResetSeed(m_Settings);
        m_ShapeModule.ResetSeed(m_Settings);
        m_Runtime.restartPending = 1;
        m_Runtime.emissionStopped = 1;
        Clear(true);
        Play(false);
        if (m_Runtime.remainingDelay > 0.0f) {
            const float consumed = std::min(m_Runtime.remainingDelay, time);
            m_Runtime.remainingDelay -= consumed;
            time -= consumed;
        }
        if (!ComputeSimulationWindow(time, duration)) {
            m_Runtime.restartPending = 1;
            m_Runtime.emissionStopped = 1;
            Clear(true);
            return;
        }
        replay = CanReplay();
    } else {
        m_Runtime.isPlaying = 1;
    }
    UpdateSingle(true, replay, 0, duration);
    m_Runtime.isPlaying = 0;
    m_Runtime.restartPending = 0;
    GetActiveParticleSystems().Remove(*this);
}

bool ParticleSystem::ComputeSimulationWindow(float time, float& duration) {
    const float step = FixedDeltaTime();
    const float length = m_Settings.lengthInSec;
    float lifeMax = m_InitialModule.startLifetime.FindMaxValue();
    if (!m_Settings.looping && lifeMax + length < time) return false;
    if (m_SubModule->enabled) lifeMax = std::max(lifeMax, MaxSubEmitterLifetime(lifeMax));
    const float frac = std::fmod(time, step);
    duration = frac + lifeMax;
    float start = time - lifeMax - frac;
    float span, sign;
    if (!m_Settings.prewarm) {
        duration = std::min(duration, time);
    }
    if (!m_Settings.prewarm && start < 0.0f) {
        start = 0.0f;
        span = 0.0f;
        sign = 1.0f;
    } else {
        sign = start >= 0.0f ? 1.0f : -1.0f;
        span = std::fabs(start);
        while (start < 0.0f) start += length;
    }
    m_Runtime.loopTime = std::fmod(start, length);
    const float end = span + start;
    if (start + step <= start || end + step <= end) {
        ErrorStringObject(
            "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large "
            "value.",
            GetInstanceID());
        return false;
    }
    EmissionCounter counter;
    bool ran = false;
    if (end > start + 0.0001f && m_EmissionModule.enabled) {
        float t = start;
        do {
            int total = 0, byRate = 0;
            EmissionModule::CalculateEmission(counter, total, byRate, m_EmissionModule.GetEmissionData(),
                                              Vector3f(0, 0, 0), std::fmod(t, length), std::fmod(t + step, length),
                                              step, length);
            ran = true;
            t += step;
        } while (t + step + 0.0001f < end);
    }
    const float rest = ran ? counter.remainder : 0.0f;
    m_Runtime.emission.remainder = (sign > 0.0f ? rest : 1.0f - rest) + 0.0001f;
    return true;
}

float ParticleSystem::MaxSubEmitterLifetime(float base) const {
    const ParticleSystem* path[1] = {this};
    return MaxSubEmitterLifetime(base, path, 1);
}

float ParticleSystem::MaxSubEmitterLifetime(float base, const ParticleSystem* const* path, int depth) const {
    ParticleSystem* targets[SubModule::kSlotCount];
    const int n = m_SubModule->GetAllSubEmitters(targets);
    float result = 0.0f;
    const ParticleSystem* next[64];
    if (depth >= 64) return result;
    for (int i = 0; i < depth; ++i) next[i] = path[i];
    for (int i = 0; i < n; ++i) {
        const ParticleSystem* s = targets[i];
        bool seen = false;
        for (int k = 0; k < depth; ++k) seen = seen || path[k] == s;
        if (seen) continue;  // a chain back to a system already on it adds nothing
        const float b = base + s->m_InitialModule.startLifetime.FindMaxValue();
        result = std::max(result, b);
        next[depth] = s;
        result = std::max(result, s->MaxSubEmitterLifetime(b, next, depth + 1));
    }
    return result;
}

void ParticleSystem::ComputeReplaySupport() { m_Runtime.supportsReplay = ModulesAllowReplay() ? 1 : 0; }

bool ParticleSystem::ModulesAllowReplay() const {
    auto fits = [](const MinMaxCurve& c) { return c.FitsPolynomialCurves(); };
    bool supports = m_Settings.moveWithTransform;
    const int16_t lifeState = m_InitialModule.startLifetime.minMaxState;
    supports = supports && (lifeState == kMinMaxScalar || lifeState == kMinMaxCurve);
    supports = supports && m_EmissionModule.GetEmissionData().type != EmissionModule::kEmissionTypeDistance;
    supports = supports && !m_ExternalForcesModule->enabled && !m_ClampVelocityModule->enabled &&
               !m_RotationBySpeedModule->enabled && !m_CollisionModule->enabled && !m_SubModule->enabled;
    if (m_RotationModule->enabled) supports = supports && fits(m_RotationModule->curve);
    if (m_VelocityModule->enabled)
        supports = supports && fits(m_VelocityModule->x) && fits(m_VelocityModule->y) && fits(m_VelocityModule->z);
    if (m_ForceModule->enabled)
        supports = supports && fits(m_ForceModule->x) && fits(m_ForceModule->y) && fits(m_ForceModule->z) &&
                   !m_ForceModule->randomizePerFrame;
    return supports;
}

bool ParticleSystem::CanReplay() const {
    // Stretched billboards need real velocities.
    const ParticleSystemRenderer* renderer =
        GetGameObjectPtr() ? GetGameObject().QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer && renderer->GetRenderMode() == kParticleRenderStretched) return false;
    // The modules are asked again: settings changed from code since the last
    // read (world space, a velocity limit, ...) must not replay or take
    // bounds from the settings.
    return m_Runtime.supportsReplay && !m_Runtime.replayInvalid && ModulesAllowReplay();
}

void ParticleSystem::Cull() {
    if (!::IsPlaying()) return;
    m_Runtime.culled = 1;
    m_Particles.resize(0);
    m_StagingParticles.resize(0);
    m_Runtime.emissionBatches.clear();
    if (m_Runtime.emissionStopped) m_Runtime.isPlaying = 0;
    m_Runtime.cullTime = GameTime();
    GetActiveParticleSystems().Remove(*this);
}

void ParticleSystem::OnRendererBecameInvisible(bool inCullingScene) {
    if (inCullingScene && !m_Runtime.culled && CanReplay()) Cull();
}

void ParticleSystem::OnRendererBecameVisible() {
    if (!m_Runtime.culled) return;
    m_Runtime.culled = 0;
    if (!m_Runtime.emissionStopped && m_Runtime.isPlaying && ::IsPlaying() && CanReplay()) {
        const float time = float(GameTime() - m_Runtime.cullTime) + float(m_Runtime.loopCount) * m_Settings.lengthInSec +
                           m_Runtime.loopTime;
        Simulate(true, time);
        Play(true);
    }
}

void ParticleSystem::SetStartSpeed(float speed) {
    m_Runtime.replayInvalid = 1;
    m_InitialModule.startSpeed.SetScalar(speed);
}

ORVAN_DEFINE_OBJECT_PRODUCE(ParticleSystem)
