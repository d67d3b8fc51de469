#include "Game/Online/WebRequest.h"

#include <cstdlib>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/Crc32.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Daily/DailyNames.h"
#include "Game/Daily/GameClock.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Online/Uploader/BatchUploader.h"
#include "Game/Utilities/UtilityServices.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Text.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

// The entries read from raw files, and the entries with a server token.
struct RawEntry {
    int32_t id;
    std::string_view file;
};
constexpr RawEntry kRawEntries[] = {
    {GameClock::kTimeServerEntry, DailyNames::TimeServerFile},
    {GameConfig::kPrimaryUrlEntry, Names::ConfigPrimaryFile},
    {GameConfig::kFallbackUrlEntry, Names::ConfigFallbackFile},
    {WebRequest::kDeviceEntry, Names::SpecialOffersFile},
    {WebRequest::kSettingsEndpointEntry, Names::SettingsEndpointFile},
    {WebRequest::kSettingsOverrideEntryA, Names::SettingsOverrideFileA},
    {WebRequest::kSettingsOverrideEntryB, Names::SettingsOverrideFileB},
    {StoreOverrides::kUrlEntryA, StoreNames::StoreOverridesFileA},
    {StoreOverrides::kUrlEntryB, StoreNames::StoreOverridesFileB},
};
struct TokenEntry {
    int32_t id;
    std::string_view token;
};
constexpr TokenEntry kTokenEntries[] = {
    {4, Names::UrlTokenEntry4},
    {6, Names::UrlTokenEntry6},
    {8, Names::UrlTokenEntry8},
};

// The entries the game server serves: its path, and the text's name.
struct ServerEntry {
    int32_t id;
    std::string_view path;
    std::string_view name;
};
constexpr ServerEntry kServerEntries[] = {
    {WebRequest::kSettingsEndpointEntry, Names::ServerSettingsEndpointPath, Names::SettingsEndpointName},
    {WebRequest::kSettingsOverrideEntryA, Names::ServerSettingsOverridePathA, Names::SettingsOverrideNameA},
    {WebRequest::kSettingsOverrideEntryB, Names::ServerSettingsOverridePathB, Names::SettingsOverrideNameB},
    {StoreOverrides::kUrlEntryA, Names::ServerStoreOverridesPathA, Names::StoreOverridesNameA},
    {StoreOverrides::kUrlEntryB, Names::ServerStoreOverridesPathB, Names::StoreOverridesNameB},
    {GameConfig::kPrimaryUrlEntry, Names::ServerConfigPrimaryPath, Names::ConfigPrimaryName},
    {GameConfig::kFallbackUrlEntry, Names::ServerConfigFallbackPath, Names::ConfigFallbackName},
};

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The 4-bit value of a cache code character, -1 for any other.
int32_t DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The address without its query: where a given address keeps its copy.
sr::Ref<System::String> WithoutQuery(const sr::Ref<System::String>& address) {
    const int32_t query = address->IndexOf(u'?');
    return query < 0 ? address : address->Substring(0, query);
}

// The settings group, -1 until known (or without the settings).
int32_t SettingsGroup() { return GameSettings::Instance != nullptr ? GameSettings::get_Flags() : -1; }

// The status line of an answer the server refused or failed (400 and
// above), null for any other; the download carries it as its error.
sr::Ref<System::String> FailedStatusOf(const sr::Ref<OrvanEngine::WWW>& download) {
    sr::Ref<System::String> status;
    if (!download->get_responseHeaders()->TryGetValue(sr::Str("STATUS").get(), status) || status.get() == nullptr)
        return nullptr;
    const auto parts = status->Split(u' ');
    int32_t code = 0;
    if (parts->Length() < 2 || !System::Int32::TryParse((*parts)[1].get(), code) || code < 400) return nullptr;
    return status;
}

// A checksum as an unsigned decimal number.
sr::Ref<System::String> Decimal(uint32_t checksum) { return System::Int64::ToString(int64_t{checksum}); }

}  // namespace

sr::Array<WebRequest::StringRef>& WebRequest::Table() {
    if (urlTable.get() == nullptr) {
        urlTable = sr::Array<StringRef>::New(kUrlTableSize);
        servedEntries = 0;
        for (const RawEntry& entry : kRawEntries) (*urlTable)[entry.id] = OwnCopyUrl(entry.id);
        const std::string server = GameServerBase();
        if (!server.empty())
            for (const ServerEntry& entry : kServerEntries) {
                (*urlTable)[entry.id] = sr::Str(server + std::string(entry.path));
                servedEntries |= 1 << entry.id;
            }
    }
    return *urlTable;
}

void WebRequest::SetUrl(int32_t id, const StringRef& address) {
    Table()[id] = address;
    servedEntries &= ~(1 << id);
}

std::string WebRequest::GameServerBase() {
    char* given = gameServerAddress();
    std::string base = given ? given : "";
    std::free(given);
    if (base.empty()) return base;
    if (!Uploader::BatchSender::IsAllowedCollectionUrl(base)) {
        OrvanEngine::Debug::LogWarning(sr::Str(
            "WebRequest: the game server's address is neither https nor this machine's loopback; the game's own texts are read"));
        return {};
    }
    if (base.back() != '/') base += '/';
    return base;
}

sr::Ref<OrvanEngine::WebTrust> WebRequest::GameServerTrust(const StringRef& address) {
    const std::string server = GameServerBase();
    if (address.get() == nullptr || server.rfind(std::string(Names::SecureScheme), 0) != 0) return nullptr;
    if (address->ToUtf8().rfind(server, 0) != 0) return nullptr;
    char* root = gameServerRootFile();
    auto trust = sr::New<OrvanEngine::WebTrust>();
    trust->caFile = sr::Str(root ? root : "");
    std::free(root);
    return trust;
}

sr::Ref<OrvanEngine::WWW> WebRequest::NewDownload(const StringRef& address) {
    const sr::Ref<OrvanEngine::WebTrust> trust = GameServerTrust(address);
    return trust != nullptr ? OrvanEngine::WWW::New(address, nullptr, nullptr, trust) : OrvanEngine::WWW::New(address);
}

sr::Ref<OrvanEngine::WWW> WebRequest::NewCachedDownload(const StringRef& address, int32_t version, uint32_t checksum) {
    return OrvanEngine::WWW::LoadFromCacheOrDownload(address, version, checksum, GameServerTrust(address));
}

bool WebRequest::IsServedByGameServer(int32_t id) {
    Table();
    return id >= 0 && id < kUrlTableSize && (servedEntries & (1 << id)) != 0;
}

WebRequest::StringRef WebRequest::OwnCopyUrl(int32_t id) {
    for (const RawEntry& entry : kRawEntries)
        if (entry.id == id)
            return sr::Str("file://") + OrvanEngine::Application::get_streamingAssetsPath() + sr::Str("/") +
                   sr::Str(entry.file);
    return nullptr;
}

std::string WebRequest::EntryName(int32_t id) {
    for (const ServerEntry& entry : kServerEntries)
        if (entry.id == id) return std::string(entry.name);
    return "the remote text " + std::to_string(id);
}

WebRequest::StringRef WebRequest::GetUrl(int32_t id) {
    sr::Array<StringRef>& table = Table();
    if (id < 0 || id >= table.Length()) return nullptr;
    return table[id];
}

void WebRequest::SetUrlParameter(int32_t id, const StringRef& value) {
    StringRef& entryUrl = Table()[id];
    for (const TokenEntry& entry : kTokenEntries)
        if (entry.id == id && entryUrl.get() != nullptr && value.get() != nullptr)
            entryUrl = entryUrl->Replace(sr::Str(entry.token), value);
}

WebRequest::StringRef WebRequest::BuildUrl(int32_t id) {
    const StringRef address = GetUrl(id);
    if (address.get() == nullptr || address->Length() == 0) return nullptr;
    if (busterRandom.get() == nullptr) busterRandom = sr::New<System::Random>();
    const int32_t buster = busterRandom->Next(0, kCacheBusterRange);
    StringRef built = address + System::String::Format(sr::Str(Names::CacheBusterFormat), sr::Box(buster));
    if ((id == kDeviceEntry || id == kSettingsEndpointEntry) && MayReportTo(address)) {
        built = built + sr::Str(Names::UrlParamDevice) + SessionInfo::GetDeviceId();
        if (id == kSettingsEndpointEntry) built = built + ProgressParameters();
    }
    return built;
}

bool WebRequest::MayReportTo(const StringRef& address) {
    return address.get() != nullptr && address->StartsWith(sr::Str(Names::SecureScheme), System::StringComparison::OrdinalIgnoreCase) &&
           ReportConsent::Allowed();
}

WebRequest::StringRef WebRequest::ProgressParameters() {
    const auto number = [](int32_t value) { return System::Int32::ToString(value); };
    const auto parameter = [](std::string_view prefix, const StringRef& value) { return sr::Str(prefix) + value; };
    const int32_t playTime = PlayerStats::GetStat(77);
    const StringRef model = sr::ToLowerInvariant(
        sr::Str(Names::BuildIdentifier)->Replace(sr::Str(Names::BuildIdentifierPrefix), sr::Str("")).get());
    const StringRef version =
        sr::Str(Names::ApplicationVersion)->Replace(sr::Str(Names::VersionSeparator), sr::Str(Names::KeySeparator));
    return parameter(Names::UrlParamStat77Low, sr::ToLower(System::Boolean::ToString(playTime < 100).get())) +
           parameter(Names::UrlParamStat73, number(PlayerStats::GetStat(73))) +
           parameter(Names::UrlParamStat0, number(PlayerStats::GetStat(0))) +
           parameter(Names::UrlParamFloatStat0, number(int32_t(PlayerStats::GetStatFloat(0) / 1000.0))) +
           parameter(Names::UrlParamStat87, number(PlayerStats::GetStat(87))) +
           parameter(Names::UrlParamStat90, number(PlayerStats::GetStat(90))) +
           parameter(Names::UrlParamStat77Scaled,
                     System::Double::ToString(playTime / 36000.0, Names::Stat77ScaledFormat,
                                              System::CultureInfo::get_InvariantCulture().get())) +
           parameter(Names::UrlParamDeviceModel, model) + parameter(Names::UrlParamVersion, version) +
           parameter(Names::UrlParamSettingsFlags, number(SettingsGroup()));
}

uint32_t WebRequest::CacheChecksum(const StringRef& plain, const StringRef& key) {
    return Crc32::ComputeString(plain + sr::Str(Names::CacheKeyJoiner) + key, Crc32::CaseMode::AsIs);
}

WebRequest::StringRef WebRequest::CachePath(const StringRef& key) {
    const StringRef folder = OrvanEngine::Application::get_persistentDataPath();
    if (folder.get() == nullptr || folder->Length() == 0) return nullptr;
    const uint32_t name = Crc32::ComputeString(key + sr::Str(Names::CacheKeyJoiner), Crc32::CaseMode::AsIs);
    return System::String::Format(sr::Str(Names::RemoteTextPathFormat),
                                  folder, Decimal(name));
}

WebRequest::StringRef WebRequest::CachePathFor(int32_t id) {
    return CachePath(sr::EnumToString(static_cast<RemoteTextId>(id)));
}

WebRequest::StringRef WebRequest::Encode(const StringRef& plain) {
    const auto bytes = System::Text::Encoding::get_UTF8()->GetBytes(plain.get());
    std::u16string coded;
    coded.reserve(size_t(bytes->Length()) * 2);
    for (uint8_t byte : *bytes) {
        coded.push_back(kHexDigits[byte >> 4]);
        coded.push_back(kHexDigits[byte & 0xF]);
    }
    return System::String::New(coded);
}

WebRequest::StringRef WebRequest::Decode(const StringRef& coded) {
    const std::u16string_view view = coded->View();
    if (view.size() % 2 != 0) return nullptr;
    auto bytes = sr::Array<uint8_t>::New(int32_t(view.size() / 2));
    for (size_t i = 0; i < view.size(); i += 2) {
        const int32_t high = DigitValue(view[i]), low = DigitValue(view[i + 1]);
        if (high < 0 || low < 0) return nullptr;
        (*bytes)[int32_t(i / 2)] = uint8_t(high * 16 | low);
    }
    return System::Text::Encoding::get_UTF8()->GetString(bytes.get());
}

sr::Ref<RequestHost> WebRequest::EnsureHost() {
    if (host == nullptr) {
        hostObject = OrvanEngine::GameObject::Create(sr::Str(Names::RequestHostName));
        host = hostObject->AddComponent<RequestHost>();
    }
    return host;
}

bool WebRequest::RunInProgress(bool requested) {
    const sr::Ref<GameFlowQuery>& flow = GameConfig::Flow;
    if (flow.get() == nullptr || !flow->Exists()) return false;
    return (requested ? flow->RequestedState() : flow->CurrentState()) == kRunningState;
}

sr::Ref<WebRequest> WebRequest::Begin(const StringRef& address, const StringRef& key, bool keepCopy) {
    auto request = sr::New<WebRequest>();
    request->keepCopy = keepCopy;
    request->cacheKey = key;
    request->url = address;
    request->coroutine = EnsureHost()->StartCoroutine(request->DownloadRoutine(address));
    return request;
}

sr::Ref<WebRequest> WebRequest::Start(int32_t id, bool keepCopy) {
    const StringRef key = sr::EnumToString(static_cast<RemoteTextId>(id));
    const StringRef address = BuildUrl(id);
    if (address.get() == nullptr) {
        auto request = sr::New<WebRequest>();
        request->cacheKey = key;
        request->error = sr::Str("No URL for web request entry " + std::to_string(id));
        if (keepCopy) request->ReadCopy(key);
        request->done = true;
        return request;
    }
    return Begin(address, key, keepCopy);
}

sr::Ref<WebRequest> WebRequest::StartChecked(int32_t id, Check check) {
    const StringRef key = sr::EnumToString(static_cast<RemoteTextId>(id));
    const StringRef address = BuildUrl(id);
    auto request = sr::New<WebRequest>();
    request->keepCopy = true;
    request->cacheKey = key;
    request->url = address;
    request->entry = id;
    request->check = check;
    request->coroutine = EnsureHost()->StartCoroutine(request->DownloadRoutine(address));
    return request;
}

sr::Ref<WebRequest> WebRequest::StartAddress(const StringRef& address, bool keepCopy) {
    return Begin(address, WithoutQuery(address), keepCopy);
}

sr::Ref<WebRequest> WebRequest::ReadCache(const StringRef& key) {
    auto request = sr::New<WebRequest>();
    request->url = key;
    request->cacheKey = key;
    request->coroutine = EnsureHost()->StartCoroutine(request->CacheRoutine(key));
    return request;
}

sr::Coro WebRequest::DownloadRoutine(StringRef address) {
    while (!SaveData::get_IsLoaded()) co_yield nullptr;
    while (RunInProgress(true)) co_yield nullptr;
    while (RunInProgress(false)) co_yield nullptr;
    url = address;
    if (address.get() == nullptr) {
        // An entry without an address: its kept copy alone.
        error = sr::Str("No URL for web request entry " + std::to_string(entry));
        if (keepCopy) ReadCopy(cacheKey);
        if (error.get() == nullptr && !Passes(sr::Str(Names::SourceKeptCopy))) error = sr::Str(Names::RefusedAnswerError);
        done = true;
        co_return;
    }
    download = NewDownload(address);
    download->set_threadPriority(OrvanEngine::ThreadPriority::High);
    float elapsed = 0;
    bool timedOut = false;
    while (!download->get_isDone()) {
        co_yield nullptr;
        elapsed += OrvanEngine::Time::get_deltaTime();
        if (elapsed > kTimeoutSeconds) {
            download->Dispose();
            timedOut = true;
            break;
        }
    }
    error = timedOut ? sr::Str(Names::DownloadTimeoutError) : download->get_error();
    if (error.get() != nullptr && error->Length() == 0) error = nullptr;
    if (error.get() == nullptr) error = FailedStatusOf(download);
    const bool fromServer = check != nullptr && IsServedByGameServer(entry);
    if (error.get() == nullptr) {
        text = download->get_text();
        if (Passes(sr::Str(fromServer ? Names::SourceServer : Names::SourceAddress)))
            SaveCopyIfGood();
        else
            error = sr::Str(Names::RefusedAnswerError);
    }
    if (error.get() != nullptr) {
        text = nullptr;
        if (check != nullptr && refusal.get() == nullptr)
            OrvanEngine::Debug::LogWarning(sr::Str("WebRequest: " + EntryName(entry) + " could not be had from " +
                                                   WithoutQuery(address)->ToUtf8() + ": " + error->ToUtf8()));
        if (keepCopy) {
            const StringRef failure = error;
            ReadCopy(cacheKey);
            if (error.get() == nullptr && !Passes(sr::Str(Names::SourceKeptCopy))) error = failure;
        }
    }
    // The game goes on with its own text when its server's (and the copy
    // kept of it) cannot be used.
    if (error.get() != nullptr && fromServer) {
        const StringRef own = OwnCopyUrl(entry);
        download = OrvanEngine::WWW::New(own);
        while (!download->get_isDone()) co_yield nullptr;
        const StringRef failure = download->get_error();
        if (failure.get() == nullptr || failure->Length() == 0) {
            const StringRef serverError = error;
            error = nullptr;
            text = download->get_text();
            if (!Passes(sr::Str(Names::SourceOwnCopy))) {
                text = nullptr;
                error = serverError;
            }
        }
    }
    download = nullptr;
    done = true;
}

bool WebRequest::Passes(const StringRef& from) {
    if (check == nullptr) return true;
    const std::string reason = check(text);
    if (reason.empty()) {
        source = from;
        OrvanEngine::RunSummary::Append(sr::Str(Names::RemoteTextsSummary), sr::Str(EntryName(entry) + ": ") + from);
        return true;
    }
    Refuse(reason, from);
    return false;
}

void WebRequest::Refuse(const std::string& reason, const StringRef& from) {
    text = nullptr;
    refusal = sr::Str(reason);
    const std::string where = from->ToUtf8() == Names::SourceServer || from->ToUtf8() == Names::SourceAddress
                                  ? from->ToUtf8() + " (" + WithoutQuery(url)->ToUtf8() + ")"
                                  : from->ToUtf8();
    OrvanEngine::Debug::LogWarning(sr::Str("WebRequest: " + EntryName(entry) + " from " + where + " is refused: " + reason));
    OrvanEngine::RunSummary::Append(sr::Str(Names::RemoteTextsSummary),
                                    sr::Str(EntryName(entry) + ": " + from->ToUtf8() + " refused (" + reason + ")"));
}

sr::Coro WebRequest::CacheRoutine(StringRef key) {
    while (RunInProgress(true)) co_yield nullptr;
    while (RunInProgress(false)) co_yield nullptr;
    url = key;
    text = nullptr;
    error = nullptr;
    ReadCopy(key);
    done = true;
}

void WebRequest::SaveCopyIfGood() {
    if (!keepCopy || error.get() != nullptr || text.get() == nullptr || cacheKey.get() == nullptr) return;
    const StringRef record = text + sr::Str(Names::CacheFieldSeparator) +
                             Decimal(CacheChecksum(text, cacheKey));
    const StringRef path = CachePath(cacheKey);
    if (path.get() == nullptr) return;
    const StringRef coded = Encode(record);
    // The same answer as the copy kept: nothing to write.
    try {
        if (System::IO::File::Exists(path.get()) && System::IO::File::ReadAllText(path.get()) == coded) return;
    } catch (const sr::ScriptError&) {
    }
    // Written whole under a temporary name, then put in place: a write cut
    // short leaves the earlier copy or none, never half of one.
    const StringRef part = path + sr::Str(Names::PartialFileSuffix);
    try {
        System::IO::File::WriteAllText(part.get(), coded.get());
        System::IO::File::Delete(path.get());
        System::IO::File::Move(part.get(), path.get());
    } catch (const sr::ScriptError&) {
        // The text stays good; only the next failure goes without a copy.
        try {
            System::IO::File::Delete(part.get());
        } catch (const sr::ScriptError&) {
        }
    }
}

void WebRequest::ReadCopy(const StringRef& key) {
    const StringRef path = CachePath(key);
    if (path.get() == nullptr || !System::IO::File::Exists(path.get())) {
        error = sr::Str(Names::CacheMissingError);
        return;
    }
    StringRef stored;
    try {
        stored = System::IO::File::ReadAllText(path.get());
    } catch (const sr::ScriptError&) {
        error = sr::Str(Names::CacheMissingError);
        return;
    }
    const StringRef record = Decode(stored);
    if (record.get() == nullptr) {
        error = sr::Str(Names::CacheFormatError);
        return;
    }
    // The checksum is digits after the last separator: the text before it
    // may hold the separator itself.
    const int32_t at = record->LastIndexOf(Names::CacheFieldSeparator[0]);
    if (at < 0) {
        error = sr::Str(Names::CacheFormatError);
        return;
    }
    const StringRef plain = record->Substring(0, at);
    if (record->Substring(at + 1) == Decimal(CacheChecksum(plain, key))) {
        text = plain;
        error = nullptr;
    } else {
        error = sr::Str(Names::CacheChecksumError);
    }
}

}  // namespace Game
