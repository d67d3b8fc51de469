#include "Game/Boosts/BoostsRegistration.h"

#include "Game/Boosts/BonusGrant.h"
#include "Game/Boosts/BoostLoadoutPanel.h"
#include "Game/Boosts/BoostMeter.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/LoadoutCapsuleDisplay.h"
#include "Game/Boosts/LoadoutDisplays.h"
#include "Game/Boosts/LoadoutItemsHint.h"
#include "Game/Boosts/LoadoutSlotsPanel.h"
#include "Game/Boosts/MarkerEventState.h"
#include "Game/Boosts/MarkerIndicator.h"
#include "Game/Boosts/PickupStates.h"
#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Boosts/PowerupSpawner.h"
#include "Game/Boosts/TimedEffectState.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Boosts/TimedUpgradeState.h"
#include "Game/Boosts/UpgradeCountLabels.h"
#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Boosts/UpgradeLevelTable.h"
#include "Game/Framework/GameStatics.h"

namespace Game {

void RegisterBoostsClasses(sr::Image* i) {
    AddGameClass<PowerupItem>(i);
    AddGameClass<PowerupCapsule>(i);
    AddGameClass<PowerupSpawner>(i);
    AddGameClass<UpgradeCountLabel>(i);
    AddGameClass<UpgradeCountPlainLabel>(i);
    AddGameClass<EquippedLoadout>(i);
    AddGameClass<LoadoutCapsuleDisplay>(i);
    AddGameClass<LoadoutSlotsPanel>(i);
    AddGameClass<MagnetState>(i);
    AddGameClass<MarkerEventState>(i);
    AddGameClass<MarkerIndicator>(i);
    AddGameClass<RunCounter>(i);
    AddGameClass<ShieldState>(i);
    AddGameClass<TimedEffectIndicator>(i);
    AddGameClass<TimedEffectState>(i);
    AddGameClass<TimedUpgradeState>(i);
    AddGameClass<TimedUpgradeStateA>(i);
    AddGameClass<TimedUpgradeStateB>(i);
    AddGameClass<UpgradeGrant>(i);
    AddGameClass<BonusGrant>(i);
    AddGameClass<BonusOnFirstUpdate>(i);
    AddGameClass<LoadoutItemsHint>(i);
    AddGameClass<PowerupGenerator>(i);
    AddGameClass<BoostMeter>(i);
    AddGameClass<BoostItemView>(i);
    AddGameClass<BoostSlotView>(i);
    AddGameClass<BoostLoadoutPanel>(i);
    AddGameClass<BoostAutoFillRequest>(i);
    AddGameClass<Loadout>(i);
    AddGameClass<UpgradeCell>(i);
    AddGameClass<UpgradeLevelTable>(i);
}

}  // namespace Game
