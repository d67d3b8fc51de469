// A content pack's record: the reading of its descriptor (formats, object
// names, items, rewards, enumerations, options, asset names, and the
// descriptors refused for what cannot be read), its rules (countries,
// level, status), and its rewards as the store sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Store/StoreNames.h"
#include "Platform/Host/Device.h"
#include "tests/Game/ContentPackTestSupport.h"

namespace gametest {
namespace {

using Game::PackItemSource;
using Game::PlayerRecord;

std::string Id(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : "(null)"; }

TEST(PlayerRecordDescriptor, AnotherFormatCarriesOnlyItsFormat) {
    const auto pack = ReadPack("section = Pack\n{\nFormat = 2\nId = demo\nItems = CatalogueItem_boots\n}\n");
    ASSERT_NE(pack.get(), nullptr);
    EXPECT_EQ(pack->Format, 2);
    EXPECT_EQ(pack->Id.get(), nullptr);
    EXPECT_EQ(pack->Items.get(), nullptr);
    // No section at all: the constructor's values and format 0.
    const auto empty = PlayerRecord::FromDescriptor(nullptr);
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(empty->Format, 0);
    EXPECT_EQ(Id(empty->MinGameVersion), "0.0.0");
}

TEST(PlayerRecordDescriptor, ObjectNamesSkipAMissingKeyAndTheAssetListAlwaysHasSixSlots) {
    const auto pack = ReadPack(Descriptor("Object0 = A\nObject2 = C\nObject3 = D\nSlot1 = Offer"));
    ASSERT_NE(pack.get(), nullptr);
    std::vector<std::string> names;
    for (const auto& name : *pack->ObjectNames) names.push_back(name->ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "D"}));
    ASSERT_EQ(pack->AssetNames->get_Count(), 6);
    for (int32_t slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(int32_t((*pack->AssetNames)[slot].Slot), slot);
        EXPECT_EQ(Id((*pack->AssetNames)[slot].Name), slot == 1 ? "Offer" : "(null)") << slot;
    }
}

TEST(PlayerRecordDescriptor, ItemsAndRewardStepsTakeTheirSourceAndDropStepsThatDoNotRead) {
    const auto pack = ReadPack(Descriptor(
        "Items = CatalogueItem_pack_a|ScriptedItem_PackTicketRefill\n"
        "Rewards = CatalogueItem_boots%50%3|CatalogueItem_a%101%1|CatalogueItem_b%-1%1|CatalogueItem_c%0%2|"
        "CatalogueItem_d%100%4|CatalogueItem_e%5|CatalogueItem_f%x%1"));
    ASSERT_NE(pack.get(), nullptr);
    ASSERT_EQ(pack->Items->get_Count(), 2);
    EXPECT_EQ(Id((*pack->Items)[0].Id), "pack_a");
    EXPECT_EQ((*pack->Items)[0].Source, PackItemSource::CatalogueItem);
    EXPECT_EQ(Id((*pack->Items)[1].Id), "PackTicketRefill");
    EXPECT_EQ((*pack->Items)[1].Source, PackItemSource::ScriptedItem);
    std::vector<std::string> steps;
    for (const auto& step : *pack->RewardSteps)
        steps.push_back(step->ItemId->ToUtf8() + " " + std::to_string(int(step->Source)) + " " +
                        std::to_string(step->Percent) + " " + std::to_string(step->Amount));
    EXPECT_EQ(steps, (std::vector<std::string>{"boots 0 50 3", "c 0 0 2", "d 0 100 4"}));
    // Without the keys the lists are absent.
    EXPECT_EQ(ReadPack(Descriptor(""))->RewardSteps.get(), nullptr);
    EXPECT_EQ(ReadPack(Descriptor(""))->Items.get(), nullptr);
}

TEST(PlayerRecordDescriptor, EnumerationsStatusesAndOptionWordsReadAsTheirTextsSay) {
    struct Case {
        const char* lines;
        Game::PackEntryCost cost;
        Game::PackMode mode;
        Game::PackStatus status;
        bool option1, option2;
    };
    using Game::PackEntryCost;
    using Game::PackMode;
    using Game::PackStatus;
    for (const Case& c : {
             Case{"EntryCost = Ticket\nMode = Event\nOption2 = YES", PackEntryCost::Ticket, PackMode::Event,
                  PackStatus::Open, false, true},
             // Capitals that match a name only when lower-cased are accepted; numbers are not.
             Case{"EntryCost = TICKET\nMode = 1\nOption1 = off", PackEntryCost::Ticket, PackMode::Standard,
                  PackStatus::Open, false, false},
             // An option word the game does not know keeps the default.
             Case{"EntryCost = cheap\nOption1 = maybe\nOption2 = On\nStatus = 3", PackEntryCost::Free,
                  PackMode::Standard, PackStatus::StartedOnly, true, true},
             Case{"Status = 7", PackEntryCost::Free, PackMode::Standard, PackStatus::None, false, false}}) {
        // Descriptor() gives Status 1 after the case's lines; the first of a key is read.
        const auto pack = ReadPack(Descriptor(c.lines));
        ASSERT_NE(pack.get(), nullptr) << c.lines;
        EXPECT_EQ(pack->EntryCost, c.cost) << c.lines;
        EXPECT_EQ(pack->Mode, c.mode) << c.lines;
        EXPECT_EQ(pack->Option1, c.option1) << c.lines;
        EXPECT_EQ(pack->Option2, c.option2) << c.lines;
    }
}

TEST(PlayerRecordDescriptor, TheEndTimeReadsInTheDescriptorsCultureAndAWrongOneIsTheZeroDate) {
    const auto pack = ReadPack(Descriptor("EndTime = 12/31/2026_11.59.59_PM\nMinGameVersion = 1.2\nMaxGameVersion = 3.0.1"));
    ASSERT_NE(pack.get(), nullptr);
    EXPECT_EQ(pack->EndTime, System::DateTime(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(Id(pack->MinGameVersion), "0.0.0");  // not three numbers: the default stays
    EXPECT_EQ(Id(pack->MaxGameVersion), "3.0.1");
    EXPECT_EQ(ReadPack(Descriptor("EndTime = soon"))->EndTime, System::DateTime());
}

TEST(PlayerRecordDescriptor, ADescriptorThatCannotBeReadToItsEndGivesNoRecord) {
    for (const char* lines : {"BundleVersion = 1.5", "MinLevel = five", "Items = CatalogueItem_a||CatalogueItem_b",
                              "Items = boots", "Rewards = boots%50%3", "Target = 0", "Target = -3"})
        EXPECT_EQ(ReadPack(Descriptor(lines)).get(), nullptr) << lines;
    // White space and a sign around a whole number are fine.
    EXPECT_EQ(ReadPack(Descriptor("BundleVersion = +7"))->BundleVersion, 7);
}

class PlayerRecordRulesTest : public PackTest {};

TEST_F(PlayerRecordRulesTest, CountriesLevelAndStatusDecideWhetherAPackMayBeOffered) {
    host::Device::current().setLocaleIdentifier("en_GB");
    EXPECT_TRUE(PlayerRecord::IsEligible(ReadPack(Descriptor("Countries = us,gb")).get()));
    host::Device::current().setLocaleIdentifier("fr_FR");
    EXPECT_FALSE(PlayerRecord::IsEligible(ReadPack(Descriptor("Countries = us,gb")).get()));
    EXPECT_TRUE(PlayerRecord::IsEligible(ReadPack(Descriptor("")).get()));

    // The saved progress level: unset is -1.
    const auto levelled = ReadPack(Descriptor("MinLevel = 5"));
    EXPECT_FALSE(PlayerRecord::IsEligible(levelled.get()));
    Game::SaveData::SetInt(sr::Str(Game::SaveKeys::AgeGateAgeKey), 4);
    EXPECT_FALSE(PlayerRecord::IsEligible(levelled.get()));
    Game::SaveData::SetInt(sr::Str(Game::SaveKeys::AgeGateAgeKey), 5);
    EXPECT_TRUE(PlayerRecord::IsEligible(levelled.get()));

    const auto startedOnly = ReadPack(Descriptor("Status = 3"));
    EXPECT_FALSE(PlayerRecord::IsEligible(startedOnly.get()));
    Game::ProgressKeys::SetPackState(startedOnly.get(), Game::PackProgressState::Started);
    EXPECT_TRUE(PlayerRecord::IsEligible(startedOnly.get()));
    for (const char* status : {"Status = 2", "Status = 0", "Status = 7"}) {
        const auto pack = ReadPack(Descriptor(status));
        Game::ProgressKeys::SetPackState(pack.get(), Game::PackProgressState::Started);
        EXPECT_FALSE(PlayerRecord::IsEligible(pack.get())) << status;
    }
}

TEST_F(PlayerRecordRulesTest, RewardStepsReplaceTheOfferItemAsProgressPassesThem) {
    MakeStore({NewItem("boots", Game::StoreItemKind::Flag), NewItem("zero", Game::StoreItemKind::Flag),
               NewItem("half", Game::StoreItemKind::Flag), NewItem("full", Game::StoreItemKind::Flag),
               NewItem("Big Boots", Game::StoreItemKind::Flag)});
    const auto pack = ReadPack(Descriptor(
        "Items = CatalogueItem_boots\nRewards = CatalogueItem_zero%0%1|CatalogueItem_half%50%2|CatalogueItem_full%100%3|"
        "CatalogueItem_big_boots%100%9"));
    Game::ProgressKeys::SetPackProgress(pack.get(), 5);
    EXPECT_EQ(Id(pack->TranslateId(sr::Str("boots"))), "half");
    EXPECT_EQ(Id(pack->CurrentRewardId), "half");
    EXPECT_TRUE(Game::Store::GetItemEntry(sr::Str("zero"), false)->Has(Game::StoreItemFlags::Hidden));
    EXPECT_FALSE(Game::Store::GetItemEntry(sr::Str("half"), false)->Has(Game::StoreItemFlags::Hidden));
    // Another id than the offer item's passes unchanged.
    EXPECT_EQ(Id(pack->TranslateId(sr::Str("other"))), "other");
    // Amounts match after the store's normalisation.
    EXPECT_EQ(pack->GetRewardAmount(Game::Store::GetItemEntry(sr::Str("Big Boots"), false)), 9);
    EXPECT_EQ(pack->GetRewardAmount(Game::Store::GetItemEntry(sr::Str("boots"), false)), -1);
    // Resetting marks every step's item as owned and forgets the step reached.
    pack->ResetRewards();
    EXPECT_EQ(pack->CurrentRewardId.get(), nullptr);
    EXPECT_TRUE(Game::Store::GetItemEntry(sr::Str("full"), false)->Has(Game::StoreItemFlags::Hidden));
}

}  // namespace
}  // namespace gametest
