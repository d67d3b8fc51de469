#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveKeys.h"

#include <sstream>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggerParts.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "Game/Popups/DailyRunsCondition.h"
#include "Game/Popups/DateWindowCondition.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/RunPacingCondition.h"

namespace Game {

using PopupTriggerParts::Utf8;
using PopupTriggerParts::Trim;
using PopupTriggerParts::ConditionType;
using PopupTriggerParts::ConditionTable;

namespace PopupTriggerParts {

const std::map<std::string, ConditionType>& ConditionTable() {
    static const std::map<std::string, ConditionType> table = {
        {"OncePerDay", &sr::GetSystemType<OncePerDayCondition>},
        {"MaxShows", &sr::GetSystemType<MaxShowsCondition>},
        {"Always", &sr::GetSystemType<AlwaysCondition>},
        {"Cooldown", &sr::GetSystemType<CooldownCondition>},
        {"ShowOnce", &sr::GetSystemType<ShowOnceCondition>},
        {"DateWindow", &sr::GetSystemType<DateWindowCondition>},
        {"RunCount", &sr::GetSystemType<RunPacingCondition>},
        {"DailyRuns", &sr::GetSystemType<DailyRunsCondition>},
        {"StatBelow", &sr::GetSystemType<StatBelowCondition>},
        {"SignIn", &sr::GetSystemType<SignInCondition>},
        {"Network", &sr::GetSystemType<NetworkCondition>},
        {"Switch", &sr::GetSystemType<SwitchCondition>},
        {"AfterEvent", &sr::GetSystemType<AfterEventCondition>},
    };
    return table;
}

}  // namespace PopupTriggerParts

using StringRef = sr::Ref<System::String>;

namespace {

// A configured member name of the enumeration, any letter case (or its
// number); the value stays as it was when the text names no member.
template<class E>
bool ReadEnum(const StringRef& section, std::string_view key, StringRef* kept, E& value) {
    const StringRef text = GameConfig::GetString(System::String::Empty(), section, sr::Str(key));
    if (kept != nullptr) *kept = text;
    if (System::String::IsNullOrEmpty(text)) return false;
    try {
        value = sr::EnumParse<E>(text->View(), true);
        return true;
    } catch (...) {
        return false;
    }
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// --- Conditions.

bool OncePerDayCondition::IsSatisfied() {
    const System::DateTime now = System::DateTime::get_UtcNow();
    return now.get_Day() > lastShown.get_Day() || now.get_Month() > lastShown.get_Month() ||
           now.get_Year() > lastShown.get_Year();
}

void OncePerDayCondition::SaveState() { SaveLastShown(this, loaded, lastShown); }

void OncePerDayCondition::LoadState(const sr::Ref<SaveDataSection>& root) { LoadLastShown(this, root, loaded, lastShown); }

void CooldownCondition::SaveState() { SaveLastShown(this, loaded, lastShown); }

void CooldownCondition::LoadState(const sr::Ref<SaveDataSection>& root) { LoadLastShown(this, root, loaded, lastShown); }

bool CooldownCondition::IsSatisfied() {
    if (!loaded) return false;
    if (minPlayHours > 0 && PlayHours() < minPlayHours) return false;
    const System::TimeSpan since = System::DateTime::get_UtcNow().Subtract(lastShown);
    if (cooldownHours > 0) return since.get_TotalHours() > cooldownHours;
    if (cooldownMinutes > 0) return since.get_TotalMinutes() > cooldownMinutes;
    if (cooldownDays >= 1) return since.get_TotalDays() > cooldownDays;
    return false;
}

bool CooldownCondition::ReadConfig() {
    cooldownDays = GameConfig::GetInt(cooldownDays, configSection, sr::Str(PopupNames::CooldownDaysKey));
    cooldownHours = GameConfig::GetFloat(cooldownHours, configSection, sr::Str(PopupNames::CooldownHoursKey));
    cooldownMinutes = GameConfig::GetFloat(cooldownMinutes, configSection, sr::Str(PopupNames::CooldownMinutesKey));
    minPlayHours = GameConfig::GetFloat(minPlayHours, configSection, sr::Str(PopupNames::MinPlayHoursKey));
    return !(cooldownDays < 0 && cooldownHours < 0 && cooldownMinutes < 0 && minPlayHours < 0);
}

float CooldownCondition::PlayHours() {
    // The play-time statistic counts tenths of a second.
    const double tenths = double(PlayerStats::GetStat(PopupNames::PlayTimeStat));
    return float(tenths / 36000.0 + double(int64_t(PlayerStats::GetPendingPlaySeconds())) / 3600.0);
}

bool MaxShowsCondition::ReadConfig() {
    const int32_t value = GameConfig::GetInt(maxShows, configSection, sr::Str(PopupNames::MaxShowsKey));
    if (value == maxShows) return false;
    maxShows = value;
    return true;
}

void MaxShowsCondition::SaveState() {
    if (loaded) SaveData::SetInt(SaveKey(SaveKeys::ShowCountSaveKey), showCount);
}

void MaxShowsCondition::LoadState(const sr::Ref<SaveDataSection>& root) {
    const StringRef key = SaveKey(SaveKeys::ShowCountSaveKey);
    showCount = root != nullptr && root->HasKey(key) ? root->GetInt(key) : 0;
    loaded = true;
}

bool StatBelowCondition::IsSatisfied() { return PlayerStats::GetStat(1) < statThreshold; }

bool StatBelowCondition::ReadConfig() {
    statThreshold = GameConfig::GetInt(statThreshold, configSection, sr::Str(PopupNames::StatThresholdKey));
    return statThreshold != -1;
}

StringRef StatBelowCondition::ToString() const { return Describe({{"stat below", std::to_string(statThreshold)}}); }

void AfterEventCondition::Start() {
    EventBus::Listen<Events::TallyPassedMark>(sr::Ref<System::Object>(this));
}

void AfterEventCondition::OnTallyPassedMark() { markedRuns = RunPacingCondition::Runs(); }

bool AfterEventCondition::IsSatisfied() { return markedRuns >= 0 && markedRuns == RunPacingCondition::Runs(); }

bool SignInCondition::IsSatisfied() {
    if (requirement == SignInRequirement::Never) return false;
    // No platform player counts as signed out.
    const auto user = OrvanEngine::Social::get_localUser();
    const bool signedIn = user != nullptr && user->get_authenticated();
    return requirement == SignInRequirement::SignedIn ? signedIn : !signedIn;
}

bool SignInCondition::ReadConfig() {
    return ReadEnum(configSection, PopupNames::SignInRequirementKey, &requirementText, requirement);
}

StringRef SignInCondition::ToString() const { return Describe({{"sign-in", Utf8(sr::EnumToString(requirement))}}); }

bool NetworkCondition::IsSatisfied() {
    if (requirement == NetworkRequirement::Never) return false;
    const bool reachable = NativeUtils::IsNetworkReachable();
    return requirement == NetworkRequirement::Reachable ? reachable : !reachable;
}

bool NetworkCondition::ReadConfig() {
    return ReadEnum(configSection, PopupNames::NetworkRequirementKey, &requirementText, requirement);
}

StringRef NetworkCondition::ToString() const { return Describe({{"network", Utf8(sr::EnumToString(requirement))}}); }

bool SwitchCondition::ReadConfig() { return ReadEnum(configSection, PopupNames::SwitchStateKey, nullptr, switchState); }

StringRef SwitchCondition::ToString() const { return Describe({{"switch", Utf8(sr::EnumToString(switchState))}}); }

StringRef OncePerDayCondition::ToString() const { return System::String::Empty(); }

StringRef CooldownCondition::ToString() const {
    return Describe({{"play hours", Number(minPlayHours)},
                     {"cooldown minutes", Number(cooldownMinutes)},
                     {"cooldown hours", Number(cooldownHours)},
                     {"cooldown days", std::to_string(cooldownDays)}});
}

StringRef MaxShowsCondition::ToString() const { return Describe({{"max shows", std::to_string(maxShows)}}); }

PopupConditionTypes::TypeGetter PopupConditionTypes::Find(const StringRef& name) {
    const auto& table = ConditionTable();
    const auto found = table.find(Trim(Utf8(name)));
    return found != table.end() ? found->second : nullptr;
}

bool PopupConditionTypes::IsAllowed(const sr::Ref<PopupCondition>& condition) {
    if (condition == nullptr || condition->Kind() == PopupConditionKind::Always) return false;
    return condition->ReadConfig();
}

// --- Callbacks.

void PopupCallbacks::Register(const sr::Ref<OrvanEngine::GameObject>& owner, std::string_view name, Callback callback) {
    if (owner != nullptr) callbacks[{owner.get(), std::string(name)}] = std::move(callback);
}

void PopupCallbacks::Unregister(const sr::Ref<OrvanEngine::GameObject>& owner) {
    std::erase_if(callbacks, [&owner](const auto& entry) { return entry.first.first == owner.get(); });
}

const PopupCallbacks::Callback* PopupCallbacks::Find(const OrvanEngine::GameObject* owner, const StringRef& name) {
    const auto found = callbacks.find({owner, Utf8(name)});
    return found != callbacks.end() ? &found->second : nullptr;
}

// --- The trigger.

// --- The manager.

// --- The occasion of the menu.

void PopupOccasion::Start() { EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this)); }

void PopupOccasion::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Menu && !System::String::IsNullOrEmpty(occasion)) StartCoroutine(AnnounceLater());
}

sr::Coro PopupOccasion::AnnounceLater() {
    co_yield nullptr;
    if (type == 0)
        EventBus::Send<Events::PopupCheckType0>(occasion);
    else
        EventBus::Send<Events::PopupCheckType1>(occasion);
}

}  // namespace Game
