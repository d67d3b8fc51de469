#include "Game/Hero/CharacterMotionStateMachine.h"

#include <string>

#include "Game/Hero/BossAimState.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/TargetLungeState.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

using namespace OrvanEngine;

namespace Game {

const sr::Class* HeroStateClasses::ClassFor(Check check) {
    switch (check) {
        case Check::HazardPass: return sr::ClassOf<RollState>();
        case Check::LaneDodge: return sr::ClassOf<JumpState>();
        case Check::TargetLock: return sr::ClassOf<TargetLungeState>();
        case Check::BlockContact: return sr::ClassOf<RunState>();
        case Check::TimedWait: return sr::ClassOf<BossAimState>();
    }
    return nullptr;
}

bool HeroStateClasses::Is(const sr::Ref<System::Object>& state, Check check) {
    return state != nullptr && state->GetClass() == ClassFor(check);
}

CharacterMotionStateMachine::CharacterMotionStateMachine() : States(StateStack::New()) {}

CharacterMotionStateMachine::CharacterMotionStateMachine(const StateRef& first)
    : States(StateStack::New()), Pending(first) {}

void CharacterMotionStateMachine::Remove(const StateRef& state) {
    EventBus::RemoveAllListeners(state);
    LastState = state;
}

void CharacterMotionStateMachine::ProcessPending() {
    if (Pending == nullptr) return;
    if (get_HasStates()) {
        StateRef top = States->Peek();
        const int32_t removeTop = top->PopOnPush(sr::Ref<CharacterMotionStateMachine>(this), Pending);
        top->Exit();
        if (removeTop == 1) {
            Remove(top);
            States->Pop();
        }
    }
    StateRef incoming = Pending;
    incoming->Enter();
    States->Push(incoming);
    Pending = nullptr;
}

void CharacterMotionStateMachine::Update() {
    ProcessPending();
    if (get_HasStates()) States->Peek()->Update();
}

void CharacterMotionStateMachine::Pop() {
    if (!get_HasStates()) {
        std::string last = LastState != nullptr ? LastState->GetClass()->Name() : std::string("none");
        Debug::LogError(sr::Str("CharacterMotionStateMachine: Pop on an empty stack (last state: " + last + ")"));
        return;
    }
    StateRef top = States->Peek();
    top->Exit();
    Remove(top);
    States->Pop();
    if (Pending == nullptr && get_HasStates()) States->Peek()->Enter();
}

void CharacterMotionStateMachine::Clear() {
    if (get_HasStates()) States->Peek()->Exit();
    for (const StateRef& state : *States->ToArray()) EventBus::RemoveAllListeners(state);
}

void MotionStateUtil::EndRun(bool canContinue, const sr::Ref<CharacterMotionStateMachine>& machine) {
    if (!GameFlowManager::get_Exists()) {
        Application::LoadLevel(Application::get_loadedLevel());
        return;
    }
    if (!TrackTutorial::get_IsInPlay()) {
        GameFlowManager::OfferRevive(canContinue ? 1 : 0);
        return;
    }
    machine->Request(sr::New<RewindState>(TrackTutorial::GetPreviousMarkerDistance()));
}

}  // namespace Game
