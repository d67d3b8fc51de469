#include "Game/Track/TrackRunReport.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Track/TrackNames.h"
#include "Game/Track/TrackThemeStates.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using OrvanEngine::RunSummary;

void TrackRunReport::Awake() {
    EventBus::Listen<Events::LevelReady>(sr::Ref<System::Object>(this), EventBusPriority::Last);
}

void TrackRunReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TrackRunReport::OnLevelReady() {
    sr::Ref<TrackThemeStates> states = TrackThemeStates::get_Instance();
    sr::Ref<TrackDatabase> database = TrackThemeStates::FindDatabase();
    if (states == nullptr || database == nullptr) {
        RunSummary::Set(sr::Str("track themes"), sr::Str("no track host"));
        return;
    }
    for (int32_t i = 0; i < database->Themes->get_Count(); ++i) {
        const int32_t state = i < states->States->get_Count() ? static_cast<int32_t>((*states->States)[i]) : -1;
        RunSummary::Append(sr::Str("track themes"),
                           sr::Str((*database->Themes)[i]->Name->ToUtf8() + "=" + std::to_string(state)));
    }
    sr::Ref<LoadedTrackPiece> piece = database->GetDefaultPiece();
    sr::Ref<OrvanEngine::Object> prefab = piece != nullptr ? piece->GetPrefab() : nullptr;
    RunSummary::Set(sr::Str("track default piece"), prefab != nullptr ? prefab->get_name() : sr::Str("none"));
    RunSummary::Set(sr::Str("track pool"), database->Pool != nullptr ? database->Pool->GetPoolName() : sr::Str("none"));
    sr::Ref<SaveDataEntry> stamp = SaveData::FindEntry(SaveData::Entries(), sr::Str(SaveKeys::ThemeStatesVersionKey));
    RunSummary::Set(sr::Str("track theme states version"), stamp != nullptr ? stamp->value : sr::Str("none"));
}

}  // namespace Game
