// The age gate's screen: the form by game setting 33, the confirm button
// that waits for a valid input, the answers handed to the gate, and the
// boot's hold, raised only once the screen opens and lifted as it hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Online/AgeGate/AgeGateScreen.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AnalyticsTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest {
namespace {

using Game::AgeGateScreen;
using OrvanEngine::GameObject;
namespace PromptNames = Game::PromptNames;

class AgeGateScreenTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        MakeMenus();
        Add<Game::FeatureRestrictions>(Make("Restrictions"));
        gate = Add<Game::AgeGate>(Make("Gate"));
        PromptEventLog::Listen({Game::EventName(Game::Events::AgeGateClosed)});
        content = Screen(PromptNames::AgeGateScreenName);
        screen = Add<AgeGateScreen>(content);
        screen->yesNoPanel = sr::New<Game::YesNoPanel>();
        screen->yesNoPanel->root = Child("YesNo");
        screen->birthDatePanel = sr::New<Game::BirthDatePanel>();
        screen->birthDatePanel->root = Child("BirthDate");
        screen->ageNumberPanel = sr::New<Game::AgeNumberPanel>();
        screen->ageNumberPanel->root = Child("AgeNumber");
        screen->ageListPanel = sr::New<Game::AgeListPanel>();
        screen->ageListPanel->root = Child("AgeList");
        // The list form's confirm button: a collider with a widget under it.
        auto confirm = Child("Confirm");
        screen->ageListPanel->confirmButton = Add<OrvanEngine::BoxCollider>(confirm);
        auto art = Make("Art");
        art->get_transform()->SetParent(confirm->get_transform(), false);
        widget = Add<Panelkit::UISprite>(art);
        list = Add<Game::ChoiceList>(Child("List"));
        screen->ageListPanel->ageList = list;
        Frame();
    }
    sr::Ref<GameObject> Child(const char* name) {
        auto child = Make(name);
        child->get_transform()->SetParent(content->get_transform(), false);
        return child;
    }
    // The screen asked for with setting 33 (none: the settings not loaded)
    // and shown.
    void ShowForm(const char* setting) {
        if (setting) {
            Settings(std::string("setting33=") + setting + "\n");
        } else {
            Game::GameSettings::set_StaticFlag(false);
        }
        AgeGateScreen::Show();
        Frames(8);
    }
    sr::Ref<Game::AgeGate> gate;
    sr::Ref<GameObject> content;
    sr::Ref<AgeGateScreen> screen;
    sr::Ref<Panelkit::UISprite> widget;
    sr::Ref<Game::ChoiceList> list;
};

TEST_F(AgeGateScreenTest, TheScreensHidingIsHeardByName) {
    EXPECT_TRUE(MethodsFoundByName(AgeGateScreen::StaticClass(),
                                   {InvokeTarget("OnScreenShow"), InvokeTarget("OnScreenHide")}));
}

TEST_F(AgeGateScreenTest, ASettingBeyondTheFormsOrNoneGivesTheBirthDateAndANegativeOneShowsNoForm) {
    struct Case {
        const char* setting;
        int32_t kind;
        const char* shown;  // null: no form shown
    };
    for (const Case& c : {Case{"2", 2, "YesNo"}, Case{"4", 0, "BirthDate"}, Case{nullptr, 0, "BirthDate"},
                          Case{"-1", -1, nullptr}}) {
        for (const auto& form : {screen->yesNoPanel->root, screen->birthDatePanel->root, screen->ageNumberPanel->root,
                                 screen->ageListPanel->root})
            form->SetActive(false);
        ShowForm(c.setting);
        EXPECT_EQ(AgeGateScreen::gateKind, c.kind) << (c.setting ? c.setting : "none");
        std::string shown;
        for (const auto& form : {screen->yesNoPanel->root, screen->birthDatePanel->root, screen->ageNumberPanel->root,
                                 screen->ageListPanel->root})
            if (form->get_activeSelf()) shown += form->get_name()->ToUtf8();
        EXPECT_EQ(shown, c.shown ? c.shown : "") << (c.setting ? c.setting : "none");
        screen->OnYes();  // every answer closes the screen
        Frames(8);
        EXPECT_FALSE(AgeGateScreen::get_IsShowing());
    }
}

TEST_F(AgeGateScreenTest, TheConfirmButtonWaitsDimmedForAValidInputThenFadesInAndGoesOutAtOnce) {
    ShowForm("3");
    const auto collider = screen->ageListPanel->confirmButton;
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_NEAR(widget->get_alpha(), 0.2f, 1e-5f);
    list->selectedIndex = 0;  // the list's first entry never counts
    Frames(3);
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_NEAR(widget->get_alpha(), 0.2f, 1e-5f);
    screen->OnConfirmListAge();  // an invalid input: nothing
    Frame();
    EXPECT_TRUE(AgeGateScreen::get_IsShowing());
    list->selectedIndex = 14;
    Frame();
    EXPECT_TRUE(collider->get_enabled());
    EXPECT_NEAR(widget->get_alpha(), 0.7f, 1e-5f);  // 5 a second, 0.1 s a frame
    Frame();
    EXPECT_NEAR(widget->get_alpha(), 1.f, 1e-5f);
    list->selectedIndex = INT32_MIN;
    Frame();
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_NEAR(widget->get_alpha(), 0.5f, 1e-5f);
}

TEST_F(AgeGateScreenTest, AListAnswerIsTheIndexAsAgeAndClosesTheScreen) {
    Game::SaveData::isLoaded = true;
    ShowForm("3");
    list->selectedIndex = 15;
    screen->OnConfirmListAge();
    EXPECT_EQ(Game::AgeGate::get_SavedAge(), 15);
    EXPECT_TRUE(Game::AgeGate::get_WasPassed());
    Frames(8);
    EXPECT_FALSE(content->get_activeInHierarchy());
}

TEST_F(AgeGateScreenTest, AnAnswerWhileTheScreenStillComesInClosesItOnceItHasCome) {
    Settings("setting33=2\n");
    AgeGateScreen::Show();
    Frame();
    screen->OnYes();
    EXPECT_TRUE(AgeGateScreen::get_IsShowing());
    Frames(10);
    EXPECT_FALSE(AgeGateScreen::get_IsShowing());
    // Its content stays drawn through the hide, then goes.
    EXPECT_TRUE(FramesUntil([&] { return !content->get_activeInHierarchy(); }, 6));
}

TEST_F(AgeGateScreenTest, TheBootHoldsOnlyOnceTheScreenOpenedAndTheHideLiftsItWithAgeGateClosed) {
    // Without the menus nothing is asked, and nothing holds.
    Game::MenuScreenManager::instance = nullptr;
    AgeGateScreen::Show();
    EXPECT_FALSE(AgeGateScreen::get_IsShowing());
    Game::MenuScreenManager::instance = manager;
    ShowForm("2");
    ASSERT_TRUE(AgeGateScreen::get_IsShowing());
    AgeGateScreen::Show();  // asked again while it shows: nothing
    EXPECT_EQ(manager->QueuedCount(), 1);
    screen->OnNo();
    Frame();
    EXPECT_FALSE(AgeGateScreen::get_IsShowing());
    EXPECT_EQ(PromptEventLog::Count("AgeGateClosed"), 1);
    EXPECT_EQ(Game::FeatureRestrictions::instance->restrictionsEnabled, gate->GateEnabled);
}

// Each form the screen opens with is reported as a screen visit of its
// own name (the yes/no form has none), the visits counted on in the save
// data.
TEST_F(AgeGateScreenTest, EachFormButTheYesNoOneIsReportedAsAVisitWhenItOpens) {
    Game::SaveData::isLoaded = true;
    TakeLines(Game::NativeAnalytics::logged);
    for (const char* kind : {"0", "1", "2", "3"}) {
        ShowForm(kind);
        AgeGateScreen::MarkClosed();
    }
    std::vector<std::string> visits;
    for (const std::string& line : TakeLines(Game::NativeAnalytics::logged))
        if (line.rfind("ScreenVisit(", 0) == 0) visits.push_back(line);
    EXPECT_EQ(visits, (std::vector<std::string>{"ScreenVisit(screenName=AgeGateDate,stat77Div10=0,screenCount=1)",
                                                "ScreenVisit(screenName=AgeGateNumber,stat77Div10=0,screenCount=2)",
                                                "ScreenVisit(screenName=AgeGateList,stat77Div10=0,screenCount=3)"}));
}

}  // namespace
}  // namespace gametest
