#include "Game/Enemies/TutorialBossController.h"

#include "Game/Character/PlayerCharacter.h"
#include "Game/Character/StatEvents.h"
#include "Game/Enemies/BossEncounter.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Cameras/MusicDirector.h"  // Names::TutorialCue
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

void TutorialBossController::Start() {
    visuals = GetComponent<BossVisuals>();
    for (const sr::Ref<GestureDrill>& drill : *drills) {
        if (drill == nullptr || drill->childName == nullptr) continue;
        drill->target = get_transform()->Find(drill->childName);
    }
}

void TutorialBossController::OnEnable() {
    EventBus::AddListener(Names::GestureAttempted, sr::Ref<System::Object>(this));
    BeginTutorial();
}

void TutorialBossController::OnDisable() {
    StopAllCoroutines();
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
}

void TutorialBossController::BeginTutorial() {
    drillIndex = -1;
    noMistake = true;
    finished = false;
    StartCoroutine(Run());
}

bool TutorialBossController::IsWindowOpen() const {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const sr::Ref<SequenceStep> step = sequencer != nullptr ? sequencer->CurrentStep() : nullptr;
    return preDelay <= 0 && windowLeft > 0 && step != nullptr && step->CurrentItem() != nullptr;
}

void TutorialBossController::OnGestureAttempted(float timing, int32_t gesture) {
    if (!IsWindowOpen()) return;
    windowLeft = 0;
    if (gesture == expectedGesture && timing >= goodTiming) {
        reward = OrvanEngine::Mathf::Lerp(1.f, 2.f, (1.f - goodTiming) / timing);
        const sr::Ref<GestureDrill> drill =
            drillIndex >= 0 && drillIndex < drills->get_Count() ? (*drills)[drillIndex] : nullptr;
        if (drill != nullptr) {
            reactionDelay = drill->reactionDelay;
            slowDuration = drill->slowDuration;
        }
        return;
    }
    noMistake = false;
}

bool TutorialBossController::TakeItem(const sr::Ref<SequenceStep>& step) {
    const sr::Ref<DrillItem> item = step != nullptr ? step->CurrentItem() : nullptr;
    if (item == nullptr) return false;
    preDelay = item->preDelay;
    windowTime = windowLeft = item->window;
    postDelay = item->postDelay;
    expectedGesture = item->expectedGesture;
    reactionDelay = slowDuration = 0;
    ++drillIndex;
    const sr::Ref<GestureDrill> drill =
        drillIndex < drills->get_Count() ? (*drills)[drillIndex] : sr::Ref<GestureDrill>();
    EventBus::SendWithArgument(Names::TutorialDrillStarted, drill);
    return true;
}

bool TutorialBossController::CountDown(float dt) {
    if (preDelay > 0) {
        preDelay -= dt;
    } else if (windowLeft > 0) {
        windowLeft -= dt;
        if (windowLeft <= 0) {
            noMistake = false;
            EventBus::Send(Names::TutorialWindowMissed);
        }
    } else if (reactionDelay > 0) {
        reactionDelay -= dt;
        if (reactionDelay <= 0) PlayReaction();
    } else if (slowDuration > 0) {
        slowDuration -= dt;
    } else if (postDelay > 0) {
        postDelay -= dt;
    } else {
        return false;
    }
    return true;
}

void TutorialBossController::PlayReaction() {
    auto args = sr::Array<sr::Ref<System::Object>>::New(2);
    (*args)[0] = sr::Box(reward);
    (*args)[1] = sr::Box(drillIndex);
    EventBus::SendWithArgs(sr::Str(Names::TutorialGestureScored), args);
    if (visuals == nullptr) return;
    if (drillIndex == 2) {
        visuals->StartFlash(0);
        visuals->PlayExtraParticles();
    }
    visuals->PlayGestureParticles(drillIndex);
}

sr::Coro TutorialBossController::RunDrills() {
    const sr::Ref<SequenceStep> step = TutorialSequencer::get_Instance()->CurrentStep();
    if (step == nullptr) co_return;
    step->StartItems();
    for (bool more = TakeItem(step); more;) {
        co_yield nullptr;
        if (CountDown(OrvanEngine::Time::get_deltaTime() * timeFactor)) continue;
        step->NextItem();
        more = TakeItem(step);
    }
}

sr::Coro TutorialBossController::Run() {
    if (visuals != nullptr) visuals->Visible = false;
    co_yield nullptr;
    while (TutorialSequencer::get_Instance() == nullptr || PlayerCharacter::get_ModelObject() == nullptr)
        co_yield nullptr;
    for (float wait = introWait; wait > 0; wait -= OrvanEngine::Time::get_deltaTime()) co_yield nullptr;
    if (visuals != nullptr) visuals->Visible = true;
    EventBus::Send(Names::TutorialBossShown);
    EventBus::Send(Names::TutorialBossArrived);
    co_yield StartCoroutine(RunDrills());
    if (noMistake)
        EventBus::Send(Names::TutorialDrillsPassed);
    else
        EventBus::SendWithArgument(Names::TutorialCue, sr::Box(2.f));
    finished = true;
    if (const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance(); sequencer != nullptr)
        sequencer->Advance();
}

}  // namespace Game
