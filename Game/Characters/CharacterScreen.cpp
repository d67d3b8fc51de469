#include "Game/Characters/CharacterScreen.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Characters/CharacterNames.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreNames.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Settings/GameSettings.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Graphics.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;
using OrvanEngine::SendMessageOptions;
namespace CN = CharacterNames;

void SetActive(const sr::Ref<OrvanEngine::GameObject>& object, bool active) {
    if (object != nullptr) Panelkit::PanelkitTools::SetActive(object, active);
}

}  // namespace

const sr::Array<StringRef>& CharacterScreen::get_ScreenItemKeys() {
    static const sr::Ref<sr::Array<StringRef>> keys = [] {
        const auto& characterKeys = CharacterUnlocks::get_CharacterItemKeys();
        auto made = sr::Array<StringRef>::New(characterKeys.Length());
        for (int32_t i = 0; i < characterKeys.Length(); ++i) (*made)[i] = i == 0 ? sr::Str("") : characterKeys[i];
        return made;
    }();
    return *keys;
}

CharacterScreen::CharacterScreen() {
    panelStates = sr::Array<int32_t>::New(kPanelCount);
    offerKeyOverride = sr::Str("");
}

// --- Life cycle ------------------------------------------------------------------------

void CharacterScreen::Start() {
    touchTracker = sr::New<TouchSwipeTracker>();
    if (contentWidget != nullptr) contentObject = contentWidget->get_gameObject();
    UpdateTournamentButton(true, 1);
}

void CharacterScreen::OnEnable() {
    if (downloadObjects != nullptr && downloadObjects->Length() > 0 && (*downloadObjects)[0] != nullptr)
        if (auto* behaviour = dynamic_cast<OrvanEngine::Behaviour*>((*downloadObjects)[0].get()))
            behaviour->set_enabled(false);
    SetEnabled(standardIcons, 1, false);
    SetEnabled(premiumIcons, 1, false);
    if (priceLabels != nullptr && priceLabels->Length() > 1 && (*priceLabels)[1] != nullptr)
        (*priceLabels)[1]->set_enabled(false);
    if (IsCurrentUnlocked()) lastUnlockedIndex = CharacterSelection::get_CurrentCharacter();
    leaving = false;
    EventBus::Send<Events::CharacterScreenShown>();
    if (touchTracker.get() != nullptr) touchTracker->Reset();
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this));
}

void CharacterScreen::OnDisable() {
    pendingItem = nullptr;
    EventBus::Unlisten<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
    EventBus::Unlisten<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this));
}

void CharacterScreen::OnGameFlowStateSettled(GameFlowState state) {
    if (state != GameFlowState::Menu) return;
    leaving = false;
    if (touchTracker.get() != nullptr) touchTracker->Reset();
}

void CharacterScreen::Update() {
    SetButtonsBlocked(Refresh());
    if (touchTracker.get() == nullptr) return;
    touchTracker->Update();
    if (leaving || MenuScreenManager::get_IsScreenOpen() || PanelNavigator::get_PopupShowing()) return;
    if (const sr::Ref<TournamentManager> tournament = TournamentManager::get_Instance();
        tournament != nullptr && tournament->get_State() == TournamentState::MatchReady) {
        if (tournamentTarget != nullptr) tournamentTarget->SendMessage(sr::Str(Names::TriggerMessage));
        return;
    }
    if (IsInPlay()) return;
    const float half = float(OrvanEngine::Screen::get_width()) / 2.f;
    const float x = touchTracker->get_StartPosition().x;
    if (touchTracker->get_SwipedLeft()) {
        if (x > half) MoveCarousel(true);
    } else if (touchTracker->get_SwipedRight() && x < half) {
        MoveCarousel(false);
    }
}

// --- The panels ------------------------------------------------------------------------

CharacterScreen::GameObjectRef CharacterScreen::Entry(const sr::Ref<ObjectArray>& group, int32_t panel) {
    return group != nullptr && panel < group->Length() ? (*group)[panel] : nullptr;
}

void CharacterScreen::SetEnabled(const sr::Ref<BehaviourArray>& components, int32_t index, bool enabled) {
    if (components != nullptr && index < components->Length() && (*components)[index] != nullptr)
        (*components)[index]->set_enabled(enabled);
}

void CharacterScreen::SetPanelState(int32_t panel, int32_t state) {
    if ((*panelStates)[panel] == state) return;
    (*panelStates)[panel] = state;
    // base, owned, ready, price, suspended, hidden, download
    static constexpr bool kTable[7][7] = {
        {true, true, false, false, false, false, false},  {true, false, false, true, false, false, false},
        {true, false, false, false, true, false, false},  {true, true, false, false, false, false, false},
        {false, false, false, false, false, false, false}, {true, false, true, false, false, false, false},
        {true, false, false, false, false, false, true},
    };
    if (state < 1 || state > 7) return;
    const bool* row = kTable[state - 1];
    SetActive(Entry(baseObjects, panel), row[0]);
    SetActive(Entry(ownedObjects, panel), row[1]);
    SetActive(Entry(readyObjects, panel), row[2]);
    SetActive(Entry(priceObjects, panel), row[3]);
    SetActive(Entry(suspendedObjects, panel), row[4]);
    SetActive(Entry(hiddenObjects, panel), row[5]);
    if (downloadObjects != nullptr && panel < downloadObjects->Length() && (*downloadObjects)[panel] != nullptr)
        SetActive((*downloadObjects)[panel]->get_gameObject(), row[6]);
}

bool CharacterScreen::Refresh() {
    if (downloadButton != nullptr) downloadButton->set_Blocked(false);
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    const bool unlocked = CharacterSelection::IsCharacterUnlocked(character);
    UpdateTournamentButton(unlocked, 0);
    bool suppressed = false, lockedText = false;
    if (unlocked) {
        SetPanelState(0, kOwned);
        const sr::Ref<PlayerRecord> loaded = BundleManager::LoadedRecord();
        if (loaded.get() != nullptr && PlayerRecord::get_IsStatusOne(loaded.get()) && PlayerRecord::IsReady(loaded.get())) {
            ShowContent(loaded);
            SetPanelState(1, kOwned);
        } else {
            HideContentCharacter();
            SetPanelState(1, kNothing);
        }
    } else if (StoreHelper::IsOfferSuppressed()) {
        SetPanelState(0, kSuspended);
        suppressed = true;
    } else {
        const sr::Ref<StoreItem> item = Store::GetItem(get_ScreenItemKeys()[character]);
        if (item.get() != nullptr && StoreItemPresenter::GetItemStatus(item) == StoreItemStatus::Available) {
            // The price's group first: showing it wakes every object under
            // it, the sale mark and the ribbon too, and the price then
            // hides those this item has not.
            SetPanelState(0, kPriced);
            ShowPrice(item);
        } else {
            SetPanelState(0, kNothing);
        }
        const sr::Ref<PlayerRecord> content = CharacterSelection::GetCharacterContent(character);
        if (content.get() != nullptr) {
            if (PlayerRecord::IsReady(content.get())) {
                ShowContent(content);
                SetPanelState(1, kContentAvailable);
            } else {
                if (contentObject != nullptr && contentObject->get_activeSelf()) contentObject->SetActive(false);
                SetPanelState(1, kContentToDownload);
                if (downloadButton != nullptr) downloadButton->set_Blocked(true);
            }
        } else {
            HideContentCharacter();
            SetPanelState(1, kNothing);
        }
        lockedText = true;
    }
    if (nameSentence != nullptr && nameSentence->get_activeSelf() != unlocked) nameSentence->SetActive(unlocked);
    if (stateSprites != nullptr && stateSprites->Length() > 0 && (*stateSprites)[0] != nullptr) {
        const sr::Ref<Panelkit::UISprite> sprite = (*stateSprites)[0];
        const bool standardShown = standardIcons != nullptr && standardIcons->Length() > 0 &&
                                   (*standardIcons)[0] != nullptr && (*standardIcons)[0]->get_enabled();
        const StringRef& name = (*panelStates)[0] == kPriced && !standardShown ? premiumSpriteName
                                : lockedText                                  ? lockedSpriteName
                                                                              : unlockedSpriteName;
        // The name is all this screen changes on the sprite, and its panel
        // refills a widget whose picture or state moved without a mark: the
        // sprite is marked for another name only, or at each refresh when a
        // row lays it out on its changes.
        const bool sameName = sprite->spriteName.get() == name.get() ||
                              (sprite->spriteName != nullptr && name != nullptr &&
                               sprite->spriteName->View() == name->View());
        sprite->spriteName = name;
        if (!sameName || sprite->onChange != nullptr) sprite->MarkAsChanged();
    }
    return suppressed;
}

void CharacterScreen::ShowContent(const sr::Ref<PlayerRecord>& content) {
    if (contentObject != nullptr && !contentObject->get_activeSelf()) contentObject->SetActive(true);
    if (contentWidget != nullptr) contentWidget->SetRecord(content);
    ShowContentCharacter(content);
}

void CharacterScreen::ShowPrice(const sr::Ref<StoreItem>& item) {
    const StoreCurrency currency = StoreHelper::GetLevelValue(item, 0);
    const StringRef text = NumberFormatter::Format(StoreHelper::GetPrice(item, 1));
    if (currency == StoreCurrency::Standard || currency == StoreCurrency::Premium) {
        SetEnabled(standardIcons, 0, currency == StoreCurrency::Standard);
        SetEnabled(premiumIcons, 0, currency == StoreCurrency::Premium);
    }
    const sr::Ref<Panelkit::UILabel> priceLabel =
        priceLabels != nullptr && priceLabels->Length() > 0 ? (*priceLabels)[0] : nullptr;
    if (item->Has(StoreItemFlags::OnSale)) {
        if (priceLabel != nullptr) priceLabel->set_enabled(false);
        SetActive(saleObject, true);
    } else {
        if (priceLabel != nullptr) {
            priceLabel->set_text(text);
            priceLabel->set_enabled(true);
        }
        SetActive(saleObject, false);
    }
    const bool adsRibbon = item->Has(StoreItemFlags::RemovesAds) && !FeatureSwitches::get_AlternateMode() &&
                           !FeatureSwitches::get_AdsSuppressed();
    StringRef key = adsRibbon ? sr::Str(CN::RemovesAdsRibbonKey) : nullptr;
    if (!adsRibbon && !System::String::IsNullOrEmpty(item->ribbonKey)) key = item->ribbonKey;
    if (key.get() == nullptr) {
        SetActive(ribbonLabel, false);
        SetActive(ribbonObject, false);
        return;
    }
    SetActive(ribbonObject, !adsRibbon);
    if (ribbonLabel != nullptr) {
        ribbonLabel->SetActive(true);
        LocalizedLabel::SetKeyOn(ribbonLabel, key);
    }
}

void CharacterScreen::SetButtonsBlocked(bool blocked) {
    if (panelButtons != nullptr)
        for (const sr::Ref<BlockableButton>& button : *panelButtons)
            if (button != nullptr) button->set_Blocked(blocked);
    if (blocked && downloadButton != nullptr) downloadButton->set_Blocked(true);
}

// --- The buttons ------------------------------------------------------------------------

// The offer is set before the screen opens: the screen shows it as it wakes.
void CharacterScreen::OpenOffer(int32_t character) {
    offerIndex = character;
    offerKeyOverride = sr::Str("");
    offerSource = sr::Str(CN::CharacterOfferSource);
    CharacterOfferScreen::Open();
}

void CharacterScreen::OnSelectPressed() {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (CharacterSelection::IsCharacterUnlocked(character)) {
        lastUnlockedIndex = character;
        StartRun();
        return;
    }
    const sr::Ref<StoreItem> item = Store::GetItem(get_ScreenItemKeys()[character]);
    if (item.get() == nullptr) return;
    if (item->currency == StoreCurrency::Unavailable)
        LoadContent();
    else
        OpenOffer(character);
}

void CharacterScreen::OnSecondaryPressed() {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (CharacterSelection::IsCharacterUnlocked(character)) {
        const sr::Ref<MenuScreenManager> manager = Singleton<MenuScreenManager>::get_Instance();
        if (IsInPlay() || manager == nullptr) return;
        const sr::Ref<System::Object> self(get_gameObject());
        manager->get_gameObject()->SendMessage(sr::Str(CN::ScreenRequestMessage), self, SendMessageOptions::NoReceiverRequired);
        manager->get_gameObject()->SendMessage(sr::Str(CN::CharacterScreenMessage), self,
                                               SendMessageOptions::NoReceiverRequired);
        return;
    }
    if (const sr::Ref<PlayerRecord> loaded = CharacterSelection::GetLoadedBundle(character); loaded.get() != nullptr) {
        PopupQueue::Show(kLoadedContentPopup, loaded);
        return;
    }
    OpenOffer(character);
}

sr::Ref<StoreItem> CharacterScreen::BuyItem(const StringRef& key) {
    pendingItem = Store::GetItem(key);
    return StoreHelper::GetOfferItem(key, 1);
}

StringRef CharacterScreen::GetPurchaseKey() const {
    if (!System::String::IsNullOrEmpty(offerKeyOverride)) return offerKeyOverride;
    return get_ScreenItemKeys()[offerIndex];
}

void CharacterScreen::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> outcome) {
    OnPurchaseCompleted(sr::Ref<StoreItem>(dynamic_cast<StoreItem*>(item.get())),
                        outcome.get() != nullptr ? sr::Unbox<PurchaseOutcome>(outcome) : PurchaseOutcome::Failed);
}

void CharacterScreen::OnPurchaseCompleted(const sr::Ref<StoreItem>& item, PurchaseOutcome outcome) {
    if (item.get() == nullptr || item.get() != pendingItem.get()) return;
    pendingItem = nullptr;
    if (outcome != PurchaseOutcome::Succeeded) return;
    pendingItem = Store::GetItem(GetPurchaseKey());
    EventBus::Send<Events::StoreOwnershipRefreshed>();
}

void CharacterScreen::StartRun() {
    leaving = true;
    const int32_t limit = GameSettings::GetInt(Setting::NewPlayerRuns);
    GameObjectRef target;
    if (IsInPlay())
        target = playDirectButton;
    else if (PlayerStats::GetStat(Stats::LoadCount) > 1)
        target = playMapButton;
    else
        target = PlayerStats::GetStat(Stats::RunsPlayed) < limit ? playDirectButton : playMapButton;
    if (target != nullptr) target->SendMessage(sr::Str(Names::TriggerMessage));
    pendingItem = nullptr;
}

void CharacterScreen::OpenStoreMenu() {
    EventBus::Send<Events::StoreMenuVisibility>(true);
    pendingItem = nullptr;
}

void CharacterScreen::CloseStoreMenu() { EventBus::Send<Events::StoreMenuVisibility>(false); }

void CharacterScreen::ShowNext() {
    if (const auto selection = CharacterSelection::get_Instance(); selection != nullptr) selection->ShowNext();
    CloseStoreMenu();
}

void CharacterScreen::ShowPrevious() {
    if (const auto selection = CharacterSelection::get_Instance(); selection != nullptr) selection->ShowPrevious();
    CloseStoreMenu();
}

// The panels follow the carousel in the frame it moves: refreshed only at
// the next frame's start, the new runner's name would stand for a frame
// over the previous one's panel (OWNED and SELECT under a runner for sale).
void CharacterScreen::MoveCarousel(bool next) {
    if (next)
        ShowNext();
    else
        ShowPrevious();
    SetButtonsBlocked(Refresh());
}

// --- The tournament's entry -------------------------------------------------------------

void CharacterScreen::UpdateTournamentButton(bool checkUnlocked, int32_t mode) {
    const bool hide = !checkUnlocked || !CanShowTournament(mode);
    if (tournamentButton != nullptr && tournamentButton->get_activeSelf() == hide) tournamentButton->SetActive(!hide);
}

bool CharacterScreen::CanShowTournament(int32_t mode) {
    return TournamentManager::CanOfferTournament(mode != 0) &&
           !(BundleManager::IsLoadedStatusOne() && BundleManager::get_IsTicketPending());
}

// --- Content ---------------------------------------------------------------------------

void CharacterScreen::ShowContentCharacter(const sr::Ref<PlayerRecord>& content) {
    if (contentCharacterSprite == nullptr) return;
    contentCharacterSprite->set_enabled(true);
    int32_t character = 0;
    if (CharacterSelection::FindCharacterOfContent(content, character)) {
        contentCharacterSprite->spriteName = CharacterSelection::StoreIdOf(character);
        contentCharacterSprite->MarkAsChanged();
    }
}

void CharacterScreen::HideContentCharacter() {
    if (contentCharacterSprite != nullptr) contentCharacterSprite->set_enabled(false);
}

sr::Coro CharacterScreen::ContentRoutine() {
    if (panelButtons != nullptr && panelButtons->Length() > 1 && (*panelButtons)[1] != nullptr &&
        (*panelButtons)[1]->get_Blocked())
        co_return;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    const sr::Ref<PlayerRecord> wanted = CharacterSelection::GetLoadedBundle(character);
    const sr::Ref<PlayerRecord> loaded = BundleManager::LoadedRecord();
    if (wanted.get() == nullptr) {
        if (loaded.get() != nullptr) PopupQueue::Show(kContentPopup, loaded);
        co_return;
    }
    if (loaded.get() != wanted.get()) {
        const sr::Ref<StoreItem> item = Store::GetItem(get_ScreenItemKeys()[character]);
        co_yield StartCoroutine(BundleManager::LoadContentForItem(item, CharacterSelection::kFirstContentId + character));
    }
    PopupQueue::Show(kContentPopup, wanted);
}

bool CharacterScreen::IsCurrentUnlocked() {
    return CharacterSelection::IsCharacterUnlocked(CharacterSelection::get_CurrentCharacter());
}

bool CharacterScreen::IsInPlay() { return TrackTutorial::get_IsInPlay(); }

void CharacterScreen::ShowLoadedContentPopup() {
    if (const sr::Ref<PlayerRecord> loaded = BundleManager::LoadedRecord(); loaded.get() != nullptr)
        PopupQueue::Show(kLoadedContentPopup, loaded);
}

}  // namespace Game
