#include "Game/Settings/SettingsVersionNotice.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Popups/RewardsGrantedScreen.h"
#include "Game/Store/StoreNames.h"
#include "Game/Settings/GameSettings.h"

namespace Game {

namespace {

namespace N = NoticeNames;

sr::Ref<System::String> Numbered(const sr::Ref<System::String>& prefix, int32_t n) {
    return sr::Str(prefix->ToUtf8() + std::to_string(n));
}

bool Contains(const sr::Ref<SettingsVersionNotice::TextList>& list, const std::string& text) {
    for (const auto& entry : *list)
        if (entry != nullptr && entry->ToUtf8() == text) return true;
    return false;
}

}  // namespace

void SettingsVersionNotice::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    versionSection = sr::Str(N::VersionSection);
    versionKeyPrefix = sr::Str(N::VersionKeyPrefix);
    itemSection = sr::Str(N::ItemSection);
    itemKeyPrefix = sr::Str(N::ItemKeyPrefix);
    historyKeyPrefix = sr::Str(SaveKeys::SettingsNoticeShownKeyPrefix);
    historyCountKey = sr::Str(SaveKeys::SettingsNoticeShownCountKey);
}

void SettingsVersionNotice::Awake() {
    EventBus::Listen<Events::ProgressCheckpoint>(sr::Ref<System::Object>(this));
}

void SettingsVersionNotice::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SettingsVersionNotice::OnProgressCheckpoint() {
    if (GameConfig::get_IsLoaded() && SaveDataLoader::get_StateFlag()) Check();
}

sr::Ref<SettingsVersionNotice::TextList> SettingsVersionNotice::ConfigList(const StringRef& section, const StringRef& prefix) {
    auto list = TextList::New();
    const StringRef end = sr::Str(N::ConfigListEnd);
    for (int32_t i = 0;; ++i) {
        const StringRef value = GameConfig::GetString(end, section, Numbered(prefix, i));
        if (value == nullptr || value->ToUtf8() == end->ToUtf8()) return list;
        list->Add(value);
    }
}

sr::Ref<SettingsVersionNotice::TextList> SettingsVersionNotice::History() const {
    auto list = TextList::New();
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    if (root == nullptr) return list;
    const int32_t count = root->GetInt(historyCountKey, 0);
    for (int32_t i = 0; i < count; ++i) {
        const StringRef text = root->GetString(Numbered(historyKeyPrefix, i));
        if (text != nullptr && text->get_Length() > 0) list->Add(text);
    }
    return list;
}

void SettingsVersionNotice::Check() {
    const std::string current = std::to_string(GameSettings::get_Flags());
    if (Contains(History(), current) || !Contains(GetVersionList(), current)) return;
    const sr::Ref<TextList> items = GetItemList();
    if (items->get_Count() == 0) return;
    RewardsGrantedScreen::ShowRewards(items, GameSettings::get_Flags());
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const int32_t n = root != nullptr ? root->GetInt(historyCountKey, 0) : 0;
    SaveData::SetString(Numbered(historyKeyPrefix, n), sr::Str(current));
    SaveData::SetInt(historyCountKey, n + 1);
    SaveData::Save(0);
    SaveData::Save(0);
}

}  // namespace Game
