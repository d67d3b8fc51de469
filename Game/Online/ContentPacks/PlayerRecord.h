#pragma once
// One downloadable content pack: what its descriptor says (id, key, status,
// game versions, countries, level, end time, offer items, reward steps, the
// names of its assets and of the objects it places in runs), what the pack
// loader fills in (its bundle and text), and the rules and item, asset and
// object operations the manager, the progress keys, the menus and the store
// ask of it. Most operations tolerate a null record. Main thread only.
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Online/ContentPacks/PackToken.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Texture.h"

namespace Game {

SR_ENUM_CLASS(PackStatus, int32_t, "", None = 0, Open = 1, Ended = 2, StartedOnly = 3);
SR_ENUM_CLASS(PackEntryCost, int32_t, "", Free = 0, Ticket = 1);
// Its member names are the descriptor's texts.
SR_ENUM_CLASS(PackMode, int32_t, "", Standard = 0, Event = 1);
// Six asset slots; their names are descriptor keys. Slot 0 names the asset
// the built-in fallback is checked with, slot 1 the offer picture. The
// screens use 6 for "no slot".
SR_ENUM_CLASS(PackAssetSlot, int32_t, "", Slot0 = 0, Slot1 = 1, Slot2 = 2, Slot3 = 3, Slot4 = 4, Slot5 = 5);
// Where an offer item or a reward comes from: the store's catalogue, or a
// handler the manager has for the name.
SR_ENUM_CLASS(PackItemSource, int32_t, "", CatalogueItem = 0, ScriptedItem = 1);

struct PackItemRef {
    SR_STRUCT(PackItemRef);

public:
    SR_FIELD(sr::Ref<System::String>, Id);
    SR_FIELD(PackItemSource, Source) = PackItemSource::CatalogueItem;
};

struct PackAssetName {
    SR_STRUCT(PackAssetName);

public:
    SR_FIELD(PackAssetSlot, Slot) = PackAssetSlot::Slot0;
    SR_FIELD(sr::Ref<System::String>, Name);  // null when the descriptor lacks it
};

class PackRewardStep : public System::Object {
    SR_CLASS(PackRewardStep, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, ItemId);
    SR_NONSERIALIZED_FIELD(PackItemSource, Source) = PackItemSource::CatalogueItem;
    SR_NONSERIALIZED_FIELD(int32_t, Percent) = 0;  // 0 to 100
    SR_NONSERIALIZED_FIELD(int32_t, Amount) = 0;
};

// The reply a scripted item's handler fills.
class PackItemRequest : public System::Object {
    SR_CLASS(PackItemRequest, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, Entry);
};

class PlayerRecord : public System::Object {
    SR_CLASS(PlayerRecord, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using Sections = ConfigParser::Sections;
    using TextArray = sr::Array<StringRef>;
    using ItemList = System::Collections::Generic::List<PackItemRef>;
    using RewardList = System::Collections::Generic::List<sr::Ref<PackRewardStep>>;
    using AssetNameList = System::Collections::Generic::List<PackAssetName>;
    using TokenList = System::Collections::Generic::List<sr::Ref<PackToken>>;
    static constexpr int32_t kSlotCount = 6;
    static constexpr int32_t kNoSlot = 6;
    // The store flag a claimed offer item loses.
    static constexpr int32_t kClaimClearedFlag = 0x200;

    SR_NONSERIALIZED_FIELD(int32_t, Format) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, Id);
    SR_NONSERIALIZED_FIELD(PackStatus, Status) = PackStatus::None;
    SR_NONSERIALIZED_FIELD(StringRef, Key);
    SR_NONSERIALIZED_FIELD(int32_t, BundleVersion) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, CacheVersion) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, MinGameVersion);
    SR_NONSERIALIZED_FIELD(StringRef, MaxGameVersion);
    SR_NONSERIALIZED_FIELD(StringRef, Countries);
    SR_NONSERIALIZED_FIELD(int32_t, MinLevel) = 0;
    SR_NONSERIALIZED_FIELD(PackEntryCost, EntryCost) = PackEntryCost::Free;
    SR_NONSERIALIZED_FIELD(PackMode, Mode) = PackMode::Standard;
    SR_NONSERIALIZED_FIELD(System::DateTime, EndTime);
    SR_NONSERIALIZED_FIELD(int32_t, MinMinutesLeft) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<TextArray>, ObjectNames);
    SR_NONSERIALIZED_FIELD(int32_t, Target) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, ItemsText);
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemList>, Items);
    SR_NONSERIALIZED_FIELD(sr::Ref<RewardList>, RewardSteps);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AssetBundle>, Bundle);
    SR_NONSERIALIZED_FIELD(bool, BundleLoaded) = false;
    SR_NONSERIALIZED_FIELD(bool, TextReady) = false;
    SR_NONSERIALIZED_FIELD(int32_t, Number1) = 0;  // the tokens' gap on the track, from
    SR_NONSERIALIZED_FIELD(int32_t, Number2) = 0;  // ... to (excluded)
    SR_NONSERIALIZED_FIELD(StringRef, Text1);
    SR_NONSERIALIZED_FIELD(StringRef, TextAssetName);
    SR_NONSERIALIZED_FIELD(StringRef, Text);
    SR_NONSERIALIZED_FIELD(StringRef, Tags);
    SR_NONSERIALIZED_FIELD(sr::Ref<AssetNameList>, AssetNames);
    SR_NONSERIALIZED_FIELD(bool, Activated) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, OfferEntry);
    SR_NONSERIALIZED_FIELD(System::DateTime, FirstSeen);
    SR_NONSERIALIZED_FIELD(StringRef, Theme);
    SR_NONSERIALIZED_FIELD(StringRef, CurrentRewardId);
    SR_NONSERIALIZED_FIELD(bool, Marked) = false;
    SR_NONSERIALIZED_FIELD(int32_t, MarkCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, StateFlagA) = false;
    SR_NONSERIALIZED_FIELD(bool, StateFlagB) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<TokenList>, PlacedObjects);
    SR_NONSERIALIZED_FIELD(bool, Option1) = false;
    SR_NONSERIALIZED_FIELD(bool, Option2) = false;
    SR_NONSERIALIZED_FIELD(bool, Option3) = false;
    SR_NONSERIALIZED_FIELD(bool, Option4) = false;
    SR_NONSERIALIZED_FIELD(bool, Busy) = false;

    // The culture the end time is read in, made at first use.
    SR_STATIC_FIELD(sr::Ref<System::Globalization::CultureInfo>, DateCulture);

    PlayerRecord();
    void Construct() override;

    // The record of a parsed descriptor. One of another format carries only
    // its format; a descriptor that cannot be read to its end (a number
    // that is no decimal whole number, an item or reward naming neither
    // source, a target of 0 or less) gives null, with one log line.
    static sr::Ref<PlayerRecord> FromDescriptor(const Sections& configuration);
    // The entry of the key in the section (both lower-cased), or null.
    static sr::Ref<ConfigEntry> FindValue(const Sections& configuration, std::string_view section,
                                          std::string_view key);
    // The end time of an entry; the zero date (and a log line) when it is no date.
    static System::DateTime ParseDate(const sr::Ref<ConfigEntry>& entry);
    static bool ParseBool(const StringRef& text, bool fallback);
    static sr::Ref<System::Globalization::CultureInfo> GetDateCulture();

    sr::Ref<PlayerRecord> SetMarked(bool value, bool reset);
    bool get_StateFlagA() const { return StateFlagA; }
    void set_StateFlagA(bool value) { StateFlagA = value; }
    bool get_StateFlagB() const { return StateFlagB; }
    void set_StateFlagB(bool value) { StateFlagB = value; }
    bool get_Option1() const { return Option1; }
    bool get_Option2() const { return Option2; }
    bool get_Option3() const { return Option3; }
    bool get_Option4() const { return Option4; }
    bool get_Busy() const { return Busy; }
    void set_Busy(bool value) { Busy = value; }

    // The rules. A null record answers false, null, -1 or the given id.
    static bool IsEligible(const PlayerRecord* pack);
    static bool IsCountryAllowed(const PlayerRecord* pack);
    static PackStatus GetValidStatus(const PlayerRecord* pack);
    static bool IsEnded(const PlayerRecord* pack) { return GetValidStatus(pack) == PackStatus::Ended; }
    static bool IsStarted(const PlayerRecord* pack);
    static bool IsReady(const PlayerRecord* pack) {
        return pack != nullptr && !pack->Busy && pack->BundleLoaded && pack->TextReady;
    }
    // A run of the pack costs a ticket.
    static bool get_IsStatusOne(const PlayerRecord* pack) {
        return pack != nullptr && pack->EntryCost == PackEntryCost::Ticket;
    }

    // Assets: from the bundle, else the built-in resources (the packs'
    // folder, the id, the name).
    bool HasContent() const { return Bundle != nullptr || HasResourceFallback(); }
    bool HasResourceFallback() const;
    sr::Ref<OrvanEngine::Object> LoadAsset(const StringRef& name) const;
    StringRef ResourcePath(const StringRef& name) const;
    static sr::Ref<OrvanEngine::Texture> GetAsset(const PlayerRecord* pack, int32_t slot);
    // The slot's asset when it is a two-dimensional texture.
    static sr::Ref<OrvanEngine::Texture2D> GetPicture(const PlayerRecord* pack, int32_t slot);

    // Objects placed in runs: the tokens' prefabs join the manager's pack
    // pool once; Release takes their pools back.
    void Activate();
    void Release(bool clear);
    // The offer picture on the in-run HUD.
    void ApplyOffer();

    // Offer items and rewards.
    static sr::Ref<StoreItem> GetListItem(const PlayerRecord* pack, bool useVariant);
    static sr::Ref<StoreItem> GetFirstOfferEntry(const PlayerRecord* pack, bool useVariant);
    static bool IsNotOwned(const sr::Ref<StoreItem>& entry);
    // Whether an offer item of the pack not owned yet has the id (normalised).
    static bool OffersUnowned(const PlayerRecord* pack, const StringRef& itemId);
    void ClaimOffer();
    int32_t GetRewardAmount(const sr::Ref<StoreItem>& entry) const;
    StringRef TranslateId(const StringRef& id);
    static sr::Ref<StoreItem> MarkOwned(const StringRef& id);
    void ResetRewards();

private:
    static sr::Ref<StoreItem> ResolveOfferItem(const PlayerRecord* pack, bool useVariant, bool unownedOnly);
    static sr::Ref<StoreItem> ResolveEntry(const PackItemRef& item, bool useVariant);
};

}  // namespace Game
