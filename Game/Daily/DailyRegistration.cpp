#include "Game/Daily/DailyRegistration.h"

#include "Game/Daily/CrossPromoPanel.h"
#include "Game/Daily/DailyChallengePanel.h"
#include "Game/Daily/DailyChallengeToken.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyContentChecks.h"
#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Daily/DailyLoginRewardsScreen.h"
#include "Game/Daily/DailyRewardTable.h"
#include "Game/Daily/DailyRunReport.h"
#include "Game/Daily/DailyServices.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Daily/PrizeWheel.h"
#include "Game/Daily/WheelPrizeTable.h"
#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Daily/WheelStats.h"
#include "Game/Framework/GameStatics.h"

namespace Game {

void RegisterDailyClasses(sr::Image* i) {
    // The menu's advert for another application of ours.
    AddGameClass<CrossPromoPanel>(i);
    AddGameClass<DebugClockOffset>(i);
    AddGameClass<GameClockState>(i);
    AddGameClass<GameClock>(i);
    AddGameClass<DailyChallenges>(i);
    AddGameClass<DailyChallengeToken>(i);
    AddGameClass<DailyRewardTable>(i);
    AddGameClass<MenuProgressFlags>(i);
    AddGameClass<DailyChallengePanel>(i);
    AddGameClass<DailyLoginRewardEntry>(i);
    AddGameClass<DailyLoginRewards>(i);
    AddGameClass<DailyLoginRewardsScreen>(i);
    AddGameClass<DailyRunReport>(i);
    AddDailyContentChecks();
    AddGameClass<WheelPrizeTable>(i);
    i->Add<WheelPrizeSource>();
    AddGameClass<WheelStats>(i);
    AddGameClass<WheelSpinTimer>(i);
    AddGameClass<PrizeWheel>(i);
}

}  // namespace Game
