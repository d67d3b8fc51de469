#pragma once
// Which gameplay template comes next: the tuning values the templates are
// laid with, the run's difficulty as far as the choice reads it, and the
// generator that picks a template by tag and difficulty (never the same
// one twice in a row when it has a choice), fills a length with one, and
// makes the instance the track generator lays.
#include <cstdint>
#include <functional>

#include "Game/Track/SpawnableGenerator.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/Spring.h"
#include "Game/Track/SpringTV.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Track/ThemedSpawnableGenerator.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackPiece.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TemplateInstance;

class TemplateGenerator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TemplateGenerator, OrvanEngine::ScriptBehaviour);

public:
    using TemplateList = TemplateDatabase::TemplateList;
    using LaneOrderArray = sr::Array<int32_t>;

    // Selector flag: only templates without barriers.
    static constexpr int32_t kNoBarrierFlag = 2;

    SR_NONSERIALIZED_FIELD(sr::Ref<TemplateDatabase>, Database);
    SR_NONSERIALIZED_FIELD(sr::Ref<TemplateParameters>, Parameters);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, Random);
    SR_NONSERIALIZED_FIELD(sr::Ref<GameplayTemplate>, LastTemplate);
    SR_NONSERIALIZED_FIELD(float, LastSpringDisplayDistance) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, PowerupSkipCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, NextMarkerDistance) = 500;
    SR_NONSERIALIZED_FIELD(int32_t, MarkerInterval) = 500;
    // Where the boss's drills begin in the pass being laid: the first row
    // there holds the boss's spring in every lane, and nothing else. Far
    // when no pass asks for one.
    SR_NONSERIALIZED_FIELD(float, BossSpringDistance) = kNoBossSpring;
    static constexpr float kNoBossSpring = 3.4028235e38f;
    SR_NONSERIALIZED_FIELD(float, DifficultySpread) = 2.f;
    SR_NONSERIALIZED_FIELD(int32_t, TagFourTurn) = 0;
    SR_NONSERIALIZED_FIELD(float, LastTarget) = 0;
    // The track generator: its lanes, its trigger list and the run's length so far.
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackComponentBase>, LaneSource);
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, LastTracker);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPiece>, LastPiece);
    // The template holding a pack token on its last row for the next row
    // laid (TemplateInstance::SettleHeldToken).
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackTemplateInstance>, TokenHolder);
    SR_FIELD(sr::Ref<ThemedSpawnableGenerator>, PatternGenerator);
    SR_FIELD(sr::Ref<Game::SpawnableGenerator>, Spawnables);
    SR_STATIC_FIELD(sr::Ref<LaneOrderArray>, LaneOrder);
    SR_STATIC_FIELD(int32_t, SpringIndex) = 0;
    // The mode a developer button sets (0 unless one does).
    SR_STATIC_FIELD(int32_t, Mode) = 0;
    static void SetMode(int32_t mode) { Mode = mode; }
    static int32_t get_Mode() { return Mode; }

    // Takes back every object of the spawners, switches the pattern set to
    // the theme's, installs the run's random source and forgets the last
    // template.
    void Reset(const sr::Ref<System::Random>& random, bool restartMarkers, int32_t theme);

    sr::Ref<GameplayTemplate> PickTemplate(TemplateTag tag, int32_t flags, float difficulty);
    // Every template of the tag (and without barriers when asked) whose
    // range holds a target drawn at most the spread below the difficulty.
    sr::Ref<TemplateList> Candidates(TemplateTag tag, bool noBarrier, float difficulty);
    sr::Ref<TemplateInstance> FillLength(TemplateTag tag, float difficulty, float length);
    sr::Ref<TemplateInstance> Next(TemplateTag tag, int32_t flags, float difficulty);
    sr::Ref<TemplateInstance> NextIndexed(TemplateTag tag, int32_t index, int32_t flags, float difficulty);
    sr::Ref<TemplateInstance> StageTemplate(int32_t index);
    sr::Ref<TemplateInstance> TutorialTemplate(int32_t index);
    sr::Ref<TemplateInstance> CreateInstance(const sr::Ref<GameplayTemplate>& chosen);
    // The rows of a length-filling template: the whole rows that fit, in
    // blocks once above one block.
    int32_t BlockRows(float length) const;

    // Where the run stands for the difficulty: the track laid so far.
    float DifficultyInput() const;
    // The hero's speed as its handling gives it; 0 without the hero.
    static float CurrentSpeed() { return speedSource ? speedSource() : 0.f; }
    static inline std::function<float()> speedSource;
    float SideRunSpacing() const { return CurrentSpeed() * Parameters->SideRunSpacingFactor; }

    // The spawns of a template's cells, none when their spawner is absent.
    // The leaping enemy for kind 1, a stepping one facing back along the
    // track for any other (the spiked one when the element is flagged
    // joined); none without the scene's enemy generator.
    sr::Ref<OrvanEngine::GameObject> SpawnEnemy(int32_t kind, int32_t variant, const TransformPose& pose, float distance,
                                                const sr::Ref<Spline>& spline, bool flagged = false);
    // The side enemy: a leaping enemy that comes from the side of its
    // variant (1 left, 2 right) across the lanes of the spline's piece;
    // none without the scene's enemy generator.
    sr::Ref<OrvanEngine::GameObject> SpawnSideEnemy(int32_t variant, const TransformPose& pose, float distance,
                                                    const sr::Ref<Spline>& spline, bool lastOfRun = false);
    // A powerup capsule of the cell's kind from the powerup spawner.
    sr::Ref<OrvanEngine::GameObject> SpawnPickup(int32_t kind, const TransformPose& pose);
    // A second-currency pickup when its schedule allows one at the distance.
    sr::Ref<OrvanEngine::GameObject> SpawnCollectible(const TransformPose& pose, float distance);
    // A spring with its screen at the pose in the lane, the screen set up
    // by ConfigureSpring; the spring's object.
    sr::Ref<OrvanEngine::GameObject> SpawnSpring(const TransformPose& pose, int32_t lane,
                                                 const sr::Ref<TrackPiece>& piece);
    sr::Ref<OrvanEngine::GameObject> SpawnPad(const TransformPose& pose);
    // The token of the challenge the daily challenges pick, from the plain
    // spawnables' pool; none without it.
    sr::Ref<OrvanEngine::GameObject> SpawnChallengeItem(const TransformPose& pose);
    // A distance sign showing the number.
    sr::Ref<OrvanEngine::GameObject> SpawnDistanceDisplay(const TransformPose& pose, int32_t number);
    // The screen's kind and value for a spring laid on the piece: the
    // selected theme in the tutorial's run, a scene switch when the track
    // offers one, the boss in the sequencer's tutorial; otherwise by the
    // row's lane order a theme change, a random theme, or a plain screen
    // once SpringDisplayGap has passed since the last one (else a theme,
    // changed with SpringThemeChance).
    void ConfigureSpring(const sr::Ref<Spring>& spring, const sr::Ref<SpringTV>& display,
                         const sr::Ref<TrackPiece>& piece);
    // A pattern prefab of the pattern set in play that fits the kind's size
    // class and the lanes (lowered to 1 when none spans them), preferring
    // the piece's theme group.
    sr::Ref<OrvanEngine::GameObject> SpawnPattern(int32_t kind, const TransformPose& pose, int32_t& lanes,
                                                  const sr::Ref<TrackPiece>& piece);

    static bool FillDisabled() { return false; }
    static void Configure(int32_t) {}
    static sr::Ref<LaneOrderArray> GetLaneOrder();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Awake();
    // Lists the database's templates in the run summary.
    void Start();
    void OnDestroy();

private:
    // What the track generator asks for by tag.
    sr::Ref<TrackTemplateInstance> Answer(int32_t tag, int32_t index, TemplateAsk ask);
};

}  // namespace Game
