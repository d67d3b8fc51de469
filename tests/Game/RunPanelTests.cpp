// The panels around the run over frames: the resume countdown's numbers on
// real time while the run's time stands still, its re-arming request, the
// pause panel's resume button, and the revive offer's decision time.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Panels/PanelRunReport.h"
#include "Game/HUD/ResumeCountdown.h"
#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/AfterRun/ReviveTokenPrompt.h"
#include "Game/Panels/TriggerToggle.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/HUD/HudServices.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuWidgets.h"
#include "Game/Menus/RevivePrompt.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Progress/MissionManager.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/RunSummaryStub.h"

namespace gametest::runpanels {
namespace {

using Game::ResumeCountdown;
namespace PanelNames = Game::PanelNames;

// Counts what the panels send: the countdown's end and its triggers.
class RunPanelProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunPanelProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, finished) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, finishedInState) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, triggers) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, resumeRequests) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, declines) = 0;
    SR_NONSERIALIZED_FIELD(float, declinedAt) = 0;

    SR_METHOD(OnCountdownFinished);
    SR_METHOD(OnResumeRequested);
    SR_METHOD(Trigger);
    SR_METHOD(OnReviveDeclined);
    SR_METHOD(OnReviveOfferToggle);
    SR_METHOD(OnReviveTaken);
    std::vector<bool> toggles;
    std::vector<bool> taken;  // by video
    void OnReviveOfferToggle(bool show) { toggles.push_back(show); }
    void OnReviveTaken(bool byVideo) { taken.push_back(byVideo); }
    void OnReviveDeclined() {
        if (declines++ == 0) declinedAt = OrvanEngine::Time::get_realtimeSinceStartup();
    }
    void OnCountdownFinished() {
        ++finished;
        finishedInState = static_cast<int32_t>(Game::GameFlowManager::get_CurrentState());
    }
    void OnResumeRequested() { ++resumeRequests; }
    void Trigger() { ++triggers; }
};

sr::Ref<sr::Array<sr::Ref<System::Object>>> Args(const sr::Ref<System::Object>& a, const sr::Ref<System::Object>& b) {
    auto args = sr::NewArray<sr::Ref<System::Object>>(2);
    (*args)[0] = a;
    (*args)[1] = b;
    return args;
}

class RunPanelTest : TestClassesOf<RunPanelProbe>, public GameFlowTest {
protected:
    // A halted run with its time stopped, the real-time clock, and a
    // countdown whose root holds the number's label.
    void StartHalted() {
        Start();
        Add<Game::UnscaledTime>(Make("Clock"));
        Manager::SetState(State::Playing);
        Manager::SetState(State::Paused);
        OrvanEngine::Time::set_timeScale(0.f);
        const auto object = Make("Countdown");
        root = Make("CountdownRoot");
        root->get_transform()->set_parent(object->get_transform());
        label = Add<Panelkit::UILabel>(root);
        probe = Add<RunPanelProbe>(object);
        Game::EventBus::Listen<Game::Events::CountdownFinished>(probe);
        countdown = Add<ResumeCountdown>(object);
        countdown->root = root;
        root->SetActive(false);
        Frames(2);
    }
    std::string Shown() const {
        const auto text = label->get_text();
        return text.get() != nullptr ? text->ToUtf8() : std::string();
    }
    // The label's text at each change until the countdown ends (at most 60
    // frames), with the real time of each change and of the end.
    std::vector<std::string> Numbers() {
        std::vector<std::string> seen;
        changedAt.clear();
        const int32_t before = probe->finished;
        for (int i = 0; i < 60 && probe->finished == before; ++i) {
            Frame();
            if (probe->finished != before) {
                changedAt.push_back(OrvanEngine::Time::get_realtimeSinceStartup());
            } else if (seen.empty() || seen.back() != Shown()) {
                seen.push_back(Shown());
                changedAt.push_back(OrvanEngine::Time::get_realtimeSinceStartup());
            }
        }
        return seen;
    }

    sr::Ref<OrvanEngine::GameObject> root;
    sr::Ref<Panelkit::UILabel> label;
    sr::Ref<RunPanelProbe> probe;
    sr::Ref<ResumeCountdown> countdown;
    std::vector<float> changedAt;

    // A halted run and a revive offer whose options the revive allows: paid,
    // and video when asked; its decision time starts a frame after it wakes.
    // Its display elements appear and disappear at each trigger.
    void StartOffer(bool video, bool free = false, int32_t autoDecline = -1, const std::function<void()>& dress = {}) {
        if (probe.get() == nullptr) {
            StartHalted();
            Game::EventBus::Listen<Game::Events::ReviveDeclined>(probe);
        }
        probe->declines = 0;
        if (offer.get() != nullptr) OrvanEngine::Object::DestroyImmediate(offer->get_gameObject());
        AllowPaidRevive(true);
        AllowVideoRevive(video);
        Game::PowerupGenerator::ChangeCount(Game::ReviveOffer::kFreeReviveRow,
                                            Game::CharacterSelection::get_CurrentCharacter(), free ? 1 : 0, true);
        const auto object = Make("Revive");
        object->SetActive(false);
        offer = Add<Game::ReviveOfferPanel>(object);
        // Setting 42 as the panel wakes: 0 for an offer that never runs out.
        Setting(Game::Setting::ReviveAutoDecline, autoDecline == -1 ? 1.f : float(autoDecline));
        offer->freeReviveElement = Element("Free");
        offer->paidOnlyLayouts = Pair("PaidOnly");
        offer->paidVideoLayouts = Pair("PaidVideo");
        offer->videoElement = Element("Video");
        if (dress) dress();
        object->SetActive(true);
        offeredAt = OrvanEngine::Time::get_realtimeSinceStartup();
        Frame();
    }
    // An element: the object "Trigger" reaches, which switches the shown
    // one beside it (hidden at first).
    sr::Ref<OrvanEngine::GameObject> Element(const std::string& name) {
        const auto element = Make(name.c_str());
        const auto shown = Make((name + " shown").c_str());
        shown->SetActive(false);
        Add<Game::TriggerToggle>(element)->target = shown;
        return element;
    }
    static bool IsShown(const sr::Ref<OrvanEngine::GameObject>& element) {
        return element->GetComponent<Game::TriggerToggle>()->target->get_activeSelf();
    }
    sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>> Pair(const std::string& name) {
        auto pair = sr::NewArray<sr::Ref<OrvanEngine::GameObject>>(2);
        (*pair)[0] = Element(name + "0");
        (*pair)[1] = Element(name + "1");
        return pair;
    }
    static bool AnyShown(const sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>>& pair) {
        return IsShown((*pair)[0]) || IsShown((*pair)[1]);
    }
    bool PaidShown() const { return AnyShown(offer->paidOnlyLayouts) || AnyShown(offer->paidVideoLayouts); }
    bool VideoShown() const { return AnyShown(offer->paidVideoLayouts) || IsShown(offer->videoElement); }

    sr::Ref<Game::ReviveOfferPanel> offer;
    float offeredAt = 0;
};

TEST_F(RunPanelTest, ThePanelsNamedHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(ResumeCountdown::StaticClass(), {BusHandler(std::string(Game::EventName(Game::Events::ResumeRequested)))}));
    EXPECT_TRUE(MethodsFoundByName(Game::RunResumeRelay::StaticClass(), {MessageReceiver("ResumeRun")}));
    EXPECT_TRUE(MethodsFoundByName(
        Game::ReviveOfferPanel::StaticClass(),
        {BusHandler("RunStarted"), BusHandler("ReviveOfferToggle"), BusHandler("ReviveDeclined"),
         BusHandler("ReviveTaken"), BusHandler("TimeFreezeOn"), BusHandler("TimeFreezeOff"), BusHandler("ReviveTokensNeeded"),
         BusHandler("StorePurchaseStarted"), BusHandler("ReviveTimerElapsed"), BusHandler("GrantRequested"),
         BusHandler("VideoAdNotRewarded"), MessageReceiver("Decline")}));
    EXPECT_TRUE(MethodsFoundByName(Game::ReviveTokenPrompt::StaticClass(),
                                   {BusHandler("StorePurchaseCompleted"), MessageReceiver("Decline")}));
    EXPECT_TRUE(MethodsFoundByName(Game::ReviveOptionButton::StaticClass(), {MessageReceiver("OnClick")}));
    EXPECT_TRUE(MethodsFoundByName(Game::TriggerToggle::StaticClass(), {MessageReceiver("Trigger")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PanelRunReport::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::ResumeRequested))),
                                    BusHandler(std::string(Game::EventName(Game::Events::CountdownFinished))),
                                    BusHandler(std::string(Game::EventName(Game::Events::ReviveOfferToggle))),
                                    BusHandler(std::string(Game::EventName(Game::Events::ReviveDeclined))),
                                    BusHandler(std::string(Game::EventName(Game::Events::MapGoalReached))),
                                    BusHandler(std::string(Game::EventName(Game::Events::MapRewardGranted)))}));
}

TEST_F(RunPanelTest, AResumeCountsThreeTwoOneASecondEachOnRealTimeThenPlaysOn) {
    StartHalted();
    Game::EventBus::Send<Game::Events::ResumeRequested>();
    EXPECT_TRUE(root->get_activeSelf());
    EXPECT_FALSE(countdown->get_Ready());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"3", "2", "1"}));
    // Each number stands one second; the run goes on a second after the 1.
    ASSERT_EQ(changedAt.size(), 4u);
    for (size_t i = 1; i < changedAt.size(); ++i) EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 1.0f, 0.15f) << i;
    EXPECT_EQ(probe->finished, 1);
    EXPECT_EQ(probe->finishedInState, 2);
    EXPECT_EQ(Manager::get_CurrentState(), State::Playing);
    EXPECT_EQ(probe->triggers, 3);  // once for each number shown
    EXPECT_FALSE(root->get_activeSelf());
    Frames(20);
    EXPECT_EQ(probe->finished, 1);
}

TEST_F(RunPanelTest, ASecondRequestOnlyReArmsAndAThirdCountsAnew) {
    StartHalted();
    Game::EventBus::Send<Game::Events::ResumeRequested>();
    Frames(15);
    Game::EventBus::Send<Game::Events::ResumeRequested>();  // while counting: re-arms only
    EXPECT_TRUE(countdown->get_Ready());
    EXPECT_EQ(Shown(), "2");
    ASSERT_TRUE(FramesUntil([&] { return probe->finished == 1; }, 20));
    Manager::SetState(State::Paused);
    Game::EventBus::Send<Game::Events::ResumeRequested>();  // a new countdown
    EXPECT_FALSE(countdown->get_Ready());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(probe->finished, 2);
}

TEST_F(RunPanelTest, AMissingLabelIsLookedUpAgainAtEachCountdownsStart) {
    StartHalted();
    countdown->countLabel = nullptr;
    Game::EventBus::Send<Game::Events::ResumeRequested>();
    EXPECT_FALSE(countdown->IsReady());  // found one frame after the request
    Frame();
    EXPECT_EQ(countdown->countLabel.get(), label.get());
    EXPECT_EQ(Shown(), "3");
}

TEST_F(RunPanelTest, TheResumeButtonAsksOnlyAHaltedRunToGoOn) {
    StartHalted();
    Game::EventBus::Listen<Game::Events::ResumeRequested>(probe);
    auto relay = Add<Game::RunResumeRelay>(Make("ResumeButton"));
    relay->ResumeRun();
    EXPECT_EQ(probe->resumeRequests, 1);
    ASSERT_TRUE(FramesUntil([&] { return probe->finished == 1; }, 40));
    relay->ResumeRun();  // playing: nothing
    EXPECT_EQ(probe->resumeRequests, 1);
}

TEST_F(RunPanelTest, TheOfferDeclinesItselfAfterItsDecisionTimeOnRealTime) {
    struct Case {
        bool video, free;
        float seconds;
        bool paidShown, videoShown;
    };
    for (const Case c : {Case{false, false, 3.f, true, false}, Case{true, false, 5.f, true, true},
                         Case{true, true, 3.f, false, false}}) {
        SCOPED_TRACE(std::to_string(c.video) + std::to_string(c.free));
        StartOffer(c.video, c.free);
        EXPECT_EQ(PaidShown(), c.paidShown);
        EXPECT_EQ(VideoShown(), c.videoShown);
        EXPECT_EQ(IsShown(offer->freeReviveElement), c.free);
        EXPECT_FLOAT_EQ(Game::ReviveOfferPanel::GetOfferDuration(), c.seconds);
        ASSERT_TRUE(FramesUntil([&] { return probe->declines > 0; }, 80));
        EXPECT_NEAR(probe->declinedAt - offeredAt, c.seconds + 0.1f, 0.15f);
        Frames(5);
        EXPECT_EQ(probe->declines, 1);  // closed by its own handler
        EXPECT_FALSE(PaidShown());
    }
}

TEST_F(RunPanelTest, AnOfferThatNeverRunsOutAndOneFrozenByAnAdvert) {
    StartOffer(false, false, 0);
    Frames(60);
    EXPECT_EQ(probe->declines, 0);
    EXPECT_EQ(Game::ReviveOfferPanel::GetTimeLeft(), 0.f);

    StartOffer(false);
    Frames(10);
    Game::EventBus::Send<Game::Events::TimeFreezeOn>();
    Frames(20);
    EXPECT_NEAR(Game::ReviveOfferPanel::GetTimeLeft(), 2.f, 0.15f);
    Game::EventBus::Send<Game::Events::TimeFreezeOff>();
    ASSERT_TRUE(FramesUntil([&] { return probe->declines > 0; }, 40));
    EXPECT_NEAR(probe->declinedAt - offeredAt, 5.1f, 0.15f);
}

TEST_F(RunPanelTest, AToggleOffHidesTheOptionsAndArmsTheOfferForTheRevive) {
    StartOffer(true);
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(false);
    EXPECT_FALSE(VideoShown());
    Frames(70);
    EXPECT_EQ(probe->declines, 0);  // hidden: the time stands
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(true);
    EXPECT_TRUE(VideoShown());
    EXPECT_FLOAT_EQ(Game::ReviveOfferPanel::GetTimeLeft(), 5.f);
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(false);
    Game::EventBus::Send<Game::Events::ReviveTaken>(true);
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(true);  // closed: no new offer
    EXPECT_FALSE(VideoShown());
}

// The revive prompt beside the offer: shown while the offer is, reading its
// clock (open, time left of its length) to draw the countdown; a choice to
// pay still awaits its purchase once the offer has hidden for it, and a
// decline closes the clock.
TEST_F(RunPanelTest, TheRevivePromptFollowsTheOfferAndReadsItsClock) {
    StartHalted();
    const auto promptObject = Make("Prompt");
    auto prompt = Add<Game::RevivePrompt>(promptObject);
    prompt->Timeout = Add<Game::ReviveTimeout>(promptObject);
    Frame();
    StartOffer(false);
    EXPECT_EQ(prompt->Flags, Game::RevivePromptBits::Shown);
    EXPECT_TRUE(Game::ReviveOfferClock::HasOffer());
    EXPECT_FLOAT_EQ(Game::ReviveOfferClock::total, 3.f);
    Frames(10);
    EXPECT_NEAR(Game::ReviveOfferClock::RemainingFraction(), Game::ReviveOfferPanel::GetTimeLeft() / 3.f, 1e-4f);
    EXPECT_LT(Game::ReviveOfferClock::RemainingFraction(), 0.95f);

    prompt->DeclineVideo();
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(false);
    EXPECT_FALSE(Game::ReviveOfferClock::HasOffer());
    EXPECT_EQ(prompt->Flags, Game::RevivePromptBits::AwaitingPurchase | Game::RevivePromptBits::ChoiceOutstanding);
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(true);
    EXPECT_TRUE(Game::ReviveOfferClock::HasOffer());
    EXPECT_EQ(prompt->Flags & Game::RevivePromptBits::Shown, Game::RevivePromptBits::Shown);
    Game::EventBus::Send<Game::Events::ReviveDeclined>();
    EXPECT_FALSE(Game::ReviveOfferClock::HasOffer());
    EXPECT_EQ(prompt->Flags & Game::RevivePromptBits::Shown, 0);
}

// The video option hides the offer and shows the revive's video: only that
// video's watched reward revives (by video); a skipped one brings the offer
// back without the video, which is loading; with no video ready the option
// does nothing.
TEST_F(RunPanelTest, TheVideoOptionRevivesOnlyWhenItsVideoWasWatched) {
    StartOffer(true);
    Game::EventBus::Listen<Game::Events::ReviveTaken>(probe);
    Game::EventBus::Listen<Game::Events::ReviveOfferToggle>(probe);
    const auto provider = Game::VideoAdProvider::get_Instance();
    const auto button = Add<Game::ReviveOptionButton>(Make("Watch"));
    button->byVideo = true;
    const auto watch = [&] {
        probe->toggles.clear();
        button->Activate();
        button->OnClick();
    };
    GetOfferWallService().setFinishStatus("skipped");
    watch();
    EXPECT_EQ(probe->toggles, (std::vector<bool>{false}));
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(offer->get_VideoShowing());
    EXPECT_EQ(GetOfferWallService().calls().back(), "show 1 ad-test");
    button->OnClick();  // one video at a time
    DeliverOfferWallAnswers();
    EXPECT_TRUE(probe->taken.empty());
    EXPECT_TRUE(PaidShown());
    EXPECT_FALSE(VideoShown());
    EXPECT_FALSE(offer->get_VideoShowing());

    // Ready again, a skipped video is not offered again in the run.
    const auto ready = [&] {
        provider->videoReady = true;
        provider->videoAd = sr::Str("ad-2");
        Game::EventBus::Send<Game::Events::ReviveOfferToggle>(true);
    };
    ready();
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(PaidShown());
    Game::EventBus::Send<Game::Events::RunStarted>();
    ready();
    ASSERT_TRUE(VideoShown());
    // A failed one with the service's code: withheld for this offer, the
    // code kept.
    GetOfferWallService().setFinishStatus("failed 7");
    watch();
    DeliverOfferWallAnswers();
    EXPECT_TRUE(probe->taken.empty());
    EXPECT_EQ(Game::VideoAdProvider::lastFailureCode, 7);
    EXPECT_TRUE(Game::ReviveOffer::videoFailed);
    ready();
    EXPECT_FALSE(VideoShown());
    Game::ReviveOffer::videoFailed = false;  // the next death's, by the revive controller

    // Ready again; another reward granted meanwhile revives nothing.
    ready();
    EXPECT_TRUE(VideoShown());
    GetOfferWallService().setFinishStatus("completed");
    watch();
    Game::VideoAdProvider::SetRewardName(sr::Str("coins"));
    provider->OnOfferWallAdFinished(sr::Str("1|completed"));
    EXPECT_TRUE(probe->taken.empty());
    Game::VideoAdProvider::SetRewardName(sr::Str(Game::PanelNames::ReviveVideoReward));
    DeliverOfferWallAnswers();
    EXPECT_EQ(probe->taken, (std::vector<bool>{true}));
    EXPECT_TRUE(Game::ReviveOffer::lastRespawnByVideo);
    EXPECT_EQ(Manager::get_CurrentState(), State::Playing);

    StartOffer(true);
    provider->videoReady = false;
    provider->videoAd = nullptr;
    watch();
    EXPECT_TRUE(probe->toggles.empty());
    EXPECT_FALSE(offer->get_VideoShowing());
}

// Settings 17 and 18 in force when the panel wakes give other decision times.
TEST_F(RunPanelTest, TheSettingsGiveTheDecisionTimes) {
    StartHalted();
    Setting(Game::Setting::ReviveShortSeconds, 2.f);
    Setting(Game::Setting::ReviveLongSeconds, 4.f);
    StartOffer(false);
    EXPECT_FLOAT_EQ(Game::ReviveOfferPanel::GetOfferDuration(), 2.f);
    StartOffer(true);
    EXPECT_FLOAT_EQ(Game::ReviveOfferPanel::GetOfferDuration(), 4.f);
}

// One message on the goal closest to being reached, strictly ahead of the
// others; none on a tie, none before the player's second run.
TEST_F(RunPanelTest, TheOfferShowsTheMessageOfTheClosestGoalOnly) {
    struct Case {
        int32_t runs;
        int32_t score;      // target 99: score / 100
        float mission;      // a tracked mission's progress; -1 none
        float mapDistance;  // rewards at 100 and 200
        const char* expected;
        const char* reported;  // the declined offer's report: goal kind, detail and percent
    } cases[] = {
        {5, 50, 0.3f, 110, "Target", "goalKind=target,goalDetail=99,goalPercent=50,"},
        {5, 50, 0.7f, 110, "Mission", "goalKind=mission,goalDetail=M20,goalPercent=70,"},
        {5, 10, 0.3f, 180, "Map", "goalKind=map reward,goalDetail="},
        {5, 50, 0.5f, 110, "", "goalKind=,goalPercent=0,"},  // a tie at the top
        {1, 50, 0.3f, 110, "", "goalKind=,goalPercent=0,"},  // the first run
        {5, 150, -1, 300, "", "goalKind=,goalPercent=0,"},   // the target reached, no mission, no reward ahead
    };
    StartHalted();
    Add<Game::SessionState>(Make("Session"));
    Game::GoalTarget::hasCurrent = true;
    Game::GoalTarget::targetValue = 99;
    // The marker's stage runs from 0 to 300 with rewards at 100 and 200.
    const auto tracker = Add<Game::MapProgressTracker>(Make("Tracker"));
    tracker->currentStage = sr::New<Game::MapStage>(0, sr::Str("stage"), 0.f, 300.f);
    auto rewards = Game::MapRewardTrack::RewardList::New();
    for (const float at : {1.f / 3.f, 2.f / 3.f, 1.f}) {
        auto reward = sr::New<Game::MapReward>(at < 1.f ? Game::MapRewardKind::Item : Game::MapRewardKind::Goal);
        reward->position = at;
        rewards->Add(reward);
    }
    tracker->currentStage->SetRewards(rewards);
    const auto missions = Add<Game::MissionManager>(Make("Missions"));
    missions->isReady = true;
    for (const Case& c : cases) {
        Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, c.runs);
        Game::SessionState::get_Instance()->Score = c.score;
        const auto mission = (*missions->activeMissions)[1];
        mission->definition->type = c.mission >= 0 ? Game::MissionType::M20 : Game::MissionType::M03;  // 3 untracked
        mission->definition->target = 100;
        mission->progress->currentValue = static_cast<int64_t>(c.mission * 100.f + 0.5f);
        Game::PlayerStats::SetStatFloat(Game::Stats::MapDistance, c.mapDistance);
        StartOffer(false, false, -1, [&] {
            offer->targetMessage = Element("Target");
            offer->missionMessage = Element("Mission");
            offer->mapRewardMessage = Element("Map");
        });
        std::string shown;
        for (const auto& message : {offer->targetMessage, offer->missionMessage, offer->mapRewardMessage})
            if (IsShown(message)) shown += message->get_name()->ToUtf8();
        EXPECT_EQ(shown, c.expected) << "runs " << c.runs << " score " << c.score << " mission " << c.mission
                                     << " map " << c.mapDistance;
        Game::NativeAnalytics::logged = nullptr;
        Game::EventBus::Send<Game::Events::ReviveDeclined>();
        ASSERT_NE(Game::NativeAnalytics::logged, nullptr);
        ASSERT_EQ(Game::NativeAnalytics::logged->get_Count(), 1);
        const std::string report = (*Game::NativeAnalytics::logged)[0]->ToUtf8();
        EXPECT_EQ(report.rfind("ReviveOffered(offerFlag=False,", 0), 0u) << report;
        EXPECT_NE(report.find(c.reported), std::string::npos) << report;
        EXPECT_NE(report.find(",offerFlagB=False,offerText=paid revive,"), std::string::npos) << report;
    }
}

// The free revive taken once is not offered again before the next run;
// the cost is the revive item's first price times the flow's multiplier.
TEST_F(RunPanelTest, AFreeReviveIsTakenOncePerRunAndThePaidOneCostsItsPlaceInTheRun) {
    StartOffer(false, true);
    EXPECT_TRUE(Game::ReviveOfferPanel::IsFreeReviveAvailable());
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(false);
    Game::EventBus::Send<Game::Events::ReviveTaken>(false);
    EXPECT_FALSE(Game::ReviveOfferPanel::IsFreeReviveAvailable());
    EXPECT_FALSE(Game::ReviveOffer::CanReviveFree());  // the flow's answer follows
    StartOffer(false, true);
    EXPECT_TRUE(PaidShown());
    EXPECT_FALSE(IsShown(offer->freeReviveElement));
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_TRUE(Game::ReviveOfferPanel::IsFreeReviveAvailable());

    Game::ReviveOfferPanel::ReviveCostMultiplier = 2;
    EXPECT_EQ(Game::ReviveOfferPanel::GetReviveCost(), 0);  // no store: no item
    const auto storeObject = Make("Store");
    storeObject->SetActive(false);
    const auto store = Add<Game::Store>(storeObject);
    store->items = Game::Store::ItemList::New();
    auto item = sr::New<Game::StoreItem>();
    item->id = sr::Str(Game::ReviveOfferPanel::ReviveItemId);
    item->enabled = true;
    (*item->levels->prices)[0] = 3;
    store->items->Add(item);
    storeObject->SetActive(true);
    Frame();
    EXPECT_EQ(Game::ReviveOfferPanel::GetReviveCost(), 6);
    item->levels->Resize(0);
    EXPECT_EQ(Game::ReviveOfferPanel::GetReviveCost(), 0);
}

// The options' elements inside the panel: a closing while the panel is off
// (the token store in its place) reaches none of them, and the next offer
// still shows its options, whichever they are.
TEST_F(RunPanelTest, AnOfferClosedWhileThePanelIsOffShowsItsOptionsWhenItOpensAgain) {
    const auto inside = [this] {
        for (const auto& pair : {offer->paidOnlyLayouts, offer->paidVideoLayouts})
            for (int i = 0; i < 2; ++i) (*pair)[i]->get_transform()->set_parent(offer->get_transform());
        offer->videoElement->get_transform()->set_parent(offer->get_transform());
    };
    StartOffer(false, false, -1, inside);
    ASSERT_TRUE(PaidShown());
    offer->get_gameObject()->SetActive(false);
    Game::EventBus::Send<Game::Events::ReviveTokensNeeded>(false);
    offer->get_gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(PaidShown());
    EXPECT_FALSE(VideoShown());

    offer->get_gameObject()->SetActive(false);
    AllowPaidRevive(false);
    AllowVideoRevive(true);
    offer->get_gameObject()->SetActive(true);
    Frames(2);
    EXPECT_FALSE(PaidShown());
    EXPECT_TRUE(VideoShown());
}

// A revive's timer elapsing brings the offer back a real second later.
TEST_F(RunPanelTest, TheOfferComesBackASecondAfterAReviveTimerElapses) {
    StartOffer(false);
    Game::EventBus::Send<Game::Events::ReviveOfferToggle>(false);
    EXPECT_FALSE(PaidShown());
    Game::EventBus::Send<Game::Events::ReviveTimerElapsed>();
    Frames(9);
    EXPECT_FALSE(PaidShown());
    Frames(2);
    EXPECT_TRUE(PaidShown());
}

TEST_F(RunPanelTest, TheTokenPromptCountsTheTokensAndLetsTheReviveGoOnOnceThereAreEnough) {
    StartHalted();
    const auto object = Make("Tokens");
    object->SetActive(false);
    const auto prompt = Add<Game::ReviveTokenPrompt>(object);
    prompt->needLabel = Add<Panelkit::UILabel>(Make("Need"));
    for (const auto& [count, key] : {std::pair{0, Game::ReviveTokenPrompt::SingularKey},
                                     {1, Game::ReviveTokenPrompt::SingularKey},
                                     {2, Game::ReviveTokenPrompt::PluralKey},
                                     {7, Game::ReviveTokenPrompt::PluralKey}}) {
        Game::ReviveTokenPrompt::SetTokensNeeded(count);
        prompt->RefreshLabel();
        EXPECT_EQ(prompt->needLabel->get_text()->ToUtf8(), std::string(key)) << count;  // no table: the key
    }
    object->SetActive(true);
    probe->toggles.clear();
    Game::EventBus::Listen<Game::Events::ReviveOfferToggle>(probe);
    Game::ReviveTokenPrompt::SetTokensNeeded(3);
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    Game::PowerupGenerator::ChangeCount(Game::ReviveTokenPrompt::kTokenRow, character, 2, true);
    const auto item = sr::New<Game::StoreItem>();
    Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::StorePurchaseCompleted)), Args(item, sr::Box(1)));
    EXPECT_TRUE(probe->toggles.empty());  // still too few
    Game::PowerupGenerator::ChangeCount(Game::ReviveTokenPrompt::kTokenRow, character, 3, true);
    Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::StorePurchaseCompleted)), Args(nullptr, sr::Box(1)));
    EXPECT_TRUE(probe->toggles.empty());  // no item
    Game::EventBus::SendWithArgs(sr::Str(Game::EventName(Game::Events::StorePurchaseCompleted)), Args(item, sr::Box(0)));
    EXPECT_EQ(probe->toggles, std::vector<bool>{false});
}

// The map's goal and rewards go into the run summary's panel events, a
// reward with its item's id.
TEST_F(RunPanelTest, TheReportListsTheMapsGoalAndRewards) {
    RunSummaryStub::Install();
    Add<Game::PanelRunReport>(Make("Report"));
    auto item = sr::New<Game::StoreItem>();
    item->id = sr::Str("magnet");
    Game::EventBus::Send<Game::Events::MapRewardGranted>(item);
    Game::EventBus::Send<Game::Events::MapGoalReached>();
    EXPECT_EQ(RunSummaryStub::Appended()["panel events"],
              (std::vector<std::string>{"MapRewardGranted(magnet)", "MapGoalReached"}));
}

}  // namespace
}  // namespace gametest::runpanels
