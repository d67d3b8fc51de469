#include "Game/Framework/GameConfig.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game {

namespace {

constexpr int32_t kPlayingState = 2;

sr::Ref<System::String> Lower(const sr::Ref<System::String>& name) {
    if (name.get() == nullptr) return nullptr;
    return System::String::New(sr::ToLowerInvariant(name->View()));
}

bool Failed(const sr::Ref<WebRequest>& request) {
    const sr::Ref<System::String> error = request->get_Error();
    return error.get() != nullptr && error->Length() > 0;
}

// Why a configuration text from the game server may not be used: an empty
// text, or one that does not read as sections (an error page).
std::string ServedTextProblem(const sr::Ref<System::String>& text) {
    if (text.get() == nullptr || text->Length() == 0) return "the configuration is empty";
    const ConfigParser::Sections sections = ConfigParser::Parse(text);
    if (sections.get() == nullptr || sections->Length() == 0) return "the configuration does not read as sections";
    return {};
}

}  // namespace

GameConfig::Entries GameConfig::SectionIn(const Sections& table, const StringRef& section) {
    if (table.get() == nullptr) return nullptr;
    return ConfigParser::FindSection(table, section);
}

sr::Ref<ConfigEntry> GameConfig::EntryIn(const Sections& table, const StringRef& section, const StringRef& key) {
    const Entries entries = SectionIn(table, section);
    if (entries.get() == nullptr || entries->Length() == 0) return nullptr;
    return ConfigParser::FindKey(entries, key);
}

GameConfig::Entries GameConfig::FindSection(const StringRef& section) {
    const StringRef name = Lower(section);
    if (Entries entries = SectionIn(PrimarySections, name); entries.get() != nullptr) return entries;
    return SectionIn(FallbackSections, name);
}

sr::Ref<ConfigEntry> GameConfig::FindEntry(const StringRef& section, const StringRef& key) {
    const StringRef name = Lower(section);
    const StringRef lowerKey = Lower(key);
    if (sr::Ref<ConfigEntry> entry = EntryIn(PrimarySections, name, lowerKey); entry.get() != nullptr) return entry;
    return EntryIn(FallbackSections, name, lowerKey);
}

sr::Ref<ConfigEntry> GameConfig::FindVersionedEntry(const StringRef& section, const StringRef& key) {
    const StringRef name = Lower(section);
    const StringRef lowerKey = Lower(key);
    if (const Entries entries = SectionIn(PrimarySections, name); entries.get() != nullptr)
        if (sr::Ref<ConfigEntry> entry = ConfigParser::FindVersionedKey(entries, lowerKey); entry.get() != nullptr)
            return entry;
    return EntryIn(FallbackSections, name, lowerKey);
}

int32_t GameConfig::GetInt(int32_t defaultValue, const StringRef& section, const StringRef& key) {
    int32_t value = 0;
    return ConfigParser::TryGetInt(FindEntry(section, key), value) ? value : defaultValue;
}

float GameConfig::GetFloat(float defaultValue, const StringRef& section, const StringRef& key) {
    float value = 0;
    return ConfigParser::TryGetFloat(FindEntry(section, key), value) ? value : defaultValue;
}

bool GameConfig::GetBool(bool defaultValue, const StringRef& section, const StringRef& key) {
    bool value = false;
    return ConfigParser::TryGetBool(FindEntry(section, key), value) ? value : defaultValue;
}

GameConfig::StringRef GameConfig::GetString(const StringRef& defaultValue, const StringRef& section,
                                            const StringRef& key) {
    StringRef value;
    return ConfigParser::TryGetString(FindEntry(section, key), value) ? value : defaultValue;
}

void GameConfig::Reload() {
    if (Instance == nullptr)
        throw sr::Error<System::InvalidOperationException>("The configuration reloads through a live GameConfig.");
    // The load that runs now is stopped, and stays stopped should its host differ.
    if (loadHost != nullptr && loading.get() != nullptr) loadHost->StopCoroutine(loading);
    loadHost = nullptr;
    loading = nullptr;
    const int32_t number = ++loadNumber;
    LoadState = 0;
    loadHost = Instance;
    loading = Instance->StartCoroutine(Instance->LoadRoutine(number));
}

bool GameConfig::RunInProgress(bool requested) {
    if (Flow.get() == nullptr || !Flow->Exists()) return false;
    return (requested ? Flow->RequestedState() : Flow->CurrentState()) == kPlayingState;
}

sr::Coro GameConfig::LoadRoutine(int32_t number) {
    // A newer Reload took over: this load leaves everything as it is.
    auto stale = [number] { return number != loadNumber; };
    // The settings put their own download off during a run: a load that
    // waits for them then waits for the run too, and says so.
    while (!stale() && !GameSettings::get_StaticFlag()) {
        if (RunInProgress(true) || RunInProgress(false)) LoadState |= kLoadDeferred;
        co_yield nullptr;
    }
    while (!stale() && RunInProgress(true)) {
        LoadState |= kLoadDeferred;
        co_yield nullptr;
    }
    while (!stale() && RunInProgress(false)) {
        LoadState |= kLoadDeferred;
        co_yield nullptr;
    }
    if (stale()) co_return;
    // From the game server each text is checked before it is used or kept;
    // the kept copy, then the game's own, stands in for one it cannot give.
    const auto start = [](int32_t entry) {
        return WebRequest::IsServedByGameServer(entry) ? WebRequest::StartChecked(entry, &ServedTextProblem)
                                                       : WebRequest::Start(entry, true);
    };
    const sr::Ref<WebRequest> primary = start(kPrimaryUrlEntry);
    const sr::Ref<WebRequest> fallback = start(kFallbackUrlEntry);
    while (!primary->get_IsDone()) co_yield primary->get_Coroutine();
    while (!fallback->get_IsDone()) co_yield fallback->get_Coroutine();
    if (stale()) co_return;
    // The finished load replaces both tables at once.
    PrimarySections = Failed(primary) ? nullptr : ConfigParser::Parse(primary->get_Text());
    FallbackSections = Failed(fallback) ? nullptr : ConfigParser::Parse(fallback->get_Text());
    LoadState = kLoaded;
    loadHost = nullptr;
    loading = nullptr;
    EventBus::Send<Events::ConfigLoaded>();
}

}  // namespace Game
