#include "Game/Rings/RingGroups.h"
#include "Game/Framework/ObjectNames.h"

#include <algorithm>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

constexpr std::string_view kEntryPrefix = "Ring ";

}  // namespace

bool RingTrackEntry::Check() { return ring != nullptr && ring->active && !ring->collectedPending && !ring->arrived; }

sr::Ref<System::String> RingTrackEntry::ToString() const {
    return sr::Str(kEntryPrefix) + TrackTrigger::ToString();
}

}  // namespace Game
