#include "Game/Online/Downloads/CachedBundleVersions.h"

#include <cctype>
#include <string>

#include "Game/Framework/Names.h"
#include "Game/Online/Downloads/BundleVersions.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/File.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace N = BundleVersionNames;

namespace {

std::string CachedLower(const sr::Ref<System::String>& text) { return sr::ToLowerInvariant(text.get())->ToUtf8(); }
sr::Ref<ConfigEntry> Entry(std::string_view key, const sr::Ref<System::String>& value) {
    return sr::New<ConfigEntry>(sr::Str(key), value);
}

}  // namespace

CachedBundleVersions::StringRef CachedBundleVersions::get_ApplicationVersion() {
    return applicationVersion != nullptr ? applicationVersion : sr::Str(Names::ApplicationVersion);
}

CachedBundleVersions::StringRef CachedBundleVersions::FilePath() {
    return OrvanEngine::Application::get_persistentDataPath() + sr::Str("/") + sr::Str(N::FileName);
}

void CachedBundleVersions::Add(const StringRef& name, int32_t version) {
    if (versions == nullptr) versions = VersionList::New();
    BundleVersion record;
    record.name = name;
    record.version = version;
    versions->Add(record);
}

void CachedBundleVersions::Save() {
    if (versions == nullptr || versions->get_Count() == 0) return;
    auto sections = sr::NewArray<sr::Ref<ConfigSection>>(versions->get_Count() + 1);
    auto head = sr::NewArray<sr::Ref<ConfigEntry>>(1);
    (*head)[0] = Entry(N::ApplicationKey, get_ApplicationVersion());
    (*sections)[0] = sr::New<ConfigSection>(sr::Str(N::VersionSection), head);
    for (int32_t i = 0; i < versions->get_Count(); ++i) {
        auto entries = sr::NewArray<sr::Ref<ConfigEntry>>(2);
        (*entries)[0] = Entry(N::NameKey, (*versions)[i].name);
        (*entries)[1] = Entry(N::VersionKey, sr::Str(std::to_string((*versions)[i].version)));
        (*sections)[i + 1] = sr::New<ConfigSection>(sr::Str(N::BundleSection), entries);
    }
    System::IO::File::WriteAllText(FilePath().get(), ConfigParser::ToText(sections).get());
}

sr::Ref<CachedBundleVersions::VersionList> CachedBundleVersions::LoadIfCurrent(StringRef& versionText) {
    versionText = sr::Str("");
    const StringRef path = FilePath();
    if (!System::IO::File::Exists(path.get())) return nullptr;
    const ConfigSection::Sections sections = ConfigParser::Parse(System::IO::File::ReadAllText(path.get()));
    StringRef stored;
    if (!ConfigParser::TryGetString(ConfigParser::FindKey(ConfigParser::FindSection(sections, sr::Str(N::VersionSection)),
                                                          sr::Str(N::ApplicationKey)),
                                    stored) ||
        stored == nullptr || stored->get_Length() == 0)
        return nullptr;
    // A stored text that is not three numbers is simply not current.
    if (!VersionUtil::IsValidVersion(stored)) {
        OrvanEngine::Debug::LogWarning(sr::Str("CachedBundleVersions: the stored version is unreadable: ") + stored);
        return nullptr;
    }
    const int32_t order = VersionUtil::CompareVersions(get_ApplicationVersion(), stored, 2);
    if (order == 2) {
        OrvanEngine::Caching::CleanCache();
        return nullptr;
    }
    if (order != 0) return nullptr;
    auto records = VersionList::New();
    for (int32_t i = 0; sections.get() != nullptr && i < sections->Length(); ++i) {
        const sr::Ref<ConfigSection> section = (*sections)[i];
        if (section->name == nullptr || CachedLower(section->name) != N::BundleSection) continue;
        StringRef name;
        int32_t version = 0;
        if (!ConfigParser::TryGetString(ConfigParser::FindKey(section->entries, sr::Str(N::NameKey)), name) ||
            name == nullptr || name->get_Length() == 0 ||
            !ConfigParser::TryGetInt(ConfigParser::FindKey(section->entries, sr::Str(N::VersionKey)), version))
            continue;
        BundleVersion record;
        record.name = name;
        record.version = version;
        records->Add(record);
    }
    if (records->get_Count() == 0) return nullptr;
    versionText = stored;
    return records;
}

}  // namespace Game
