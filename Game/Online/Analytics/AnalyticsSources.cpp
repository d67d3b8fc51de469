#include "Game/Online/Analytics/AnalyticsSources.h"

#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Progress/PlayerStats.h"

namespace Game {

int32_t RunProgress::GetValue() { return PlayerStats::get_RunTimeSeconds(); }

namespace {

sr::Ref<MapStage> CurrentMapStage() {
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    return tracker != nullptr ? tracker->currentStage : nullptr;
}

int32_t StageLength(const MapStage& stage) { return int32_t(stage.end - stage.start); }

}  // namespace

bool ProgressMap::get_Exists() { return MapProgressTracker::get_Instance() != nullptr; }

bool ProgressMap::IsReady() { return CurrentMapStage() != nullptr; }

int32_t ProgressMap::GetLevel() {
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    if (tracker == nullptr) sr::detail::ThrowNullReference();
    const sr::Ref<MapStage> stage = tracker->currentStage;
    if (stage == nullptr) return 0;
    // The stage's place on the strip: generated stages carry no number of
    // their own.
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const int32_t place = strip != nullptr && strip->stages != nullptr ? strip->stages->IndexOf(stage) : -1;
    return place >= 0 ? place : stage->index;
}

float ProgressMap::GetPercent() { return IsReady() ? MapProgressTracker::StageProgressPercent() : 0.f; }

int32_t ProgressMap::GetTotal() {
    if (!IsReady()) return -1;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    int32_t total = 0;
    if (strip != nullptr && strip->stages != nullptr)
        for (const sr::Ref<MapStage>& stage : *strip->stages)
            if (stage != nullptr) total += StageLength(*stage);
    return total;
}

int32_t ProgressMap::GetLevelValue() {
    const sr::Ref<MapStage> stage = CurrentMapStage();
    return stage != nullptr ? StageLength(*stage) : -1;
}

int32_t ProgressMap::GetFieldA() { return IsReady() ? int32_t(MapProgressTracker::get_CurrentDistance()) : -1; }

int32_t ProgressMap::GetFieldB() { return IsReady() ? int32_t(MapProgressTracker::get_TargetDistance()) : -1; }

sr::Ref<RewardPanel> RewardPanel::get_Current() { return current; }

sr::Ref<PluginServiceManager> PluginServiceManager::get_Instance() {
    if (instance.get() == nullptr) instance = sr::New<PluginServiceManager>();
    return instance;
}

void PluginServiceManager::Request(const sr::Ref<ReplyHandler>& handler) {
    ++requests;
    lastHandler = handler;
    Reply();
}

void PluginServiceManager::Reply() {
    const sr::Ref<ReplyHandler> handler = lastHandler;
    if (handler == nullptr) return;
    lastHandler = nullptr;
    auto reply = sr::New<PluginServiceReply>();
    reply->entries = PluginServiceReply::EntryList::New();
    const sr::Ref<SocialLocalUser> user = SocialLocalUser::get_Current();
    if (user != nullptr && user->get_IsSocialLoggedIn() && user->get_FriendIds() != nullptr)
        for (const sr::Ref<System::String>& id : *user->get_FriendIds())
            if (id != nullptr) reply->entries->Add(id);
    handler->Invoke(reply);
}

}  // namespace Game
