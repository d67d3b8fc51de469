#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Particles/ParticleSimulation.h"

ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

ParticleSystem::~ParticleSystem() = default;

template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Duration, "m_Duration");
    transfer.Transfer(m_StartDelay, "m_StartDelay");
    transfer.Transfer(m_StartLifetime, "m_StartLifetime");
    transfer.Transfer(m_StartSpeed, "m_StartSpeed");
    transfer.Transfer(m_Prewarm, "m_Prewarm", kMetaFlagBoolean);
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(ParticleSystem)
ORVAN_INSTANTIATE_TRANSFER(ParticleSystem)

void ParticleSystem::Reset() {
    Super::Reset();
    m_Duration = 5.0f;
    m_StartDelay = 0.0f;
    m_StartLifetime = 5.0f;
    m_StartSpeed = 5.0f;
    m_Prewarm = 0;
    m_SettingsChanged = true;
}

void ParticleSystem::SetStartSpeed(float speed) {
    m_StartSpeed = speed;
    m_SettingsChanged = true;
}

void ParticleSystem::CompletePendingUpdates(ParticleSystem& system) {
    if (IParticleSimulation* simulation = GetParticleSimulation()) simulation->CompletePendingUpdates(system);
}

void ParticleSystem::Play(ParticleSystem& system, bool allowPrewarm) {
    const bool wasPlaying = system.m_Playing;
    system.m_Playing = true;
    system.m_Stopped = false;
    if (wasPlaying) return;
    // Prewarming fills an empty system only: a restart keeps what lives.
    const bool prewarm = allowPrewarm && system.GetPrewarm() && system.m_ParticleCount == 0;
    if (IParticleSimulation* simulation = GetParticleSimulation()) simulation->Play(system, prewarm);
}

void ParticleSystem::Stop(ParticleSystem& system) {
    system.m_Playing = false;
    system.m_Stopped = true;
    if (IParticleSimulation* simulation = GetParticleSimulation()) simulation->Stop(system);
}

void ParticleSystem::Clear(ParticleSystem& system, bool updateOnce) {
    system.m_ParticleCount = 0;
    IParticleSimulation* simulation = GetParticleSimulation();
    if (simulation) simulation->Clear(system);
    if (updateOnce && simulation) simulation->UpdateOnce(system);
}

bool ParticleSystem::IsAlive(const ParticleSystem& system) {
    return system.m_Playing || !system.m_Stopped || system.m_ParticleCount > 0;
}

ORVAN_DEFINE_OBJECT_PRODUCE(ParticleSystem)
