#include "Game/Services/AnalyticsRunReport.h"

#include "Game/Framework/Names.h"
#include "Game/Utilities/GameSettingsServices.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

void AnalyticsRunReport::Report() {
    const auto& logged = NativeAnalytics::logged;
    for (; logged.get() != nullptr && reported < logged->get_Count(); ++reported)
        OrvanEngine::RunSummary::Append(sr::Str(Names::RelaySummaryKey), (*logged)[reported]);
}

}  // namespace Game
