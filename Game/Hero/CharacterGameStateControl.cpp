#include "Game/Hero/CharacterGameStateControl.h"

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMenuAnimationsControl.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Reflection.h"

namespace Game {

namespace {
constexpr int32_t kFrontEnd = static_cast<int32_t>(GameFlowState::Menu);
constexpr int32_t kRun = static_cast<int32_t>(GameFlowState::Playing);
constexpr int32_t kRunOver = static_cast<int32_t>(GameFlowState::Paused);
}  // namespace

template<class T>
sr::Ref<OrvanEngine::Behaviour> CharacterGameStateControl::Find() {
    return sr::Ref<OrvanEngine::Behaviour>(GetComponentInChildren<T>());
}

void CharacterGameStateControl::BuildTable() {
    behavioursByState = BehaviourTable::New(sr::EnumMemberCount<GameFlowState>());
    auto front = BehaviourArray::New(1);
    (*front)[0] = Find<CharacterMenuAnimationsControl>();
    auto run = BehaviourArray::New(3);
    (*run)[0] = Find<CharacterSplineTracker>();
    (*run)[1] = Find<CharacterAnimationControl>();
    (*run)[2] = Find<CharacterInputController>();
    (*behavioursByState)[kFrontEnd] = front;
    (*behavioursByState)[kRun] = run;
    (*behavioursByState)[kRunOver] = BehaviourArray::New(0);
}

sr::Ref<CharacterGameStateControl::BehaviourArray> CharacterGameStateControl::Entry(int32_t state) const {
    if (behavioursByState == nullptr || state < 0 || state >= behavioursByState->Length()) return nullptr;
    return (*behavioursByState)[state];
}

void CharacterGameStateControl::SetEnabled(const sr::Ref<BehaviourArray>& behaviours, bool on) {
    if (behaviours == nullptr) return;
    for (const sr::Ref<OrvanEngine::Behaviour>& behaviour : *behaviours)
        if (behaviour != nullptr) behaviour->set_enabled(on);
}

void CharacterGameStateControl::ApplyState(int32_t state) {
    BuildTable();
    for (int32_t value = 0; value < behavioursByState->Length(); ++value)
        SetEnabled((*behavioursByState)[value], value == state);
}

void CharacterGameStateControl::NotifyState(const sr::Ref<BehaviourArray>& behaviours, int32_t state) {
    if (behaviours == nullptr) return;
    for (const sr::Ref<OrvanEngine::Behaviour>& behaviour : *behaviours) {
        auto* script = dynamic_cast<OrvanEngine::ScriptBehaviour*>(behaviour.get());
        if (script == nullptr || behaviour == nullptr) continue;
        const sr::Method* method = sr::GetMethod(script->GetClass(), CharacterNames::OnFlowStateNotice,
                                                 sr::BindingFlags::kInstance | sr::BindingFlags::kPublic);
        if (method == nullptr) continue;
        auto args = sr::Array<sr::Ref<System::Object>>::New(1);
        (*args)[0] = sr::Box(static_cast<GameFlowState>(state));
        sr::InvokeMethod(method, script, args.get());
    }
}

void CharacterGameStateControl::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::SceneReady>(self);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::RunEnded>(self);
    BuildTable();
    for (const sr::Ref<BehaviourArray>& entry : *behavioursByState) SetEnabled(entry, false);
}

void CharacterGameStateControl::OnGameFlowStateChanged(GameFlowState state) {
    const int32_t value = static_cast<int32_t>(state);
    BuildTable();
    if (value == kFrontEnd) NotifyState(Entry(kFrontEnd), kFrontEnd);
    NotifyState(Entry(kRun), value);
    ApplyState(value);
}

void CharacterGameStateControl::OnRunStarted() { EventBus::Send<Events::PlayerSignalEvent>(); }

void CharacterGameStateControl::OnRunEnded() { EventBus::Send<Events::CharacterEventA>(); }

void CharacterGameStateControl::OnSceneReady() {
    BuildTable();
    ApplyState(kFrontEnd);
    NotifyState(Entry(kRun), kFrontEnd);
}

}  // namespace Game
