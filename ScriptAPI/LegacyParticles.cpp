#include "ScriptAPI/LegacyParticles.h"

#include "ScriptAPI/BehaviourInternalCalls.h"

namespace OrvanEngine {

void ParticleEmitter::set_emit(bool value) { BehaviourInternalCalls::ParticleEmitter_SetEmit(this, value); }
int32_t ParticleEmitter::get_particleCount() { return BehaviourInternalCalls::ParticleEmitter_GetParticleCount(this); }
void ParticleAnimator::set_autodestruct(bool value) {
    BehaviourInternalCalls::ParticleAnimator_SetAutodestruct(this, value);
}

}  // namespace OrvanEngine
