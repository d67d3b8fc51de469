#pragma once
// Which themes of the track catalogue can be used: one state per theme
// (unavailable, unlocked, locked), kept in the save data between launches;
// the choice of a run's theme; and the way to the scene's track database.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(TrackThemeState, int32_t, "", Unavailable = 0, Unlocked = 1, Locked = 2);

class TrackThemeStates : public Singleton<TrackThemeStates> {
    SR_CLASS(TrackThemeStates, Singleton<TrackThemeStates>);

public:
    using StateList = System::Collections::Generic::List<TrackThemeState>;

    SR_NONSERIALIZED_FIELD(sr::Ref<TrackDatabase>, DatabaseCache);
    SR_NONSERIALIZED_FIELD(sr::Ref<StateList>, States);
    SR_NONSERIALIZED_FIELD(sr::Ref<StateList>, PreviousStates);
    SR_NONSERIALIZED_FIELD(bool, Changed) = false;
    SR_NONSERIALIZED_FIELD(bool, Restricted) = false;
    SR_NONSERIALIZED_FIELD(int32_t, ChosenTheme) = -1;

    TrackThemeStates() : States(StateList::New()), PreviousStates(StateList::New()) {}

    sr::Ref<TrackDatabase> GetDatabase();
    // The database through the live instance, else the scene's first one.
    static sr::Ref<TrackDatabase> FindDatabase();
    bool IsThemeAvailable(int32_t index);
    TrackThemeState GetUnlockState(int32_t index);
    TrackThemeState StateOf(int32_t index) {
        return IsThemeAvailable(index) ? GetUnlockState(index) : TrackThemeState::Unavailable;
    }
    void Refresh();
    // Random and parameters may be null.
    int32_t ChooseTheme(int32_t current, const sr::Ref<System::Random>& random,
                        const sr::Ref<TrackGenerationParameters>& parameters);
    void SelectTheme(int32_t index);
    void ApplyChosenTheme(const sr::Ref<TrackGenerationParameters>& parameters) {
        parameters->SelectedTheme = ChosenTheme;
    }
    void ResetForRun(const sr::Ref<TrackGenerationParameters>& parameters);
    bool GetChanged() const { return Changed; }
    // True for an empty text; false when a bundle theme named in it is not cached.
    bool AreContentThemesCached(const sr::Ref<System::String>& text);
    // The previous states become a copy of the states, which are made afresh.
    void Renew();

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnLevelReady);
    void OnStoreReady() { Renew(); }
    void OnLevelReady() { Renew(); }

    int32_t ThemeCount();
    sr::Ref<TrackTheme> ThemeAt(int32_t index);
    // Reads the version stamp (writing it when missing or old): true when
    // the stored states may be used.
    bool StoredStatesValid();
    void CollectRestricted(System::Collections::Generic::List<int32_t>& candidates,
                           const sr::Ref<TrackGenerationParameters>& parameters);
};

}  // namespace Game
