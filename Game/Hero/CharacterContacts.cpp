// The hero's trigger contacts: the capsules, daily challenges' tokens,
// second-currency pickups and content packs' tokens he collects, springs
// and pads, hazards met on the track and the triggers over covered gaps.
#include "Game/Hero/CharacterSplineTracker.h"

#include <string>

#include "Game/Hero/AttackState.h"

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Rings/PickupCollector.h"
#include "Game/Boosts/PickupStates.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Hero/AirborneMotionState.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial
#include "Game/Store/PromoRewards.h"
#include "Game/Daily/DailyChallengeToken.h"
#include "Game/Online/ContentPacks/PackToken.h"
#include "Game/Track/BoostPad.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/Spring.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

bool IsFatal(HitResponseKind kind) { return kind == HitResponseKind::Fatal || kind == HitResponseKind::BossHit; }

// A defeatable enemy the hero meets in his ball form.
// A targetable enemy the hero meets curled into his ball, or dropping onto
// it in his jump attack, is beaten instead of hurting him.
bool DefeatsEnemy(const sr::Ref<Enemy>& enemy, const sr::Ref<CharacterMotionState>& state) {
    if (enemy == nullptr || !enemy->get_IsTargetable()) return false;
    if (state != nullptr && state->GetClass() == sr::ClassOf<AttackState>()) return true;
    const sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
    return animation != nullptr && animation->get_IsBall();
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
    // One contact: the statistics and the hit chains hear it as a hit of its
    // kind, then the run's score as a contact. The chain has counted the hit
    // by then, so the score multiplies it by the chain it belongs to (the
    // first hit of a chain by 1).
    EventBus::Send<Events::EnemyHit>(enemy, how);
    EventBus::Send<Events::EnemyContact>(enemy, how);
}

void CharacterSplineTracker::OnTriggerExit(sr::Ref<OrvanEngine::Collider> other) {
    if (other != nullptr && other->get_gameObject()->get_layer() == kGapCoverLayer) gapCovered = false;
}

void CharacterSplineTracker::HandleContact(const sr::Ref<OrvanEngine::Collider>& other) {
    if (!get_enabled() || !collisionsEnabled || other == nullptr) return;
    // A pickup's collider goes off as it is collected: none is taken twice.
    if (const sr::Ref<PowerupItem> item = other->GetComponent<PowerupItem>(); item != nullptr) {
        if (other->get_enabled()) PickupCollector::Grant(item, random->Next() % 100);
        return;
    }
    if (const sr::Ref<DailyChallengeToken> token = other->GetComponent<DailyChallengeToken>(); token != nullptr) {
        token->Collect();
        return;
    }
    if (const sr::Ref<CurrencyPickup> pickup = other->GetComponent<CurrencyPickup>(); pickup != nullptr) {
        if (other->get_enabled()) pickup->Collect();
        return;
    }
    // A token hides and turns its collider off as it is collected.
    if (const sr::Ref<PackToken> token = other->GetComponent<PackToken>(); token != nullptr) {
        if (other->get_enabled()) token->Collect();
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
        if (controlMode == 0) ResolveHit(hazard);
        return;
    }
    if (other->get_transform()->get_parent() == nullptr) return;
    if (other->get_gameObject()->get_layer() == kGapCoverLayer) gapCovered = true;
}

void CharacterSplineTracker::ResolveHit(const sr::Ref<ContactSpawnable>& hazard) {
    auto* response = dynamic_cast<HitResponse*>(hazard->get_Resolver().get());
    if (response == nullptr) return;
    const sr::Ref<System::Object> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    HitBy(hazard, response->Resolve(state, RunStats::get_CounterH() > 0, graceTimer > 0, graceTimer));
}

void CharacterSplineTracker::HandleBlockContact(const sr::Ref<OrvanEngine::Collider>& other) {
    if (!get_enabled() || controlMode != 0 || other == nullptr || stateMachine == nullptr) return;
    if (!HeroStateClasses::Is(stateMachine->Peek(), HeroStateClasses::BlockContact)) return;
    const sr::Ref<ContactSpawnable> hazard = other->GetComponent<ContactSpawnable>();
    if (hazard != nullptr && hazard->GetClass() == sr::ClassOf<HazardBlock>()) ResolveHit(hazard);
}

void CharacterSplineTracker::CountPassedObjects(float distance) {
    if (generator == nullptr || generator->Triggers == nullptr || stateMachine == nullptr) return;
    const sr::Ref<CharacterMotionState> state = stateMachine->Peek();
    const bool passing = HeroStateClasses::Is(state, HeroStateClasses::HazardPass);
    const bool dodging = HeroStateClasses::Is(state, HeroStateClasses::LaneDodge);
    if (!passing && !dodging) return;
    auto found = TrackTriggerList::TriggerList::New();
    generator->Triggers->CollectMatching(kPassedKinds, found, trackDistance, distance);
    const int32_t lane = GetLane();
    bool blockCounted = false;
    for (const sr::Ref<TrackTrigger>& trigger : *found) {
        const auto* record = dynamic_cast<const ObjectTrigger*>(trigger.get());
        const sr::Ref<OrvanEngine::GameObject> object = record != nullptr ? record->GetObject() : nullptr;
        if (object == nullptr || !object->get_activeInHierarchy()) continue;
        const int32_t kind = trigger->GetKind();
        if (passing) {
            if (kind != 32 && kind != 64) continue;
            const sr::Ref<HazardBlock> block = object->GetComponent<HazardBlock>();
            if (!blockCounted && block != nullptr && block->Mode == HazardBlock::kCountedMode) {
                PlayerStats::AddToStat(kBlockPassStatA, 1);
                PlayerStats::AddToStat(kBlockPassStatB, 1);
                blockCounted = true;
            }
        } else if (kind == 1) {
            const sr::Ref<SpikedEnemy> spiked = object->GetComponent<SpikedEnemy>();
            if (spiked != nullptr && spiked->get_Lane() == lane) PlayerStats::AddToStat(kSpikedDodgeStat, 1);
        } else if (kind == 2) {
            const sr::Ref<SteppingEnemy> stepping = object->GetComponent<SteppingEnemy>();
            if (stepping != nullptr && stepping->get_Lane() == lane) {
                PlayerStats::AddToStat(kSteppingDodgeStatA, 1);
                PlayerStats::AddToStat(kSteppingDodgeStatB, 1);
            }
        } else if (kind == 32 && static_cast<int32_t>(trigger->GetValue()) == lane) {
            PlayerStats::CountPassedObject(object);
        }
    }
}

namespace {

const char* OutcomeName(HitResponseKind kind) {
    switch (kind) {
        case HitResponseKind::NoHit: return "none";
        case HitResponseKind::Fatal: return "fatal";
        case HitResponseKind::Defeat: return "defeat";
        case HitResponseKind::Stumble: return "stumble";
        case HitResponseKind::PushLeft: return "push left";
        case HitResponseKind::PushRight: return "push right";
        case HitResponseKind::BossHit: return "boss hit";
    }
    return "none";
}

// The run summary's line of a contact with an enemy: the frame, the
// enemy's class and lane, the hero's motion state, the rings he held and
// what came of it (an outcome of the contact, or the protection that took
// the hit).
void ReportEnemyContact(const sr::Ref<Enemy>& enemy, const sr::Ref<CharacterMotionState>& state,
                        const std::string& outcome) {
    if (enemy == nullptr || !OrvanEngine::RunSummary::get_isRecording()) return;
    OrvanEngine::RunSummary::Append(
        sr::Str(CharacterSplineTracker::EnemyContactsKey),
        sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " " + enemy->GetClass()->Name() +
                " lane " + std::to_string(enemy->get_Lane()) + " " +
                (state != nullptr ? std::string(state->GetClass()->Name()) : std::string("none")) + " rings " +
                std::to_string(RunStats::get_CounterH()) + " " + outcome));
}

}  // namespace

void CharacterSplineTracker::HitBy(const sr::Ref<ContactSpawnable>& hazard, HitResponseKind kind) {
    if (hazard == nullptr) return;
    const sr::Ref<Enemy> enemy = hazard->GetComponent<Enemy>();
    const sr::Ref<CharacterMotionState> before = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    const bool invincible = MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive();
    if (!invincible && !ShieldState::get_IsActive() && dynamic_cast<CountedHazard*>(hazard.get()) != nullptr) {
        PlayerStats::AddToStat(kCountedHitStatA, 1);
        PlayerStats::AddToStat(kCountedHitStatB, 1);
    }
    const bool harmful = IsFatal(kind) || kind == HitResponseKind::Stumble;
    if (invincible && harmful) {
        // The hero recovers; the protection stays.
        ReportEnemyContact(enemy, before, "protected");
        ResetRun(false, false);
        return;
    }
    const sr::Ref<CharacterMotionState> current = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (harmful && DefeatsEnemy(enemy, current)) {
        kind = HitResponseKind::Defeat;
    } else if (harmful && ShieldState::get_IsActive()) {
        // The shield takes the hit: the hero recovers with the way ahead
        // cleared, and the shield is gone.
        ReportEnemyContact(enemy, before, "shielded");
        ResetRun(false, true);
        TimedUpgradeStateB::Instance->Cancel();
        return;
    }
    ReportEnemyContact(enemy, before, OutcomeName(kind));
    const sr::Ref<System::Object> self(this);
    const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    switch (kind) {
        case HitResponseKind::Fatal: CrashInto(hazard, 0); break;
        case HitResponseKind::BossHit: CrashInto(hazard, 2); break;
        case HitResponseKind::Defeat: {
            hazard->SendMessage(sr::Str(ContactMessage), StrikeArguments(self, false),
                                OrvanEngine::SendMessageOptions::NoReceiverRequired);
            if (enemy != nullptr)
                SendEnemyContact(enemy, state != nullptr && state->GetClass() == sr::ClassOf<AttackState>() ? 2
                                        : enemy->get_IgnoresSweep()                                        ? 1
                                                                                                           : 0);
            else if (invincible)
                EventBus::Send<Events::InvulnerableContact>();
            break;
        }
        case HitResponseKind::Stumble:
            hazard->SendMessage(sr::Str(StumbledMessage), self, OrvanEngine::SendMessageOptions::NoReceiverRequired);
            if (state != nullptr) stateMachine->Request(state->OnStumble(get_gameObject(), handling));
            if (enemy != nullptr) SendEnemyContact(enemy, 4);
            graceTimer = handling != nullptr ? handling->stumbleGraceTime : 0.f;
            EventBus::Send<Events::HeroHit>();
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

sr::Ref<TrackPiece> CharacterSplineTracker::FindSafePiece() {
    const sr::Ref<Spline> spline = tracker != nullptr ? tracker->get_Spline() : nullptr;
    if (spline == nullptr) return nullptr;
    const int32_t lane = GetLane();
    for (sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(spline); piece != nullptr; piece = piece->Previous)
        if (!piece->IsOpenOnSide(lane)) return piece;
    return nullptr;
}

void CharacterSplineTracker::RespawnAtSafePiece() {
    overGap = gapAhead = false;
    const sr::Ref<TrackPiece> piece = FindSafePiece();
    const sr::Ref<Spline> spline = piece != nullptr ? piece->get_MiddleLane() : nullptr;
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    if (spline != nullptr) {
        const Vector3 at = model != nullptr ? model->get_position() : get_transform()->get_position();
        tracker->set_Spline(spline);
        if (motion != nullptr) motion->currentSpeed = 0;
        tracker->Reset(0, 0.f, spline->FindNearest(at).Distance);
        tracker->RequestSnap();
        tracker->RefreshPose();
        trackDistance = TrackComponentBase::GetTrackDistance(tracker);
        MoveBy(homePose.position - tracker->get_Pose().position);
    }
    if (const sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl(); animation != nullptr)
        animation->RestoreBody();
    if (const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayRestore();
    PromoRewards::Notify(kPromoNoticeDelay);
    EventBus::Send<Events::HeroRestored>();
}

bool CharacterSplineTracker::HasGapOpeningAhead(int32_t lane, const sr::Ref<TrackPiece>& from, float reach) {
    int32_t walked = 0;
    for (sr::Ref<TrackPiece> piece = from; piece != nullptr && walked < TrackPiece::kForwardWalkLimit;
         piece = piece->Next, ++walked) {
        if (piece->Next == nullptr || piece->Next->Next == nullptr) return false;
        if (piece->StartDistance - trackDistance > reach) return false;
        if (piece->IsOpenOnSide(lane) && piece->GetComponentInChildren<LeapingEnemy>() == nullptr) return true;
    }
    return false;
}

sr::Ref<TrackPiece> CharacterSplineTracker::FindSideTarget() {
    const sr::Ref<Spline> spline = get_CurrentSpline();
    if (spline == nullptr) return nullptr;
    const int32_t lane = GetLane();
    const sr::Ref<TrackPiece> here = TrackPiece::PieceOf(spline);
    if (here == nullptr) return nullptr;
    if (sideSearchMode && !TrackTutorial::get_IsInPlay()) {
        // Past the gap he is over, or past the next one ahead.
        int32_t walked = 0;
        const auto walkWhile = [&](sr::Ref<TrackPiece> piece, bool open) {
            while (piece != nullptr && piece->IsOpenOnSide(lane) == open) {
                if (++walked > TrackPiece::kForwardWalkLimit) return sr::Ref<TrackPiece>();
                piece = piece->Next;
            }
            return piece;
        };
        if (!here->IsOpenOnSide(lane)) {
            const sr::Ref<TrackPiece> gap = walkWhile(here, false);
            if (gap == nullptr) return here;
            const sr::Ref<TrackPiece> past = walkWhile(gap, true);
            return past != nullptr ? past : here;
        }
        return walkWhile(here, true);
    }
    int32_t walked = 0;
    for (sr::Ref<TrackPiece> piece = here; piece != nullptr && walked < TrackPiece::kForwardWalkLimit;
         piece = piece->Next, ++walked)
        if (!piece->IsOpenOnSide(lane) && !HasGapOpeningAhead(lane, piece, gapLookAhead)) return piece;
    return nullptr;
}

void CharacterSplineTracker::ReviveAtSideTarget(int32_t variant) {
    overGap = gapAhead = false;
    if (stateMachine != nullptr && stateMachine->get_HasStates()) stateMachine->Pop();
    const sr::Ref<TrackPiece> piece = FindSideTarget();
    const sr::Ref<Spline> spline = piece != nullptr ? piece->get_MiddleLane() : nullptr;
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    const Vector3 at = model != nullptr ? model->get_position() : get_transform()->get_position();
    if (spline != nullptr) {
        // The crash left the tracker sliding backwards: forward again, at
        // the speed it kept.
        tracker->set_Spline(spline);
        if (motion != nullptr) motion->currentSpeed = 0;
        tracker->Reset(0, tracker->get_Speed(), spline->FindNearest(at).Distance);
        tracker->RequestSnap();
        tracker->RefreshPose();
        trackDistance = TrackComponentBase::GetTrackDistance(tracker);
        MoveBy(at - tracker->get_Pose().position);
    }
    if (const sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
        animation != nullptr) {
        animation->RestoreBody();
        animation->PlayBoostEffect(variant != 0);
    }
    if (const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayRestore();
    const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance();
    if (tutorial == nullptr || !tutorial->Running) EventBus::Send<Events::HeroRespawnedInRun>();
    // The obstacle that ended the run still stands where the crash left
    // him: the way ahead is swept in every revive, not only the guided one.
    ScanAhead();
    PromoRewards::Notify(kPromoNoticeDelay);
    EventBus::Send<Events::HeroRestored>();
    EventBus::Send<Events::HeroRevived>();
}

void CharacterSplineTracker::CrashInto(const sr::Ref<ContactSpawnable>& hazard, int32_t cause) {
    if (TrackTutorial::get_IsInPlay()) {
        // No obstacle is lethal in a guided run: meeting one fails the
        // stage, which the tutorial counts, and the hero goes back by its
        // rewind (once, however long he touches it).
        const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
        if (state == nullptr || dynamic_cast<RewindState*>(state.get()) != nullptr) return;
        EventBus::Send<Events::HandlingEvent>();
        MotionStateUtil::EndRun(false, stateMachine);
        return;
    }
    hazard->SendMessage(sr::Str(FatalContactMessage), sr::Ref<System::Object>(this),
                        OrvanEngine::SendMessageOptions::NoReceiverRequired);
    const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (state != nullptr)
        stateMachine->ForceRequest(state->OnFatalHit(PlayerCharacter::get_Handling(), tracker, cause, hazard));
}

}  // namespace Game
