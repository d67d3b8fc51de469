#include "Game/Daily/DailyChallengePanel.h"

#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Popups/PopupTriggerManager.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/DailyRewardTable.h"
#include "Game/Daily/DailyServices.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Daily/DailyTexts.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

namespace {

template<class T>
int32_t DailyPanelLength(const sr::Ref<sr::Array<T>>& array) {
    return array != nullptr ? array->Length() : 0;
}

}  // namespace

void DailyChallengePanel::OnEnable() {
    dayIndex = DailyChallenges::GetRewardDayIndex();
    flags = DailyChallenges::get_CompletedFlags();
    StartCoroutine(FillRows());
    if (DailyChallenges::AreAllComplete() && !DailyChallenges::get_RewardClaimed()) {
        HideClaimPrompt();
        StartCoroutine(ClaimDayReward());
    }
    navigationBlocked = true;
}

void DailyChallengePanel::Update() {
    UpdateTexts();
    if (DailyChallenges::GetRewardDayIndex() != dayIndex) Rebuild();
}

sr::Coro DailyChallengePanel::FillRows() {
    co_yield nullptr;
    FillRewardRows();
    ShowViewParts();
}

void DailyChallengePanel::FillRewardRows() {
    for (int32_t row = 0; row < DailyRewardTable::kDayRewards; ++row) {
        int32_t quantity = 0;
        const sr::Ref<StoreItem> item = DailyRewardTable::GetDayReward(row, quantity, true);
        FillRewardRow(row, item, quantity);
    }
}

void DailyChallengePanel::ShowViewParts() {
    ShowChallengeFlags();
    ShowTodayReward();
    MoveMarker();
    ShowDayTicks();
    ShowStatus();
}

void DailyChallengePanel::Rebuild() {
    AnalyticsManager::LogDailyProgress(dayIndex);
    dayIndex = DailyChallenges::GetRewardDayIndex();
    flags = DailyChallenges::get_CompletedFlags();
    ShowViewParts();
}

void DailyChallengePanel::FillRewardRow(int32_t row, const sr::Ref<StoreItem>& item, int32_t quantity) {
    if (row < DailyPanelLength(rewardLabels) && (*rewardLabels)[row] != nullptr)
        (*rewardLabels)[row]->set_text(quantity >= 2 ? System::Int32::ToString(quantity) : sr::Str(""));
    if (row < DailyPanelLength(rewardIcons) && (*rewardIcons)[row] != nullptr && item != nullptr)
        (*rewardIcons)[row]->set_mainTexture(Store::FindResourceForItem(item));
}

void DailyChallengePanel::ShowChallengeFlags() {
    for (int32_t i = 0; i < DailyPanelLength(challengeWidgets); ++i) {
        const bool done = flags != nullptr && i < flags->Length() && (*flags)[i];
        if ((*challengeWidgets)[i] != nullptr) (*challengeWidgets)[i]->set_alpha(done ? 1.f : kOpenAlpha);
    }
}

void DailyChallengePanel::ShowTodayReward() {
    if (todayRewardIcon == nullptr || todayRewardLabel == nullptr) return;
    if (dayIndex == kBonusDay) {
        todayRewardLabel->set_text(sr::Str(""));
        if (bonusImageSource != nullptr) todayRewardIcon->set_mainTexture(bonusImageSource->get_mainTexture());
        return;
    }
    int32_t quantity = 0;
    const sr::Ref<StoreItem> item = DailyRewardTable::GetDayReward(dayIndex, quantity, true);
    todayRewardLabel->set_text(quantity > 1 ? System::Int32::ToString(quantity) : sr::Str(""));
    if (item != nullptr) todayRewardIcon->set_mainTexture(Store::FindResourceForItem(item));
}

void DailyChallengePanel::MoveMarker() {
    if (DailyPanelLength(markers) < 2) return;
    const sr::Ref<GameObject> dayMarker = (*markers)[0];
    const sr::Ref<GameObject> bonusMarker = (*markers)[1];
    if (dayIndex == kBonusDay) {
        SetActive(dayMarker, false);
        SetActive(bonusMarker, true);
        return;
    }
    if (dayMarker != nullptr && dayIndex < DailyPanelLength(daySlots) && (*daySlots)[dayIndex] != nullptr) {
        const sr::Ref<OrvanEngine::Transform> marker = dayMarker->get_transform();
        const sr::Ref<OrvanEngine::Transform> parent = marker->get_parent();
        const Vector3 offset = (parent != nullptr ? parent->get_position() : Vector3()) - marker->get_position();
        const sr::Ref<OrvanEngine::Transform> slot = (*daySlots)[dayIndex]->get_transform();
        marker->set_parent(slot);
        marker->set_position(slot->get_position() - offset);
    }
    SetActive(dayMarker, true);
    SetActive(bonusMarker, false);
}

void DailyChallengePanel::ShowDayTicks() {
    for (int32_t i = 0; i < DailyPanelLength(dayTicks); ++i) {
        const sr::Ref<GameObject> tick = (*dayTicks)[i];
        if (i != dayIndex) {
            SetActive(tick, i < dayIndex);
            continue;
        }
        const bool done = DailyChallenges::AreAllComplete();
        SetActive(tick, done);
        if (done) PopupTriggerManager::ShowNext(1, sr::Str(DailyNames::DailyChallengesCompleteEvent), 0);
    }
}

void DailyChallengePanel::ShowStatus() {
    if (statusLabel == nullptr) return;
    const int32_t remaining = DailyChallenges::GetRemainingCount();
    const sr::Ref<OrvanEngine::Transform> transform = statusLabel->get_transform();
    if (remaining == 0 && DailyChallenges::GetSecondsUntilReset() == 0.f && !GameClockState::get_IsReady()) {
        statusLabel->set_text(DailyTexts::Localised(DailyNames::DailyChallengesOfflineKey));
        transform->set_localScale(Vector3(kOfflineScale, kOfflineScale, 0.f));
        statusLabel->get_gameObject()->SetActive(true);
        return;
    }
    statusLabel->set_text(System::String::Format(DailyTexts::Localised(DailyNames::DailyChallengesRemainingKey),
                                                 sr::Box(remaining)));
    transform->set_localScale(Vector3(1.f, 1.f, 0.f));
    statusLabel->get_gameObject()->SetActive(remaining != 0);
}

void DailyChallengePanel::UpdateTexts() {
    if (titleLabel != nullptr)
        titleLabel->set_text(DailyTexts::Localised(DailyChallenges::AreAllComplete() ? DailyNames::DailyChallengesDoneTitleKey
                                                                                     : DailyNames::DailyChallengesOpenTitleKey));
    if (timeLeftLabel != nullptr) timeLeftLabel->set_text(DailyChallenges::GetTimeUntilResetText());
}

void DailyChallengePanel::Navigate(const sr::Ref<GameObject>& target) {
    if (navigationBlocked) return;
    navigationBlocked = true;
    const sr::Ref<MenuScreenManager> navigation = MenuScreenManager::get_Instance();
    if (navigation == nullptr) return;
    navigation->get_gameObject()->SendMessage(sr::Str(DailyNames::ScreenRequestMessage), target,
                                              OrvanEngine::SendMessageOptions::RequireReceiver);
}

void DailyChallengePanel::StartBonusReveal() {
    EventBus::Send<Events::DailyBonusReveal>();
    StartCoroutine(ClaimBonus());
}

sr::Coro DailyChallengePanel::ClaimDayReward() {
    // A second of real time, whatever the time scale.
    float timer = kClaimDelay;
    do {
        co_yield nullptr;
        timer -= UnscaledTime::get_DeltaTime();
    } while (timer > 0.f);
    if (dayIndex < kBonusDay) {
        int32_t quantity = 0;
        const sr::Ref<StoreItem> item = DailyRewardTable::GetDayReward(dayIndex, quantity, false);
        if (item == nullptr) co_return;
        PurchaseFlow::Buy(item->id, quantity, DailyNames::DailyChallengeRewardSource, 0,
                          sr::Str(DailyNames::DailyChallengeGrantLabel), 0);
        GameAudioManager::PlaySfx(claimSound, false);
        AnalyticsManager::LogDailyReward(item, quantity);
        DailyChallenges::set_RewardClaimed(true);
        EventBus::Send<Events::DailyRewardClaimed>();
        SaveData::Save(0);
    } else {
        StartBonusReveal();
    }
    ShowClaimPrompt();
}

sr::Coro DailyChallengePanel::ClaimBonus() {
    for (int32_t i = 0; i < kBonusRevealFrames; ++i) co_yield nullptr;
    int32_t quantity = 0;
    const sr::Ref<StoreItem> item = DailyRewardTable::PickBonusReward(quantity, false);
    if (item == nullptr) co_return;
    if (item->bundleStyle <= 0)
        PurchaseFlow::Buy(item->id, quantity, DailyNames::DailyBonusRewardSource, 0,
                          sr::Str(DailyNames::DailyChallengeGrantLabel), 0);
    else
        RewardsGrantedScreen::ShowRewardsTitled(sr::Str(DailyNames::BundleRevealTitle), item->contents,
                                   sr::Str(DailyNames::BundleRevealSubtitle));
    GameAudioManager::PlaySfx(claimSound, false);
    DailyChallenges::set_RewardClaimed(true);
    AnalyticsManager::LogDailyReward(item, quantity);
    DailyRewardTable::Shuffle();
    EventBus::Send<Events::DailyRewardClaimed>();
    SaveData::Save(0);
}

}  // namespace Game
