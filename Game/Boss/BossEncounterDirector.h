#pragma once
#include <cstdint>

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossEntrance.h"
#include "Game/Boss/BossExit.h"
#include "Game/Boss/BossTargetBarrage.h"
#include "Game/Boss/BossVisuals.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class BossAnimator;
class BossAudio;
class TutorialBossController;

class BossEncounterDirector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossEncounterDirector, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAimingAttack>, aimingAttack);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossTargetBarrage>, targetBarrage);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossEntrance>, entrance);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossExit>, exit);
    SR_NONSERIALIZED_FIELD(sr::Ref<TutorialBossController>, tutorialBoss);
    SR_FIELD(sr::Ref<PoolKit::SpawnPool>, markerPool);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, bossAnchor);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossVisuals>, visuals);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAnimator>, animator);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAudio>, audio);
    SR_STATIC_FIELD(sr::Ref<BossEncounterDirector>, Instance);

    static sr::Ref<BossEncounterDirector> get_Instance() { return Instance; }
    sr::Ref<BossVisuals> get_Visuals() const { return visuals; }
    sr::Ref<BossAnimator> get_Animator() const { return animator; }
    sr::Ref<BossAudio> get_Audio() const { return audio; }
    sr::Ref<OrvanEngine::Transform> get_BossAnchor() const { return bossAnchor; }
    sr::Ref<TutorialBossController> get_TutorialBoss() const { return tutorialBoss; }
    // Whether the boss shows in a step of the kind.
    static bool IsVisibleIn(int32_t kind) { return kind == 1 || (kind >= 3 && kind != 9 && kind != 10); }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnApplicationQuit);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTutorialStepStarted);
    void Awake();
    void Start();
    void OnApplicationQuit() { Instance = nullptr; }
    void OnDestroy();
    void OnTutorialStepStarted(int32_t stepIndex);
};

}  // namespace Game
