// The small menu components: an object shown on its first showing only,
// parts of a screen shown by one of four conditions, and the five bonus
// rewards' quantities.
#include <string>

#include "Game/Save/SaveData.h"
#include "Game/Daily/DailyRewardTable.h"
#include "Game/Daily/DailyServices.h"
#include "Game/Store/MenuComponents.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/DailyTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using Game::ConditionalVisibility;
using Game::ShowOnceObject;

class MenuComponentsTest : public DailyTest {
protected:
    sr::Ref<ShowOnceObject> ShowOnce(const char* id) {
        const auto object = Make("Hint");
        object->SetActive(false);
        const auto once = Add<ShowOnceObject>(object);
        once->showOnceId = sr::Str(id);
        object->SetActive(true);
        Frame();  // Start
        return once;
    }
};

TEST_F(MenuComponentsTest, AShowOnceObjectStaysOnItsFirstShowingAndGoesOnEveryLaterOne) {
    const auto first = ShowOnce("swipe");
    Frame();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(SavedText("ShowOnce_swipe_Seen"), "True");
    first->OnCloseRequested(nullptr);  // not dismissed: it stays
    Frame();
    EXPECT_NE(first, nullptr);
    const auto again = ShowOnce("swipe");  // after the key was saved
    Frame();
    EXPECT_EQ(again, nullptr);
    const auto other = ShowOnce("jump");
    other->Dismiss();
    Frame();
    EXPECT_EQ(other, nullptr);
    EXPECT_TRUE(MethodsFoundByName(ShowOnceObject::StaticClass(),
                                   {MessageReceiver("Dismiss"), MessageReceiver("OnCloseRequested")}));
}

TEST_F(MenuComponentsTest, TheFourConditionsShowOrHideEveryWidgetBelow) {
    ClockAt(At(1, 12), true);
    const auto challenges = MakeChallenges();
    const auto flags = Add<Game::MenuProgressFlags>(Make("MenuFlags"));
    const struct {
        int32_t mode;
        bool flagA, flagB, allDone;
        bool visible;
    } cases[] = {
        {0, true, true, false, false},  {1, false, false, false, true}, {1, false, false, true, false},
        {2, true, false, true, true},   {2, false, true, false, false}, {3, true, false, true, true},
        {3, true, true, true, false},   {3, false, true, false, true},  {3, false, false, true, false},
        {4, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.flagA ? " A" : "") + (c.flagB ? " B" : "") + (c.allDone ? " done" : ""));
        flags->flagA = c.flagA;
        flags->flagB = c.flagB;
        challenges->allComplete = c.allDone;
        const auto root = Make("Part");
        root->SetActive(false);
        const auto label = Add<Panelkit::UILabel>(Make("Label"));
        label->get_transform()->set_parent(root->get_transform());
        label->get_gameObject()->SetActive(!c.visible);
        Add<ConditionalVisibility>(root)->mode = c.mode;
        root->SetActive(true);
        EXPECT_EQ(label->get_gameObject()->get_activeSelf(), c.visible);
    }
}

TEST_F(MenuComponentsTest, TheBonusRewardsShowTheirQuantitiesFromTwoOn) {
    Item coins = NewItem("coins");
    coins->amounts->amount = 1;
    MakeStore({coins});
    const auto tableObject = Make("Rewards");
    tableObject->SetActive(false);
    const auto table = Add<Game::DailyRewardTable>(tableObject);
    for (int32_t i = 0; i < 5; ++i) {
        (*table->bonusRewardIds)[i] = sr::Str("coins");
        (*table->bonusRewardQuantities)[i] = i + 1;
        (*table->bonusWeights)[i] = 1.f;
    }
    table->bonusCharacters = Game::DailyRewardTable::CharacterArray::New(0);
    tableObject->SetActive(true);
    const auto panelObject = Make("BonusRewards");
    panelObject->SetActive(false);
    const auto panel = Add<Game::DailyChallengeRewardsPanel>(panelObject);
    panel->rewardIcons = sr::Array<sr::Ref<Panelkit::UITexture>>::New(5);
    panel->quantityLabels = sr::Array<sr::Ref<Panelkit::UILabel>>::New(5);
    for (int32_t i = 0; i < 5; ++i) {
        (*panel->rewardIcons)[i] = Add<Panelkit::UITexture>(Make("Icon"));
        (*panel->quantityLabels)[i] = Add<Panelkit::UILabel>(Make("Quantity"));
        (*panel->quantityLabels)[i]->set_text(sr::Str("?"));
    }
    panelObject->SetActive(true);
    Frames(3);
    const char* shown[] = {"", "2", "3", "4", "5"};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ((*panel->quantityLabels)[i]->get_text()->ToUtf8(), shown[i]) << i;
}

}  // namespace
}  // namespace gametest
