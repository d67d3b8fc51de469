// The results screen over frames: the order of its sequences, the end of
// the show and its save, the openings after the first; and the sequences'
// own steps (the tally, the progress notice, the leaderboard badge).
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/AfterRun/PostRunSequencer.h"
#include "Game/Save/SaveData.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/AfterRun/LeaderboardBadgeSequence.h"
#include "Game/AfterRun/ProgressPanelSequence.h"
#include "Game/AfterRun/ScoreTallySequence.h"
#include "Game/Store/Offers/PromoCardPanel.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UITexture.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest::postrun {
namespace {

using Game::PostRunSequencer;
using Game::StepSequence;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A sequence that finishes after its number of updates, noting what it is asked.
class ProbeSequence : public StepSequence {
    SR_CLASS(ProbeSequence, StepSequence);

public:
    void Begin() override {
        StepSequence::Begin();
        left = length;
        Log().push_back("begin " + std::to_string(index));
    }
    bool Update(float) override {
        ++updates;
        return --left <= 0;
    }
    void Present() override { Log().push_back("present " + std::to_string(index)); }
    void Complete() override { Log().push_back("complete " + std::to_string(index)); }
    int32_t index = 0;
    int32_t length = 1;
    int32_t left = 0;
    int32_t updates = 0;
};

// Notes the events around the show's end, and the save between them.
class FlushLog : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FlushLog, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(OnStateFlushed);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnResultsShown);
    SR_METHOD(OnProgressCheckpoint);
    void OnProgressCheckpoint() { Log().push_back("ProgressCheckpoint"); }
    void OnBeforeStateFlush() { Log().push_back("BeforeStateFlush"); }
    void OnStateFlushed() { Log().push_back("StateFlushed"); }
    void OnSaveRequested() { Log().push_back("SaveRequested"); }
    void OnResultsShown() { Log().push_back("ResultsShown"); }
};

class ResultsScreen : TestClassesOf<ProbeSequence, FlushLog>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        Log().clear();
        Add<Game::UnscaledTime>(Make("Clock"));
        Add<Game::GameSettings>(Make("Settings"));
        const sr::Ref<FlushLog> flush = Add<FlushLog>(Make("Flush"));
        for (std::string_view name : {Game::EventName(Game::Events::BeforeStateFlush), Game::EventName(Game::Events::StateFlushed),
                                      Game::EventName(Game::Events::SaveRequested), Game::EventName(Game::Events::ResultsShown),
                                      std::string_view("ProgressCheckpoint")})
            Game::EventBus::AddListener(name, flush);
        sequencer = Add<PostRunSequencer>(Make("Results"));
        Frame();  // started: its own sequences made
        for (int32_t i = 0; i < PostRunSequencer::kSequenceCount; ++i) {
            probes[i] = sr::New<ProbeSequence>();
            probes[i]->index = i;
            (*sequencer->sequences)[i] = probes[i];
        }
    }
    int FramesUntilFinished() {
        int frames = 0;
        while (!sequencer->IsFinished() && frames < 100) {
            Frame();
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> Begun() const {
        std::vector<std::string> begun;
        for (const std::string& line : Log())
            if (line.rfind("begin", 0) == 0) begun.push_back(line);
        return begun;
    }
    sr::Ref<PostRunSequencer> sequencer;
    sr::Ref<ProbeSequence> probes[PostRunSequencer::kSequenceCount];
};

TEST_F(ResultsScreen, TheEnabledSequencesPlayInOrderWithTheTallyBesideTheNextOne) {
    struct Case {
        bool progressEnabled;
        std::vector<std::string> begun;
        int32_t tallyPartner;
    };
    for (const Case& c : {Case{true, {"begin 0", "begin 1", "begin 2", "begin 3", "begin 4"}, 2},
                          Case{false, {"begin 0", "begin 1", "begin 3", "begin 4"}, 3}}) {
        Log().clear();
        sequencer->animateNext = true;
        (*sequencer->enabledSequences)[2] = c.progressEnabled;
        probes[1]->length = 3;
        probes[c.tallyPartner]->length = 5;  // the pair waits for the longer
        for (auto& probe : probes) probe->updates = 0;
        sequencer->ShowResults();
        FramesUntilFinished();
        EXPECT_EQ(Begun(), c.begun);
        EXPECT_EQ(probes[1]->updates, 3) << "not stepped past its end";
        EXPECT_EQ(probes[c.tallyPartner]->updates, 5);
        EXPECT_EQ(probes[c.progressEnabled ? 3 : 2]->updates, c.progressEnabled ? 1 : 0);
        probes[c.tallyPartner]->length = 1;
    }
    EXPECT_TRUE(MethodsFoundByName(PostRunSequencer::StaticClass(),
                                   {BusHandler("RunStarted"), BusHandler("MenuClosed"), BusHandler("TrackRebuilt"),
                                    BusHandler("SaveRequested")}));
}

TEST_F(ResultsScreen, TheEndOfTheShowCompletesEverySequenceAndSavesBetweenTheTwoFlushEvents) {
    Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, 4);
    sequencer->savedA = 7;
    sequencer->savedB = 9;
    sequencer->ShowResults();
    EXPECT_FALSE(sequencer->IsFinished());
    FramesUntilFinished();
    const std::vector<std::string> tail(Log().end() - 9, Log().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"complete 0", "complete 1", "complete 2", "complete 3", "complete 4",
                                              "ProgressCheckpoint", "BeforeStateFlush", "SaveRequested",
                                              "StateFlushed"}));
    EXPECT_TRUE(PostRunSequencer::get_ShowFinished());
    EXPECT_EQ(sequencer->bestRunCount, 4);
    // The two integers went into the save.
    const sr::Ref<Game::SaveDataSection> root = Game::SaveData::get_Root();
    EXPECT_EQ(root->GetInt(sr::Str(Game::SaveKeys::ResultsSavedAKey)), 7);
    EXPECT_EQ(root->GetInt(sr::Str(Game::SaveKeys::ResultsSavedBKey)), 9);
}

TEST_F(ResultsScreen, WithEverySequenceOffTheShowEndsOnItsSecondFrame) {
    for (int32_t i = 0; i < PostRunSequencer::kSequenceCount; ++i) (*sequencer->enabledSequences)[i] = false;
    sequencer->ShowResults();  // its first frame
    EXPECT_FALSE(sequencer->IsFinished());
    Frame();
    EXPECT_TRUE(sequencer->IsFinished());
    EXPECT_TRUE(Begun().empty());
}

TEST_F(ResultsScreen, ALaterOpeningPresentsEverythingAtOnceUntilTheNextRunStarts) {
    sequencer->ShowResults();
    FramesUntilFinished();
    sequencer->HideResults();
    EXPECT_FALSE(PostRunSequencer::get_ShowFinished());
    Log().clear();
    sequencer->ShowResults();
    EXPECT_TRUE(sequencer->IsFinished());
    EXPECT_TRUE(PostRunSequencer::get_ShowFinished());
    EXPECT_EQ(Log(), (std::vector<std::string>{"ResultsShown", "present 0", "present 1", "present 2", "present 3",
                                               "present 4"}));
    sequencer->HideResults();
    Game::EventBus::Send<Game::Events::RunStarted>();
    Log().clear();
    sequencer->ShowResults();
    EXPECT_FALSE(sequencer->IsFinished());
    Frames(2);
    EXPECT_EQ(Begun().front(), "begin 0");
}

// A promo card's screen over the results ends their parts: every sequence
// is told to proceed while the show is under way; before a show and once it
// has finished the card's action changes nothing.
TEST_F(ResultsScreen, APromoCardsFinishRunEndProceedsEveryPartOnlyWhileTheShowIsUnderWay) {
    const sr::Ref<Game::PromoCardPanel> card = Add<Game::PromoCardPanel>(Make("Card"));
    const auto proceeded = [&] {
        int32_t count = 0;
        for (const auto& probe : probes) count += probe->get_Proceed() ? 1 : 0;
        return count;
    };
    card->FinishRunEnd();  // no show yet
    EXPECT_EQ(proceeded(), 0);
    for (auto& probe : probes) probe->length = 50;
    sequencer->ShowResults();
    Frames(2);
    card->FinishRunEnd();
    EXPECT_EQ(proceeded(), PostRunSequencer::kSequenceCount);
    for (auto& probe : probes) {
        probe->proceed = false;
        probe->length = 1;
        probe->left = 0;
    }
    FramesUntilFinished();
    card->FinishRunEnd();  // the show is over
    EXPECT_EQ(proceeded(), 0);
    EXPECT_TRUE(MethodsFoundByName(PostRunSequencer::StaticClass(), {BusHandler("RunEndFinishRequested")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PromoCardPanel::StaticClass(), {InvokeTarget("FinishRunEnd")}));
}

// The sequences' own steps, stepped by hand at a tenth of a second.
class ResultsSequences : public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        session = Add<Game::SessionState>(Make("Session"));
        tap = Add<Game::ResultsPart>(Make(std::string(Game::Names::ResultsTapTarget).c_str()));
    }
    // Steps until the sequence finishes, at most `limit` steps; the count.
    static int StepsUntilDone(StepSequence& sequence, int limit = 200) {
        for (int i = 1; i <= limit; ++i)
            if (sequence.Update(0.1f)) return i;
        return -1;
    }
    void Tap(Game::StepSequence& sequence) { sequence.Deliver(tap); }
    sr::Ref<Game::SessionState> session;
    sr::Ref<Game::ResultsPart> tap;
};

TEST_F(ResultsSequences, ATallyOfNothingEndsAtOnceAndRecordsIt) {
    session->Score = 0;
    const auto tally = sr::New<Game::ScoreTallySequence>();
    tally->Begin();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(tally->Update(0.1f)) << "waits for the tap";
    Tap(*tally);
    // The waits of 0.2 s before the count, the finale and the record (three
    // steps each), and one step each: the count ends in its first frame, and
    // with counter E at 0 no booster step comes.
    EXPECT_EQ(StepsUntilDone(*tally), 1 + 3 + 1 + 3 + 1 + 3 + 1);
    EXPECT_EQ(tally->tally, 0.f);
    EXPECT_EQ(Game::PlayerStats::GetLong(0), 0);
}

// The results' "TAP TO COUNT": shown by the tally's start, gone once its tap
// is taken (the count and what follows it take its place), not shown again
// when the results close, and shown again by the next run's tally.
TEST_F(ResultsSequences, TheTapPromptGoesOnceTappedAndComesBackOnlyWithTheNextTally) {
    const sr::Ref<OrvanEngine::GameObject> prompt = Make("TapPrompt");
    prompt->SetActive(false);
    tap->target = prompt;
    session->Score = 0;
    const auto tally = sr::New<Game::ScoreTallySequence>();
    tally->Begin();
    for (int i = 0; i < 4; ++i) tally->Update(0.1f);
    EXPECT_TRUE(prompt->get_activeSelf());
    Tap(*tally);
    tally->Update(0.1f);
    EXPECT_FALSE(prompt->get_activeSelf());
    EXPECT_GT(StepsUntilDone(*tally), 0);
    EXPECT_FALSE(prompt->get_activeSelf());
    tally->Reset();  // the results close
    EXPECT_FALSE(prompt->get_activeSelf());
    tally->Begin();
    for (int i = 0; i < 4; ++i) tally->Update(0.1f);
    EXPECT_TRUE(prompt->get_activeSelf());
    tally->Reset();  // closed before the tap: the prompt goes with them
    EXPECT_FALSE(prompt->get_activeSelf());
}

TEST_F(ResultsSequences, TheTallyReachesTheScoreInOneScaledSecondAndTheNewBestFiresOnce) {
    session->Score = 100;
    session->BestScore = 100;
    session->PreviousBest = 40;
    int newBests = 0;
    Game::EventBus::sentObserver = [&](const sr::Ref<System::String>& name) {
        if (name == Game::EventName(Game::Events::NewBestScore)) ++newBests;
    };
    const auto tally = sr::New<Game::ScoreTallySequence>();
    tally->Begin();
    for (int i = 0; i < 5; ++i) tally->Update(0.1f);
    Tap(*tally);
    int counting = 0;
    for (int i = 0; i < 50 && tally->tally < 100.f; ++i) {
        const float before = tally->tally;
        tally->Update(0.1f);
        if (tally->tally > before) ++counting;
    }
    EXPECT_EQ(counting, 10);  // 100 a second, a tenth of a second a step
    EXPECT_EQ(tally->toBeat, 40.f);
    EXPECT_EQ(newBests, 1);
    EXPECT_TRUE(Game::ScoreTallySequence::newBestReached);
    EXPECT_GT(StepsUntilDone(*tally), 0);
    EXPECT_EQ(Game::PlayerStats::GetLong(0), 100);
    Game::EventBus::sentObserver = nullptr;
}

TEST_F(ResultsSequences, TheProgressPanelTellsOfANearBestOnlyFrom70PercentOfTheBest) {
    struct Case {
        int64_t score;
        bool sent;
    };
    for (const Case& c : {Case{69, false}, Case{70, true}, Case{120, true}}) {
        session->Score = c.score;
        session->BestScore = std::max<int64_t>(100, c.score);
        int notices = 0;
        Game::EventBus::sentObserver = [&](const sr::Ref<System::String>& name) {
            if (name == Game::EventName(Game::Events::ProgressNearBest)) ++notices;
        };
        const auto progress = sr::New<Game::ProgressPanelSequence>();
        progress->Begin();
        progress->Update(0.1f);  // chooses
        progress->Update(0.1f);  // opens
        EXPECT_EQ(notices, c.sent ? 1 : 0) << c.score;
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(progress->Update(0.1f)) << "waits for the player";
        progress->Proceed();
        EXPECT_GT(StepsUntilDone(*progress), 5) << "closes after 0.6 s";
        Game::EventBus::sentObserver = nullptr;
    }
}

// "TO YOUR BEST": the meter under it fills to the run's score over the best
// (the best counts this run, so a new best fills it), comes with the panel
// and goes with it.
TEST_F(ResultsSequences, TheProgressMeterFillsToTheScoreOverTheBestWhileThePanelShows) {
    struct Case {
        int64_t score, best;
        int32_t width;  // of the 240-wide fill
    };
    const sr::Ref<OrvanEngine::GameObject> shown = Make("ProgressShown");
    shown->SetActive(false);
    Add<Game::ResultsPart>(Make(std::string(Game::Names::ProgressPanel).c_str()))->target = shown;
    const sr::Ref<OrvanEngine::GameObject> meter = Make(std::string(Game::Names::ProgressMeter).c_str());
    const sr::Ref<OrvanEngine::GameObject> barObject = Make("Bar");
    barObject->get_transform()->SetParent(meter->get_transform(), false);
    barObject->SetActive(false);
    const auto fill = Add<Panelkit::UITexture>(Make("Fill"));
    fill->set_width(240);
    const auto bar = Add<Panelkit::UIProgressBar>(barObject);
    bar->set_foregroundWidget(fill);
    for (const Case& c : {Case{638, 638, 240}, Case{300, 1200, 60}, Case{1199, 1200, 240}, Case{0, 500, 0},
                          Case{0, 0, 0}}) {
        session->Score = c.score;
        session->BestScore = c.best;
        const auto progress = sr::New<Game::ProgressPanelSequence>();
        progress->Begin();
        progress->Update(0.1f);  // chooses
        EXPECT_FALSE(barObject->get_activeSelf()) << "not before the panel";
        progress->Update(0.1f);  // opens
        EXPECT_TRUE(shown->get_activeSelf()) << c.score;
        EXPECT_TRUE(barObject->get_activeSelf()) << c.score;
        EXPECT_EQ(fill->get_width(), c.width) << c.score << " of " << c.best;
        progress->Proceed();
        EXPECT_GT(StepsUntilDone(*progress), 0);
        EXPECT_FALSE(shown->get_activeSelf());
        EXPECT_FALSE(barObject->get_activeSelf()) << "goes with the panel";
    }
}

TEST_F(ResultsSequences, TheLeaderboardIsAvailableByTheFeaturesAndElseBySignIn) {
    const sr::Ref<Game::FeatureRestrictions> restrictions = Add<Game::FeatureRestrictions>(Make("Restrictions"));
    auto feature = [&](int32_t id, bool blocked) {
        auto entry = sr::New<Game::FeatureEntry>();
        entry->id = id;
        entry->blocked = blocked;
        return entry;
    };
    struct Case {
        bool leaderboardBlocked, socialBlocked, signedIn, available;
    };
    for (const Case& c : {Case{false, true, false, true}, Case{true, true, true, false}, Case{true, false, true, true},
                          Case{true, false, false, false}}) {
        restrictions->features->Clear();
        restrictions->features->Add(feature(1, c.leaderboardBlocked));
        restrictions->features->Add(feature(7, c.socialBlocked));
        Game::RivalTracker::localUserAuthenticated = [&] { return c.signedIn; };
        EXPECT_EQ(Game::LeaderboardBadgeSequence::IsLeaderboardAvailable(), c.available)
            << c.leaderboardBlocked << c.socialBlocked << c.signedIn;
    }
}

}  // namespace
}  // namespace gametest::postrun
