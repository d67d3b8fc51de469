#include "Game/Boosts/PowerupCapsule.h"

#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

namespace {
}  // namespace

void PowerupItem::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                            const sr::Ref<System::Object>& source) {
    ContactSpawnable::OnSpawned(handler, context, source);
    OnPlaced(context, source);
}

void PowerupCapsule::OnPlaced(const sr::Ref<System::Object>& owner, const sr::Ref<System::Object>& data) {
    SpawnOwner = owner;
    SpawnData = data;
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(transform->get_position() + transform->get_up());
    Show();
}

void PowerupCapsule::SetShown(bool shown) {
    for (const sr::Ref<Renderer>& renderer : *GetComponentsInChildren<Renderer>())
        if (renderer != nullptr) renderer->set_enabled(shown);
    for (const sr::Ref<Collider>& collider : *GetComponentsInChildren<Collider>())
        if (collider != nullptr) collider->set_enabled(shown);
}

}  // namespace Game
