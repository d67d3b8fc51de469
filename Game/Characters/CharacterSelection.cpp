#include "Game/Characters/CharacterSelection.h"
#include "Game/Save/SaveKeys.h"

#include <cstdio>
#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Track/TrackServices.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

std::string TwoDigits(int32_t character) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", character);
    return digits;
}

}  // namespace

CharacterSelection::StringRef CharacterSelection::StoreIdOf(int32_t character) {
    const auto& ids = CharacterUnlocks::get_CharacterItemIds();
    if (character <= 0 || character >= ids.Length()) return nullptr;
    return ids[character];
}

CharacterSelection::StringRef CharacterSelection::SpriteNameOf(int32_t character) {
    return sr::Str(std::string(Names::CharacterSpritePrefix) + TwoDigits(character));
}

CharacterSelection::StringRef CharacterSelection::NameKeyOf(int32_t character) {
    return sr::Str(std::string(Names::CharacterNameKeyPrefix) + TwoDigits(character));
}

CharacterSelection::CharacterSelection() {
    characters = InfoArray::New(kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        const sr::Ref<CharacterInfo> record = sr::New<CharacterInfo>();
        record->contentId = kFirstContentId + i;
        record->spriteName = SpriteNameOf(i);
        record->nameKey = NameKeyOf(i);
        record->index = i;
        (*characters)[i] = record;
    }
}

void CharacterSelection::Awake() {
    Singleton<CharacterSelection>::Awake();
    for (int32_t position = 0; position < characters->Length(); ++position)
        if ((*characters)[position]->index == defaultCharacter) {
            defaultCharacterPosition = position;
            break;
        }
    menuStateSeen = false;
    hasConfirmed = false;
    confirmedCharacter = 0;
    currentCharacter = 0;
    confirmPending = true;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SaveRequested>(self);
    InteractionBlocker::Register(self, BlockerKind::None, sr::Array<BlockerKind>::New(0));
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    EventBus::Listen<Events::CharacterModelSwapped>(self);
    EventBus::Listen<Events::CharacterScreenShown>(self);
    EventBus::Listen<Events::StoreItemsChanged>(self);
    EventBus::Listen<Events::GameDataReset>(self, EventBusPriority::Late);
    EventBus::Listen<Events::ContentDownloadFinished>(self);
    EventBus::Listen<Events::ActivePackSet>(self);
    EventBus::Listen<Events::PackStarted>(self);
    EventBus::Listen<Events::StoreItemHidden>(self);
    centrePositionTween = centrePortrait->get_gameObject()->GetComponent<Panelkit::TweenPosition>();
    previousScaleTween = previousPortrait->get_gameObject()->GetComponent<Panelkit::TweenScale>();
    nextScaleTween = nextPortrait->get_gameObject()->GetComponent<Panelkit::TweenScale>();
}

void CharacterSelection::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterSelection::SelectCharacter(int32_t character) {
    pendingCharacter = character;
    selectionWaits = true;
    if (GameFlowManager::get_CurrentState() == GameFlowState::Menu) ApplyPendingSelection();
}

bool CharacterSelection::IsItemHidden(int32_t character) {
    const StringRef id = StoreIdOf(character);
    if (id.get() == nullptr || id->get_Length() == 0) return false;
    const sr::Ref<StoreItem> item = Store::GetItem(Store::NormaliseId(id));
    return item.get() != nullptr && item->Has(StoreItemFlags::Hidden);
}

void CharacterSelection::ApplyPendingSelection() {
    selectionWaits = false;
    if (pendingCharacter != -1) {
        currentCharacter = pendingCharacter;
        pendingCharacter = -1;
    }
    if (currentCharacter == 11 && IsItemHidden(11)) currentCharacter = 10;
    if (currentCharacter == 10 && IsItemHidden(10)) currentCharacter = 0;
    if (currentCharacter == 9 && IsItemHidden(9)) currentCharacter = 0;
    Refresh();
}

CharacterSelection::StringRef CharacterSelection::GetCharacterDisplayName(int32_t position, bool titleCase) const {
    const StringRef text = Localization::get_StringTable()->GetText((*characters)[position]->nameKey);
    return titleCase ? NumberFormatter::ToTitleCase(text) : text;
}

bool CharacterSelection::IsCurrentCharacterSpecial() { return CharacterUnlocks::IsSpecialCharacter(currentCharacter); }

void CharacterSelection::FallBackToFirst() {
    if (const sr::Ref<CharacterSelection> selection = get_Instance(); selection != nullptr) {
        selection->FallBackToFirstCharacter();
        return;
    }
    confirmedCharacter = 0;
}

void CharacterSelection::FallBackToFirstCharacter() {
    const int32_t previous = confirmedCharacter;
    // A choice whose model could not be downloaded is given up: the
    // character that runs instead is the one saved, and choosing the other
    // again tries its download again. Any other fallback keeps the choice
    // for the next launch.
    if (downloadFailed)
        pendingCharacter = -1;
    else if (confirmedCharacter != -1)
        pendingCharacter = confirmedCharacter;
    downloadFailed = false;
    selectionWaits = false;
    confirmedCharacter = 0;
    // Once the menu shows, the carousel stands on the character that runs
    // now, and what names the confirmed character names it.
    if (!menuStateSeen) return;
    if (currentCharacter != 0) {
        currentCharacter = 0;
        Refresh();
    }
    if (previous != 0) EventBus::Send<Events::CharacterConfirmed>((*characters)[0]->contentId);
}

sr::Ref<StoreItem> CharacterSelection::GetCharacterStoreItem(int32_t character) {
    if (!Store::get_IsReady()) return nullptr;
    const StringRef id = StoreIdOf(character);
    if (id.get() == nullptr || id->get_Length() == 0) return nullptr;
    return Store::GetItem(Store::NormaliseId(id));
}

sr::Ref<StoreItem> CharacterSelection::GetStoreItemForContent(int32_t contentId) {
    const int32_t character = contentId - kFirstContentId;
    if (character < 0 || character >= kCount || !Store::get_IsReady()) return nullptr;
    return GetCharacterStoreItem(character);
}

bool CharacterSelection::IsContentOwned(int32_t contentId) {
    const sr::Ref<StoreItem> item = GetStoreItemForContent(contentId);
    return item.get() != nullptr && item->Has(StoreItemFlags::Owned);
}

bool CharacterSelection::IsSelectable(int32_t position) const {
    const sr::Ref<CharacterInfo>& record = (*characters)[position];
    const sr::Ref<StoreItem> item = GetCharacterStoreItem(record->index);
    if (item.get() == nullptr) return true;
    return CharacterUnlocks::IsUnlocked(record->index) || !item->Has(StoreItemFlags::Hidden) ||
           GetAvailableContentPack(record->index).get() != nullptr;
}

// A pack is available while it runs: started and not ended.
sr::Ref<PlayerRecord> CharacterSelection::GetAvailableContentPack(int32_t character) {
    const sr::Ref<PlayerRecord> pack = GetCharacterContent(character);
    if (pack.get() == nullptr || !PlayerRecord::IsStarted(pack.get()) || PlayerRecord::IsEnded(pack.get())) return nullptr;
    return pack;
}

int32_t CharacterSelection::StepToSelectable(bool forward) const {
    int32_t position = currentCharacter;
    do {
        position += forward ? 1 : -1;
        if (position < 0) position = kCount - 1;
        if (position >= kCount) position = 0;
    } while (!IsSelectable(position));
    return position;
}

void CharacterSelection::Refresh() {
    if (!IsSelectable(currentCharacter)) currentCharacter = StepToSelectable(true);
    ConfigureSlot(centrePortrait, centreName, centreLock, centreBadge, (*characters)[currentCharacter],
                  centreReadyObject);
    if (!Store::get_IsReady()) return;
    ConfigureSlot(previousPortrait, previousName, previousLock, previousBadge, (*characters)[StepToSelectable(false)],
                  nullptr);
    ConfigureSlot(nextPortrait, nextName, nextLock, nextBadge, (*characters)[StepToSelectable(true)], nullptr);
}

void CharacterSelection::ConfigureSlot(const sr::Ref<Panelkit::UISprite>& portrait,
                                       const sr::Ref<OrvanEngine::Component>& name,
                                       const sr::Ref<OrvanEngine::Behaviour>& lock,
                                       const sr::Ref<OrvanEngine::Component>& badge,
                                       const sr::Ref<CharacterInfo>& record,
                                       const sr::Ref<OrvanEngine::GameObject>& readyObject) {
    portrait->spriteName = record->spriteName;
    portrait->MarkAsChanged();
    LocalizedLabel::SetKeyOn(name->get_gameObject(), record->nameKey);
    lock->set_enabled(false);
    // No promotion runs: the badge stays hidden.
    const bool promo = false;
    if (badge != nullptr) Panelkit::PanelkitTools::SetActive(badge->get_gameObject(), promo);
    if (const sr::Ref<StoreItem> item = GetCharacterStoreItem(record->index); item.get() != nullptr)
        lock->set_enabled(!StoreHelper::RefreshOwned(item, SaveData::get_Root()));
    if (readyObject != nullptr)
        readyObject->SetActive(!promo && !lock->get_enabled() && !TrackTutorial::get_IsInPlay());
}

void CharacterSelection::ShowNext() {
    currentCharacter = StepToSelectable(true);
    Refresh();
    PlayScaleTween(previousScaleTween, shrinkFromScale);
    PlayScaleTween(nextScaleTween, growFromScale);
    PlayPositionTween(centrePositionTween, slideOffset);
}

void CharacterSelection::ShowPrevious() {
    currentCharacter = StepToSelectable(false);
    Refresh();
    PlayScaleTween(nextScaleTween, shrinkFromScale);
    PlayScaleTween(previousScaleTween, growFromScale);
    PlayPositionTween(centrePositionTween, -slideOffset);
}

void CharacterSelection::PlayScaleTween(const sr::Ref<Panelkit::TweenScale>& tween, float scale) const {
    if (tween == nullptr) return;
    tween->duration = tweenDuration;
    tween->from = OrvanEngine::Vector3(scale, scale, 1.f);
    tween->ResetToBeginning();
    tween->PlayForward();
}

void CharacterSelection::PlayPositionTween(const sr::Ref<Panelkit::TweenPosition>& tween, float offset) const {
    if (tween == nullptr) return;
    tween->duration = tweenDuration;
    tween->from = tween->to + OrvanEngine::Vector3(offset, 0.f, 0.f);
    tween->ResetToBeginning();
    tween->PlayForward();
}

void CharacterSelection::ConfirmSelection() {
    if (!((!hasConfirmed && confirmedCharacter != currentCharacter) || confirmPending)) return;
    confirmedCharacter = currentCharacter;
    const int32_t contentId = (*characters)[currentCharacter]->contentId;
    EventBus::Send<Events::CharacterConfirmed>(contentId);
    // The confirmed character's model is the one the hero wears.
    EventBus::Send<Events::CharacterSelected>(contentId);
    SaveData::Save(0);
    hasConfirmed = true;
    confirmPending = false;
}

void CharacterSelection::ApplySelection() {
    if (currentCharacter == confirmedCharacter || !IsCharacterUnlocked(currentCharacter)) return;
    // The player's new choice replaces one a fallback kept.
    pendingCharacter = -1;
    confirmPending = true;
    ConfirmSelection();
}

void CharacterSelection::AwardCharacterItem(const StringRef& id, const sr::Ref<System::Object>& source) {
    const sr::Ref<StoreItem> item = Store::GetItemEntry(id, true);
    if (item.get() == nullptr) return;
    item->flags &= ~StoreItemFlags::Hidden;
    PurchaseFlow::Buy(item->id, 1, 2, 1, source, 0);
}

sr::Ref<PlayerRecord> CharacterSelection::GetCharacterContent(int32_t character) {
    const sr::Ref<StoreItem> item = GetCharacterStoreItem(character);
    if (item.get() == nullptr) return nullptr;
    return BundleManager::FindRecordForItem(item->id);
}

sr::Ref<PlayerRecord> CharacterSelection::GetLoadedBundle(int32_t character) {
    const sr::Ref<PlayerRecord> record = GetCharacterContent(character);
    return record.get() != nullptr && PlayerRecord::IsReady(record.get()) && record.get() == BundleManager::LoadedRecord().get()
               ? record
               : nullptr;
}

bool CharacterSelection::FindCharacterOfContent(const sr::Ref<PlayerRecord>& content, int32_t& character) {
    character = 6;
    if (content.get() == nullptr) return false;
    for (int32_t index = 1; index < kCount; ++index) {
        const StringRef id = StoreIdOf(index);
        const StringRef contentId = BundleManager::ItemIdOf(content.get());
        if (id.get() != nullptr && contentId.get() != nullptr &&
            Store::NormaliseId(id)->Equals(Store::NormaliseId(contentId).get())) {
            character = index;
            return true;
        }
    }
    return false;
}

void CharacterSelection::OnConfirm(int32_t value) {
    if (value != 1) return;
    ConfirmSelection();
    Refresh();
    confirmed = true;
}

sr::Coro CharacterSelection::ClickNextFrame(sr::Ref<OrvanEngine::GameObject> target) {
    co_yield nullptr;
    target->SendMessage(sr::Str(Names::TriggerMessage), OrvanEngine::SendMessageOptions::RequireReceiver);
}

void CharacterSelection::OnSaveRequested() {
    SaveData::SetInt(sr::Str(SaveKeys::SelectedCharacterKey), pendingCharacter != -1 ? pendingCharacter : confirmedCharacter);
}

void CharacterSelection::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    const StringRef key = sr::Str(SaveKeys::SelectedCharacterKey);
    if (!root->HasKey(key)) {
        defaultCharacterPosition = 0;
        currentCharacter = 0;
        return;
    }
    // A stored position outside the roster reads as 0 before it is looked up.
    int32_t stored = root->GetInt(key);
    if (stored < 0 || stored >= kCount) stored = 0;
    currentCharacter = (*characters)[stored]->index == kNeverRestored ? 0 : stored;
}

void CharacterSelection::OnGameFlowStateSettled(const sr::Ref<System::Object>& state) {
    if (state.get() == nullptr || *static_cast<int32_t*>(sr::Unbox(state.get())) != 1) return;
    // The choice made while away from the menu is the one the menu stands
    // on, and the one the next run uses.
    if (selectionWaits) {
        ApplyPendingSelection();
        if (currentCharacter != confirmedCharacter) confirmPending = true;
    }
    ConfirmSelection();
    Refresh();
    menuStateSeen = true;
}

}  // namespace Game
