// The store's catalogue: its wake and start, lookups through variants and
// the default character's items, availability, the ownership the saved
// owned list records, prices by level, and the character unlock table.
#include <string>
#include <vector>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/GameStatics.h"
#include "Game/HUD/HudServices.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/StoreServices.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/StoreTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {

using Game::SaveData;
using Game::Store;
using Game::StoreCurrency;
using Game::StoreHelper;
using Game::StoreItemFlags;
using Game::StoreItemKind;

// Counts the store's announcements.
class StoreEvents : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreEvents, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, ready) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, refreshed) = 0;
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnStoreOwnershipRefreshed);
    void OnStoreReady() { ++ready; }
    void OnStoreOwnershipRefreshed() { ++refreshed; }
};

class StoreCatalogue : TestClassesOf<StoreEvents>, public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        events = Add<StoreEvents>(Make("Events"));
        Game::EventBus::Listen<Game::Events::StoreReady>(sr::Ref<System::Object>(events));
        Game::EventBus::Listen<Game::Events::StoreOwnershipRefreshed>(sr::Ref<System::Object>(events));
    }
    static void SetOwned(const char* text) {
        SaveData::SetString(sr::Str(Game::SaveKeys::StoreOwnedListKey), sr::Str(text));
    }
    sr::Ref<StoreEvents> events;
};

TEST_F(StoreCatalogue, WakeNormalisesItemsAndStartAnnouncesTheCatalogueOnce) {
    Item pack = NewItem("Big Pack");
    pack->amounts->amount = 500;
    pack->amounts->bonusAmount = 20;
    (*pack->names)[0] = sr::Str("Gold RUSH");
    Item action = NewItem("Open Link", StoreItemKind::Action);
    action->category = 1;
    Item retired = NewItem("old", StoreItemKind::Flag, 5, static_cast<StoreCurrency>(2));
    EXPECT_FALSE(Store::get_IsReady());  // no store yet
    EXPECT_EQ(Store::GetItem(sr::Str("big_pack")).get(), nullptr);
    MakeStore({pack, action, retired}, false);

    EXPECT_EQ(pack->id->ToUtf8(), "big_pack");
    EXPECT_EQ(Store::NormaliseId(nullptr)->ToUtf8(), "");
    EXPECT_EQ((*pack->levels->currentPrices)[2], 300);
    EXPECT_EQ(pack->amounts->currentAmount, 500);
    EXPECT_EQ(pack->amounts->currentBonusAmount, 20);
    EXPECT_EQ((*pack->names)[0]->ToUtf8(), "gold rush");
    EXPECT_EQ(action->category, 4);
    EXPECT_EQ(retired->currency, StoreCurrency::Unavailable);
    EXPECT_EQ(StoreHelper::GetPrice(retired, 1), -1);
    EXPECT_EQ(Game::InteractionBlocker::KindOf(sr::Ref<System::Object>(store)), Game::BlockerKind::Store);
    // Woken, not started: found, but nothing is for sale yet.
    EXPECT_EQ(Store::GetItem(sr::Str("BIG PACK")).get(), pack.get());
    EXPECT_FALSE(Store::get_IsReady());
    EXPECT_FALSE(Store::CanBePurchased(pack));
    EXPECT_EQ(events->ready, 0);
    Frames(3);
    EXPECT_TRUE(Store::get_IsReady());
    EXPECT_TRUE(Store::CanBePurchased(pack));
    EXPECT_EQ(events->ready, 1);
    EXPECT_TRUE(MethodsFoundByName(Store::StaticClass(), {MessageReceiver("OnSaveDataLoaded")}));
}

TEST_F(StoreCatalogue, LookupsGoThroughVariantsAndTheDefaultCharactersItems) {
    Item packA = NewItem("pack_a");
    Item packB = NewItem("pack_b");
    packB->Set(StoreItemFlags::Hidden, true);
    Item offFirst = NewItem("twin");
    offFirst->enabled = false;
    Item twin = NewItem("twin");
    Item twinLater = NewItem("twin");
    Item ownBoost = NewItem("runner_boost");
    MakeStore({packA, packB, offFirst, twin, twinLater, ownBoost});
    UseConfig("section = StoreVariants\n{\npack_a = Pack_B\n}\n");

    EXPECT_EQ(Store::GetItemEntry(sr::Str("pack_a"), false).get(), packA.get());
    EXPECT_EQ(packA->flags, 0);
    EXPECT_TRUE(packB->Has(StoreItemFlags::Hidden));
    EXPECT_EQ(Store::GetItem(sr::Str("Pack A")).get(), packB.get());
    EXPECT_TRUE(packA->Has(StoreItemFlags::Hidden));
    EXPECT_FALSE(packB->Has(StoreItemFlags::Hidden));
    const auto map = Store::GetVariantMap();
    ASSERT_NE(map.get(), nullptr);
    EXPECT_EQ(map->get_Item(sr::Str("pack_a").get())->ToUtf8(), "pack_b");

    // The first enabled item of an id answers; disabled ones are never found.
    EXPECT_EQ(Store::GetItem(sr::Str("twin")).get(), twin.get());
    twin->enabled = false;
    EXPECT_EQ(Store::GetItem(sr::Str("twin")).get(), twinLater.get());
    twinLater->enabled = false;
    EXPECT_EQ(Store::GetItem(sr::Str("twin")).get(), nullptr);
    EXPECT_FALSE(Store::IsItemEnabled(sr::Str("twin")));
    // An id no item has falls back to the default character's own item, once
    // a character selection exists.
    EXPECT_EQ(Store::GetItem(sr::Str("Boost")).get(), nullptr);
    Add<Game::CharacterSelection>(Make("Carousel"));
    ASSERT_NE(Game::CharacterSelection::get_Instance(), nullptr);
    EXPECT_EQ(Store::GetItem(sr::Str("Boost")).get(), ownBoost.get());
    EXPECT_EQ(Store::GetItem(sr::Str("nothing")).get(), nullptr);
}

TEST_F(StoreCatalogue, ABundleWithOwnedExclusiveContentIsNotForSaleAndHidesUnlessKeptListed) {
    struct Case {
        StoreItemKind kind;
        bool hidden;
    };
    for (const Case c : {Case{StoreItemKind::Counted, true}, Case{StoreItemKind::Upgrade, true},
                         Case{StoreItemKind::Pack, false}, Case{StoreItemKind::Character, false},
                         Case{StoreItemKind::Flag, false}}) {
        Game::ResetGameStatics();
        Item content = NewItem("hat", StoreItemKind::Flag);
        content->Set(StoreItemFlags::OwnedListed, true);
        Item bundle = NewItem("bundle", c.kind);
        bundle->contents->Add(sr::Str("Hat"));
        bundle->contentsExclusive->Add(true);
        MakeStore({content, bundle});
        EXPECT_TRUE(Store::CanBePurchased(bundle));
        SetOwned("hat");
        EXPECT_FALSE(Store::CanBePurchased(bundle)) << int(c.kind);
        EXPECT_FALSE(Store::RefreshAvailability(bundle));
        EXPECT_EQ(bundle->Has(StoreItemFlags::Hidden), c.hidden) << int(c.kind);
        EXPECT_EQ(StoreHelper::GetContents(bundle)->get_Count(), 1);
    }
}

TEST_F(StoreCatalogue, ALinkItemIsOfferedOnlyWhileTheInternetIsReachable) {
    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
    Item link = NewItem("site", StoreItemKind::Action, 0, StoreCurrency::Link);
    MakeStore({link});
    for (bool reachable : {false, true, false}) {
        platform.reachability.reachable = reachable;
        Frame();
        Store::RefreshAvailability(link);
        EXPECT_EQ(link->Has(StoreItemFlags::Hidden), !reachable) << reachable;
    }
}

TEST_F(StoreCatalogue, ADeviceGatedItemOfMaskSixteenCountsOwnedAndHiddenWhereTheDeviceLacksIt) {
    Item video = NewItem("video_coins", StoreItemKind::Pack, 0, StoreCurrency::DeviceGated);
    video->requiredCapabilities = 16;  // adverts not blocked
    MakeStore({video});
    Store::RefreshAvailability(video);  // no restrictions yet: adverts count as blocked
    EXPECT_TRUE(video->Has(StoreItemFlags::Owned));
    EXPECT_TRUE(video->Has(StoreItemFlags::Hidden));
    auto restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
    restrictions->restrictionsEnabled = false;
    Store::RefreshAvailability(video);
    EXPECT_FALSE(video->Has(StoreItemFlags::Owned));
    EXPECT_FALSE(video->Has(StoreItemFlags::Hidden));
    EXPECT_TRUE(Game::DeviceCapabilities::IsSupported(1 | 16 | 32));  // bits above 4 ignored
    EXPECT_FALSE(Game::DeviceCapabilities::IsSupported(4));          // no video offer
}

TEST_F(StoreCatalogue, TheSaveLoadRefreshesOwnershipFromTheOwnedList) {
    Item a = NewItem("a", StoreItemKind::Flag, 10, StoreCurrency::Premium);
    Item b = NewItem("b", StoreItemKind::Flag, 10, StoreCurrency::Premium);
    for (const Item& item : {a, b}) item->Set(StoreItemFlags::OwnedListed, true);
    MakeStore({a, b});
    SetOwned("b");
    Game::InteractionBlocker::Register(Game::BlockerKind::PowerupGenerator);  // what the store waits for
    Game::InteractionBlocker::Dispatch(SaveData::get_Root());
    EXPECT_EQ(events->refreshed, 1);
    EXPECT_FALSE(a->Has(StoreItemFlags::Owned));
    EXPECT_TRUE(b->Has(StoreItemFlags::Owned));
    EXPECT_EQ(b->currency, StoreCurrency::Free);
    EXPECT_EQ(StoreHelper::GetPrice(b, 1), 0);
}

TEST_F(StoreCatalogue, TheOwnedListDecidesOwnershipAndAnAbsentListChangesNothing) {
    struct Case {
        const char* list;  // null: no entry
        bool owned;
        StoreCurrency currency;
    };
    const Case cases[] = {
        {"a,b", true, StoreCurrency::Free},
        {"ab", false, StoreCurrency::Premium},
        {nullptr, true, StoreCurrency::Free},  // as it was
        {"", false, StoreCurrency::Premium},
    };
    Item b = NewItem("b", StoreItemKind::Flag, 10, StoreCurrency::Premium);
    b->Set(StoreItemFlags::OwnedListed, true);
    MakeStore({b});
    for (const Case& c : cases) {
        if (c.list) {
            SetOwned(c.list);
        } else {
            SaveData::Clear();
            b->Set(StoreItemFlags::Owned, true);
            b->currency = StoreCurrency::Free;
        }
        StoreHelper::RefreshOwned(b, nullptr);
        EXPECT_EQ(b->Has(StoreItemFlags::Owned), c.owned) << (c.list ? c.list : "absent");
        EXPECT_EQ(b->currency, c.currency) << (c.list ? c.list : "absent");
    }
    EXPECT_FALSE(StoreHelper::RefreshOwnedFromList(b, sr::Str("")));
    EXPECT_EQ(b->currency, StoreCurrency::Premium);
}

TEST_F(StoreCatalogue, RecordingOwnershipWritesOneKeyPerUpgradeRowAndTheCharactersTableKey) {
    Item magnetA = NewItem("magnet_a", StoreItemKind::Counted);
    Item magnetB = NewItem("magnet_b", StoreItemKind::Counted);
    Item plain = NewItem("plain", StoreItemKind::Flag);
    Item hero = NewItem("hero_item", StoreItemKind::Character);
    hero->character = 3;
    for (const Item& item : {magnetA, magnetB, hero}) item->Set(StoreItemFlags::OwnedListed, true);
    magnetA->upgradeRow = magnetB->upgradeRow = 4;
    MakeStore({magnetA, magnetB, plain, hero});
    const auto owned = [] { return StoreHelper::GetOwnedList(nullptr)->ToUtf8(); };

    StoreHelper::MarkOwned(plain);  // not owned-listed
    EXPECT_EQ(StoreHelper::GetOwnedList(nullptr).get(), nullptr);
    EXPECT_FALSE(plain->Has(StoreItemFlags::Owned));
    StoreHelper::MarkOwned(magnetA);
    EXPECT_EQ(owned(), "upgrade_Row04");
    StoreHelper::MarkOwned(magnetB);
    EXPECT_EQ(owned(), "upgrade_Row04");
    EXPECT_TRUE(StoreHelper::RefreshOwned(magnetB, nullptr));
    // A character's item goes in under its table key, and is looked for by its id.
    StoreHelper::MarkOwned(hero);
    EXPECT_EQ(owned(), "upgrade_Row04,character_03");
    EXPECT_FALSE(StoreHelper::RefreshOwned(hero, nullptr));
}

TEST_F(StoreCatalogue, AnUpgradeIsPricedByItsNextLevelAndNothingOnceMaxed) {
    Item upgrade = NewItem("jump", StoreItemKind::Upgrade, 100);
    upgrade->upgradeRow = 2;
    Item flat = NewItem("flat", StoreItemKind::Upgrade, 100);
    flat->flatPrice = true;
    Item pack = NewItem("pack", StoreItemKind::Pack, 100);
    MakeStore({upgrade, flat, pack});
    for (const Item& item : {upgrade, flat, pack})
        for (int32_t i = 0; i < 7; ++i) (*item->levels->currentPrices)[i] = 10 * (i + 1);
    upgrade->levels->Resize(5);  // five levels in the catalogue
    struct Case {
        int32_t level;
        int32_t current;
        int32_t authored;
    };
    for (const Case c : {Case{0, 20, 200}, Case{2, 40, 400}, Case{3, 50, 500}, Case{4, 0, 0}}) {
        Game::PowerupGenerator::SetUpgradeLevel(2, 0, c.level);
        EXPECT_EQ(StoreHelper::GetPrice(upgrade, 1), c.current) << c.level;
        EXPECT_EQ(StoreHelper::GetPrice(upgrade, 0), c.authored) << c.level;
    }
    EXPECT_EQ(StoreHelper::GetPrice(flat, 1), 10);
    EXPECT_EQ(StoreHelper::GetPrice(pack, 1), 10);
    EXPECT_EQ(StoreHelper::GetPrice(pack, 0), 100);
    // Per-level currencies: past the last level nothing is for sale.
    upgrade->currency = StoreCurrency::PerLevel;
    (*upgrade->levels->currencies)[4] = StoreCurrency::Premium;
    EXPECT_EQ(StoreHelper::GetLevelValue(upgrade, 0), StoreCurrency::Premium);
    EXPECT_EQ(StoreHelper::GetLevelValue(upgrade, 1), StoreCurrency::Free);
    EXPECT_EQ(StoreHelper::GetLevelValue(pack, 5), StoreCurrency::Standard);
}

TEST_F(StoreCatalogue, APacksQuantityIsItsBonusThenItsAmount) {
    Item pack = NewItem("pack");
    MakeStore({pack});
    struct Case {
        int32_t amount, bonus, quantity;
    };
    for (const Case c : {Case{500, 0, 500}, Case{500, 20, 20}, Case{0, 0, 0}}) {
        pack->amounts->currentAmount = c.amount;
        pack->amounts->currentBonusAmount = c.bonus;
        EXPECT_EQ(StoreHelper::GetQuantity(pack), c.quantity);
    }
    pack->amounts->currentAmount = 700;
    EXPECT_EQ(StoreHelper::GetLargestPackAmount(0), 700);
    pack->Set(StoreItemFlags::Hidden, true);
    EXPECT_EQ(StoreHelper::GetLargestPackAmount(0), 0);
    EXPECT_EQ(StoreHelper::GetQuantity(NewItem("u", StoreItemKind::Upgrade)), 0);
    EXPECT_EQ(Store::FindResourceForItem(pack).get(), nullptr);  // neither its icon nor the default
}

TEST_F(StoreCatalogue, TheUnlockFlagsLoadFromTheirSavedDigitsButNeverCharacterEleven) {
    using Game::CharacterUnlocks;
    CharacterUnlocks::LoadFlags();
    EXPECT_EQ(CharacterUnlocks::FlagsToString()->ToUtf8(), "1" + std::string(19, '0'));
    EXPECT_EQ(CharacterUnlocks::get_SavedFlagCount(), 0);
    struct Case {
        const char* saved;
        std::vector<int32_t> unlocked;
    };
    const Case cases[] = {{"1010", {0, 2}}, {"000000000001", {0}}, {"0111111111111111111111111", {}}};
    for (const Case& c : cases) {
        SaveData::SetString(sr::Str("CharacterUnlockFlags"), sr::Str(c.saved));
        CharacterUnlocks::LoadFlags();
        EXPECT_EQ(CharacterUnlocks::get_SavedFlagCount(), int32_t(std::string(c.saved).size()));
        EXPECT_TRUE(CharacterUnlocks::IsUnlocked(0));
        EXPECT_FALSE(CharacterUnlocks::IsUnlocked(11)) << c.saved;
        for (int32_t i : c.unlocked) EXPECT_TRUE(CharacterUnlocks::IsUnlocked(i)) << c.saved << " " << i;
    }
    EXPECT_TRUE(CharacterUnlocks::IsUnlocked(19));
    EXPECT_TRUE(Game::CharacterSelection::IsCharacterUnlocked(19));
    EXPECT_EQ(CharacterUnlocks::IndexOfItemId(sr::Str("character_07")), 7);
    EXPECT_EQ(CharacterUnlocks::IndexOfItemId(sr::Str("pack")), -1);
}

}  // namespace
}  // namespace gametest
