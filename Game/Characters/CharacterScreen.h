#pragma once
// The menu screen of the characters: a swipe steps the carousel; for the
// character shown, panel 0 shows whether it is owned, priced (with the
// price in its currency, a sale or a ribbon), suspended or not to be had,
// and panel 1 the state of its downloadable content; its buttons start a
// run, open the offer or the character's screen, buy it and load its
// content, and the tournament's entry shows while one may be offered. A
// ready match is started from here.
#include <cstdint>

#include "Game/Panels/BlockableButton.h"
#include "Game/Framework/Singleton.h"
#include "Game/Gestures/TouchSwipeTracker.h"
#include "Game/Characters/CharacterScreenServices.h"
#include "Game/Framework/GameFlowState.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

class CharacterScreen : public Singleton<CharacterScreen> {
    SR_CLASS(CharacterScreen, Singleton<CharacterScreen>);

public:
    using StringRef = sr::Ref<System::String>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ObjectArray = sr::Array<GameObjectRef>;
    using BehaviourArray = sr::Array<sr::Ref<OrvanEngine::Behaviour>>;

    // Panel states.
    static constexpr int32_t kOwned = 1, kPriced = 2, kSuspended = 3, kContentAvailable = 4, kNothing = 5, kReady = 6,
                             kContentToDownload = 7;
    static constexpr int32_t kPanelCount = 2;
    static constexpr int32_t kLoadedContentPopup = 2, kContentPopup = 5;

    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, pendingItem);
    SR_NONSERIALIZED_FIELD(int32_t, lastUnlockedIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, offerIndex) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, offerSource);
    SR_FIELD(StringRef, offerKeyOverride);
    SR_FIELD(sr::Ref<ObjectArray>, ownedObjects);
    SR_FIELD(sr::Ref<ObjectArray>, readyObjects);
    SR_FIELD(sr::Ref<ObjectArray>, priceObjects);
    SR_FIELD(sr::Ref<ObjectArray>, hiddenObjects);
    SR_FIELD(sr::Ref<ObjectArray>, suspendedObjects);
    SR_FIELD(sr::Ref<ObjectArray>, baseObjects);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UISprite>>>, stateSprites);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<BlockableButton>>>, panelButtons);
    SR_FIELD(sr::Ref<BlockableButton>, downloadButton);
    SR_FIELD(GameObjectRef, playDirectButton);
    SR_FIELD(GameObjectRef, tournamentTarget);
    SR_FIELD(GameObjectRef, tournamentButton);
    SR_FIELD(GameObjectRef, playMapButton);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UILabel>>>, priceLabels);
    SR_FIELD(sr::Ref<BehaviourArray>, standardIcons);
    SR_FIELD(sr::Ref<BehaviourArray>, premiumIcons);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::Component>>>, downloadObjects);
    SR_FIELD(GameObjectRef, saleObject);
    SR_FIELD(GameObjectRef, ribbonLabel);
    SR_FIELD(GameObjectRef, ribbonObject);
    SR_FIELD(StringRef, lockedSpriteName);
    SR_FIELD(StringRef, unlockedSpriteName);
    SR_FIELD(StringRef, premiumSpriteName);
    SR_FIELD(sr::Ref<ContentWidget>, contentWidget);
    SR_NONSERIALIZED_FIELD(GameObjectRef, contentObject);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, contentCharacterSprite);
    // The sentence over the card that names the character who runs: shown
    // only while the character shown is unlocked (a locked one's card shows
    // its offer, and the sentence would name another runner over it).
    SR_FIELD(GameObjectRef, nameSentence);
    SR_NONSERIALIZED_FIELD(sr::Ref<TouchSwipeTracker>, touchTracker);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, panelStates);
    SR_NONSERIALIZED_FIELD(bool, leaving) = false;

    // The characters' store keys (none for character 0).
    static const sr::Array<StringRef>& get_ScreenItemKeys();

    CharacterScreen();

    // Redraws both panels; true when the character is locked while offers
    // are suppressed.
    bool Refresh();
    void SetPanelState(int32_t panel, int32_t state);
    void ShowPrice(const sr::Ref<StoreItem>& item);
    void SetButtonsBlocked(bool blocked);
    void OnSelectPressed();
    void OnSecondaryPressed();
    sr::Ref<StoreItem> BuyItem(const StringRef& key);
    void BuyCurrent() { BuyItem(GetPurchaseKey()); }
    StringRef GetPurchaseKey() const;
    void OnPurchaseCompleted(const sr::Ref<StoreItem>& item, PurchaseOutcome outcome);
    void StartRun();
    void OpenStoreMenu();
    static void CloseStoreMenu();
    static void ShowNext();
    static void ShowPrevious();
    // A swipe's step of the carousel, the panels redrawn for the runner it
    // stands on.
    void MoveCarousel(bool next);
    void UpdateTournamentButton(bool checkUnlocked, int32_t mode);
    static bool CanShowTournament(int32_t mode);
    void ShowContentCharacter(const sr::Ref<PlayerRecord>& content);
    void HideContentCharacter();
    void LoadContent() { StartCoroutine(ContentRoutine()); }
    static bool IsCurrentUnlocked();
    static bool IsInPlay();
    static void OfferCharacter9() { CharacterSelectionHelper::OfferCharacter9(); }
    static void ShowLoadedContentPopup();

protected:
    SR_METHOD(Awake);
    void Awake() override { Singleton<CharacterScreen>::Awake(); }

private:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnSelectPressed);
    SR_METHOD(OnSecondaryPressed);
    SR_METHOD(BuyCurrent);
    SR_METHOD(OpenStoreMenu);
    SR_METHOD(LoadContent);
    SR_METHOD(ContentRoutine);
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome);
    // Back in the menu state after a run the screen started: the carousel
    // takes swipes again (the screen stays enabled behind the run).
    void OnGameFlowStateSettled(GameFlowState state);
    sr::Coro ContentRoutine();
    void ShowContent(const sr::Ref<PlayerRecord>& content);
    void OpenOffer(int32_t character);
    static void SetEnabled(const sr::Ref<BehaviourArray>& components, int32_t index, bool enabled);
    static GameObjectRef Entry(const sr::Ref<ObjectArray>& group, int32_t panel);
};

}  // namespace Game
