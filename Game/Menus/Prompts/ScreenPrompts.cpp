#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/RatePrompt.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

StringRef Key(std::string_view key) { return sr::Str(key); }

// Registers the saver for the load and for the save's announcement.
void ListenToSaves(OrvanEngine::ScriptBehaviour* saver) {
    const sr::Ref<System::Object> self(saver);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

void StopListening(OrvanEngine::ScriptBehaviour* component) {
    const sr::Ref<System::Object> self(component);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

void QuitGame() {
    StatFacts::ShowNextFact();
    OrvanEngine::Application::Quit();
}

}  // namespace

sr::Ref<System::Object> OpenMenuScreen(std::string_view name) {
    if (!MenuScreenManager::get_Exists()) return nullptr;
    return MenuScreenManager::FindScreen(Key(name));
}

// The layout variant.

void MenuLayoutVariant::Start() {
    InteractionBlocker::Register(sr::Ref<System::Object>(this), 0, nullptr);
    EventBus::Listen<Events::SettingsLoaded>(sr::Ref<System::Object>(this));
}

void MenuLayoutVariant::OnDestroy() { StopListening(this); }

void MenuLayoutVariant::OnSettingsLoaded() {
    const int32_t setting = GameSettings::GetInt(Setting::MenuLayoutVariant);
    variant = setting < sr::EnumMemberCount<MenuLayoutKind>() ? setting : 0;
}

void MenuLayoutVariant::LoadState(const sr::Ref<SaveDataSection>& section) {
    adsSuppressed = false;
    if (const StringRef key = Key(SaveKeys::AdsSuppressedKey); section->HasKey(key)) adsSuppressed = section->GetBool(key);
}

// The first-time screen.

void FirstTimeScreen::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::BeforeStateFlush>(self);
    ListenToSaves(this);
}

void FirstTimeScreen::OnDestroy() { StopListening(this); }

bool FirstTimeScreen::Open() {
    OpenMenuScreen(PromptNames::FirstTimeScreenName);
    shown = true;
    return true;
}

void FirstTimeScreen::CheckShow() {
    if (!shown && showEnabled) Open();
}

sr::Ref<System::Object> FirstTimeScreen::GetConfigEntry() {
    return GameConfig::FindEntry(Key(PromptNames::ConfigMainSection), Key(PromptNames::FirstTimeConfigKey));
}

void FirstTimeScreen::OnSaveRequested() { SaveData::SetBool(Key(SaveKeys::FirstTimeShownKey), shown); }

void FirstTimeScreen::LoadState(const sr::Ref<SaveDataSection>& section) {
    shown = section->GetBool(Key(SaveKeys::FirstTimeShownKey));
}

// The run-count screen.

void RunCountScreen::Start() { ListenToSaves(this); }
void RunCountScreen::OnDestroy() { StopListening(this); }

void RunCountScreen::Open() {
    OpenMenuScreen(PromptNames::RunCountScreenName);
    shown = true;
}

void RunCountScreen::TryOpen() {
    const int32_t threshold = GameSettings::GetInt(Setting::RunCountScreenRuns);
    if (threshold < 0 || PlayerStats::GetStat(0) < threshold) return;
    if (!shown) Open();
}

void RunCountScreen::SaveShown() { SaveData::SetBool(Key(SaveKeys::RunCountShownKey), shown); }

void RunCountScreen::LoadShown(const sr::Ref<SaveDataSection>& section) {
    const StringRef key = Key(SaveKeys::RunCountShownKey);
    shown = !section->HasKey(key) && Names::GameVersionText == PromptNames::RunCountSkipVersion
                ? true
                : section->GetBool(key);
}

// The switched screens.

void ConfigGatedScreen::Start() {
    EventBus::Listen<Events::BeforeStateFlush>(sr::Ref<System::Object>(this));
    ListenToSaves(this);
}

void ConfigGatedScreen::OnDestroy() { StopListening(this); }

void ConfigGatedScreen::OnBeforeStateFlush() {
    if (!GameConfig::get_IsLoaded()) return;
    switchValue = GameConfig::GetBool(false, configSection, configKey);
    if (shown || !switchValue) return;
    OpenMenuScreen(screenName.get() != nullptr ? screenName->ToUtf8() : std::string());
    shown = true;
}

void ConfigGatedScreen::OnSaveRequested() { SaveData::SetBool(saveKey, switchValue); }

void ConfigGatedScreen::LoadState(const sr::Ref<SaveDataSection>& section) { shown = section->GetBool(saveKey); }

void RemoteStopScreen::Awake() {
    if (configSection.get() == nullptr || configSection->Length() == 0) configSection = Key(PromptNames::RemoteStopConfigSection);
    if (configKey.get() == nullptr || configKey->Length() == 0) configKey = Key(PromptNames::EnabledConfigKey);
}

void RemoteStopScreen::Start() {
    EventBus::Listen<Events::BeforeStateFlush>(sr::Ref<System::Object>(this));
}

void RemoteStopScreen::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RemoteStopScreen::OnBeforeStateFlush() {
    switchValue = GameConfig::GetBool(switchValue, configSection, configKey);
    if (switchValue) Open();
}

void RemoteStopScreen::Open() { OpenMenuScreen(PromptNames::RemoteStopScreenName); }

void RemoteStopScreen::Quit() { QuitGame(); }

// The update notice.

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

// The buttons.

bool OpenScreenButton::Open() {
    OpenMenuScreen(PromptNames::ButtonTargetScreenName);
    return true;
}

void LayoutVariantScreen::ApplyVariant() {
    const bool alternative = variant != nullptr && variant->get_Variant() == 1;
    if (variantAObjects != nullptr)
        for (const sr::Ref<OrvanEngine::GameObject>& object : *variantAObjects)
            if (object != nullptr) object->SetActive(alternative);
    if (variantBObject != nullptr) variantBObject->SetActive(!alternative);
}

bool LayoutVariantScreen::OpenIfIdle() {
    if (MenuScreenManager::get_IsScreenOpen()) return false;
    OpenMenuScreen(PromptNames::VariantScreenName);
    return true;
}

void QuitButtons::OpenQuitScreen() { OpenMenuScreen(PromptNames::QuitConfirmScreenName); }
void QuitButtons::Quit() { QuitGame(); }

bool RatePromptButtons::OpenRatePrompt() {
    OpenMenuScreen(PromptNames::RatePromptScreenName);
    return true;
}

void RatePromptButtons::AnswerDecline() { RatePrompt::get_Instance()->Decline(); }
void RatePromptButtons::AnswerLater() { RatePrompt::get_Instance()->Later(); }
void RatePromptButtons::AnswerRate() { RatePrompt::get_Instance()->Rate(); }

}  // namespace Game
