// The particles stand-in: no particle system.
#include "Runtime/Player/Services/ParticleServices.h"

namespace particle_services {
void BeginUpdateAll() {}
void EndUpdateAll() {}
void UpdateLegacyParticles() {}
}  // namespace particle_services
