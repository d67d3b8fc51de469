#include "Game/Boosts/BoostLoadoutPanel.h"

#include <string>
#include <vector>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Progress/RunStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/HudServices.h"
#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Panels/PanelText.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Random.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

namespace {

constexpr const char* kItemIds[] = {"boost_head_start", "boost_magnet", "boost_shield", "boost_score", "boost_rings"};
constexpr const char* kDescriptionKeys[] = {"BoostHeadStart", "BoostMagnet", "BoostShield", "BoostScore",
                                            "BoostRings"};
constexpr std::string_view kDefaultDescriptionKey = "BoostChoose";
// The game setting that lets a pending automatic fill run (at 1).
constexpr int32_t kAutoFillSetting = 22;
constexpr std::string_view kValueFormatKey = "BoostValue";
constexpr std::string_view kMultiplierKey = "BoostMultiplier";
// Item order of a refresh on enable.
constexpr int32_t kRefreshOrder[] = {11, 14, 15, 12, 13};

using GameObjectRef = BoostLoadoutPanel::GameObjectRef;

GameObjectRef Child(const GameObjectRef& root, std::string_view name) {
    return root != nullptr ? GameUtil::FindChildByName(root, sr::Str(name)) : nullptr;
}

template<class T>
sr::Ref<T> Part(const GameObjectRef& root, std::string_view name) {
    const GameObjectRef child = Child(root, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The first T at or below the root, inactive ones too.
template<class T>
sr::Ref<T> FirstBelow(const GameObjectRef& root) {
    if (root == nullptr) return nullptr;
    const auto found = root->GetComponentsInChildren<T>(true);
    return found.get() != nullptr && found->Length() > 0 ? (*found)[0] : nullptr;
}

void Show(const GameObjectRef& object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

template<class T>
void ShowPart(const sr::Ref<T>& part, bool on) {
    if (part != nullptr) part->get_gameObject()->SetActive(on);
}

void SetLoadoutText(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<System::String>& text) {
    if (label != nullptr) label->set_text(text);
}

sr::Ref<System::String> CountText(int32_t level) {
    return sr::Str(std::string(BoostLoadoutPanel::CountPrefix) + std::to_string(level));
}

sr::Ref<sr::Array<sr::Ref<System::String>>> Texts(const char* const (&texts)[5]) {
    auto array = sr::NewArray<sr::Ref<System::String>>(5);
    for (int32_t i = 0; i < 5; ++i) (*array)[i] = sr::Str(texts[i]);
    return array;
}

}  // namespace

// Statics.

void BoostLoadoutPanel::SetSlotPaid(int32_t slot, bool paid) {
    if (slot < 0 || slot >= kSlots) return;
    if (slotPaid.get() == nullptr) slotPaid = sr::NewArray<bool>(kSlots);
    (*slotPaid)[slot] = paid;
}

bool BoostLoadoutPanel::IsSlotPaid(int32_t slot) {
    return slot >= 0 && slot < kSlots && slotPaid.get() != nullptr && (*slotPaid)[slot];
}

sr::Ref<System::String> BoostLoadoutPanel::GetBoostItemId(int32_t row) {
    if (BoostItemIds.get() == nullptr) BoostItemIds = Texts(kItemIds);
    const int32_t index = ToItemIndex(row);
    return index >= 0 && index < kItems ? (*BoostItemIds)[index] : nullptr;
}

bool BoostLoadoutPanel::IsSlotFilled(int32_t slot) {
    const auto view = Instance != nullptr ? Instance->SlotAt(slot) : nullptr;
    return view != nullptr && view->IsFilled();
}

void BoostLoadoutPanel::RestoreSlot(int32_t slot, bool paid, int32_t row) {
    if (Instance == nullptr || slot < 0) return;
    BoostLoadoutPanel& panel = *Instance;
    panel.pendingRow = -1;
    panel.pendingCost0 = panel.pendingCost1 = 0;
    if (OwnedLevel(row) > 0) {
        panel.Equip(row, 0, BoostSlotView::kOwned, true, slot);
        return;
    }
    if (!paid) {
        Loadout::ClearSecondary(slot);
        return;
    }
    int32_t cost = 0, currency = kNoCurrency;
    if (panel.AffordOrOffer(row, slot, cost, currency)) panel.Equip(row, cost, currency, true, slot);
}

void BoostLoadoutPanel::UnequipSlotAt(int32_t slot) {
    if (Instance != nullptr) Instance->RemoveSlot(slot);
}

void BoostLoadoutPanel::ShiftSlotLeft(int32_t slot) {
    if (Instance != nullptr) Instance->ShiftLeft(slot);
}

int32_t BoostLoadoutPanel::OwnedLevel(int32_t row) {
    return PowerupGenerator::GetCount(row, CharacterSelection::get_CurrentCharacter());
}

sr::Ref<BoostSlotView> BoostLoadoutPanel::SlotAt(int32_t slot) const {
    return slots.get() != nullptr && slot >= 0 && slot < slots->Count() ? (*slots)[slot] : nullptr;
}

sr::Ref<BoostItemView> BoostLoadoutPanel::ItemFor(int32_t row) const {
    const int32_t index = ToItemIndex(row);
    return items.get() != nullptr && index >= 0 && index < items->Count() ? (*items)[index] : nullptr;
}

// Life.

void BoostLoadoutPanel::Awake() {
    if (Instance == nullptr) Instance = sr::Ref<BoostLoadoutPanel>(this);
    if (BoostDescriptionKeys.get() == nullptr) BoostDescriptionKeys = Texts(kDescriptionKeys);
    if (DefaultDescriptionKey.get() == nullptr) DefaultDescriptionKey = sr::Str(kDefaultDescriptionKey);
    slots = SlotList::New();
    for (int32_t i = 0; slotObjects.get() != nullptr && i < slotObjects->Length() && i < kSlots; ++i) {
        const GameObjectRef root = (*slotObjects)[i];
        auto view = sr::New<BoostSlotView>();
        view->icon = Part<Panelkit::UITexture>(root, IconChild);
        view->button = Child(root, ButtonChild);
        view->valueBadge = Child(root, BadgeChild);
        view->valueLabel = FirstBelow<Panelkit::UILabel>(view->valueBadge);
        if (const auto prefab = EffectRegistry::Get(slotEffectKey); prefab != nullptr)
            view->effect = OrvanEngine::Object::Instantiate(prefab);
        slots->Add(view);
    }
    items = ItemList::New();
    for (int32_t i = 0; itemObjects.get() != nullptr && i < itemObjects->Length() && i < kItems; ++i) {
        const GameObjectRef root = (*itemObjects)[i];
        auto view = sr::New<BoostItemView>();
        view->row = Loadout::kFirstBoostRow + i;
        view->countLabel = Part<Panelkit::UILabel>(root, CountChild);
        view->priceParent = Child(root, PriceChild);
        view->priceLabel = FirstBelow<Panelkit::UILabel>(view->priceParent);
        view->frameButton = Child(root, ButtonChild);
        view->icon = Part<Panelkit::UITexture>(root, IconChild);
        view->selectButton = Child(root, SelectorChild);
        view->selectableMark = Child(view->selectButton, SelectableChild);
        view->selectedMark = Child(view->selectButton, SelectedChild);
        view->lockedMark = Child(root, LockedChild);
        view->currency0Icon = Part<Panelkit::UISprite>(view->priceParent, Currency0Child);
        view->currency1Icon = Part<Panelkit::UISprite>(view->priceParent, Currency1Child);
        view->valueBadge = Child(root, BadgeChild);
        view->valueLabel = FirstBelow<Panelkit::UILabel>(view->valueBadge);
        items->Add(view);
    }
    ResetSlots();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunStarting>(self, EventBusPriority::First);
    EventBus::Listen<Events::GameFlowStateChanged>(self);
    EventBus::Listen<Events::GameDataReset>(self);
}

void BoostLoadoutPanel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void BoostLoadoutPanel::ResetSlots() {
    for (int32_t i = 0; slots.get() != nullptr && i < slots->Count(); ++i) EmptySlot((*slots)[i]);
    autoFillCount = 0;
}

void BoostLoadoutPanel::EmptySlot(const sr::Ref<BoostSlotView>& view) {
    if (view->icon != nullptr) view->icon->set_mainTexture(nullptr);
    Show(view->button, false);
    view->row = -1;
    view->cost = 0;
    Show(view->valueBadge, false);
}

void BoostLoadoutPanel::OnEnable() {
    // The one-off gift of three units of every boost, once the save data
    // says whether it was given already.
    if (UpgradeGrant::get_Instance() != nullptr && !UpgradeGrant::get_Instance()->applied && SaveData::get_IsLoaded())
        UpgradeGrant::ApplyGrantedRows();
    if (playButton != nullptr) playButton->set_Blocked(false);
    for (int32_t row : kRefreshOrder) RefreshItem(row, true, true);
    RefreshItemStates(false);
    spent0 = spent1 = 0;
    RefreshBalances();
    ShowDescription(-1);
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this), EventBusPriority::Last);
    ShowMultiplier(-1);
    RefreshHint();
    busy = playPressed = false;
}

void BoostLoadoutPanel::OnDisable() {
    EventBus::Unlisten<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
    for (int32_t i = 0; slots.get() != nullptr && i < slots->Count(); ++i)
        if (const auto effect = (*slots)[i]->effect; effect != nullptr && effect->get_isPlaying())
            EffectRegistry::Stop(effect);
}

// Items.

std::array<int32_t, 2> BoostLoadoutPanel::PriceOf(int32_t row) const {
    const auto item = Store::GetItem(GetBoostItemId(row));
    if (item == nullptr) return {0, kNoCurrency};
    return {StoreHelper::GetPrice(item, 1), static_cast<int32_t>(StoreHelper::GetLevelValue(item, 0))};
}

void BoostLoadoutPanel::ShowPrice(const sr::Ref<BoostItemView>& view) {
    const auto [price, currency] = PriceOf(view->row);
    if (view->currency0Icon != nullptr) view->currency0Icon->set_enabled(currency == 0);
    if (view->currency1Icon != nullptr) view->currency1Icon->set_enabled(currency == 1);
    const auto item = Store::GetItem(GetBoostItemId(view->row));
    if (view->priceLabel == nullptr || (item != nullptr && item->Has(8))) return;
    view->priceLabel->set_text(NumberFormatter::Format(price));
    view->priceLabel->set_enabled(true);
}

int32_t BoostLoadoutPanel::RefreshItem(int32_t row, bool selectable, bool hideIfChosen) {
    const auto view = ItemFor(row);
    const int32_t level = OwnedLevel(row);
    if (view == nullptr) return level;
    const bool mark = selectable && !(hideIfChosen && (Loadout::IsEquipped(row) || Loadout::IsSecondary(row)));
    SetLoadoutText(view->countLabel, CountText(level));
    Show(view->frameButton, false);
    Show(view->selectableMark, mark);
    Show(view->selectedMark, !mark);
    view->row = row;
    if (level == 0 && selectable) {
        ShowPart(view->countLabel, false);
        Show(view->priceParent, true);
        ShowPrice(view);
    } else {
        ShowPart(view->countLabel, level >= 1);
        Show(view->priceParent, level < 1);
    }
    ShowBadge(view->valueBadge, view->valueLabel, row);
    return level;
}

void BoostLoadoutPanel::RefreshItemStates(bool locked) {
    for (int32_t i = 0; items.get() != nullptr && i < items->Count(); ++i) {
        const auto view = (*items)[i];
        Show(view->lockedMark, locked);
        if (locked) {
            ShowPart(view->countLabel, false);
            Show(view->priceParent, false);
            continue;
        }
        // A slotted boost keeps one unit for its slot.
        const int32_t level = OwnedLevel(view->row) - (Loadout::IsSecondary(view->row) ? 1 : 0);
        const bool priced = OwnedLevel(view->row) <= 0;
        ShowPart(view->countLabel, !priced);
        Show(view->priceParent, priced);
        if (priced) ShowPrice(view);
        else SetLoadoutText(view->countLabel, CountText(level));
    }
    if (lockButtons.get() == nullptr) return;
    for (int32_t i = 0; i < lockButtons->Length(); ++i)
        if ((*lockButtons)[i] != nullptr) (*lockButtons)[i]->set_Blocked(locked);
}

// Choosing.

int32_t BoostLoadoutPanel::FirstFreeSlot(int32_t row) const {
    for (int32_t i = 0; slots.get() != nullptr && i < slots->Count(); ++i) {
        const auto view = (*slots)[i];
        if (!view->IsFilled()) return i;
        if (view->row == row) return -1;
    }
    return -1;
}

void BoostLoadoutPanel::Toggle(int32_t row) {
    const auto view = ItemFor(row);
    if (view != nullptr && view->selectedMark != nullptr && view->selectedMark->get_activeSelf()) Deselect(row);
    else Select(row);
}

bool BoostLoadoutPanel::AffordOrOffer(int32_t row, int32_t slot, int32_t& cost, int32_t& currency) {
    SetSlotPaid(slot, true);
    const auto [price, kind] = PriceOf(row);
    currency = kind;
    const int32_t cost0 = kind == 0 ? price : 0, cost1 = kind == 1 ? price : 0;
    cost = cost0 + cost1;
    const int32_t short0 = spent0 + cost0 - RunStats::get_CounterB(), short1 = spent1 + cost1 - RunStats::get_CounterA();
    if (short0 <= 0 && short1 <= 0) return true;
    awaitingPurchase = true;
    pendingRow = row;
    pendingCost0 = cost0;
    pendingCost1 = cost1;
    RefreshItemStates(true);
    if (kind == 0 || kind == 1)
        PurchaseFlow::ReportShortfall(Store::GetItem(GetBoostItemId(row)), kind == 0 ? short0 : short1);
    return false;
}

void BoostLoadoutPanel::Select(int32_t row) {
    const int32_t slot = FirstFreeSlot(row);
    if (slot < 0) {
        Play(deniedSound);
        return;
    }
    pendingRow = -1;
    pendingCost0 = pendingCost1 = 0;
    if (OwnedLevel(row) > 0) {
        Equip(row, 0, BoostSlotView::kOwned, false, -1);
    } else {
        int32_t cost = 0, currency = kNoCurrency;
        if (AffordOrOffer(row, slot, cost, currency)) Equip(row, cost, currency, false, -1);
    }
    Play(equipSound);
}

void BoostLoadoutPanel::Equip(int32_t row, int32_t cost, int32_t currency, bool silent, int32_t slot) {
    if (slot < 0) slot = FirstFreeSlot(row);
    const auto view = SlotAt(slot);
    if (view == nullptr) {
        if (!silent) RefreshHint();
        return;
    }
    Show(view->button, true);
    Loadout::SetSecondary(slot, row);
    if (!silent && view->effect != nullptr && view->icon != nullptr) {
        view->effect->get_transform()->set_position(view->icon->get_transform()->get_position());
        EffectRegistry::Play(view->effect);
    }
    const int32_t level = RefreshItem(row, false, false);
    const auto item = ItemFor(row);
    if (item != nullptr) SetLoadoutText(item->countLabel, CountText(level - 1));
    view->row = row;
    if (view->icon != nullptr && item != nullptr && item->icon != nullptr)
        view->icon->set_mainTexture(item->icon->get_mainTexture());
    view->cost = cost;
    view->currency = currency;
    ShowBadge(view->valueBadge, view->valueLabel, row);
    ShowDescription(row);
    ShowMultiplier(row);
    if (cost > 0) Spend(cost, currency);
    if (silent) return;
    if (UpgradeGrant::get_Instance() != nullptr && UpgradeGrant::get_GrantedCount() <= 4) UpgradeGrant::Grant(row);
    RefreshHint();
}

void BoostLoadoutPanel::Spend(int32_t amount, int32_t currency) {
    if (currency == 1) spent1 += amount;
    else if (currency == 0) spent0 += amount;
    else return;
    RefreshBalances();
}

void BoostLoadoutPanel::RefreshBalances() {
    SetLoadoutText(balanceLabel0, NumberFormatter::Format(RunStats::get_CounterB() - spent0));
    SetLoadoutText(balanceLabel1, NumberFormatter::Format(RunStats::get_CounterA() - spent1));
}

// The automatic fill.

bool BoostLoadoutPanel::Introduced(int32_t row) {
    return UpgradeGrant::get_Instance() == nullptr || UpgradeGrant::IsGranted(ToItemIndex(row));
}

bool BoostLoadoutPanel::Affordable(int32_t row) const {
    const auto [price, currency] = PriceOf(row);
    if (currency == 0) return price <= RunStats::get_CounterB() - spent0;
    if (currency == 1) return price <= RunStats::get_CounterA() - spent1;
    return false;
}

int32_t BoostLoadoutPanel::PickAutoFillRow() const {
    std::vector<int32_t> fresh, owned, affordable;
    for (int32_t row = Loadout::kFirstBoostRow; row <= Loadout::kLastBoostRow; ++row) {
        if (Loadout::IsSecondary(row)) continue;
        // The kinds are not exclusive: a row not yet introduced still counts
        // as owned or affordable, so a new player's loadout fills too; but it
        // is a candidate only when it can be had (owned, or its price met).
        const bool had = OwnedLevel(row) > 0;
        const bool canBuy = !had && Affordable(row);
        if (!Introduced(row) && (had || canBuy)) fresh.push_back(row);
        if (had) owned.push_back(row);
        else if (canBuy) affordable.push_back(row);
    }
    // Rows still to be introduced are taken first, but only while some row
    // can be had at all.
    if (owned.empty() && affordable.empty()) return -1;
    const std::vector<int32_t>& pool = !fresh.empty() ? fresh : !owned.empty() ? owned : affordable;
    return pool[static_cast<size_t>(OrvanEngine::Random::Range(0, static_cast<int32_t>(pool.size())))];
}

void BoostLoadoutPanel::Update() {
    if (!autoFillPending || GameSettings::GetInt(kAutoFillSetting) != 1) return;
    if (autoFillCount > 2) autoFillPending = false;
    while (autoFillPending) {
        const int32_t row = PickAutoFillRow();
        if (row < 0) {
            autoFillPending = false;
            break;
        }
        // A boost introduced now ends the fill after it.
        if (!Introduced(row)) autoFillPending = false;
        Select(row);
        if (++autoFillCount >= kSlots) autoFillPending = false;
    }
    ShowDescription(-1);
    ShowMultiplier(-1);
}

// Removing.

void BoostLoadoutPanel::RemoveSlot(int32_t slot) {
    const auto view = SlotAt(slot);
    if (view != nullptr && view->IsFilled()) {
        RefreshItem(view->row, true, false);
        Loadout::ClearSecondary(slot);
        if (view->cost > 0) Spend(-view->cost, view->currency);
        EmptySlot(view);
        ShowDescription(-1);
        ShowMultiplier(-1);
    }
    Play(unequipSound);
    RefreshHint();
}

void BoostLoadoutPanel::RemoveSlot0() {
    RemoveSlot(0);
    ShiftLeft(1);
    ShiftLeft(2);
}

void BoostLoadoutPanel::RemoveSlot1() {
    RemoveSlot(1);
    ShiftLeft(2);
}

void BoostLoadoutPanel::ShiftLeft(int32_t slot) {
    if (slot != 1 && slot != 2) return;
    const auto from = SlotAt(slot), to = SlotAt(slot - 1);
    if (from == nullptr || to == nullptr || !from->IsFilled()) return;
    to->row = from->row;
    to->cost = from->cost;
    to->currency = from->currency;
    if (to->icon != nullptr && from->icon != nullptr) to->icon->set_mainTexture(from->icon->get_mainTexture());
    Show(to->button, true);
    ShowBadge(to->valueBadge, to->valueLabel, to->row);
    Loadout::SetSecondary(slot - 1, to->row);
    Loadout::ClearSecondary(slot);
    EmptySlot(from);
    ShowDescription(to->row);
    ShowMultiplier(to->row);
}

void BoostLoadoutPanel::Deselect(int32_t row) {
    for (int32_t i = 0; slots.get() != nullptr && i < slots->Count(); ++i)
        if ((*slots)[i]->row == row) RemoveSlot(i);
    Play(unequipSound);
    RefreshHint();
}

void BoostLoadoutPanel::Focus(int32_t slot) {
    const auto view = SlotAt(slot);
    const int32_t row = view != nullptr && view->IsFilled() ? view->row : -1;
    ShowDescription(row);
    ShowMultiplier(row);
}

// Texts.

void BoostLoadoutPanel::ShowDescription(int32_t row) {
    if (descriptionLabel == nullptr) return;
    const auto localized = descriptionLabel->get_gameObject()->GetComponent<LocalizedLabel>();
    const int32_t index = row < 0 ? -1 : ToItemIndex(row);
    if (index == 3 || index == 4) {
        const float value = index == 3 ? Loadout::GetRow14Value() * 100.f : Loadout::GetRow15Value();
        if (localized != nullptr) localized->key = nullptr;
        descriptionLabel->set_text(PanelText::Format((*BoostDescriptionKeys)[index], sr::Box(value)));
    } else {
        const auto key = index >= 0 && index < kItems ? (*BoostDescriptionKeys)[index] : DefaultDescriptionKey;
        if (localized != nullptr) localized->SetKeyAndShow(key);
        else descriptionLabel->set_text(PanelText::Get(key));
    }
    if (const auto adjuster = descriptionLabel->get_gameObject()->GetComponent<LocalizedLabelAdjuster>(); adjuster != nullptr)
        adjuster->Refresh();
}

void BoostLoadoutPanel::ShowBadge(const GameObjectRef& badge, const sr::Ref<Panelkit::UILabel>& label, int32_t row) {
    const int32_t value = Loadout::GetLevel(row);
    Show(badge, value != 1);
    if (value != 1) SetLoadoutText(label, PanelText::Format(sr::Str(kValueFormatKey), sr::Box(value)));
}

void BoostLoadoutPanel::ShowMultiplier(int32_t row) {
    if (multiplierBadge == nullptr) return;
    if (multiplierLabel == nullptr) multiplierLabel = FirstBelow<Panelkit::UILabel>(multiplierBadge);
    const int32_t value = row >= 0 ? Loadout::GetLevel(row) : 1;
    multiplierBadge->SetActive(value != 1);
    if (value != 1) SetLoadoutText(multiplierLabel, PanelText::Format(sr::Str(kMultiplierKey), sr::Box(value)));
}

void BoostLoadoutPanel::Play(const ClipRef& clip) {
    if (clip != nullptr) GameAudioManager::PlaySfx(clip, false);
}

void BoostLoadoutPanel::RefreshHint() {
    if (slotHint == nullptr) return;
    int32_t free = 0;
    for (int32_t i = 0; slots.get() != nullptr && i < slots->Count(); ++i) free += !(*slots)[i]->IsFilled();
    slotHint->Show(free);
}

// The flow.

// Back at the menu the loadout starts empty: the slots and the choice the
// items mark go together, or the next loadout would mark boosts whose slots
// hold nothing and its run would start without them. (A save in the middle of
// a run empties only the slots: the post-run map puts the choice back.)
void BoostLoadoutPanel::OnGameFlowStateChanged(sr::Ref<System::Object> state) {
    if (state.get() == nullptr || sr::Unbox<GameFlowState>(state) != GameFlowState::Menu) return;
    ResetSlots();
    for (int32_t slot = 0; slot < kSlots; ++slot) Loadout::ClearSecondary(slot);
}

// A failed purchase empties every slot; a good one equips the boost waiting on it.
void BoostLoadoutPanel::OnStorePurchaseCompleted(sr::Ref<System::Object>, sr::Ref<System::Object> result) {
    if (pendingRow < 0) return;
    // The flow reports its outcome as a PurchaseOutcome: 0 failed, 1 succeeded.
    if (result.get() == nullptr || sr::Unbox<PurchaseOutcome>(result) == PurchaseOutcome::Failed) {
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            SetSlotPaid(slot, false);
            Loadout::ClearSecondary(slot);
            RemoveSlot(slot);
        }
    } else if (sr::Unbox<PurchaseOutcome>(result) == PurchaseOutcome::Succeeded) {
        if (pendingCost0 != 0) Equip(pendingRow, pendingCost0, 0, false, -1);
        else if (pendingCost1 != 0) Equip(pendingRow, pendingCost1, 1, false, -1);
    }
    if (awaitingPurchase) {
        awaitingPurchase = false;
        if (MenuScreenManager::get_Exists()) MenuScreenManager::CloseScreen();
    }
    pendingRow = -1;
    RefreshItemStates(false);
}

void BoostLoadoutPanel::OnRunStarting() {
    for (int32_t slot = 0; slot < kSlots; ++slot) SetSlotPaid(slot, false);
    for (int32_t i = 0; slots.get() != nullptr && i < slots->Count(); ++i) {
        const auto view = (*slots)[i];
        if (!view->IsFilled()) continue;
        if (view->cost > 0) StoreHelper::GetOfferItem(GetBoostItemId(view->row), 1);
        Loadout::TryEquip(view->row);
    }
}

// The start buttons.

void BoostLoadoutPanel::Start() {
    if (playPressed) return;
    if (GameFlowManager::get_CurrentState() == GameFlowState::Paused) {
        GameFlowManager::SetStateDelayed(GameFlowState::Menu);
        return;
    }
    if (playButton != nullptr) playButton->set_Blocked(true);
    busy = true;
    if (const auto actions = MenuActions::get_Instance(); actions != nullptr)
        actions->SendMessage(sr::Str(PanelNames::FrontEndButton), sr::Ref<System::Object>(get_gameObject()),
                             SendMessageOptions::NoReceiverRequired);
}

void BoostLoadoutPanel::TournamentStart() {
    if (busy) return;
    // The count of free slots above them is a nudge, never a condition: the
    // run starts with any number of boosts chosen, none included.
    playPressed = true;
    const bool tournament = TournamentManager::IsTournamentRunNow();
    if (tournament) GameAnalytics::LogEvent(PanelNames::TournamentPlayEvent);
    const GameObjectRef target =
        tournament || GameFlowManager::get_CurrentState() == GameFlowState::Paused ? tournamentPlayTarget : playTarget;
    if (target != nullptr) target->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::NoReceiverRequired);
    LoadoutItemsHint::Dismiss();
    Play(equipSound);
}

}  // namespace Game
