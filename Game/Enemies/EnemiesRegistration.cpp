#include "Game/Enemies/EnemiesRegistration.h"

#include "Game/Enemies/Difficulty.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyContentChecks.h"
#include "Game/Enemies/EnemyDestruction.h"
#include "Game/Enemies/EnemyDebrisBurst.h"
#include "Game/Enemies/EnemyDestructionEffects.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/EnemyRunReport.h"
#include "Game/Enemies/TutorialRunReport.h"
#include "Game/Enemies/HitChainCounter.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Game/Enemies/EnemyBeatClock.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackGenerator.h"

namespace Game {

void RegisterEnemiesClasses(sr::Image* i) {
    AddGameClass<HitChainCounter>(i);
    // The track's difficulty.
    AddGameClass<AnalyticsUserAttributes>(i);
    AddGameClass<Difficulty>(i);
    // The enemies, their contact responses and the pickups' shells.
    i->Add<HitResponseKind>();
    AddGameClass<HitResponse>(i);
    AddGameClass<EnemyHitResponse>(i);
    AddGameClass<Enemy>(i);
    AddGameClass<LeapingEnemy>(i);
    AddGameClass<EnemyBeatClock>(i);
    AddGameClass<LaneSteppingEnemy>(i);
    AddGameClass<SteppingEnemy>(i);
    AddGameClass<SpikedEnemy>(i);
    AddGameClass<EnemyGenerator>(i);
    AddGameClass<EnemyDatabase>(i);
    AddGameClass<DriftRecord>(i);
    AddGameClass<EnemyDestructionEffects>(i);
    AddGameClass<EnemyDebrisBurst>(i);
    AddGameClass<GenericSfxController>(i);
    AddGameClass<SpikesSfxController>(i);
    AddGameClass<EnemyRunReport>(i);
    AddGameClass<TutorialRunReport>(i);
    AddEnemyContentChecks();
    i->Add<PowerupItemKind>();
}

}  // namespace Game
