#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Daily/WheelDates.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/WheelPrizeTable.h"
#include "Game/Daily/WheelStats.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"

namespace Game {

using System::DateTime;

namespace {

DateTime TenYearsBack() { return GameClock::GetNow().AddYears(-10).get_Date(); }

void ResetWeights() {
    if (WheelPrizeTable::Instance != nullptr) WheelPrizeTable::Instance->ResetSegmentWeights();
}

}  // namespace

void WheelSpinTimer::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    videoOfferObjects = ObjectArray::New(2);
}

void WheelSpinTimer::Awake() {
    const sr::Ref<System::Object> self(this);
    if (Instance != nullptr && Instance.get() != this)
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this));
    else
        Instance = sr::Ref<WheelSpinTimer>(this);
    InteractionBlocker::Register(self, kLoadOrder, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::StoreReady>(self);
}

void WheelSpinTimer::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
    if (Instance.get() == this) Instance = nullptr;
}

void WheelSpinTimer::OnStoreReady() {
    if (WheelPrizeTable::Instance != nullptr) WheelPrizeTable::Instance->RefreshAvailability();
}

void WheelSpinTimer::FlagsOfANewDay() {
    freeSpinReady = true;
    freeSpinSeen = false;
    videoSpinOffered = true;
    videoSpinGranted = false;
}

void WheelSpinTimer::MakeFreeSpinReady() {
    lastSpinDate = TenYearsBack();
    FlagsOfANewDay();
}

bool WheelSpinTimer::ResetDay() {
    if (freeSpinReady) return false;
    FlagsOfANewDay();
    ResetWeights();
    return true;
}

void WheelSpinTimer::SetOfferShown(bool shown) {
    if (videoOfferObjects == nullptr || videoOfferObjects->Length() < 2) return;
    const auto& first = (*videoOfferObjects)[0];
    if (first == nullptr || first->get_activeSelf() == shown) return;
    for (const auto& object : *videoOfferObjects)
        if (object != nullptr) object->SetActive(shown);
}

float WheelSpinTimer::UpdateTimer() {
    if (lastSpinDate.ticks == 0) {
        MakeFreeSpinReady();
        return float(-kSecondsPerDay);
    }
    if (!GameClockState::get_IsReady()) {
        freeSpinReady = false;
        freeSpinSeen = true;
        SetOfferShown(false);
        return 1.0f;
    }
    StartFirstDay();
    const DateTime next = lastSpinDate.AddDays(1).get_Date();
    const double s = double((next - GameClock::GetNow()).ticks) / double(System::TimeSpan::kTicksPerSecond);
    if (s > 0) {
        freeSpinReady = false;
        SetOfferShown(!videoSpinGranted);
        return float(s);
    }
    if (s > -kSecondsPerDay) {
        if (ResetDay() && WheelStats::Instance != nullptr) WheelStats::Instance->StartNewDay();
    } else {
        lastSpinDate = next;
        if (countingDays && WheelStats::Instance != nullptr) WheelStats::Instance->RecordMissedDay();
        ResetDay();
    }
    SetOfferShown(false);
    return 0.0f;
}

void WheelSpinTimer::ConsumeFreeSpin() {
    if (firstSpinPending) {
        firstSpinPending = false;
        firstSpinTaken = GameClockState::get_IsReady();
    }
    freeSpinReady = false;
    if (GameClockState::get_IsReady()) lastSpinDate = GameClock::GetNow().get_Date();
}

void WheelSpinTimer::StartFirstDay() {
    if (!GameClockState::get_IsReady() || firstSpinPending || firstSpinTaken) return;
    firstSpinTaken = true;
    countingDays = true;
    lastSpinDate = GameClock::GetNow().get_Date();
}

void WheelSpinTimer::OnSaveRequested() {
    using namespace WheelNames;
    const auto table = WheelPrizeTable::Instance;
    SaveData::SetString(sr::Str(SaveKeys::WheelLastSpinDateKey), WheelDates::Write(lastSpinDate.get_Date()));
    SaveData::SetBool(sr::Str(SaveKeys::WheelFreeSpinSeenKey), freeSpinSeen);
    if (table != nullptr) {
        SaveData::SetString(sr::Str(SaveKeys::WheelSegmentWeightsKey), table->FormatSegmentWeights());
        SaveData::SetString(sr::Str(SaveKeys::WheelPendingPrizeKey), table->FormatPendingPrize());
    }
    SaveData::SetBool(sr::Str(SaveKeys::WheelFirstSpinPendingKey), firstSpinPending);
    SaveData::SetBool(sr::Str(SaveKeys::WheelFirstSpinTakenKey), firstSpinTaken);
    SaveData::SetBool(sr::Str(SaveKeys::WheelCountingDaysKey), countingDays);
    SaveData::SetBool(sr::Str(SaveKeys::WheelVideoSpinOfferedKey), videoSpinOffered);
    SaveData::SetBool(sr::Str(SaveKeys::WheelVideoSpinGrantedKey), videoSpinGranted);
}

void WheelSpinTimer::Load(const sr::Ref<SaveDataSection>& root) {
    using namespace WheelNames;
    if (root == nullptr) return;
    firstSpinPending = root->GetBool(sr::Str(SaveKeys::WheelFirstSpinPendingKey));
    firstSpinTaken = root->GetBool(sr::Str(SaveKeys::WheelFirstSpinTakenKey));
    if (WheelDates::TryRead(root->GetString(sr::Str(SaveKeys::WheelLastSpinDateKey)), lastSpinDate)) {
        freeSpinSeen = root->GetBool(sr::Str(SaveKeys::WheelFreeSpinSeenKey));
        videoSpinOffered = root->GetBool(sr::Str(SaveKeys::WheelVideoSpinOfferedKey));
        videoSpinGranted = root->GetBool(sr::Str(SaveKeys::WheelVideoSpinGrantedKey));
        UpdateTimer();
        StartFirstDay();
    } else {
        countingDays = false;
        MakeFreeSpinReady();
        ResetWeights();
        firstSpinPending = true;
    }
    if (const auto table = WheelPrizeTable::Instance; table != nullptr) {
        if (freeSpinReady) {
            table->ResetSegmentWeights();
        } else {
            table->LoadSegmentWeights(root->GetString(sr::Str(SaveKeys::WheelSegmentWeightsKey)));
            table->LoadPendingPrize(root->GetString(sr::Str(SaveKeys::WheelPendingPrizeKey)));
        }
    }
    countingDays = root->GetBool(sr::Str(SaveKeys::WheelCountingDaysKey));
}

}  // namespace Game
