// The character screen's panels for the character shown (owned, priced in
// either currency, suspended), the selection's award and special test; the
// video recording controller's pause, stop and saved choice; and the
// conditional objects.
#include <string>
#include <vector>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Progress/SessionState.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Characters/CharacterScreen.h"
#include "Game/Framework/ConditionalObject.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/Recording/VideoRecordingController.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreOverrides.h"
#include "Game/Store/StoreServices.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/Services/RecordingService.h"
#include "tests/Game/CarouselTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RewardTestSupport.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {
namespace {

using Game::CharacterScreen;
using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

class CharacterScreenTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Item three = NewItem("character_03", Game::StoreItemKind::Character, 30, Game::StoreCurrency::Premium);
        three->character = 3;
        Item four = NewItem("character_04", Game::StoreItemKind::Character, 500, Game::StoreCurrency::Standard);
        four->character = 4;
        Item hidden = NewItem("character_05", Game::StoreItemKind::Character, 50, Game::StoreCurrency::Premium);
        hidden->character = 5;
        hidden->flags = Game::StoreItemFlags::Hidden;
        MakeStore({three, four, hidden, NewItem("coins")});
        Add<Game::PurchaseFlow>(Make("Purchases"));
        Game::CharacterSelection::unlocked = sr::Array<bool>::New(20);
        (*Game::CharacterSelection::unlocked)[0] = true;
        const auto overrides = Make("Overrides");
        overrides->SetActive(false);
        Game::StoreOverrides::instance = Add<Game::StoreOverrides>(overrides);
        Game::StoreOverrides::instance->state = Game::StoreOverridesState::Applied;

        const auto object = Make("CharacterScreen");
        object->SetActive(false);
        screen = Add<CharacterScreen>(object);
        screen->baseObjects = Group("Base");
        screen->ownedObjects = Group("Owned");
        screen->readyObjects = Group("Ready");
        screen->priceObjects = Group("Price");
        screen->suspendedObjects = Group("Suspended");
        screen->hiddenObjects = Group("Hidden");
        screen->stateSprites = sr::Array<sr::Ref<Panelkit::UISprite>>::New(1);
        (*screen->stateSprites)[0] = Add<Panelkit::UISprite>(Make("State"));
        screen->standardIcons = Icons("Standard");
        screen->premiumIcons = Icons("Premium");
        screen->priceLabels = sr::Array<sr::Ref<Panelkit::UILabel>>::New(2);
        for (int32_t i = 0; i < 2; ++i) (*screen->priceLabels)[i] = Add<Panelkit::UILabel>(Make("Price"));
        screen->panelButtons = sr::Array<sr::Ref<Game::BlockableButton>>::New(2);
        for (int32_t i = 0; i < 2; ++i) (*screen->panelButtons)[i] = Add<Game::BlockableButton>(Make("Button"));
        screen->lockedSpriteName = sr::Str("locked");
        screen->unlockedSpriteName = sr::Str("unlocked");
        screen->premiumSpriteName = sr::Str("premium");
    }
    void TearDown() override {
        Game::CharacterSelection::currentCharacter = 0;
        StoreTest::TearDown();
    }
    sr::Ref<CharacterScreen::ObjectArray> Group(const std::string& name) {
        auto group = CharacterScreen::ObjectArray::New(2);
        for (int32_t p = 0; p < 2; ++p) (*group)[p] = Make((name + std::to_string(p)).c_str());
        return group;
    }
    sr::Ref<CharacterScreen::BehaviourArray> Icons(const char* name) {
        auto icons = CharacterScreen::BehaviourArray::New(2);
        for (int32_t i = 0; i < 2; ++i) (*icons)[i] = Add<Panelkit::UISprite>(Make(name));
        return icons;
    }
    // Panel p's groups as base, owned, ready, price, suspended, hidden.
    std::string Shown(int32_t p) const {
        std::string text;
        for (const auto& group : {screen->baseObjects, screen->ownedObjects, screen->readyObjects, screen->priceObjects,
                                  screen->suspendedObjects, screen->hiddenObjects})
            text += (*group)[p]->get_activeSelf() ? '1' : '0';
        return text;
    }
    std::string Sprite() const { return (*screen->stateSprites)[0]->spriteName->ToUtf8(); }

    sr::Ref<CharacterScreen> screen;
};

TEST_F(CharacterScreenTest, EachPanelStateShowsItsGroupsAndTheStoredStateTouchesNothing) {
    struct Case {
        int32_t state;
        const char* shown;
    };
    for (const Case& c : {Case{1, "110000"}, Case{2, "100100"}, Case{3, "100010"}, Case{4, "110000"},
                          Case{5, "000000"}, Case{6, "101000"}, Case{7, "100000"}}) {
        screen->SetPanelState(0, c.state);
        EXPECT_EQ(Shown(0), c.shown) << c.state;
        EXPECT_EQ(Shown(1), "111111") << c.state;  // the other panel is left alone
    }
    (*screen->baseObjects)[0]->SetActive(false);
    screen->SetPanelState(0, 7);  // already 7: nothing changes
    EXPECT_EQ(Shown(0), "000000");
}

TEST_F(CharacterScreenTest, ALockedCharacterShowsItsPriceInItsCurrencyOrIsSuspended) {
    Game::CharacterSelection::currentCharacter = 3;  // priced in Premium
    EXPECT_FALSE(screen->Refresh());
    EXPECT_EQ(Shown(0).substr(0, 4), "1001");
    EXPECT_TRUE((*screen->premiumIcons)[0]->get_enabled());
    EXPECT_FALSE((*screen->standardIcons)[0]->get_enabled());
    EXPECT_EQ(Sprite(), "premium");
    EXPECT_EQ((*screen->priceLabels)[0]->get_text()->ToUtf8(), "30");

    Game::CharacterSelection::currentCharacter = 4;  // in Standard
    screen->SetPanelState(0, 0);
    EXPECT_FALSE(screen->Refresh());
    EXPECT_TRUE((*screen->standardIcons)[0]->get_enabled());
    EXPECT_FALSE((*screen->premiumIcons)[0]->get_enabled());
    EXPECT_EQ(Sprite(), "locked");

    Game::CharacterSelection::currentCharacter = 0;  // owned
    EXPECT_FALSE(screen->Refresh());
    EXPECT_EQ(Shown(0).substr(0, 2), "11");
    EXPECT_EQ(Sprite(), "unlocked");

    // Offers suppressed: suspended, and the screen's frame blocks its buttons.
    Game::StoreOverrides::instance->state = 0;
    Game::CharacterSelection::currentCharacter = 4;
    EXPECT_TRUE(screen->Refresh());
    EXPECT_EQ(Shown(0), "100010");
    screen->SetButtonsBlocked(true);
    for (const auto& button : *screen->panelButtons) EXPECT_TRUE(button->get_Blocked());
}

// The state sprite is marked changed only for another picture's name, but
// a sprite laid out by a row (its change callback set) is marked, and the
// row called, at each refresh as before.
TEST_F(CharacterScreenTest, TheStateSpriteOfARowIsLaidOutAtEachRefresh) {
    const sr::Ref<Panelkit::UISprite> sprite = (*screen->stateSprites)[0];
    int32_t laidOut = 0;
    sprite->onChange = Panelkit::UIWidget::ChangeCallback::FromCallable([&laidOut] { ++laidOut; });
    Game::CharacterSelection::currentCharacter = 0;  // owned: "unlocked" every time
    for (int32_t i = 0; i < 3; ++i) screen->Refresh();
    EXPECT_EQ(Sprite(), "unlocked");
    EXPECT_EQ(laidOut, 3);
    Game::CharacterSelection::currentCharacter = 4;  // another name
    screen->Refresh();
    EXPECT_EQ(Sprite(), "locked");
    EXPECT_EQ(laidOut, 4);
    sprite->onChange = nullptr;
}

// A swipe moves the carousel and the panels with it, in the same frame:
// from a runner for sale to one with nothing on offer the panel empties at
// once, not keeping the previous runner's price, and back again.
TEST_F(CharacterScreenTest, TheSwipedToRunnersPanelShowsAtOnce) {
    const auto selection = gametest::MakeCarousel([this](const char* name) { return Make(name); });
    Game::CharacterSelection::currentCharacter = 3;
    screen->Refresh();
    ASSERT_EQ(Shown(0), "100100");
    screen->MoveCarousel(false);
    ASSERT_EQ(Game::CharacterSelection::get_CurrentCharacter(), 2);
    EXPECT_EQ(Shown(0), "000000");
    screen->MoveCarousel(true);
    ASSERT_EQ(Game::CharacterSelection::get_CurrentCharacter(), 3);
    EXPECT_EQ(Shown(0), "100100");
    EXPECT_EQ((*screen->priceLabels)[0]->get_text()->ToUtf8(), "30");
}

// The sale mark and the ribbon live under the price's group, which wakes
// all its children when it shows: from an owned runner to one for sale,
// the first frame already shows only what that runner's offer has (no
// SALE over a full price, no empty ribbon), on sale or not.
TEST_F(CharacterScreenTest, APriceShownAfterAnOwnedRunnerShowsOnlyItsOwnSaleMarkAndRibbon) {
    const auto under = [this](const char* name) {
        const auto child = Make(name);
        child->get_transform()->SetParent((*screen->priceObjects)[0]->get_transform(), false);
        return child;
    };
    screen->saleObject = under("Sale");
    screen->ribbonLabel = under("Ribbon");
    screen->ribbonObject = under("RibbonBack");
    const auto label = (*screen->priceLabels)[0];
    label->get_transform()->SetParent((*screen->priceObjects)[0]->get_transform(), false);
    Game::Store::GetItem(sr::Str("character_04"))->flags = Game::StoreItemFlags::OnSale;
    struct Case {
        int32_t character;
        bool sale;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.character);
        Game::CharacterSelection::currentCharacter = 0;
        screen->Refresh();
        ASSERT_EQ(Shown(0).substr(0, 4), "1100");
        Game::CharacterSelection::currentCharacter = c.character;
        screen->Refresh();
        ASSERT_EQ(Shown(0).substr(0, 4), "1001");
        EXPECT_EQ(screen->saleObject->get_activeSelf(), c.sale);
        EXPECT_EQ(label->get_enabled(), !c.sale);
        EXPECT_FALSE(screen->ribbonLabel->get_activeSelf());
        EXPECT_FALSE(screen->ribbonObject->get_activeSelf());
    }
}

TEST_F(CharacterScreenTest, AnAwardShowsAHiddenItemAndGrantsItSilentlyAndOnlyThreeCharactersAreSpecial) {
    gametest::MakeNoticeService([this](const char* name) { return Make(name); });
    gametest::TakeNotices();
    Game::CharacterSelection::AwardCharacterItem(sr::Str("no_such_item"), nullptr);
    EXPECT_TRUE(gametest::TakeNotices().empty());
    Game::CharacterSelection::AwardCharacterItem(sr::Str("Character 05"), nullptr);
    const Item five = Game::Store::GetItem(sr::Str("character_05"));
    EXPECT_FALSE(five->Has(Game::StoreItemFlags::Hidden));
    EXPECT_TRUE(Game::CharacterSelection::IsCharacterUnlocked(5));
    EXPECT_TRUE(gametest::TakeNotices().empty());
    for (int32_t k = 0; k < 20; ++k) {
        Game::CharacterSelection::currentCharacter = k;
        EXPECT_EQ(Game::CharacterSelection::IsCurrentSpecial(), k >= 12 && k <= 14) << k;
    }
}

// The recorder over its fake, initialised and available.
class VideoRecordingTest : public GameTest {
protected:
    void SetUp() override {
        services::RecordingService::Shared().Reset();
        restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
        Add<Game::SessionState>(Make("Session"));  // the metadata's score and level
        recorder = Add<Game::VideoRecordingController>(Make("VideoRecording"));
        Game::VideoRecordingController::ready = true;
        services::RecordingService::Shared().Initialise();
        recorder->SetAvailable(true);
        Game::VideoRecordingController::SetEnabledByUser(true);
    }
    void TearDown() override {
        Game::VideoRecordingController::ready = false;
        services::RecordingService::Shared().Reset();
        GameTest::TearDown();
    }
    static services::RecordingService::State State() { return services::RecordingService::Shared().state(); }
    sr::Ref<Game::FeatureRestrictions> restrictions;
    sr::Ref<Game::VideoRecordingController> recorder;
};

TEST_F(VideoRecordingTest, APausedRecordingResumesOnTheNextApplyAndStopsResumedWithItsMetadata) {
    using S = services::RecordingService::State;
    recorder->StartRecordingForRun();
    EXPECT_EQ(State(), S::Recording);
    recorder->SetPauseReasonA(true);  // both reasons
    EXPECT_EQ(State(), S::Paused);
    recorder->ApplyPause();  // paused: resumes though reasons stand
    EXPECT_EQ(State(), S::Recording);
    EXPECT_EQ(recorder->pauseReasons, 3);
    recorder->SetPauseReasonA(false);  // clears reason A only
    EXPECT_EQ(recorder->pauseReasons, 2);
    recorder->ClearPauseReasonB(1);
    EXPECT_EQ(recorder->pauseReasons, 2);
    recorder->ClearPauseReasonB(2);
    EXPECT_EQ(recorder->pauseReasons, 0);

    recorder->SetPauseReasonB();
    EXPECT_EQ(State(), S::Paused);
    recorder->StopRecording();
    const auto& calls = services::RecordingService::Shared().calls();
    const auto resume = std::find(calls.rbegin(), calls.rend(), "resume");
    const auto stop = std::find(calls.rbegin(), calls.rend(), "stop");
    ASSERT_TRUE(resume != calls.rend() && stop != calls.rend());
    EXPECT_GT(resume - calls.rbegin(), stop - calls.rbegin());  // resumed before the stop
    ASSERT_EQ(services::RecordingService::Shared().recordings().size(), 1u);
    EXPECT_EQ(services::RecordingService::Shared().recordings()[0].metadata.count("title"), 1u);
    EXPECT_FALSE(recorder->Has(Game::VideoRecordingController::kRecording));
}

TEST_F(VideoRecordingTest, ARestrictionStopsTheRecordingAndTheChoiceDefaultsByGeneration) {
    recorder->StartRecording();
    recorder->StopIfRestricted();
    EXPECT_EQ(State(), services::RecordingService::State::Recording);
    auto entry = sr::New<Game::FeatureEntry>();
    entry->id = 5;
    restrictions->features = Game::FeatureRestrictions::EntryList::New();
    restrictions->features->Add(entry);
    Game::FeatureRestrictions::SetRestrictionsEnabled(true);
    EXPECT_FALSE(Game::VideoRecordingController::IsAvailable());
    recorder->StopIfRestricted();
    EXPECT_EQ(State(), services::RecordingService::State::Idle);

    for (auto [generation, enabled] : {std::pair{1, false}, std::pair{11, false}, std::pair{12, true},
                                       std::pair{16, true}, std::pair{0, true}, std::pair{40, true}})
        EXPECT_EQ(Game::VideoRecordingController::DefaultEnabled(generation), enabled) << generation;
    EXPECT_TRUE(MethodsFoundByName(
        Game::VideoRecordingController::StaticClass(),
        {BusHandler("RunStarted"), BusHandler("RunEnded"), BusHandler("GameFlowStateChanged"), BusHandler("MenuOpened"),
         BusHandler("PlayerRestored"), BusHandler("FeatureRestrictionsChanged"), BusHandler("SaveRequested"),
         MessageReceiver("OnRecordingAvailability"), MessageReceiver("OnApplicationPause")}));
}

class ConditionalObjectTest : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
        Game::FeatureRestrictions::SetRestrictionsEnabled(false);
    }
    void BlockAdverts(bool blocked) {
        auto entry = sr::New<Game::FeatureEntry>();
        entry->id = 3;
        restrictions->features = Game::FeatureRestrictions::EntryList::New();
        restrictions->features->Add(entry);
        Game::FeatureRestrictions::SetRestrictionsEnabled(blocked);
    }
    sr::Ref<Game::FeatureRestrictions> restrictions;
};

TEST_F(ConditionalObjectTest, TheTargetFollowsItsConditionsAndARemovedOneStaysRemoved) {
    const auto object = Make("Shown");
    const auto shown = Add<Game::ConditionalObject>(Make("Condition"));
    shown->target = object;
    EXPECT_TRUE(shown->AreConditionsMet());  // the default fields

    shown->platformMask = 3;  // not this platform
    EXPECT_FALSE(shown->AreConditionsMet());
    shown->platformMask = -1;
    shown->featureId = 3;
    BlockAdverts(true);
    EXPECT_FALSE(shown->AreConditionsMet());
    BlockAdverts(false);
    EXPECT_TRUE(shown->AreConditionsMet());
    shown->recordingFlags = 1;  // no recorder: not available
    EXPECT_FALSE(shown->AreConditionsMet());
    EXPECT_TRUE(Game::ConditionalObject::CheckRegion(0));

    // Outside a run the target follows the conditions frame by frame.
    Frame();
    EXPECT_FALSE(object->get_activeSelf());
    shown->recordingFlags = 0;
    Frame();
    EXPECT_TRUE(object->get_activeSelf());
    // In a run (flow state 2) the target stays as it is; back on the menu it follows again.
    const auto flow = Add<Game::GameFlowManager>(Make("Flow"));
    flow->currentState = Game::GameFlowState::Playing;
    shown->recordingFlags = 1;
    Frames(2);
    EXPECT_TRUE(object->get_activeSelf());
    flow->currentState = Game::GameFlowState::Menu;
    Frame();
    EXPECT_FALSE(object->get_activeSelf());
    shown->recordingFlags = 0;
    Frame();
    EXPECT_TRUE(object->get_activeSelf());

    // Failing at start with removeWhenUnmet: the target goes for good.
    const auto host = Make("Host");
    const auto target = Make("Target");
    host->SetActive(false);
    const auto removed = Add<Game::ConditionalObject>(host);
    removed->platformMask = 0;
    removed->removeWhenUnmet = true;
    removed->target = target;
    host->SetActive(true);
    Frames(2);
    EXPECT_TRUE(target == nullptr);
    EXPECT_FALSE(removed->get_enabled());
}

}  // namespace
}  // namespace gametest
