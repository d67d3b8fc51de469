#include "Game/Menus/Prompts/UpdateNoticeGate.h"

#include <cstdint>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/WWW.h"

namespace Game {

using PromptParts::StringRef;
using PromptParts::Key;
using PromptParts::ListenToSaves;
using PromptParts::StopListening;

UpdateNoticeGate::StringRef UpdateNoticeGate::CurrentRecord() {
    return Key(std::string(PromptNames::UpdateNoticeFlag) + std::string(PromptNames::RecordSeparator) +
               std::string(Names::GameVersionText));
}

void UpdateNoticeGate::Start() { ListenToSaves(this); }

void UpdateNoticeGate::OnDestroy() { StopListening(this); }

void UpdateNoticeGate::LoadState(const sr::Ref<SaveDataSection>& section) {
    record = section->GetString(Key(SaveKeys::UpdateNoticeRecordKey));
    noRecord = record.get() == nullptr || record->Length() == 0;
}

void UpdateNoticeGate::OnSaveRequested() {
    if (record.get() != nullptr && record->Length() > 0) SaveData::SetString(Key(SaveKeys::UpdateNoticeRecordKey), record);
}

bool UpdateNoticeGate::ShouldShow() {
    const int32_t generation = OrvanEngine::iPhone::get_generation();
    if (generation == 8 || generation == 9) {
        record = CurrentRecord();
        return false;
    }
    if (!gateEnabled) return false;
    bool due = true;
    if (!alwaysDue && !noRecord) {
        const std::string text = record.get() != nullptr ? record->ToUtf8() : std::string();
        const size_t comma = text.find(PromptNames::RecordSeparator);
        const StringRef version = comma == std::string::npos ? nullptr : Key(text.substr(comma + 1));
        // A record that does not split into a flag and a version counts as
        // none: the notice is due.
        if (version.get() != nullptr && VersionUtil::IsValidVersion(version)) {
            (*recordFlags)[0] = sr::ToLowerInvariant(Key(text.substr(0, comma)).get())->ToUtf8() == "true";
            (*recordFlags)[1] = VersionUtil::CompareVersions(Key(Names::GameVersionText), version, comparePatch ? 2 : 1) != 1;
            due = !(*recordFlags)[0] || !(*recordFlags)[1];
        }
    }
    if (!due) return false;
    record = CurrentRecord();
    return true;
}

bool UpdateNoticeGate::OpenNotice() {
    OpenMenuScreen(MenuNames::UpdateNoticeScreenName);
    return true;
}

}  // namespace Game
