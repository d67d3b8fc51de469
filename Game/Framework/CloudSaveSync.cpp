#include "Game/Framework/CloudSaveSync.h"

#include "Game/Framework/Names.h"
#include "Game/Framework/SaveData.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/SystemInfo.h"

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
    const sr::Ref<Table>& table = fromCache ? local : cloud;
    if (table.get() != nullptr) table->TryGetValue(key.get(), value);
    return value;
}

void CloudSaveSync::Push(bool force) {
    ++pushes;
    if (cloud.get() == nullptr) cloud = Table::New();
    for (const sr::Ref<SaveDataEntry>& entry : SaveData::Entries()) cloud->set_Item(entry->key, entry->value);
    if (force || syncState == CloudSyncState::CloudDiffers) {
        const StringRef ticks = System::Int64::ToString(System::DateTime::get_Now().get_Ticks(), {},
                                                        System::Globalization::CultureInfo::get_InvariantCulture().get());
        cloud->set_Item(sr::Str(Names::StampKey), ticks);
        cloud->set_Item(sr::Str(Names::DeviceKey), OrvanEngine::SystemInfo::get_deviceName());
        SaveData::SetString(sr::Str(Names::StampKey), ticks);
        SaveData::Save(0);
    }
    syncState = CloudSyncState::Idle;
}

void CloudSaveSync::Restore() {
    if (syncState != CloudSyncState::CloudDiffers) return;
    ++restores;
    if (cloud.get() != nullptr)
        for (const auto& [key, value] : cloud->Pairs()) SaveData::SetString(key, value);
    SaveData::Save(0);
    syncState = CloudSyncState::Idle;
}

}  // namespace Game
