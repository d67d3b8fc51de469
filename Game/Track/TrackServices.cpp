#include "Game/Track/TrackServices.h"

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

}  // namespace Game
