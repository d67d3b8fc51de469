#include "Game/Framework/CloudSaveSync.h"

#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

void CloudSaveSync::Set(const StringRef& key, const StringRef& value) {
    if (value.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    if (local.get() == nullptr) local = Table::New();
    if (local->ContainsKey(key.get())) {
        StringRef current = GetValue(key, true);
        if (current.get() != nullptr && current->View() == value->View()) return;
    }
    local->set_Item(key, value);  // adds or replaces
    syncState = CloudSyncState::LocalChanged;
}

void CloudSaveSync::Set(const StringRef& key, int64_t value) {
    Set(key, System::Int64::ToString(value, {}, System::Globalization::CultureInfo::get_InvariantCulture().get()));
}

CloudSaveSync::StringRef CloudSaveSync::GetValue(const StringRef& key, bool fromCache) {
    StringRef value;
    if (fromCache && local.get() != nullptr) local->TryGetValue(key.get(), value);
    return value;
}

}  // namespace Game
