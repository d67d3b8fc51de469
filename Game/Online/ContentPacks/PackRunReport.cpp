#include "Game/Online/ContentPacks/PackRunReport.h"

#include <string>

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/PackTokenPlanner.h"
#include "Game/Online/ContentPacks/PackTokens.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

void Note(std::string_view entry, const std::string& text) {
    const std::string line = std::to_string(OrvanEngine::Time::get_frameCount()) + " " + text;
    OrvanEngine::RunSummary::Append(sr::Str(entry), sr::Str(line));
    OrvanEngine::Debug::Log(sr::Str("PackRunReport " + std::string(entry) + ": " + line));
}

}  // namespace

void PackRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const sr::Ref<System::String> current = BundleManager::get_CurrentPackId();
    if (!(current == lastCurrent)) {
        lastCurrent = current;
        Note(Names::PackReportCurrent, current.get() != nullptr ? current->ToUtf8() : "-");
    }
    const auto& shown = PopupQueue::shown;
    for (; shown.get() != nullptr && popupsSeen < shown->get_Count(); ++popupsSeen)
        Note(Names::PackReportPopups, (*shown)[popupsSeen]->ToUtf8());
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    const bool inUse = manager != nullptr && manager->PackCounter != nullptr && manager->PackCounter->get_IsInUse();
    if (inUse && !meterInUse) Note(Names::PackReportEventRuns, current.get() != nullptr ? current->ToUtf8() : "-");
    meterInUse = inUse;
    const std::string id = current.get() != nullptr ? current->ToUtf8() : "-";
    // Both counts start again with each run.
    if (const sr::Ref<PackTokenPlanner> planner = PackTokenPlanner::Instance; planner != nullptr) {
        if (planner->SpawnedThisRun < tokensPlaced) tokensPlaced = 0;
        for (; tokensPlaced < planner->SpawnedThisRun; ++tokensPlaced)
            Note(Names::PackReportTokensPlaced, id + " at " + std::to_string(int(planner->LastPlacedAt)) + " lane " +
                                                    std::to_string(planner->LastPlacedLane));
    }
    if (const sr::Ref<PackTokenCounter> counter = PackTokenCounter::get_Instance(); counter != nullptr) {
        if (counter->get_Count() < tokensCollected) tokensCollected = 0;
        for (; tokensCollected < counter->get_Count(); ++tokensCollected)
            Note(Names::PackReportTokensCollected, id + " " + std::to_string(ProgressKeys::GetCounter()) + "/" +
                                                       std::to_string(ProgressKeys::GetActiveCounter()));
    }
    if (panelLabel != nullptr) {
        const sr::Ref<System::String> text = panelLabel->get_text();
        if (text.get() != nullptr && text->Length() > 0 && !(text == lastPanel)) {
            lastPanel = text;
            Note(Names::PackReportPanel, text->ToUtf8());
        }
    }
}

}  // namespace Game
