// The record pop-ups: the queue's order and duplicates, the record texts'
// keys and cache, the panels' bars, meter and countdown, the event tier
// kept in the save data and the claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Framework/Names.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupQueue.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Popups/RecordText.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Debug.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest {
namespace {

using Game::PopupKind;
using Game::PopupQueue;
using Game::RecordText;
using Game::RecordTextSlot;

std::string PopupLabelText(const sr::Ref<Panelkit::UILabel>& label) {
    return label->text.get() != nullptr ? label->text->ToUtf8() : "";
}

class PopupQueueTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        MakeManager();
    }
    Pack Record(const char* id) {
        Pack record = ReadyPack();
        record->Id = sr::Str(id);
        return record;
    }
    static void Show(PopupKind kind, const Pack& record) { PopupQueue::Show(int32_t(kind), record); }
    static std::string Current() {
        const auto& current = PopupQueue::current;
        if (current.get() == nullptr) return "none";
        return std::to_string(current->kind) + " " + current->record->Id->ToUtf8();
    }
    static int32_t Waiting() { return PopupQueue::pending.get() != nullptr ? PopupQueue::pending->get_Count() : 0; }
    // The queue's component, as the screen would call it.
    static void Close() { sr::New<PopupQueue>()->OnPopupClosed(); }
    sr::Ref<PopupQueue> Screen() { return Add<PopupQueue>(Make("Queue")); }
};

TEST_F(PopupQueueTest, RequestsWaitInOrderOnceEachAndASecondCompletedRecordWaitsForTheResume) {
    const Pack a = Record("a"), b = Record("b"), c = Record("c");
    Show(PopupKind::RecordStarted, a);
    Show(PopupKind::RecordProgress, b);
    Show(PopupKind::RecordProgress, b);
    Show(PopupKind::RecordStarted, a);  // the one on show
    Show(PopupKind::RecordActivated, c);
    EXPECT_EQ(Waiting(), 2);
    Close();
    EXPECT_EQ(Current(), "2 b");
    Close();
    EXPECT_EQ(Current(), "4 c");
    Close();
    EXPECT_EQ(Current(), "0 c");
    EXPECT_FALSE(PopupQueue::get_IsShowing());
    // After the last close the same record shows again.
    Show(PopupKind::RecordActivated, c);
    EXPECT_EQ(Current(), "4 c");
    Close();

    Show(PopupKind::RecordCompleted, a);
    Show(PopupKind::RecordCompleted, b);
    Close();
    EXPECT_EQ(Current(), "0 a");
    EXPECT_EQ(Waiting(), 1);
    EXPECT_EQ(PopupQueue::completedRecord.get(), a.get());
    Screen()->ResumeQueue();
    EXPECT_EQ(Current(), "3 b");
    EXPECT_EQ(PopupQueue::completedRecord.get(), b.get());
}

TEST_F(PopupQueueTest, AScreenThatCannotOpenKeepsTheRequestAtTheFrontInsteadOfHoldingTheQueue) {
    RunSummaryStub::Install();
    Add<Game::UnscaledTime>(Make("Clock"));
    Add<Game::MenuScreenManager>(Make("Menus"));
    Frame();
    const Pack a = Record("a"), b = Record("b");
    Show(PopupKind::RecordStarted, a);
    EXPECT_FALSE(PopupQueue::get_IsShowing());
    EXPECT_EQ(Waiting(), 1);
    Show(PopupKind::RecordStarted, a);  // waits already
    EXPECT_EQ(Waiting(), 1);
    Show(PopupKind::RecordProgress, b);
    ASSERT_EQ(Waiting(), 2);
    EXPECT_EQ(PopupQueue::pending->Peek()->record.get(), b.get());
    EXPECT_EQ(Current(), "0 b");
    // Once the screen is there, the resume shows the request kept at the front.
    const auto screen = Make(std::string(Game::Names::PopupScreenName).c_str());
    screen->get_transform()->SetParent(Game::MenuScreenManager::instance->get_transform(), false);
    const auto content = Make("Content");
    content->get_transform()->SetParent(screen->get_transform(), false);
    content->SetActive(false);
    const auto panel = Add<Game::AnimatedPanel>(screen);
    panel->panelObject = content;
    Screen()->ResumeQueue();
    EXPECT_TRUE(PopupQueue::get_IsShowing());
    EXPECT_EQ(Current(), "2 b");
    EXPECT_EQ(Waiting(), 1);
}

TEST_F(PopupQueueTest, AMissingScreenIsLoggedAsAnErrorOnce) {
    scriptingtest::LogRecorder log;
    PopupQueue::missingScreenLogged = false;
    RunSummaryStub::Install();
    Add<Game::UnscaledTime>(Make("Clock"));
    Add<Game::MenuScreenManager>(Make("Menus"));
    Frame();
    Show(PopupKind::RecordStarted, Record("a"));
    Show(PopupKind::RecordProgress, Record("b"));
    OrvanEngine::Debug::LogError(sr::Str("an error for reference"));
    const auto entries = log.With("PopupScreen cannot be opened");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mode, log.With("an error for reference").at(0).mode);
}

TEST_F(PopupQueueTest, RecordTextKeysAndTheCacheOfOneRecordAtATime) {
    EXPECT_EQ(RecordText::BuildKey(sr::Str("abc"), RecordTextSlot::Title)->ToUtf8(),
              "ABC" + std::string(Game::Names::RecordKeySeparator) + "Title");
    EXPECT_EQ(RecordText::BuildKey(sr::Str(""), RecordTextSlot::FixedTimer)->ToUtf8(),
              std::string(Game::Names::DefaultRecordId) + Game::Names::RecordKeySeparator.data() + "FixedTimer");

    const Pack a = Record("a"), b = Record("b");
    a->Text = sr::Str("section = english\n{\nA_ProgressBody = {0}/{1}\n}\n");
    b->Text = sr::Str("section = english\n{\nB_Title = Bee\n}\n");
    EXPECT_TRUE(RecordText::HasText(a.get(), RecordTextSlot::ProgressBody));
    EXPECT_TRUE(RecordText::HasText(a.get(), RecordTextSlot::ProgressBody));
    EXPECT_EQ(RecordText::loads, 1);
    EXPECT_FALSE(RecordText::HasText(b.get(), RecordTextSlot::ProgressBody));
    a->Text = sr::Str("section = english\n{\nA_Title = Again\n}\n");
    EXPECT_EQ(RecordText::GetText(a.get(), sr::Str("A_Title"))->ToUtf8(), "Again");
    EXPECT_EQ(RecordText::loads, 3);

    // The table of a record stays as it was loaded: a new record shows its texts.
    const Pack c = Record("c");
    c->Text = sr::Str("section = english\n{\nC_ProgressBody = {0}/{1}\n}\n");
    const auto label = Add<Panelkit::UILabel>(Make("Body"));
    auto arguments = sr::Array<sr::Ref<System::Object>>::New(2);
    (*arguments)[0] = sr::Box(3);
    (*arguments)[1] = sr::Box(10);
    RecordText::SetLabel(c.get(), label, RecordTextSlot::ProgressBody, arguments);
    EXPECT_EQ(PopupLabelText(label), "3/10");
}

// The pop-up screen's component with the progress and event panels.
class PopupPanelsTest : public PopupQueueTest {
protected:
    void SetUp() override {
        PopupQueueTest::SetUp();
        queue = Screen();
        auto progress = sr::New<Game::RecordProgressPanel>();
        progress->root = Make("Progress");
        progress->timerText = Add<Panelkit::UILabel>(Make("Timer"));
        auto fill = Add<Panelkit::UITexture>(Make("Fill"));
        progress->progressBar = Add<Panelkit::UIProgressBar>(Make("Bar"));
        progress->progressBar->set_foregroundWidget(fill);
        queue->recordProgressPanel = progress;
        auto details = sr::New<Game::EventDetailsPanel>();
        details->root = Make("Details");
        details->statusLabel = Add<Panelkit::UILabel>(Make("Status"));
        details->notFullObject = Make("NotFull");
        details->fullObject = Make("Full");
        queue->eventDetailsPanel = details;
    }
    sr::Ref<PopupQueue> queue;
};

TEST_F(PopupPanelsTest, TheProgressBarHidesItsForegroundAtZeroAndTheMeterShowsFullOrItsCountdown) {
    const Pack active = MakeActivePack(manager, 10, 0);
    const auto& panel = queue->recordProgressPanel;
    const auto foreground = panel->progressBar->get_foregroundWidget()->get_gameObject();
    Show(PopupKind::RecordProgress, active);
    EXPECT_FALSE(foreground->get_activeSelf());
    EXPECT_TRUE(panel->root->get_activeSelf());
    Close();
    Game::ProgressKeys::SetCounter(10);
    Show(PopupKind::RecordProgress, active);
    EXPECT_TRUE(foreground->get_activeSelf());
    EXPECT_FLOAT_EQ(panel->progressBar->get_value(), 1.0f);
    Close();

    const auto& details = queue->eventDetailsPanel;
    details->statusLabel->set_text(sr::Str("kept"));
    tickets->CountdownText = sr::Str("12:00");
    struct Case {
        int32_t count;
        bool full;
        const char* status;
    } cases[] = {{tickets->MaxCount, true, "kept"}, {tickets->MaxCount - 1, false, "12:00"}};
    for (const Case& c : cases) {
        tickets->Count = c.count;
        Show(PopupKind::EventDetails, active);
        EXPECT_FALSE(panel->root->get_activeSelf());
        EXPECT_EQ(details->fullObject->get_activeSelf(), c.full);
        EXPECT_EQ(details->notFullObject->get_activeSelf(), !c.full);
        EXPECT_EQ(PopupLabelText(details->statusLabel), c.status);
        Close();
    }
}

TEST_F(PopupPanelsTest, AFixedTimerTextNeverCountsDownAndAPastEndShowsZeros) {
    const Pack active = MakeActivePack(manager, 10, 2);
    const auto& timer = queue->recordProgressPanel->timerText;
    active->EndTime = Game::GameClock::storedTime.AddDays(-1);
    Show(PopupKind::RecordProgress, active);
    queue->UpdateTimer(true);
    EXPECT_EQ(PopupLabelText(timer), "0d 00:00:00");
    Close();

    const Pack fixed = Record("fixed");
    fixed->Text = sr::Str("section = english\n{\nFIXED_FixedTimer = Soon\n}\n");
    fixed->EndTime = Game::GameClock::storedTime.AddDays(2);
    Show(PopupKind::RecordProgress, fixed);
    queue->UpdateTimer(true);
    EXPECT_EQ(PopupLabelText(timer), "Soon");
    SetGameClock(Game::GameClock::storedTime.AddSeconds(5));
    queue->UpdateTimer(false);
    queue->UpdateTimer(true);
    EXPECT_EQ(PopupLabelText(timer), "Soon");
}

TEST_F(PopupQueueTest, APassedEventTierIsShownOnceOnResumeAndAnotherEventsTierStartsAtZero) {
    const auto queue = Screen();
    const Pack event = MakeActivePack(manager, 10, 6);
    event->RewardSteps = Game::PlayerRecord::RewardList::New();
    for (const int32_t percent : {25, 50, 75}) {
        auto step = sr::New<Game::PackRewardStep>();
        step->ItemId = sr::Str("item");
        step->Percent = percent;
        event->RewardSteps->Add(step);
    }
    const auto key = sr::Str(Game::PopupNames::EventTierSaveKey);
    const auto stored = [&key] { return Game::SaveData::get_Root()->GetString(key)->ToUtf8(); };
    const auto shown = [] { return PopupQueue::shown.get() != nullptr ? PopupQueue::shown->get_Count() : 0; };

    Game::SaveData::SetString(key, sr::Str("other%40"));
    queue->LoadEventTier();
    EXPECT_EQ(stored(), "demo%0");
    EXPECT_FALSE(queue->hasPendingTier);

    Game::SaveData::SetString(key, sr::Str("demo%40"));
    queue->LoadEventTier();
    EXPECT_FLOAT_EQ(queue->pendingTier, 50.0f);
    queue->ResumeQueue();
    queue->ResumeQueue();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(Current(), "7 demo");
    EXPECT_EQ(stored(), "demo%50");
    // A text that is no tier leaves the state alone.
    Game::SaveData::SetString(key, sr::Str("demo%lots"));
    queue->LoadEventTier();
    EXPECT_FALSE(queue->hasPendingTier);
}

TEST_F(PopupQueueTest, ClaimingTheCompletedRecordTwiceGrantsOnce) {
    const auto queue = Screen();
    MakeStore({NewItem("boots", Game::StoreItemKind::Counted)});
    const Pack pack = ReadyPack("Items = CatalogueItem_boots");
    Show(PopupKind::RecordCompleted, pack);
    queue->ClaimCompletedRecord();
    EXPECT_EQ(Game::ProgressKeys::GetPackState(pack.get()), Game::PackProgressState::Claimed);
    ASSERT_NE(pack->OfferEntry.get(), nullptr);
    pack->OfferEntry = nullptr;
    queue->ClaimCompletedRecord();
    EXPECT_EQ(pack->OfferEntry.get(), nullptr);
}

// What the event pop-up's start sends its target.
class ActivateProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ActivateProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnActivate);
    void OnActivate() { ++activations; }
    int activations = 0;
};

class PopupActionsTest : TestClassesOf<ActivateProbe>, public PopupQueueTest {
protected:
    void SetUp() override {
        PopupQueueTest::SetUp();
        queue = Screen();
        target = Add<ActivateProbe>(Make("Play"));
        queue->targetObject = target->get_gameObject();
        context = Add<Game::MenuContext>(Make("Context"));
        Game::MenuContext::instance = context;
        // Character 3 is the reward of the current event.
        MakeStore({NewItem("runner3", Game::StoreItemKind::Character), NewItem("boots", Game::StoreItemKind::Counted)});
        Game::Store::GetItem(sr::Str("runner3"))->character = 3;
        MakeActivePack(manager, 10, 2);
        const Pack rewarded = ReadyPack("Items = CatalogueItem_runner3");
        rewarded->Target = 10;
        manager->Current = rewarded;
        Game::ProgressKeys::SetActivePack(rewarded);
        Game::CharacterSelection::unlocked = sr::Array<bool>::New(5);
    }
    sr::Ref<PopupQueue> queue;
    sr::Ref<ActivateProbe> target;
    sr::Ref<Game::MenuContext> context;
};

// The start with a ticket and without one, and without the menu actions
// that launch runs.
TEST_F(PopupActionsTest, TheEventStartRunsWithATicketAndShowsTheOutOfTicketsPopupWithout) {
    struct Case {
        int tickets;
        bool launcher;
        int activations;
        bool pending;
        std::string shown;
    };
    for (const Case& c : {Case{1, true, 1, true, "none"}, Case{0, true, 0, false, "6 demo"}, Case{1, false, 0, false, "none"}}) {
        SCOPED_TRACE(std::to_string(c.tickets) + (c.launcher ? " with" : " without") + " the menu actions");
        PopupQueue::current = nullptr;
        target->activations = 0;
        tickets->Count = c.tickets;
        tickets->ClearPending();
        context->eventRun = false;
        Game::MenuActions::set_Instance(c.launcher ? Add<Game::MenuActions>(Make("Menu")) : nullptr);
        queue->TryStartEvent();
        EXPECT_EQ(target->activations, c.activations);
        EXPECT_EQ(tickets->get_IsPending(), c.pending);
        EXPECT_EQ(context->eventRun, c.pending);
        EXPECT_EQ(Current(), c.shown);
    }
}

// The reward character's preview: for a character not unlocked it opens
// the preview screen with that character and item; an unlocked one, or a
// tier item that is no character, opens nothing.
TEST_F(PopupActionsTest, ThePreviewsOpenTheRewardCharacterOnlyWhileItIsLocked) {
    Game::MenuScreenManager::instance = Add<Game::MenuScreenManager>(Make("Menus"));
    queue->PreviewEventCharacter();
    EXPECT_EQ(context->previewCharacter, 3);
    ASSERT_NE(context->previewItem.get(), nullptr);
    EXPECT_EQ(context->previewItem->id->ToUtf8(), "runner3");

    context->previewCharacter = -1;
    queue->tierItemId = sr::Str("boots");
    queue->PreviewTierCharacter();
    EXPECT_EQ(context->previewCharacter, -1);
    queue->tierItemId = nullptr;  // the active record's own reward
    queue->PreviewTierCharacter();
    EXPECT_EQ(context->previewCharacter, 3);

    context->previewCharacter = -1;
    (*Game::CharacterSelection::unlocked)[3] = true;
    queue->PreviewEventCharacter();
    queue->PreviewTierCharacter();
    EXPECT_EQ(context->previewCharacter, -1);
}

// The meter's two options buy its refill and its bonus ticket; without the
// manager nothing is bought.
TEST_F(PopupActionsTest, TheMeterOptionsBuyTheRefillAndTheBonus) {
    tickets->RefillEntry = NewItem("refill", Game::StoreItemKind::Counted);
    tickets->BonusEntry = NewItem("bonus", Game::StoreItemKind::Counted);
    queue->SelectMeterOptionA();
    EXPECT_EQ(tickets->PendingEntry.get(), tickets->RefillEntry.get());
    queue->SelectMeterOptionB();
    EXPECT_EQ(tickets->PendingEntry.get(), tickets->BonusEntry.get());
    tickets->PendingEntry = nullptr;
    Game::BundleManager::set_Instance(nullptr);
    queue->SelectMeterOptionA();
    EXPECT_EQ(tickets->PendingEntry.get(), nullptr);
}

// The event tier pop-up's two price views: the event's reward on the first,
// the tier's item on the second (OWNED instead of its price once the player
// has it); a record whose rewards are all owned leaves the first view empty.
// The percent label shows the tier item's step bonus, blank for a record
// whose steps give none.
TEST_F(PopupActionsTest, TheTierPopupsViewsShowTheRewardAndTheTierItemWithItsPriceOrOwned) {
    const auto view = [this](const char* name) {
        const auto object = Make(name);
        const auto v = Add<Game::ItemPriceView>(object);
        v->nameLabel = Add<Panelkit::UILabel>(Make((std::string(name) + "Name").c_str()));
        v->priceLabel = Add<Panelkit::UILabel>(Make((std::string(name) + "Price").c_str()));
        v->priceObject = v->priceLabel->get_gameObject();
        v->ownedObject = Make((std::string(name) + "Owned").c_str());
        return v;
    };
    auto panel = sr::New<Game::EventTierPanel>();
    panel->root = Make("EventTier");
    panel->rewardViewA = view("A");
    panel->rewardViewB = view("B");
    panel->percentLabel = Add<Panelkit::UILabel>(Make("Percent"));
    panel->percentLabel->set_text(sr::Str("?"));
    queue->eventTierPanel = panel;
    const auto boots = Game::Store::GetItem(sr::Str("boots"));
    boots->Set(Game::StoreItemFlags::OwnedListed, true);
    queue->tierItemId = sr::Str("boots");

    Show(PopupKind::EventTierReached, manager->Current);
    EXPECT_EQ(panel->rewardViewA->shownItem->id->ToUtf8(), "runner3");
    EXPECT_EQ(panel->rewardViewB->shownItem->id->ToUtf8(), "boots");
    EXPECT_FALSE(PopupLabelText(panel->rewardViewB->priceLabel).empty());
    EXPECT_TRUE(panel->rewardViewB->priceObject->get_activeSelf());
    EXPECT_FALSE(panel->rewardViewB->ownedObject->get_activeSelf());
    EXPECT_EQ(PopupLabelText(panel->percentLabel), "");
    Close();

    Game::StoreHelper::MarkOwned(boots);
    Show(PopupKind::EventTierReached, ReadyPack("Items = CatalogueItem_boots\nRewards = CatalogueItem_boots%50%20"));
    EXPECT_EQ(PopupLabelText(panel->percentLabel), "20%");
    EXPECT_EQ(panel->rewardViewA->shownItem.get(), nullptr);
    EXPECT_FALSE(panel->rewardViewA->nameLabel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->rewardViewA->priceObject->get_activeSelf());
    EXPECT_EQ(panel->rewardViewB->shownItem.get(), boots.get());
    EXPECT_TRUE(panel->rewardViewB->ownedObject->get_activeSelf());
    EXPECT_FALSE(panel->rewardViewB->priceObject->get_activeSelf());
}

}  // namespace
}  // namespace gametest
