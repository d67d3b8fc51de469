#include "Game/Boss/BossRegistration.h"

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossCameraRig.h"
#include "Game/Boss/BossDropMarker.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossEncounterDirector.h"
#include "Game/Boss/BossEntrance.h"
#include "Game/Boss/BossExit.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Boss/BossShots.h"
#include "Game/Boss/BossTargetBarrage.h"
#include "Game/Boss/BossVisuals.h"
#include "Game/Boss/Reticule.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Tutorial/TutorialBossController.h"

namespace Game {

void RegisterBossClasses(sr::Image* i) {
    AddGameClass<BossMotionTarget>(i);
    AddGameClass<BossMotion>(i);
    AddGameClass<BossVisuals>(i);
    i->Add<BossAnimation>();
    AddGameClass<BossAnimator>(i);
    AddGameClass<BossAimingAttack>(i);
    AddGameClass<BossShotHitResponse>(i);
    AddGameClass<BossProjectile>(i);
    AddGameClass<Reticule>(i);
    AddGameClass<BossDropMarker>(i);
    i->Add<BossVariant>();
    AddGameClass<BossAudio>(i);
    AddGameClass<BossEntrance>(i);
    AddGameClass<BossExit>(i);
    AddGameClass<BossTargetBarrage>(i);
    AddGameClass<BossEncounterDirector>(i);
    AddGameClass<BossCameraRig>(i);
}

}  // namespace Game
