#include "Game/Progress/MissionPanel.h"
#include "Game/Progress/MissionRow.h"

#include <cmath>
#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Progress/SessionState.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/MissionParts.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Time.h"

namespace Game {

using MissionParts::SetActive;
using MissionParts::SetBar;
using MissionParts::Play;
using MissionParts::Step;

namespace N = MissionPanelNames;
using OrvanEngine::Vector3;

namespace {

void SetScale(const sr::Ref<Panelkit::UILabel>& label, float scale) {
    if (label != nullptr) label->get_transform()->set_localScale(Vector3(scale, scale, 1.f));
}

sr::Ref<System::String> LevelText(int32_t level) {
    return level >= N::LargeLevel ? sr::Str(N::LargeLevelText) : sr::Str(std::to_string(level));
}

}  // namespace

float MissionEase(float a, float b, float t) {
    const float u = 2.f * t;
    const float e = u < 1.f ? std::pow(2.f, 10.f * (u - 1.f)) : 2.f - std::pow(2.f, -10.f * (u - 1.f));
    return a + (b - a) * 0.5f * e;
}

// ---- MissionRow ----

// ---- MissionPanel ----

void MissionPanel::Awake() {
    EventBus::Listen<Events::MenuClosed>(sr::Ref<System::Object>(this));
    if (currentLevelLabel != nullptr) currentLevelScale = currentLevelLabel->get_transform()->get_localScale().x;
    if (nextLevelLabel != nullptr) nextLevelScale = nextLevelLabel->get_transform()->get_localScale().x;
    levelBusy = rowsBusy = true;
}

void MissionPanel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MissionPanel::OnEnable() {
    // The menu's panels wake enabled before the save data is read; the
    // panel shows missions only once they are loaded.
    if (MissionManager::get_Instance() == nullptr || !MissionManager::get_Instance()->isReady) return;
    MissionManager::SetTrackingEnabled(false);
    pendingLevelSteps = 0;
    levelAnimationRunning = 0;
    levelUpDelay = 0.6f;
    StartCoroutine(SetupRows(MissionManager::get_PanelReadOnly()));
    if (MissionManager::get_PanelExtrasShown()) {
        SetActive(extrasA, true);
        SetActive(extrasB, true);
    }
}

void MissionPanel::OnDisable() {
    if (MissionManager::get_Instance() != nullptr) MissionManager::SetTrackingEnabled(true);
    SetActive(extrasA, false);
    SetActive(extrasB, false);
}

bool MissionPanel::RefreshBusy() {
    const bool busy = levelBusy || rowsBusy;
    if (closeToggle != nullptr) {
        if (busy)
            closeToggle->Hide();
        else
            closeToggle->Show();
    }
    if (buttons != nullptr)
        for (int32_t i = 0; i < buttons->Length(); ++i)
            if ((*buttons)[i] != nullptr) (*buttons)[i]->set_Blocked(busy);
    return busy;
}

int32_t MissionPanel::GetRewardAmount(const sr::Ref<StoreItem>& item) {
    if (item->kind == StoreItemKind::Counted) return item->count;
    if (item->kind != StoreItemKind::Pack) return 1;
    const sr::Ref<StoreItemAmounts> amounts = item->amounts;
    if (amounts == nullptr) return 1;
    if (amounts->bonusAmount > 0) return amounts->bonusAmount;
    return amounts->amount > 0 ? amounts->amount : 1;
}

sr::Coro MissionPanel::SetupRows(bool isReadOnly) {
    co_yield nullptr;
    std::string line = "shown";
    if (rows != nullptr) {
        for (int32_t i = 0; i < rows->Length(); ++i) {
            const sr::Ref<MissionRow> row = (*rows)[i];
            row->Setup(sr::Ref<MissionPanel>(this), MissionManager::GetActiveMission(i), isReadOnly);
            line += " " + (row->descriptionLabel != nullptr && row->descriptionLabel->text != nullptr
                               ? row->descriptionLabel->text->ToUtf8()
                               : std::string("-"));
            line += i + 1 < rows->Length() ? "," : "";
        }
    }
    RefreshLevelTexts();
    ComputeLevelState();
    Report(line + " level " + std::to_string(MissionManager::get_AcknowledgedCount() / 3));
    if (OrvanEngine::RunSummary::get_isRecording() && rows != nullptr) {
        std::string progress;
        for (int32_t i = 0; i < rows->Length(); ++i) {
            const sr::Ref<MissionRow> row = (*rows)[i];
            const auto label = row->descriptionLabel;
            progress += (i > 0 ? ", " : "") +
                        (label != nullptr && label->text != nullptr ? label->text->ToUtf8() : std::string("-")) + " " +
                        std::to_string(row->mission != nullptr
                                           ? int(std::lround(100.0 * Mission::GetProgressFraction(row->mission)))
                                           : 0) +
                        "%";
        }
        OrvanEngine::RunSummary::Append(sr::Str(N::ProgressReportKey), sr::Str(progress));
    }
}

void MissionPanel::Update() {
    bool anyBusy = false;
    if (rows != nullptr)
        for (int32_t i = 0; i < rows->Length() && !anyBusy; ++i) anyBusy = (*rows)[i]->Tick();
    if (!anyBusy) SetRowsBusy(false);
    if (levelAnimationRunning != 0) return;
    if (pendingLevelSteps >= 1) {
        SetLevelBusy(true);
        --pendingLevelSteps;
        if (ComputeLevelState()) {
            levelAnimationRunning = 0;
        } else {
            levelAnimationRunning = 1;
            StartCoroutine(LevelStep(levelUpDelay));
            levelUpDelay = 0.1f;
        }
    }
    if (pendingLevelSteps == 0) SetLevelBusy(false);
}

bool MissionPanel::ComputeLevelState() {
    const int32_t a = MissionManager::get_AcknowledgedCount(), b = MissionManager::get_CompletedCount();
    shownLevel = a / 3;
    shownFraction = float(a % 3) / 3.f;
    targetLevel = b / 3;
    if (a < b) {
        const int32_t next = (a + 1) % 3;
        targetFraction = next == 0 ? 1.f : float(next) / 3.f;
    } else {
        targetFraction = shownFraction;
    }
    SetBar(levelBar, shownFraction);
    return shownLevel == targetLevel && shownFraction == targetFraction;
}

sr::Coro MissionPanel::LevelStep(float delay) {
    if (delay > 0.f) co_yield sr::New<OrvanEngine::WaitForSeconds>(delay);
    Play(levelFillSound);
    for (float t = 0.f; t < 1.f;) {
        t += Step(levelFillDuration);
        SetBar(levelBar, shownFraction + std::min(MissionEase(t, 1.f, t), 1.f) / 3.f);
        co_yield nullptr;
    }
    SetBar(levelBar, targetFraction);
    MissionManager::AcknowledgeCompletion();
    Report("level step " + std::to_string(MissionManager::get_AcknowledgedCount()));
    if (targetFraction >= 1.f) {
        StartCoroutine(LevelUpPulse());
        StartCoroutine(GrantLevelReward());
    } else {
        levelAnimationRunning = 0;
        SaveData::Save(0);
    }
}

sr::Coro MissionPanel::LevelUpPulse() {
    Play(levelUpSound);
    for (float angle = 0.f; angle < 3.1415927f;) {
        angle += OrvanEngine::Time::get_deltaTime() * 5.f;
        SetScale(nextLevelLabel, nextLevelScale + 2.f * std::sin(angle));
        co_yield nullptr;
    }
    SetScale(nextLevelLabel, nextLevelScale);
}

sr::Coro MissionPanel::GrantLevelReward() {
    const sr::Ref<StoreItem> item = Store::GetItem(MissionManager::GetRewardItemId());
    co_yield sr::New<OrvanEngine::WaitForSeconds>(0.75f);
    Play(rewardSound);
    if (item != nullptr) {
        PurchaseFlow::Buy(item->id, 1, N::RewardReason, 0, sr::Str(N::RewardContext), 0);
        Report("reward " + item->id->ToUtf8());
    }
    // The reward's notice closes through the menu screens; without one
    // open there is nothing to wait for.
    co_yield nullptr;
    if (!MenuScreenManager::get_IsScreenOpen()) FinishRewardStep();
}

void MissionPanel::OnMenuClosed() {
    if (levelAnimationRunning == 1) FinishRewardStep();
}

void MissionPanel::FinishRewardStep() {
    if (levelAnimationRunning != 1) return;
    RefreshLevelTexts();
    SetBar(levelBar, 0.f);
    levelAnimationRunning = 0;
    SaveData::Save(0);
    StartCoroutine(CurrentLevelPulse());
}

sr::Coro MissionPanel::CurrentLevelPulse() {
    float amplitude = 1.f, angle = 0.f;
    while (true) {
        amplitude -= OrvanEngine::Time::get_deltaTime() * 0.4f;
        if (amplitude <= 0.f) break;
        angle += OrvanEngine::Time::get_deltaTime() * 10.f;
        SetScale(currentLevelLabel, currentLevelScale + amplitude + amplitude * std::sin(angle));
        co_yield nullptr;
    }
    SetScale(currentLevelLabel, currentLevelScale);
}

void MissionPanel::RefreshLevelTexts() {
    const int32_t level = MissionManager::get_AcknowledgedCount() / 3;
    const int32_t most = MissionManager::get_MaxMultiplier();
    const bool maxed = SessionState::get_Instance() != nullptr && SessionState::IsMaxLevel();
    if (level < most && !maxed) {
        const int32_t next = SessionState::get_Instance() != nullptr ? SessionState::GetNextLevel() : level + 2;
        MenuRows::SetText(multiplierLabel, MenuRows::Format(N::NextMultiplierKey, {sr::Box(next)}));
    } else {
        MenuRows::SetText(multiplierLabel, MenuRows::Text(N::MultiplierMaxedKey));
        SetActive(nextMultiplierWidget, false);
    }
    MenuRows::SetText(currentLevelLabel, LevelText(level));
    MenuRows::SetText(nextLevelLabel, LevelText(level + 1));
    SetActive(pastMaxObject, level > most);
    SetActive(upToMaxObject, level <= most);
    const sr::Ref<StoreItem> item = Store::GetItem(MissionManager::GetRewardItemId());
    if (item == nullptr) return;
    const sr::Ref<System::String> amount = MenuRows::Format(N::AmountKey, {sr::Box(GetRewardAmount(item))});
    MenuRows::SetText(rewardAmountLabel, amount);
    MenuRows::SetText(rewardAmountLabel2, amount);
    for (const auto& sprite : {rewardIcon, rewardIcon2})
        if (sprite != nullptr) sprite->set_spriteName(item->resourceName);
}

void MissionPanel::ReportSlide(const sr::Ref<MissionRow>& row) {
    const sr::Ref<Panelkit::UILabel> label = row->descriptionLabel;
    Report("slide " + std::to_string(row->mission != nullptr ? row->mission->index : -1) + " " +
           (label != nullptr && label->text != nullptr ? label->text->ToUtf8() : std::string("-")));
}

void MissionPanel::Report(const std::string& line) { OrvanEngine::RunSummary::Append(sr::Str(N::ReportKey), sr::Str(line)); }

void MissionPanel::SendToFlow(std::string_view message, const GameObjectRef& argument) {
    const sr::Ref<MenuActions> flow = MenuActions::get_Instance();
    if (flow == nullptr) return;
    flow->get_gameObject()->SendMessage(sr::Str(message), argument, OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void MissionPanel::OnNavigationPressed(int32_t index) {
    if (RefreshBusy()) return;
    if (navigationTargets == nullptr || index < 0 || index >= navigationTargets->Length()) return;
    levelBusy = true;
    SendToFlow(N::NavigationMessage, (*navigationTargets)[index]);
}

void MissionPanel::OnClosePressed() {
    if (RefreshBusy()) return;
    levelBusy = true;
    if (TournamentManager::IsSdkSupported() && TournamentManager::get_Instance() != nullptr)
        TournamentManager::get_Instance()->ResetState();
    if (MenuActions::get_Instance() == nullptr) return;
    if (GameFlowManager::get_CurrentState() != GameFlowState::Paused) {
        SendToFlow(N::NavigationMessage, get_gameObject());
        return;
    }
    SendToFlow(N::ContinueMessage, closeTarget);
    if (const sr::Ref<MissionManager> manager = MissionManager::get_Instance(); manager != nullptr)
        manager->get_gameObject()->SendMessage(sr::Str(N::ContinueMessage), nullptr,
                                               OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

// ---- MissionTicks ----

void MissionTicks::Refresh() {
    if (MissionManager::get_Instance() == nullptr || !MissionManager::get_Instance()->isReady) return;
    SetBar(levelBar, Mission::GetLevelFraction());
    if (ticks == nullptr) return;
    for (int32_t i = 0; i < ticks->Length() && i < 3; ++i) {
        const sr::Ref<Panelkit::UIWidget> tick = (*ticks)[i];
        if (tick != nullptr) tick->set_alpha(Mission::GetProgressFraction(MissionManager::GetActiveMission(i)) >= 1.f ? 1.f : 0.f);
    }
}

sr::Coro MissionTicks::Start() {
    co_yield nullptr;
    SetActive(hiddenObject, false);
}

}  // namespace Game
