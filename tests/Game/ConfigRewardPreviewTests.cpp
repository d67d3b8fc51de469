// The configured reward preview: the k-th found item in the k-th slot with
// the k-th configured amount times its quantity, the slots moved to their
// anchors when fewer than three show, and the saved flag choosing the
// button's screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/Offers/ConfigRewardPreview.h"
#include "Game/Store/StoreHelper.h"
#include "tests/Game/RewardTestSupport.h"

namespace {

using namespace gametest;
using Game::ConfigRewardPreview;
using OrvanEngine::Vector3;

class RewardPreviewTest : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        MakeStore({Counted("a", 1), Counted("b", 10), Counted("c", 100)});
        preview = Add<ConfigRewardPreview>(Make("Preview"));
        preview->itemImages = sr::Array<sr::Ref<Game::NamedImage>>::New(3);
        preview->amountLabels = sr::Array<sr::Ref<Panelkit::UILabel>>::New(3);
        preview->slotObjects = ConfigRewardPreview::GameObjectArray::New(3);
        preview->slotAnchors = ConfigRewardPreview::GameObjectArray::New(3);
        for (int32_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            auto slot = Make(("Slot" + n).c_str());
            slot->get_transform()->set_position(Vector3(float(i), 0, 0));
            (*preview->slotObjects)[i] = slot;
            (*preview->itemImages)[i] = Add<Game::NamedImage>(slot);
            (*preview->amountLabels)[i] = Label(slot, "Amount");
            auto anchor = Make(("Anchor" + n).c_str());
            anchor->get_transform()->set_position(Vector3(10.f + float(i), 5, 0));
            (*preview->slotAnchors)[i] = anchor;
        }
        Frame();
    }
    static Item Counted(const char* id, int32_t count) {
        Item item = NewItem(id, Game::StoreItemKind::Counted);
        item->count = count;
        return item;
    }
    std::string Amount(int32_t slot) const { return TextOf((*preview->amountLabels)[slot]); }
    float SlotX(int32_t slot) const { return (*preview->slotObjects)[slot]->get_transform()->get_position().x; }
    bool Shown(int32_t slot) const { return (*preview->slotObjects)[slot]->get_activeSelf(); }

    sr::Ref<ConfigRewardPreview> preview;
};

TEST_F(RewardPreviewTest, NothingShowsBeforeTheSaveDataLoaded) {
    UseConfig("section = RewardPreview\n{\nItem1 = a\nAmount1 = 5\n}\n");
    EXPECT_FALSE(preview->Refresh());
    EXPECT_EQ(Amount(0), "");
}

TEST_F(RewardPreviewTest, AZeroAmountOrAMissingItemMovesTheSlotsToTheirAnchors) {
    preview->LoadState(Game::SaveData::get_Root());
    // Amounts 5, 0, 2: all three filled, slot 2 hidden, slots 0 and 1 on anchors 0 and 1.
    UseConfig("section = RewardPreview\n{\nItem1 = a\nAmount1 = 5\nItem2 = b\nAmount2 = 0\nItem3 = c\nAmount3 = 2\n}\n");
    ASSERT_TRUE(preview->Refresh());
    EXPECT_EQ(Amount(0), "x" + std::to_string(5 * Game::StoreHelper::GetQuantity(Game::Store::GetItem(sr::Str("a")))));
    EXPECT_EQ(Amount(1), "x0");
    EXPECT_EQ(Amount(2), "x" + std::to_string(2 * Game::StoreHelper::GetQuantity(Game::Store::GetItem(sr::Str("c")))));
    EXPECT_EQ((*preview->itemImages)[2]->imageName->ToUtf8(), "Store/Icons/");
    EXPECT_FALSE(Shown(2));
    EXPECT_FLOAT_EQ(SlotX(0), 10.f);
    EXPECT_FLOAT_EQ(SlotX(1), 11.f);

    // Only the first id: slot 0 on anchor 2, the others hidden.
    UseConfig("section = RewardPreview\n{\nItem1 = a\nAmount1 = 3\n}\n");
    ASSERT_TRUE(preview->Refresh());
    EXPECT_FALSE(Shown(1));
    EXPECT_FLOAT_EQ(SlotX(0), 12.f);
}

TEST_F(RewardPreviewTest, AnUnknownOrEmptyIdIsSkippedAndTheAmountsDoNotShiftWithIt) {
    preview->LoadState(Game::SaveData::get_Root());
    UseConfig("section = RewardPreview\n{\nItem1 = a\nAmount1 = 1\nItem2 = missing\nAmount2 = 2\nItem3 = c\nAmount3 = 3\n}\n");
    ASSERT_TRUE(preview->Refresh());
    ASSERT_EQ(preview->items->get_Count(), 2);
    EXPECT_EQ((*preview->items)[1]->id->ToUtf8(), "c");
    EXPECT_EQ(Amount(1), "x" + std::to_string(2 * Game::StoreHelper::GetQuantity(Game::Store::GetItem(sr::Str("c")))));
    // No configured item at all: nothing to show.
    UseConfig("section = RewardPreview\n{\n}\n");
    EXPECT_FALSE(preview->Refresh());
}

TEST_F(RewardPreviewTest, TheSavedFlagChoosesTheScreenTheButtonOpens) {
    Screen(Game::RewardPreviewNames::RewardScreenFirst);
    Screen(Game::RewardPreviewNames::RewardScreenAgain);
    preview->LoadState(Game::SaveData::get_Root());
    EXPECT_FALSE(preview->savedFlag);
    EXPECT_TRUE(preview->OpenRewardScreen());
    EXPECT_EQ(manager->QueuedCount(), 1);
    Settle();
    EXPECT_EQ(manager->get_ShownPanel()->get_gameObject()->get_name()->ToUtf8(), Game::RewardPreviewNames::RewardScreenFirst);
    CloseFront();
    Game::SaveData::SetBool(sr::Str(Game::SaveKeys::RewardPreviewSeenKey), true);
    preview->LoadState(Game::SaveData::get_Root());
    EXPECT_TRUE(preview->savedFlag);
    preview->OpenRewardScreen();
    Settle();
    EXPECT_EQ(manager->get_ShownPanel()->get_gameObject()->get_name()->ToUtf8(), Game::RewardPreviewNames::RewardScreenAgain);
}

}  // namespace
