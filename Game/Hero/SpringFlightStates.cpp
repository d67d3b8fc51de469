#include "Game/Hero/SpringFlightStates.h"
#include "Game/Framework/ObjectNames.h"

#include <utility>

#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/Boosts/PowerupGenerator.h"  // UpgradeLevelTable::GrantRingBonus
#include "Game/Track/TemplateParameters.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/GesturesHUD.h"
#include "Game/Framework/Names.h"
#include "Game/Track/TemplateGenerator.h"  // TemplateParameters
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackThemeStates.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

// ---- the tricks

namespace {
// The HUD's prompts, when the game has its HUD.
void ShowPrompt(int32_t code) {
    if (GesturesHUD::Instance != nullptr) GesturesHUD::Show(code);
}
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
    StopListeningForRebuild();
    EventBus::Unlisten<Events::TrickWindowClosed>(sr::Ref<System::Object>(this));
}

void SpringTrickState::Update() {
    windowTimer -= Time::get_deltaTime();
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

// ---- the targets

SpringTargetsState::SpringTargetsState(bool aborted, const sr::Ref<CharacterMotion>& motion)
    : AirborneMotionState(motion), aborted(aborted), targets(TargetList::New()) {
    rayCamera = GameObject::Find(sr::Str(ObjectNames::TargetsCameraObject));
    blockCamera = GameObject::FindWithTag(sr::Str(TargetsCameraTag));
    if (const sr::Ref<GameObject> host = GameObject::Find(sr::Str(ObjectNames::TrackHostObject)); host != nullptr)
        trackGenerator = host->GetComponent<TrackGenerator>();
}

void SpringTargetsState::Subscribe() {
    AirborneMotionState::Subscribe();
    EventBus::Listen<Events::SpawnSpringTargets>(sr::Ref<System::Object>(this));
}

int32_t SpringTargetsState::LayerBit(std::string_view layer) {
    // An unnamed layer masks nothing.
    const int32_t number = LayerMask::NameToLayer(sr::Str(layer));
    return number >= 0 && number < 32 ? int32_t(1u << number) : 0;
}

void SpringTargetsState::SetPendingSpawn(Vector3 position, Vector3 lookAt) {
    pendingSpawn = true;
    pendingPosition = position;
    pendingLookAt = lookAt;
}

void SpringTargetsState::SetTrackHidden(bool hidden) {
    if (trackGenerator != nullptr) trackGenerator->SetTrackHidden(hidden);
}

void SpringTargetsState::Enter() {
    targetMask = LayerBit(PieceSourceLayer);
    blockMask = LayerBit(TapBlockerLayer);
    targets->Clear();
    finished = rewarded = false;
    hitCount = 0;
    hideDelay = kHideDelay;
    spawned = false;
    CaptureFlatForward();
    EventBus::Send<Events::TargetsGameStarted>();
    SetTrackHidden(true);
    if (pendingSpawn) {
        pendingSpawn = false;
        Spawn(pendingPosition, pendingLookAt);
    }
    entered = true;
}

void SpringTargetsState::OnSpawnSpringTargets(float x, float y, float z, float lookX, float lookY, float lookZ) {
    if (!entered) return;
    pendingSpawn = false;
    Spawn(Vector3(x, y, z), Vector3(lookX, lookY, lookZ));
}

void SpringTargetsState::Spawn(Vector3 position, Vector3 lookAt) {
    targets->Clear();
    pool = SpringTargetPool::Get();
    if (pool != nullptr)
        targetPrefab = pool->GetPrefab(sr::Str(CharacterTokenTracker::IsCharacter9Unlocked()
                                                   ? SpringTargetPool::TargetPrefabNameAlt
                                                   : SpringTargetPool::TargetPrefabName));
    // Without targets to tap the game is over at once, with no hit: left
    // waiting for them, the hero would hang at the apex for good.
    if (pool == nullptr || targetPrefab == nullptr) {
        spawned = true;
        return;
    }
    root = GameObject::Create(sr::Str(TargetsRootName));
    const sr::Ref<Transform> frame = root->get_transform();
    frame->set_position(position);
    frame->LookAt(lookAt);
    for (int32_t i = 0; i < kTargets; ++i) {
        const sr::Ref<Transform> instance = pool->Spawn(targetPrefab);
        if (instance == nullptr) continue;
        Vector3 place;
        for (int32_t attempt = 0; attempt < 5; ++attempt) {
            const float radius = Random::Range(3.f, 4.f);
            const float angle = Random::Range(30.f, 150.f) * Mathf::Deg2Rad;
            const float height = Random::Range(-4.f, 4.5f);
            place = Vector3(radius * Mathf::Cos(angle), height, radius * Mathf::Sin(angle) + 3.f);
            bool apart = true;
            for (const sr::Ref<SpringTarget>& other : *targets)
                apart = apart && Vector3::Distance(place, other->get_transform()->get_localPosition()) >= 3.f;
            if (apart) break;
        }
        instance->set_parent(frame);
        instance->set_localScale(Vector3(1, 1, 1));
        instance->set_localRotation(Quaternion::get_identity());
        instance->set_localPosition(place);
        const sr::Ref<SpringTarget> target = instance->GetComponent<SpringTarget>();
        if (target == nullptr) continue;
        target->Launch(float(i) * 0.25f, 12.f);
        targets->Add(target);
    }
    spawned = true;
}

int32_t SpringTargetsState::HitCode(int32_t hitsBefore) {
    static constexpr int32_t kCodes[] = {2, 3, 1, 0};
    return kCodes[hitsBefore % 4];
}

void SpringTargetsState::Tap(Vector3 screenPoint) {
    RaycastHit hit;
    if (blockCamera != nullptr) {
        const sr::Ref<Camera> camera = blockCamera->GetComponent<Camera>();
        if (camera != nullptr && Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kRayLength, blockMask))
            return;
    }
    const sr::Ref<Camera> camera = rayCamera != nullptr ? rayCamera->GetComponent<Camera>() : nullptr;
    if (camera == nullptr || !Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kRayLength, targetMask))
        return;
    const sr::Ref<Collider> collider = hit.get_collider();
    const sr::Ref<SpringTarget> target = collider != nullptr ? collider->GetComponent<SpringTarget>() : nullptr;
    if (target == nullptr || !target->IsTappable()) return;
    target->Hit();
    EventBus::Send<Events::MotionStepReached>(HitCode(hitCount));
    ++hitCount;
}

void SpringTargetsState::Update() {
    // The game ends once; the miss is told then, not every frame after.
    if (spawned && !finished) {
        bool gone = true;
        for (const sr::Ref<SpringTarget>& target : *targets) gone = gone && target->IsGone();
        if (gone) {
            finished = true;
            if (hitCount == 0) EventBus::Send<Events::TrickGestureMissed>();
        }
    }
    if (hideDelay > 0) {
        hideDelay -= Time::get_deltaTime();
        if (hideDelay <= 0) SetTrackHidden(true);
    }
    if (Input::GetMouseButtonDown(0)) Tap(Input::get_mousePosition());
}

int32_t SpringTargetsState::Reward() {
    if (hitCount < 4) return 10;
    const float r = Random::Range(0.f, 1.f);
    return r < 0.2f ? 100 : r < 0.5f ? 50 : 20;
}

TransformPose SpringTargetsState::GetPose(CharacterMotionContext context) {
    if (finished) {
        if (!rewarded) {
            if (hitCount > 0 && CharacterTokenTracker::IsCharacter9Unlocked()) {
                UpgradeLevelTable::GrantRingBonus(Reward());
                EventBus::Send<Events::TargetsRewarded>();
            }
            rewarded = true;
        }
        if (aborted) {
            SetTrackHidden(false);
            EventBus::Send<Events::TargetsGameEnded>();
            LeaveForDescent(context.Machine);
        }
    }
    return context.Pose;
}

void SpringTargetsState::DespawnAll() {
    for (const sr::Ref<SpringTarget>& target : *targets) {
        if (target == nullptr) continue;
        target->get_transform()->set_parent(nullptr);
        if (pool != nullptr) pool->Despawn(target->get_transform());
    }
    targets->Clear();
    if (root != nullptr) OrvanEngine::Object::Destroy(root);
    root = nullptr;
}

void SpringTargetsState::Exit() {
    SetTrackHidden(false);
    DespawnAll();
    entered = false;
}

void SpringTargetsState::LeaveForDescent(const sr::Ref<CharacterMotionStateMachine>& machine) {
    DespawnAll();
    RequestOn(machine, Create<SpringDescentState>(SpringDescentState::kStart, motion));
}

// ---- the boss's aiming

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

void BossAimState::EndAiming() { RequestOn(HeroMachine(), Create<BossAimEndState>(motion)); }

BossAimEndState::BossAimEndState(const sr::Ref<CharacterMotion>& motion)
    : AirborneMotionState(motion), random(FlightRandom::Make()) {}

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
    EventBus::Send<Events::RebuildTrackAhead>(sr::New<TrackRebuildRequest>(distance, themeChange, theme, 0));
}

}  // namespace Game
