// The pre-run boost loadout: owned boosts free, bought ones charged to
// their currency's balance and given back on removal, the slots closing up
// to the left with the Loadout's selection, the top-up for a boost the
// player cannot afford, and the run's start buying and activating them.
#include <string>
#include <vector>

#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Boosts/LoadoutItemsHint.h"
#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Boosts/BoostLoadoutPanel.h"
#include "Game/AfterRun/RunFlowActions.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreOverrides.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest::boostloadout {
namespace {

using Game::BoostLoadoutPanel;
using Game::Loadout;
using OrvanEngine::GameObject;

class BoostLoadoutTest : public GameFrameTest {
protected:
    // Rows 11 and 14 owned (2 and 1 units), 12 and 15 for 300 rings
    // (currency 0), 13 for 20 of the second currency; balances 1000 and 50.
    void SetUp() override {
        GameFrameTest::SetUp();
        MakeStore({{"boost_head_start", 100, 0}, {"boost_magnet", 300, 0}, {"boost_shield", 20, 1},
                   {"boost_score", 100, 0}, {"boost_rings", 300, 0}});
        const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
        for (int32_t row = 11; row <= 15; ++row) Game::PowerupGenerator::ChangeCount(row, character, 0, true);
        Game::PowerupGenerator::ChangeCount(11, character, 2, true);
        Game::PowerupGenerator::ChangeCount(14, character, 1, true);
        Game::RunStats::ringBalance = 1000;
        Game::RunStats::secondCurrencyBalance = 50;

        const auto object = Make("Loadout");
        object->SetActive(false);
        panel = Add<BoostLoadoutPanel>(object);
        panel->slotObjects = sr::NewArray<sr::Ref<GameObject>>(3);
        for (int32_t i = 0; i < 3; ++i) (*panel->slotObjects)[i] = SlotRoot(i);
        panel->itemObjects = sr::NewArray<sr::Ref<GameObject>>(5);
        for (int32_t i = 0; i < 5; ++i) (*panel->itemObjects)[i] = ItemRoot(i);
        panel->balanceLabel0 = Add<Panelkit::UILabel>(Make("Rings"));
        panel->balanceLabel1 = Add<Panelkit::UILabel>(Make("Second"));
        object->SetActive(true);
        Frame();
    }

    struct Price {
        const char* id;
        int32_t price;
        int32_t currency;
    };
    void MakeStore(std::initializer_list<Price> prices) {
        const auto object = Make("Store");
        object->SetActive(false);
        const auto store = Add<Game::Store>(object);
        store->items = Game::Store::ItemList::New();
        int32_t row = 11;
        for (const Price& p : prices) {
            auto item = sr::New<Game::StoreItem>();
            item->id = sr::Str(p.id);
            item->upgradeRow = row++;
            item->count = 1;
            item->kind = Game::StoreItemKind::Counted;
            item->currency = static_cast<Game::StoreCurrency>(p.currency);
            item->enabled = true;
            (*item->levels->prices)[0] = (*item->levels->currentPrices)[0] = p.price;
            store->items->Add(item);
        }
        object->SetActive(true);
        Frame();
    }
    sr::Ref<GameObject> Under(const sr::Ref<GameObject>& parent, std::string_view name) {
        const auto child = Make(std::string(name).c_str());
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    sr::Ref<GameObject> SlotRoot(int32_t i) {
        const auto root = Make(("Slot" + std::to_string(i)).c_str());
        Add<Panelkit::UITexture>(Under(root, BoostLoadoutPanel::IconChild));
        Under(root, BoostLoadoutPanel::ButtonChild);
        Add<Panelkit::UILabel>(Under(Under(root, BoostLoadoutPanel::BadgeChild), "Value"));
        return root;
    }
    sr::Ref<GameObject> ItemRoot(int32_t i) {
        const auto root = Make(("Item" + std::to_string(11 + i)).c_str());
        Add<Panelkit::UILabel>(Under(root, BoostLoadoutPanel::CountChild));
        const auto price = Under(root, BoostLoadoutPanel::PriceChild);
        Add<Panelkit::UILabel>(Under(price, "Amount"));
        Add<Panelkit::UISprite>(Under(price, BoostLoadoutPanel::Currency0Child));
        Add<Panelkit::UISprite>(Under(price, BoostLoadoutPanel::Currency1Child));
        Under(root, BoostLoadoutPanel::ButtonChild);
        Add<Panelkit::UITexture>(Under(root, BoostLoadoutPanel::IconChild));
        const auto selector = Under(root, BoostLoadoutPanel::SelectorChild);
        Under(selector, BoostLoadoutPanel::SelectableChild);
        Under(selector, BoostLoadoutPanel::SelectedChild);
        Under(root, BoostLoadoutPanel::LockedChild);
        Add<Panelkit::UILabel>(Under(Under(root, BoostLoadoutPanel::BadgeChild), "Value"));
        return root;
    }

    std::vector<int32_t> Rows() const {
        std::vector<int32_t> rows;
        for (int32_t i = 0; i < 3; ++i) rows.push_back(panel->SlotAt(i)->row);
        return rows;
    }
    static std::vector<int32_t> Selected() {
        const auto slots = Loadout::GetSecondarySlots();
        return {(*slots)[0], (*slots)[1], (*slots)[2]};
    }
    static std::string Text(const sr::Ref<Panelkit::UILabel>& label) { return label->get_text()->ToUtf8(); }
    static std::string Number(int64_t value) { return Game::NumberFormatter::Format(value)->ToUtf8(); }
    std::string Count(int32_t row) const { return Text(panel->ItemFor(row)->countLabel); }
    static void Completed(int32_t result) {
        auto args = sr::NewArray<sr::Ref<System::Object>>(2);
        (*args)[0] = sr::New<Game::StoreItem>();
        (*args)[1] = sr::Box(static_cast<Game::PurchaseOutcome>(result));
        Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::StorePurchaseCompleted)), args);
    }

    sr::Ref<BoostLoadoutPanel> panel;
};

TEST_F(BoostLoadoutTest, TheButtonsAndEventsReachTheirHandlers) {
    EXPECT_TRUE(MethodsFoundByName(
        BoostLoadoutPanel::StaticClass(),
        {BusHandler("GameFlowStateChanged"), BusHandler("RunStarting"), BusHandler("GameDataReset"),
         BusHandler("StorePurchaseCompleted"), MessageReceiver("StartRun"), MessageReceiver("StartTournamentRun"),
         MessageReceiver("SelectRow11"), MessageReceiver("SelectRow12"), MessageReceiver("SelectRow13"),
         MessageReceiver("SelectRow14"), MessageReceiver("SelectRow15"), MessageReceiver("DeselectRow11"),
         MessageReceiver("DeselectRow12"), MessageReceiver("DeselectRow13"), MessageReceiver("DeselectRow14"),
         MessageReceiver("DeselectRow15"), MessageReceiver("RemoveSlot0"), MessageReceiver("RemoveSlot1"),
         MessageReceiver("RemoveSlot2"), MessageReceiver("FocusSlot0"), MessageReceiver("FocusSlot1"),
         MessageReceiver("FocusSlot2")}));
}

TEST_F(BoostLoadoutTest, AnOwnedBoostIsFreeABoughtOneIsChargedToItsCurrencyAndGivenBackOnRemoval) {
    EXPECT_EQ(Text(panel->balanceLabel0), Number(1000));
    EXPECT_EQ(Count(11), "x2");
    panel->Select(11);
    EXPECT_EQ(Text(panel->balanceLabel0), Number(1000));
    EXPECT_EQ(Text(panel->balanceLabel1), Number(50));
    EXPECT_EQ(Count(11), "x1");  // one unit held by the slot
    panel->Select(12);
    EXPECT_EQ(Text(panel->balanceLabel0), Number(700));
    panel->Select(13);
    EXPECT_EQ(Text(panel->balanceLabel1), Number(30));
    EXPECT_EQ(Rows(), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(Selected(), Rows());
    EXPECT_EQ(BoostLoadoutPanel::FreeLoadoutSlots(), 0);

    panel->Select(14);  // no free slot: nothing changes
    EXPECT_EQ(Rows(), (std::vector<int32_t>{11, 12, 13}));
    panel->Select(12);  // already slotted
    EXPECT_EQ(Text(panel->balanceLabel0), Number(700));

    panel->RemoveSlot1();
    EXPECT_EQ(Text(panel->balanceLabel0), Number(1000));
    EXPECT_EQ(Rows(), (std::vector<int32_t>{11, 13, -1}));
    EXPECT_EQ(Selected(), Rows());
    panel->RemoveSlot0();
    EXPECT_EQ(Rows(), (std::vector<int32_t>{13, -1, -1}));
    EXPECT_EQ(Selected(), Rows());
    EXPECT_EQ(Count(11), "x2");  // the full count again
    EXPECT_EQ(Text(panel->balanceLabel1), Number(30));  // the second currency still spent on 13
}

TEST_F(BoostLoadoutTest, RemovingTheFirstOfThreeMovesTheOtherTwoDown) {
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    Game::PowerupGenerator::ChangeCount(15, character, 3, true);
    for (int32_t row : {11, 14, 15}) panel->Select(row);
    panel->RemoveSlot0();
    EXPECT_EQ(Rows(), (std::vector<int32_t>{14, 15, -1}));
    EXPECT_EQ(Selected(), Rows());
    EXPECT_FALSE(BoostLoadoutPanel::IsSlotFilled(2));
    EXPECT_EQ(BoostLoadoutPanel::FreeLoadoutSlots(), 1);
}

// With 500 rings, 12 for 300, then 15 for 300 more: the top-up is asked for
// the 100 missing; its failure empties every slot, its success equips the
// boost that waited.
TEST_F(BoostLoadoutTest, ABoostThePlayerCannotAffordWaitsOnTheTopUp) {
    Game::RunStats::ringBalance = 500;
    panel->Select(11);
    panel->Select(12);
    EXPECT_FALSE(panel->get_AwaitingPurchase());
    panel->Select(15);
    EXPECT_TRUE(panel->get_AwaitingPurchase());
    EXPECT_EQ(Game::PurchaseFlow::lastShortfall, 100);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{11, 12, -1}));
    EXPECT_TRUE(panel->ItemFor(13)->lockedMark->get_activeSelf());

    Completed(0);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(Selected(), Rows());
    EXPECT_EQ(Text(panel->balanceLabel0), Number(500));
    EXPECT_FALSE(panel->ItemFor(13)->lockedMark->get_activeSelf());
    EXPECT_FALSE(BoostLoadoutPanel::IsSlotPaid(1));

    Game::RunStats::ringBalance = 200;
    panel->Select(12);
    EXPECT_TRUE(panel->get_AwaitingPurchase());
    Game::RunStats::ringBalance = 1200;  // the top-up came through
    Completed(1);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{12, -1, -1}));
    EXPECT_EQ(Text(panel->balanceLabel0), Number(900));
    Completed(0);  // nothing waits any more
    EXPECT_EQ(Rows(), (std::vector<int32_t>{12, -1, -1}));
}

// The bought boost goes through the store's purchase flow, which charges it
// and gives its unit; the run then spends it like the owned ones.
TEST_F(BoostLoadoutTest, TheRunsStartBuysThePaidBoostsOnceAndActivatesEverySlottedOne) {
    Add<Game::PurchaseFlow>(Make("Flow"));
    const auto overrides = Make("Overrides");
    overrides->SetActive(false);
    Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
    Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;
    Frame();
    for (int32_t row : {11, 13, 14}) panel->Select(row);
    EXPECT_TRUE(BoostLoadoutPanel::IsSlotPaid(1));
    Game::EventBus::Send<Game::Events::RunStarting>();
    EXPECT_FALSE(BoostLoadoutPanel::IsSlotPaid(1));
    EXPECT_TRUE(Loadout::IsEquipped(11));
    EXPECT_TRUE(Loadout::IsEquipped(13));
    EXPECT_TRUE(Loadout::IsEquipped(14));
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    EXPECT_EQ(Game::PowerupGenerator::GetCount(11, character), 1);  // one unit spent
    EXPECT_EQ(Game::PowerupGenerator::GetCount(13, character), 0);  // bought, then spent
    EXPECT_EQ(Game::PowerupGenerator::GetCount(14, character), 0);

    // Back at the menu (the pause panel's home, the post-run home) the slots
    // empty and no item stays marked as chosen: what the next loadout shows
    // chosen is what its run carries.
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Menu);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(Selected(), Rows());
}

// A run left for the menu before its boosts were put back: the loadout opened
// again marks none of them, and the boosts chosen on it are the ones its run
// takes.
TEST_F(BoostLoadoutTest, BackAtTheMenuTheLoadoutMarksNoBoostItsSlotsDoNotHold) {
    panel->Select(11);
    panel->Select(14);
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Menu);
    panel->get_gameObject()->SetActive(false);
    panel->get_gameObject()->SetActive(true);
    for (int32_t row : {11, 14}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(panel->ItemFor(row)->selectableMark->get_activeSelf());
        EXPECT_FALSE(panel->ItemFor(row)->selectedMark->get_activeSelf());
    }
    panel->Select(14);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{14, -1, -1}));
    EXPECT_EQ(Selected(), Rows());
    Game::EventBus::Send<Game::Events::RunStarting>();
    EXPECT_FALSE(Loadout::IsEquipped(11));
    EXPECT_TRUE(Loadout::IsEquipped(14));
}

// Opening the map after a run puts the boosts chosen before it back when the
// run's save emptied the slots: an owned one into its slot, a bought one
// only when it is still paid for.
TEST_F(BoostLoadoutTest, OpeningTheMapPutsTheChosenBoostsBack) {
    panel->Select(11);
    panel->Select(13);
    Game::EventBus::Send<Game::Events::GameDataReset>();
    EXPECT_EQ(Rows(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{11, 13, -1}));
    BoostLoadoutPanel::SetSlotPaid(1, false);
    Add<Game::RunFlowActions>(Make("Actions"))->ShowMap();
    EXPECT_EQ(Rows(), (std::vector<int32_t>{11, -1, -1}));
    EXPECT_EQ(Selected(), Rows());
}

// The panel's opening hands out the one-off gift of three units of every
// boost once the save data says whether it was given, and never again; the
// first choice of each boost shows its grant once; the hint above the slots
// counts the free ones once the player holds units of three boosts.
TEST_F(BoostLoadoutTest, OpeningGivesTheUpgradeGiftOnceTheSaveIsReadAndEachBoostIsShownOnce) {
    const auto grant = Add<Game::UpgradeGrant>(Make("Grant"));
    const auto hint = Add<Game::LoadoutItemsHint>(Make("Hint"));
    hint->normalObject = Make("Normal");
    hint->hintObject = Make("Count");
    panel->slotHint = hint;
    const auto reopen = [&] {
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->SetActive(true);
        Frame();
    };
    const auto counts = [] {
        std::vector<int32_t> counts;
        for (int32_t row = 11; row <= 15; ++row) counts.push_back(Game::PowerupGenerator::GetCount(row, 0));
        return counts;
    };
    const std::vector<int32_t> before = counts();

    Game::SaveData::isLoaded = false;  // the menus open before the save is read
    reopen();
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(grant->applied);

    Game::SaveData::isLoaded = true;
    reopen();
    std::vector<int32_t> given = before;
    for (int32_t& count : given) count += 3;
    EXPECT_EQ(counts(), given);
    EXPECT_TRUE(grant->applied);
    EXPECT_FALSE(hint->IsNormalShown());  // five boosts held, three slots free
    reopen();
    EXPECT_EQ(counts(), given);

    panel->Select(11);
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Menu);
    panel->Select(11);
    panel->Select(14);
    EXPECT_EQ(grant->grantedCount, 2);
    EXPECT_TRUE(Game::UpgradeGrant::IsGranted(0));
    EXPECT_TRUE(Game::UpgradeGrant::IsGranted(3));
    EXPECT_FALSE(Game::UpgradeGrant::IsGranted(1));
}

// With game setting 22 at 1 a pending automatic fill fills the slots by
// itself, one boost a frame's update at most three: the boosts not yet
// introduced first (the fill stops after such a one), then the owned, then
// the affordable; with the setting at 0 the flag waits and nothing fills.
TEST_F(BoostLoadoutTest, APendingAutomaticFillFillsTheSlotsWhenGameSetting22IsOne) {
    const auto settings = Add<Game::GameSettings>(Make("Settings"));
    settings->BuildDefaults();
    const auto grant = Add<Game::UpgradeGrant>(Make("Grant"));
    Frame();
    BoostLoadoutPanel::autoFillPending = true;
    Frame();
    EXPECT_EQ(Rows(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_TRUE(BoostLoadoutPanel::autoFillPending);

    (*settings->defaults)[22] = 1.f;
    // Every boost introduced but 15 (not owned, 300 rings, affordable).
    for (int32_t i = 0; i < 4; ++i) (*grant->granted)[i] = true;
    Frame();
    EXPECT_EQ(Rows(), (std::vector<int32_t>{15, -1, -1}));
    EXPECT_FALSE(BoostLoadoutPanel::autoFillPending);
    EXPECT_EQ(Text(panel->balanceLabel0), Number(700));

    // Then the owned ones (11 and 14), and with those gone the affordable.
    BoostLoadoutPanel::autoFillPending = true;
    Frame();
    std::vector<int32_t> rows = Rows();
    EXPECT_EQ(rows[0], 15);
    EXPECT_TRUE((rows[1] == 11 && rows[2] == 14) || (rows[1] == 14 && rows[2] == 11)) << rows[1] << " " << rows[2];
    EXPECT_FALSE(BoostLoadoutPanel::autoFillPending);

    // Nothing owned and nothing affordable: no fill, the flag cleared.
    panel->RemoveSlot0();
    panel->RemoveSlot0();
    panel->RemoveSlot0();
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    for (int32_t row = 11; row <= 15; ++row) Game::PowerupGenerator::ChangeCount(row, character, 0, true);
    Game::RunStats::ringBalance = 10;
    Game::RunStats::secondCurrencyBalance = 0;
    BoostLoadoutPanel::autoFillPending = true;
    Frame();
    EXPECT_EQ(Rows(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_FALSE(BoostLoadoutPanel::autoFillPending);

    // A new player's: nothing introduced, nothing owned, the boosts
    // affordable: one of them fills the first slot, and the fill stops
    // (the menu's state starts the count again).
    Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Menu);
    for (int32_t i = 0; i < 5; ++i) (*grant->granted)[i] = false;
    Game::RunStats::ringBalance = 1000;
    BoostLoadoutPanel::autoFillPending = true;
    Frame();
    rows = Rows();
    EXPECT_GE(rows[0], 11);
    EXPECT_EQ(rows[1], -1);
    EXPECT_EQ(rows[2], -1);
    EXPECT_FALSE(BoostLoadoutPanel::autoFillPending);
}

// Stands for what the start button sets off: counts the starts it is sent.
class StartTarget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StartTarget, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, starts) = 0;
    SR_METHOD(Trigger);
    void Trigger() { ++starts; }
};

class BoostLoadoutStartTest : TestClassesOf<StartTarget>, public BoostLoadoutTest {};

// The start button starts the run with none, some or all of the slots
// filled, while the hint above them counts the free ones (the player holds
// every boost) as when it shows its plain text.
TEST_F(BoostLoadoutStartTest, TheStartButtonStartsTheRunWithAnyNumberOfBoostsChosen) {
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    for (int32_t row = 11; row <= 15; ++row) {
        Game::PowerupGenerator::ChangeCount(row, character, 1, true);
        Game::PowerupGenerator::ChangeCount(row, character, 1, true);
    }
    const auto hint = Add<Game::LoadoutItemsHint>(Make("Hint"));
    hint->normalObject = Make("Normal");
    hint->hintObject = Make("Count");
    const auto target = Add<StartTarget>(Make("Start"));
    panel->slotHint = hint;
    panel->playTarget = target->get_gameObject();
    for (int32_t chosen = 0; chosen <= 3; ++chosen) {
        SCOPED_TRACE(chosen);
        Game::EventBus::Send<Game::Events::GameFlowStateChanged>(Game::GameFlowState::Menu);
        panel->get_gameObject()->SetActive(false);
        panel->get_gameObject()->SetActive(true);
        Frame();
        for (int32_t row = 11; row < 11 + chosen; ++row) panel->Select(row);
        EXPECT_EQ(BoostLoadoutPanel::FreeLoadoutSlots(), 3 - chosen);
        EXPECT_EQ(hint->IsNormalShown(), chosen == 3);
        const int32_t before = target->starts;
        panel->StartTournamentRun();
        EXPECT_EQ(target->starts, before + 1);
        Game::LoadoutItemsHint::dismissed = false;  // the start puts the hint away for good
    }
}


// Counts the adjustments it is asked for, and whether each came from an
// enable again.
class CountingAdjuster : public Game::LocalizedLabelAdjuster {
    SR_CLASS(CountingAdjuster, Game::LocalizedLabelAdjuster);

public:
    SR_NONSERIALIZED_FIELD(int32_t, applied) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, reenabled) = 0;

protected:
    bool Apply(bool again) override {
        ++applied;
        reenabled += again ? 1 : 0;
        return true;
    }
};

class BoostLoadoutAdjusterTest : TestClassesOf<CountingAdjuster>, public BoostLoadoutTest {};

// The description's adjuster: it takes the label's LocalizedLabel and
// adjusts once the object starts, again after each description the panel
// shows (a keyed one and a formatted one), and when its object is enabled
// again; an adjuster on an object without a LocalizedLabel fails to start
// and never adjusts.
TEST_F(BoostLoadoutAdjusterTest, TheDescriptionsAdjusterAdjustsAtStartAfterEachDescriptionAndWhenEnabledAgain) {
    const auto object = Make("Description");
    object->SetActive(false);
    panel->descriptionLabel = Add<Panelkit::UILabel>(object);
    const auto localized = Add<Game::LocalizedLabel>(object);
    const auto adjuster = Add<CountingAdjuster>(object);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(adjuster->localizedLabel.get(), localized.get());
    EXPECT_EQ(adjuster->applied, 1);
    EXPECT_EQ(adjuster->reenabled, 0);
    panel->Select(11);
    EXPECT_EQ(adjuster->applied, 2);
    panel->Select(14);  // a description formatted with its number, its key cleared
    EXPECT_EQ(localized->key.get(), nullptr);
    EXPECT_EQ(adjuster->applied, 3);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(adjuster->applied, 4);
    EXPECT_EQ(adjuster->reenabled, 1);

    const auto bare = Make("Bare");
    bare->SetActive(false);
    Add<Panelkit::UILabel>(bare);
    const auto lone = Add<CountingAdjuster>(bare);
    bare->SetActive(true);
    Frame();  // its start fails (logged by the engine) before any adjustment
    EXPECT_EQ(lone->localizedLabel.get(), nullptr);
    EXPECT_EQ(lone->applied, 0);
    bare->SetActive(false);
    bare->SetActive(true);
    EXPECT_EQ(lone->applied, 0);
}

}  // namespace
}  // namespace gametest::boostloadout
