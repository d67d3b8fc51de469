// Systems emitting into other systems from their particles' births and deaths.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemUpdate.h"
#include "Runtime/Player/TimeManager.h"

namespace {

float FixedDeltaTime() {
    TimeManager* time = GetTimeManager();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

}  // namespace

int ParticleSystem::PrepareSubEmitters() {
    int total = 0;
    const SubModule::Kind kinds[3] = {SubModule::kBirth, SubModule::kCollision, SubModule::kDeath};
    for (int k = 0; k < 3; ++k) {
        std::vector<SubEmitterRecord>& records = m_Runtime.subEmitters[k];
        records.clear();
        ParticleSystem* targets[SubModule::kSlotsPerKind];
        const int n = m_SubModule->GetSubEmitters(kinds[k], targets);
        for (int i = 0; i < n; ++i) {
            ParticleSystem& target = *targets[i];
            SubEmitterRecord record;
            record.emission = target.m_EmissionModule.GetEmissionData();
            record.lifetime = target.m_InitialModule.startLifetime.scalar;
            record.delay = target.m_Settings.startDelay;
            record.duration = target.m_Settings.looping ? FLT_MAX : target.m_Settings.lengthInSec;
            record.system = &target;
            records.push_back(record);
            target.m_Runtime.emissionStopped = 1;
            target.m_Runtime.replayInvalid = 1;
            target.m_Runtime.isSubEmitter = 1;
        }
        total += n;
    }
    return total;
}

int ParticleSystem::EstimateSubEmitCommands(bool fixedStep, float dt) {
    const float step = GetStepLength(fixedStep, dt);
    size_t n = m_Particles.size();
    size_t sum = 5;
    if (step <= dt && step > 0.0f) {
        sum = 0;
        const EmissionCounter saved = m_Runtime.emission;
        float t = m_Runtime.loopTime;
        for (float left = dt; left >= step; left -= step) {
            const float after = m_Settings.looping ? std::fmod(t + step, m_Settings.lengthInSec)
                                                   : std::min(m_Settings.lengthInSec, t + step);
            if (m_EmissionModule.enabled) {
                int total = 0, byRate = 0;
                EmissionModule::CalculateEmission(m_Runtime.emission, total, byRate, m_EmissionModule.GetEmissionData(),
                                                  m_Runtime.emitterVelocity, t, after, step, m_Settings.lengthInSec);
                n += size_t(std::max(total, 0));
            }
            sum += n;
            t = after;
        }
        sum += 5;
        m_Runtime.emission = saved;
    }
    return int(std::min<size_t>(sum + n, size_t(INT32_MAX)));
}

void ParticleSystem::EmitSubParticles(EmissionCounter& counter, const SubEmitterRecord& record, size_t i, int kind,
                                      int index, float windowStart, float dt, float cycleLength) {
    Vector3f position = m_Particles.position[i];
    Vector3f velocity = m_Particles.velocity[i] + m_Particles.moduleVelocity[i];
    if (m_Settings.moveWithTransform) {
        position = m_Runtime.localToWorld.MultiplyPoint3(position);
        velocity = m_Runtime.localToWorld.MultiplyVector3(velocity);
    }
    EmissionData emission = record.emission;
    int count = 0, byRate = 0;
    EmissionModule::CalculateEmission(counter, count, byRate, emission, velocity, windowStart,
                                      std::min(cycleLength, windowStart + dt), dt, cycleLength);
    if (count == 0) return;
    SubEmitCommand command;
    command.counterInverse = counter.inverse;
    command.counterRemainder = counter.remainder;
    command.position = position;
    command.velocity = velocity;
    command.kind = kind;
    command.index = index;
    command.count = count;
    command.byRate = byRate;
    command.dt = dt;
    command.windowStart = windowStart;
    if (!m_Runtime.queueSubEmits) {
        record.system->EmitFromCommand(command, true);
        return;
    }
    // A full queue drops the command: the queue never grows on a worker.
    if (m_Runtime.subEmitCommands.size() < m_Runtime.subEmitCommandCapacity) m_Runtime.subEmitCommands.push_back(command);
}

void ParticleSystem::EmitFromCommand(SubEmitCommand& command, bool intoStaging) {
    if (command.count <= 0) return;
    const float length = Magnitude(command.velocity);
    const Vector3f d = length > 0.00001f ? command.velocity / length : Vector3f(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    if (length > 0.00001f) {
        const Vector3f up(0.0f, std::fabs(d.z), 1.0f - std::fabs(d.z));
        if (!LookRotation(d, up, rotation)) rotation = Quaternionf(0, 0, 0, 1);
    }
    Matrix4x4f matrix;
    matrix.SetTR(command.position, rotation);
    Vector3f carrier = command.velocity;
    if (m_Settings.moveWithTransform) {
        Matrix4x4f local;
        MultiplyMatrices4x4(m_Runtime.worldToLocal, matrix, local);
        matrix = local;
        carrier = m_Runtime.worldToLocal.MultiplyVector3(carrier);
    }
    float windowStart = command.windowStart;
    if (m_Settings.looping) windowStart = std::fmod(windowStart, m_Settings.lengthInSec);
    ParticleStorage& into = intoStaging ? m_StagingParticles : m_Particles;
    const size_t first = into.size();
    const size_t cap = size_t(std::max(0, m_InitialModule.maxNumParticles));
    const size_t count = std::min(cap, first + size_t(command.count));
    if (count <= first) return;
    into.resize(count);
    // StartParticles works on the live storage: start staged particles through it by swapping the two.
    const EmissionCounter saved = m_Runtime.emission;
    m_Runtime.emission.inverse = command.counterInverse;
    m_Runtime.emission.remainder = command.counterRemainder;
    if (intoStaging) m_Particles.Swap(m_StagingParticles);
    StartParticles(matrix, first, command.byRate, carrier, command.dt, windowStart, 0);
    const float f = FixedDeltaTime();
    if (f > 0.0001f) {
        while (command.age >= f) {
            UpdateParticles(first, f);
            command.age -= f;
        }
    }
    if (intoStaging) m_Particles.Swap(m_StagingParticles);
    m_Runtime.emission = saved;
    if (first == 0) MarkEmittingFromSubEmitter();
}

void ParticleSystem::DispatchSubEmitCommands() {
    for (SubEmitCommand& command : m_Runtime.subEmitCommands) {
        if (command.kind < 0 || command.kind > 2) continue;
        ParticleSystem* targets[SubModule::kSlotsPerKind];
        const int n = m_SubModule->GetSubEmitters(SubModule::Kind(command.kind), targets);
        if (command.index < n) targets[command.index]->EmitFromCommand(command, false);
    }
    m_Runtime.subEmitCommands.clear();
}

void ParticleSystem::MarkEmittingFromSubEmitter() {
    if (!GetGameObjectPtr() || !IsActive()) return;
    m_Runtime.isPlaying = 1;
    m_Runtime.emissionStopped = 1;
    GetActiveParticleSystems().Add(*this);
}

void ParticleSystem::UpdateBirthSubEmitters(size_t from, size_t to, float step) {
    const std::vector<SubEmitterRecord>& records = m_Runtime.subEmitters[SubModule::kBirth];
    for (size_t r = 0; r < records.size() && int(r) < m_Particles.subEmitCounterCount; ++r) {
        const SubEmitterRecord& record = records[r];
        for (size_t i = from; i < to && i < m_Particles.size(); ++i) {
            const float age = m_Particles.initialLifetime[i] - m_Particles.lifetime[i] - step - record.delay;
            if (age < 0.0f || age >= record.duration) continue;
            EmissionCounter counter;
            counter.remainder = m_Particles.subEmitCounters[r][i];
            EmitSubParticles(counter, record, i, SubModule::kBirth, int(r), age, step, record.duration);
            m_Particles.subEmitCounters[r][i] = counter.remainder;
        }
    }
}
