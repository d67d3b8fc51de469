#include "Game/AfterRun/ProgressPanelSequence.h"

#include <cmath>

#include "Game/AfterRun/PostRunServices.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Panels/PanelServices.h"  // Loadout
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Texts/NumberFormatter.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

sr::Ref<SessionState> ProgressSession() { return SessionState::get_Instance(); }
int64_t ProgressScore() { return ProgressSession() != nullptr ? ProgressSession()->GetValueA() : 0; }
// The score to beat: the best score, this run's included (0 without a
// session); once the run is the best, the best before it is the one to pass.
int64_t ProgressScoreToBeat() { return ProgressSession() != nullptr ? ProgressSession()->BestScore : 0; }
// How far the meter fills: the score over the best, full on a new best and
// empty with no best to measure against.
float ProgressFill(int64_t score, int64_t best) {
    if (best <= 0 || score <= 0) return 0.f;
    if (score >= best) return 1.f;
    return static_cast<float>(static_cast<double>(score) / static_cast<double>(best));
}

}  // namespace

void ProgressPanelSequence::Begin() {
    StepSequence::Begin();
    current = Step(&ProgressPanelSequence::Choose);
}

bool ProgressPanelSequence::Choose(float) {
    const sr::Ref<ProgressRecord> record = ProgressRecords::GetCurrent();
    ProgressRecords::Update(record);
    std::string_view panel = Names::ProgressPanel, progress = Names::ProgressMeter;
    if (record != nullptr && (record->flags & ProgressRecord::kMapStage) != 0) {
        panel = Names::ProgressMapPanel;
        progress = record->rewardDue ? Names::ProgressMapRewardMeter : Names::ProgressMapMeter;
    } else if (record != nullptr && (record->flags & ProgressRecord::kStage) != 0) {
        panel = Names::ProgressStagePanel;
        progress = Names::ProgressStageMeter;
    }
    panelObject = Find(panel);
    progressObject = Find(progress);
    progressWidget = nullptr;
    if (progressObject != nullptr) {
        const auto bars = progressObject->GetComponentsInChildren<Panelkit::UIProgressBar>(true);
        if (bars->Length() > 0) progressWidget = (*bars)[bars->Length() - 1];
    }
    SetPanelVisible(false);  // comes with the panel, not before it
    current = Step(&ProgressPanelSequence::Open);
    return false;
}

bool ProgressPanelSequence::Open(float) {
    Play(panelObject);
    PlayClip(clip);
    current = Step(&ProgressPanelSequence::Close);
    const int64_t score = ProgressScore();
    const int64_t best = ProgressScoreToBeat();
    SetProgress(ProgressFill(score, best));
    SetPanelVisible(true);
    if (score < best && ProgressRecords::ScreenCondition()) return false;
    if (static_cast<double>(score) >= 0.7 * static_cast<double>(best) || score >= best)
        EventBus::Send<Events::ProgressNearBest>(sr::Str(Names::ProgressNearBestText));
    return false;
}

bool ProgressPanelSequence::Close(float) {
    if (!proceed) return false;
    Play(panelObject);
    SetPanelVisible(false);
    PlayClip(clip);
    WaitThen(Step(&ProgressPanelSequence::Done), 0.6f);
    return false;
}

void ProgressPanelSequence::SetPanelVisible(bool visible) {
    if (panelObject != nullptr && progressObject != nullptr && progressWidget != nullptr)
        progressWidget->get_gameObject()->SetActive(visible);
}

void ProgressPanelSequence::SetProgress(float value) {
    if (progressWidget != nullptr) progressWidget->set_value(value);
}

}  // namespace Game
