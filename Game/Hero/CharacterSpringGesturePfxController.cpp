#include "Game/Hero/CharacterSpringGesturePfxController.h"

#include <algorithm>
#include <vector>

#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Transform.h"

namespace Game {

int32_t CharacterSpringGesturePfxController::NameNumber(std::string_view name) {
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    int32_t number = 0;
    for (size_t i = start; i < name.size(); ++i) number = number * 10 + (name[i] - '0');
    return number;
}

void CharacterSpringGesturePfxController::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId event : {Events::RunStarted, Events::RunEnded, Events::OnFlowStateNotice,
                          Events::GameFlowStateSettled, Events::HeroLaunched, Events::SpringGestureHit})
        EventBus::Listen(event, self);
}

void CharacterSpringGesturePfxController::Start() {
    struct Keyed {
        int32_t key;
        sr::Ref<OrvanEngine::ParticleSystem> effect;
    };
    std::vector<Keyed> found;
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    for (int32_t i = 0; i < self->get_childCount(); ++i) {
        const sr::Ref<OrvanEngine::Transform> child = self->GetChild(i);
        if (auto effect = child->GetComponent<OrvanEngine::ParticleSystem>(); effect != nullptr)
            found.push_back({NameNumber(child->get_name()->ToUtf8()), effect});
    }
    std::stable_sort(found.begin(), found.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    effects = EffectArray::New(static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i) (*effects)[static_cast<int32_t>(i)] = found[i].effect;
}

void CharacterSpringGesturePfxController::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterSpringGesturePfxController::PlayNextEffect() {
    if (effects == nullptr || nextIndex >= effects->Length()) return;
    EffectRegistry::Play((*effects)[nextIndex], false);
    ++nextIndex;
}

void CharacterSpringGesturePfxController::StopAllEffects() {
    if (effects == nullptr) return;
    for (const sr::Ref<OrvanEngine::ParticleSystem>& effect : *effects) {
        effect->Stop();
        effect->Clear();
    }
}

}  // namespace Game
