#pragma once
#include <array>
#include <cstdint>

#include "Game/Boosts/LoadoutItemsHint.h"
#include "Game/Panels/BlockableButton.h"
#include "Game/Panels/PanelServices.h"
#include "Kits/Panelkit/Controls/UIButton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One of the five boosts on offer, its parts found under its root by name.
class BoostItemView : public System::Object {
    SR_CLASS(BoostItemView, System::Object);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    SR_NONSERIALIZED_FIELD(int32_t, row) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, priceLabel);
    SR_NONSERIALIZED_FIELD(GameObjectRef, priceParent);
    SR_NONSERIALIZED_FIELD(GameObjectRef, frameButton);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, icon);
    SR_NONSERIALIZED_FIELD(GameObjectRef, selectButton);
    SR_NONSERIALIZED_FIELD(GameObjectRef, selectableMark);
    SR_NONSERIALIZED_FIELD(GameObjectRef, selectedMark);
    SR_NONSERIALIZED_FIELD(GameObjectRef, lockedMark);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UISprite>, currency0Icon);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UISprite>, currency1Icon);
    SR_NONSERIALIZED_FIELD(GameObjectRef, valueBadge);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, valueLabel);
};

// One of the three slots: the boost it holds (-1 none), what it cost and in
// which currency (0, 1, or 4 for an owned boost that cost nothing).
class BoostSlotView : public System::Object {
    SR_CLASS(BoostSlotView, System::Object);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kOwned = 4;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, icon);
    SR_NONSERIALIZED_FIELD(GameObjectRef, button);
    SR_NONSERIALIZED_FIELD(int32_t, row) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, cost) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, currency) = 0;
    SR_NONSERIALIZED_FIELD(GameObjectRef, valueBadge);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, valueLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, effect);
    bool IsFilled() const { return row >= 0; }
};

// The pre-run panel on which the player picks up to three boosts (upgrade
// rows 11 to 15). An owned boost goes in for free; one not owned is bought
// on the spot with its currency, the two balance labels showing what the
// selection leaves, and a boost the player cannot afford waits on the
// currency top-up (the items locked meanwhile). The slots fill from the
// left, a removal closing the gap, and always match the Loadout's
// selection. As the run begins the boosts paid for are bought and every
// slotted boost is activated for the run. The live panel is reached
// through the static operations.
class BoostLoadoutPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BoostLoadoutPanel, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using GameObjectArray = sr::Ref<sr::Array<GameObjectRef>>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;
    using ItemList = System::Collections::Generic::List<sr::Ref<BoostItemView>>;
    using SlotList = System::Collections::Generic::List<sr::Ref<BoostSlotView>>;
    using TextArray = sr::Ref<sr::Array<sr::Ref<System::String>>>;

    static constexpr int32_t kSlots = Loadout::kSlots;
    static constexpr int32_t kItems = 5;
    static constexpr int32_t kNoCurrency = -1;
    // The children each view's parts are found under.
    static constexpr std::string_view IconChild = "Icon", ButtonChild = "Button", BadgeChild = "Badge",
                                      CountChild = "Count", PriceChild = "Price", LockedChild = "Locked",
                                      SelectorChild = "Selector", SelectableChild = "Selectable",
                                      SelectedChild = "Selected", Currency0Child = "Currency0",
                                      Currency1Child = "Currency1";
    static constexpr std::string_view CountPrefix = "x";

    SR_FIELD(sr::Ref<Panelkit::UILabel>, descriptionLabel);
    SR_FIELD(GameObjectArray, slotObjects);
    SR_FIELD(GameObjectArray, itemObjects);
    SR_FIELD(sr::Ref<System::String>, slotEffectKey);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, balanceLabel0);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, balanceLabel1);
    SR_FIELD(GameObjectRef, playTarget);
    SR_FIELD(GameObjectRef, tournamentPlayTarget);
    SR_FIELD(ClipRef, equipSound);
    SR_FIELD(ClipRef, deniedSound);
    SR_FIELD(ClipRef, unequipSound);
    SR_FIELD(sr::Ref<LoadoutItemsHint>, slotHint);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<BlockableButton>>>, lockButtons);
    SR_FIELD(sr::Ref<BlockableButton>, playButton);
    SR_FIELD(GameObjectRef, multiplierBadge);

    SR_STATIC_FIELD(bool, autoFillPending) = false;
    SR_STATIC_FIELD(TextArray, BoostItemIds);
    SR_STATIC_FIELD(TextArray, BoostDescriptionKeys);
    SR_STATIC_FIELD(sr::Ref<System::String>, DefaultDescriptionKey);
    SR_STATIC_FIELD(sr::Ref<BoostLoadoutPanel>, Instance);
    SR_STATIC_FIELD(sr::Ref<sr::Array<bool>>, slotPaid);

    static sr::Ref<BoostLoadoutPanel> get_Instance() { return Instance; }
    static void SetSlotPaid(int32_t slot, bool paid);
    static bool IsSlotPaid(int32_t slot);
    static sr::Ref<System::String> GetBoostItemId(int32_t row);
    static bool IsSlotFilled(int32_t slot);
    static int32_t FreeLoadoutSlots() { return kSlots - Loadout::SecondaryCount(); }
    static void RestoreSlot(int32_t slot, bool paid, int32_t row);
    static void UnequipSlotAt(int32_t slot);
    static void ShiftSlotLeft(int32_t slot);
    static int32_t ToItemIndex(int32_t row) { return row - Loadout::kFirstBoostRow; }

    // The player's actions.
    void Select(int32_t row);
    void Deselect(int32_t row);
    void RemoveSlot(int32_t slot);
    void ShiftLeft(int32_t slot);
    void Focus(int32_t slot);
    void Start();
    void TournamentStart();

    sr::Ref<BoostSlotView> SlotAt(int32_t slot) const;
    sr::Ref<BoostItemView> ItemFor(int32_t row) const;
    int32_t get_Spent0() const { return spent0; }
    int32_t get_Spent1() const { return spent1; }
    bool get_AwaitingPurchase() const { return awaitingPurchase; }

    // The button handlers, by name.
    SR_METHOD(SelectRow11);
    SR_METHOD(SelectRow12);
    SR_METHOD(SelectRow13);
    SR_METHOD(SelectRow14);
    SR_METHOD(SelectRow15);
    SR_METHOD(DeselectRow11);
    SR_METHOD(DeselectRow12);
    SR_METHOD(DeselectRow13);
    SR_METHOD(DeselectRow14);
    SR_METHOD(DeselectRow15);
    SR_METHOD(RemoveSlot0);
    SR_METHOD(RemoveSlot1);
    SR_METHOD(RemoveSlot2);
    SR_METHOD(FocusSlot0);
    SR_METHOD(FocusSlot1);
    SR_METHOD(FocusSlot2);
    SR_METHOD(StartRun);
    SR_METHOD(StartTournamentRun);
    void SelectRow11() { Toggle(11); }
    void SelectRow12() { Toggle(12); }
    void SelectRow13() { Toggle(13); }
    void SelectRow14() { Toggle(14); }
    void SelectRow15() { Toggle(15); }
    void DeselectRow11() { Deselect(11); }
    void DeselectRow12() { Deselect(12); }
    void DeselectRow13() { Deselect(13); }
    void DeselectRow14() { Deselect(14); }
    void DeselectRow15() { Deselect(15); }
    void RemoveSlot0();
    void RemoveSlot1();
    void RemoveSlot2() { RemoveSlot(2); }
    void FocusSlot0() { Focus(0); }
    void FocusSlot1() { Focus(1); }
    void FocusSlot2() { Focus(2); }
    void StartRun() { Start(); }
    void StartTournamentRun() { TournamentStart(); }

private:
    SR_PRIVATE_FIELD(sr::Ref<Panelkit::UILabel>, multiplierLabel);
    SR_PRIVATE_FIELD(bool, busy) = false;
    SR_PRIVATE_FIELD(bool, playPressed) = false;
    SR_PRIVATE_FIELD(int32_t, autoFillCount) = 0;
    SR_PRIVATE_FIELD(sr::Ref<ItemList>, items);
    SR_PRIVATE_FIELD(sr::Ref<SlotList>, slots);
    SR_PRIVATE_FIELD(bool, awaitingPurchase) = false;
    SR_PRIVATE_FIELD(int32_t, pendingRow) = -1;
    SR_PRIVATE_FIELD(int32_t, pendingCost0) = 0;
    SR_PRIVATE_FIELD(int32_t, pendingCost1) = 0;
    SR_PRIVATE_FIELD(int32_t, spent0) = 0;
    SR_PRIVATE_FIELD(int32_t, spent1) = 0;

    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnRunStarting);
    SR_METHOD(OnGameDataReset);
    SR_METHOD(OnStorePurchaseCompleted);
    void Awake();
    // The automatic fill, while it is pending and game setting 22 is 1.
    void Update();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnGameFlowStateChanged(sr::Ref<System::Object> state);
    void OnRunStarting();
    void OnGameDataReset() { ResetSlots(); }
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result);

    void Toggle(int32_t row);
    void ResetSlots();
    int32_t RefreshItem(int32_t row, bool selectable, bool hideIfChosen);
    void RefreshItemStates(bool locked);
    void ShowPrice(const sr::Ref<BoostItemView>& view);
    void Equip(int32_t row, int32_t cost, int32_t currency, bool silent, int32_t slot);
    void Spend(int32_t amount, int32_t currency);
    void RefreshBalances();
    void EmptySlot(const sr::Ref<BoostSlotView>& view);
    int32_t FirstFreeSlot(int32_t row) const;
    // The price of the row's store item, and its currency (-1 without an item).
    std::array<int32_t, 2> PriceOf(int32_t row) const;
    // True when the row can be afforded; otherwise the top-up is offered.
    bool AffordOrOffer(int32_t row, int32_t slot, int32_t& cost, int32_t& currency);
    void ShowDescription(int32_t row);
    void ShowBadge(const GameObjectRef& badge, const sr::Ref<Panelkit::UILabel>& label, int32_t row);
    void ShowMultiplier(int32_t row);
    void Play(const ClipRef& clip);
    void RefreshHint();
    // The automatic fill's next boost: at random among the rows not yet
    // introduced, else the owned ones, else the affordable ones (rows in a
    // slot skipped); -1 when nothing is owned or affordable.
    int32_t PickAutoFillRow() const;
    bool Affordable(int32_t row) const;
    static bool Introduced(int32_t row);
    static int32_t OwnedLevel(int32_t row);
};

// Put on a button that opens the loadout for a new player (the post-run
// invitation to pick boosts): asks the loadout to fill its slots by itself
// the next time it updates (when game setting 22 lets it). List it before
// the button's opening action.
class BoostAutoFillRequest : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BoostAutoFillRequest, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(Request);
    void Request() { BoostLoadoutPanel::autoFillPending = true; }
};

}  // namespace Game
