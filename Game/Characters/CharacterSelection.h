#pragma once
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"


namespace Game {

class StoreItem;
class PlayerRecord;

// One playable character as the carousel shows it.
class CharacterInfo : public System::Object {
    SR_CLASS(CharacterInfo, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int32_t, contentId) = 0;  // the hero-model loader's scene entry: 7 + index
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, spriteName);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, nameKey);
    SR_NONSERIALIZED_FIELD(int32_t, index) = 0;
};

// The player's character choice: the character shown in the menu's
// carousel (CurrentCharacter) and the one confirmed to the rest of the game
// (DefaultCharacter, announced with CharacterConfirmed and saved). A
// selection from outside waits until the flow is in the menu state. The
// carousel's three slots show the previous, centre and next selectable
// characters with their portrait, localised name and lock.
class CharacterSelection : public Singleton<CharacterSelection> {
    SR_CLASS(CharacterSelection, Singleton<CharacterSelection>);

public:
    using StringRef = sr::Ref<System::String>;
    using InfoArray = sr::Array<sr::Ref<CharacterInfo>>;
    static constexpr int32_t kCount = 20;
    static constexpr int32_t kFirstContentId = 7;
    static constexpr int32_t kSpecialCharacter = 9;
    static constexpr int32_t kNeverRestored = 11;

    CharacterSelection();

    SR_FIELD(sr::Ref<Panelkit::UISprite>, centrePortrait);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, centreName);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, centreLock);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, previousPortrait);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, previousName);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, previousLock);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, nextPortrait);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, nextName);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, nextLock);
    SR_FIELD(float, shrinkFromScale) = 1.2f;
    SR_FIELD(float, growFromScale) = 0.85f;
    SR_FIELD(float, slideOffset) = 100.f;
    SR_FIELD(float, tweenDuration) = 0.4f;
    SR_FIELD(sr::Ref<OrvanEngine::Component>, centreBadge);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, previousBadge);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, nextBadge);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, centreReadyObject);
    SR_FIELD(int32_t, defaultCharacter) = 0;  // "Default Character"
    SR_NONSERIALIZED_FIELD(int32_t, defaultCharacterPosition) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<InfoArray>, characters);
    SR_NONSERIALIZED_FIELD(bool, confirmPending) = true;
    SR_NONSERIALIZED_FIELD(bool, menuStateSeen) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::TweenScale>, previousScaleTween);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::TweenScale>, nextScaleTween);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::TweenPosition>, centrePositionTween);
    SR_NONSERIALIZED_FIELD(int32_t, pendingCharacter) = -1;
    // A choice made outside the menu (a reward claimed over the results)
    // waits for it; a fallback's kept choice waits for the next launch.
    SR_NONSERIALIZED_FIELD(bool, selectionWaits) = false;
    SR_NONSERIALIZED_FIELD(bool, confirmed) = false;

    // The selection the whole game reads, kept beside the instance so that
    // it outlives the front end's scene object.
    static int32_t get_CurrentCharacter() { return currentCharacter; }
    static int32_t get_DefaultCharacter() { return confirmedCharacter; }
    static bool get_HasConfirmed() { return hasConfirmed; }
    SR_STATIC_FIELD(int32_t, currentCharacter) = 0;
    SR_STATIC_FIELD(int32_t, confirmedCharacter) = 0;
    SR_STATIC_FIELD(bool, hasConfirmed) = false;
    SR_STATIC_FIELD(bool, downloadFailed) = false;
    // The unlock flags by index, as the unlock table last loaded them.
    SR_STATIC_FIELD(sr::Ref<sr::Array<bool>>, unlocked);
    static bool IsCharacterUnlocked(int32_t index) {
        return unlocked != nullptr && index >= 0 && index < unlocked->Length() && (*unlocked)[index];
    }
    static void set_DownloadFailed(bool value) { downloadFailed = value; }
    // The hero-model loader's fallback when the confirmed character's model
    // is missing: the old choice waits as the pending selection (the one
    // saved), character 0 is confirmed and, once the menu has shown, shown
    // in the carousel and announced with CharacterConfirmed.
    static void FallBackToFirst();
    void FallBackToFirstCharacter();

    void SelectCharacter(int32_t character);
    void ApplyPendingSelection();
    StringRef GetCharacterDisplayName(int32_t position, bool titleCase) const;
    void Refresh();
    void ShowNext();
    void ShowPrevious();
    void PlayShrinkTween(const sr::Ref<Panelkit::TweenScale>& tween) { PlayScaleTween(tween, shrinkFromScale); }
    void PlayGrowTween(const sr::Ref<Panelkit::TweenScale>& tween) { PlayScaleTween(tween, growFromScale); }
    void ConfirmSelection();
    // A run's start: the character shown in the carousel, when it is
    // unlocked and not the confirmed one, is confirmed (its model loads).
    void ApplySelection();
    static bool IsCurrentCharacterSpecial();
    void SetConfirmPending(bool value) { confirmPending = value; }
    bool IsSelectable(int32_t position) const;
    int32_t StepToSelectable(bool forward) const;

    // Null while the store is not ready or for a character without an item.
    static sr::Ref<StoreItem> GetCharacterStoreItem(int32_t character);
    static sr::Ref<StoreItem> GetStoreItemForContent(int32_t contentId);
    static bool IsContentOwned(int32_t contentId);
    // Shows the character's item (by id, through its variants) and awards
    // one unit of it without the reward screen; an unknown id does nothing.
    static void AwardCharacterItem(const StringRef& id, const sr::Ref<System::Object>& source);
    // The content record of the character's item as the bundle manager
    // knows it (null for none), the same once it is loaded and ready, and
    // the character whose item the content is for (false and 6 for none).
    static sr::Ref<PlayerRecord> GetCharacterContent(int32_t character);
    static sr::Ref<PlayerRecord> GetLoadedBundle(int32_t character);
    // The character's content pack while it is available (started, not
    // ended); null otherwise.
    static sr::Ref<PlayerRecord> GetAvailableContentPack(int32_t character);
    static bool FindCharacterOfContent(const sr::Ref<PlayerRecord>& content, int32_t& character);
    // Whether the character shown is one of the three special ones.
    static bool IsCurrentSpecial() { return currentCharacter >= 12 && currentCharacter <= 14; }
    // Hands a click to a control one frame later.
    static sr::Coro ClickNextFrame(sr::Ref<OrvanEngine::GameObject> target);
    // The character's store item id (none for character 0), its portrait
    // sprite and the key of its name.
    static StringRef StoreIdOf(int32_t character);
    static StringRef SpriteNameOf(int32_t character);
    static StringRef NameKeyOf(int32_t character);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake() override;
    void OnDestroy();

private:
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnCharacterModelSwapped);
    SR_METHOD(OnCharacterScreenShown);
    SR_METHOD(OnStoreItemsChanged);
    SR_METHOD(OnGameDataReset);
    SR_METHOD(OnContentDownloadFinished);
    SR_METHOD(OnActivePackSet);
    SR_METHOD(OnPackStarted);
    SR_METHOD(OnStoreItemHidden);
    SR_METHOD(OnConfirm);
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    void OnGameFlowStateSettled(const sr::Ref<System::Object>& state);
    void OnCharacterModelSwapped() {}
    void OnCharacterScreenShown() { Refresh(); }
    void OnStoreItemsChanged() { Refresh(); }
    void OnGameDataReset() { hasConfirmed = false; }
    void OnContentDownloadFinished() { Refresh(); }
    void OnActivePackSet() { Refresh(); }
    void OnPackStarted() { Refresh(); }
    void OnStoreItemHidden() { Refresh(); }
    // A confirmation of 1 commits the character shown.
    void OnConfirm(int32_t value);

    void ConfigureSlot(const sr::Ref<Panelkit::UISprite>& portrait, const sr::Ref<OrvanEngine::Component>& name,
                       const sr::Ref<OrvanEngine::Behaviour>& lock, const sr::Ref<OrvanEngine::Component>& badge,
                       const sr::Ref<CharacterInfo>& record, const sr::Ref<OrvanEngine::GameObject>& readyObject);
    void PlayScaleTween(const sr::Ref<Panelkit::TweenScale>& tween, float scale) const;
    void PlayPositionTween(const sr::Ref<Panelkit::TweenPosition>& tween, float offset) const;
    // Whether the fallback chain's character has its store item hidden.
    static bool IsItemHidden(int32_t character);
};

}  // namespace Game
