// The hero's trigger contacts: the daily challenges' tokens, hazards met on
// the track and the triggers over covered gaps.
#include "Game/Character/CharacterSplineTracker.h"

#include "Game/Character/CharacterAnimationControl.h"
#include "Game/Character/CharacterHandling.h"
#include "Game/Character/CharacterMotionStateMachine.h"
#include "Game/Character/PlayerCharacter.h"
#include "Game/Character/PlayerStats.h"
#include "Game/Character/RunStats.h"
#include "Game/Character/SpringLaunchStates.h"
#include "Game/Character/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial
#include "Game/Store/Daily/DailyChallengeToken.h"
#include "Game/Track/BoostPad.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/Spring.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

namespace {

bool IsFatal(HitResponseKind kind) { return kind == HitResponseKind::Fatal || kind == HitResponseKind::BossHit; }

// A defeatable enemy the hero meets in his ball form.
bool DefeatsEnemy(const sr::Ref<Enemy>& enemy) {
    const sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
    return enemy != nullptr && animation != nullptr && animation->get_IsBall() && enemy->get_IsTargetable();
}

}  // namespace

sr::Ref<CharacterSplineTracker::Arguments> CharacterSplineTracker::StrikeArguments(const sr::Ref<System::Object>& tracking,
                                                                                  bool flag) {
    auto args = Arguments::New(2);
    (*args)[0] = tracking;
    (*args)[1] = sr::Box(flag);
    return args;
}

void CharacterSplineTracker::SendEnemyContact(const sr::Ref<System::Object>& enemy, int32_t how) {
    auto args = Arguments::New(2);
    (*args)[0] = enemy;
    (*args)[1] = sr::Box(how);
    EventBus::SendWithArgs(sr::Str(EnemyContactEvent), args);
}

void CharacterSplineTracker::OnTriggerExit(sr::Ref<OrvanEngine::Collider> other) {
    if (other != nullptr && other->get_gameObject()->get_layer() == kGapCoverLayer) gapCovered = false;
}

void CharacterSplineTracker::HandleContact(const sr::Ref<OrvanEngine::Collider>& other) {
    if (!get_enabled() || !collisionsEnabled || other == nullptr) return;
    if (const sr::Ref<DailyChallengeToken> token = other->GetComponent<DailyChallengeToken>(); token != nullptr) {
        token->Collect();
        return;
    }
    if (const sr::Ref<Spring> spring = other->get_gameObject()->GetComponentInParent<Spring>(); spring != nullptr) {
        HitSpring(spring);
        return;
    }
    if (const sr::Ref<BoostPad> pad = other->GetComponent<BoostPad>(); pad != nullptr) {
        HitPad(pad);
        return;
    }
    if (const sr::Ref<ContactSpawnable> hazard = other->GetComponent<ContactSpawnable>(); hazard != nullptr) {
        auto* response = dynamic_cast<HitResponse*>(hazard->get_Resolver().get());
        if (controlMode != 0 || response == nullptr) return;
        const sr::Ref<System::Object> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
        HitBy(hazard, response->Resolve(state, RunStats::get_CounterH() > 0, graceTimer > 0, graceTimer));
        return;
    }
    if (other->get_transform()->get_parent() == nullptr) return;
    if (other->get_gameObject()->get_layer() == kGapCoverLayer) gapCovered = true;
}

void CharacterSplineTracker::HitBy(const sr::Ref<ContactSpawnable>& hazard, HitResponseKind kind) {
    if (hazard == nullptr) return;
    const sr::Ref<Enemy> enemy = hazard->GetComponent<Enemy>();
    const bool invincible = MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive();
    if (invincible && (IsFatal(kind) || kind == HitResponseKind::Stumble)) {
        // The hero recovers; the protection stays.
        ResetRun(false, false);
        return;
    }
    if ((IsFatal(kind) || kind == HitResponseKind::Stumble) && DefeatsEnemy(enemy)) kind = HitResponseKind::Defeat;
    const sr::Ref<System::Object> self(this);
    const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    switch (kind) {
        case HitResponseKind::Fatal: CrashInto(hazard, 0); break;
        case HitResponseKind::BossHit: CrashInto(hazard, 2); break;
        case HitResponseKind::Defeat: {
            hazard->SendMessage(sr::Str(ContactMessage), StrikeArguments(self, false),
                                OrvanEngine::SendMessageOptions::NoReceiverRequired);
            if (enemy != nullptr) SendEnemyContact(enemy, enemy->get_IgnoresSweep() ? 1 : 0);
            else if (invincible)
                EventBus::Send(InvulnerableContactEvent);
            break;
        }
        case HitResponseKind::Stumble:
            hazard->SendMessage(sr::Str(StumbledMessage), self, OrvanEngine::SendMessageOptions::NoReceiverRequired);
            if (enemy != nullptr) SendEnemyContact(enemy, 4);
            graceTimer = handling != nullptr ? handling->stumbleGraceTime : 0.f;
            EventBus::Send(HeroHitEvent);
            break;
        case HitResponseKind::PushLeft:
        case HitResponseKind::PushRight:
            if (state != nullptr && tracker != nullptr)
                stateMachine->Request(state->OnSideHit(tracker, path, kind == HitResponseKind::PushLeft ? 0 : 1,
                                                       get_gameObject(),
                                                       handling != nullptr ? handling->laneChangeTime : 1.f));
            break;
        default: break;
    }
}

void CharacterSplineTracker::HitSpring(const sr::Ref<Spring>& spring) {
    const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (controlMode != 0 || state == nullptr) return;
    spring->DisableCollider();
    AirborneMotionState::RequestOn(stateMachine, state->OnSpringHit(path, PlayerCharacter::get_Handling(), motion,
                                                                    spring->GetTVKind(), spring->GetTVReward(),
                                                                    spring->GetTVExtra()));
}

void CharacterSplineTracker::HitPad(const sr::Ref<BoostPad>& pad) {
    const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (controlMode != 0 || state == nullptr) return;
    pad->Release();
    stateMachine->Request(state->OnBoostPadHit(get_gameObject(), PlayerCharacter::get_Handling()));
}

void CharacterSplineTracker::ScanAhead() {
    if (generator == nullptr || generator->Triggers == nullptr || stateMachine == nullptr ||
        stateMachine->Peek() == nullptr)
        return;
    auto found = TrackTriggerList::TriggerList::New();
    generator->Triggers->CollectMatching(kScanKinds, found, trackDistance - 5.f, trackDistance + scanAheadDistance);
    const sr::Ref<System::Object> self(this);
    for (const sr::Ref<TrackTrigger>& trigger : *found) {
        const auto* record = dynamic_cast<const ObjectTrigger*>(trigger.get());
        const sr::Ref<OrvanEngine::GameObject> object = record != nullptr ? record->GetObject() : nullptr;
        if (object == nullptr || !object->get_activeInHierarchy()) continue;
        const sr::Ref<Enemy> enemy = object->GetComponent<Enemy>();
        if (enemy != nullptr && enemy->get_IgnoresSweep()) continue;
        if (MarkerEventState::get_IsActive()) PlayerStats::CountClearedObject(object);
        object->SendMessage(sr::Str(ContactMessage), StrikeArguments(self, true),
                            OrvanEngine::SendMessageOptions::NoReceiverRequired);
        if (enemy != nullptr) SendEnemyContact(enemy, 4);
    }
}

void CharacterSplineTracker::CrashInto(const sr::Ref<ContactSpawnable>& hazard, int32_t cause) {
    if (TrackTutorial::get_IsInPlay()) return;
    hazard->SendMessage(sr::Str(FatalContactMessage), sr::Ref<System::Object>(this),
                        OrvanEngine::SendMessageOptions::NoReceiverRequired);
    const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (state != nullptr)
        stateMachine->ForceRequest(state->OnFatalHit(PlayerCharacter::get_Handling(), tracker, cause, hazard));
}

}  // namespace Game
