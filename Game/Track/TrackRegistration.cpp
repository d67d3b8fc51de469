#include "Game/Track/TrackRegistration.h"

#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Menus/PresentationServices.h"
#include "Game/Track/BoostPad.h"
#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/DebrisObstacle.h"
#include "Game/Track/DistanceTV.h"
#include "Game/Track/MotionProfile.h"
#include "Game/Track/TemplateTrail.h"
#include "Game/Track/Obstacles.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/SceneryBatcher.h"
#include "Game/Track/SpawnableGenerator.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/Spline.h"
#include "Game/Track/SplineBouncer.h"
#include "Game/Track/SplineFinder.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/Spring.h"
#include "Game/Track/SpringServices.h"
#include "Game/Track/SpringTV.h"
#include "Game/Track/SpringTarget.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateInstance.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Track/ThemedSpawnableGenerator.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackCatalogue.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackContentChecks.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackGeometry.h"
#include "Game/Track/TrackObstacle.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackPieceDecoration.h"
#include "Game/Track/TrackPieceSelector.h"
#include "Game/Track/TrackRunReport.h"
#include "Game/Track/TrackServices.h"
#include "Game/Track/TrackTheme.h"
#include "Game/Track/TrackThemeStates.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Game/Track/TrackWorkQueue.h"
#include "Game/Track/VelocityProbe.h"
#include "Game/Track/Wall.h"

namespace Game {

void RegisterTrackClasses(sr::Image* i) {
    AddGameClass<SplineLocation>(i);
    AddGameClass<SplineSearchCursor>(i);
    AddGameClass<SegmentPoints>(i);
    AddGameClass<SplineNode>(i);
    AddGameClass<Spline>(i);
    AddDataBuildHook<Spline>(&Spline::PrepareForBuild);
    i->Add<SplineEndMode>();
    AddGameClass<SplineTrackerState>(i);
    AddGameClass<SplineTracker>(i);
    AddGameClass<SplineMatch>(i);
    AddGameClass<SplineFinder>(i);
    AddGameClass<SplineBouncer>(i);
    AddGameClass<CoroutineGroup>(i);
    AddGameClass<AnchoredPose>(i);
    AddGameClass<TrackAnchor>(i);
    AddGameClass<CameraMarkerPair>(i);
    AddGameClass<LanePointSet>(i);
    AddGameClass<TrackPiece>(i);
    AddGameClass<TrackPieceDecoration>(i);
    i->Add<TrackPieceKind>();
    i->Add<TrackPieceSlope>();
    AddGameClass<TrackTheme>(i);
    AddGameClass<TrackPieceDefinition>(i);
    AddGameClass<TrackPieceVariant>(i);
    AddGameClass<LoadedTrackPiece>(i);
    AddGameClass<TrackDatabase>(i);
    AddGameClass<TrackGenerationParameters>(i);
    i->Add<TrackThemeState>();
    AddGameClass<TrackThemeStates>(i);
    AddGameClass<TrackWorkQueue>(i);
    AddGameClass<TrackTarget>(i);
    AddGameClass<Track>(i);
    AddGameClass<RunObjectRegistry>(i);
    AddGameClass<RunObjectEnumerator>(i);
    AddGameClass<MotionProfile>(i);
    AddGameClass<CurveProfile>(i);
    AddGameClass<ArcProfile>(i);
    AddGameClass<ScaledProfile>(i);
    AddGameClass<TemplateTrailTracker>(i);
    AddGameClass<TemplateTrailLanes>(i);
    AddGameClass<TemplateTrailJump>(i);
    AddGameClass<VelocityProbe>(i);
    AddGameClass<TrackRunReport>(i);
    AddGameClass<SplineCameraLink>(i);
    GameStatics().AddValue("SplineCameraLink.receiver", SplineCameraLink::receiver);
    AddTrackContentChecks();
    i->Add<TrackSide>();
    i->Add<TrackTriggerKind>();
    AddGameClass<TrackTrigger>(i);
    AddGameClass<ObjectTrigger>(i);
    AddGameClass<TrackTriggerList>(i);
    i->Add<TrackSlotType>();
    AddGameClass<SelectorContext>(i);
    AddGameClass<TrackPieceSelector>(i);
    AddGameClass<TrackComponentBase>(i);
    AddGameClass<TrackRebuildRequest>(i);
    AddGameClass<TrackSectionSettings>(i);
    AddGameClass<TrackGenerator>(i);
    AddGameClass<TrackTemplateInstance>(i);
    AddGameClass<TrackTemplates>(i);
    AddGameClass<RunnerTracking>(i);
    AddGameClass<ZoneResources>(i);
    AddGameClass<DeviceAndRewards>(i);
    AddGameClass<TrackCameraRig>(i);
    AddGameClass<SceneryBatcher>(i);
    AddGameClass<PromotionTag>(i);
    AddGameClass<SpawnableObject>(i);
    AddGameClass<ContactSpawnable>(i);
    AddGameClass<CountedHazard>(i);
    AddGameClass<HazardBlock>(i);
    i->Add<TemplateSpawnable::PlacementFlags>();
    AddGameClass<TemplateSpawnable>(i);
    AddGameClass<Wall>(i);
    AddGameClass<WallResolver>(i);
    AddGameClass<TrackObjectMarker>(i);
    AddGameClass<SpawnableGenerator>(i);
    AddGameClass<PoolSpawnableGenerator>(i);
    AddGameClass<ThemedSpawnableGenerator>(i);
    GameStatics().AddValue("RunnerTracking.source", RunnerTracking::source);
    GameStatics().AddValue("TrackTemplates.source", TrackTemplates::source);
    GameStatics().AddValue("TrackCameraRig.source", TrackCameraRig::source);
    i->Add<TrackObjectKind>();
    i->Add<CellSlot>();
    i->Add<TemplateTag>();
    i->Add<TemplateAsk>();
    AddGameClass<TemplateElement>(i);
    AddGameClass<TemplateCell>(i);
    AddGameClass<TemplateRow>(i);
    AddGameClass<GameplayTemplate>(i);
    AddGameClass<TemplateDatabase>(i);
    AddDataBuildHook<TemplateDatabase>(&TemplateDatabase::PrepareForBuild);
    AddGameClass<TemplateCountOverride>(i);
    AddGameClass<TemplateParameters>(i);
    AddGameClass<TemplateGenerator>(i);
    AddGameClass<TemplateInstance>(i);
    GameStatics().AddValue("TemplateGenerator.speedSource", TemplateGenerator::speedSource);
    AddGameClass<BoostPad>(i);
    AddGameClass<DistanceTV>(i);
    AddGameClass<SetPiece>(i);
    AddGameClass<Spring>(i);
    AddGameClass<SpringTV>(i);
    AddGameClass<SpringOverlay>(i);
    AddGameClass<SpringTarget>(i);
    AddGameClass<SpringTargetPool>(i);
    AddGameClass<TrackObstacle>(i);
    AddGameClass<BreakableObstacle>(i);
    AddGameClass<FlyingEffect>(i);
    AddGameClass<DebrisObstacle>(i);
    AddGameClass<DebrisObstacleResolver>(i);
    AddGameClass<BreakableObstacleResolver>(i);
    AddGameClass<ObstacleSfxRelay>(i);
    AddGameClass<CoroutineCounter>(i);
}

}  // namespace Game
