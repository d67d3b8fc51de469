#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Save/SaveKeys.h"

#include <cctype>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreNames.h"
#include "Game/Settings/GameSettings.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

StringRef GateKey(std::string_view key) { return sr::Str(key); }

std::string GateLower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const System::Globalization::CultureInfo* GateInvariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

}  // namespace

void AgeGate::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SettingsLoaded>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::SaveRequested>(self);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
}

void AgeGate::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void AgeGate::ShowIfEnabled() {
    if (GateEnabled) AgeGateScreen::Show();
}

void AgeGate::AnswerOldEnough(bool oldEnough) { RecordAnswer(oldEnough, 0, GateKey(Names::AgeGateSourceDefault)); }

int32_t AgeGate::AgeOn(const System::DateTime& birthDate, const System::DateTime& today) {
    int32_t age = today.get_Year() - birthDate.get_Year();
    // AddYears moves a 29 February to 28 February in other years.
    if (birthDate.get_Date().AddYears(age) > today.get_Date()) --age;
    return age;
}

void AgeGate::AnswerBirthDate(const System::DateTime& birthDate) {
    const int32_t age = AgeOn(birthDate, System::DateTime::get_Today());
    RecordAnswer(age >= MinimumAge, age, GateKey(Names::AgeGateSourceDefault));
    // The entered date never leaves the game: the event has no detail.
    AnalyticsManager::LogAgeGateEvent(Names::AgeGateKindBirthDate, nullptr);
}

void AgeGate::AnswerAge(int32_t age, const StringRef& source) {
    RecordAnswer(age >= MinimumAge, age, source);
    AnalyticsManager::LogAgeGateEvent(Names::AgeGateKindAge, nullptr);
}

void AgeGate::RecordAnswer(bool passed, int32_t age, const StringRef& source) {
    if (SaveDataLoader::get_StateFlag()) {
        SaveData::SetBool(GateKey(SaveKeys::AgeGatePassedKey), passed);
        SaveData::SetInt(GateKey(SaveKeys::AgeGateAgeKey), age);
        SaveData::SetString(GateKey(SaveKeys::AgeGateTextKey), source);
        SaveData::SetDateTime(GateKey(SaveKeys::AgeGateAnsweredAtKey), System::DateTime::get_Now());
    }
    FeatureRestrictions::SetRestrictionsEnabled(GateEnabled && !passed);
}

bool AgeGate::get_IsAnswered() {
    if (!SaveDataLoader::get_StateFlag()) return false;
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    // Entries come and go only through the list, which counts its changes.
    const sr::Ref<SaveDataEntryList>& list = root->entries;
    if (list.get() == nullptr) return false;
    if (answerReadFrom.get() != list.get() || answerReadAt != list->Version()) {
        answerSaved = root->HasKey(GateKey(SaveKeys::AgeGatePassedKey));
        answerReadFrom = list;
        answerReadAt = list->Version();
    }
    return answerSaved;
}

bool AgeGate::get_IsSettled() {
    if (get_IsAnswered()) return true;
    const sr::Ref<AgeGate> gate = get_Instance();
    return gate.get() != nullptr && gate->countryApplied && !gate->GateEnabled;
}

bool AgeGate::get_WasPassed() {
    return SaveDataLoader::get_StateFlag() && SaveData::get_Root()->GetBool(GateKey(SaveKeys::AgeGatePassedKey));
}

int32_t AgeGate::get_SavedAge() {
    return SaveDataLoader::get_StateFlag() ? SaveData::get_Root()->GetInt(GateKey(SaveKeys::AgeGateAgeKey)) : -1;
}

System::DateTime AgeGate::get_AnsweredAt() {
    System::DateTime at;
    if (!SaveDataLoader::get_StateFlag()) return at;
    const StringRef text = SaveData::get_Root()->GetString(GateKey(SaveKeys::AgeGateAnsweredAtKey));
    if (text.get() == nullptr || !System::DateTime::TryParse(text.get(), GateInvariant(), at)) return System::DateTime();
    return at;
}

bool AgeGate::AnsweredRecently() const {
    return (System::DateTime::get_Now() - get_AnsweredAt()).get_TotalMinutes() < double(RecentMinutes);
}

void AgeGate::ClearAnswer() {
    if (!SaveDataLoader::get_StateFlag()) return;
    SaveDataEntryList& entries = SaveData::Entries();
    for (const std::string_view key : {SaveKeys::AgeGatePassedKey, SaveKeys::AgeGateAnsweredAtKey})
        for (int32_t i = entries.get_Count() - 1; i >= 0; --i)
            if (entries[i]->key->ToUtf8() == key) entries.RemoveAt(i);
}

void AgeGate::SetPromptPolicy(int32_t value) {
    if (value < kPolicyCount) PromptPolicy = value;
}

void AgeGate::ApplyRestriction() {
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    if (root == nullptr) return;
    const StringRef passed = GateKey(SaveKeys::AgeGatePassedKey);
    FeatureRestrictions::SetRestrictionsEnabled(GateEnabled && (!root->HasKey(passed) || !root->GetBool(passed)));
}

void AgeGate::ApplyCountryList(std::string_view countryCode) {
    GateEnabled = EnabledByDefault;
    const std::string code = GateLower(std::string(countryCode));
    const std::string list = CountryList == nullptr ? std::string() : CountryList->ToUtf8();
    size_t from = 0;
    while (from <= list.size()) {
        const size_t to = list.find_first_of("'; ", from);
        const std::string piece = list.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (GateLower(piece) == code) GateEnabled = !EnabledByDefault;
        if (to == std::string::npos) break;
        from = to + 1;
    }
}

AgeGate::StringRef AgeGate::GetDeviceCountryCode() { return LanguageInfo::GetCountryName(); }

void AgeGate::RefreshCountry() {
    ApplyCountryList(GetDeviceCountryCode()->ToUtf8());
    countryApplied = true;
    ApplyRestriction();
}

void AgeGate::PromptAfterRuns() {
    if (get_IsAnswered() || !GateEnabled) return;
    if (PlayerStats::GetStat(0) > 0 && PromptPolicy == 1) ShowIfEnabled();
}

void AgeGate::PromptAtFirstMenu() {
    if (!get_IsAnswered() && PromptPolicy == 0) ShowIfEnabled();
}

void AgeGate::OnSettingsLoaded() { SetPromptPolicy(GameSettings::GetInt(Setting::AgeGatePromptPolicy)); }

void AgeGate::OnConfigLoaded() {
    if (GameConfig::get_IsLoaded()) {
        const StringRef section = GateKey(Names::AgeGateSection);
        bool enabled = GateEnabled;
        if (ConfigParser::TryGetBool(GameConfig::FindEntry(section, GateKey(Names::AgeGateEnabledKey)), enabled))
            GateEnabled = enabled;
        int32_t minimum = MinimumAge;
        if (ConfigParser::TryGetInt(GameConfig::FindEntry(section, GateKey(Names::AgeGateMinimumAgeKey)), minimum))
            MinimumAge = minimum;
        int32_t minutes = 0;
        if (ConfigParser::TryGetInt(GameConfig::FindEntry(section, GateKey(Names::AgeGateRecentMinutesKey)), minutes))
            RecentMinutes = float(minutes);
        // The first menu's country list decides the gate whichever comes
        // first: a configuration that arrives after it (a slow server) does
        // not undo it, as one that arrived before is undone by it.
        if (countryApplied) ApplyCountryList(GetDeviceCountryCode()->ToUtf8());
    }
    ApplyRestriction();
}

void AgeGate::OnGameFlowStateSettled(GameFlowState state) {
    if (state != GameFlowState::Menu || firstMenuSeen) return;
    firstMenuSeen = true;
    RefreshCountry();
    PromptAtFirstMenu();
}

}  // namespace Game
