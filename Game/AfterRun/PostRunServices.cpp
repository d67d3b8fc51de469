#include "Game/AfterRun/PostRunServices.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"

namespace Game {

void ResultsAnalytics::LogRunCount() {
    switch (PlayerStats::GetStat(0)) {
        case 1:
            GameAnalytics::LogEvent(Names::ResultsFirstRunEvent);
            break;
        case 2:
            GameAnalytics::LogEvent(Names::ResultsSecondRunEvent);
            break;
        case 3:
            GameAnalytics::LogEvent(Names::ResultsThirdRunEvent);
            break;
        default:
            break;
    }
}

}  // namespace Game
