#include "Game/HUD/InfoPanel.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void MissionListRow::Refresh(int32_t index) {
    mission = MissionManager::GetActiveMission(index);
    if (mission.get() == nullptr) return;
    const bool complete = mission->IsCompleted();
    const bool flagged = mission->get_Type() == MissionType::M01;  // the definition of kind 1
    if (completeObject != nullptr) completeObject->SetActive(complete);
    if (flagObject != nullptr) flagObject->SetActive(complete || flagged);
    if (progressBar != nullptr) progressBar->get_gameObject()->SetActive(!complete && !flagged);
    const OrvanEngine::Color colour = complete ? completeColour : OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    if (completeObject != nullptr) {
        if (const sr::Ref<OrvanEngine::Transform> parent = completeObject->get_transform()->get_parent();
            parent != nullptr) {
            const auto widgets = parent->get_gameObject()->GetComponentsInChildren<Panelkit::UIWidget>(true);
            for (int32_t i = 0; widgets.get() != nullptr && i < widgets->Length(); ++i) (*widgets)[i]->set_color(colour);
        }
    }
    if (progressBar != nullptr) progressBar->set_value(mission->GetProgressFraction());
    if (descriptionLabel != nullptr) MissionText::ApplyDescription(mission, descriptionLabel);
}

MissionListPage::MissionListPage(const sr::Ref<LabelArray>& labels, const sr::Ref<BarArray>& bars,
                                 const sr::Ref<ObjectArray>& completeObjects, const sr::Ref<ObjectArray>& flagObjects,
                                 OrvanEngine::Color colour) {
    rows = sr::NewArray<sr::Ref<MissionListRow>>(kRows);
    const auto at = [](const auto& array, int32_t i) {
        return array.get() != nullptr && i < array->Length() ? (*array)[i] : nullptr;
    };
    for (int32_t i = 0; i < kRows; ++i) {
        const sr::Ref<MissionListRow> row = sr::New<MissionListRow>();
        row->descriptionLabel = at(labels, i);
        row->progressBar = at(bars, i);
        row->completeObject = at(completeObjects, i);
        row->flagObject = at(flagObjects, i);
        row->completeColour = colour;
        (*rows)[i] = row;
    }
}

void MissionListPage::Show() {
    for (int32_t i = 0; i < kRows; ++i) (*rows)[i]->Refresh(i);
}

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

void InfoPanelEntry::Show() {
    HudElement::Toggle(pageObject);
    page->Show();
}

void InfoPanelEntry::Hide() { HudElement::Toggle(pageObject); }

InfoPanelCycler::InfoPanelCycler(sr::Ref<OrvanEngine::GameObject> missionPageObject,
                                 sr::Ref<OrvanEngine::GameObject> challengesPageObject,
                                 sr::Ref<OrvanEngine::AudioClip> panelClip, const MissionRows& rows, float showTime,
                                 const ChallengesWidgets& challenges)
    : panelClip(std::move(panelClip)), showTime(showTime) {
    const sr::Ref<ChallengesPage> second = sr::New<ChallengesPage>(
        challenges.timeLabel, challenges.countLabel, challenges.pendingWidget, challenges.completeWidget, challenges.ticks);
    const sr::Ref<MissionListPage> missions =
        sr::New<MissionListPage>(rows.labels, rows.bars, rows.completeObjects, rows.flagObjects, rows.completeColour);
    Entries = sr::NewArray<sr::Ref<InfoPanelEntry>>(2);
    (*Entries)[0] = sr::New<InfoPanelEntry>(second, challengesPageObject, 2);
    (*Entries)[1] = sr::New<InfoPanelEntry>(missions, missionPageObject, 1);
}

bool InfoPanelCycler::AnyContent() {
    for (int32_t i = 0; Entries.get() != nullptr && i < Entries->Length(); ++i)
        if ((*Entries)[i]->HasContent()) return true;
    return false;
}

bool InfoPanelCycler::CanShow() {
    return HudElement::GameSetting(Setting::GestureGuideOn) != 0 && !TrackTutorial::get_IsInPlay() && AnyContent();
}

void InfoPanelCycler::RequestShow() {
    if (CanShow() && InRunHudPanel::get_HudEnabled()) Show();
}

void InfoPanelCycler::Step() {
    if ((state & kShown) == 0) return;
    currentEntry->Update();
    elapsed += OrvanEngine::Time::get_deltaTime();
    if (elapsed > showTime) Hide();
}

void InfoPanelCycler::Show() {
    if ((state & kShown) != 0) return;
    GameAudioManager::PlaySfx(panelClip, false);
    state |= kShown;
    elapsed = 0.f;
    std::stable_sort(Entries->begin(), Entries->end(),
                     [](const sr::Ref<InfoPanelEntry>& a, const sr::Ref<InfoPanelEntry>& b) {
                         return a->priority < b->priority;
                     });
    const int32_t last = Entries->Length() - 1;
    for (int32_t i = 0; i <= last; ++i) {
        if (!(*Entries)[i]->HasContent()) continue;
        currentEntry = (*Entries)[i];
        if (i != last) currentEntry->priority = (*Entries)[last]->priority + 1;
        break;
    }
    if (currentEntry.get() != nullptr) currentEntry->Show();
}

void InfoPanelCycler::Hide() {
    if ((state & kShown) == 0) return;
    GameAudioManager::PlaySfx(panelClip, false);
    if (currentEntry.get() != nullptr) currentEntry->Hide();
    state &= ~kShown;
    elapsed = 0.f;
}

}  // namespace Game
