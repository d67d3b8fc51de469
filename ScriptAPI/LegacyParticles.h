#pragma once
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// One particle of the component-based particles.
struct Particle {
    SR_STRUCT_IN("OrvanEngine", Particle);

public:
    SR_FIELD(Vector3, m_Position);
    SR_FIELD(Vector3, m_Velocity);
    SR_FIELD(float, m_Size) = 0.0f;
    // Degrees, advanced by the angular velocity each second.
    SR_FIELD(float, m_Rotation) = 0.0f;
    SR_FIELD(float, m_AngularVelocity) = 0.0f;
    // The life left, in seconds: the particle dies at 0 or less.
    SR_FIELD(float, m_Energy) = 0.0f;
    // The life it was emitted with; the energy over it drives the colour
    // animation.
    SR_FIELD(float, m_StartEnergy) = 0.0f;
    SR_FIELD(Color, m_Color);

    Vector3 get_position() const { return m_Position; }
    void set_position(Vector3 value) { m_Position = value; }
    Vector3 get_velocity() const { return m_Velocity; }
    void set_velocity(Vector3 value) { m_Velocity = value; }
    float get_size() const { return m_Size; }
    void set_size(float value) { m_Size = value; }
    float get_rotation() const { return m_Rotation; }
    void set_rotation(float value) { m_Rotation = value; }
    float get_angularVelocity() const { return m_AngularVelocity; }
    void set_angularVelocity(float value) { m_AngularVelocity = value; }
    float get_energy() const { return m_Energy; }
    void set_energy(float value) { m_Energy = value; }
    float get_startEnergy() const { return m_StartEnergy; }
    void set_startEnergy(float value) { m_StartEnergy = value; }
    Color get_color() const { return m_Color; }
    void set_color(Color value) { m_Color = value; }
};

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
