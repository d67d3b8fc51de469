// The menus' helpers: the promotion's claim, the click router, the dimmable
// group, the toggles, the statistic switch and the frame budget.
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Panels/DimmableElement.h"
#include "Game/Panels/DimmableGroup.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FrameBudget.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Store/PromoRewards.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/SmallUiBehaviours.h"
#include "Game/Menus/ToggleGroup.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreNames.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest::screenhelpers {
namespace {

using OrvanEngine::Color;
using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

void ExpectColour(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// Counts the saves the store announces, and notes the clicks it is sent.
class SaveCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SaveCounter, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnSaveRequested);
    SR_METHOD(Trigger);
    void OnSaveRequested() { ++saves; }
    void Trigger() { ++clicks; }
    int saves = 0;
    int clicks = 0;
};

class ScreenHelpers : TestClassesOf<SaveCounter>, public GameFrameTest {};

TEST_F(ScreenHelpers, ThePromotionItemGrantedTwiceInAnyCaseWritesTheClaimOnceAndSavesOnce) {
    const sr::Ref<SaveCounter> counter = Add<SaveCounter>(Make("Saves"));
    Game::EventBus::Listen<Game::Events::SaveRequested>(counter);
    const sr::Ref<Game::PromoRewards> promo = Add<Game::PromoRewards>(Make("Promo"));
    EXPECT_EQ(Game::PromoRewards::get_Instance().get(), promo.get());
    auto grant = [](const char* id) {
        auto item = sr::New<Game::StoreItem>();
        item->id = sr::Str(id);
        Game::PurchaseFlow::lastAwarded = item;
        Game::EventBus::Send<Game::Events::ItemAwarded>();
    };
    grant("coins_small");
    EXPECT_EQ(counter->saves, 0);
    grant("PROMO_Reward");
    grant(std::string(Game::Names::PromoItemId).c_str());
    EXPECT_EQ(counter->saves, 1);
    EXPECT_EQ(Game::SaveData::get_Root()->GetInt(sr::Str(Game::SaveKeys::PromoClaimKey)), 1);
    // No link is on offer until the server's number picks one.
    bool shown = false;
    EXPECT_FALSE(Game::PromoRewards::TryGetOffer(shown));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Game::PromoRewards::HasOffer());
    EXPECT_FALSE(promo->IsActive());
    EXPECT_TRUE(
        MethodsFoundByName(Game::PromoRewards::StaticClass(), {BusHandler(std::string(Game::EventName(Game::Events::ItemAwarded)))}));
}

TEST_F(ScreenHelpers, TheClickRouterSendsToThePanelsButtonOnlyWhileItShowsAndToTheOtherOnlyWhileHidden) {
    const sr::Ref<GameObject> panel = Make("Panel");
    const sr::Ref<SaveCounter> panelButton = Add<SaveCounter>(Make("PanelButton"));
    const sr::Ref<SaveCounter> otherButton = Add<SaveCounter>(Make("OtherButton"));
    const sr::Ref<GameObject> routerObject = Make("Router");
    routerObject->SetActive(false);
    const sr::Ref<Game::PanelClickRouter> router = Add<Game::PanelClickRouter>(routerObject);
    router->Panel = panel->get_transform();
    router->PanelButton = panelButton->get_gameObject();
    router->OtherButton = otherButton->get_gameObject();
    panel->SetActive(false);
    router->ClickWhileHidden();  // not woken yet
    EXPECT_EQ(otherButton->clicks, 0);

    routerObject->SetActive(true);
    router->ClickWhileVisible();
    router->ClickWhileHidden();
    EXPECT_EQ(panelButton->clicks, 0);
    EXPECT_EQ(otherButton->clicks, 1);
    panel->SetActive(true);
    router->ClickWhileHidden();
    router->ClickWhileVisible();
    EXPECT_EQ(panelButton->clicks, 1);
    EXPECT_EQ(otherButton->clicks, 1);
}

class DimmableGroupTest : public GameFrameTest {
protected:
    // A group with one element carrying a sprite of the given colour and a
    // touch area of size (2, 3, 1).
    void Build(bool tint) {
        const sr::Ref<GameObject> root = Make("Group");
        root->SetActive(false);
        const sr::Ref<GameObject> elementObject = Make("Element");
        elementObject->get_transform()->set_parent(root->get_transform());
        sprite = Add<Panelkit::UISprite>(elementObject);
        sprite->set_color(kColour);
        box = Add<OrvanEngine::BoxCollider>(elementObject);
        box->set_size(Vector3(2, 3, 1));
        Add<Game::DimmableElement>(elementObject)->tint = tint;
        group = Add<Game::DimmableGroup>(root);
        root->SetActive(true);
    }
    void EndOfFrame() {
        Frame();
        clock.EndFrame();
    }
    static constexpr Color kColour{0.8f, 0.6f, 0.4f, 0.5f};
    sr::Ref<Panelkit::UISprite> sprite;
    sr::Ref<OrvanEngine::BoxCollider> box;
    sr::Ref<Game::DimmableGroup> group;
};

TEST_F(DimmableGroupTest, DimHalvesTheWakeUpColourAtTheEndOfTheFrameAndUndimRestoresIt) {
    Build(true);
    group->Dim();
    ExpectColour(sprite->get_color(), kColour, "before the end of the frame");
    EndOfFrame();
    ExpectColour(sprite->get_color(), Color(0.4f, 0.3f, 0.2f, 1.f), "dimmed");
    EXPECT_EQ(box->get_size(), Vector3(0, 0, 0));
    group->Dim();
    EndOfFrame();
    ExpectColour(sprite->get_color(), Color(0.4f, 0.3f, 0.2f, 1.f), "dimmed twice");
    group->Undim();
    EndOfFrame();
    ExpectColour(sprite->get_color(), kColour, "undimmed");
    EXPECT_EQ(box->get_size(), Vector3(2, 3, 1));
    // Both asked in one frame: applied in the order asked.
    group->Dim();
    group->Undim();
    EndOfFrame();
    ExpectColour(sprite->get_color(), kColour, "dim then undim");
}

TEST_F(DimmableGroupTest, WithoutTintOnlyTheTouchAreaChanges) {
    Build(false);
    group->Dim();
    EndOfFrame();
    ExpectColour(sprite->get_color(), kColour, "untinted");
    EXPECT_EQ(box->get_size(), Vector3(0, 0, 0));
    group->Undim();
    EndOfFrame();
    EXPECT_EQ(box->get_size(), Vector3(2, 3, 1));
}

class ToggleGroupTest : public GameFrameTest {
protected:
    // Items a, b and c, each with its "Content" child.
    void Build(bool allowMany) {
        const sr::Ref<GameObject> root = Make("Toggles");
        root->SetActive(false);
        for (const char* value : {"a", "b", "c"}) {
            const sr::Ref<GameObject> item = Make(value);
            item->get_transform()->set_parent(root->get_transform());
            Make("Content")->get_transform()->set_parent(item->get_transform());
            Add<Game::ChildToggle>(item)->value = sr::Str(value);
        }
        group = Add<Game::ToggleGroup>(root);
        group->allowMany = allowMany;
        root->SetActive(true);
    }
    void Click(int index) {
        (*group->items)[index]->get_gameObject()->SendMessage(sr::Str(Game::Names::TriggerMessage));
    }
    bool Shown(int index) { return (*group->items)[index]->IsShown(); }
    std::string Selection() { return group->GetSelection()->ToUtf8(); }
    sr::Ref<Game::ToggleGroup> group;
};

TEST_F(ToggleGroupTest, ASingleSelectGroupShowsOnlyTheLastClickedAndAClickOnItAgainHidesIt) {
    Build(false);
    EXPECT_EQ(Selection(), "None");
    Click(0);
    Click(1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Selection(), "b");
    Click(1);
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(Selection(), "None");
    // Shown by other means, only the first shown one is the selection.
    (*group->items)[0]->Show();
    (*group->items)[2]->Show();
    EXPECT_EQ(Selection(), "a");
}

TEST_F(ToggleGroupTest, AMultiSelectGroupJoinsTheShownValuesWithoutATrailingSeparator) {
    Build(true);
    Click(0);
    Click(2);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(Selection(), "a|c");
}

TEST_F(ScreenHelpers, TheStatisticSwitchTurnsOnWithinAFrameOfTheFlagAndAShortTableIsClear) {
    const sr::Ref<GameObject> off = Make("Off");
    const sr::Ref<GameObject> on = Make("On");
    const sr::Ref<GameObject> holder = Make("Switch");
    holder->SetActive(false);
    const sr::Ref<Game::StatSwitch> stat = Add<Game::StatSwitch>(holder);
    stat->offLook = off;
    stat->onLook = on;
    holder->SetActive(true);
    Frame();
    EXPECT_TRUE(off->get_activeSelf());
    EXPECT_FALSE(on->get_activeSelf());
    Game::PlayerStats::SetStat(Game::Stats::FirstTimeFlag, 1);
    Frame();
    EXPECT_FALSE(off->get_activeSelf());
    EXPECT_TRUE(on->get_activeSelf());

    Game::PlayerStats::get_Data().ints = sr::Array<int32_t>::New(Game::Stats::FirstTimeFlag);
    EXPECT_FALSE(Game::StatSwitch::IsFlagSet());
}

TEST_F(ScreenHelpers, TheFrameBudgetIsExceededInARunOnceThreeQuartersOfTheLongestFrameHavePassed) {
    const sr::Ref<GameObject> flowObject = Make("Flow");
    flowObject->SetActive(false);  // answers the state, without its own steps
    const sr::Ref<Game::GameFlowManager> flow = Add<Game::GameFlowManager>(flowObject);
    Game::GameFlowManager::Instance = flow;
    const float longest = OrvanEngine::Time::get_maximumDeltaTime();
    ASSERT_NEAR(longest, 0.3333f, 1e-3f);
    const float now = OrvanEngine::Time::get_realtimeSinceStartup();
    for (Game::GameFlowState state : {Game::GameFlowState::Playing, Game::GameFlowState::Menu}) {
        flow->currentState = state;
        Game::FrameBudget::set_LastFrameEnd(now - 0.24f);
        EXPECT_FALSE(Game::FrameBudget::IsExceeded());
        Game::FrameBudget::set_LastFrameEnd(now - 0.26f);
        EXPECT_EQ(Game::FrameBudget::IsExceeded(), state == Game::GameFlowState::Playing);
    }
    // The component notes the end of each frame.
    Add<Game::FrameBudget>(Make("Budget"));
    Frame();
    Frame();
    clock.EndFrame();
    EXPECT_NEAR(Game::FrameBudget::ElapsedThisFrame(), 0.f, 0.05f);
}

}  // namespace
}  // namespace gametest::screenhelpers
