#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// Sends its object's NavMeshAgent to the game object "Goal" at the start,
// and logs when the agent cannot go there.
class ShowcaseWalker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", ShowcaseWalker, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Showcase
