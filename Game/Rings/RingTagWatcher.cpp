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
        auto args = sr::Array<sr::Ref<System::Object>>::New(3);
        (*args)[0] = sr::Box(group->ringCount);
        (*args)[1] = sr::Box(group->minDistance);
        (*args)[2] = sr::Box(group->maxDistance);
        EventBus::SendWithArgs(sr::Str(RingTagNames::RingTagCompleted), args);
        if (sr::Ref<CharacterEffects> effects = PlayerCharacter::get_Effects(); effects != nullptr) effects->PlayBurstA();
        ++sent;
    }
    return sent;
}

}  // namespace Game
