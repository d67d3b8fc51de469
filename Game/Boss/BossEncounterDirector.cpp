#include "Game/Boss/BossEncounterDirector.h"

#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossCameraRig.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void BossEncounterDirector::Awake() {
    Instance = sr::Ref<BossEncounterDirector>(this);
    EventBus::Listen<Events::TutorialStepStarted>(sr::Ref<System::Object>(this));
}

void BossEncounterDirector::Start() {
    visuals = GetComponent<BossVisuals>();
    animator = GetComponent<BossAnimator>();
    audio = GetComponent<BossAudio>();
    aimingAttack = GetComponent<BossAimingAttack>();
    targetBarrage = GetComponent<BossTargetBarrage>();
    entrance = GetComponent<BossEntrance>();
    exit = GetComponent<BossExit>();
    tutorialBoss = GetComponent<TutorialBossController>();
    for (const sr::Ref<OrvanEngine::Behaviour>& phase :
         {sr::Ref<OrvanEngine::Behaviour>(aimingAttack), sr::Ref<OrvanEngine::Behaviour>(entrance),
          sr::Ref<OrvanEngine::Behaviour>(targetBarrage), sr::Ref<OrvanEngine::Behaviour>(tutorialBoss)})
        phase->set_enabled(false);
}

void BossEncounterDirector::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void BossEncounterDirector::OnTutorialStepStarted(int32_t stepIndex) {
    const sr::Ref<SequenceStep> step = TutorialSequencer::get_Instance()->GetStep(stepIndex);
    const int32_t kind = int32_t(step->kind);
    if (kind == 5) {
        if (targetBarrage != nullptr) targetBarrage->StartBarrage(step->duration);
        const sr::Ref<BossCameraRig> rig = BossCameraRig::get_Instance();
        if (rig == nullptr)
            throw sr::Error<System::NullReferenceException>("BossEncounterDirector: a barrage step needs the boss camera rig");
        rig->FocusOn(bossAnchor, step->duration);
    }
    if (kind == 6 && targetBarrage != nullptr) targetBarrage->SetWaves(step->beats, markerPool);
    if (kind == 10)
        if (const sr::Ref<OrvanEngine::GameObject> model = PlayerCharacter::get_ModelObject(); model != nullptr)
            model->SetActive(false);
    if (visuals != nullptr) visuals->Visible = IsVisibleIn(kind);
    if (aimingAttack != nullptr) {
        const bool aiming = kind == 3 || kind == 4;
        aimingAttack->set_enabled(aiming);
        if (aiming) aimingAttack->BeginAttack(step->beats, markerPool);
    }
    if (targetBarrage != nullptr) targetBarrage->set_enabled(kind == 5 || kind == 6);
    if (entrance != nullptr) entrance->set_enabled(kind == 1);
    if (tutorialBoss != nullptr) tutorialBoss->set_enabled(kind == 8);
    if (exit != nullptr) exit->set_enabled(kind == 7 || kind == 8);
}

}  // namespace Game
