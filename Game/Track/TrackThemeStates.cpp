#include "Game/Track/TrackThemeStates.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>
#include <string>

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Track/TrackNames.h"
#include "Game/Track/TrackServices.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

using IndexList = System::Collections::Generic::List<int32_t>;

namespace {

bool IsFreeItem(const sr::Ref<System::String>& id) {
    return id != nullptr && System::String::Equals(id, sr::Str(Names::FreeStoreItem),
                                                   System::StringComparison::InvariantCultureIgnoreCase);
}

sr::Ref<System::String> StateKey(int32_t index) {
    return sr::Str(std::string(SaveKeys::ThemeStateKeyPrefix) + std::to_string(index));
}

sr::Ref<SaveDataEntry> Stored(const sr::Ref<System::String>& key) { return SaveData::FindEntry(SaveData::Entries(), key); }

bool Occurs(const sr::Ref<System::String>& text, const sr::Ref<System::String>& name) {
    return name != nullptr && text->Contains(name);
}

}  // namespace

void TrackThemeStates::Awake() {
    Singleton<TrackThemeStates>::Awake();
    EventBus::Listen<Events::StoreReady>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::LevelReady>(sr::Ref<System::Object>(this));
}

sr::Ref<TrackDatabase> TrackThemeStates::GetDatabase() {
    if (DatabaseCache == nullptr) DatabaseCache = OrvanEngine::Object::FindObjectOfType<TrackDatabase>();
    return DatabaseCache;
}

sr::Ref<TrackDatabase> TrackThemeStates::FindDatabase() {
    sr::Ref<TrackThemeStates> states = get_Instance();
    return states != nullptr ? states->GetDatabase() : OrvanEngine::Object::FindObjectOfType<TrackDatabase>();
}

int32_t TrackThemeStates::ThemeCount() {
    sr::Ref<TrackDatabase> database = GetDatabase();
    return database != nullptr && database->Themes ? database->Themes->get_Count() : 0;
}

sr::Ref<TrackTheme> TrackThemeStates::ThemeAt(int32_t index) { return (*GetDatabase()->Themes)[index]; }

bool TrackThemeStates::IsThemeAvailable(int32_t index) {
    if (index < 0 || index >= ThemeCount()) return false;
    sr::Ref<TrackTheme> theme = ThemeAt(index);
    if (theme->InBundle && !BundleCache::HasEntry(theme->GetBundleKey())) return false;
    if (GameConfig::get_Flag())
        theme->Enabled = GameConfig::GetBool(theme->Enabled, sr::Str(Names::ThemeEnabledSection), theme->Name);
    return theme->Enabled;
}

TrackThemeState TrackThemeStates::GetUnlockState(int32_t index) {
    if (index < 0 || index >= ThemeCount()) return TrackThemeState::Unavailable;
    sr::Ref<TrackTheme> theme = ThemeAt(index);
    if (GameConfig::get_Flag()) {
        sr::Ref<System::String> configured =
            GameConfig::GetString(theme->StoreItemId, sr::Str(Names::ThemeStoreItemSection), theme->Name);
        if (IsFreeItem(configured)) return TrackThemeState::Unlocked;
        if (configured != nullptr) theme->StoreItemId = configured;
    }
    if (IsFreeItem(theme->StoreItemId) || theme->StoreItemId == nullptr || theme->StoreItemId->Length() == 0)
        return TrackThemeState::Unlocked;
    if (!Store::get_IsReady()) return TrackThemeState::Unavailable;
    if (!Store::HasItem(theme->StoreItemId)) return TrackThemeState::Unlocked;
    sr::Ref<StoreItem> item = Store::GetItem(theme->StoreItemId);
    if (!item || (item->flags & StoreItem::kUnlocked) != 0) return TrackThemeState::Unlocked;
    return TrackThemeState::Locked;
}

bool TrackThemeStates::StoredStatesValid() {
    sr::Ref<System::String> key = sr::Str(SaveKeys::ThemeStatesVersionKey);
    sr::Ref<System::String> version = sr::Str(Names::ThemeStatesVersion);
    sr::Ref<SaveDataEntry> stamp = Stored(key);
    if (stamp && stamp->value != nullptr && stamp->value->Equals(version.get())) return true;
    SaveData::SetString(key, version);
    // A missing stamp still trusts the stored states; an old one does not.
    return !stamp;
}

void TrackThemeStates::Refresh() {
    bool valid = StoredStatesValid();
    if (States->get_Count() == 0) {
        int32_t n = ThemeCount();
        bool store = GameConfig::get_Flag() && Store::get_IsReady();
        for (int32_t i = 0; i < n; ++i) {
            TrackThemeState state;
            sr::Ref<SaveDataEntry> stored = store || !valid ? nullptr : Stored(StateKey(i));
            int32_t value = 0;
            if (stored && System::Int32::TryParse(stored->value.get(), value))
                state = static_cast<TrackThemeState>(value);
            else
                state = StateOf(i);
            States->Add(state);
            if (store) SaveData::SetInt(StateKey(i), static_cast<int32_t>(state));
        }
    }
    if (PreviousStates->get_Count() > 0) {
        int32_t shared = std::min(PreviousStates->get_Count(), States->get_Count());
        for (int32_t i = 0; i < shared; ++i)
            if ((*PreviousStates)[i] != (*States)[i]) {
                PreviousStates->Clear();
                Changed = true;
                break;
            }
    }
}

void TrackThemeStates::Renew() {
    PreviousStates = StateList::New();
    for (TrackThemeState state : *States) PreviousStates->Add(state);
    States->Clear();
    Refresh();
}

void TrackThemeStates::CollectRestricted(IndexList& candidates, const sr::Ref<TrackGenerationParameters>& parameters) {
    Restricted = true;
    sr::Ref<System::String> text = BundleManager::get_ContentThemes();
    if (text == nullptr || text->Length() == 0) {
        for (int32_t i = 0; i < States->get_Count(); ++i)
            if ((*States)[i] == TrackThemeState::Unlocked) candidates.Add(i);
        return;
    }
    for (int32_t i = 0; i < ThemeCount() && i < States->get_Count(); ++i) {
        sr::Ref<TrackTheme> theme = ThemeAt(i);
        TrackThemeState state = (*States)[i];
        if (!candidates.Contains(i) && Occurs(text, theme->Name) &&
            (!theme->InBundle || BundleCache::HasEntry(theme->GetBundleKey())) && state != TrackThemeState::Unavailable)
            candidates.Add(i);
    }
    if (parameters && !candidates.Contains(ChosenTheme))
        parameters->SelectedTheme = candidates.get_Count() > 0 ? candidates[0] : ChosenTheme;
}

int32_t TrackThemeStates::ChooseTheme(int32_t current, const sr::Ref<System::Random>& random,
                                      const sr::Ref<TrackGenerationParameters>& parameters) {
    sr::Ref<IndexList> candidates = IndexList::New();
    Refresh();
    if (parameters && ChosenTheme < 0) ChosenTheme = parameters->SelectedTheme;
    if (BundleManager::get_HasActiveContent() || Restricted) {
        CollectRestricted(*candidates, parameters);
    } else {
        if (parameters) parameters->SelectedTheme = ChosenTheme;
        for (int32_t i = 0; i < States->get_Count(); ++i)
            if ((*States)[i] == TrackThemeState::Unlocked) candidates->Add(i);
    }
    int32_t count = candidates->get_Count();
    if (count == 0) return current;
    if (count == 1 || !random) return (*candidates)[0];
    int32_t drawn;
    do {
        drawn = (*candidates)[static_cast<int32_t>(std::floor(random->NextDouble() * count))];
    } while (drawn == current);
    return drawn;
}

void TrackThemeStates::SelectTheme(int32_t index) {
    Renew();
    if (IsThemeAvailable(index)) ChosenTheme = index;
}

void TrackThemeStates::ResetForRun(const sr::Ref<TrackGenerationParameters>& parameters) {
    Restricted = false;
    Renew();
    ChooseTheme(0, nullptr, parameters);
    Changed = false;
    parameters->CurrentTheme = parameters->SelectedTheme;
}

bool TrackThemeStates::AreContentThemesCached(const sr::Ref<System::String>& text) {
    if (text == nullptr || text->Length() == 0) return true;
    for (int32_t i = 0; i < ThemeCount(); ++i) {
        sr::Ref<TrackTheme> theme = ThemeAt(i);
        if (theme->InBundle && Occurs(text, theme->Name) && !BundleCache::HasEntry(theme->GetBundleKey())) return false;
    }
    return true;
}

}  // namespace Game
