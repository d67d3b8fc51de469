#include "Game/Store/PurchaseRunReport.h"

#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

std::string IdOf(const sr::Ref<System::Object>& item) {
    const auto* storeItem = dynamic_cast<StoreItem*>(item.get());
    return storeItem != nullptr ? sr::ToUtf8(storeItem->id.get()) : "none";
}

}  // namespace

void PurchaseRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    // Last, so that each line follows what the event's other listeners did.
    for (EventId name : {Events::StorePurchaseStarted, Events::RingBalanceChanged,
                         Events::SecondCurrencyChanged, Events::StorePurchaseCompleted})
        EventBus::Listen(name, self, EventBusPriority::Last);
}

void PurchaseRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PurchaseRunReport::OnStorePurchaseStarted(sr::Ref<System::Object> item) {
    if (!balancesBeforeNoted) {
        balancesBeforeNoted = true;
        OrvanEngine::RunSummary::Set(sr::Str("purchase balances before"), BalancesText());
    }
    Note("StorePurchaseStarted(" + IdOf(item) + ")");
}

sr::Ref<System::String> PurchaseRunReport::BalancesText() {
    return sr::Str("coins " + std::to_string(RunStats::get_CounterB()) + " gems " +
                   std::to_string(RunStats::get_CounterA()));
}

void PurchaseRunReport::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome) {
    const auto* boxed = outcome.get();
    const std::string result = boxed != nullptr ? sr::EnumToString(sr::Unbox<PurchaseOutcome>(outcome))->ToUtf8() : "?";
    Note("StorePurchaseCompleted(" + IdOf(item) + ", " + result + ")");
    OrvanEngine::RunSummary::Set(sr::Str("purchase balances"), BalancesText());
    const sr::Ref<System::String> owned = StoreHelper::GetOwnedList(nullptr);
    OrvanEngine::RunSummary::Set(sr::Str("purchase owned"), owned.get() != nullptr ? owned : sr::Str(""));
}

void PurchaseRunReport::Note(const std::string& event) {
    OrvanEngine::RunSummary::Append(sr::Str("purchase events"), sr::Str(event));
    OrvanEngine::Debug::Log(
        sr::Str("PurchaseRunReport " + event + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

}  // namespace Game
