#include "Game/Hero/BossAimEndState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringDescentState.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Track/TemplateGenerator.h"  // TemplateParameters
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackThemeStates.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "ScriptAPI/Coroutine.h"

#include <limits>

using namespace OrvanEngine;

namespace Game {

BossAimEndState::BossAimEndState(const sr::Ref<CharacterMotion>& motion, float hoverSpeed)
    : AirborneMotionState(motion), hoverSpeed(hoverSpeed), random(FlightRandom::Make()) {}

void BossAimEndState::Update() {
    if (phase == 2) {
        LeaveForDescent();
        return;
    }
    const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance();
    if (phase != 0 || (tutorial != nullptr && tutorial->get_IsActive())) return;
    phase = 1;
    if (const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling(); handling != nullptr)
        handling->StartCoroutine(ThemeDescentPlanTask(sr::Ref<BossAimEndState>(this)));
}

void BossAimEndState::LeaveForDescent() {
    RequestOn(HeroMachine(), Create<SpringDescentState>(SpringDescentState::kStart, motion));
}

sr::Coro BossAimEndState::ThemeDescentPlanTask(sr::Ref<BossAimEndState> state) {
    co_yield sr::New<WaitForEndOfFrame>();
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float speed = handling != nullptr ? handling->GetRampValue(GameFlowManager::get_RunTime()) : 0.f;
    const float distance = speed * state->motion->get_Remaining();
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<TrackGenerator> generator = hero != nullptr ? hero->get_Generator() : nullptr;
    const sr::Ref<TemplateParameters> parameters = TemplateParameters::get_Instance();
    const float chanceA = parameters != nullptr ? parameters->ThemeChanceA : 0.f;
    const float chanceB = parameters != nullptr ? parameters->ThemeChanceB : 0.f;
    const int32_t themeChange = state->random->NextDouble() < double(chanceA + chanceB) ? 1 : 0;
    int32_t theme = 0;
    if (generator != nullptr) {
        theme = generator->get_ActiveTheme();
        const sr::Ref<TrackThemeStates> states = TrackThemeStates::get_Instance();
        if (themeChange == 1 && state->random->NextDouble() < double(chanceA / (chanceA + chanceB)) && states != nullptr)
            theme = states->ChooseTheme(theme, state->random, nullptr);
    }
    // The hover carried the hero over the steps' end and the encounter's
    // send-off spring laid beyond them: the track rebuilt for his landing
    // lays it (a pass that goes on past its steps; the guided run's ends
    // with them).
    if (generator != nullptr && generator->TutorialStepsEnd < std::numeric_limits<float>::max())
        TrackGenerator::TargetsSpringDue = true;
    EventBus::Send<Events::RebuildTrackAhead>(sr::New<TrackRebuildRequest>(distance, themeChange, theme, 0));
}

}  // namespace Game
