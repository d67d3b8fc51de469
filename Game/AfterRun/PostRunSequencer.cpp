#include "Game/AfterRun/PostRunSequencer.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/AfterRun/PostRunServices.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/PanelServices.h"  // NativeAdManager
#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/RunCountScreen.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/StoreNames.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/AfterRun/LeaderboardBadgeSequence.h"
#include "Game/AfterRun/ProgressPanelSequence.h"
#include "Game/AfterRun/ScoreTallySequence.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/UIPanel.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

namespace {

constexpr EventId kEvents[] = {Events::RunStarted, Events::MenuClosed, Events::TrackRebuilt, Events::RunEndFinishRequested};

}  // namespace

void PostRunSequencer::Awake() {
    Singleton<PostRunSequencer>::Awake();
    for (EventId name : kEvents) EventBus::Listen(name, sr::Ref<System::Object>(this));
    const ClipRef tally[ScoreTallySequence::kClipCount] = {tickClip,   spareClip,   newBestClip,
                                                           bonusClip, boosterClip, revealClip};
    for (int32_t i = 0; i < ScoreTallySequence::kClipCount; ++i) ScoreTallySequence::SetClip(i, tally[i]);
    LeaderboardBadgeSequence::clip = revealClip;
    FinaleSequence::clip = revealClip;
}

void PostRunSequencer::Start() {
    sequences = SequenceArray::New(kSequenceCount);
    (*sequences)[0] = sr::New<PromptSequence>();
    (*sequences)[1] = sr::New<ScoreTallySequence>();
    (*sequences)[2] = sr::New<ProgressPanelSequence>();
    (*sequences)[3] = sr::New<LeaderboardBadgeSequence>();
    (*sequences)[4] = sr::New<FinaleSequence>();
    enabledSequences = sr::Array<bool>::New(kSequenceCount);
    for (int32_t i = 0; i < kSequenceCount; ++i) (*enabledSequences)[i] = true;
    (*enabledSequences)[kProgressPanel] = GameSettings::GetInt(Setting::ResultsProgressPanelOff) == 0;
    EventBus::Listen<Events::SaveRequested>(sr::Ref<System::Object>(this));
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    savedA = root->GetInt(sr::Str(SaveKeys::ResultsSavedAKey), 0);
    savedB = root->GetInt(sr::Str(SaveKeys::ResultsSavedBKey), 0);
}

void PostRunSequencer::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PostRunSequencer::ShowResults() {
    if (PlayerStats::GetStat(Stats::RunsPlayed) <= 1 && !DeviceQuality::IsLowEndDevice()) FirstRunsMark::firstRuns = true;
    if (screenObject != nullptr)
        screenObject->SendMessage(sr::Str(Names::PanelPlayMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    EventBus::Send<Events::ResultsShown>();
    ApplyConfig();
    speed = 3.f;
    SetSpeed(3.f);
    if (animateNext) {
        ResultsAnalytics::LogRunCount();
        status &= ~kFinished;
        if (TournamentManager::IsSdkSupported() && TournamentManager::get_Instance() != nullptr)
            TournamentManager::get_Instance()->OnRunEnded();
        StartCoroutine(ShowRoutine());
        animateNext = false;
    } else {
        for (const sr::Ref<StepSequence>& sequence : *sequences) sequence->Present();
        status |= kFinished;
        ShowFinished = true;
    }
    if (reviveFlagTarget == nullptr) {
        if (const sr::Ref<Panelkit::UIPanel> panel =
                Panelkit::PanelkitTools::FindInParents<Panelkit::UIPanel>(get_transform());
            panel != nullptr)
            reviveFlagTarget = panel->GetComponent<ResultsFlags>();
    }
    if (reviveFlagTarget != nullptr)
        reviveFlagTarget->SetFlag(ResultsFlags::kReviveAvailable, ReviveOfferPanel::IsOptionPanelMarked());
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    if (MenuScreenManager::get_Exists() && !MenuScreenManager::get_IsScreenOpen() &&
        GameSettings::GetInt(Setting::NewBestScreenOn) == 1 && session != nullptr && session->GetFlagA() &&
        !RunCountScreen::get_Shown())
        RunCountScreen::Open();  // marks it shown, for good: the shown flag is saved
    NativeAdManager::Show(nativeAdAnchor, nativeAdAnchor != nullptr && nativeAdAnchor->get_activeInHierarchy());
}

void PostRunSequencer::HideResults() {
    ShowFinished = false;
    if (screenObject != nullptr)
        screenObject->SendMessage(sr::Str(Names::PanelPlayMessage), OrvanEngine::SendMessageOptions::NoReceiverRequired);
    EventBus::Send<Events::ResultsHidden>();
    for (const sr::Ref<StepSequence>& sequence : *sequences) sequence->Reset();
    NativeAdManager::Hide();
}

void PostRunSequencer::ProceedAll() {
    for (const sr::Ref<StepSequence>& sequence : *sequences) sequence->Proceed();
}

void PostRunSequencer::FinishParts() {
    if (animateNext || IsFinished() || sequences == nullptr) return;
    ProceedAll();
}

void PostRunSequencer::FastForward() {
    speed = fastSpeed;
    SetSpeed(speed);
}

void PostRunSequencer::SetSpeed(float s) {
    const sr::Ref<Panelkit::UIPanel> panel = Panelkit::PanelkitTools::FindInParents<Panelkit::UIPanel>(get_transform());
    if (panel == nullptr) return;
    for (const sr::Ref<Panelkit::UITween>& tween : *panel->GetComponentsInChildren<Panelkit::UITween>(true)) {
        if (tweenExclusions != nullptr && tweenExclusions->Contains(tween)) continue;
        if (tween->style == Panelkit::TweenStyle::Once || tween->style == Panelkit::TweenStyle::Loop)
            tween->duration = 0.5f / s;
    }
}

void PostRunSequencer::DeliverAll(const sr::Ref<ObjectArray>& args) {
    const sr::Ref<System::Object> first = (*args)[0];
    if (first.get() != nullptr && dynamic_cast<OrvanEngine::Component*>(first.get()) == nullptr)
        throw sr::Error<System::InvalidCastException>();
    for (const sr::Ref<StepSequence>& sequence : *sequences) sequence->Deliver(first);
}

void PostRunSequencer::SetProgressVisible(bool visible) {
    if (auto* progress = dynamic_cast<ProgressPanelSequence*>((*sequences)[kProgressPanel].get()))
        progress->SetPanelVisible(visible);
}

void PostRunSequencer::PlayIntroObject() {
    GameObjectRef target = returningPlayerObject;
    if (PlayerStats::GetStat(Stats::LoadCount) <= 1 &&
        PlayerStats::GetStat(Stats::RunsPlayed) < GameSettings::GetInt(Setting::NewPlayerRuns))
        target = newPlayerObject;
    if (target != nullptr) target->SendMessage(sr::Str(Names::PanelPlayMessage));
}

void PostRunSequencer::OpenUpgradeScreen() {
    if (PowerupGenerator::GetCount(kUpgradeRow, CharacterSelection::get_CurrentCharacter()) <= 0 &&
        IsFinished())
        MenuScreenManager::FindScreen(sr::Str(Names::UpgradeScreenName));
}

void PostRunSequencer::StoreSaved() {
    SaveData::SetInt(sr::Str(SaveKeys::ResultsSavedAKey), savedA);
    SaveData::SetInt(sr::Str(SaveKeys::ResultsSavedBKey), savedB);
}

void PostRunSequencer::SendScreenEvent() {
    EventBus::Send<Events::ResultsScreenEvent>(sr::Str(Names::ResultsScreenEventText));
}

void PostRunSequencer::ApplyConfig() {
    if (!GameConfig::get_IsLoaded()) return;
    const sr::Ref<System::String> section = sr::Str(Names::ResultsConfigSection);
    int32_t* values[] = {&configA, &configB, &configC, &configD};
    const std::string_view keys[] = {Names::ResultsConfigKeyA, Names::ResultsConfigKeyB, Names::ResultsConfigKeyC,
                                     Names::ResultsConfigKeyD};
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t value = GameConfig::GetInt(-1, section, sr::Str(keys[i]));
        if (value >= 0) *values[i] = value;
    }
}

int32_t PostRunSequencer::NextEnabled(int32_t from) const {
    while (from < kSequenceCount && !(*enabledSequences)[from]) ++from;
    return from;
}

sr::Coro PostRunSequencer::ShowRoutine() {
    co_yield nullptr;
    int32_t resume = -1;
    for (int32_t i = NextEnabled(0); i < kSequenceCount;) {
        int32_t j = -1;
        if (i == 1) {
            j = NextEnabled(2);
            if (j >= kSequenceCount) j = -1;
        }
        (*sequences)[i]->Begin();
        if (j != -1) (*sequences)[j]->Begin();
        // A sequence that reported its end is not stepped again: its last
        // step would run a second time.
        bool doneI = false, doneJ = j == -1;
        while (!(doneI && doneJ)) {
            const float dt = UnscaledTime::get_DeltaTime() * speed;
            if (!doneI) doneI = (*sequences)[i]->Update(dt);
            if (!doneJ && (doneJ = (*sequences)[j]->Update(dt))) resume = j;
            co_yield nullptr;
        }
        i = NextEnabled((resume != -1 ? resume : i) + 1);
        resume = -1;
    }
    FinishShow();
}

void PostRunSequencer::FinishShow() {
    for (const sr::Ref<StepSequence>& sequence : *sequences) sequence->Complete();
    const int32_t runs = PlayerStats::GetStat(Stats::RunsPlayed);
    if (runs > bestRunCount) {
        bestRunCount = runs;
        if (endAdPlacement != nullptr) endAdPlacement->Show();
    }
    speed = 3.f;
    SetSpeed(3.f);
    // The run's progress is settled: the listeners (the tournament's goods,
    // the character unlocks, the settings notice) look again before the save.
    EventBus::Send<Events::ProgressCheckpoint>();
    EventBus::Send<Events::BeforeStateFlush>();
    SaveData::Save(0);
    CloudSaveSync::SyncAndCheck();
    EventBus::Send<Events::StateFlushed>();
    status |= kFinished;
    ShowFinished = true;
}

void ResultsPart::Awake() { EventBus::Listen<Events::ResultsShown>(sr::Ref<System::Object>(this)); }

void ResultsPart::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void ResultsPart::OnActivate() {
    if (target == nullptr) return;
    const bool show = !target->get_activeSelf();
    target->SetActive(show);
    if (!show) return;
    for (const sr::Ref<Panelkit::UITween>& tween : *target->GetComponentsInChildren<Panelkit::UITween>(true)) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void ResultsPart::OnResultsShown() {
    if (hideWhenShown && target != nullptr) target->SetActive(false);
}

void ResultsTapRelay::OnClick() {
    const sr::Ref<PostRunSequencer> sequencer = PostRunSequencer::get_Instance();
    if (sequencer == nullptr) return;
    const sr::Ref<PostRunSequencer::ObjectArray> args = PostRunSequencer::ObjectArray::New(1);
    (*args)[0] = delivered;
    sequencer->DeliverAll(args);
    sequencer->ProceedAll();
}

void ResultsScreenRelay::OnEnable() {
    if (const sr::Ref<PostRunSequencer> sequencer = PostRunSequencer::get_Instance(); sequencer != nullptr)
        sequencer->ShowResults();
}

void ResultsScreenRelay::OnDisable() {
    if (const sr::Ref<PostRunSequencer> sequencer = PostRunSequencer::get_Instance(); sequencer != nullptr)
        sequencer->HideResults();
}

}  // namespace Game
