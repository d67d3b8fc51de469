#pragma once
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// A particle system component. Play, Stop, Clear and IsAlive act on the
// system and, with withChildren, on the particle systems below it, root first
// and depth first; a child without a particle system is skipped together with
// everything below it.
class ParticleSystem : public Component {
    SR_CLASS_IN("OrvanEngine", ParticleSystem, Component);

public:
    float get_startDelay();
    bool get_isPlaying();
    float get_duration();
    // Makes the start speed this constant.
    void set_startSpeed(float value);
    float get_startLifetime();

    void Play(bool withChildren = true);
    // Emission ends; live particles go on.
    void Stop(bool withChildren = true);
    // Removes every particle and updates the system once.
    void Clear(bool withChildren = true);
    // Playing, not stopped, or with live particles (the children's count).
    bool IsAlive(bool withChildren = true);

    static void Internal_Play(const sr::Ref<ParticleSystem>& self);
    static void Internal_Stop(const sr::Ref<ParticleSystem>& self);
    static void Internal_Clear(const sr::Ref<ParticleSystem>& self);
    static bool Internal_IsAlive(const sr::Ref<ParticleSystem>& self);

private:
    // This system first, then the systems of its descendants; this one only
    // without withChildren.
    sr::Ref<sr::Array<sr::Ref<ParticleSystem>>> Systems(bool withChildren);
};

}  // namespace OrvanEngine
