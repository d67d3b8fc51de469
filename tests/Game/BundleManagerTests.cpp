// The pack manager's rules: the pack made current, the packs offered now,
// the unloading of a pack, the first-seen date, and the scripted items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::BundleManager;
using Game::PlayerRecord;

int& EligibleEvents() {
    static int count = 0;
    return count;
}

class EligibleListener : public System::Object {
    SR_CLASS(EligibleListener, System::Object);
    SR_METHOD(OnEligiblePacksChanged);
    void OnEligiblePacksChanged() { ++EligibleEvents(); }
};

class BundleManagerTest : TestClassesOf<EligibleListener>, public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        EligibleEvents() = 0;
        Game::EventBus::Listen<Game::Events::EligiblePacksChanged>(sr::New<EligibleListener>());
        MakeStore({NewItem("boots", Game::StoreItemKind::Flag)});
        MakeManager();
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        PackTest::TearDown();
    }
    // An offered pack with its content in, ending at the hour given.
    Pack Offered(const char* id, int hour) {
        Pack pack = ReadyPack(std::string("Id = ") + id + "\nKey = " + id + "\nItems = CatalogueItem_boots");
        pack->EndTime = System::DateTime(2026, 1, 2, hour, 0, 0);
        return pack;
    }
    static std::string Ids(const sr::Ref<BundleManager::PackList>& packs) {
        std::string ids;
        for (const auto& pack : *packs) ids += pack->Id->ToUtf8() + " ";
        return ids;
    }
};

TEST_F(BundleManagerTest, TheCurrentPackIsTheRequestedOneElseTheOneEndingSoonest) {
    const Pack a = Offered("a", 10), b = Offered("b", 9), c = Offered("c", 9);
    for (const Pack& pack : {a, b, c}) manager->EligiblePacks->Add(pack);
    EXPECT_EQ(manager->SelectCurrent().get(), c.get());  // of equal ends the later
    manager->RequestedKey = sr::Str("nothing");
    EXPECT_EQ(manager->SelectCurrent().get(), c.get());
    manager->RequestedKey = sr::Str("a");
    EXPECT_EQ(manager->SelectCurrent().get(), a.get());
    // A first pack without an end gives way to the first later one with one.
    manager->RequestedKey = nullptr;
    manager->EligiblePacks->Clear();
    const Pack open = Offered("open", 0);
    open->EndTime = System::DateTime::MinValue();
    for (const Pack& pack : {open, a}) manager->EligiblePacks->Add(pack);
    EXPECT_EQ(manager->SelectCurrent().get(), a.get());
    manager->EligiblePacks->Clear();
    EXPECT_EQ(manager->SelectCurrent().get(), nullptr);
}

TEST_F(BundleManagerTest, PacksAreOfferedAfterTwoRunsAndANewOneOnlyWithTimeEnoughToJoin) {
    const Pack fresh = Offered("fresh", 0), started = Offered("started", 0);
    // 59 minutes left, 60 needed to join.
    for (const Pack& pack : {fresh, started}) {
        pack->EndTime = Game::GameClock::GetStoredTime().AddMinutes(59);
        pack->MinMinutesLeft = 60;
        manager->Bundles->Add(pack);
    }
    Game::ProgressKeys::SetPackState(started.get(), Game::PackProgressState::Started);
    Game::PlayerStats::SetStat(0, 1);
    manager->RefreshEligible();
    EXPECT_EQ(manager->EligiblePacks->get_Count(), 0);
    EXPECT_EQ(EligibleEvents(), 0);
    Game::PlayerStats::SetStat(0, 2);
    manager->RefreshEligible();
    EXPECT_EQ(Ids(manager->EligiblePacks), "started ");
    EXPECT_EQ(EligibleEvents(), 1);
    fresh->MinMinutesLeft = 59;
    manager->RefreshEligible();
    EXPECT_EQ(Ids(manager->EligiblePacks), "fresh started ");
    EXPECT_EQ(EligibleEvents(), 2);
    // The same set in another order is no change.
    manager->Bundles->Reverse();
    manager->RefreshEligible();
    EXPECT_EQ(Ids(manager->EligiblePacks), "started fresh ");
    EXPECT_EQ(EligibleEvents(), 2);
    // Wrong tags, a game version out of bounds or no offer item keep a pack out.
    for (const char* lines : {"Tags = android", "MinGameVersion = 9.0.0", "MaxGameVersion = 1.0.0", "Items = CatalogueItem_x"}) {
        const Pack pack = ReadyPack(std::string("Id = x\n") + lines);
        pack->EndTime = System::DateTime(2027, 1, 1);
        manager->Bundles->Clear();
        manager->Bundles->Add(pack);
        manager->RefreshEligible();
        EXPECT_EQ(manager->EligiblePacks->get_Count(), 0) << lines;
    }
}

TEST_F(BundleManagerTest, UnloadingTheCurrentPackForgetsItsProgressAndItsRequest) {
    const Pack pack = Offered("a", 10);
    manager->Bundles->Add(pack);
    manager->EligiblePacks->Add(pack);
    manager->Current = pack;
    manager->RequestedKey = sr::Str("a");
    Game::ProgressKeys::SetActivePack(pack);
    manager->UnloadPack(pack);
    EXPECT_EQ(manager->Current.get(), nullptr);
    EXPECT_FALSE(Game::ProgressKeys::HasActivePack);
    EXPECT_EQ(manager->RequestedKey.get(), nullptr);
    EXPECT_FALSE(pack->BundleLoaded);
    EXPECT_EQ(manager->Bundles->get_Count() + manager->EligiblePacks->get_Count(), 0);
    manager->UnloadPack(pack);  // in no list: nothing
    manager->UnloadPack(nullptr);
}

TEST_F(BundleManagerTest, TheFirstSeenDateIsRewrittenOnlyWhenMoreThanAYearOld) {
    manager->Current = Offered("a", 10);
    const auto key = BundleManager::GetFirstSeenKey();
    EXPECT_EQ(key->ToUtf8(), "PackFirstSeen_a");
    const int year = System::DateTime::get_Now().get_Year();
    for (int back : {1, 2}) {
        Game::SaveData::SetString(key, sr::Str(std::to_string(year - back) + "-03-01 10:00:00"));
        BundleManager::RecordFirstSeen();
        EXPECT_EQ(manager->Current->FirstSeen.get_Year(), back == 1 ? year - 1 : 2026) << back;
    }
}

TEST_F(BundleManagerTest, ScriptedItemsAreOnlyTheHandlersTheGameRegistered) {
    BundleManager::RegisterScriptedItem("Boots", [] { return Game::Store::GetItemEntry(sr::Str("boots"), false); });
    EXPECT_EQ(manager->QueryItemByMessage(sr::Str("Boots"))->id->ToUtf8(), "boots");
    EXPECT_EQ(manager->QueryItemByMessage(sr::Str("Destroy")).get(), nullptr);
    EXPECT_EQ(manager->QueryItemByMessage(nullptr).get(), nullptr);
    const Pack pack = ReadyPack("Items = ScriptedItem_Boots");
    EXPECT_EQ(PlayerRecord::GetListItem(pack.get(), true)->id->ToUtf8(), "boots");
}

TEST_F(BundleManagerTest, ItsHandlersAndTheStaticQueriesWithoutACurrentPack) {
    EXPECT_TRUE(MethodsFoundByName(BundleManager::StaticClass(),
                                   {BusHandler("HudPanelShown"), BusHandler("HudReady"), BusHandler("TransitionPageBegun"),
                                    BusHandler("TransitionLeaving"), BusHandler("RunEnded"), BusHandler("ItemAwarded"),
                                    BusHandler("StorePurchaseCompleted")}));
    EXPECT_FALSE(BundleManager::get_HasReadyPack());
    EXPECT_EQ(BundleManager::get_CurrentPackId().get(), nullptr);
    EXPECT_FALSE(BundleManager::get_CanEnterCurrentPack());
    EXPECT_EQ(BundleManager::GetCurrentPackAsset(1).get(), nullptr);
    EXPECT_EQ(BundleManager::ResolveItemId(sr::Str("Big Boots"))->ToUtf8(), "big_boots");
    // A ticket pack is entered only while a ticket is asked for.
    manager->Current = ReadyPack("EntryCost = Ticket");
    EXPECT_FALSE(BundleManager::get_CanEnterCurrentPack());
    tickets->SetPending();
    EXPECT_TRUE(BundleManager::get_CanEnterCurrentPack());
}

// The store's lookups go through the current pack's id mapping: the pack's
// own item stands for the reward step its progress has reached, other ids
// pass as they are (normalised), and a lookup without the variants keeps
// the id asked for. Without a ready pack, the last pack ended maps.
TEST_F(BundleManagerTest, StoreLookupsOfAPacksOwnItemFindTheRewardItsProgressReached) {
    MakeStore({NewItem("boots", Game::StoreItemKind::Flag), NewItem("zero", Game::StoreItemKind::Flag),
               NewItem("half", Game::StoreItemKind::Flag), NewItem("hat", Game::StoreItemKind::Flag)});
    const Pack pack = ReadyPack("Items = CatalogueItem_boots\nRewards = CatalogueItem_zero%0%1|CatalogueItem_half%50%2");
    manager->Current = pack;
    struct Case {
        int progress;
        const char* asked;
        const char* variant;  // Store::GetVariantId
        const char* found;    // Store::GetItem
    };
    for (const Case& c : {Case{0, "boots", "zero", "zero"}, Case{5, "Boots", "half", "half"}, Case{5, "hat", "hat", "hat"},
                          Case{5, "Big Hat", "big_hat", nullptr}}) {
        Game::ProgressKeys::SetPackProgress(pack.get(), c.progress);
        EXPECT_EQ(Game::Store::GetVariantId(sr::Str(c.asked))->ToUtf8(), c.variant) << c.asked << " " << c.progress;
        const auto item = Game::Store::GetItem(sr::Str(c.asked));
        EXPECT_EQ(item.get() != nullptr ? item->id->ToUtf8() : "none", c.found != nullptr ? c.found : "none") << c.asked;
    }
    EXPECT_EQ(Game::Store::GetItemEntry(sr::Str("boots"), false)->id->ToUtf8(), "boots");
    manager->Current = nullptr;
    Game::ProgressKeys::LastEndedPack = pack;
    EXPECT_EQ(Game::Store::GetVariantId(sr::Str("boots"))->ToUtf8(), "half");
    Game::ProgressKeys::LastEndedPack = nullptr;
    EXPECT_EQ(Game::Store::GetVariantId(sr::Str("boots"))->ToUtf8(), "boots");
}

}  // namespace
}  // namespace gametest
