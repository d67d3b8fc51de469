#include "Runtime/Particles/ParticleSimulation.h"

namespace {
IParticleSimulation* s_Simulation = nullptr;
}  // namespace

IParticleSimulation* GetParticleSimulation() { return s_Simulation; }
void SetParticleSimulation(IParticleSimulation* simulation) { s_Simulation = simulation; }
