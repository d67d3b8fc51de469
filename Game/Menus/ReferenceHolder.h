#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Beside the gated panel activator: one object of the menu, set in the
// scene, and its getter; no code of the game reads it.
class ReferenceHolder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReferenceHolder, OrvanEngine::ScriptBehaviour);

public:
    sr::Ref<OrvanEngine::GameObject> get_Target() const { return target; }

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
};

}  // namespace Game
