#include "Game/Hero/SpringTrickState.h"

#include <algorithm>
#include <utility>

#include "Game/Enemies/Difficulty.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/GesturesHUD.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringDescentState.h"
#include "Game/Hero/SpringFlightStates.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

namespace {

// The HUD's prompts, when the game has its HUD.
void ShowPrompt(int32_t code) {
    if (GesturesHUD::Instance != nullptr) GesturesHUD::Show(code);
}

// A prompt asks for its gesture while its window is open: it goes when the
// window closes (answered or missed), runs out, or the state is left.
void HidePrompt() { GesturesHUD::Hide(); }

}  // namespace

SpringTrickState::SpringTrickState(bool aborted, const sr::Ref<CharacterMotion>& motion)
    : AirborneMotionState(motion), aborted(aborted), random(FlightRandom::Make()) {
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    count = handling != nullptr ? Mathf::Max(handling->TrickCount, 0) : 0;
    codes = sr::NewArray<int32_t>(count);
    for (int32_t i = 0; i < count; ++i) (*codes)[i] = i;
    sequence = codes;
}

void SpringTrickState::Subscribe() {
    AirborneMotionState::Subscribe();
    EventBus::Listen<Events::GameFlowStateChanged>(sr::Ref<System::Object>(this));
}

void SpringTrickState::Enter() {
    CaptureFlatForward();
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float difficulty = Difficulty::get_IsAvailable() ? Difficulty::EvaluateCurrent() : 0.f;
    windowDuration = handling != nullptr ? handling->TrickWindow(difficulty) : 0.f;
    sequence = Shuffle();
    EventBus::Send<Events::TrickSequenceStarted>();
    EventBus::Listen<Events::TrickWindowClosed>(sr::Ref<System::Object>(this));
    firstWindowPending = true;
}

void SpringTrickState::Exit() {
    HidePrompt();
    StopListeningForRebuild();
    EventBus::Unlisten<Events::TrickWindowClosed>(sr::Ref<System::Object>(this));
}

void SpringTrickState::Update() {
    const bool open = windowTimer > 0;
    windowTimer -= Time::get_deltaTime();
    if (open && windowTimer <= 0) HidePrompt();
    cooldownTimer -= Time::get_deltaTime();
}

sr::Ref<sr::Array<int32_t>> SpringTrickState::Shuffle() {
    // The partner is always below i: one cycle through every code.
    for (int32_t i = count - 1; i >= 1; --i) std::swap((*codes)[i], (*codes)[random->Next(i)]);
    return codes;
}

TransformPose SpringTrickState::GetPose(CharacterMotionContext context) {
    if (SpawnSwitch::Flag && stepIndex < count && windowTimer <= windowDuration * 0.5f) Attempt(Expected());
    if (cooldownTimer <= 0 && windowTimer <= 0) {
        if (lastRight && stepIndex < count) {
            if (!firstWindowPending) ++stepIndex;
            if (stepIndex == count) EventBus::Send<Events::TrickSequenceCompleted>();
            else ShowNextPrompt();
        } else if (aborted) {
            LeaveForDescent(context.Machine);
        }
    }
    return context.Pose;
}

void SpringTrickState::ShowNextPrompt() {
    ShowPrompt(Expected());
    windowTimer = windowDuration;
    cooldownTimer = 0;
    lastRight = false;
    EventBus::Send<Events::TrickGesturePrompted>(Expected());
}

void SpringTrickState::Attempt(int32_t code) {
    if (!WindowOpen()) return;
    if (code == Expected()) {
        lastRight = true;
        EventBus::Send<Events::MotionStepReached>(code);
    } else {
        EventBus::Send<Events::TrickGestureMissed>();
    }
    CloseWindow();
}

void SpringTrickState::CloseWindow() {
    windowTimer = 0;
    HidePrompt();
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    cooldownTimer = handling != nullptr ? handling->TrickPause : 0.f;
    EventBus::Send<Events::TrickWindowClosed>();
}

StateRef SpringTrickState::OnSteerGesture(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&,
                                          int32_t direction, const ObjectRef&, float) {
    Attempt(direction != 0 ? kSwipeHigher : kSwipeLower);
    return nullptr;
}

StateRef SpringTrickState::OnJumpGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&,
                                         const sr::Ref<CharacterHandling>&, float) {
    Attempt(kSwipeUp);
    return nullptr;
}

StateRef SpringTrickState::OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                                         const sr::Ref<CharacterHandling>&) {
    Attempt(kSwipeDown);
    return nullptr;
}

void SpringTrickState::OnGameFlowStateChanged(GameFlowState state) {
    if (GesturesHUD::Instance != nullptr) GesturesHUD::SetPaused(state == GameFlowState::Paused);
}

void SpringTrickState::LeaveForDescent(const sr::Ref<CharacterMotionStateMachine>& machine) {
    RequestOn(machine, Create<SpringDescentState>(SpringDescentState::kStart, motion));
}

}  // namespace Game
