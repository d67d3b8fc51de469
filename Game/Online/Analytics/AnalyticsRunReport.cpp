#include "Game/Online/Analytics/AnalyticsRunReport.h"

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Settings/GameSettingsServices.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

// The list's lines, each reported once and then let go: the bindings keep
// every call until it is read here, and a long stretch of play would
// otherwise keep them all.
template<class List>
void ReportAndDrop(std::string_view key, const sr::Ref<List>& list) {
    if (list.get() == nullptr || list->get_Count() == 0) return;
    for (int32_t i = 0; i < list->get_Count(); ++i) OrvanEngine::RunSummary::Append(sr::Str(key), (*list)[i]);
    list->Clear();
}

}  // namespace

void AnalyticsRunReport::Report() {
    ReportAndDrop(Names::RelaySummaryKey, NativeAnalytics::logged);
    ReportAndDrop(Names::AdsCallsSummaryKey, NativeAds::calls);
    if (const int32_t context = AnalyticsManager::get_ContextCode(); context != reportedContext) {
        reportedContext = context;
        OrvanEngine::RunSummary::Append(sr::Str(Names::ContextSummaryKey),
                                        sr::Str(AnalyticsText::Of(AnalyticsContext(context))));
    }
}

}  // namespace Game
