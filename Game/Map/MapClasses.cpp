#include "Game/HUD/Map/MapClasses.h"

#include "Game/Framework/GameStatics.h"
#include "Game/HUD/Map/CubicCurve.h"
#include "Game/HUD/Map/DriftingDecorations.h"
#include "Game/HUD/Map/MapAudio.h"
#include "Game/HUD/Map/MapCamera.h"
#include "Game/HUD/Map/MapDataBuild.h"
#include "Game/HUD/Map/MapDataCache.h"
#include "Game/HUD/Map/MapDataLoader.h"
#include "Game/HUD/Map/MapFlyIn.h"
#include "Game/HUD/Map/MapMarker.h"
#include "Game/HUD/Map/MapPath.h"
#include "Game/HUD/Map/MapPathDots.h"
#include "Game/HUD/Map/MapPathMesh.h"
#include "Game/HUD/Map/MapPathNode.h"
#include "Game/HUD/Map/MapProgressTracker.h"
#include "Game/HUD/Map/MapRunReport.h"
#include "Game/HUD/Map/MapRewardTrackView.h"
#include "Game/HUD/Map/MapRewardTracks.h"
#include "Game/HUD/Map/MapStage.h"
#include "Game/HUD/Map/MapStageBuilder.h"
#include "Game/HUD/Map/MapStageGenerator.h"
#include "Game/HUD/Map/MapStageHistory.h"
#include "Game/HUD/Map/MapStats.h"
#include "Game/HUD/Map/MapStripManager.h"
#include "Game/HUD/Map/MapWalker.h"
#include "Game/HUD/Map/Scenery.h"
#include "Game/Utilities/ScrollComponents.h"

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
