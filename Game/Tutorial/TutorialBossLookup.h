#pragma once
#include "Game/Boss/BossEncounter.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Game/Boss/BossEncounterDirector.h"

// How the tutorial's prompts find the tutorial boss.
namespace Game::TutorialBossLookup {

// The tutorial boss's controller, when the boss has one.
inline sr::Ref<TutorialBossController> TutorialBoss() {
    const sr::Ref<BossEncounterDirector> director = BossEncounterDirector::get_Instance();
    return director != nullptr ? director->get_TutorialBoss() : nullptr;
}

}  // namespace Game::TutorialBossLookup
