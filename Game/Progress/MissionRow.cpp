#include "Game/Progress/MissionRow.h"

#include <cmath>
#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Progress/MissionPanel.h"
#include "Game/Progress/MissionParts.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/SessionState.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using MissionParts::SetActive;
using MissionParts::SetBar;
using MissionParts::Play;
using MissionParts::Step;

namespace N = MissionPanelNames;

using OrvanEngine::Vector3;

void MissionRow::Awake() {
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
    homeX = get_transform()->get_position().x;
}

void MissionRow::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MissionRow::Setup(const sr::Ref<MissionPanel>& owner, const sr::Ref<Mission>& shown, bool isReadOnly) {
    panel = owner;
    mission = shown;
    readOnly = isReadOnly;
    Refresh();
    state = MissionRowState::Idle;
}

void MissionRow::Refresh() {
    const bool completed = mission != nullptr && mission->IsCompleted();
    if (mission != nullptr) {
        if (icon != nullptr) icon->set_spriteName(mission->definition->iconName);
        if (mission->index >= 0 && mission->index < 3)
            MenuRows::SetText(slotLabel, MenuRows::Text(N::SlotKeys[mission->index]));
        MenuRows::SetText(skipCostLabel, sr::Str(std::to_string(mission->definition->skipCost)));
        if (descriptionLabel != nullptr) MissionText::ApplyDescription(mission, descriptionLabel);
    }
    shownFraction = mission != nullptr ? mission->progress->displayedFraction : 1.f;
    SetBar(progressBar, shownFraction);
    SetActive(skipButton, !readOnly && !completed);
    SetActive(completedMark, completed);
}

bool MissionRow::Tick() {
    switch (state) {
        case MissionRowState::Inactive:
        case MissionRowState::Filling:
        case MissionRowState::Replacing:
            return true;
        case MissionRowState::Idle: {
            if (mission == nullptr) return false;
            const float f = Mission::GetProgressFraction(mission);
            if (shownFraction < f) {
                panel->SetRowsBusy(true);
                state = MissionRowState::Filling;
                StartCoroutine(Fill(f));
                return true;
            }
            if (shownFraction >= 1.f && !readOnly) {
                state = MissionRowState::Completed;
                return true;
            }
            return false;
        }
        case MissionRowState::Completed:
            if (readOnly) {
                state = MissionRowState::Idle;
            } else {
                panel->AddPendingLevelStep();
                panel->SetRowsBusy(true);
                ReplaceMission();
            }
            return true;
        case MissionRowState::Sliding:
            SlideStep();
            return true;
    }
    return false;
}

sr::Coro MissionRow::Fill(float target) {
    const float start = shownFraction;
    for (float t = 0.f; t < 1.f;) {
        t += Step(fillDuration);
        SetBar(progressBar, std::min(MissionEase(start, target, t), 1.f));
        co_yield nullptr;
    }
    shownFraction = target;
    mission->progress->displayedFraction = target;
    state = mission->IsCompleted() ? MissionRowState::Completed : MissionRowState::Idle;
}

void MissionRow::ReplaceMission() {
    MissionManager::AssignNewMission(mission);
    Play(replaceSound);
    state = MissionRowState::Replacing;
    StartCoroutine(WaitThenSlide());
}

sr::Coro MissionRow::WaitThenSlide() {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(replaceDelay);
    slideDirection = -1.f;
    slideTime = 0.f;
    state = MissionRowState::Sliding;
    Play(slideSound);
}

void MissionRow::SetX(float x) {
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    Vector3 position = transform->get_position();
    position.x = x;
    transform->set_position(position);
}

void MissionRow::SlideStep() {
    slideTime += Step(slideDuration);
    if (slideDirection < 0.f) {
        SetX(MissionEase(homeX, homeX - slideDistance, slideTime));
        if (slideTime >= 1.f) {
            Refresh();
            slideDirection = 1.f;
            slideTime = 0.f;
            Play(slideSound);
        }
        return;
    }
    SetX(MissionEase(homeX - slideDistance, homeX, slideTime));
    if (slideTime >= 1.f) {
        SetX(homeX);
        state = MissionRowState::Idle;
        panel->ReportSlide(sr::Ref<MissionRow>(this));
    }
}

void MissionRow::OnSkipPressed() {
    if (readOnly || panel == nullptr || panel->RefreshBusy()) return;
    if (Mission::GetProgressFraction(mission) == 1.f || StoreHelper::IsOfferSuppressed()) return;
    const sr::Ref<StoreItem> item = Store::GetItem(sr::Str(N::SkipItemId));
    if (item == nullptr) return;
    panel->SetRowsBusy(true);
    pendingOfferItem = item;
    const int32_t cost = mission->definition->skipCost;
    if (item->levels != nullptr) {
        for (const auto& prices : {item->levels->prices, item->levels->currentPrices})
            if (prices != nullptr && prices->Length() > 0) (*prices)[0] = cost;
    }
    StoreHelper::GetOfferItem(item->id, 1);
}

void MissionRow::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result) {
    if (item == nullptr || pendingOfferItem == nullptr || item.get() != pendingOfferItem.get()) return;
    if (result != nullptr && sr::Unbox<PurchaseOutcome>(result) == PurchaseOutcome::Succeeded) {
        MissionManager::SkipMission(mission);
        SetActive(skipButton, false);
        SetActive(completedMark, true);
    }
    pendingOfferItem = nullptr;
}

}  // namespace Game
