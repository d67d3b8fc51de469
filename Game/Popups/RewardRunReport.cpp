#include "Game/Popups/RewardRunReport.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Store/StoreItem.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

void Note(const std::string& event) {
    OrvanEngine::RunSummary::Append(sr::Str("reward events"), sr::Str(event));
    OrvanEngine::Debug::Log(
        sr::Str("RewardRunReport " + event + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

}  // namespace

void RewardRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ItemsReceivedShown>(self);
    EventBus::Listen<Events::PrizeChosen>(self);
    EventBus::Listen<Events::PrizeDeclined>(self);
}

void RewardRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RewardRunReport::OnItemsReceivedShown() { Note(std::string(EventName(Events::ItemsReceivedShown))); }

void RewardRunReport::OnPrizeChosen(sr::Ref<System::Object> item) {
    const auto* chosen = dynamic_cast<StoreItem*>(item.get());
    Note(std::string(EventName(Events::PrizeChosen)) + "(" + (chosen != nullptr ? sr::ToUtf8(chosen->id.get()) : "") + ")");
}

void RewardRunReport::OnPrizeDeclined() { Note(std::string(EventName(Events::PrizeDeclined))); }

}  // namespace Game
