#include "Game/Hero/TargetReboundState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterParticles.h"  // CharacterStateFlag
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/DropState.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/TargetLungeState.h"
#include "Game/Track/Spline.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

namespace {

void SetStateFlag(bool on) {
    if (const sr::Ref<CharacterStateFlag> flag = PlayerCharacter::get_StateFlag(); flag != nullptr) {
        if (on) flag->Set();
        else flag->Clear();
    }
}

}  // namespace

TargetReboundState::TargetReboundState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                       const sr::Ref<Component>& target)
    : HeroObject(hero), Motion(motion), Target(target), Targeting(Track::get_Instance()) {
    if (Targeting != nullptr) Targeting->EnableChain();
}

void TargetReboundState::Enter() {
    if (const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling(); handling != nullptr)
        Motion->SetCurve(handling->CreateJumpCurve());
    SetStateFlag(false);
}

sr::Ref<Transform> TargetReboundState::PathHolder(const sr::Ref<Component>& target) {
    if (target == nullptr) return nullptr;
    const sr::Ref<Transform> own = target->get_transform();
    return own->get_parent() != nullptr ? own->get_parent() : own;
}

void TargetReboundState::LandOnTargetsPath(const CharacterMotionContext& context) {
    if (Targeting != nullptr) Targeting->MarkTargetStruck(Target);
    const sr::Ref<Transform> holder = PathHolder(Target);
    const sr::Ref<Transform> stretch = holder != nullptr ? holder->get_parent() : nullptr;
    sr::Ref<Spline> best;
    SplineLocation nearest;
    if (stretch != nullptr) {
        for (const sr::Ref<Spline>& spline : *stretch->get_gameObject()->GetComponentsInChildren<Spline>()) {
            const SplineLocation at = spline->FindNearest(context.Pose.position);
            // The first is best until a later one is strictly nearer.
            if (best == nullptr || at.SqrDistance < nearest.SqrDistance) {
                best = spline;
                nearest = at;
            }
        }
    }
    const sr::Ref<SplineTracker> tracker = context.Tracker;
    if (tracker != nullptr) {
        tracker->set_Spline(best);
        tracker->Reset(0, tracker->get_Speed(), best != nullptr ? nearest.Distance : 0.f);
    }
    MotionStates::SendToHero(HeroObject, Names::LaneChanged, sr::Box<int32_t>(0));
}

TransformPose TargetReboundState::GetPose(CharacterMotionContext context) {
    if (FirstFrame) {
        FirstFrame = false;
        LandOnTargetsPath(context);
    }
    TransformPose lowered = context.Pose;
    lowered.position = lowered.position - Vector3(0, kHeightFactor * Motion->get_Value(), 0);
    TransformPose base;
    if (!MotionStates::RideCarrier(Carrier, context, base)) {
        context.Tracker->AdvanceBySpeed();
        base = context.Tracker->Smooth(lowered, false, 10.f, 5.f);
    }
    LastBasePosition = base.position;
    const bool landed = Motion->Advance(false);
    TransformPose pose = base;
    pose.position = base.position + Vector3(0, kHeightFactor * Motion->get_Value(), 0);
    if (Targeting != nullptr && Targeting->ChainAllowed && Targeting->HasChainTarget && Motion->arc != nullptr &&
        Motion->ArcProgress() >= 0.5f) {
        Targeting->ClearChainTarget();
        const sr::Ref<Component> chained =
            Targeting->FindNearestTarget(Vector2(Targeting->ChainTargetX, Targeting->ChainTargetY));
        if (chained != nullptr) {
            SetStateFlag(true);
            Track::NotifyTargeted(chained);
            context.Machine->Request(sr::New<TargetLungeState>(Motion, HeroObject, chained));
            return pose;
        }
    }
    if (landed) {
        if (Targeting != nullptr) {
            Targeting->DisableChain();
            if (!Targeting->GetKeepsTargeting()) Targeting->EndTargeting();
        }
        SetStateFlag(true);
        EventBus::Send<Events::ReboundLanded>();
        // Back on the ground: the jump attack's arc, and its chain of hits, end.
        EventBus::Send<Events::HeroLanded>();
        MotionStates::SendToHero(HeroObject, Names::RunResumeMessage);
        if (next) context.Machine->Request(next());
        else context.Machine->Pop();
    }
    return pose;
}

StateRef TargetReboundState::OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                          const sr::Ref<CharacterHandling>&, Vector2 point) {
    const sr::Ref<Component> target = Targeting != nullptr ? Targeting->FindNearestTarget(point) : nullptr;
    if (target == nullptr) return nullptr;
    SetStateFlag(true);
    Track::NotifyTargeted(target);
    return sr::New<TargetLungeState>(motion, hero, target);
}

StateRef TargetReboundState::OnSteerGesture(const sr::Ref<SplineTracker>& tracker,
                                            const sr::Ref<CharacterPathController>& path, int32_t direction,
                                            const ObjectRef& hero, float duration) {
    return MotionStates::AirLaneChange(next, Carrier, Motion, tracker, path, direction, hero, duration,
                                       LastBasePosition);
}

StateRef TargetReboundState::OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                                           const sr::Ref<CharacterHandling>&, float) {
    if (TrackTutorial::get_IsInPlay()) return nullptr;
    if (Targeting != nullptr) Targeting->EndTargeting();
    return sr::New<DropState>(motion, hero, Carrier, nullptr, motion->get_Value());
}

}  // namespace Game
