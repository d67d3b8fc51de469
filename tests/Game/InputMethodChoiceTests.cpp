// The input method choice: the space key picks the keyboard at once, the
// confirm button the touch variant the screen presents, and the time it
// stopped comes back however it closes.
#include <gtest/gtest.h>

#include <string>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Menus/Prompts/InputMethodChoice.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Player/InputManager.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest {
namespace {

using Game::InputMethodChoice;
using Game::TimeScaleControl;
using Game::TrackTutorial;
using OrvanEngine::GameObject;
namespace PromptNames = Game::PromptNames;

// The engine's input manager in its table slot for one test: key presses
// reach the script API.
struct ScopedKeys {
    ScopedKeys() {
        saved = GetManagerByIndex(kManagerInput);
        input = static_cast<InputManager*>(::Object::CreateByClassID(kClassInputManager));
        input->Reset();
        SetManagerByIndex(kManagerInput, input);
    }
    ~ScopedKeys() {
        SetManagerByIndex(kManagerInput, saved);
        DestroySingleObject(input);
    }
    InputManager* input = nullptr;
    ::Object* saved = nullptr;
};

class InputChoiceTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        MakeMenus();
        content = Screen(PromptNames::InputChoiceScreen);
        choice = Add<InputMethodChoice>(Make("Choice"));
        PromptEventLog::Listen({Game::EventName(Game::Events::InputChoiceOpened), Game::EventName(Game::Events::InputChoiceClosed)});
        Frame();
    }
    void TearDown() override {
        TimeScaleControl::SetFactor2(1.f);
        PromptTest::TearDown();
    }
    // Opens the choice and lets its screen finish showing.
    void OpenChoice() {
        choice->Open();
        Frames(8);
        ASSERT_TRUE(content->get_activeInHierarchy());
    }
    sr::Ref<GameObject> content;
    sr::Ref<InputMethodChoice> choice;
};

TEST_F(InputChoiceTest, TheScreensActionsAreReachedByName) {
    EXPECT_TRUE(MethodsFoundByName(InputMethodChoice::StaticClass(),
                                   {InvokeTarget("Open"), InvokeTarget("Confirm"), InvokeTarget("ChooseTouchVariant2"),
                                    InvokeTarget("ChooseTouchVariant0"), InvokeTarget("Ignore"), InvokeTarget("Refuse")}));
}

TEST_F(InputChoiceTest, SpaceWhileItIsOpenPicksTheKeyboardClosesItAndStartsTimeInThatFrame) {
    OpenChoice();
    EXPECT_EQ(TimeScaleControl::factor2, 0.f);
    ScopedKeys keys;
    keys.input->SetKeyState(InputMethodChoice::kSpaceKey, true);
    Frame();
    EXPECT_EQ(TrackTutorial::inputMethod, 1);
    EXPECT_EQ(TimeScaleControl::factor2, 1.f);
    EXPECT_EQ(PromptEventLog::Events(), (std::vector<std::string>{"InputChoiceOpened", "InputChoiceClosed"}));
    Frames(8);
    EXPECT_FALSE(content->get_activeInHierarchy());
}

TEST_F(InputChoiceTest, ConfirmGivesTheFirstTouchVariantWhenItIsPresentedElseTheSecond) {
    for (const auto& [first, method] : {std::pair{true, 0}, {false, 2}}) {
        choice->firstSelected = first;
        OpenChoice();
        TrackTutorial::inputMethod = 1;
        choice->Confirm();
        EXPECT_EQ(TrackTutorial::inputMethod, method) << first;
        Frames(8);
    }
}

TEST_F(InputChoiceTest, OnlyWithASecondOptionTheMarkersFollowTheOptionPresented) {
    choice->firstOption = sr::New<Game::InputChoiceOption>();
    choice->firstOption->marker = Make("FirstMarker");
    OpenChoice();  // no second option: the marker left as it is
    EXPECT_TRUE(choice->firstOption->marker->get_activeSelf());
    choice->Confirm();
    Frames(8);
    choice->secondOption = sr::New<Game::InputChoiceOption>();
    choice->secondOption->marker = Make("SecondMarker");
    OpenChoice();
    EXPECT_FALSE(choice->firstOption->marker->get_activeSelf());
    EXPECT_TRUE(choice->secondOption->marker->get_activeSelf());
}

TEST_F(InputChoiceTest, DisabledWhileOpenItGivesTheTimeBackAndTellsItClosed) {
    OpenChoice();
    choice->set_enabled(false);
    EXPECT_EQ(TimeScaleControl::factor2, 1.f);
    EXPECT_EQ(PromptEventLog::Count("InputChoiceClosed"), 1);
    choice->set_enabled(true);
    choice->set_enabled(false);  // closed already: nothing more
    EXPECT_EQ(PromptEventLog::Count("InputChoiceClosed"), 1);
}

}  // namespace
}  // namespace gametest
