#include "Game/Hero/BossSpringLaunchState.h"

#include "Game/Hero/BossAimState.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Tutorial/TutorialPromptPanel.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "ScriptAPI/Mathf.h"

using namespace OrvanEngine;

namespace Game {

void BossSpringLaunchState::Enter() {
    CaptureFlatForward();
    if (const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling(); handling != nullptr)
        rampSpeed = handling->GetRampValue(GameFlowManager::get_RunTime());
    lastHeight = StartSpringCurve();
    SpringFlight::PassCheckpoint();
    EventBus::Send<Events::SpringLaunched>(kBossSpring);
    EventBus::Send<Events::HeroLaunched>(kBossSpring);
    if (const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance(); tutorial != nullptr)
        if (const sr::Ref<TutorialPromptPanel> panel = tutorial->get_PromptPanel(); panel != nullptr)
            panel->StartSequence();
}

TransformPose BossSpringLaunchState::GetPose(CharacterMotionContext context) {
    const float h = motion->get_Value();
    const float peak = peakHeight;
    peakHeight = Mathf::Max(h, peak);
    motion->SetSpeedOverride(0);
    const TransformPose pose = SpringFlight::Raised(context, h - lastHeight);
    motion->Advance(false);
    if (h < peak) RequestAimState();
    lastHeight = h;
    return pose;
}

void BossSpringLaunchState::RequestAimState() { RequestOn(HeroMachine(), Create<BossAimState>(motion, rampSpeed)); }

}  // namespace Game
