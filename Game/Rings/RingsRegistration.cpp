#include "Game/Rings/RingsRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Rings/CurrencyPickupSchedule.h"
#include "Game/Rings/PickupCollector.h"
#include "Game/Rings/RingGroups.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Rings/RingGroup.h"
#include "Game/Rings/RingRenderer.h"
#include "Game/Rings/RingScatter.h"
#include "Game/Rings/RingScatterManager.h"
#include "Game/Rings/RigidbodyScatterBody.h"
#include "Game/Rings/ScatterBody.h"
#include "Game/Rings/RingTagWatcher.h"
#include "Game/Rings/Trails/TrailGrid.h"
#include "Game/Rings/Trails/TrailPlanner.h"
#include "Game/Rings/Trails/TrailServices.h"

namespace Game {

void RegisterRingsClasses(sr::Image* i) {
    AddGameClass<CurrencyPickup>(i);
    AddGameClass<CurrencyPickupConfig>(i);
    AddGameClass<CurrencyPickupSchedule>(i);
    AddGameClass<PickupClock>(i);
    AddGameClass<CollisionRelay>(i);
    AddGameClass<KinematicScatterBody>(i);
    AddGameClass<PickupCollector>(i);
    AddGameClass<RigidbodyScatterBody>(i);
    AddGameClass<Ring>(i);
    AddGameClass<RingGroup>(i);
    AddGameClass<RingGroupManager>(i);
    AddGameClass<RingHandle>(i);
    AddGameClass<RingRenderer>(i);
    AddGameClass<RingScatterManager>(i);
    AddGameClass<RingTagWatcher>(i);
    AddGameClass<RingTrackEntry>(i);
    AddGameClass<ScatterBody>(i);
    AddGameClass<ScatterGroup>(i);
    // The trail graph and planner, and what they ask of the track and the hero.
    AddGameClass<TransformPose>(i);
    AddGameClass<TrailSplineLocation>(i);
    AddGameClass<TrailTracker>(i);
    AddGameClass<TrailLaneProvider>(i);
    AddGameClass<TrailJumpArc>(i);
    AddGameClass<TrailNode>(i);
    AddGameClass<TrailGrid>(i);
    AddGameClass<TrailPoint>(i);
    AddGameClass<TrailPlanner>(i);
    AddGameClass<TrailPoints>(i);
}

}  // namespace Game
