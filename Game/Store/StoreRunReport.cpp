#include "Game/Store/StoreRunReport.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void StoreRunReport::Awake() {
    const sr::Ref<System::Object> self(this);
    // Last, so that each line follows what the event's other listeners did;
    // the configuration first, ahead of the changes its listeners announce.
    for (EventId name :
         {Events::StoreReady, Events::StoreOwnershipRefreshed, Events::FeatureRestrictionsChanged})
        EventBus::Listen(name, self, EventBusPriority::Last);
    EventBus::Listen<Events::ConfigLoaded>(self, EventBusPriority::First);
}

void StoreRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    if (overridesReported || !StoreOverrides::get_IsResolved()) return;
    overridesReported = true;
    const bool applied = (StoreOverrides::instance->state & StoreOverridesState::Applied) != 0;
    OrvanEngine::RunSummary::Set(sr::Str("store overrides"), sr::Str(applied ? "applied" : "failed"));
    const sr::Ref<StoreItem> sample = Store::GetItem(sr::Str("pack_a"));
    if (sample.get() == nullptr) return;
    OrvanEngine::RunSummary::Set(
        sr::Str("store sample"),
        sample->id + sr::Str(" " + std::to_string((*sample->levels->prices)[0]) + "/" +
                             std::to_string((*sample->levels->currentPrices)[0]) + " x" +
                             std::to_string(sample->amounts->currentAmount)));
}

void StoreRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void StoreRunReport::Note(const std::string& event) {
    OrvanEngine::RunSummary::Append(sr::Str(StoreNames::StoreEventsSummary), sr::Str(event));
    OrvanEngine::Debug::Log(
        sr::Str("StoreRunReport " + event + " frame=" + std::to_string(OrvanEngine::Time::get_frameCount())));
}

}  // namespace Game
