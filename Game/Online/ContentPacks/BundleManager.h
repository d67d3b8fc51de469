#pragma once
// The one manager of the content packs: every known pack (the downloader
// adds them), the packs that may be offered now, the current pack, and the
// ended packs waiting to be finalised. Its cycle (BundleManagerCycle.cpp)
// runs only while the game idles in the menu: it scans for descriptors,
// finalises ended packs, refreshes the offered packs, loads their content
// and makes the best one current. The static queries answer false, null or
// nothing without an instance or a current pack. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Online/ContentPacks/PackPool.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/HUD/InRunHud.h"
#include "Game/Framework/Singleton.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Object.h"

namespace Game {

class BundleManager : public Singleton<BundleManager> {
    SR_CLASS(BundleManager, Singleton<BundleManager>);

public:
    using StringRef = sr::Ref<System::String>;
    using PackRef = sr::Ref<PlayerRecord>;
    using PackList = System::Collections::Generic::List<PackRef>;
    using PackStack = System::Collections::Generic::Stack<PackRef>;
    using ObjectRef = sr::Ref<System::Object>;
    // A scripted item's handler answers the store entry it stands for.
    using ScriptedItemHandler = std::function<sr::Ref<StoreItem>()>;

    static constexpr int32_t SupportedDescriptorFormat = 1;
    // How many object names a descriptor may give.
    static constexpr int32_t kObjectNameCount = 4;

    SR_NONSERIALIZED_FIELD(sr::Ref<PackList>, Bundles);
    SR_NONSERIALIZED_FIELD(sr::Ref<PackList>, EligiblePacks);
    SR_NONSERIALIZED_FIELD(sr::Ref<PackStack>, EndedReady);
    SR_NONSERIALIZED_FIELD(sr::Ref<PackList>, EndedLoading);
    SR_NONSERIALIZED_FIELD(PackRef, Current);
    SR_NONSERIALIZED_FIELD(bool, Ready) = false;
    SR_NONSERIALIZED_FIELD(bool, Blocked) = true;
    SR_FIELD(sr::Ref<Game::PackPool>, PackPool);
    SR_FIELD(sr::Ref<ContentDownloader>, Downloader);
    SR_FIELD(sr::Ref<PackTickets>, PackCounter);
    SR_NONSERIALIZED_FIELD(bool, RefreshRequested) = false;
    SR_NONSERIALIZED_FIELD(StringRef, RequestedKey);
    SR_NONSERIALIZED_FIELD(sr::Ref<InRunHud>, KeptScreen);

    void Construct() override;

    PackRef get_DataA() const { return Current; }
    PackRef get_CurrentPack() const { return Current; }
    void set_DataA(const PackRef& pack) { Current = pack; }
    void set_CurrentPack(const PackRef& pack) { Current = pack; }
    sr::Ref<PackTickets> get_DataB() const { return PackCounter; }
    sr::Ref<PackList> get_Bundles() const { return Bundles; }
    bool get_RefreshRequested() const { return RefreshRequested; }
    // A known pack's bundle or text is being loaded.
    bool get_IsLoading() const;
    void set_RefreshRequested(bool value) { RefreshRequested = value; }
    StringRef get_RequestedKey() const { return RequestedKey; }
    void set_RequestedKey(const StringRef& value) { RequestedKey = value; }
    bool get_IsOverridden() const { return false; }

    bool IsCurrent(const PackRef& pack) const;
    PackRef SelectCurrent() const;
    void RefreshEligible();
    void FinalisePack(const PackRef& pack);
    void RemovePack(const PackRef& pack);
    void UnloadPack(const PackRef& pack);
    PackRef FindEligibleByOffer(const ObjectRef& item) const;
    // The store entry of a scripted item: the answer of the handler
    // registered under the name; null (with a log line) for any other name.
    sr::Ref<StoreItem> QueryItemByMessage(const StringRef& name);
    sr::Ref<StoreItem> ValidateCurrentOffer();

    static bool get_HasReadyPack();
    static StringRef get_CurrentPackId();
    // Whether the current pack has an offer item: the one claimed, else its
    // first that resolves.
    static bool get_CurrentHasOfferEntry();
    static bool get_CanEnterCurrentPack();
    static bool get_CanOfferPacks();
    static bool IsCurrentPackItem(const sr::Ref<StoreItem>& item);
    static sr::Ref<OrvanEngine::Texture> GetCurrentPackAsset(int32_t index);
    // The current content's asset of a kind (kEventIconKind: the event's
    // icon): the current pack's asset of that number, or null.
    static constexpr int32_t kEventIconKind = 2;
    static sr::Ref<OrvanEngine::Texture> GetCurrentAsset(int32_t kind) { return GetCurrentPackAsset(kind); }
    // What the character screen asks of the loaded content: its record
    // (the current pack, null without a manager), whether it is a ticket
    // pack, the loaded record when it is the item's (ids compared
    // normalised), and the load of an item's content, which ends at once:
    // character content is not downloaded on its own.
    static PackRef LoadedRecord();
    static bool IsLoadedStatusOne();
    // A record's own store item's id (its first listed item), or null.
    static StringRef ItemIdOf(const PlayerRecord* record);
    static PackRef FindRecordForItem(const StringRef& itemId);
    static sr::Coro LoadContentForItem(sr::Ref<System::Object> item, int32_t contentId);
    // Whether a ticket run of the loaded pack is about to be entered.
    static bool get_IsTicketPending();
    static StringRef GetFirstSeenKey();
    static void RecordFirstSeen();
    static StringRef ResolveItemId(const StringRef& id);
    static void DropCurrentIf(const PackRef& pack);
    static bool StartPackIfNew(const PackRef& pack);
    static void RebindShaders(const sr::Ref<OrvanEngine::Object>& object);
    static void Log(const StringRef&) {}
    // What the track asks: whether a ready pack is current, and the theme it needs.
    static bool get_HasActiveContent() { return get_HasReadyPack(); }
    static StringRef get_ContentThemes();
    // The pack pool of the instance (null without one).
    static sr::Ref<Game::PackPool> GetPackPool();

    // The scripted items the packs may name, registered by the game.
    static void RegisterScriptedItem(std::string_view name, ScriptedItemHandler handler);
    static inline std::map<std::string, ScriptedItemHandler, std::less<>> scriptedItems;

    // The update cycle (BundleManagerCycle.cpp).
    sr::Coro MainLoop();
    sr::Coro CollectReadyEnded();
    sr::Coro WaitUntilIdle();
    sr::Coro FinaliseEndedPacks();
    sr::Coro ActivateBest();
    sr::Coro LoadPack(PackRef pack);
    // Runs on the calling screen's component: the requested key becomes
    // current behind the content pop-up, which the cycle's progress feeds.
    sr::Coro SwitchToPack(sr::Ref<StoreItem> item, StringRef key);
    static sr::Coro RebindShadersAndWait(sr::Ref<OrvanEngine::Object> object);
    static sr::Coro RebindShadersOf(sr::Ref<OrvanEngine::Object> root);
    bool IsIdle() const;

    // The handlers (their events are bound in Awake).
    void KeepScreen(const sr::Ref<InRunHud>& hud) { KeptScreen = hud; }
    void MarkReady() { Ready = true; }
    void MarkBlocked() {
        Blocked = true;
        RefreshRequested = true;
    }
    void MarkUnblocked() { Blocked = false; }
    void CheckActivePack();
    void HandleOfferResult(int32_t number) {
        if (number == 1) ValidateCurrentOffer();
    }
    void HandleOfferChanged() { ValidateCurrentOffer(); }

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnApplicationPause);
    void Awake() override;
    void Start();
    void OnApplicationPause(bool paused);

private:
    SR_METHOD(OnHudPanelShown);
    SR_METHOD(OnHudReady);
    SR_METHOD(OnTransitionPageBegun);
    SR_METHOD(OnTransitionLeaving);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnItemAwarded);
    SR_METHOD(OnStorePurchaseCompleted);
    void OnHudPanelShown() { MarkReady(); }
    void OnHudReady(const ObjectRef& hud);
    void OnTransitionPageBegun() { MarkBlocked(); }
    void OnTransitionLeaving() { MarkUnblocked(); }
    void OnRunEnded() { CheckActivePack(); }
    void OnItemAwarded() { HandleOfferChanged(); }
    void OnStorePurchaseCompleted(const ObjectRef& item, const ObjectRef& result);
};

}  // namespace Game
