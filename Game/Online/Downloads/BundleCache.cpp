#include "Game/Online/Downloads/BundleCache.h"

#include <string>
#include <vector>

#include "Game/Online/WebRequest.h"
#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Online/Downloads/TextureSwapper.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Popups/BundleAddress.h"
#include "Game/Online/ServiceSettings.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Online/Social/SocialText.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/File.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

using StringRef = BundleCache::StringRef;

using SocialText::Lower;
using SocialText::Trimmed;
using SocialText::Utf8;

// An empty part is in no text.
bool CacheContains(const StringRef& text, const StringRef& part) {
    return text.get() != nullptr && part.get() != nullptr && part->get_Length() > 0 &&
           Utf8(text).find(Utf8(part)) != std::string::npos;
}

sr::Ref<sr::Array<StringRef>> TextArray(const std::vector<std::string>& texts, size_t size) {
    auto array = sr::Array<StringRef>::New(int32_t(size));
    for (size_t i = 0; i < size; ++i) (*array)[int32_t(i)] = sr::Str(i < texts.size() ? texts[i] : std::string());
    return array;
}

void CacheLog(const std::string& text) { OrvanEngine::Debug::Log(sr::Str(text)); }

constexpr std::string_view kNoBundleError = "no asset bundle";

// Whether a relative path stays below the base once joined.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '.' || path.front() == '/') return false;
    for (const char* part : {"@", ":", "\\", "//", ".."})
        if (path.find(part) != std::string::npos) return false;
    return true;
}

// https on a host the bundle addresses allow, or a local file base.
bool IsAllowedBase(const std::string& base) {
    return Lower(base).rfind("file://", 0) == 0 || BundleAddress::IsAllowedBase(sr::Str(base));
}

// The parser lower-cases the section names it reads; the list keeps the
// file's own spelling of them. The headers are found in the text in order
// ("section = Name", quotes stripped), and each section takes the spelling
// of the next header that lower-cases to its name.
void KeepSectionSpelling(const ConfigSection::Sections& sections, const StringRef& text) {
    if (sections.get() == nullptr || text.get() == nullptr) return;
    const auto trim = [](std::u16string_view part) {
        while (!part.empty() && (part.front() == u' ' || part.front() == u'\t' || part.front() == u'\r')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == u' ' || part.back() == u'\t' || part.back() == u'\r')) part.remove_suffix(1);
        return part;
    };
    const std::u16string keyword(sr::Str(Names::ConfigSectionKeyword)->View());
    std::vector<std::u16string> headers;
    std::u16string_view rest = text->View();
    while (!rest.empty()) {
        const size_t end = rest.find(u'\n');
        std::u16string line;
        for (char16_t c : rest.substr(0, end))
            if (c != Names::ConfigQuote) line += c;
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        const size_t separator = line.find(Names::ConfigSeparator);
        if (separator == std::u16string::npos) continue;
        const std::u16string_view left = trim(std::u16string_view(line).substr(0, separator));
        const std::u16string_view right = trim(std::u16string_view(line).substr(separator + 1));
        if (left == keyword && !right.empty()) headers.emplace_back(right);
    }
    size_t next = 0;
    for (const sr::Ref<ConfigSection>& section : *sections) {
        if (section.get() == nullptr || section->name.get() == nullptr) continue;
        for (size_t i = next; i < headers.size(); ++i)
            if (sr::ToLowerInvariant(headers[i]) == section->name->View()) {
                section->name = System::String::New(headers[i]);
                next = i + 1;
                break;
            }
    }
}

}  // namespace

// --- Settings --------------------------------------------------------------------------

void BundleCache::LoadSettings() {
    const ServiceSettings settings(SettingsFile);
    baseAddress = sr::Str(settings.Text("baseAddress"));
    if (const std::string server = WebRequest::GameServerBase(); !server.empty()) {
        baseAddress = sr::Str(server + std::string(ServerFolder));
        fromServer = true;
    }
    listFileName = sr::Str(settings.Text("listFile", "bundles.txt"));
    reachabilityTries = int32_t(settings.Number("reachabilityTries", 3));
    reachabilityWait = float(settings.Number("reachabilityWait", 2.0));
    configWait = float(settings.Number("configWait", 10.0));
    const std::string separator = settings.Text("keySeparator", "-");
    keySeparator = separator.empty() ? u'-' : char16_t(separator[0]);
    startupCategory = sr::Str(settings.Text("startupCategory", "StartupBundles"));
    trackCategory = sr::Str(settings.Text("trackCategory", "TrackBundles"));
    retainedCategory = sr::Str(settings.Text("retainedCategory", "RetainedBundles"));
    languageCategory = sr::Str(settings.Text("languageCategory", "LanguageBundles"));
    startupBundles = TextArray(settings.Texts("startupBundles"), 3);
    markers = TextArray(settings.Texts("markers"), 3);
    const std::vector<std::string> language = settings.Texts("languageBundles");
    languageBundle1 = sr::Str(language.size() > 0 ? language[0] : std::string());
    languageBundle2 = sr::Str(language.size() > 1 ? language[1] : std::string());
    startupFeature = sr::Str(settings.Text("startupFeature", "StartupBundles"));
    failedText = sr::Str(settings.Text("failedText", "Bundle download failed: "));
    errorText = sr::Str(settings.Text("errorText", " error: "));
}

// --- Life cycle -----------------------------------------------------------------------

void BundleCache::Awake() {
    Singleton<BundleCache>::Awake();
    OrvanEngine::Object::DontDestroyOnLoad(sr::Ref<OrvanEngine::Object>(get_gameObject()));
    LoadSettings();
    versionRecords = GetComponent<CachedBundleVersions>();
    if (versionRecords == nullptr) versionRecords = get_gameObject()->AddComponent<CachedBundleVersions>();
}

void BundleCache::Start() { StartCoroutine(RunDownloads()); }

// --- Lookups --------------------------------------------------------------------------

bool BundleCache::TryGetEntry(const StringRef& key, BundleRef& bundle) {
    bundle = nullptr;
    const sr::Ref<BundleCache> cache = get_Instance();
    return cache != nullptr && key.get() != nullptr && cache->bundles->TryGetValue(key, bundle);
}

bool BundleCache::HasEntry(const StringRef& key) {
    BundleRef bundle;
    return TryGetEntry(key, bundle);
}

BundleCache::StringRef BundleCache::FindEntryPath(const StringRef& name) const {
    if (savedSections.get() != nullptr)
        for (const sr::Ref<ConfigSection>& section : *savedSections) {
            if (section.get() == nullptr) continue;
            const sr::Ref<ConfigEntry> entry = ConfigParser::FindKey(section->entries, name);
            if (entry.get() != nullptr && entry->value.get() != nullptr) return entry->value;
        }
    return sr::Str("");
}

bool BundleCache::IsInternetReachable() { return NetworkStatus::IsInternetReachable(); }

BundleCache::StringRef BundleCache::AddressOf(const StringRef& relativePath) const {
    const std::string path = Trimmed(Utf8(relativePath));
    std::string base = Utf8(baseAddress);
    if (!fromServer && !IsAllowedBase(base)) {
        CacheLog("Bundle base address not https on a listed host: " + base);
        return nullptr;
    }
    if (!IsSafeRelativePath(path)) {
        CacheLog("Bundle path skipped: " + path);
        return nullptr;
    }
    if (base.back() != '/') base += '/';
    return sr::Str(base + path);
}

BundleCache::StringRef BundleCache::KeyOf(const StringRef& name) const {
    const int32_t separator = name->IndexOf(keySeparator);
    return separator < 0 ? name : name->Substring(0, separator);
}

bool BundleCache::ShouldSkip(const StringRef& name, const StringRef& category) const {
    if (category == languageCategory) return !(name == languageBundle1) && !(name == languageBundle2);
    if (category == startupCategory) {
        const bool loaded[] = {firstMarkerLoaded, secondMarkerLoaded, thirdMarkerLoaded};
        for (int32_t i = 0; i < 3; ++i)
            if (loaded[i] && CacheContains(name, (*markers)[i])) return true;
    }
    return false;
}

int32_t BundleCache::FindSectionIndex(const StringRef& category) const {
    if (savedSections.get() == nullptr) return -1;
    const std::string wanted = Lower(Trimmed(Utf8(category)));
    for (int32_t i = 0; i < savedSections->Length(); ++i) {
        const sr::Ref<ConfigSection>& section = (*savedSections)[i];
        if (section.get() != nullptr && Lower(Utf8(section->name)).find(wanted) != std::string::npos) return i;
    }
    return -1;
}

// --- The list file --------------------------------------------------------------------

BundleCache::StringRef BundleCache::ListPath() const {
    return OrvanEngine::Application::get_persistentDataPath() + sr::Str("/") + listFileName;
}

void BundleCache::LoadSavedList() {
    const StringRef path = ListPath();
    if (System::IO::File::Exists(path.get())) {
        const StringRef text = System::IO::File::ReadAllText(path.get());
        savedSections = ConfigParser::Parse(text);
        KeepSectionSpelling(savedSections, text);
    } else {
        System::IO::File::WriteAllText(path.get(), sr::Str("").get());
        savedSections = nullptr;
    }
    if (savedSections.get() == nullptr) savedSections = sr::Array<sr::Ref<ConfigSection>>::New(0);
}

void BundleCache::SaveList() {
    if (versionRecords != nullptr) versionRecords->Save();
    if (savedSections.get() == nullptr) return;
    System::IO::File::WriteAllText(ListPath().get(), ConfigParser::ToText(savedSections).get());
}

void BundleCache::RecordVersion(const StringRef& name) {
    if (versionRecords == nullptr || name.get() == nullptr) return;
    if (versionRecords->versions != nullptr)
        for (int32_t i = 0; i < versionRecords->versions->get_Count(); ++i)
            if ((*versionRecords->versions)[i].name == name) return;
    versionRecords->Add(name, kBundleVersion);
}

// --- The routines ---------------------------------------------------------------------

sr::Coro BundleCache::WaitForInternet() {
    for (int32_t i = 0; i < reachabilityTries && !IsInternetReachable(); ++i)
        co_yield sr::New<OrvanEngine::WaitForSeconds>(reachabilityWait);
}

sr::Coro BundleCache::WaitForConfiguration() {
    // The configuration is loaded by its own routine on this same thread
    // (started by the flow manager's first state change): its fields are
    // only read here between frames, never while it writes them.
    float waited = 0.f;
    while (GameConfig::Instance != nullptr && !GameConfig::get_IsLoaded() && !GameConfig::get_Flag() && waited < configWait) {
        co_yield nullptr;
        waited += OrvanEngine::Time::get_unscaledDeltaTime();
    }
    if (!GameConfig::get_IsLoaded() && GameConfig::Instance != nullptr)
        CacheLog("Bundle cache: no configuration loaded; the saved list is used");
}

sr::Coro BundleCache::WaitForMenuState() {
    for (;;) {
        const GameFlowState state = GameFlowManager::get_CurrentState();
        if (state == GameFlowState::None || state == GameFlowState::Menu) co_return;
        co_yield nullptr;
    }
}

sr::Coro BundleCache::RunDownloads() {
    LoadSavedList();
    // The versions this application version recorded (a file of a later
    // version cleans the engine's bundle cache).
    StringRef versionText;
    const sr::Ref<CachedBundleVersions::VersionList> current = CachedBundleVersions::LoadIfCurrent(versionText);
    if (versionRecords != nullptr && current != nullptr) versionRecords->versions = current;
    co_yield nullptr;
    co_yield StartCoroutine(WaitForInternet());
    if (fromServer) co_yield StartCoroutine(ReadServerList());
    co_yield StartCoroutine(WaitForConfiguration());

    co_yield StartCoroutine(WaitForMenuState());
    if (DeviceFeatureTable::IsFeatureEnabled(startupFeature)) co_yield StartCoroutine(ProcessCategory(startupCategory, true));
    SaveList();
    co_yield StartCoroutine(WaitForInternet());

    co_yield StartCoroutine(WaitForMenuState());
    co_yield StartCoroutine(ProcessCategory(trackCategory, true));
    SaveList();
    co_yield StartCoroutine(WaitForInternet());

    co_yield StartCoroutine(WaitForMenuState());
    co_yield StartCoroutine(ProcessCategory(retainedCategory, false));
    SaveList();
    co_yield StartCoroutine(WaitForInternet());

    co_yield StartCoroutine(WaitForMenuState());
    const sr::Ref<LanguageInfo> language = Localization::get_Language();
    const std::string index = Lower(std::to_string(language != nullptr ? int32_t(language->get_LanguageBit()) : 0));
    languageBundle1 = languageBundle1 + sr::Str(index);
    languageBundle2 = languageBundle2 + sr::Str(index);
    co_yield StartCoroutine(ProcessCategory(languageCategory, true));
    SaveList();
}

sr::Coro BundleCache::ProcessCategory(StringRef category, bool downloadMode) {
    const int32_t index = FindSectionIndex(category);
    if (!GameConfig::get_IsLoaded()) {
        // The saved list drives the run; the file stays as it was.
        if (index < 0) co_return;
        const Entries saved = (*savedSections)[index]->entries;
        if (saved.get() == nullptr) co_return;
        for (const sr::Ref<ConfigEntry>& entry : *saved) {
            if (OrvanEngine::Caching::IsVersionCached(entry->value, kBundleVersion))
                OrvanEngine::Caching::MarkAsUsed(entry->value, kBundleVersion);
            if (downloadMode && !ShouldSkip(entry->key, category))
                co_yield StartCoroutine(DownloadBundle(entry->value, entry->key, category));
        }
        co_return;
    }
    configuredEntries = GameConfig::FindSection(category);
    if (configuredEntries.get() == nullptr) co_return;
    keptEntries = EntryList::New();
    if (downloadMode) {
        std::vector<StringRef> names;
        if (category == startupCategory) {
            for (const StringRef& name : *startupBundles) names.push_back(name);
        } else if (category == trackCategory) {
            if (const sr::Ref<TrackDatabase> database = OrvanEngine::Object::FindObjectOfType<TrackDatabase>();
                database != nullptr && database->Themes.get() != nullptr)
                for (const sr::Ref<TrackTheme>& theme : *database->Themes)
                    if (theme.get() != nullptr && theme->InBundle) names.push_back(theme->GetBundleKey());
        } else if (category == languageCategory) {
            names = {languageBundle1, languageBundle2};
        }
        for (const StringRef& name : names) {
            co_yield StartCoroutine(WaitForMenuState());
            co_yield StartCoroutine(DownloadEntry(category, name));
        }
    } else {
        for (const sr::Ref<ConfigEntry>& entry : *configuredEntries)
            if (OrvanEngine::Caching::IsVersionCached(entry->value, kBundleVersion) &&
                OrvanEngine::Caching::MarkAsUsed(entry->value, kBundleVersion))
                keptEntries->Add(entry);
    }
    const Entries kept = keptEntries->ToArray();
    if (index >= 0) {
        (*savedSections)[index]->entries = kept;
    } else {
        auto grown = sr::Array<sr::Ref<ConfigSection>>::New(savedSections->Length() + 1);
        for (int32_t i = 0; i < savedSections->Length(); ++i) (*grown)[i] = (*savedSections)[i];
        (*grown)[savedSections->Length()] = sr::New<ConfigSection>(category, kept);
        savedSections = grown;
    }
}

sr::Coro BundleCache::DownloadEntry(StringRef category, StringRef name) {
    if (name.get() == nullptr || ShouldSkip(name, category)) co_return;
    const sr::Ref<ConfigEntry> entry = ConfigParser::FindKey(configuredEntries, sr::Str(Lower(Utf8(name))));
    if (entry.get() == nullptr) co_return;
    co_yield StartCoroutine(DownloadBundle(entry->value, name, category));
    if (lastDownloadOk) keptEntries->Add(entry);
}

sr::Coro BundleCache::ReadServerList() {
    const sr::Ref<WebRequest> request = WebRequest::StartAddress(
        baseAddress + sr::Str(std::string(ServerListFile) + std::string(Names::PackCacheBuster)) +
            System::Int64::ToString(System::DateTime::get_UtcNow().get_Ticks()),
        false);
    co_yield request->get_Coroutine();
    std::string reason;
    ContentDownloader::PackList read;
    if (request->get_Failed())
        reason = Utf8(request->get_Error());
    else if (ContentDownloader::ParsePackList(request->get_Text() != nullptr ? Utf8(request->get_Text()) : std::string(), read,
                                              reason))
        reason.clear();
    if (!reason.empty()) {
        CacheLog("Bundle list " + std::string(ServerListFile) + " refused: " + reason);
        co_return;
    }
    serverList.clear();
    for (const auto& [file, listed] : read) serverList[file] = ServerListed{listed.checksum, listed.version};
    serverListRead = true;
}

std::string BundleCache::CheckServerListed(const std::string& relativePath, uint32_t& checksum) const {
    checksum = 0;
    if (!serverListRead) return "the server's bundle list could not be had";
    const auto found = serverList.find(relativePath);
    if (found == serverList.end()) return "it is not on the server's bundle list";
    if (found->second.version != kBundleVersion)
        return "its version " + std::to_string(kBundleVersion) + " is not the list's " +
               std::to_string(found->second.version);
    checksum = found->second.checksum;
    return {};
}

sr::Coro BundleCache::DownloadBundle(StringRef relativePath, StringRef name, StringRef category) {
    lastDownloadOk = false;
    const StringRef address = AddressOf(relativePath);
    if (address.get() == nullptr) co_return;
    uint32_t checksum = 0;
    if (fromServer)
        if (const std::string refusal = CheckServerListed(Trimmed(Utf8(relativePath)), checksum); !refusal.empty()) {
            CacheLog(Utf8(failedText) + Utf8(address) + Utf8(errorText) + refusal);
            co_return;
        }
    const sr::Ref<OrvanEngine::WWW> request = WebRequest::NewCachedDownload(address, kBundleVersion, checksum);
    co_yield request;
    StringRef error = request->get_error();
    // A download whose bytes are no bundle this runtime loads failed too.
    const BundleRef bundle = error.get() == nullptr || error->get_Length() == 0 ? request->get_assetBundle() : nullptr;
    if (bundle == nullptr && (error.get() == nullptr || error->get_Length() == 0)) error = sr::Str(kNoBundleError);
    if (bundle == nullptr) {
        CacheLog(Utf8(failedText) + Utf8(address) + Utf8(errorText) + Utf8(error));
        request->Dispose();
        co_return;
    }
    {
        if (category == startupCategory) {
            bundle->set_name(name);
            if (CacheContains(name, (*markers)[0])) {
                bundles->Set(KeyOf(name), bundle);
                firstMarkerLoaded = true;
            } else {
                StartCoroutine(BundleContentLoader::Load(bundle, true, true));
                if (CacheContains(name, (*markers)[1]))
                    secondMarkerLoaded = true;
                else if (CacheContains(name, (*markers)[2]))
                    thirdMarkerLoaded = true;
            }
        } else if (category == languageCategory) {
            if (name == languageBundle1 || name == languageBundle2) bundles->Set(KeyOf(name), bundle);
        } else if (category == trackCategory) {
            bundles->Set(KeyOf(name), bundle);
        }
    }
    request->Dispose();
    lastDownloadOk = true;
    RecordVersion(name);
    const StringRef bundleName = bundle->get_name();
    if (bundleName.get() == nullptr || bundleName->get_Length() == 0) bundle->set_name(name);
    co_yield StartCoroutine(TextureSwapper::SwapTextures(bundle, true, true));
}

// --- The content loader's least form -------------------------------------------------

sr::Coro BundleContentLoader::Load(sr::Ref<OrvanEngine::AssetBundle> bundle, bool, bool) {
    if (loaded.get() == nullptr) loaded = System::Collections::Generic::List<sr::Ref<System::String>>::New();
    loaded->Add(bundle != nullptr ? bundle->get_name() : sr::Str(""));
    co_return;
}

}  // namespace Game
