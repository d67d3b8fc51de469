#include "Game/Online/RewardedOfferPopup.h"
#include "Game/Save/SaveKeys.h"

#include <cstdio>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/PanelSequence.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Online/NativeAds.h"
#include "Game/Daily/GameClock.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

using System::DateTime;
using System::TimeSpan;

namespace {

const System::Globalization::CultureInfo* OfferInvariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

void Show(const sr::Ref<OrvanEngine::GameObject>& group, bool shown) {
    if (group != nullptr) group->SetActive(shown);
}

}  // namespace

void RewardedOfferPopup::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    offerId = Store::NormaliseId(sr::Str(OfferItemId));
    lastClaimTime = DateTime::MinValue();
}

void RewardedOfferPopup::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::MenuOpened>(self);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::StorePurchaseCompleted>(self);
    EventBus::Listen<Events::ActionItemAwarded>(self);
    EventBus::Listen<Events::GameFlowStateAnnounced>(self);
    InteractionBlocker::Register(self, 0, InteractionBlocker::KindArray::New(0));
}

void RewardedOfferPopup::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    ShowAsRewardPanel(false);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

sr::Ref<StoreItem> RewardedOfferPopup::GetOfferItem() {
    OrvanEngine::Debug::Log(offerId);
    return StoreHelper::GetOfferItem(offerId, 1);
}

TimeSpan RewardedOfferPopup::GetRemaining() const {
    const TimeSpan elapsed = GameClock::GetStoredTime().ToUniversalTime() - lastClaimTime.ToUniversalTime();
    return elapsed < cooldown ? cooldown - elapsed : TimeSpan::Zero();
}

RewardedOfferPopup::State RewardedOfferPopup::GetState() const {
    if (RewardPending) return State::Claimed;
    return GetRemaining() > TimeSpan::Zero() ? State::CoolingDown : State::Available;
}

void RewardedOfferPopup::SetState(State s) {
    switch (s) {
        case State::Available:
            Show(claimedGroup, false);
            Show(availableGroup, true);
            Show(countdownGroup, false);
            Show(claimGroup, true);
            if (toggle != nullptr) toggle->Show();
            StopCoroutine(sr::Str(CountdownMethod));
            break;
        case State::CoolingDown: {
            Show(claimedGroup, false);
            Show(availableGroup, true);
            Show(countdownGroup, true);
            Show(claimGroup, false);
            if (titleLabel != nullptr) titleLabel->set_text(Localization::ShownText(titleKey, titleLabel->get_text()));
            FormatCountdown(GetRemaining(), countdownLabel);
            if (toggle != nullptr) toggle->Hide();
            StartCoroutine(sr::Str(CountdownMethod));
            break;
        }
        case State::Claimed:
            Show(claimedGroup, true);
            claimedGroup->SendMessage(sr::Str(ClaimedMessage), nullptr, OrvanEngine::SendMessageOptions::RequireReceiver);
            Show(availableGroup, false);
            break;
        default:
            break;
    }
}

sr::Coro RewardedOfferPopup::CountdownRoutine() {
    for (;;) {
        const TimeSpan remaining = GetRemaining();
        FormatCountdown(remaining, countdownLabel);
        if (remaining <= TimeSpan::Zero()) {
            state = static_cast<int32_t>(State::Available);
            SetState(State::Available);
        }
        co_yield sr::New<OrvanEngine::WaitForSeconds>(1.0f);
    }
}

void RewardedOfferPopup::FormatCountdown(TimeSpan t, const sr::Ref<Panelkit::UILabel>& label) {
    if (label == nullptr) return;
    char minutes[8], seconds[8];
    std::snprintf(minutes, sizeof minutes, "%02d", t.get_Minutes());
    std::snprintf(seconds, sizeof seconds, "%02d", t.get_Seconds());
    label->set_text(sr::Str(std::string(minutes) + std::string(Separator) + seconds));
}

void RewardedOfferPopup::Refresh() {
    const sr::Ref<PanelSequence> sequence = PanelSequence::get_Instance();
    if ((sequence != nullptr && sequence->get_HoldPopups()) ||
        (!NativeAds::IsAdReady(sr::Str(Names::RewardedVideoPlacement)) && !RewardPending)) {
        Hide();
        return;
    }
    if (offerItem == nullptr) offerItem = Store::GetItem(offerId);
    if (!loaded || claimCount >= maxClaimsPerDay) return;
    Show(root, true);
    ShowAsRewardPanel(true);
    state = static_cast<int32_t>(GetState());
    SetState(static_cast<State>(state));
}

void RewardedOfferPopup::Hide() {
    Show(root, false);
    ShowAsRewardPanel(false);
}

void RewardedOfferPopup::ShowAsRewardPanel(bool shown) {
    if (!shown) {
        if (rewardPanel != nullptr && RewardPanel::get_Current() == rewardPanel) RewardPanel::set_Current(nullptr);
        return;
    }
    if (rewardPanel == nullptr) rewardPanel = sr::New<RewardPanel>();
    // The offer's video costs nothing; it grants the item's count, no bonus.
    rewardPanel->Flag = true;
    rewardPanel->AmountA = offerItem != nullptr ? offerItem->count : 0;
    rewardPanel->AmountB = 0;
    RewardPanel::set_Current(rewardPanel);
}

void RewardedOfferPopup::OnPurchaseCompleted(const sr::Ref<System::Object>& item) {
    if (item == nullptr || item.get() != static_cast<System::Object*>(offerItem.get())) return;
    lastClaimTime = GameClock::GetStoredTime();
    RewardPending = true;
    ++claimCount;
    SetState(GetState());
    // The claim is kept at once: a claim lost with the process would give
    // the day's limit back.
    SaveData::Save(0);
}

sr::Ref<System::String> RewardedOfferPopup::FormatClaimTime(DateTime time) {
    return time.ToUniversalTime().ToString(TimeFormat, OfferInvariant());
}

DateTime RewardedOfferPopup::ParseClaimTime(const StringRef& text) {
    if (text == nullptr || text->get_Length() == 0) return GameClock::GetStoredTime().AddYears(-1);
    try {
        return DateTime::ParseExact(text.get(), sr::Str(TimeFormat).get(), OfferInvariant()).ToUniversalTime();
    } catch (const sr::Error<System::FormatException>&) {
        OrvanEngine::Debug::LogWarning(sr::Str(std::string(BadClaimTime) + text->ToUtf8()));
        return GameClock::GetStoredTime();
    }
}

void RewardedOfferPopup::OnSaveRequested() {
    SaveData::SetString(sr::Str(SaveKeys::RewardedOfferClaimTimeKey), FormatClaimTime(lastClaimTime));
    SaveData::SetInt(sr::Str(SaveKeys::RewardedOfferClaimCountKey), claimCount);
}

int32_t RewardedOfferPopup::DayClaimCount(const sr::Ref<SaveDataSection>& saveRoot) {
    const StringRef key = sr::Str(SaveKeys::RewardedOfferClaimTimeKey);
    if (saveRoot == nullptr || !saveRoot->HasKey(key)) return 0;
    const DateTime claimed = ParseClaimTime(saveRoot->GetString(key)).ToLocalTime();
    if (DateTime::get_Today().get_Date() - claimed.get_Date() >= TimeSpan::FromDays(1)) return 0;
    return saveRoot->GetInt(sr::Str(SaveKeys::RewardedOfferClaimCountKey), 0);
}

void RewardedOfferPopup::Load(const sr::Ref<SaveDataSection>& section) {
    claimCount = DayClaimCount(SaveData::get_Root());
    loaded = true;
    const StringRef key = sr::Str(SaveKeys::RewardedOfferClaimTimeKey);
    if (section != nullptr && section->HasKey(key)) lastClaimTime = ParseClaimTime(section->GetString(key));
}

void RewardedOfferPopup::OnConfigLoaded() {
    if (GameConfig::get_IsLoaded()) {
        const StringRef section = sr::Str(ConfigSection);
        cooldown = TimeSpan::FromMinutes(GameConfig::GetInt(DefaultCooldownMinutes, section, sr::Str(CooldownKey)));
        maxClaimsPerDay = GameConfig::GetInt(maxClaimsPerDay, section, sr::Str(MaxClaimsKey));
        OrvanEngine::Debug::Log(sr::Str(std::string(ConfigApplied) + cooldown.ToString()->ToUtf8() +
                                        std::string(ConfigLimit) + std::to_string(maxClaimsPerDay)));
    } else {
        cooldown = TimeSpan::FromMinutes(DefaultCooldownMinutes);
        maxClaimsPerDay = 3;
        OrvanEngine::Debug::Log(sr::Str(ConfigMissing));
    }
}

}  // namespace Game
