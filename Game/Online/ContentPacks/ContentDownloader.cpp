#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Online/WebRequest.h"
#include "Game/Save/SaveKeys.h"

#include <zlib.h>

#include <sstream>
#include <string>

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Path.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/WWW.h"

namespace Game {

using StringRef = ContentDownloader::StringRef;

namespace {

bool Empty(const StringRef& text) { return text.get() == nullptr || text->Length() == 0; }

StringRef SavedUrlKey(int32_t index) {
    return sr::Str(SaveKeys::PackSavedUrlKeyPrefix) + System::Int32::ToString(index);
}

void Refuse(const StringRef& what) { OrvanEngine::Debug::LogWarning(sr::Str(Names::PackPathRefused) + what); }

// A list path: parts below the folder, none empty, "." or "..", no "\\".
bool IsListPath(const std::string& path) {
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::stringstream parts(path + "/");
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return path.back() != '/';
}

bool ReadWholeNumber(const std::string& text, int64_t& value) {
    if (text.empty() || text.size() > 12) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string Hex8(uint32_t value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", value);
    return digits;
}


}  // namespace

void ContentDownloader::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    if (RemoteSubFolder.get() == nullptr) RemoteSubFolder = sr::Str(Names::PackRemoteSubFolder);
    if (ConfigSection.get() == nullptr) ConfigSection = sr::Str(Names::PackConfigSection);
    if (ConfigKeyPrefix.get() == nullptr) ConfigKeyPrefix = sr::Str(Names::PackConfigKeyPrefix);
    RemoteUrls = TextList::New();
    LocalFolder = System::String::Empty();
    RemoteFolder = System::String::Empty();
}

void ContentDownloader::Awake() {
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    LocalFolder = CombinePath(OrvanEngine::Application::get_streamingAssetsPath(), sr::Str(Names::BundleFolderName));
    // The game server the deployment names serves the packs, unless the
    // scene gives a server of its own.
    const std::string server = Empty(BaseUrl) ? WebRequest::GameServerBase() : std::string();
    serverPacks = server.empty() ? std::string() : server + std::string(Names::ServerPacksFolder) + "/";
    if (!serverPacks.empty()) {
        RemoteFolder = sr::Str(server + std::string(Names::ServerPacksFolder));
        return;
    }
    const StringRef base = EffectiveBase();
    RemoteFolder = base.get() != nullptr
                       ? CombinePath(CombinePath(base, sr::Str(Names::BundleFolderName)), RemoteSubFolder)
                       : System::String::Empty();
}

void ContentDownloader::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

StringRef ContentDownloader::EffectiveBase() const {
    if (Empty(BaseUrl)) return FileUrlPrefix(OrvanEngine::Application::get_streamingAssetsPath()) +
                               OrvanEngine::Application::get_streamingAssetsPath();
    if (IsAllowedBase(BaseUrl)) return BaseUrl;
    Refuse(BaseUrl);
    return nullptr;
}

// --- Paths.

StringRef ContentDownloader::CombinePath(const StringRef& a, const StringRef& b) {
    if (a.get() == nullptr || b.get() == nullptr) throw sr::Error<System::ArgumentNullException>("a path part is null");
    return a->TrimEnd(u'/') + sr::Str("/") + b->TrimStart(u'/');
}

StringRef ContentDownloader::FileUrlPrefix(const StringRef& path) {
    const StringRef prefix = sr::Str(Names::LocalFilePrefix);
    return path.get() != nullptr && path->StartsWith(sr::Str("/"), System::StringComparison::Ordinal)
               ? prefix
               : prefix + sr::Str("/");
}

StringRef ContentDownloader::BuildBundleUrl(const StringRef& folder, const StringRef& subFolder,
                                            const StringRef& name, const StringRef& suffix) {
    if (Empty(name)) return System::String::Empty();
    StringRef url = Empty(folder) ? System::String::Empty() : folder;
    if (!Empty(subFolder)) url = CombinePath(url, subFolder);
    return CombinePath(url, name) + (suffix ? suffix : System::String::Empty()) + sr::Str(Names::BundleExtension);
}

StringRef ContentDownloader::BuildTextUrl(const StringRef& folder, const StringRef& subFolder, const StringRef& name) {
    if (Empty(name)) return System::String::Empty();
    StringRef url = Empty(folder) ? System::String::Empty() : folder;
    if (!Empty(subFolder)) url = CombinePath(url, subFolder);
    return CombinePath(url, name) + sr::Str(Names::DescriptorExtension);
}

bool ContentDownloader::IsSafePart(const StringRef& text) {
    if (Empty(text)) return false;
    for (char16_t c : text->View())
        if (c == u'/' || c == u'\\' || c == u':' || c == u'@' || c == 0) return false;
    return !text->Contains(sr::Str(".."));
}

bool ContentDownloader::IsAllowedBase(const StringRef& base) {
    return base.get() != nullptr &&
           (base->StartsWith(sr::Str(Names::SecureScheme), System::StringComparison::OrdinalIgnoreCase) ||
            base->StartsWith(sr::Str(Names::LocalFilePrefix), System::StringComparison::OrdinalIgnoreCase));
}

// --- The game server's list.

bool ContentDownloader::ParsePackList(const std::string& text, PackList& list, std::string& reason) {
    PackList read;
    std::stringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::stringstream fields(line);
        std::vector<std::string> parts;
        for (std::string field; fields >> field;) parts.push_back(field);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (parts.size() < 3 || parts.size() > 4) {
            reason = where + "not \"<path> <size> <checksum> [version]\"";
            return false;
        }
        if (!IsListPath(parts[0])) {
            reason = where + "the path \"" + parts[0] + "\" leaves the packs' folder";
            return false;
        }
        ListedFile file;
        int64_t version = -1;
        if (!ReadWholeNumber(parts[1], file.size) || (parts.size() == 4 && (!ReadWholeNumber(parts[3], version) || version > INT32_MAX))) {
            reason = where + "a size or version that is no whole number";
            return false;
        }
        file.version = int32_t(version);
        if (parts[2].size() != 8 || parts[2].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            reason = where + "a checksum that is not eight hex digits";
            return false;
        }
        file.checksum = uint32_t(std::stoul(parts[2], nullptr, 16));
        if (!read.emplace(parts[0], file).second) {
            reason = where + "\"" + parts[0] + "\" is listed twice";
            return false;
        }
    }
    list = std::move(read);
    return true;
}

uint32_t ContentDownloader::Checksum(const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32_z(crc32(0L, Z_NULL, 0), data, size));
}

std::string ContentDownloader::CheckListed(const PackList& list, const std::string& path, const StringRef& text) {
    const auto found = list.find(path);
    if (found == list.end()) return "it is not on the game server's pack list";
    const auto bytes = System::Text::Encoding::get_UTF8()->GetBytes(text.get() != nullptr ? text.get() : System::String::Empty().get());
    const size_t size = size_t(bytes->Length());
    if (int64_t(size) != found->second.size)
        return "its size " + std::to_string(size) + " does not match the list's " + std::to_string(found->second.size);
    const uint32_t checksum = Checksum(size ? &(*bytes)[0] : nullptr, size);
    if (checksum != found->second.checksum)
        return "its checksum " + Hex8(checksum) + " does not match the list's " + Hex8(found->second.checksum);
    return {};
}

std::string ContentDownloader::CheckVersion(const PackList& list, const std::string& path, int32_t bundleVersion) {
    const auto found = list.find(path);
    if (found == list.end() || found->second.version < 0 || found->second.version == bundleVersion) return {};
    return "its bundle version " + std::to_string(bundleVersion) + " does not match the list's " +
           std::to_string(found->second.version);
}

std::string ContentDownloader::ServerPath(const StringRef& url) const {
    if (serverPacks.empty() || url.get() == nullptr) return {};
    std::string address = url->ToUtf8();
    if (const size_t query = address.find('?'); query != std::string::npos) address.resize(query);
    if (address.size() <= serverPacks.size() || address.compare(0, serverPacks.size(), serverPacks) != 0) return {};
    return address.substr(serverPacks.size());
}

void ContentDownloader::NoteServerFile(const std::string& path, const std::string& refusal) {
    if (refusal.empty()) {
        OrvanEngine::RunSummary::Append(sr::Str(Names::PackFilesSummary), sr::Str(path + ": " + std::string(Names::SourceServer)));
        return;
    }
    OrvanEngine::Debug::LogWarning(sr::Str("Content packs: " + path + " from the game server is refused: " + refusal));
    OrvanEngine::RunSummary::Append(sr::Str(Names::PackFilesSummary), sr::Str(path + ": refused (" + refusal + ")"));
}

sr::Coro ContentDownloader::ReadServerList() {
    if (serverPacks.empty()) co_return;
    // The descriptors the list gave at an earlier scan go with the list.
    auto kept = TextList::New();
    for (const StringRef& url : *RemoteUrls)
        if (ServerPath(url).empty()) kept->Add(url);
    RemoteUrls = kept;
    listed.clear();
    const std::string name(Names::ServerPackListFile);
    const sr::Ref<WebRequest> request = WebRequest::StartAddress(
        sr::Str(serverPacks + name) + sr::Str(Names::PackCacheBuster) +
            System::Int64::ToString(System::DateTime::get_UtcNow().get_Ticks()),
        false);
    co_yield request->get_Coroutine();
    if (request->get_Failed()) {
        // Without the list the descriptors accepted before serve, from
        // their kept copies.
        OrvanEngine::Debug::LogWarning(sr::Str(std::string(Names::PackListRefused) + "it could not be had: " +
                                               request->get_Error()->ToUtf8()));
        co_return;
    }
    PackList read;
    std::string reason;
    if (!ParsePackList(request->get_Text().get() != nullptr ? request->get_Text()->ToUtf8() : std::string(), read, reason)) {
        NoteServerFile(name, reason);
        co_return;
    }
    NoteServerFile(name, {});
    listed = std::move(read);
    const std::string extension(Names::DescriptorExtension);
    for (const auto& [path, file] : listed)
        if (path != name && path.find('/') == std::string::npos && path.size() > extension.size() &&
            path.compare(path.size() - extension.size(), extension.size(), extension) == 0)
            RemoteUrls->Add(sr::Str(serverPacks + path));
}

// --- The remote list and the saved one.

void ContentDownloader::ReadRemoteList() {
    RemoteUrls = TextList::New();
    const StringRef base = EffectiveBase();
    for (int32_t i = 0;; ++i) {
        const StringRef key = ConfigKeyPrefix + sr::Str(Names::PackConfigKeySeparator) + System::Int32::ToString(i);
        const StringRef value = GameConfig::GetString(System::String::Empty(), ConfigSection, key);
        if (Empty(value)) break;
        if (base.get() == nullptr || !IsSafePart(value)) {
            Refuse(value);
            continue;
        }
        RemoteUrls->Add(CombinePath(base, value));
    }
}

int32_t ContentDownloader::GetSavedUrlCount() { return SaveData::get_Root()->GetInt(sr::Str(SaveKeys::PackSavedUrlCountKey)); }

void ContentDownloader::SetSavedUrlCount(int32_t count) {
    SaveData::SetInt(sr::Str(SaveKeys::PackSavedUrlCountKey), count);
    SaveData::Save(0);
}

void ContentDownloader::AddSavedUrl(const StringRef& url) {
    if (Empty(url)) return;
    const int32_t count = GetSavedUrlCount();
    SaveData::SetString(SavedUrlKey(count), url);
    SetSavedUrlCount(count + 1);
}

sr::Ref<ContentDownloader::TextList> ContentDownloader::GetSavedUrls() {
    auto urls = TextList::New();
    const int32_t count = GetSavedUrlCount();
    for (int32_t i = 0; i < count; ++i)
        if (const StringRef url = SaveData::get_Root()->GetString(SavedUrlKey(i)); !Empty(url)) urls->Add(url);
    return urls;
}

void ContentDownloader::ClearSavedUrls() {
    const int32_t count = GetSavedUrlCount();
    for (int32_t i = 0; i < count; ++i) {
        const StringRef key = SavedUrlKey(i);
        if (!SaveData::get_Root()->HasKey(key)) continue;
        const StringRef path = WebRequest::CachePath(SaveData::get_Root()->GetString(key));
        if (path.get() != nullptr && System::IO::File::Exists(path.get())) System::IO::File::Delete(path.get());
        SaveData::SetString(key, System::String::Empty());
    }
    SetSavedUrlCount(0);
}

int32_t ContentDownloader::FindKnownIndex(const PackRef& pack) {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (pack.get() == nullptr || manager == nullptr || manager->Bundles.get() == nullptr) return -1;
    int32_t found = -1;
    for (int32_t i = 0; i < manager->Bundles->get_Count(); ++i) {
        const PackRef& known = (*manager->Bundles)[i];
        if (System::String::CompareOrdinal(known->Id, pack->Id) == 0 &&
            System::String::CompareOrdinal(known->Key, pack->Key) == 0)
            found = i;
    }
    return found;
}

// --- The scan.

sr::Coro ContentDownloader::WaitWhileRunning() {
    while (GameFlowManager::get_Exists() && GameFlowManager::get_RequestedState() == GameFlowState::Playing)
        co_yield nullptr;
    while (GameFlowManager::get_Exists() && GameFlowManager::get_CurrentState() == GameFlowState::Playing)
        co_yield nullptr;
}

void ContentDownloader::Merge(const PackRef& pack) {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager == nullptr) return;
    const int32_t index = FindKnownIndex(pack);
    if (index < 0) {
        manager->Bundles->Add(pack);
        return;
    }
    const PackRef known = (*manager->Bundles)[index];
    if (known->BundleVersion < pack->BundleVersion) {
        manager->UnloadPack(known);
        manager->Bundles->Add(pack);
    } else if (known->BundleVersion == pack->BundleVersion) {
        if (known->Status != pack->Status && pack->Status == PackStatus::None && known->Status == PackStatus::Open &&
            manager->IsCurrent(known)) {
            ProgressKeys::ClearActivePack();
            manager->Current = nullptr;
        }
        known->Status = pack->Status;
    }
}

sr::Coro ContentDownloader::ScanDescriptors() {
    co_yield StartCoroutine(WaitWhileRunning());
    auto descriptors = System::Collections::Generic::List<sr::Ref<DownloadedDescriptor>>::New();
    auto paths = TextList::New();
    if (System::IO::Directory::Exists(LocalFolder.get())) {
        const StringRef extension = sr::Str(Names::DescriptorExtension);
        for (const StringRef& file :
             *System::IO::Directory::GetFiles(LocalFolder.get(), sr::Str(Names::DescriptorFilePattern).get())) {
            StringRef name = System::IO::Path::GetFileName(file.get());
            if (!(System::IO::Path::GetExtension(name.get()) == extension) ||
                name->Contains(sr::Str(Names::DescriptorExcludedPartA)) ||
                name->Contains(sr::Str(Names::DescriptorExcludedPartB)))
                continue;
            if (!name->Contains(extension)) name = name + extension;
            paths->Add(CombinePath(LocalFolder, name));
        }
    }
    for (const StringRef& path : *paths) {
        co_yield StartCoroutine(WaitWhileRunning());
        const sr::Ref<OrvanEngine::WWW> file = OrvanEngine::WWW::New(FileUrlPrefix(path) + path);
        co_yield file;
        if (!Empty(file->get_error())) continue;
        if (const StringRef text = file->get_text(); !Empty(text)) descriptors->Add(sr::New<DownloadedDescriptor>(text, nullptr));
    }
    co_yield StartCoroutine(WaitWhileRunning());
    while (!SaveDataLoader::get_StateFlag()) co_yield nullptr;
    co_yield StartCoroutine(ReadServerList());

    const bool cached = RemoteUrls->get_Count() == 0;
    sr::Ref<TextList> urls;
    if (cached) {
        urls = GetSavedUrls();
    } else {
        urls = TextList::New();
        for (const StringRef& url : *RemoteUrls) urls->Add(url);
        ClearSavedUrls();
    }
    for (const StringRef& url : *urls) {
        const sr::Ref<WebRequest> request =
            cached ? WebRequest::ReadCache(url)
                   : WebRequest::StartAddress(url + sr::Str(Names::PackCacheBuster) +
                                                  System::Int64::ToString(System::DateTime::get_UtcNow().get_Ticks()),
                                              false);
        co_yield request->get_Coroutine();
        if (request->get_Failed()) continue;
        if (const std::string path = cached ? std::string() : ServerPath(url); !path.empty()) {
            const std::string refusal = CheckListed(listed, path, request->get_Text());
            NoteServerFile(path, refusal);
            if (!refusal.empty()) continue;
        }
        if (!Empty(request->get_Text()))
            descriptors->Add(sr::New<DownloadedDescriptor>(request->get_Text(), cached ? nullptr : request));
    }

    const StringRef version = sr::Str(Names::ApplicationVersion);
    for (const sr::Ref<DownloadedDescriptor>& descriptor : *descriptors) {
        if (Empty(descriptor->text)) continue;
        co_yield StartCoroutine(WaitWhileRunning());
        const PackRef pack = PlayerRecord::FromDescriptor(ConfigParser::Parse(descriptor->text));
        if (pack.get() == nullptr) continue;
        if (VersionUtil::CompareVersions(pack->MinGameVersion, version, 2) == 1) continue;
        if (descriptor->request.get() != nullptr)
            if (const std::string path = ServerPath(descriptor->request->cacheKey); !path.empty())
                if (const std::string refusal = CheckVersion(listed, path, pack->BundleVersion); !refusal.empty()) {
                    NoteServerFile(path, refusal);
                    continue;
                }
        if (const sr::Ref<WebRequest>& request = descriptor->request; request.get() != nullptr) {
            AddSavedUrl(request->cacheKey);
            request->keepCopy = true;
            request->SaveCopyIfGood();
        }
        if (pack->Format != BundleManager::SupportedDescriptorFormat) continue;
        // The id and the text's name become parts of addresses and paths.
        if (!IsSafePart(pack->Id) || (!Empty(pack->TextAssetName) && !IsSafePart(pack->TextAssetName))) {
            Refuse(pack->Id.get() != nullptr ? pack->Id : System::String::Empty());
            continue;
        }
        Merge(pack);
    }
}

// --- A pack's content.

sr::Coro ContentDownloader::LoadPackBundle(PackRef pack) {
    while (!OrvanEngine::Caching::get_ready()) co_yield nullptr;
    const StringRef suffix = sr::Str(Names::DescriptorNameSeparator) + get_BundleSuffix();
    const StringRef subFolder = pack->Id + sr::Str(Names::BundleSubFolderSuffix);
    const StringRef remote = BuildBundleUrl(RemoteFolder, subFolder, pack->Id, suffix);
    const StringRef path = BuildBundleUrl(LocalFolder, subFolder, pack->Id, suffix);
    const StringRef local = FileUrlPrefix(path) + path;
    if (OrvanEngine::Caching::IsVersionCached(local, pack->CacheVersion))
        co_yield StartCoroutine(LoadBundle(local, remote, pack, false));
    else
        co_yield StartCoroutine(LoadBundle(remote, local, pack, false));
}

sr::Coro ContentDownloader::LoadBundle(StringRef url, StringRef fallback, PackRef pack, bool isRetry) {
    if (pack.get() == nullptr || Empty(url)) co_return;
    // A bundle of the game server's is asked for only as its list gives it:
    // the engine refuses one whose checksum differs.
    uint32_t checksum = 0;
    const std::string path = ServerPath(url);
    if (!path.empty()) {
        const auto found = listed.find(path);
        std::string refusal;
        if (found == listed.end())
            refusal = "it is not on the game server's pack list";
        else if (found->second.version >= 0 && found->second.version != pack->CacheVersion)
            refusal = "its cache version " + std::to_string(pack->CacheVersion) + " does not match the list's " +
                      std::to_string(found->second.version);
        if (!refusal.empty()) {
            // A pack without a bundle on the server is usual: only a listed
            // one that does not match is worth a warning.
            if (found != listed.end()) NoteServerFile(path, refusal);
            if (!isRetry) co_yield StartCoroutine(LoadBundle(fallback, url, pack, true));
            co_return;
        }
        checksum = found->second.checksum;
    }
    const sr::Ref<OrvanEngine::WWW> download = WebRequest::NewCachedDownload(url, pack->CacheVersion, checksum);
    co_yield download;
    if (!path.empty()) NoteServerFile(path, Empty(download->get_error()) ? std::string() : download->get_error()->ToUtf8());
    // A download that brings no bundle (a file that is not one, or one the
    // engine cannot load) fails like a missing one: the other copy is tried.
    const sr::Ref<OrvanEngine::AssetBundle> bundle =
        Empty(download->get_error()) ? download->get_assetBundle() : nullptr;
    if (bundle == nullptr) {
        if (!isRetry) co_yield StartCoroutine(LoadBundle(fallback, url, pack, true));
        co_return;
    }
    pack->Bundle = bundle;
    pack->BundleLoaded = true;
}

sr::Coro ContentDownloader::LoadPackText(PackRef pack) {
    if (Empty(pack->TextAssetName)) co_return;
    if (pack->BundleLoaded && Empty(pack->Text))
        if (const auto asset = OrvanEngine::Object::As<OrvanEngine::TextAsset>(pack->LoadAsset(pack->TextAssetName));
            asset != nullptr)
            pack->Text = asset->get_text();
    const StringRef subFolder = pack->Id + sr::Str(Names::TextSubFolderSuffix);
    const StringRef remote = BuildTextUrl(RemoteFolder, subFolder, pack->TextAssetName);
    const StringRef path = BuildTextUrl(LocalFolder, subFolder, pack->TextAssetName);
    co_yield StartCoroutine(DownloadText(remote, FileUrlPrefix(path) + path, pack, false));
    if (!Empty(pack->Text)) pack->TextReady = true;
}

sr::Coro ContentDownloader::DownloadText(StringRef url, StringRef fallback, PackRef pack, bool isRetry) {
    if (pack.get() == nullptr || Empty(url)) co_return;
    const sr::Ref<OrvanEngine::WWW> download = WebRequest::NewDownload(url);
    co_yield download;
    bool good = Empty(download->get_error());
    if (const std::string path = ServerPath(url); good && !path.empty()) {
        const std::string refusal = CheckListed(listed, path, download->get_text());
        NoteServerFile(path, refusal);
        good = refusal.empty();
    }
    if (good) {
        if (const StringRef text = download->get_text(); !Empty(text)) pack->Text = text;
    } else if (!isRetry) {
        co_yield StartCoroutine(DownloadText(fallback, url, pack, true));
    }
}

}  // namespace Game
