#include "Game/Rings/RingTagWatcher.h"

#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"

namespace Game {

int32_t RingTagWatcher::Step() {
    if (groups == nullptr || groups->get_Groups() == nullptr) return 0;
    int32_t sent = 0;
    for (const sr::Ref<RingGroup>& group : *groups->get_Groups()) {
        if (!group->Has(RingGroup::kTagEmptied)) continue;
        EventBus::Send<Events::RingTagCompleted>(group->ringCount, group->minDistance, group->maxDistance);
        if (sr::Ref<CharacterEffects> effects = PlayerCharacter::get_Effects(); effects != nullptr) effects->PlayBurstA();
        ++sent;
    }
    return sent;
}

}  // namespace Game
