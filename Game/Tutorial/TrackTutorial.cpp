#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Online/Analytics/AnalyticsParameter.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Settings/GameSettings.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

constexpr std::string_view kFlagKeys[] = {SaveKeys::TutorialEnabledKey, SaveKeys::TutorialCompletedKey,
                                          SaveKeys::TutorialFlagCKey, SaveKeys::TutorialFlagDKey};

// The fourteen events, in the order the tutorial subscribes to them.
constexpr EventId kEvents[] = {
    Events::CloudConflictResolved, Events::SaveRequested,       Events::PlayerStateEvent,
    Events::HandlingEvent,         Events::TargetStruck,  Events::PlayerSequenceEvent,
    Events::CharacterActionEvent,  Events::RunStarted,          Events::GestureReported,
    Events::CharacterCueA,         Events::CharacterCueB, Events::GamePaused,
    Events::CountdownFinished,      Events::GameFlowStateChanged};


}  // namespace

void TrackTutorial::Awake() {
    Instance = sr::Ref<TrackTutorial>(this);
    markers = MarkerArray::New(markerCapacity);
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, 0, nullptr);
    for (EventId event : kEvents) EventBus::Listen(event, self);
    passCountsTotal = CountArray::New(markerCapacity);
    passCountsRun = CountArray::New(markerCapacity);
    if (gates == nullptr) gates = GateList::New();
    Reset(true);
}

void TrackTutorial::Start() {
    StartCoroutine(BuildStages());
    hintSiblings = SiblingSets::New(kHintSlots);
    for (int32_t slot = 0; slot < kHintSlots; ++slot) (*hintSiblings)[slot] = BuildSiblingSet(RootOf(slot));
    HideAllSets();
}

sr::Coro TrackTutorial::BuildStages() {
    while (TemplateDatabase::get_Instance() == nullptr) co_yield nullptr;
    auto stage = sr::New<TutorialStage>();
    stage->first = 0;
    stage->count = TemplateDatabase::get_Instance()->CountWithTag(TemplateTag::Stage);
    stage->kind = 1;
    stages = StageArray::New(1);
    (*stages)[0] = stage;
    stageCount = 1;
}

void TrackTutorial::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

void TrackTutorial::Update() {
    if (!enabled) return;
    ProcessPendingKind();
    const float dt = OrvanEngine::Time::get_deltaTime();
    tutorialTime += dt;
    if (slowdownHolding) {
        slowdownElapsed += dt;
        if (slowdownElapsed > slowdownHold) slowdownHolding = false;
    }
    if (timedHintTimer >= 0) {
        timedHintTimer -= dt;
        if (timedHintTimer < 0 && RootOf(11) != nullptr) {
            ShowSet(SiblingsOf(11), true);
            RootOf(11)->SendMessage(sr::Str(Names::PanelPlayMessage), OrvanEngine::SendMessageOptions::RequireReceiver);
        }
    }
}

void TrackTutorial::SetTutorialSkipped(bool skipped) {
    if (Instance != nullptr) {
        Instance->tutorialSkipped = skipped;
        if (skipped) {
            Instance->Complete(true);
            const int32_t setting = GameSettings::GetInt(Setting::NewPlayerRuns);
            if (PlayerStats::GetStat(Stats::LoadCount) <= 1) PlayerStats::SetStat(Stats::LoadCount, 2);
            if (setting >= PlayerStats::GetStat(Stats::RunsPlayed)) PlayerStats::SetStat(Stats::RunsPlayed, setting + 1);
        }
    }
    SetGesturesAllowed(true);
}

void TrackTutorial::Enable() {
    enabled = true;
    stopPending = false;
    completed = savedFlagC = savedFlagD = stopped = false;
    SetChildrenActive(true);
}

void TrackTutorial::Disable() {
    enabled = false;
    completed = savedFlagC = savedFlagD = stopped = true;
    SetChildrenActive(false);
}

void TrackTutorial::SetChildrenActive(bool active) {
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    for (int32_t i = 0; i < self->get_childCount(); ++i) self->GetChild(i)->get_gameObject()->SetActive(active);
}

void TrackTutorial::Complete(bool notPlayedThrough) {
    completed = true;
    runActive = false;
    SaveFlags();
    EventBus::Send<Events::TutorialCompleted>(notPlayedThrough);
    NativeAnalytics::TrackAttributionEvent(sr::Str(PromptNames::TutorialAttributionEvent),
                                           sr::Str(PromptNames::TutorialAttributionValue));
    ReportStep();
    lastPassedMarker = nextMarker;
    slowValue = 0;
}

void TrackTutorial::ReportStep() {
    AnalyticsManager::LogTutorialStep(passCountsRun, lastPassedMarker, slowValue, tutorialTime);
}

void TrackTutorial::Reset(bool full) {
    runActive = enabled && !completed;
    markerCount = nextMarker = 0;
    tutorialTime = 0;
    slowdownHolding = false;
    rememberedObject = nullptr;
    countStateOne = countStateZero = failureCount = 0;
    failurePending = false;
    passCountsRun = CountArray::New(markerCapacity);
    if (!full) return;
    stageIndex = 0;
    timedHintArmed = false;
}

void TrackTutorial::AdvanceStage() {
    if (!enabled || !runActive) return;
    if (++stageIndex >= stageCount) Complete(false);
}

void TrackTutorial::LoadFlags() { LoadFlags(SaveData::get_Root()); }

void TrackTutorial::LoadFlags(const sr::Ref<SaveDataSection>& section) {
    const bool wasCompleted = completed;
    enabled = true;
    completed = savedFlagC = savedFlagD = false;
    bool* flags[] = {&enabled, &completed, &savedFlagC, &savedFlagD};
    for (int32_t i = 0; i < 4; ++i) {
        const StringRef key = sr::Str(kFlagKeys[i]);
        if (section->HasKey(key)) *flags[i] = section->GetInt(key) > 0;
    }
    stopped = completed;
    if (completed != wasCompleted) EventBus::Send<Events::TutorialCompleted>(true);
    UpdateOwnChildren();
}

void TrackTutorial::SaveFlags() {
    const bool flags[] = {enabled, completed, savedFlagC, savedFlagD};
    for (int32_t i = 0; i < 4; ++i) SaveData::SetInt(sr::Str(kFlagKeys[i]), flags[i] ? 1 : 0);
    UpdateOwnChildren();
}

void TrackTutorial::UpdateOwnChildren() { SetChildrenActive(IsInPlay()); }

void TrackTutorial::ResetRunCounts(bool keep) {
    if (!keep) passCountsRun = CountArray::New(markerCapacity);
}

void TrackTutorial::CountStateEvent(int32_t value) {
    if (!IsInPlay()) return;
    if (value == 1) ++countStateOne;
    if (value == 0) ++countStateZero;
}

void TrackTutorial::CountFailure() {
    ++failureCount;
    failurePending = true;
    CharacterMotion::RestoreTime(1.f);
}

int32_t TrackTutorial::GetStageFirst(int32_t index) const {
    return index >= stageCount ? -1 : (*stages)[index]->first;
}

int32_t TrackTutorial::GetStageCount(int32_t index) const {
    return index >= stageCount ? 0 : (*stages)[index]->count;
}

int32_t TrackTutorial::GetStageOutcome() const {
    // Past the last stage there is no stage to judge: the plain outcome.
    if (stageIndex >= stageCount) return 2;
    switch ((*stages)[stageIndex]->kind) {
        case 2: return countStateZero == 0 ? 0 : countStateZero == 1 ? 1 : 2;
        case 1: return failureCount > 1 ? 0 : failureCount == 1 ? 1 : 2;
        default: return 2;
    }
}

void TrackTutorial::FinishTutorialRun() {
    if (!enabled || stopped) return;
    stopped = true;
    SetGesturesAllowed(true);
    const StringRef rewardKey = sr::Str(SaveKeys::TutorialRewardKey);
    if (!SaveData::get_Root()->GetBool(rewardKey)) {
        SaveData::SetBool(rewardKey, true);
        PlayerStats::AddToStat(Stats::BonusGrants, 1);
        EventBus::Send<Events::AmountChanged>(sr::New<AnalyticsParameter>(1, 7));
    }
    HideAllSets();
    if (RootOf(4) != nullptr) {
        ShowSet(SiblingsOf(4), true);
        RootOf(4)->SendMessage(sr::Str(Names::PanelPlayMessage), OrvanEngine::SendMessageOptions::RequireReceiver);
    }
    stopPending = false;
}

// Gestures.

void TrackTutorial::SetGesturesAllowed(bool allowed) {
    SetSideSwipesAllowed(allowed, allowed);
    SetJumpAndRollAllowed(allowed);
}

void TrackTutorial::SetSideSwipesAllowed(bool left, bool right) { CharacterInputController::SetLaneSwipesEnabled(left, right); }
void TrackTutorial::SetJumpAllowed(bool allowed) { CharacterInputController::SetSwipeUpEnabled(allowed); }
void TrackTutorial::SetRollAllowed(bool allowed) { CharacterInputController::SetSwipeDownEnabled(allowed); }

void TrackTutorial::SetJumpAndRollAllowed(bool allowed) {
    SetJumpAllowed(allowed);
    SetRollAllowed(allowed);
}

bool TrackTutorial::IsOutsideRun() { return GameFlowManager::get_CurrentState() != GameFlowState::Playing; }

void TrackTutorial::OnGameFlowStateChanged(GameFlowState state) {
    if (state == GameFlowState::Menu) runDistance = 0;
}

}  // namespace Game
