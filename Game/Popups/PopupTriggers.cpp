#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Time.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

std::string Utf8(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The condition names and their classes.
using ConditionType = OrvanEngine::GameObject::TypeRef (*)();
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

sr::Ref<PopupCondition> ConditionOf(OrvanEngine::GameObject* owner, ConditionType type) {
    return sr::Ref<PopupCondition>(dynamic_cast<PopupCondition*>(owner->GetComponent(type()).get()));
}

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

System::DateTime MinDate() { return System::DateTime::MinValue(); }

// A day window rolls when its start is more than a day old.
void RollDayWindow(System::DateTime& start, int32_t& startRuns) {
    const System::DateTime now = System::DateTime::get_UtcNow();
    if (now.Subtract(start).get_TotalDays() > 1.0) {
        start = now;
        startRuns = RunPacingCondition::Runs();
    }
}

// The day window's saved start (UTC text) and runs; a start that is no date
// is a year ago, one never saved is `absent`.
void LoadDayWindow(const PopupCondition* condition, const sr::Ref<SaveDataSection>& root, System::DateTime absent,
                   System::DateTime& start, int32_t& startRuns, bool& loaded) {
    const StringRef startKey = condition->SaveKey(SaveKeys::DayWindowStartSaveKey);
    const StringRef runsKey = condition->SaveKey(SaveKeys::DayWindowRunsSaveKey);
    const bool has = root != nullptr && root->HasKey(startKey);
    if (!has) start = absent;
    else if (!PopupCondition::TryReadDate(root->GetString(startKey), start))
        start = System::DateTime::get_UtcNow().AddYears(-1);
    startRuns = root != nullptr && root->HasKey(runsKey) ? root->GetInt(runsKey) : RunPacingCondition::Runs();
    loaded = true;
    RollDayWindow(start, startRuns);
}

void SaveDayWindow(const PopupCondition* condition, System::DateTime start, int32_t startRuns) {
    SaveData::SetString(condition->SaveKey(SaveKeys::DayWindowStartSaveKey), PopupCondition::DateText(start));
    SaveData::SetInt(condition->SaveKey(SaveKeys::DayWindowRunsSaveKey), startRuns);
}

// Runs within the window; before loading, a window starts now and fails.
bool DayWindowPasses(System::DateTime& start, int32_t& startRuns, bool loaded, int32_t minRuns) {
    if (!loaded) {
        start = System::DateTime::get_UtcNow();
        startRuns = RunPacingCondition::Runs();
        return false;
    }
    RollDayWindow(start, startRuns);
    return RunPacingCondition::Runs() - startRuns >= minRuns;
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void AddToList(sr::Ref<PopupTriggerManager::TextList>& list, const std::string& text) {
    if (list.get() == nullptr) list = PopupTriggerManager::TextList::New();
    list->Add(sr::Str(text));
}

}  // namespace

// --- Conditions.

void PopupCondition::Awake() {
    const sr::Ref<System::Object> self(this);
    if (!EventBus::IsSending<Events::ConfigLoaded>()) EventBus::Listen<Events::ConfigLoaded>(self);
    if (!EventBus::IsSending<Events::SaveRequested>()) EventBus::Listen<Events::SaveRequested>(self);
    // After the player's statistics.
    InteractionBlocker::Register(self, BlockerKind::PlayerStats, InteractionBlocker::KindArray::New(0));
    trigger = GetComponent<PopupTrigger>();
    if (trigger != nullptr) {
        triggerId = trigger->triggerId;
        configSection = trigger->configSection;
    }
}

void PopupCondition::Remove() { OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this)); }

StringRef PopupCondition::SaveKey(std::string_view name) const {
    return sr::Str(std::string(name) + Utf8(triggerId));
}

StringRef PopupCondition::DateText(System::DateTime time) {
    return time.ToString(PopupNames::DateFormat, System::Globalization::CultureInfo::get_InvariantCulture().get());
}

bool PopupCondition::TryReadDate(const StringRef& text, System::DateTime& time) {
    if (text.get() == nullptr) return false;
    try {
        const System::DateTime read = System::DateTime::ParseExact(
            text.get(), sr::Str(PopupNames::DateFormat).get(), System::Globalization::CultureInfo::get_InvariantCulture().get());
        time = System::DateTime(read.get_Ticks(), System::DateTimeKind::Utc);
        return true;
    } catch (...) {
        return false;
    }
}

bool OncePerDayCondition::IsSatisfied() {
    const System::DateTime now = System::DateTime::get_UtcNow();
    return now.get_Day() > lastShown.get_Day() || now.get_Month() > lastShown.get_Month() ||
           now.get_Year() > lastShown.get_Year();
}

void OncePerDayCondition::SaveState() { SaveLastShown(this, loaded, lastShown); }

void OncePerDayCondition::LoadState(const sr::Ref<SaveDataSection>& root) { LoadLastShown(this, root, loaded, lastShown); }

void CooldownCondition::SaveState() { SaveLastShown(this, loaded, lastShown); }

void CooldownCondition::LoadState(const sr::Ref<SaveDataSection>& root) { LoadLastShown(this, root, loaded, lastShown); }

void PopupCondition::SaveLastShown(const PopupCondition* condition, bool loaded, System::DateTime lastShown) {
    if (loaded) SaveData::SetString(condition->SaveKey(SaveKeys::LastShownSaveKey), DateText(lastShown));
}

void PopupCondition::LoadLastShown(const PopupCondition* condition, const sr::Ref<SaveDataSection>& root, bool& loaded,
                                   System::DateTime& lastShown) {
    const StringRef key = condition->SaveKey(SaveKeys::LastShownSaveKey);
    if (root == nullptr || !root->HasKey(key)) lastShown = System::DateTime::get_UtcNow().AddYears(-1);
    else if (!TryReadDate(root->GetString(key), lastShown)) lastShown = System::DateTime::MinValue();
    loaded = true;
}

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

StringRef PopupCondition::FormatDateTime(System::DateTime time, const StringRef& format) {
    if (format.get() == nullptr) throw sr::Error<System::NullReferenceException>("no date template");
    StringRef text = format;
    const std::string_view tokens[] = {PopupNames::DayToken, PopupNames::MonthToken, PopupNames::YearToken,
                                       PopupNames::HourToken, PopupNames::MinuteToken};
    for (int32_t i = 0; i < 5; ++i)
        text = text->Replace(sr::Str(tokens[i]), sr::Str("{" + std::to_string(i) + "}"));
    const int32_t parts[] = {time.get_Day(), time.get_Month(), time.get_Year(), time.get_Hour(), time.get_Minute()};
    auto args = sr::Array<sr::Ref<System::Object>>::New(5);
    for (int32_t i = 0; i < 5; ++i) {
        char part[16];
        std::snprintf(part, sizeof part, i == 2 ? "%04d" : "%02d", parts[i]);
        (*args)[i] = sr::Str(part);
    }
    return System::String::Format(text, args);
}

StringRef PopupCondition::Describe(std::initializer_list<Setting> settings) {
    std::string text;
    for (const auto& [label, value] : settings)
        text += std::string(label) + ": " + value + std::string(PopupNames::DescriptionLineEnd);
    return sr::Str(text);
}

void DateWindowCondition::Construct() {
    PopupCondition::Construct();
    startText = sr::Str(PopupNames::DefaultWindowStart);
    endText = sr::Str(PopupNames::DefaultWindowEnd);
    format = sr::Str(PopupNames::DefaultWindowFormat);
}

bool DateWindowCondition::IsSatisfied() {
    Parse();
    const System::DateTime now = System::DateTime::get_UtcNow();
    return now >= start && now <= end;
}

bool DateWindowCondition::ReadConfig() {
    startText = GameConfig::GetString(startText, configSection, sr::Str(PopupNames::WindowStartKey));
    endText = GameConfig::GetString(endText, configSection, sr::Str(PopupNames::WindowEndKey));
    return Parse();
}

bool DateWindowCondition::Parse() {
    if (System::String::IsNullOrEmpty(startText) || System::String::IsNullOrEmpty(endText)) return false;
    const auto read = [this](const StringRef& text, System::DateTime& bound) {
        try {
            const System::DateTime parsed = System::DateTime::ParseExact(
                text.get(), format.get(), System::Globalization::CultureInfo::get_InvariantCulture().get());
            bound = System::DateTime(parsed.get_Ticks(), System::DateTimeKind::Utc);
            return true;
        } catch (...) {
            bound = MinDate();
            return false;
        }
    };
    return read(startText, start) && read(endText, end);
}

StringRef DateWindowCondition::ToString() const {
    return Describe({{"start", Utf8(FormatDateTime(start, format))}, {"end", Utf8(FormatDateTime(end, format))}});
}

int32_t RunPacingCondition::Runs() { return PlayerStats::GetStat(0); }

bool RunPacingCondition::IsSatisfied() {
    if (statThreshold >= 0 && PlayerStats::GetStat(1) <= statThreshold) return false;
    if (minRunsPerDay >= 0 && !DayWindowPasses(dayWindowStart, dayWindowStartRuns, loaded, minRunsPerDay)) return false;
    const int32_t runs = Runs();
    if (minTotalRuns >= 0 && runs < minTotalRuns) return false;
    return !(minRunsSinceShown >= 0 && runs - lastShownRuns < minRunsSinceShown);
}

void RunPacingCondition::OnShown() {
    lastShownRuns = dayWindowStartRuns = Runs();
    dayWindowStart = System::DateTime::get_UtcNow();
}

bool RunPacingCondition::ReadConfig() {
    minRunsSinceShown = GameConfig::GetInt(minRunsSinceShown, configSection, sr::Str(PopupNames::RunsSinceShownKey));
    minTotalRuns = GameConfig::GetInt(minTotalRuns, configSection, sr::Str(PopupNames::MinTotalRunsKey));
    statThreshold = GameConfig::GetInt(statThreshold, configSection, sr::Str(PopupNames::StatThresholdKey));
    minRunsPerDay = GameConfig::GetInt(minRunsPerDay, configSection, sr::Str(PopupNames::RunsPerDayKey));
    return !(minRunsSinceShown < 0 && minTotalRuns < 0 && statThreshold < 0 && minRunsPerDay < 0);
}

void RunPacingCondition::SaveState() {
    SaveData::SetInt(SaveKey(SaveKeys::LastShownRunsSaveKey), lastShownRuns);
    SaveDayWindow(this, dayWindowStart, dayWindowStartRuns);
}

void RunPacingCondition::LoadState(const sr::Ref<SaveDataSection>& root) {
    LoadDayWindow(this, root, System::DateTime::get_UtcNow().AddYears(-1), dayWindowStart, dayWindowStartRuns, loaded);
    const StringRef key = SaveKey(SaveKeys::LastShownRunsSaveKey);
    lastShownRuns = root != nullptr && root->HasKey(key) ? root->GetInt(key) : -1;
}

StringRef RunPacingCondition::ToString() const {
    return Describe({{"runs since shown", std::to_string(minRunsSinceShown)},
                     {"total runs", std::to_string(minTotalRuns)},
                     {"stat above", std::to_string(statThreshold)},
                     {"runs per day", std::to_string(minRunsPerDay)}});
}

bool DailyRunsCondition::IsSatisfied() {
    return DayWindowPasses(dayWindowStart, dayWindowStartRuns, loaded, minRunsPerDay);
}

void DailyRunsCondition::OnShown() {
    dayWindowStart = System::DateTime::get_UtcNow();
    dayWindowStartRuns = RunPacingCondition::Runs();
}

bool DailyRunsCondition::ReadConfig() {
    minRunsPerDay = GameConfig::GetInt(minRunsPerDay, configSection, sr::Str(PopupNames::RunsPerDayKey));
    return minRunsPerDay != -1;
}

void DailyRunsCondition::SaveState() { SaveDayWindow(this, dayWindowStart, dayWindowStartRuns); }

void DailyRunsCondition::LoadState(const sr::Ref<SaveDataSection>& root) {
    LoadDayWindow(this, root, System::DateTime(1970, 1, 1, 0, 0, 0, System::DateTimeKind::Utc), dayWindowStart,
                  dayWindowStartRuns, loaded);
}

StringRef DailyRunsCondition::ToString() const { return Describe({{"runs per day", std::to_string(minRunsPerDay)}}); }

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

void PopupTrigger::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    showMethodName = sr::Str(PopupNames::DefaultShowMethodName);
    checkMethodName = sr::Str(PopupNames::DefaultCheckMethodName);
}

void PopupTrigger::Awake() { conditions = ConditionList::New(); }

void PopupTrigger::Start() {
    if (const sr::Ref<PopupTriggerManager> manager = PopupTriggerManager::get_Instance(); manager != nullptr)
        manager->Register(sr::Ref<PopupTrigger>(this), entries);
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    CollectFlagConditions();
    ListenCustomEvent();
}

void PopupTrigger::ListenCustomEvent() {
    if (listenCustomEvent && !System::String::IsNullOrEmpty(customEventName))
        EventBus::AddListener(customEventName, sr::Ref<System::Object>(this));
}

void PopupTrigger::OnAnyEvent(StringRef name) {
    if (listenCustomEvent && !System::String::IsNullOrEmpty(customEventName) && name == customEventName) ShowAfterDelay();
}

void PopupTrigger::AnswerAccept(const StringRef& name) {
    if (const sr::Ref<PopupTriggerManager> manager = PopupTriggerManager::get_Instance(); manager != nullptr)
        manager->Answer(triggerId, name, priority, true);
}

void PopupTrigger::AnswerDecline(const StringRef& name) {
    if (const sr::Ref<PopupTriggerManager> manager = PopupTriggerManager::get_Instance(); manager != nullptr)
        manager->Answer(triggerId, name, priority, false);
}

bool PopupTrigger::HasComponent(const StringRef& typeName) {
    return get_gameObject()->GetComponent(typeName) != nullptr;
}

void PopupTrigger::AddCondition(const StringRef& name) {
    if (const auto klass = PopupConditionTypes::Find(name); klass != nullptr) get_gameObject()->AddComponent(klass());
}

void PopupTrigger::RemoveCondition(const StringRef& name) {
    const auto klass = PopupConditionTypes::Find(name);
    if (klass == nullptr) return;
    if (const auto condition = ConditionOf(get_gameObject().get(), klass); condition != nullptr)
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(condition.get()));
}

void PopupTrigger::CollectFlagConditions() {
    for (const auto& [name, klass] : ConditionTable()) {
        const auto condition = ConditionOf(get_gameObject().get(), klass);
        if (condition == nullptr || (kinds & int32_t(condition->Kind())) == 0 || ContainsKind(condition->Kind())) continue;
        conditions->Add(condition);
    }
}

bool PopupTrigger::IsActive(bool force) {
    if (disabled) return false;
    if (!allowedInPlay && TrackTutorial::get_IsInPlay()) return false;
    if (checkTarget != nullptr && !System::String::IsNullOrEmpty(checkMethodName)) {
        // A check that is not registered answers as a missing method: no.
        const PopupCallbacks::Callback* check = PopupCallbacks::Find(checkTarget.get(), checkMethodName);
        if (check == nullptr || !(*check)()) return false;
        if (force) return true;
    }
    if (force) return true;
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition == nullptr || !condition->IsSatisfied()) return false;
    return true;
}

bool PopupTrigger::Check(const StringRef& name, int32_t type, bool force) {
    if (!HasEntry(name, type) && !(name == PopupNames::UnspecifiedSource)) return false;
    return IsActive(force);
}

bool PopupTrigger::HasEntry(const StringRef& name, int32_t type) const {
    if (entries.get() == nullptr) return false;
    for (const sr::Ref<PopupTriggerEntry>& entry : *entries)
        if (entry->name == name && entry->type == type) return true;
    return false;
}

bool PopupTrigger::HasCondition(const StringRef& name) const {
    const std::string wanted = Lower(Utf8(name));
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition != nullptr && Lower(Utf8(sr::EnumToString(condition->Kind()))) == wanted) return true;
    return false;
}

bool PopupTrigger::ContainsKind(PopupConditionKind kind) const {
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition != nullptr && condition->Kind() == kind) return true;
    return false;
}

void PopupTrigger::RemoveKind(PopupConditionKind kind) {
    for (int32_t i = conditions->get_Count() - 1; i >= 0; --i)
        if ((*conditions)[i] == nullptr || (*conditions)[i]->Kind() == kind) conditions->RemoveAt(i);
}

void PopupTrigger::AddConditionsFromText(const StringRef& text) {
    if (System::String::IsNullOrEmpty(text)) return;
    for (const std::string& name : Split(Utf8(text), PopupNames::WeightSeparator[0])) {
        const auto klass = PopupConditionTypes::Find(sr::Str(name));
        if (name.empty() || klass == nullptr || HasCondition(sr::Str(name))) continue;
        get_gameObject()->AddComponent(klass());
        const auto condition = ConditionOf(get_gameObject().get(), klass);
        if (condition == nullptr) continue;
        if (PopupConditionTypes::IsAllowed(condition)) {
            conditions->Add(condition);
            kinds |= int32_t(condition->Kind());
        } else {
            kinds &= ~int32_t(condition->Kind());
            OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(condition.get()));
        }
    }
}

void PopupTrigger::RemoveConditionsFromText(const StringRef& text) {
    if (System::String::IsNullOrEmpty(text)) return;
    for (const std::string& name : Split(Utf8(text), ',')) {
        const auto klass = PopupConditionTypes::Find(sr::Str(name));
        if (name.empty() || klass == nullptr || !HasCondition(sr::Str(name))) continue;
        const auto condition = ConditionOf(get_gameObject().get(), klass);
        if (condition == nullptr) continue;
        RemoveKind(condition->Kind());
        kinds &= ~int32_t(condition->Kind());
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(condition.get()));
    }
}

void PopupTrigger::ReloadConfig() {
    disabled = GameConfig::GetBool(disabled, configSection, sr::Str(PopupNames::TriggerDisabledKey));
    allowedInPlay = GameConfig::GetBool(allowedInPlay, configSection, sr::Str(PopupNames::TriggerInPlayKey));
    AddConditionsFromText(GameConfig::GetString(System::String::Empty(), configSection,
                                                sr::Str(PopupNames::TriggerAddConditionsKey)));
    RemoveConditionsFromText(GameConfig::GetString(System::String::Empty(), configSection,
                                                   sr::Str(PopupNames::TriggerRemoveConditionsKey)));
}

void PopupTrigger::NotifyShown() {
    for (const sr::Ref<PopupCondition>& condition : *conditions)
        if (condition != nullptr) condition->OnShown();
    AddToList(PopupTriggerManager::shown, Utf8(triggerId));
    OrvanEngine::RunSummary::Append(sr::Str(PopupNames::TriggersShownReport), triggerId);
    SaveData::Save(0);
}

void PopupTrigger::ShowNow() { StartCoroutine(ShowRoutine()); }

void PopupTrigger::ShowAfterDelay() { StartCoroutine(DelayRoutine()); }

sr::Coro PopupTrigger::ShowRoutine() {
    co_yield nullptr;
    const PopupCallbacks::Callback* show =
        showTarget != nullptr ? PopupCallbacks::Find(showTarget.get(), showMethodName) : nullptr;
    if (show != nullptr && (*show)()) NotifyShown();
}

sr::Coro PopupTrigger::DelayRoutine() {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(showDelay);
    PopupTriggerManager::ShowNext(1, triggerId, false, false);
}

// --- The manager.

void PopupTriggerManager::Awake() {
    Singleton<PopupTriggerManager>::Awake();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::PopupCheckType1>(self, EventBusPriority::First);
    EventBus::Listen<Events::PopupCheckType0>(self, EventBusPriority::First);
    EventBus::Listen<Events::ShowPopupTriggers>(self);
}

void PopupTriggerManager::OnEnable() {
    triggers = TriggerTable::New();
    candidates.clear();
    subscriptions.clear();
}

void PopupTriggerManager::Register(const sr::Ref<PopupTrigger>& trigger, const sr::Ref<PopupTrigger::EntryList>& entries) {
    if (trigger == nullptr || triggers.get() == nullptr || triggers->ContainsKey(trigger->triggerId)) return;
    const std::string id = Utf8(trigger->triggerId);
    const auto subscribe = [this, &id](const std::string& name, int32_t type) {
        auto& list = subscriptions[name];
        const Subscription subscription{id, type};
        if (std::find(list.begin(), list.end(), subscription) == list.end()) list.push_back(subscription);
    };
    if (entries.get() != nullptr) {
        for (const sr::Ref<PopupTriggerEntry>& entry : *entries) subscribe(Utf8(entry->name), entry->type);
    } else {
        subscribe(std::string(PopupNames::UnspecifiedSource), 0);
    }
    triggers->Add(trigger->triggerId, trigger);
}

sr::Ref<PopupTrigger> PopupTriggerManager::FindTrigger(const StringRef& id) const {
    sr::Ref<PopupTrigger> trigger;
    if (triggers.get() != nullptr && id.get() != nullptr) triggers->TryGetValue(id, trigger);
    return trigger != nullptr ? trigger : nullptr;
}

int32_t PopupTriggerManager::GetLimit(const StringRef& name) const {
    const std::string wanted = Lower(Utf8(name));
    if (limits.get() != nullptr)
        for (const sr::Ref<PopupLimit>& limit : *limits)
            if (Lower(Utf8(limit->name)) == wanted) return limit->limit;
    return defaultLimit;
}

bool PopupTriggerManager::ShowNext(int32_t count, const StringRef& ids, bool sort, bool force) {
    AddToList(asked, std::to_string(count) + " " + Utf8(ids));
    const sr::Ref<PopupTriggerManager> manager = get_Instance();
    return manager != nullptr && manager->ShowList(count, ids, sort, force);
}

bool PopupTriggerManager::ShowList(int32_t count, const StringRef& ids, bool sort, bool force) {
    state = PopupManagerState::Showing;
    std::vector<Candidate> listed;
    for (const std::string& id : Split(Utf8(ids), ','))
        if (!id.empty())
            if (const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(id)); trigger != nullptr)
                listed.emplace_back(id, trigger->priority);
    if (sort) std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    int32_t started = 0;
    for (const Candidate& candidate : listed) {
        if (started >= count) break;
        const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(candidate.first));
        if (trigger == nullptr || !trigger->Check(sr::Str(PopupNames::UnspecifiedSource), 0, force)) continue;
        trigger->ShowNow();
        ++started;
    }
    if (started > 0) {
        StartCoroutine(WaitScreensClosed());
        return true;
    }
    state = PopupManagerState::Idle;
    return false;
}

void PopupTriggerManager::Answer(const StringRef& id, const StringRef& name, int32_t priority, bool accept) {
    if (!(name == currentName)) return;
    if (accept) candidates.emplace_back(Utf8(id), priority);
    --pendingAnswers;
}

void PopupTriggerManager::StopGathering() {
    for (sr::Ref<OrvanEngine::Coroutine>* routine : {&gatherRoutine, &answerRoutine, &freeRoutine}) {
        if (*routine != nullptr) StopCoroutine(*routine);
        *routine = nullptr;
    }
}

void PopupTriggerManager::Occasion(const StringRef& name, int32_t type) {
    // A running wait for the screens goes on, so the manager comes back to idle.
    StopGathering();
    gatherRoutine = StartCoroutine(GatherRoutine(name, type));
}

sr::Coro PopupTriggerManager::GatherRoutine(StringRef name, int32_t type) {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    while (state != PopupManagerState::Idle) {
        if (OrvanEngine::Time::get_realtimeSinceStartup() - start > PopupNames::GatherWaitSeconds) co_return;
        co_yield nullptr;
    }
    state = PopupManagerState::Gathering;
    currentName = name;
    co_yield nullptr;
    if (const auto found = subscriptions.find(Utf8(name)); found != subscriptions.end()) {
        pendingAnswers = int32_t(found->second.size());
        for (const Subscription& subscription : found->second) {
            if (subscription.second != type) continue;
            const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(subscription.first));
            if (trigger != nullptr && trigger->Check(name, type, false))
                candidates.emplace_back(subscription.first, trigger->priority);
        }
    }
    co_yield nullptr;
    if (state == PopupManagerState::Gathering) ProcessCandidates();
    else freeRoutine = StartCoroutine(ProcessWhenFree());
}

sr::Coro PopupTriggerManager::WaitAnswers() {
    for (int32_t frame = 0; frame < 4 && pendingAnswers > 0; ++frame) co_yield nullptr;
    co_yield nullptr;
    ProcessCandidates();
}

sr::Coro PopupTriggerManager::ProcessWhenFree() {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    while (state == PopupManagerState::Showing) co_yield nullptr;
    if (OrvanEngine::Time::get_realtimeSinceStartup() - start < PopupNames::ProcessWaitSeconds) ProcessCandidates();
    candidates.clear();
    currentName = System::String::Empty();
    pendingAnswers = 0;
}

sr::Coro PopupTriggerManager::WaitScreensClosed() {
    co_yield nullptr;
    while (MenuScreenManager::get_IsScreenOpen()) co_yield nullptr;
    state = PopupManagerState::Idle;
}

void PopupTriggerManager::ProcessCandidates() {
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    int32_t limit = candidates.empty() ? 0 : GetLimit(currentName);
    for (auto it = candidates.rbegin(); it != candidates.rend() && limit > 0; ++it)
        if (const sr::Ref<PopupTrigger> trigger = FindTrigger(sr::Str(it->first)); trigger != nullptr) {
            trigger->ShowNow();
            --limit;
        }
    state = PopupManagerState::Idle;
    candidates.clear();
    currentName = System::String::Empty();
    pendingAnswers = 0;
}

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
