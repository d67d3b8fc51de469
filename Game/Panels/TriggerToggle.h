#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A display element of the panels that appears and disappears by turns
// at each "Trigger": its target (its own object when none is set) is
// switched on when off and off when on.
class TriggerToggle : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TriggerToggle, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);

    SR_METHOD(Trigger);
    void Trigger() {
        const sr::Ref<OrvanEngine::GameObject> shown = target != nullptr ? target : get_gameObject();
        shown->SetActive(!shown->get_activeSelf());
    }
};

// The same for a display element that one message shows and another hides:
// at each "Trigger" its target (its own object when none is set) is switched
// on when shown is set, else off, however often it is told.
class TriggerShow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TriggerShow, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(bool, shown) = true;

    SR_METHOD(Trigger);
    void Trigger() { (target != nullptr ? target : get_gameObject())->SetActive(shown); }
};

}  // namespace Game
