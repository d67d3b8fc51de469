#include "Game/Online/Analytics/AnalyticsRunReport.h"

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Settings/GameSettingsServices.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

// The list's lines from the count already reported on.
template<class List>
void AppendNew(std::string_view key, const sr::Ref<List>& list, int32_t& reported) {
    for (; list.get() != nullptr && reported < list->get_Count(); ++reported)
        OrvanEngine::RunSummary::Append(sr::Str(key), (*list)[reported]);
}

}  // namespace

void AnalyticsRunReport::Report() {
    AppendNew(Names::RelaySummaryKey, NativeAnalytics::logged, reported);
    AppendNew(Names::AdsCallsSummaryKey, NativeAds::calls, adsReported);
    if (const int32_t context = AnalyticsManager::get_ContextCode(); context != reportedContext) {
        reportedContext = context;
        OrvanEngine::RunSummary::Append(sr::Str(Names::ContextSummaryKey),
                                        sr::Str(AnalyticsText::Of(AnalyticsContext(context))));
    }
}

}  // namespace Game
