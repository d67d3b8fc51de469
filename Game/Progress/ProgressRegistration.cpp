#include "Game/Progress/ProgressRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Progress/AchievementListPanel.h"
#include "Game/Progress/AchievementTracker.h"
#include "Game/Progress/GameCenterAchievements.h"
#include "Game/Progress/HighScoreList.h"
#include "Game/Progress/LocalTopScores.h"
#include "Game/Progress/MissionPanel.h"
#include "Game/Progress/MissionRow.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/PlayTime.h"
#include "Game/Progress/StatsPanel.h"
#include "Game/Progress/PlayTimeTracker.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Progress/RunScoreReport.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Progress/StatIds.h"

namespace Game {

void RegisterProgressClasses(sr::Image* i) {
    AddGameClass<HighScoreList>(i);
    i->Add<IntStat>();
    i->Add<LongStat>();
    i->Add<FloatStat>();
    i->Add<DateStat>();
    AddGameClass<StatData>(i);
    AddGameClass<PlayerStats>(i);
    AddGameClass<PendingRingCounter>(i);
    AddGameClass<RingRateTracker>(i);
    AddGameClass<RunCounterLabel>(i);
    AddGameClass<RunScoreReport>(i);
    AddGameClass<RunStats>(i);
    i->Add<ScoreKind>();
    i->Add<StatKind>();
    i->Add<MissionTrackingFlags>();
    i->Add<MissionProgressFlags>();
    i->Add<MissionType>();
    AddGameClass<MissionDefinition>(i);
    AddGameClass<MissionTemplate>(i);
    AddGameClass<MissionTracking>(i);
    AddGameClass<MissionProgress>(i);
    AddGameClass<Mission>(i);
    AddGameClass<MissionText>(i);
    AddGameClass<MissionManager>(i);
    i->Add<MissionRowState>();
    AddGameClass<MissionRow>(i);
    AddGameClass<MissionPanel>(i);
    AddGameClass<MissionTicks>(i);
    AddGameClass<AchievementOverride>(i);
    AddGameClass<AchievementOverrides>(i);
    AddGameClass<AchievementTracker>(i);
    AddGameClass<SessionState>(i);
    // Play time and the statistics screen.
    AddGameClass<PlayTimeTracker>(i);
    AddGameClass<SceneIntroController>(i);
    AddGameClass<StatsPanel>(i);
    AddGameClass<AchievementListPanel>(i);
    i->Add<AchievementId>();
    AddGameClass<GameCenterAchievements>(i);
    AddGameClass<LocalTopScores>(i);
}

}  // namespace Game
