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

sr::Ref<PlayerRecord> BundleManager::FindRecordForItem(const sr::Ref<System::String>& itemId) {
    if (dataA.get() == nullptr || itemId.get() == nullptr || dataA->itemId.get() == nullptr) return nullptr;
    return Store::NormaliseId(dataA->itemId)->Equals(Store::NormaliseId(itemId).get()) ? dataA : nullptr;
}

sr::Coro BundleManager::LoadContentForItem(sr::Ref<System::Object>, int32_t) { co_return; }

bool FrameBudget::DefaultSpent() {
    if (!OrvanEngine::Application::get_isPlaying() || GameFlowManager::get_CurrentState() != GameFlowState::Playing)
        return false;
    float elapsed = OrvanEngine::Time::get_realtimeSinceStartup() - OrvanEngine::Time::get_unscaledTime();
    return elapsed > kShare * OrvanEngine::Time::get_maximumDeltaTime();
}

}  // namespace Game
