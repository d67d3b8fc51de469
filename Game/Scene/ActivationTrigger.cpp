#include "Game/Scene/ActivationTrigger.h"

#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Object;

void ActivationTrigger::Activate() {
    --TriggerCount;
    if (TriggerCount != 0 && !RepeatTrigger) return;
    const sr::Ref<Object> current = Target != nullptr ? Target : sr::Ref<Object>(get_gameObject());
    const sr::Ref<OrvanEngine::Behaviour> behaviour = Object::As<OrvanEngine::Behaviour>(current);
    sr::Ref<OrvanEngine::GameObject> target = Object::As<OrvanEngine::GameObject>(current);
    if (behaviour != nullptr) target = behaviour->get_gameObject();
    switch (static_cast<ActivationMode>(Action)) {
        case ActivationMode::Broadcast:
            if (target != nullptr) target->BroadcastMessage(sr::Str(ActivateMessage));
            break;
        case ActivationMode::Replace:
            if (Source == nullptr || target == nullptr) break;
            Object::Instantiate(Source, target->get_transform()->get_position(),
                                target->get_transform()->get_rotation());
            Object::DestroyObject(target);
            break;
        case ActivationMode::Activate:
            if (target != nullptr) target->SetActive(true);
            break;
        case ActivationMode::Enable:
            if (behaviour != nullptr) behaviour->set_enabled(true);
            break;
        case ActivationMode::Animate:
            if (target != nullptr) target->get_animation()->Play();
            break;
        case ActivationMode::Deactivate:
            if (target != nullptr) target->SetActive(false);
            break;
        default:
            break;
    }
}

void ActivationTrigger::OnTriggerEnter(const sr::Ref<OrvanEngine::Collider>&) { Activate(); }

}  // namespace Game
