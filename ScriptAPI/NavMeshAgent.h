#pragma once
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// Puts its game object on the navigation mesh (engine calls).
class NavMeshAgent : public Behaviour {
    SR_CLASS_IN("OrvanEngine", NavMeshAgent, Behaviour);

public:
    // False (with an error logged) when the agent is not on a mesh, and when
    // no polygon lies near the target.
    bool SetDestination(Vector3 target);
    // +infinity (with an error logged) when the agent is not on a mesh.
    float get_remainingDistance();
    bool get_hasPath();
};

}  // namespace OrvanEngine
