#include "Game/Daily/DailyChallengeToken.h"

#include "Game/Daily/DailyChallenges.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void DailyChallengeToken::CacheParts() {
    effect = GetComponentInChildren<OrvanEngine::ParticleSystem>();
    tokenCollider = GetComponent<OrvanEngine::Collider>();
    renderers = get_gameObject()->GetComponentsInChildren<OrvanEngine::Renderer>(true);
}

void DailyChallengeToken::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& contextA,
                                    const sr::Ref<System::Object>& contextB) {
    EnsureParts();
    SpawnableObject::OnSpawned(handler, contextA, contextB);
    placementContextB = contextB;
    placementContextA = contextA;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(transform->get_position() + transform->get_up() * kLift);
    Show();
}

void DailyChallengeToken::Collect() {
    if (effect != nullptr) {
        effect->Stop();
        effect->Clear();
    }
    DailyChallenges::Collect(challengeIndex);
    Hide();
}

void DailyChallengeToken::SetShown(bool shown) {
    if (renderers != nullptr)
        for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers)
            if (renderer != nullptr) renderer->set_enabled(shown);
    if (tokenCollider != nullptr) tokenCollider->set_enabled(shown);
}

}  // namespace Game
