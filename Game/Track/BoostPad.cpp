#include "Game/Track/BoostPad.h"

#include "ScriptAPI/Collider.h"

namespace Game {

void SwitchOwnCollider(const sr::Ref<OrvanEngine::GameObject>& object, bool on) {
    if (const auto collider = object->GetComponent<OrvanEngine::Collider>(); collider != nullptr)
        collider->set_enabled(on);
}

}  // namespace Game
