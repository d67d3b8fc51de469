#include "Game/Track/TrackServices.h"

#include "Game/Framework/GameFlowManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {
template<class Table>
Table& Made(sr::Ref<Table>& table) {
    if (!table) table = Table::New();
    return *table;
}
}  // namespace

bool Store::HasItem(const sr::Ref<System::String>& id) {
    if (id == nullptr || id->Length() == 0) return false;
    sr::Ref<StoreItem> item = GetItem(id);
    return item && item->available;
}

sr::Ref<StoreItem> Store::GetItem(const sr::Ref<System::String>& id) {
    sr::Ref<StoreItem> item;
    if (id == nullptr || !Made(items).TryGetValue(id, item)) return nullptr;
    return item;
}

void Store::AddItem(const sr::Ref<StoreItem>& item) { Made(items).Set(item->id, item); }

bool BundleCache::TryGetEntry(const sr::Ref<System::String>& key, sr::Ref<OrvanEngine::AssetBundle>& entry) {
    entry = nullptr;
    return key != nullptr && Made(entries).TryGetValue(key, entry);
}

bool BundleCache::Contains(const sr::Ref<System::String>& key) {
    return key != nullptr && Made(entries).ContainsKey(key);
}

void BundleCache::Add(const sr::Ref<System::String>& key, const sr::Ref<OrvanEngine::AssetBundle>& bundle) {
    Made(entries).Set(key, bundle);
}

bool DeviceFeatureTable::IsFeatureEnabled(std::string_view name) { return !Made(disabled).Contains(sr::Str(name)); }

void DeviceFeatureTable::SetFeatureEnabled(std::string_view name, bool enabled) {
    NameList& list = Made(disabled);
    sr::Ref<System::String> key = sr::Str(name);
    if (enabled)
        list.Remove(key);
    else if (!list.Contains(key))
        list.Add(key);
}

bool FrameBudget::DefaultSpent() {
    if (!OrvanEngine::Application::get_isPlaying() || GameFlowManager::get_CurrentState() != GameFlowState::Playing)
        return false;
    float elapsed = OrvanEngine::Time::get_realtimeSinceStartup() - OrvanEngine::Time::get_unscaledTime();
    return elapsed > kShare * OrvanEngine::Time::get_maximumDeltaTime();
}

}  // namespace Game
