// The menu's pages and small parts over frames: info pages pushed before
// their screen shows, the notice screen's latest request, the prize icons
// on real time, the cloud reminder and its saved state, the panel actions
// and shortcuts, and the small scene components.
#include <set>
#include <string>
#include <vector>

#include "Game/Panels/AnimatedPanel.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Online/Cloud/CloudAccountReminder.h"
#include "Game/Menus/CloudReminderScreen.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/NoticeScreen.h"
#include "Game/Menus/PrizeIconCycler.h"
#include "Game/Menus/DebugLogPanel.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuPanelActions.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/Services/CloudAccount.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest {
namespace {

using Game::MenuScreenManager;
using OrvanEngine::GameObject;

class MenuPages : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        RunSummaryStub::Install();
        Add<Game::UnscaledTime>(Make("Clock"));
        root = Make("Menus");
        auto backdrop = Make("MenuBackdrop");
        Add<Game::MenuToggleRelay>(backdrop);
        manager = Add<MenuScreenManager>(root);
        manager->toggleTarget = backdrop;
    }
    void TearDown() override {
        OrvanEngine::Time::set_timeScale(1.f);
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    // A screen under the manager, and its content: the panel's target,
    // shown and hidden with the panel, inactive as scenes keep it.
    sr::Ref<GameObject> Screen(std::string_view name) {
        auto screen = Make(std::string(name).c_str());
        screen->get_transform()->SetParent(root->get_transform(), false);
        auto content = Make("Content");
        content->get_transform()->SetParent(screen->get_transform(), false);
        content->SetActive(false);
        auto panel = Add<Game::AnimatedPanel>(screen);
        panel->panelObject = content;
        panel->extraObjects = Game::AnimatedPanel::GameObjectArray::New(1);
        (*panel->extraObjects)[0] = content;
        return content;
    }
    static sr::Ref<Game::AnimatedPanel> PanelOf(const sr::Ref<GameObject>& content) {
        return content->get_transform()->get_parent()->get_gameObject()->GetComponent<Game::AnimatedPanel>();
    }
    // A child holding a localized label (without a UI label: the key is
    // what is checked).
    sr::Ref<GameObject> Labelled(const sr::Ref<GameObject>& parent, const char* name) {
        auto child = Make(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        Add<Panelkit::UILabel>(child);
        Add<Game::LocalizedLabel>(child)->EnsureLabel();
        return child;
    }
    static std::string KeyOn(const sr::Ref<GameObject>& object) {
        const auto label = object->GetComponent<Game::LocalizedLabel>();
        return label->key.get() ? label->key->ToUtf8() : "<none>";
    }
    // Closes the front screen and waits out its hide.
    void CloseFront() {
        Frames(8);
        MenuScreenManager::CloseScreen();
        Frames(8);
    }

    sr::Ref<GameObject> root;
    sr::Ref<MenuScreenManager> manager;
};

TEST_F(MenuPages, PagesPushedBeforeTheScreenShowsAreShownLastFirst) {
    auto screen = Screen(Game::MenuNames::InfoPageScreenName);
    auto info = Add<Game::InfoPageScreen>(screen);
    info->titleObject = Labelled(screen, "Title");
    info->textObject = Labelled(screen, "Text");
    Frame();
    Game::ScreenShortcuts::ShowScreenPage(3);
    Game::ScreenShortcuts::ShowScreenPage(7);
    EXPECT_EQ(manager->QueuedCount(), 2);  // the screen is queued once per call
    Frames(2);
    EXPECT_EQ(KeyOn(info->titleObject), Game::MenuNames::InfoPageKeys[7][0]);
    EXPECT_EQ(KeyOn(info->textObject), "PageText7");
    CloseFront();
    EXPECT_EQ(KeyOn(info->titleObject), Game::MenuNames::InfoPageKeys[3][0]);
    EXPECT_EQ(KeyOn(info->textObject), "PageText3");
    EXPECT_EQ(info->PendingPages(), 1);
}

TEST_F(MenuPages, PageRowsAndAnIndexBeyondTheTable) {
    auto screen = Screen(Game::MenuNames::InfoPageScreenName);
    auto info = Add<Game::InfoPageScreen>(screen);
    Frame();
    const auto four = Game::ScreenShortcuts::GetPage(4), five = Game::ScreenShortcuts::GetPage(5);
    EXPECT_NE(four, five);
    EXPECT_EQ(four->titleKey->ToUtf8(), five->titleKey->ToUtf8());
    EXPECT_EQ(four->textKey->ToUtf8(), five->textKey->ToUtf8());
    EXPECT_EQ(Game::ScreenShortcuts::GetPage(4), four);  // one object per row
    EXPECT_THROW(Game::ScreenShortcuts::ShowScreenPage(22), sr::Error<System::IndexOutOfRangeException>);
    EXPECT_EQ(manager->QueuedCount(), 1);  // opened before the look-up
    EXPECT_EQ(info->PendingPages(), 0);
}

TEST_F(MenuPages, AScreenWithoutThePageComponentRaisesAndPushesNothing) {
    Screen(Game::MenuNames::InfoPageScreenName);
    Frame();
    EXPECT_THROW(Game::ScreenShortcuts::ShowScreenPage(1), sr::Error<System::NullReferenceException>);
    Frame();
    EXPECT_THROW(Game::ScreenShortcuts::ShowScreenPage(1), sr::Error<System::NullReferenceException>);
}

TEST_F(MenuPages, TheNoticeScreenShowsTheLatestRequestAndKeepsThemStacked) {
    auto screen = Screen(Game::MenuNames::NoticeScreenName);
    auto notice = Add<Game::NoticeScreen>(screen);
    auto message = Labelled(screen, "Message");
    message->SetActive(false);
    notice->messageObject = message;
    Frame();
    Game::NoticeScreen::ShowNotice(Game::NoticeKind::Offline);
    Game::NoticeScreen::ShowNotice(Game::NoticeKind::StoreClosed);
    Frames(2);
    EXPECT_TRUE(message->get_activeSelf());
    EXPECT_EQ(KeyOn(message), Game::MenuNames::NoticeKey0);
    EXPECT_EQ(Game::NoticeScreen::PopNotice(), Game::NoticeKind::StoreClosed);
    EXPECT_EQ(Game::NoticeScreen::PopNotice(), Game::NoticeKind::Offline);
}

TEST_F(MenuPages, TheIconCyclerNeverRepeatsStaysInTheFirstFiveAndFlipsOnRealTime) {
    // Six icons (a bundle adds two); only the first five are ever drawn.
    auto slots = Game::RewardSlots::ItemArray::New(5);
    for (int i = 0; i < 5; ++i) {
        (*slots)[i] = sr::New<Game::StoreItem>();
        (*slots)[i]->id = sr::Str("slot" + std::to_string(i));
    }
    Game::RewardSlots::items = slots;
    auto cycler = Add<Game::PrizeIconCycler>(Make("Cycler"));
    cycler->Collect();
    ASSERT_EQ(cycler->icons->get_Count(), 5);
    for (int i = 0; i < 3; ++i) cycler->icons->Add(OrvanEngine::Texture2D::Create(2, 2));
    OrvanEngine::Time::set_timeScale(0.f);
    std::set<int> seen;
    int previous = cycler->lastIndex, flips = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frame(0.1);
        if (cycler->lastIndex == previous) continue;
        ++flips;
        seen.insert(cycler->lastIndex);
        EXPECT_LT(cycler->lastIndex, 5);
        previous = cycler->lastIndex;
    }
    EXPECT_GE(flips, 25);  // one every 0.2 s of real time, while paused
    EXPECT_EQ(seen.size(), 5u);
    cycler->Stop();
    const int stopped = cycler->lastIndex;
    Frames(5);
    EXPECT_EQ(cycler->lastIndex, stopped);
}

TEST_F(MenuPages, OneIconIsShownWithoutRedrawing) {
    auto slots = Game::RewardSlots::ItemArray::New(5);
    (*slots)[0] = sr::New<Game::StoreItem>();
    Game::RewardSlots::items = slots;
    auto cycler = Add<Game::PrizeIconCycler>(Make("Cycler"));
    cycler->Collect();
    ASSERT_EQ(cycler->icons->get_Count(), 1);
    Frames(5);
    EXPECT_EQ(cycler->lastIndex, 0);
}

class MenuReminder : public MenuPages {
protected:
    void SetUp() override {
        MenuPages::SetUp();
        reminder = Add<Game::CloudAccountReminder>(Make("Reminder"));
        Frame();
    }
    void TearDown() override {
        services::CloudAccount::shared().identityToken.reset();
        MenuPages::TearDown();
    }
    static sr::Ref<Game::SaveDataSection> Saved() {
        Game::EventBus::Send<Game::Events::SaveRequested>();
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& entry : Game::SaveData::Entries()) entries->Add(entry);
        return sr::New<Game::SaveDataSection>(entries);
    }
    static void Flush(int times) {
        for (int i = 0; i < times; ++i) Game::EventBus::Send<Game::Events::StateFlushed>();
    }
    sr::Ref<Game::CloudAccountReminder> reminder;
};

TEST_F(MenuReminder, HandlersAreFoundByName) {
    const auto name = [](std::string_view text) { return std::string(text); };
    EXPECT_TRUE(MethodsFoundByName(Game::CloudAccountReminder::StaticClass(),
                                   {BusHandler(name(Game::EventName(Game::Events::SaveRequested))), BusHandler(name(Game::EventName(Game::Events::ConfigLoaded))),
                                    BusHandler(name(Game::EventName(Game::Events::StateFlushed)))}));
    EXPECT_TRUE(MethodsFoundByName(Game::CloudReminderScreen::StaticClass(),
                                   {InvokeTarget("ShowSecondPage"), InvokeTarget("ShowThirdPage")}));
    // The buttons' click handlers and the cycler's stop, bound by the scene.
    EXPECT_TRUE(MethodsFoundByName(Game::LinkedPanel::StaticClass(), {InvokeTarget("OnClick")}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuPanelActions::StaticClass(), {InvokeTarget("Close"), InvokeTarget("Toggle")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PrizeIconCycler::StaticClass(), {InvokeTarget("Stop")}));
}

TEST_F(MenuReminder, ItAsksOnlyAfterTwoChecksAndTwoFlushesAndNeverWithAnAccount) {
    Flush(2);
    EXPECT_FALSE(reminder->ShouldShow());  // the first check
    EXPECT_TRUE(reminder->ShouldShow());
    services::CloudAccount::shared().identityToken = "token";  // the device's account signs in
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(reminder->ShouldShow());
    EXPECT_EQ(reminder->checkCount, 5);
}

TEST_F(MenuReminder, AFirstAnswerWithTheSwitchOnSilencesItForGood) {
    Game::GameConfig::PrimarySections =
        Game::ConfigParser::Parse(sr::Str("section = CloudReminder\n{\nStopOnFirstAnswer = true\n}\n"));
    Game::EventBus::Send<Game::Events::ConfigLoaded>();
    ASSERT_TRUE(reminder->stopOnFirstAnswer);
    Game::CloudReminderScreen::AnswerFirst();
    Flush(3);
    reminder->ShouldShow();
    EXPECT_FALSE(reminder->ShouldShow());
    const auto root = Saved();
    EXPECT_EQ(root->GetInt(sr::Str(Game::SaveKeys::CloudReminderAskKey)), 0);
    reminder->LoadState(root);
    EXPECT_FALSE(reminder->askAgain);
    EXPECT_EQ(Game::CloudAccountReminder::GetAnswerCount(), 1);
}

TEST_F(MenuReminder, WithTheSwitchOffTheNextFlushAsksAgainAndNoKeyMeansAsk) {
    reminder->AnswerFirst();
    EXPECT_TRUE(reminder->askAgain);  // the answer stops nothing
    reminder->askAgain = false;       // as a loaded "no"
    Flush(1);
    EXPECT_TRUE(reminder->askAgain);
    reminder->askAgain = false;
    reminder->LoadState(sr::New<Game::SaveDataSection>(Game::SaveDataEntryList::New()));
    EXPECT_TRUE(reminder->askAgain);
}

TEST_F(MenuReminder, TheScreenShowsItsPagesAndTheAnsweredMarker) {
    auto screen = Screen(Game::MenuNames::CloudReminderScreenName);
    std::vector<sr::Ref<GameObject>> items;
    for (const char* name : {"First", "Shared", "SecondA", "Third", "SecondB", "Answered"}) items.push_back(Make(name));
    auto page = Add<Game::CloudReminderScreen>(screen);
    page->firstPageItem = items[0], page->sharedItem = items[1], page->secondPageItemA = items[2];
    page->thirdPageItem = items[3], page->secondPageItemB = items[4], page->answeredMarker = items[5];
    reminder->AnswerSecond();
    EXPECT_TRUE(Game::CloudReminderScreen::Open());
    const auto shown = [&] {
        std::string on;
        for (size_t i = 0; i < items.size(); ++i) on += items[i]->get_activeSelf() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(shown(), "110001");
    page->ShowSecondPage();
    EXPECT_EQ(shown(), "001011");
    page->ShowThirdPage();
    EXPECT_EQ(shown(), "010101");
}

// A home screen button's press in the frame a run was asked for, or during
// the run, opens no screen over it; back in the menu it opens its screen.
TEST_F(MenuPages, ALinkedButtonOpensItsScreenOnlyInTheMenu) {
    auto screen = Screen("Linked");
    Frame();
    auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    auto button = Make("Button");
    auto link = Add<Game::LinkedPanel>(button);
    link->panel = PanelOf(screen);
    struct Case {
        Game::GameFlowState current, requested;
        int queued;
    };
    for (const Case& c : {Case{Game::GameFlowState::Menu, Game::GameFlowState::Playing, 0},
                          Case{Game::GameFlowState::Playing, Game::GameFlowState::Playing, 0},
                          Case{Game::GameFlowState::Paused, Game::GameFlowState::Paused, 0},
                          Case{Game::GameFlowState::Menu, Game::GameFlowState::Menu, 1}}) {
        flow->currentState = c.current;
        flow->requestedState = c.requested;
        link->OnClick();
        EXPECT_EQ(manager->QueuedCount(), c.queued) << static_cast<int>(c.current) << " " << static_cast<int>(c.requested);
    }
}

TEST_F(MenuPages, PanelActionsAndShortcuts) {
    auto screen = Screen("Linked");
    Frame();
    auto actions = Add<Game::MenuPanelActions>(Make("Actions"));
    EXPECT_EQ(Game::MenuPanelActions::OpenLinkedPanel(Make("NoLink")), nullptr);
    EXPECT_EQ(manager->QueuedCount(), 0);
    auto button = Make("Button");
    Add<Game::LinkedPanel>(button)->panel = PanelOf(screen);
    EXPECT_EQ(Game::MenuPanelActions::OpenLinkedPanel(button), PanelOf(screen));
    EXPECT_EQ(manager->QueuedCount(), 1);

    actions->Toggle();
    EXPECT_FALSE(Game::HudSlotState::refreshPending);
    actions->Toggle();
    EXPECT_TRUE(Game::HudSlotState::refreshPending);

    // No such screens here: the flags still say yes, the panels are null.
    EXPECT_TRUE(Game::OfferShortcut::ShowOffer());
    EXPECT_EQ(Game::OfferScheduler::offersShown, 1);
    EXPECT_TRUE(Game::FeatureShortcut::Open());
    EXPECT_TRUE(Game::UpdateNoticeShortcut::Open());
    EXPECT_EQ(Game::SimpleScreenShortcut::Open(), nullptr);
    EXPECT_EQ(Game::CharacterPreviewShortcut::Open(3), nullptr);
    EXPECT_THROW(Game::UpdateNoticeShortcut::OpenStorePage(), sr::Error<System::NullReferenceException>);
    EXPECT_EQ(manager->QueuedCount(), 1);
}

TEST_F(MenuPages, KindFourEntriesReplaceTheDefault) {
    struct Case {
        std::vector<int> kinds;
        bool defaultShown;
    };
    for (const Case& c : {Case{{4, 1, 4}, false}, Case{{1, 2}, true}}) {
        auto host = Make("Kinds");
        host->SetActive(false);
        auto selector = Add<Game::KindSelectedObjects>(host);
        selector->defaultObject = Make("Default");
        selector->entries = Game::KindSelectedObjects::EntryList::New();
        std::vector<sr::Ref<GameObject>> objects;
        for (int kind : c.kinds) {
            auto entry = sr::New<Game::KindObjects>();
            entry->kind = kind;
            entry->objects = Game::KindObjects::ObjectList::New();
            objects.push_back(Make("Object"));
            objects.back()->SetActive(false);
            entry->objects->Add(objects.back());
            selector->entries->Add(entry);
        }
        selector->entries->Add(nullptr);  // absent entries are skipped
        host->SetActive(true);
        Frame();
        EXPECT_EQ(selector->defaultObject->get_activeSelf(), c.defaultShown);
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->get_activeSelf(), c.kinds[i] == 4) << i;
    }
}

TEST_F(MenuPages, HideAfterFrameStaysForExactlyOneFrame) {
    for (bool immediately : {false, true}) {
        auto object = Make("Hidden");
        object->SetActive(false);
        Add<Game::HideAfterFrame>(object)->hideImmediately = immediately;
        object->SetActive(true);
        Frame();  // started
        EXPECT_EQ(object->get_activeSelf(), !immediately);
        Frame();
        EXPECT_FALSE(object->get_activeSelf());
    }
}

TEST_F(MenuPages, RockingFollowsRealTimeUnlessToldOtherwise) {
    auto real = Add<Game::RockingRotation>(Make("Real"));
    auto scaled = Add<Game::RockingRotation>(Make("Scaled"));
    scaled->useRealTime = false;
    auto fixed = Add<Game::RockingRotation>(Make("Fixed"));
    fixed->speed = 0;
    Frame();
    OrvanEngine::Time::set_timeScale(0.f);
    const float realPhase = real->phase, scaledPhase = scaled->phase;
    Frames(3);
    EXPECT_GT(real->phase, realPhase);
    EXPECT_EQ(scaled->phase, scaledPhase);
    EXPECT_NEAR(fixed->get_transform()->get_localEulerAngles().z, 19.18f, 0.05f);
}

TEST_F(MenuPages, TheDebugPanelNumbersItsLines) {
    for (int i = 0; i < Game::DebugLogPanel::kMaxLines + 2; ++i)
        Game::DebugLogPanel::Log(sr::Str("line " + std::to_string(i)));
    const std::string text = Game::DebugLogPanel::Text()->ToUtf8();
    EXPECT_EQ(text.rfind("2: line 2\n", 0), 0u) << text;
    EXPECT_NE(text.find("21: line 21\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace gametest
