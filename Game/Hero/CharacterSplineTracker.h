#pragma once
// The hero's link to the track: it owns the hero's tracker on the track's
// splines, his motion state machine and his motion model. Each frame of a
// run it advances the speed, asks the current state for the hero's pose,
// applies it, measures the distance run (only over track not counted yet)
// and reports the progress. It attaches the hero to the start of a newly
// laid track once the start piece has enough track ahead, and answers the
// input controller's commands by handing them to the current state. Its
// trigger contacts decide what a hazard does to the hero: the hazard's
// response, asked with the current state, gives a crash, a stumble, a push
// to a side or a pass.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Game/Hero/CharacterServices.h"
#include "Game/Enemies/Enemy.h"  // HitResponseKind
#include "Game/Framework/GameFlowManager.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/Spline.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class BoostPad;
class CharacterMotion;
class MainCamera;
class ContactSpawnable;
class Spring;
class CharacterMotionStateMachine;
class TrackGenerator;
class TrackPiece;
class TrackSectionSettings;
class ZoneEffect;

// What the hero's progress notification carries.
struct TrackProgress {
    SR_STRUCT(TrackProgress);

public:
    SR_FIELD(float, step) = 0;
    SR_FIELD(float, previousDistance) = 0;
    SR_FIELD(float, distance) = 0;
    SR_FIELD(int32_t, lane) = 1;
};

struct SplineEndCheck {
    SR_STRUCT(SplineEndCheck);

public:
    SR_FIELD(bool, triggered) = false;
    SR_FIELD(int32_t, endKind) = 0;
};

// The lanes of the scene's track as the hero's states ask for them.
class TrackLanePath : public CharacterPathController {
    SR_CLASS(TrackLanePath, CharacterPathController);

public:
    SplineTrackerState GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose, bool up) override;
    int32_t GetLaneIndex(const sr::Ref<Spline>& spline) override;
};

class CharacterSplineTracker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterSplineTracker, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kReadyLength = 50.f;
    // Frames the attach waits before it warns once that no track came.
    static constexpr int32_t kAttachWarnFrames = 300;
    // Frames the run-in waits at most for an attach under way to end.
    static constexpr int32_t kRunInFrames = 120;
    static constexpr float kReattachReach = 3.f;
    // The layer of the triggers over covered gaps.
    static constexpr int32_t kGapCoverLayer = 25;
    // Messages to the hazard a contact resolves against: a pass (the hero's
    // tracking and whether the pass clears it, the obstacles' own strike
    // message), a lethal contact and a stumble (the hero's tracking).
    static constexpr std::string_view ContactMessage = "OnStruck";
    static constexpr std::string_view FatalContactMessage = "OnHeroFatalContact";
    static constexpr std::string_view StumbledMessage = "OnHeroStumbled";
    // The player statistics an up swipe counts: each that starts a move,
    // and those in the middle lane.
    static constexpr int32_t kUpMoveStat = 28;
    static constexpr int32_t kMiddleLaneMoveStat = 29;
    // The run summary's line of each jump attack: its frame, lane and the
    // middle-lane moves counted so far.
    static constexpr std::string_view JumpAttacksKey = "hero jump attacks";
    // The run summary's line of each contact with an enemy: "frame=F CLASS
    // lane L STATE rings R OUTCOME" (none, fatal, defeat, stumble, or the
    // protection that took the hit: protected, shielded).
    static constexpr std::string_view EnemyContactsKey = "hero enemy contacts";
    // The kinds of the track's objects a clearing ahead sweeps away.
    static constexpr int32_t kScanKinds = 763;
    // The player statistics of the hero's passes: hits of a counted hazard
    // (two figures), a hazard block passed (two figures), a stepping enemy
    // (two figures) and a spiked enemy dodged on his lane.
    static constexpr int32_t kCountedHitStatA = 26, kCountedHitStatB = 27;
    static constexpr int32_t kBlockPassStatA = 30, kBlockPassStatB = 31;
    static constexpr int32_t kSteppingDodgeStatA = 100, kSteppingDodgeStatB = 101, kSpikedDodgeStat = 102;
    // The kinds of the track's objects whose passing counts: spiked and
    // stepping enemies (1, 2) and hazard blocks and other objects (32, 64).
    static constexpr int32_t kPassedKinds = 1 | 2 | 32 | 64;
    // The promotion's notice after a respawn, a revive or a recovery that
    // clears the way ahead, in seconds.
    static constexpr float kPromoNoticeDelay = 0.2f;
    // The distance to the next gap in the hero's lane when none is ahead.
    static constexpr float kNoGap = 1000000.f;
    // Messages to the hero's own object as he enters and leaves a zone.
    static constexpr std::string_view ZoneEnterMessage = "OnZoneEnter";
    // Sent to the hero's object (no receiver needed) when his tracker is
    // snapped onto another lane's spline.
    static constexpr std::string_view LaneChangedMessage = "OnLaneChanged";
    static constexpr std::string_view ZoneExitMessage = "OnZoneExit";
    // How long the rotation keeps snapping after a zone is left.
    static constexpr float kZoneExitSnapTime = 1.f;

    SR_NONSERIALIZED_FIELD(bool, snapRotation) = false;
    SR_NONSERIALIZED_FIELD(float, snapRotationTimer) = -1.f;
    SR_NONSERIALIZED_FIELD(bool, collisionsEnabled) = true;
    SR_NONSERIALIZED_FIELD(bool, isReady) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackGenerator>, generator);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterPathController>, path);
    SR_NONSERIALIZED_FIELD(int32_t, controlMode) = 0;
    // A special mode hides the hero's camera marker (not in control mode 1).
    SR_NONSERIALIZED_FIELD(bool, specialMode) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    // The tracker the next attach takes: the track's generator follows it
    // while the hero waits for a track.
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, pendingTracker);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotionStateMachine>, stateMachine);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, motion);
    SR_NONSERIALIZED_FIELD(float, distanceRun) = 0;
    SR_NONSERIALIZED_FIELD(TransformPose, homePose);
    SR_NONSERIALIZED_FIELD(bool, overGap) = false;
    SR_NONSERIALIZED_FIELD(bool, gapAhead) = false;
    SR_NONSERIALIZED_FIELD(bool, gapCovered) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, velocity);
    SR_NONSERIALIZED_FIELD(float, graceTimer) = 0;
    // Draws a random capsule's power.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);
    SR_NONSERIALIZED_FIELD(float, scanAheadDistance) = 50.f;
    // How far ahead an opening in the hero's lane still rules a piece out
    // as the place a revive puts him; the other search walks over a gap.
    SR_NONSERIALIZED_FIELD(float, gapLookAhead) = 90.f;
    SR_NONSERIALIZED_FIELD(bool, sideSearchMode) = false;
    // The option a settings toggle sets on the hero (MenuActions.SetTrackerOption).
    SR_NONSERIALIZED_FIELD(bool, menuOption) = false;
    SR_NONSERIALIZED_FIELD(float, maxTrackDistance) = 0;
    SR_NONSERIALIZED_FIELD(float, trackDistance) = 0;
    // What he counted as run while held in the air at a hover speed.
    SR_NONSERIALIZED_FIELD(float, hoverDistance) = 0;
    // The attach routines started; only the last one started attaches.
    SR_NONSERIALIZED_FIELD(int32_t, attachesStarted) = 0;
    // The attach routines started and not yet over (attached, stopped or
    // destroyed).
    SR_NONSERIALIZED_FIELD(int32_t, attachesUnderWay) = 0;
    // What the motion states read of a hero held in place.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, continuationPiece);
    SR_NONSERIALIZED_FIELD(bool, hasSupport) = false;
    SR_NONSERIALIZED_FIELD(bool, holdFlag) = false;
    SR_NONSERIALIZED_FIELD(float, blinkTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, heldSegmentHeight) = 0;
    // What the timed powers and lock-on read: whether the hero is on a held
    // segment, and the track distance to the next side opening (far while
    // the track tells none).
    SR_NONSERIALIZED_FIELD(bool, activeSegment) = false;
    SR_NONSERIALIZED_FIELD(float, sideOpeningDistance) = kNoGap;
    // Whether the hero is on a zone piece (kinds 14 to 16).
    SR_NONSERIALIZED_FIELD(bool, inZone) = false;
    // The kind of the zone piece he entered last.
    SR_NONSERIALIZED_FIELD(int32_t, zoneKind) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, heroZone) = -1;  // the track's zone told last; -1 none this run
    // The effect among the hero's children that shows on a zone piece.
    SR_NONSERIALIZED_FIELD(sr::Ref<ZoneEffect>, zoneEffect);
    SR_NONSERIALIZED_FIELD(int32_t, runResets) = 0;
    // The scenery on either side of the section's scenery line, and the
    // main camera's place when last sampled.
    SR_NONSERIALIZED_FIELD(sr::Ref<MainCamera>, mainCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, cameraTransform);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastCameraPosition);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, beyondSceneryByName);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, beforeSceneryByName);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, beyondSceneryByTag);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, beforeSceneryByTag);
    SR_NONSERIALIZED_FIELD(int32_t, scenerySwitches) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, reseats) = 0;
    // The follower holder as MoveBy finds it by name on first use.
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, followerTransform);

    SR_STATIC_FIELD(bool, trackingEnabled) = false;
    // The parent of the run's track objects, and the parent of what follows
    // the hero over the ground (kept under him in MoveBy); each a game
    // object of its fixed name, made when missing.
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Transform>, trackHolder);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Transform>, followerHolder);
    // The hero the track's generator follows.
    SR_STATIC_FIELD(sr::Ref<CharacterSplineTracker>, runner);

    sr::Ref<Spline> get_CurrentSpline();
    float get_TrackerSpeed();
    bool get_IsTracking() const;
    int32_t GetLane();
    sr::Ref<SplineTracker> get_Tracker() const { return tracker; }
    sr::Ref<TrackGenerator> get_Generator() const { return generator; }
    sr::Ref<CharacterMotionStateMachine> get_StateMachine() const { return stateMachine; }
    void set_StateMachine(const sr::Ref<CharacterMotionStateMachine>& value) { stateMachine = value; }
    sr::Ref<CharacterMotion> get_Motion() const { return motion; }
    float get_DistanceRun() const { return distanceRun; }
    float get_TrackDistance() const { return trackDistance; }
    // The distance the encounter counts him as having run: the track's,
    // and what he counted while held in the air.
    float get_EncounterDistance() const { return trackDistance + hoverDistance; }
    // The speed the encounter counts him as running at: his hover speed
    // while a state holds him in the air at one, else his track speed.
    float get_EncounterSpeed() const;
    // The frame's run for the tutorial's sequence: the track he ran, and
    // his hover speed times the frame while a state holds him at one.
    void CountEncounterRun(float dt);
    void set_TrackDistance(float value) { trackDistance = value; }
    float get_MaxTrackDistance() const { return maxTrackDistance; }
    void set_MaxTrackDistance(float value) { maxTrackDistance = value; }
    OrvanEngine::Vector3 get_Velocity() const { return velocity; }
    bool get_IsGraceActive() const { return graceTimer > 0; }
    bool get_GapAhead() const { return gapAhead; }
    bool get_InZone() const { return inZone; }
    float get_DistanceToNextGap() const { return sideOpeningDistance; }
    void SetOverGap(bool value) { overGap = value; }
    void SetGapAhead(bool value) { gapAhead = value; }
    bool get_GapCovered() const { return gapCovered; }
    bool CanTurnOverGap() const { return overGap && controlMode != 1; }
    bool get_IsReady() const { return isReady; }
    void SetControlMode(int32_t mode) { controlMode = mode; }
    int32_t GetControlMode() const { return controlMode; }
    void SetSpecialMode(bool value) { specialMode = value; }
    bool get_IsInSpecialMode() const { return specialMode && controlMode != 1; }
    void EnableCollisions() { collisionsEnabled = true; }
    void DisableCollisions() { collisionsEnabled = false; }
    void ClearTracker() { tracker = nullptr; }
    static bool get_TrackingEnabled() { return trackingEnabled; }
    static void set_TrackingEnabled(bool value) { trackingEnabled = value; }
    // The tracker the track follows: the hero's own, or the one the next
    // attach takes.
    sr::Ref<SplineTracker> get_RunnerTracker() const { return tracker != nullptr ? tracker : pendingTracker; }

    // How high the hero stands above the track under him: 0 without a tracker.
    float get_HeightAboveTrack();
    bool get_HasSupport() { return hasSupport; }
    bool get_IsDetached() const { return tracker == nullptr; }
    float get_BlinkTimer() const { return blinkTimer; }
    bool get_HoldFlag() const { return holdFlag; }
    float get_HeldSegmentHeight() const { return heldSegmentHeight; }
    sr::Ref<System::Object> FindContinuationPiece() { return continuationPiece; }
    int32_t get_Lane() { return GetLane(); }
    bool get_HasActiveSegment() const { return activeSegment; }
    float get_SideOpeningDistance() const { return sideOpeningDistance; }
    // Whether a timed power may start: only on a spline, and as the motion
    // state on top allows.
    bool CanStartTimedEffect();
    // Puts the hero back on the track, and after a rewind back on the track
    // facing forward, the rewind state popped.
    void ReseatOnTrack() { ++reseats; }
    void FinishRewind(bool facingForward);
    // After a hit he survives or a timed power: the body back, with consume
    // a boost effect and one unit of upgrade row 0 spent, with clearAhead
    // the objects ahead swept away; then CharacterRunReset is sent.
    void ResetRun(bool consume, bool clearAhead);
    // Sweeps away the track's objects from 5 behind the hero to
    // scanAheadDistance ahead (the enemies the sweep ignores stay): each
    // hears it is passed and cleared, each enemy is reported swept.
    void ScanAhead();

    // Moves the hero back by delta; a camera that crossed the scenery line
    // since it was last sampled switches the scenery.
    void MoveBy(OrvanEngine::Vector3 delta);
    // The nearest piece at or behind the hero whose side of his lane has
    // no gap; none off the track or when every piece back has one.
    sr::Ref<TrackPiece> FindSafePiece();
    // Puts the hero back, stopped, on the middle lane of the safe piece
    // nearest his model (in place without one), his body restored, and
    // sends HeroRestored.
    void RespawnAtSafePiece();
    // Whether a piece from this one on, within reach of the hero's track
    // distance and with two pieces after it, is open on the lane's side
    // with no leaping enemy on it.
    bool HasGapOpeningAhead(int32_t lane, const sr::Ref<TrackPiece>& piece, float reach);
    // The piece a revive puts the hero on: from his piece forward, the
    // first with ground in his lane and no opening ahead within
    // gapLookAhead; in the side search (out of the guided stage) the first
    // piece with ground past the next gap. None off the track.
    sr::Ref<TrackPiece> FindSideTarget();
    bool HasSideTarget() { return get_CurrentSpline() != nullptr && FindSideTarget() != nullptr; }
    // The revive: the crash popped, the hero on the side target's middle
    // lane at the point nearest his model, running forward again; his body
    // restored with the respawn effect (variant 1: the video's), the way
    // ahead swept, then HeroRespawnedInRun (out of the guided stage),
    // HeroRestored and HeroRevived.
    void ReviveAtSideTarget(int32_t variant);
    // Finds the section's scenery objects (the tagged one before the line
    // starts hidden) and shows the side the camera is on.
    void BindScenery();
    void UpdateScenery();
    // A trigger the hero enters: a capsule or a pickup is collected, a
    // hazard is resolved against the current
    // state (nothing while the hero is steered by the game), a gap cover
    // marks the gap under him covered.
    void HandleContact(const sr::Ref<OrvanEngine::Collider>& other);
    // A trigger that keeps touching the hero: only in his block-contact
    // state, a hazard block (by exact class) is resolved and hits him.
    void HandleBlockContact(const sr::Ref<OrvanEngine::Collider>& other);
    // The hazard's response for the current state, then its hit; nothing
    // without a response.
    void ResolveHit(const sr::Ref<ContactSpawnable>& hazard);
    // The track's objects passed since the last frame, up to distance: in
    // the hazard-pass state a hazard block of mode 3 (once a frame), in the
    // lane-dodge state a spiked or stepping enemy on the hero's lane and
    // any other object on his lane (by its name) count in the statistics.
    // No other state counts anything.
    void CountPassedObjects(float distance);
    // The piece under the hero, each frame: his own object hears when he
    // enters or leaves a zone piece.
    void UpdateZone(const sr::Ref<TrackPiece>& piece);
    // The hero's sound region: 1 on a piece a gameplay template other than
    // the database's first was laid on, else 0.
    static void UpdateAudioRegion(const sr::Ref<TrackPiece>& piece);
    // Over a gap in his lane (not while a cover's trigger holds him), or
    // else between gaps closer than the track's short stretch; and the
    // distance to the next gap in his lane.
    void UpdateGapFlags(const sr::Ref<TrackPiece>& piece);
    // The piece of the hero's spline is open on his lane's side.
    bool IsOverGap();
    // Puts the tracker on the first gap-free piece ahead, on that piece's
    // lane spline nearest to the world origin (the earlier one on a tie).
    void SnapToLaneSpline();
    // What a hazard's outcome does to the hero, after his protection: the
    // marker event or timed effect lets him recover; the shield, unless the
    // hazard is an enemy he defeats, is used up clearing the way ahead.
    void HitBy(const sr::Ref<ContactSpawnable>& hazard, HitResponseKind kind);
    // The strike message's arguments (the hero's tracking, whether the
    // strike clears the object), and the bus's word of an enemy met.
    using Arguments = sr::Array<sr::Ref<System::Object>>;
    static sr::Ref<Arguments> StrikeArguments(const sr::Ref<System::Object>& tracking, bool flag);
    static void SendEnemyContact(const sr::Ref<System::Object>& enemy, int32_t how);
    // A spring launches him (its collider off, its screen read); a pad
    // boosts him (it switches itself off).
    void HitSpring(const sr::Ref<Spring>& spring);
    void HitPad(const sr::Ref<BoostPad>& pad);
    void ResetTracking();
    void ResetTracking(int32_t mode);
    void ResetHomePose();
    void AttachToTrack();
    // What the menu's start waits for before the hero leaves the menu: while
    // he has no tracker and an attach is under way, that attach's end (a
    // frame at a time, kRunInFrames at most). It attaches nothing and moves
    // nothing, and it ends at once when he has a tracker or when no attach
    // is under way: in the menu this component is off and has not started,
    // so his tracker comes with the run's own reset, after the state change
    // the start is about to make, which a wait here would hold up forever.
    sr::Coro RunIn();
    // A hero off his spline whose state may land him on another takes the
    // nearest spline within kReattachReach.
    void ReacquireSpline();
    SplineEndCheck CheckSplineEnd();
    void HandleSplineEnd(int32_t endKind);
    void EndPassOnFoot();
    // Whether the piece and those after it reach the length past its start.
    static bool HasTrackAhead(const sr::Ref<TrackPiece>& piece, float length);

    // The transforms of the game objects named as the holders, or none.
    static sr::Ref<OrvanEngine::Transform> FindTrackHolder();
    static sr::Ref<OrvanEngine::Transform> FindFollowerHolder();
    // The holder (made with the name when none) put at the home pose and
    // emptied, then the parent of every object of the list.
    sr::Ref<OrvanEngine::Transform> GatherUnder(sr::Ref<OrvanEngine::Transform> holder, std::string_view name,
                                                const std::vector<sr::Ref<OrvanEngine::GameObject>>& objects);
    // The objects registered with the run since the last look go under the
    // track holder; nothing to do while none were.
    void RegisterNewTrackObjects();
    // The tagged followers gathered under the follower holder anew.
    void RegroupFollowers();
    void GatherTrack();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnTrackRebuilt);
    SR_METHOD(OnHeroStateExited);
    SR_METHOD(OnLaneSwipe);
    SR_METHOD(OnSwipeUp);
    SR_METHOD(OnSwipeDown);
    SR_METHOD(OnSwipeDownFollowUp);
    SR_METHOD(OnTap);
    SR_METHOD(AttachRoutine);
    SR_METHOD(OnTriggerEnter);
    SR_METHOD(OnTriggerExit);
    SR_METHOD(OnTriggerStay);
    SR_METHOD(OnZoneEnter);
    SR_METHOD(OnZoneExit);
    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    // A run begins: the hero stands at home, tracking anew, and waits for
    // the run's track.
    void OnRunStarted();
    // A rebuild has taken the track away under the hero in the air: his
    // tracker goes to the start of the new one, where the descent lands him.
    void OnTrackRebuilt();
    // HeroStateExited: the side-target search follows the track's mode.
    void OnHeroStateExited() { UpdateSideSearchMode(); }
    void UpdateSideSearchMode();
    void OnLaneSwipe(sr::Ref<System::Object> side);
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeDownFollowUp() {}
    void OnTap(sr::Ref<System::Object> point);
    sr::Coro AttachRoutine();
    void OnTriggerEnter(sr::Ref<OrvanEngine::Collider> other) { HandleContact(other); }
    void OnTriggerExit(sr::Ref<OrvanEngine::Collider> other);
    void OnTriggerStay(sr::Ref<OrvanEngine::Collider> other) { HandleBlockContact(other); }
    // The state's zone answer overrides; the zone counts in the player's
    // statistics by its piece's kind, the zone effect shows while in the
    // zone, and the rotation snaps to the track while in the zone and for a
    // second after it.
    void OnZoneEnter();
    void OnZoneExit();
    // The lethal request of a fatal outcome (cause 0, or 2 for the second
    // kind), none while the tutorial plays the run.
    void CrashInto(const sr::Ref<ContactSpawnable>& hazard, int32_t cause);
    void Attach(const sr::Ref<Spline>& start);
    // The gate of the input commands (the input's number): the current
    // state's answer is asked only while the tutorial's current step allows it.
    bool CanCommand(int32_t input);
    void ReportProgress(float step, float distance);
    sr::Ref<TrackSectionSettings> SectionSettings() const;
    void SampleCamera();
    void ShiftCamera(OrvanEngine::Vector3 by);
    void FollowCamera();
};

}  // namespace Game
