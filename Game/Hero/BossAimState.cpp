#include "Game/Hero/BossAimState.h"

#include "Game/Framework/EventBus.h"
#include "Game/HUD/GesturesHUD.h"
#include "Game/Hero/BossAimEndState.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

void BossAimState::Enter() {
    CaptureFlatForward();
    EventBus::Listen<Events::TutorialAimStepDone>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::TutorialAimTimeout>(sr::Ref<System::Object>(this));
}

void BossAimState::Exit() {
    EventBus::Unlisten<Events::TutorialAimStepDone>(sr::Ref<System::Object>(this));
    EventBus::Unlisten<Events::TutorialAimTimeout>(sr::Ref<System::Object>(this));
}

void BossAimState::Update() {
    if (TutorialSequencer::get_Instance() == nullptr) EndAiming();
}

StateRef BossAimState::Aim(int32_t code) {
    EventBus::Send<Events::BossAimGesture>(code);
    return nullptr;
}

StateRef BossAimState::OnSteerGesture(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&,
                                      int32_t direction, const ObjectRef&, float) {
    return Aim(direction != 0 ? kAimSteer : kAimStill);
}

StateRef BossAimState::OnJumpGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&,
                                     const sr::Ref<CharacterHandling>&, float) {
    return Aim(kAimJump);
}

StateRef BossAimState::OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                                     const sr::Ref<CharacterHandling>&) {
    return Aim(kAimRoll);
}

StateRef BossAimState::OnTapGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&,
                                    const sr::Ref<CharacterHandling>&, Vector2) {
    return Aim(kAimTap);
}

void BossAimState::OnTutorialAimStepDone() {
    if (TutorialSequencer::get_Instance() == nullptr) return;
    EventBus::Send<Events::TutorialMotionSignal>();
    EndAiming();
}

void BossAimState::OnTutorialAimTimeout() {
    if (TutorialSequencer::get_Instance() == nullptr) return;
    EventBus::Send<Events::MotionPlanTimed>(motion->get_Remaining());
    EndAiming();
}

void BossAimState::EndAiming() { RequestOn(HeroMachine(), Create<BossAimEndState>(motion, hoverSpeed)); }

}  // namespace Game
