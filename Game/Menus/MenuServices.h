#pragma once
// What the menus ask of the store, the offers, the HUD and the cloud copy,
// each in the least form they need: the per-object feature gate a screen
// may carry, the special offers' scheduler, the feature screen's
// availability, the update notice, the menu context's preview purchase, the
// reward draw and its five slots, the HUD's slot refresh flag; and whether a
// cloud account is signed in, as the device plug-in answers. Each least
// class keeps the name and the calls its owner will give it; the owner
// fills the body.
#include <cstdint>
#include <string_view>

#include "Game/Panels/PanelServices.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The special offers' menu side over the offer manager: an offer may show
// while no offer screen is open and the manager says one is due; the next
// offer is the manager's. The presses reported are kept as "action itemId".
class OfferScheduler : public System::Object {
    SR_CLASS(OfferScheduler, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static bool CanShowOffer();
    static void ShowNextOffer();
    static void ReportOffer(const sr::Ref<SpecialOffer>& offer, std::string_view action);
    static bool get_IsOfferOpen() { return isOfferOpen; }
    static void set_IsOfferOpen(bool value) { isOfferOpen = value; }
    SR_STATIC_FIELD(int32_t, offersShown) = 0;
    SR_STATIC_FIELD(bool, isOfferOpen) = false;
    SR_STATIC_FIELD(sr::Ref<TextList>, reports);  // made at first use
};

// Whether the feature screen's feature is on.
class FeatureAvailability : public System::Object {
    SR_CLASS(FeatureAvailability, System::Object);

public:
    static bool IsAvailable() { return available; }
    SR_STATIC_FIELD(bool, available) = false;
};

// The update notice: the store page it opens.
class UpdateNotice : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpdateNotice, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<UpdateNotice>, instance);
    SR_NONSERIALIZED_FIELD(int32_t, storePagesOpened) = 0;
    void OpenStorePage() { ++storePagesOpened; }

protected:
    SR_METHOD(Awake);
    void Awake() { instance = sr::Ref<UpdateNotice>(this); }
};

// Context passed between screens: the preview item's purchase.
class MenuContext : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuContext, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<MenuContext>, instance);
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, previewItem);
    // The character a pop-up's preview opened the preview screen with, -1 for none.
    SR_NONSERIALIZED_FIELD(int32_t, previewCharacter) = -1;
    // The next run starts from an event's pop-up.
    SR_NONSERIALIZED_FIELD(bool, eventRun) = false;
    // The preview item, once its purchase has started; null when none could.
    sr::Ref<StoreItem> GetPreviewOffer() { return previewItem; }

protected:
    SR_METHOD(Awake);
    void Awake() { instance = sr::Ref<MenuContext>(this); }
};

// The reward draw and its five slots.
class RewardDraw : public System::Object {
    SR_CLASS(RewardDraw, System::Object);

public:
    static void Begin() { ++draws; }
    SR_STATIC_FIELD(int32_t, draws) = 0;
};

class RewardSlots : public System::Object {
    SR_CLASS(RewardSlots, System::Object);

public:
    // The store item of a slot (0 to 4), null until the slots are filled.
    static sr::Ref<StoreItem> GetSlotItem(int32_t slot, int32_t& amount, bool scaleByQuantity);
    using ItemArray = sr::Array<sr::Ref<StoreItem>>;
    SR_STATIC_FIELD(sr::Ref<ItemArray>, items);
};

// The HUD's slot display: rebuilt when the flag is set.
class HudSlotState : public System::Object {
    SR_CLASS(HudSlotState, System::Object);

public:
    SR_STATIC_FIELD(bool, refreshPending) = false;
};

// Whether a cloud account is signed in on the device (the device plug-in's
// answer).
class CloudAccount : public System::Object {
    SR_CLASS(CloudAccount, System::Object);

public:
    static bool IsAccountAvailable();
};

}  // namespace Game
