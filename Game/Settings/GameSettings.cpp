#include "Game/Settings/GameSettings.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>
#include <limits>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/WebRequest.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

StringRef Text(std::string_view text) { return sr::Str(text); }

StringRef Decimal(int32_t value) {
    return System::Int32::ToString(value, {}, System::CultureInfo::get_InvariantCulture().get());
}

// A reply's number as the group and status read it: plus 0.1, truncated
// toward zero. A value that is no number raises, as does one whose integer
// would not fit.
int32_t ReplyNumber(const sr::Ref<System::Object>& value) {
    const double number = sr::Unbox<double>(value) + 0.1;
    if (!(number > -2147483649.0 && number < 2147483648.0))
        throw sr::Error<System::OverflowException>("A settings reply number is outside the integer range.");
    return static_cast<int32_t>(number);
}

bool PlainHostName(std::u16string_view name) {
    if (name.empty()) return false;
    for (char16_t c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
              c == u'.'))
            return false;
    return true;
}

// Whether the flow plays a run: its requested state, or its current one.
bool RunPlaying(bool requested) {
    if (!GameFlowManager::get_Exists()) return false;
    const GameFlowState state = requested ? GameFlowManager::get_RequestedState() : GameFlowManager::get_CurrentState();
    return state == GameFlowState::Playing;
}

}  // namespace

GameSettings& GameSettings::Live() {
    if (Instance == nullptr) throw sr::Error<System::NullReferenceException>("No GameSettings has woken.");
    return *Instance;
}

GameSettings::StringRef GameSettings::StatusText(const StringRef& text) {
    return text.get() != nullptr ? text : Text(Names::SettingsStatusUnset);
}

void GameSettings::Awake() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    Instance = sr::Ref<GameSettings>(this);
}

void GameSettings::OnDestroy() { EventBus::Unlisten<Events::SaveRequested>(sr::Ref<System::Object>(this)); }

static_assert(sr::EnumMemberCount<GameSettings::SettingId>() == kSettingCount,
              "one override key per row of the settings table");

void GameSettings::BuildDefaults() {
    defaults = sr::Array<float>::New(sr::EnumMemberCount<SettingId>());
    for (const SettingRow& row : kSettingRows) (*defaults)[row.index] = row.defaultValue;
}

float GameSettings::GetFloat(int32_t index) {
    GameSettings& self = Live();
    if (self.defaults.get() == nullptr) self.BuildDefaults();
    float value = (*self.defaults)[index];
    if (TryGetOverride(self.overrideA, index, value)) return value;
    TryGetOverride(self.overrideB, index, value);
    return value;
}

int32_t GameSettings::GetInt(int32_t index) {
    const float value = std::trunc(GetFloat(index));
    if (value <= float(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool GameSettings::TryGetOverride(const Sections& text, int32_t index, float& value) {
    if (text.get() == nullptr) return false;
    const ConfigParser::Entries section = ConfigParser::FindSection(text, Text(Names::SettingsSection));
    if (section.get() == nullptr || section->Length() == 0) return false;
    const StringRef key = sr::ToLowerInvariant(sr::EnumToString(static_cast<SettingId>(index)).get());
    const sr::Ref<ConfigEntry> entry = ConfigParser::FindKey(section, key);
    if (entry.get() == nullptr) return false;
    float parsed = 0.f;
    if (entry->value.get() != nullptr &&
        System::Single::TryParse(entry->value.get(), System::NumberStyles::Float,
                                 System::CultureInfo::get_InvariantCulture().get(), parsed) &&
        std::isfinite(parsed)) {
        value = parsed;
        return true;
    }
    if (warnedKeys.get() == nullptr) warnedKeys = KeySet::New();
    if (warnedKeys->Add(key)) {
        OrvanEngine::Debug::LogWarning(Text("GameSettings: the override of \"" + key->ToUtf8() +
                                            "\" is no number and is passed over"));
    }
    return false;
}

void GameSettings::Refresh() {
    if (Instance == nullptr)
        throw sr::Error<System::InvalidOperationException>("The settings refresh through a live GameSettings.");
    settingsReady = false;
    Instance->BuildDefaults();
    for (std::string_view routine : {Names::FetchEndpointsRoutine, Names::FetchOverridesRoutine})
        Instance->StopCoroutine(Text(routine));
    Instance->StartCoroutine(Text(Names::FetchEndpointsRoutine));
    Instance->StartCoroutine(Text(Names::FetchOverridesRoutine));
}

sr::Coro GameSettings::FetchEndpointsRoutine() {
    for (bool requested : {true, false})
        while (RunPlaying(requested)) {
            downloadDeferred = true;
            co_yield nullptr;
        }
    const sr::Ref<WebRequest> request = WebRequest::StartChecked(WebRequest::kSettingsEndpointEntry, &EndpointReplyProblem);
    while (!request->get_IsDone()) co_yield request->get_Coroutine();
    if (!request->get_Failed()) {
        try {
            ApplyEndpointReply(request->get_Text());
        } catch (const sr::ScriptError&) {
            // A reply that does not read keeps what it changed before the failing key.
        }
    }
    endpointsDone = true;
}

std::string GameSettings::EndpointReplyProblem(const StringRef& replyText) {
    if (replyText.get() == nullptr || replyText->Length() == 0) return "the answer is empty";
    sr::Ref<JsonObject> reply;
    try {
        reply = DictionaryFromJson(replyText);
    } catch (const sr::ScriptError&) {
    }
    if (reply.get() == nullptr) return "the answer is no JSON object";
    sr::Ref<System::Object> value;
    try {
        if (!reply->TryGetValue(Text(Names::SettingsStatusKey), value)) return "the answer has no status";
        ReplyNumber(value);
        if (reply->TryGetValue(Text(Names::SettingsGroupReplyKey), value)) ReplyNumber(value);
    } catch (const sr::ScriptError&) {
        return "the answer's status or group is no whole number";
    }
    for (std::string_view key : {Names::SettingsServer8Key, Names::SettingsServer6Key, Names::SettingsServer4Key})
        if (reply->TryGetValue(Text(key), value) && value.get() != nullptr &&
            dynamic_cast<System::String*>(value.get()) == nullptr)
            return "the answer's \"" + std::string(key) + "\" is no text";
    return {};
}

std::string GameSettings::OverrideTextProblem(const StringRef& text) {
    if (text.get() == nullptr || text->Length() == 0) return "the text is empty";
    const Sections sections = ConfigParser::Parse(text);
    if (sections.get() == nullptr) return "the text does not read as sections";
    if (ConfigParser::FindSection(sections, Text(Names::SettingsSection)).get() == nullptr)
        return "the text has no settings section";
    return {};
}

void GameSettings::ApplyEndpointReply(const StringRef& replyText) {
    const sr::Ref<JsonObject> reply = DictionaryFromJson(replyText);
    if (reply.get() == nullptr) throw sr::Error<System::FormatException>("The settings endpoint's reply is no object.");
    sr::Ref<System::Object> value;
    if (!reply->TryGetValue(Text(Names::SettingsStatusKey), value) || ReplyNumber(value) != 0) return;
    ApplyServer(reply, Names::SettingsServer8Key, 8, endpointText2);
    ApplyServer(reply, Names::SettingsServer6Key, 6, endpointText0);
    ApplyServer(reply, Names::SettingsServer4Key, 4, endpointText1);
    if (!reply->TryGetValue(Text(Names::SettingsGroupReplyKey), value)) return;
    const int32_t group = ReplyNumber(value);
    if (group == Flags) return;
    NativeAnalytics::AddParameter(Text(Names::SettingsOldGroupParameter), Decimal(Flags));
    NativeAnalytics::AddParameter(Text(Names::SettingsNewGroupParameter), Decimal(group));
    NativeAnalytics::LogEventWithParameters(Text(Names::SettingsGroupChangedEvent));
    SetGroup(group, Names::SettingsDownloadedSuffix);
}

void GameSettings::ApplyServer(const sr::Ref<JsonObject>& reply, std::string_view key, int32_t entry,
                               StringRef& status) {
    sr::Ref<System::Object> value;
    if (!reply->TryGetValue(Text(key), value) || value.get() == nullptr) return;
    auto* server = dynamic_cast<System::String*>(value.get());
    if (server == nullptr) throw sr::Error<System::InvalidCastException>("A settings server value is no text.");
    const StringRef name(server);
    if (!AllowedServer(name)) {
        OrvanEngine::Debug::LogWarning(Text("GameSettings: the endpoint reply's \"" + std::string(key) +
                                            "\" is no allowed host name and is passed over"));
        return;
    }
    WebRequest::SetUrlParameter(entry, name);
    status = name;
}

bool GameSettings::AllowedServer(const StringRef& server) const {
    if (!PlainHostName(server->View()) || allowedServers.get() == nullptr) return false;
    const std::u16string lower = sr::ToLowerInvariant(server->View());
    for (const StringRef& allowed : *allowedServers)
        if (allowed.get() != nullptr && sr::ToLowerInvariant(allowed->View()) == lower) return true;
    return false;
}

sr::Coro GameSettings::FetchOverridesRoutine() {
    while (!endpointsDone) co_yield nullptr;
    for (bool requested : {true, false})
        while (RunPlaying(requested)) {
            downloadDeferred = true;
            co_yield nullptr;
        }
    const sr::Ref<WebRequest> first = WebRequest::StartChecked(WebRequest::kSettingsOverrideEntryA, &OverrideTextProblem);
    const sr::Ref<WebRequest> second = WebRequest::StartChecked(WebRequest::kSettingsOverrideEntryB, &OverrideTextProblem);
    while (!first->get_IsDone()) co_yield first->get_Coroutine();
    while (!second->get_IsDone()) co_yield second->get_Coroutine();
    if (!first->get_Failed() || !second->get_Failed()) {
        if (!first->get_Failed()) overrideA = ConfigParser::Parse(first->get_Text());
        if (!second->get_Failed()) overrideB = ConfigParser::Parse(second->get_Text());
        warnedKeys = nullptr;
        if (overrideA.get() != nullptr || overrideB.get() != nullptr) EventBus::Send<Events::SettingsLoaded>();
        // What the settings now read, and where from.
        std::string applied;
        const struct {
            int32_t entry;
            sr::Ref<WebRequest> request;
            Sections text;
        } texts[] = {{WebRequest::kSettingsOverrideEntryA, first, overrideA},
                     {WebRequest::kSettingsOverrideEntryB, second, overrideB}};
        for (const auto& [entry, request, text] : texts) {
            if (request->get_Failed() || text.get() == nullptr) continue;
            const ConfigParser::Entries section = ConfigParser::FindSection(text, Text(Names::SettingsSection));
            const int32_t count = section.get() != nullptr ? section->Length() : 0;
            applied += std::string(applied.empty() ? "" : ", ") +
                       WebRequest::EntryName(entry) +
                       " (" + std::to_string(count) + (count == 1 ? " setting" : " settings") + ") from " +
                       (request->get_Source().get() != nullptr ? request->get_Source()->ToUtf8() : "its address");
        }
        OrvanEngine::Debug::Log(Text("Settings applied: group " + std::to_string(Flags) + ", " + applied));
    }
    downloadDeferred = false;
    settingsReady = true;
    OrvanEngine::RunSummary::Set(Text(Names::SettingsGroupSummary), double(Flags));
    OrvanEngine::RunSummary::Set(Text(Names::SettingsReadySummary), Text("true"));
}

void GameSettings::OnSaveRequested() { SaveData::SetInt(Text(SaveKeys::SettingsGroupKey), Flags); }

void GameSettings::LoadFrom(const sr::Ref<SaveDataSection>& section) {
    const StringRef key = Text(SaveKeys::SettingsGroupKey);
    if (section.get() == nullptr || !section->HasKey(key)) return;
    SetGroup(section->GetInt(key), Names::SettingsSavedSuffix);
}

void GameSettings::SetGroup(int32_t group, std::string_view suffix) {
    Flags = group;
    groupText = Text(Names::SettingsGroupPrefix) + Decimal(group) + Text(suffix);
}

}  // namespace Game
