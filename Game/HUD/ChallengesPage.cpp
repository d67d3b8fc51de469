#include "Game/HUD/ChallengesPage.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/HUD/HudElement.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

ChallengesPage::ChallengesPage(sr::Ref<Panelkit::UILabel> timeLabel, sr::Ref<Panelkit::UILabel> countLabel,
                               sr::Ref<Panelkit::UIWidget> pendingWidget, sr::Ref<Panelkit::UIWidget> completeWidget,
                               sr::Ref<WidgetArray> ticks)
    : countLabel(std::move(countLabel)),
      timeLabel(std::move(timeLabel)),
      pendingWidget(std::move(pendingWidget)),
      completeWidget(std::move(completeWidget)),
      ticks(std::move(ticks)),
      lastRunCount(ReviveOffer::GetStat(kRunStat)) {}

void ChallengesPage::Show() {
    ApplyMarks();
    RefreshTexts();
}

void ChallengesPage::ApplyMarks() {
    const bool allDone = DailyChallenges::AreAllComplete();
    const sr::Ref<sr::Array<bool>> done = DailyChallenges::get_CompletedFlags();
    for (int32_t i = 0; ticks.get() != nullptr && i < ticks->Length(); ++i) {
        if ((*ticks)[i] == nullptr) continue;
        const bool lit = i < done->Length() && (*done)[i];
        (*ticks)[i]->set_alpha(allDone ? 0.f : (lit ? 1.f : 0.3f));
    }
    if (pendingWidget != nullptr) pendingWidget->set_alpha(allDone ? 0.f : 1.f);
    if (completeWidget != nullptr) completeWidget->set_alpha(allDone ? 1.f : 0.f);
}

void ChallengesPage::RefreshTexts() {
    const std::string_view key = DailyChallenges::AreAllComplete() ? Names::ChallengesDoneKey : Names::ChallengesOpenKey;
    // The key stands for its text until the string tables exist, and for a
    // text they lack (never the missing-text marker on screen).
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    sr::Ref<System::String> format = table == nullptr ? sr::Str(key) : table->GetText(sr::Str(key));
    if (format.get() == nullptr || StringTableAsset::IsMissing(format)) format = sr::Str(key);
    if (countLabel != nullptr)
        countLabel->set_text(HudElement::Fill(format->ToUtf8(), HudElement::Decimal(DailyChallenges::GetRemainingCount())));
    if (timeLabel != nullptr) timeLabel->set_text(DailyChallenges::GetTimeUntilResetText());
}

bool ChallengesPage::HasContent() {
    const int32_t current = ReviveOffer::GetStat(kRunStat);
    if (!DailyChallenges::AreAllComplete()) {
        lastRunCount = current;
        return true;
    }
    if (current == lastRunCount) return true;
    if (current < lastRunCount + kRunsBetween) return false;
    if (DailyChallenges::GetSecondsUntilReset() <= 0.f) return false;
    lastRunCount = current;
    return true;
}

}  // namespace Game
