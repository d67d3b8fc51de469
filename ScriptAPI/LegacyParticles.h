#pragma once
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// The emitter of the component-based particles (ellipsoid or mesh shaped).
class ParticleEmitter : public Component {
    SR_CLASS_IN("OrvanEngine", ParticleEmitter, Component);

public:
    // Switches the making of new particles; live ones go on.
    void set_emit(bool value);
    // The particles alive now.
    int32_t get_particleCount();
};

// Ages, colours and moves the particles of its object's emitter.
class ParticleAnimator : public Component {
    SR_CLASS_IN("OrvanEngine", ParticleAnimator, Component);

public:
    // On: the game object is destroyed once the emitter has finished and its
    // last particle died.
    void set_autodestruct(bool value);
};

}  // namespace OrvanEngine
