#include "Game/Hero/CharacterSplineTracker.h"

#include "Game/Hero/AttackState.h"

#include <bit>
#include <cstdint>
#include <string>

#include "Game/Cameras/CameraManager.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMenuAnimationsControl.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"  // PowerupGenerator
#include "Game/Framework/Names.h"
#include "Game/Store/PromoRewards.h"
#include "Game/Save/SaveData.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGeometry.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackPiece.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {
// The hero's layer and the layer of what he passes without touching.
constexpr int32_t kHeroLayer = 16;
constexpr int32_t kPassThroughLayer = 24;
constexpr float kStillFrame = 1e-8f;
}  // namespace

SplineTrackerState TrackLanePath::GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose, bool up) {
    const sr::Ref<CharacterSplineTracker> tracking = CharacterSplineTracker::runner;
    if (tracking == nullptr || tracking->get_Generator() == nullptr) return SplineTrackerState();
    return tracking->get_Generator()->GetAdjacentLane(spline, pose, up);
}

int32_t TrackLanePath::GetLaneIndex(const sr::Ref<Spline>& spline) {
    const sr::Ref<CharacterSplineTracker> tracking = CharacterSplineTracker::runner;
    if (tracking == nullptr || tracking->get_Generator() == nullptr) return 1;
    return tracking->get_Generator()->GetLaneIndex(spline);
}

sr::Ref<Spline> CharacterSplineTracker::get_CurrentSpline() {
    if (!get_enabled() || tracker == nullptr) return nullptr;
    return tracker->get_Spline();
}

float CharacterSplineTracker::get_TrackerSpeed() {
    if (!get_enabled() || tracker == nullptr) return 0;
    return tracker->get_Speed();
}

bool CharacterSplineTracker::get_IsTracking() const {
    return tracker != nullptr && tracker->get_Spline() != nullptr && tracker->get_Active();
}

bool CharacterSplineTracker::CanStartTimedEffect() {
    if (get_CurrentSpline() == nullptr) return false;
    sr::Ref<CharacterMotionState> top = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    return top == nullptr || top->AllowsTimedEffects();
}

void CharacterSplineTracker::ResetRun(bool consume, bool clearAhead) {
    sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
    if (animation != nullptr) animation->RestoreBody();
    if (consume) {
        if (animation != nullptr) animation->PlayBoostEffect(false);
        const int32_t character = CharacterSelection::get_CurrentCharacter();
        PowerupGenerator::ChangeCount(0, character, -1, false);
    }
    if (clearAhead) {
        ScanAhead();
        PromoRewards::Notify(kPromoNoticeDelay);
    }
    if (IsOverGap()) SnapToLaneSpline();
    if (const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayRestore();
    ++runResets;
    EventBus::Send<Events::CharacterRunReset>();
}

void CharacterSplineTracker::FinishRewind(bool facingForward) {
    if (facingForward && tracker != nullptr && tracker->get_Reversed()) tracker->Reverse();
    if (stateMachine != nullptr) stateMachine->Pop();
    // Back on the track: the rewind's special shot gives way to the run's.
    CameraManager::TellHeroLanded();
}

int32_t CharacterSplineTracker::GetLane() {
    if (generator == nullptr || tracker == nullptr || tracker->get_Spline() == nullptr) return 1;
    return generator->GetLaneIndex(tracker->get_Spline());
}

bool CharacterSplineTracker::HasTrackAhead(const sr::Ref<TrackPiece>& piece, float length) {
    float ahead = 0;
    for (sr::Ref<TrackPiece> at = piece; at != nullptr && ahead < length; at = at->Next) {
        const sr::Ref<Spline> middle = at->get_MiddleLane();
        if (middle == nullptr) break;
        ahead += middle->get_Length();
    }
    return ahead >= length;
}

void CharacterSplineTracker::Awake() {
    generator = OrvanEngine::Object::FindObjectOfType<TrackGenerator>();
    path = GetComponent<CharacterPathController>();
    zoneEffect = GetComponentInChildren<ZoneEffect>();
    runner = sr::Ref<CharacterSplineTracker>(this);
    RunnerTracking::source = [] {
        return runner != nullptr ? runner->get_RunnerTracker() : sr::Ref<SplineTracker>();
    };
    pendingTracker = sr::New<SplineTracker>();
    random = sr::New<System::Random>();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::TrackRebuilt>(self);
    EventBus::Listen<Events::HeroStateExited>(self);
    GatherTrack();
    graceTimer = 0;
}

void CharacterSplineTracker::Start() {
    BindScenery();
    overGap = gapAhead = false;
    RegroupFollowers();
    AttachToTrack();
}

void CharacterSplineTracker::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (motion != nullptr) EventBus::RemoveAllListeners(sr::Ref<System::Object>(motion));
    if (runner.get() == this) {
        runner = nullptr;
        RunnerTracking::source = nullptr;
    }
    PlayerCharacter::Clear();
}

void CharacterSplineTracker::OnRunStarted() {
    FlightRandom::ResetForRun();
    ResetTracking();
    ResetHomePose();
    RegroupFollowers();
    // The model comes back from out of sight to the run's start.
    if (const sr::Ref<CharacterMenuAnimationsControl> menu = PlayerCharacter::get_MenuAnimationsControl();
        menu != nullptr)
        menu->StartCoroutine(menu->ResetForRun());
    AttachToTrack();
}

void CharacterSplineTracker::UpdateSideSearchMode() {
    const sr::Ref<Track> track = Track::get_Instance();
    sideSearchMode = track != nullptr && track->get_ModeValue() > 0;
}

void CharacterSplineTracker::OnTrackRebuilt() {
    if (tracker == nullptr || generator == nullptr || TrackGenerator::GenerationPhase != TrackGenerator::kBuildingRebuild)
        return;
    const sr::Ref<Spline> start = generator->GetStartSpline();
    if (start == nullptr) return;
    tracker->set_Spline(start);
    tracker->Reset(0, tracker->get_Speed(), 0);
    tracker->RefreshPose();
}

float CharacterSplineTracker::get_HeightAboveTrack() {
    if (tracker == nullptr) return 0.f;
    return get_transform()->get_position().y - tracker->get_Pose().position.y;
}

void CharacterSplineTracker::ResetTracking() {
    if (PlayerCharacter::get_Handling() == nullptr) PlayerCharacter::FindCharacter();
    tracker = nullptr;
    pendingTracker = sr::New<SplineTracker>();
    trackDistance = maxTrackDistance = hoverDistance = 0;
    inZone = overGap = gapAhead = gapCovered = false;
    heroZone = -1;
    OrvanEngine::Physics::IgnoreLayerCollision(kHeroLayer, kPassThroughLayer, true);
    distanceRun = 0;
    if (stateMachine != nullptr) stateMachine->Clear();
    stateMachine = sr::New<CharacterMotionStateMachine>(sr::Ref<CharacterMotionState>(sr::New<RunState>()));
    // The last run's motion model hears the hero's events until it is let
    // go: the bus would keep it, and one more of them each run.
    if (motion != nullptr) EventBus::RemoveAllListeners(sr::Ref<System::Object>(motion));
    motion = sr::New<CharacterMotion>();
    GatherTrack();
    SampleCamera();
    graceTimer = 0;
    isReady = true;
}

void CharacterSplineTracker::ResetTracking(int32_t mode) {
    ResetTracking();
    if (mode != 2) return;
    get_transform()->set_position(Vector3::get_zero());
    get_transform()->set_rotation(OrvanEngine::Quaternion::get_identity());
}

void CharacterSplineTracker::ResetHomePose() {
    get_transform()->set_position(Vector3::get_zero());
    homePose = MakePose(get_transform()->get_position(), get_transform()->get_rotation());
    snapRotation = false;
    snapRotationTimer = -1.f;
    trackingEnabled = true;
}

void CharacterSplineTracker::AttachToTrack() { StartCoroutine(AttachRoutine()); }

namespace {

// Counts a routine as under way for as long as its frame lives.
struct UnderWay {
    explicit UnderWay(int32_t& count) : count(count) { ++count; }
    ~UnderWay() { --count; }
    int32_t& count;
};

}  // namespace

sr::Coro CharacterSplineTracker::RunIn() {
    for (int32_t waited = 0; tracker == nullptr && attachesUnderWay > 0 && waited < kRunInFrames; ++waited)
        co_yield nullptr;
}

// The attach asked for last is the one that attaches: an earlier one still
// waiting gives way to it and ends without attaching. The first run asks
// twice within one frame (the run's reset, then the start of the tracking
// its state switches on), and two attaches there would tell the start
// spline twice that he arrived and leave whoever took the first tracker
// with one the run no longer moves.
sr::Coro CharacterSplineTracker::AttachRoutine() {
    const UnderWay underWay(attachesUnderWay);
    const int32_t ticket = ++attachesStarted;
    co_yield nullptr;
    int32_t waited = 0;
    for (;;) {
        if (ticket != attachesStarted) co_return;
        if (generator == nullptr) generator = OrvanEngine::Object::FindObjectOfType<TrackGenerator>();
        const sr::Ref<Spline> start = generator != nullptr ? generator->GetStartSpline() : nullptr;
        if (start != nullptr && HasTrackAhead(TrackPiece::PieceOf(start), kReadyLength)) {
            Attach(start);
            co_return;
        }
        if (++waited == kAttachWarnFrames)
            OrvanEngine::Debug::LogWarning(sr::Str("CharacterSplineTracker: no track to attach to after " +
                                                   std::to_string(kAttachWarnFrames) + " frames"));
        co_yield nullptr;
    }
}

void CharacterSplineTracker::Attach(const sr::Ref<Spline>& start) {
    tracker = pendingTracker != nullptr ? pendingTracker : sr::New<SplineTracker>();
    pendingTracker = nullptr;
    tracker->set_EndMode(SplineEndMode::Stop);
    tracker->set_Spline(start);
    // The hero's tracker tells the splines he arrives on and leaves, so the
    // pieces hear him (a piece with camera markers begins its set-piece shot).
    tracker->set_NotifySplines(true);
    start->RaiseEntered();
    tracker->Reset(0, 0, 0);
    tracker->Activate();
    tracker->add_EndReached(
        SplineTracker::SplineTrackerHandler::FromMethod(sr::Ref<TrackComponentBase>(generator),
                                                        &TrackComponentBase::SwitchSpline));
    tracker->RefreshPose();
    const Vector3 startPosition = tracker->get_Pose().position;
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    Vector3 offset = (model != nullptr ? model->get_position() : get_transform()->get_position()) - startPosition;
    offset.y = 0;
    MoveBy(offset);
    ShiftCamera(Vector3::get_zero() - offset);
}

void CharacterSplineTracker::UpdateAudioRegion(const sr::Ref<TrackPiece>& piece) {
    const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl();
    if (piece != nullptr && audio != nullptr) audio->SetRegion(piece->get_TemplateIndex() != 0 ? 1 : 0);
}

void CharacterSplineTracker::UpdateZone(const sr::Ref<TrackPiece>& piece) {
    if (get_CurrentSpline() == nullptr || piece == nullptr) return;
    // The track's zone under the hero: told once at the run's first piece
    // and again whenever he runs onto a piece of another zone.
    if (piece->ZoneIndex >= 0 && piece->ZoneIndex != heroZone) {
        heroZone = piece->ZoneIndex;
        TrackZones::heroPieceZone = heroZone;
        EventBus::Send<Events::ZoneChanged>(heroZone);
    }
    const bool inside = TrackDatabase::IsKind14To16(piece->get_Kind());
    if (inZone && !inside) {
        inZone = false;
        get_gameObject()->SendMessage(sr::Str(ZoneExitMessage), OrvanEngine::SendMessageOptions::RequireReceiver);
    } else if (!inZone && inside) {
        inZone = true;
        zoneKind = static_cast<int32_t>(piece->get_Kind());
        get_gameObject()->SendMessage(sr::Str(ZoneEnterMessage), OrvanEngine::SendMessageOptions::RequireReceiver);
    }
}

void CharacterSplineTracker::OnZoneEnter() {
    if (const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
        state != nullptr)
        stateMachine->ForceRequest(state->OnZoneEnter());
    PlayerStats::CountZone(zoneKind);
    if (zoneEffect != nullptr) zoneEffect->SetChildrenActive(true);
    snapRotation = true;
    snapRotationTimer = -1.f;
}

void CharacterSplineTracker::OnZoneExit() {
    if (const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
        state != nullptr)
        state->OnZoneExit(stateMachine);
    if (zoneEffect != nullptr) zoneEffect->SetChildrenActive(false);
    snapRotationTimer = kZoneExitSnapTime;
}

void CharacterSplineTracker::UpdateGapFlags(const sr::Ref<TrackPiece>& piece) {
    overGap = gapAhead = false;
    sideOpeningDistance = kNoGap;
    if (get_CurrentSpline() == nullptr || piece == nullptr) return;
    const int32_t lane = GetLane();
    // The last deck of a pass (its placement flag set) carries the hero to
    // its end; what happens there is the spline end's, never a fall.
    if (piece->IsOpenOnSide(lane) && !gapCovered && !piece->PlacementFlag)
        overGap = true;
    else if (piece->IsNearOpenSide(lane))
        gapAhead = true;
    sideOpeningDistance = piece->DistanceToOpenSide(lane, trackDistance);
}

bool CharacterSplineTracker::IsOverGap() {
    const sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(get_CurrentSpline());
    return piece != nullptr && piece->IsOpenOnSide(GetLane());
}

void CharacterSplineTracker::SnapToLaneSpline() {
    const sr::Ref<Spline> current = get_CurrentSpline();
    sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(current);
    const int32_t lane = GetLane();
    for (int32_t walked = 0; piece != nullptr && piece->IsOpenOnSide(lane) && walked < TrackPiece::kForwardWalkLimit;
         ++walked)
        piece = piece->Next;
    const sr::Ref<Spline> laneSpline = piece != nullptr && !piece->IsOpenOnSide(lane) ? piece->GetLane(lane) : nullptr;
    const sr::Ref<OrvanEngine::Transform> parent =
        laneSpline != nullptr ? laneSpline->get_transform()->get_parent() : sr::Ref<OrvanEngine::Transform>();
    overGap = gapAhead = false;
    if (current == nullptr || parent == nullptr) return;
    sr::Ref<Spline> kept;
    float keptAt = 0, best = 100000000.f;
    for (const sr::Ref<Spline>& candidate : *parent->GetComponentsInChildren<Spline>()) {
        const SplineLocation nearest = candidate->FindNearest(Vector3::get_zero());
        if (nearest.SqrDistance < best) {
            best = nearest.SqrDistance;
            kept = candidate;
            keptAt = nearest.Distance;
        }
    }
    if (kept == nullptr) return;
    tracker->set_Spline(kept);
    tracker->Reset(0, tracker->get_Speed(), keptAt);
    get_gameObject()->SendMessage(sr::Str(LaneChangedMessage), sr::Box(SwipeSide::Left),
                                  OrvanEngine::SendMessageOptions::NoReceiverRequired);
    tracker->RequestSnap();
}

void CharacterSplineTracker::MoveBy(Vector3 delta) {
    const sr::Ref<OrvanEngine::Transform> own = get_transform();
    // A step of +0 on every axis leaves a hero without a parent where he is
    // (p - +0 is p, -0 included), so only the change notices would go out.
    // Under a parent the position goes through the parent's inverse and
    // comes back rounded, so a zero step is still set there.
    const bool still = std::bit_cast<uint32_t>(delta.x) == 0 && std::bit_cast<uint32_t>(delta.y) == 0 &&
                       std::bit_cast<uint32_t>(delta.z) == 0;
    if (!still || own->get_parent() != nullptr) own->set_position(own->get_position() - delta);
    FollowCamera();
    if (followerTransform == nullptr) followerTransform = FindFollowerHolder();
    if (followerTransform != nullptr) {
        const Vector3 at = own->get_position();
        followerTransform->set_position(Vector3(at.x, 0, at.z));
    }
}

void CharacterSplineTracker::CountEncounterRun(float dt) {
    if (const sr::Ref<CharacterMotionState> held = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
        held != nullptr)
        hoverDistance += held->HoverSpeed() * dt;
    if (const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance(); tutorial != nullptr)
        tutorial->UpdateDistance(get_EncounterDistance());
}

float CharacterSplineTracker::get_EncounterSpeed() const {
    const sr::Ref<CharacterMotionState> state = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (state != nullptr && state->HoverSpeed() > 0) return state->HoverSpeed();
    return tracker != nullptr ? tracker->get_Speed() : 0.f;
}

bool CharacterSplineTracker::CanCommand(int32_t input) {
    if (!get_enabled() || stateMachine == nullptr || stateMachine->Peek() == nullptr) return false;
    const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance();
    return tutorial == nullptr || !tutorial->get_IsActive() || tutorial->IsInputAllowed(input);
}

void CharacterSplineTracker::OnLaneSwipe(sr::Ref<System::Object> side) {
    if (!CanCommand(0) || tracker == nullptr) return;
    int32_t direction = static_cast<int32_t>(sr::Unbox<SwipeSide>(side));
    // A tutorial step may turn the hero's steering around.
    if (const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance();
        tutorial != nullptr && tutorial->get_IsActive() && tutorial->CurrentTrackerFlag())
        direction = direction == 0 ? 1 : 0;
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float duration = handling != nullptr ? handling->laneChangeTime : 1.f;
    stateMachine->Request(stateMachine->Peek()->OnSteerGesture(tracker, path, direction, get_gameObject(), duration));
}

void CharacterSplineTracker::OnSwipeUp() {
    if (!CanCommand(1)) return;
    const sr::Ref<CharacterMotionState> next =
        stateMachine->Peek()->OnJumpGesture(motion, get_gameObject(), PlayerCharacter::get_Handling(), 0.f);
    if (next == nullptr) return;
    stateMachine->Request(next);
    PlayerStats::AddToStat(kUpMoveStat, 1);
    if (GetLane() == 1) PlayerStats::AddToStat(kMiddleLaneMoveStat, 1);
}

void CharacterSplineTracker::OnSwipeDown() {
    if (!CanCommand(2)) return;
    const sr::Ref<CharacterMotionState> next =
        stateMachine->Peek()->OnRollGesture(get_gameObject(), motion, PlayerCharacter::get_Handling());
    stateMachine->Request(next);
    if (next == nullptr || next->GetClass() != sr::ClassOf<AttackState>()) return;
    // A jump attack from the middle lane counts as a middle-lane move.
    if (tracker != nullptr && tracker->get_IsTracking() && GetLane() == 1) PlayerStats::AddToStat(kMiddleLaneMoveStat, 1);
    if (OrvanEngine::RunSummary::get_isRecording())
        OrvanEngine::RunSummary::Append(sr::Str(JumpAttacksKey),
                                        sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) +
                                                " lane " + std::to_string(GetLane()) + " middle-lane moves " +
                                                std::to_string(PlayerStats::GetStat(kMiddleLaneMoveStat))));
}

void CharacterSplineTracker::OnTap(sr::Ref<System::Object> point) {
    if (!CanCommand(4) || point == nullptr) return;
    const auto& xy = static_cast<sr::Array<float>&>(*point);
    stateMachine->Request(stateMachine->Peek()->OnTapGesture(motion, get_gameObject(), PlayerCharacter::get_Handling(),
                                                             OrvanEngine::Vector2(xy[0], xy[1])));
}

void CharacterSplineTracker::ReacquireSpline() {
    if (tracker == nullptr || tracker->get_IsTracking() || generator == nullptr) return;
    const sr::Ref<CharacterMotionState> current = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (current == nullptr || !current->AllowsSplineSwitch()) return;
    const Vector3 position = get_transform()->get_position();
    const sr::Ref<Spline> nearest = generator->FindSplineWithin(position, kReattachReach);
    if (nearest == nullptr || nearest.get() == tracker->get_Spline().get()) return;
    tracker->PlaceAtNearest(nearest, 0, position, tracker->get_Speed());
}

SplineEndCheck CharacterSplineTracker::CheckSplineEnd() {
    SplineEndCheck check;
    check.endKind = tracker->get_Spline() != nullptr ? tracker->GetExitMarker() : 0;
    const sr::Ref<CharacterMotionState> current = stateMachine != nullptr ? stateMachine->Peek() : nullptr;
    if (tracker->get_IsTracking() || (current != nullptr && current->AllowsSplineSwitch()))
        check.triggered = false;
    else
        check.triggered = check.endKind == 0 || check.endKind == 1;
    return check;
}

void CharacterSplineTracker::HandleSplineEnd(int32_t) {
    const sr::Ref<CharacterMotionState> current = stateMachine->Peek();
    if (current != nullptr)
        stateMachine->ForceRequest(current->OnFatalHit(PlayerCharacter::get_Handling(), tracker, 0, nullptr));
}

// The hero has run to the end of a pass's last deck on foot, no spring
// having taken him on: a guided run goes back by the tutorial's own failure
// path, on the middle lane, where its stages begin and its spring stands;
// any other run ends there as at a crash. Never a fall.
void CharacterSplineTracker::EndPassOnFoot() {
    const sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(tracker->get_Spline());
    const sr::Ref<CharacterMotionState> current = stateMachine->Peek();
    if (piece == nullptr || !piece->PlacementFlag || piece->Next != nullptr || current == nullptr ||
        !current->AllowsSplineSwitch())
        return;
    if (!TrackTutorial::get_IsInPlay()) {
        stateMachine->ForceRequest(current->OnFatalHit(PlayerCharacter::get_Handling(), tracker, 0, nullptr));
        return;
    }
    if (const sr::Ref<Spline> middle = piece->get_MiddleLane();
        middle != nullptr && middle.get() != tracker->get_Spline().get())
        tracker->PlaceAtNearest(middle, get_transform()->get_position(), tracker->get_Speed());
    tracker->Activate();
    MotionStateUtil::EndRun(false, stateMachine);
}

void CharacterSplineTracker::ReportProgress(float step, float distance) {
    TrackingSample sample;
    sample.time = step;
    sample.previous = trackDistance;
    sample.current = distance;
    sample.value = GetLane();
    PlayerCharacter::RaiseNotifier(sample);
}

void CharacterSplineTracker::Update() {
    if (!trackingEnabled || !isReady) return;
    RegisterNewTrackObjects();
    const float dt = OrvanEngine::Time::get_deltaTime();
    motion->UpdateRamp();
    const bool stateActive = tracker != nullptr;
    // Where the tracker stood before this frame's move: only a frame that
    // moves it runs any distance (see below).
    const Spline* splineBefore = tracker != nullptr ? tracker->get_Spline().get() : nullptr;
    const float distanceBefore = tracker != nullptr ? tracker->get_Distance() : 0.f;
    if (stateActive) stateMachine->Update();
    if (snapRotation && snapRotationTimer > 0) {
        snapRotationTimer -= OrvanEngine::Time::get_unscaledDeltaTime();
        if (snapRotationTimer <= 0) {
            snapRotation = false;
            snapRotationTimer = -1.f;
        }
    }
    if (tracker != nullptr) tracker->set_SnapRotation(snapRotation);
    const sr::Ref<OrvanEngine::Transform> own = get_transform();
    const TransformPose current = MakePose(own->get_position(), own->get_rotation());
    const sr::Ref<CharacterMotionState> state = stateMachine->Peek();
    TransformPose pose = current;
    if (stateActive && state != nullptr) {
        CharacterMotionContext context;
        context.Tracker = tracker;
        context.Machine = stateMachine;
        context.Pose = current;
        context.Motion = motion;
        context.PathController = path;
        context.FallWhenDone = CanTurnOverGap();
        pose = state->GetPose(context);
    }
    motion->UpdateSpeed();
    if (tracker != nullptr) {
        float speed = motion->CurrentSpeed();
        const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        if (tracker->get_Reversed() && tracker->get_KeepFacing() && handling != nullptr)
            speed *= handling->reverseRunSpeedFactor;
        tracker->set_Speed(speed);
    }
    if (stateActive && state != nullptr && !state->HoldsTransform()) {
        const Vector3 delta = own->get_position() - pose.position;
        MoveBy(delta);
        own->set_rotation(pose.rotation);
        if (dt > kStillFrame) velocity = (Vector3::get_zero() - delta) / dt;
    }
    if (tracker == nullptr) return;
    tracker->RefreshPose();
    ReacquireSpline();
    if (const SplineEndCheck check = CheckSplineEnd(); check.triggered)
        HandleSplineEnd(check.endKind);
    else if (!tracker->get_IsTracking())
        EndPassOnFoot();
    const float step = tracker->get_LastStep();
    const float distance = TrackComponentBase::GetTrackDistance(tracker);
    // A hero held in a spring's flight does not move his tracker, but the
    // rebuild ahead may hand the piece under it, pooled, to the new track
    // far ahead: that reading is no ground run, and taking it as the
    // furthest point would leave the track up to there unscored.
    const bool moved = tracker->get_Spline().get() != splineBefore || tracker->get_Distance() != distanceBefore;
    if (moved && distance > maxTrackDistance) {
        distanceRun += step;
        maxTrackDistance = distance;
    }
    if (TrackPiece::PieceOf(tracker->get_Spline()) != nullptr) ReportProgress(step, distance);
    CountPassedObjects(distance);
    trackDistance = distance;
    const sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(tracker->get_Spline());
    UpdateZone(piece);
    UpdateGapFlags(piece);
    UpdateAudioRegion(piece);
    if (generator != nullptr) generator->RefreshDistanceMark(trackDistance);
    TrackTutorial::ReportDistance(trackDistance);
    CountEncounterRun(dt);
    if (graceTimer > 0) graceTimer = std::max(0.f, graceTimer - dt);
}

}  // namespace Game
