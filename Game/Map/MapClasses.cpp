#include "Game/Map/MapClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Map/CubicCurve.h"
#include "Game/Map/DriftingDecorations.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapDataBuild.h"
#include "Game/Map/MapDataCache.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Map/MapFlyIn.h"
#include "Game/Map/MapMarker.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/MapPathDots.h"
#include "Game/Map/MapPathMesh.h"
#include "Game/Map/MapPathNode.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapRunReport.h"
#include "Game/Map/MapRewardTrackView.h"
#include "Game/Map/MapRewardSlot.h"
#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapRewardTrack.h"
#include "Game/Map/MapReward.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageBuilder.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Map/MapStageHistory.h"
#include "Game/Map/MapStats.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Map/MapWalker.h"
#include "Game/Map/SceneryObject.h"
#include "Game/Map/SceneryRoot.h"
#include "Game/Map/SceneryManager.h"
#include "Game/Map/ScenerySet.h"
#include "Game/Map/SceneryRecord.h"
#include "Game/Scene/ScrollComponents.h"
#include "Game/Scene/ScrollingPlane.h"

namespace Game {

void AddMapClasses(sr::Image* i) {
    // The paths and their ribbons.
    AddGameClass<CubicCurve>(i);
    AddGameClass<MapPathNode>(i);
    AddGameClass<MapPath>(i);
    AddGameClass<MapPathMesh>(i);
    AddGameClass<MapPathPrefab>(i);
    AddGameClass<MapStageBuilder>(i);
    // Rewards, scenery and the stages.
    i->Add<MapRewardKind>();
    AddGameClass<MapReward>(i);
    AddGameClass<MapRewardTrack>(i);
    AddGameClass<MapRewardTracks>(i);
    AddGameClass<SceneryRecord>(i);
    AddGameClass<ScenerySet>(i);
    AddGameClass<SceneryManager>(i);
    AddGameClass<SceneryRoot>(i);
    AddGameClass<SceneryObject>(i);
    AddGameClass<MapStage>(i);
    // The map data, its cache, the stages' history and their generation.
    i->Add<MapDataSource>();
    i->Add<MapDataFile>();
    AddGameClass<MapDataCache>(i);
    AddGameClass<MapDataLoader>(i);
    AddGameClass<MapStageHistory>(i);
    AddGameClass<MapStageGenerator::KindCount>(i);
    AddGameClass<MapStageGenerator>(i);
    // The strip, its camera and what moves on it.
    AddGameClass<MapStripManager>(i);
    AddGameClass<MapProgressTracker>(i);
    AddGameClass<MapCamera>(i);
    AddGameClass<MapAudio>(i);
    AddGameClass<MapStats>(i);
    AddGameClass<DriftingDecorations>(i);
    // What moves on the map: the marker, the figures, the flight on, the
    // rewards' icons and the trail of dots.
    AddGameClass<MapMarker>(i);
    AddGameClass<MapWalker>(i);
    AddGameClass<MapFlyIn>(i);
    AddGameClass<MapRewardSlot>(i);
    AddGameClass<MapRewardTrackView>(i);
    AddGameClass<MapPathDot>(i);
    AddGameClass<MapPathDots>(i);
    AddGameClass<MapTextureView>(i);
    AddGameClass<MapRunReport>(i);
    AddMapContentChecks();
}

}  // namespace Game
