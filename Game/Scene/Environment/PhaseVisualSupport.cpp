#include "Game/Scene/Environment/PhaseVisualSupport.h"

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Debug.h"

namespace Game::PhaseVisualSupport {

sr::Ref<TrackGenerator> HeroGenerator() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_Generator() : sr::Ref<TrackGenerator>();
}

void AuthoringError(std::string_view who, const std::string& what) {
    OrvanEngine::Debug::LogError(sr::Str(std::string(who) + ": " + what));
}

int32_t RecordSection(const sr::Ref<System::Object>& record) {
    const auto* start = dynamic_cast<RunStartRecord*>(record.get());
    return start != nullptr ? start->sectionIndex : -1;
}

void Listen(OrvanEngine::ScriptBehaviour* self, EventId event, EventBusPriority priority) {
    EventBus::Listen(event, sr::Ref<System::Object>(self), priority);
}

}  // namespace Game::PhaseVisualSupport
