#include "Game/Framework/WebRequest.h"

#include <string>

#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Application.h"

namespace Game {

namespace {

constexpr int32_t kUrlTableSize = 32;

// The entries read from raw files, and the entries with a server token.
struct RawEntry {
    int32_t id;
    std::string_view file;
};
constexpr RawEntry kRawEntries[] = {
    {GameConfig::kPrimaryUrlEntry, Names::ConfigPrimaryFile},
    {GameConfig::kFallbackUrlEntry, Names::ConfigFallbackFile},
    {WebRequest::kSettingsEndpointEntry, Names::SettingsEndpointFile},
    {WebRequest::kSettingsOverrideEntryA, Names::SettingsOverrideFileA},
    {WebRequest::kSettingsOverrideEntryB, Names::SettingsOverrideFileB},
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

}  // namespace

sr::Ref<WebRequest> WebRequest::Start(int32_t id, bool keepCopy) {
    auto request = sr::New<WebRequest>(id, keepCopy);
    request->url = GetUrl(id);
    if (request->url.get() == nullptr || request->url->Length() == 0) {
        request->error = sr::Str("No URL for web request entry " + std::to_string(id));
        return request;
    }
    request->download = OrvanEngine::WWW::New(request->url);
    return request;
}

sr::Ref<System::Object> WebRequest::get_Coroutine() const { return download; }

bool WebRequest::get_IsDone() { return download.get() == nullptr || download->get_isDone(); }

WebRequest::StringRef WebRequest::get_Error() {
    if (error.get() != nullptr) return error;
    if (download.get() == nullptr || !download->get_isDone()) return nullptr;
    return download->get_error();
}

WebRequest::StringRef WebRequest::get_Text() {
    if (download.get() == nullptr || !download->get_isDone()) return nullptr;
    return download->get_text();
}

bool WebRequest::get_Failed() {
    const StringRef failure = get_Error();
    return failure.get() != nullptr && failure->Length() > 0;
}

sr::Array<WebRequest::StringRef>& WebRequest::Table() {
    if (urlTable.get() == nullptr) {
        urlTable = sr::Array<StringRef>::New(kUrlTableSize);
        const StringRef folder = sr::Str("file://") + OrvanEngine::Application::get_streamingAssetsPath() + sr::Str("/");
        for (const RawEntry& entry : kRawEntries) (*urlTable)[entry.id] = folder + sr::Str(entry.file);
    }
    return *urlTable;
}

void WebRequest::SetUrl(int32_t id, const StringRef& address) { Table()[id] = address; }

WebRequest::StringRef WebRequest::GetUrl(int32_t id) {
    sr::Array<StringRef>& table = Table();
    if (id < 0 || id >= table.Length()) return nullptr;
    return table[id];
}

void WebRequest::SetUrlParameter(int32_t id, const StringRef& value) {
    StringRef& url = Table()[id];
    for (const TokenEntry& entry : kTokenEntries)
        if (entry.id == id && url.get() != nullptr && value.get() != nullptr)
            url = url->Replace(sr::Str(entry.token), value);
}

}  // namespace Game
