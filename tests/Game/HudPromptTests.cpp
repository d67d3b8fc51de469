// The in-run HUD's prompts: the rival tracker's choice and its prompt, the
// unlock prompts and the gesture prompts.
#include "Game/HUD/GesturesHUD.h"
#include "Game/HUD/HudRunReport.h"
#include "Game/HUD/HudToggle.h"
#include "Game/HUD/RivalListSource.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/HUD/TimedPrompt.h"
#include "Game/HUD/TokenCountPrompt.h"
#include "Game/HUD/UnlockPrompt.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationState.h"
#include "Game/Online/Social/LeaderboardScores.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/HudTestSupport.h"

namespace gametest {
namespace {

using Game::RivalEntry;
using Game::RivalTracker;

class HudRival : public HudFrameTest {
protected:
    sr::Ref<RivalTracker> tracker;
    GameObjectRef prompt;
    sr::Ref<Panelkit::UILabel> name, rank;
    sr::Ref<Panelkit::UITexture> picture;
    sr::Ref<OrvanEngine::Texture> fallback;

    void SetUp() override {
        HudFrameTest::SetUp();
        MakeSingletons();
        GameObjectRef root = Make("RivalRoot");
        name = Widget<Panelkit::UILabel>("RivalName", root);
        Widget<Panelkit::UILabel>("RivalGap", root);
        rank = Widget<Panelkit::UILabel>("RivalRank", root);
        picture = Widget<Panelkit::UITexture>("RivalPicture", root);
        prompt = Target("RivalPrompt");
        fallback = OrvanEngine::Texture2D::Create(2, 2);
        tracker = Game::MakeHudElement<RivalTracker>(root, prompt, session, fallback, nullptr, nullptr, 0.5f);
        flowState = Game::GameFlowState::Playing;
        signedIn = true;
    }
    static sr::Ref<RivalEntry> Entry(int32_t rankNumber, const char* who, int64_t score, bool local = false) {
        const auto e = sr::New<RivalEntry>();
        e->rank = rankNumber;
        e->displayName = sr::Str(who);
        e->score = score;
        e->isLocalPlayer = local ? 1 : 0;
        return e;
    }
    // A reset that asks for the list, the list delivered, the run started.
    void Deliver(std::initializer_list<sr::Ref<RivalEntry>> list) {
        tracker->Reset();
        const auto entries = sr::NewArray<sr::Ref<RivalEntry>>(static_cast<int32_t>(list.size()));
        int32_t i = 0;
        for (const auto& e : list) (*entries)[i++] = e;
        Game::EventBus::Send<Game::Events::RivalEntriesDelivered>(entries);
        Game::EventBus::Send<Game::Events::RunStarted>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            tracker->Step();
        }
    }
};

TEST_F(HudRival, TheBestRankedOfEqualScoresIsTakenNeverThePlayerAndAMissingPictureShowsTheDefault) {
    session->Score = 300;
    Deliver({Entry(1, "Ann", 500), Entry(2, "Me", 300, true), Entry(3, "Cy", 300), Entry(4, "Di", 300),
             Entry(5, "Ed", 100)});
    EXPECT_NE(tracker->get_State() & RivalTracker::kListAvailable, 0);
    Steps(8);  // armed half a second into the run, then chosen and close at once (equal scores)
    ASSERT_TRUE(tracker->get_PromptShown());
    EXPECT_EQ(Text(name), "Cy");
    EXPECT_EQ(Text(rank), "3");
    EXPECT_EQ(RivalTracker::get_CurrentRival()->displayName->ToUtf8(), "Cy");
    EXPECT_EQ(picture->mainTexture.get(), fallback.get());
    EXPECT_EQ(Toggles(prompt), 1);
    // Held back and let go while close: hidden, then shown again.
    Game::EventBus::Send<Game::Events::RivalPromptSuppressed>();
    EXPECT_FALSE(tracker->get_PromptShown());
    Steps(2);
    EXPECT_FALSE(tracker->get_PromptShown());
    Game::EventBus::Send<Game::Events::RivalPromptReleased>();
    EXPECT_TRUE(tracker->get_PromptShown());
    EXPECT_EQ(Toggles(prompt), 3);
    // Passed: hidden, and the next candidate above comes after the cooldown,
    // up on the HUD as the score reaches his, gone when it passes it.
    session->Score = 301;
    Steps(1);
    EXPECT_FALSE(tracker->get_PromptShown());
    EXPECT_EQ(Toggles(prompt), 4);
    Steps(8);
    EXPECT_EQ(RivalTracker::get_CurrentRival()->displayName->ToUtf8(), "Ann");
    EXPECT_FALSE(tracker->get_PromptShown());
    session->Score = 500;
    Steps(2);
    ASSERT_TRUE(tracker->get_PromptShown());
    EXPECT_EQ(Text(name), "Ann");
    EXPECT_EQ(Text(rank), "1");
    session->Score = 501;
    Steps(1);
    EXPECT_FALSE(tracker->get_PromptShown());
    EXPECT_EQ(Toggles(prompt), 6);
}

TEST_F(HudRival, AGestureStepHoldsThePromptUntilAReleasingStepOrTheSequencesEnd) {
    Deliver({Entry(1, "Cy", 900)});
    SequencerWithStepKinds({1, 10});
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{0});
    EXPECT_TRUE(tracker->IsHeld());
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{1});
    EXPECT_FALSE(tracker->IsHeld());
    // The boss's steps of a later run: no releasing step, the end lets go.
    SequencerWithStepKinds({1, 4});
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{0});
    Game::EventBus::Send<Game::Events::TutorialStepStarted>(int32_t{1});
    EXPECT_TRUE(tracker->IsHeld());
    Game::EventBus::Send<Game::Events::TutorialSequenceFinished>();
    EXPECT_FALSE(tracker->IsHeld());
}

TEST_F(HudRival, WhenEveryScoreIsBelowThePlayersTheTrackerStops) {
    session->Score = 1000;
    Deliver({Entry(1, "Ann", 500), Entry(2, "Bo", 300)});
    Steps(10);
    EXPECT_EQ(tracker->get_State() & RivalTracker::kListAvailable, 0);
    EXPECT_EQ(RivalTracker::get_CurrentRival().get(), nullptr);
    EXPECT_EQ(Toggles(prompt), 0);
}

TEST_F(HudRival, WithoutASignedInUserNoListIsAskedAndAnAllInvalidListLeavesItIdle) {
    HudEventLog::Listen({Game::EventName(Game::Events::RivalEntriesRequested)});
    signedIn = false;
    tracker->Reset();
    EXPECT_TRUE(HudEventLog::Events().empty());
    signedIn = true;
    const auto invalid = Entry(1, "Nobody", -1);
    Deliver({invalid});
    EXPECT_EQ(HudEventLog::Count("RivalEntriesRequested"), 1);  // Deliver's reset only
    EXPECT_EQ(tracker->get_State() & RivalTracker::kListAvailable, 0);
    EXPECT_NE(tracker->get_State() & RivalTracker::kAwaitingList, 0);
}

// A leaderboard page as the tracker's list: best rank first, the player's
// own row kept (the tracker skips it), rows without a player or a score
// after the others and invalid; the tracker then takes the nearest rival.
TEST_F(HudRival, ALeaderboardPageBecomesTheRankedListTheTrackerChoosesFrom) {
    struct Row { bool filled, local; int32_t rank; const char* who; int64_t score; };
    const Row rows[] = {{true, false, 2, "Bo", 900}, {false, false, 0, "", 0}, {true, true, 3, "Me", 100},
                        {true, false, 1, "Ann", 5000}, {true, false, 0, "Cy", 700}};
    auto page = sr::NewArray<sr::Ref<Game::LeaderboardEntry>>(5);
    for (int32_t i = 0; i < 5; ++i) {
        auto row = sr::New<Game::LeaderboardEntry>();
        row->isFilled = rows[i].filled;
        row->isLocalPlayer = rows[i].local;
        row->rank = rows[i].rank;
        row->userName = sr::Str(rows[i].who);
        row->score = rows[i].score;
        (*page)[i] = row;
    }
    const auto list = Game::RivalListSource::ToRivals(page);
    ASSERT_EQ(list->Length(), 5);
    const struct { const char* who; int valid; int local; } expected[] = {
        {"Ann", 1, 0}, {"Bo", 1, 0}, {"Me", 1, 1}, {"", 0, 0}, {"Cy", 0, 0}};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ((*list)[i]->displayName->ToUtf8(), expected[i].who) << i;
        EXPECT_EQ((*list)[i]->valid, expected[i].valid) << i;
        EXPECT_EQ((*list)[i]->isLocalPlayer, expected[i].local) << i;
    }
    tracker->Reset();
    Game::EventBus::Send<Game::Events::RivalEntriesDelivered>(list);
    Game::EventBus::Send<Game::Events::RunStarted>();
    Steps(60);
    ASSERT_NE(RivalTracker::get_CurrentRival().get(), nullptr);
    EXPECT_EQ(RivalTracker::get_CurrentRival()->displayName->ToUtf8(), "Bo");
}

// --- The unlock prompts.

class HudUnlock : public HudFrameTest {};

TEST_F(HudUnlock, TheTokenCountShowsNothingOnceTheSpecialCharacterIsUnlocked) {
    GameObjectRef root = Make("TokenRoot");
    const auto count = Widget<Panelkit::UILabel>("TokenCount", root);
    const GameObjectRef promptObject = Target("TokenPrompt");
    const auto prompt = Game::MakeHudElement<Game::TokenCountPrompt>(root, promptObject);
    EXPECT_EQ(prompt->get_CountLabel().get(), count.get());
    Game::CharacterSelection::unlocked = sr::NewArray<bool>(10);
    (*Game::CharacterSelection::unlocked)[9] = true;
    Game::EventBus::Send<Game::Events::TokenCountShown>();
    EXPECT_EQ(Toggles(promptObject), 0);
    (*Game::CharacterSelection::unlocked)[9] = false;
    Game::EventBus::Send<Game::Events::TokenCountShown>();
    EXPECT_EQ(Toggles(promptObject), 1);
    EXPECT_EQ(Text(count), "0/0");
    // Shown without counting it stays; counting hides it 2.5 s later.
    prompt->SetEnabled(true);
    for (int i = 0; i < 40; ++i) prompt->Step();
    EXPECT_NE(prompt->get_State() & Game::TimedPrompt::kShown, 0);
    Game::EventBus::Send<Game::Events::TokenCountStarted>();
    int frames = 0;
    while ((prompt->get_State() & Game::TimedPrompt::kShown) != 0 && frames < 40) {
        Frame();
        prompt->Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 25.5, 0.5);
}

TEST_F(HudUnlock, TheVariantsSetTheirNamedChildrenAndSkipAMissingOne) {
    GameObjectRef root = Make("UnlockRoot");
    std::vector<GameObjectRef> kids;
    for (const char* n : {"VariantA1", "VariantA2", "VariantB1", "Locked", "Unlocked"}) {  // no VariantB2
        kids.push_back(Make(n));
        kids.back()->get_transform()->set_parent(root->get_transform());
    }
    const GameObjectRef promptObject = Target("UnlockPrompt");
    const auto prompt = Game::MakeHudElement<Game::UnlockPrompt>(root, promptObject);
    Game::EventBus::Send<Game::Events::UnlockPromptShown>(true);
    const bool variantB[] = {false, false, true, true, false};  // locked: "Locked" shows
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->get_activeSelf(), variantB[i]) << i;
    prompt->ShowVariantA();
    const bool variantA[] = {true, true, false, false, false};
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->get_activeSelf(), variantA[i]) << i;
    EXPECT_EQ(Toggles(promptObject), 2);
}

// --- The gesture prompts.

class HudGestures : public HudFrameTest {
protected:
    sr::Ref<Game::GesturesHUD> gestures;
    GameObjectRef prompts[4];
    void SetUp() override {
        HudFrameTest::SetUp();
        GameObjectRef go = Make("Gestures");
        go->SetActive(false);
        gestures = Add<Game::GesturesHUD>(go);
        for (int i = 0; i < 4; ++i) prompts[i] = Make(("Prompt" + std::to_string(i)).c_str());
        gestures->promptA = prompts[0];
        gestures->promptB = prompts[1];
        gestures->promptC = prompts[2];
        gestures->promptD = prompts[3];
        go->SetActive(true);  // wakes with its prompts set
    }
};

TEST_F(HudGestures, ShowingAKindHidesTheOthersAndKindFourHidesThemAll) {
    ASSERT_EQ(Game::GesturesHUD::Instance.get(), gestures.get());
    Game::GesturesHUD::Show(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(prompts[i]->get_activeSelf(), i == 2) << i;
    EXPECT_EQ(gestures->get_Current(), 2);
    Game::GesturesHUD::Show(Game::GesturesHUD::kNone);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(prompts[i]->get_activeSelf()) << i;
    EXPECT_EQ(gestures->get_Current(), Game::GesturesHUD::kNone);
    Game::GesturesHUD::SetPaused(true);  // nothing shown: nothing happens
    EXPECT_FALSE(prompts[0]->get_activeSelf());
}

TEST_F(HudGestures, WithTheHudSwitchOffShowChangesNothingAndAPauseHidesTheShownKind) {
    Game::GesturesHUD::Show(1);
    Game::InRunHudPanel::HudEnabled = false;
    Game::GesturesHUD::Show(3);
    EXPECT_TRUE(prompts[1]->get_activeSelf());
    EXPECT_FALSE(prompts[3]->get_activeSelf());
    Game::GesturesHUD::SetPaused(true);
    EXPECT_FALSE(prompts[1]->get_activeSelf());
    Game::GesturesHUD::SetPaused(false);
    EXPECT_TRUE(prompts[1]->get_activeSelf());
    EXPECT_EQ(gestures->get_Current(), 1);
}

// Kind 1's prompt has its animation on a child, and a sound.
class HudGestureAnimation : public HudGestures {
protected:
    sr::Ref<OrvanEngine::Animation> animation;
    void SetUp() override {
        HudGestures::SetUp();
        StartEffects();
        gestures->promptClip = SoundClip();
        animation = Animated("Figure", prompts[1]);
    }
};

TEST_F(HudGestureAnimation, AResumeGoesOnAtThePausedTimeWithoutTheSoundAndAShowStartsOverWithIt) {
    Game::GesturesHUD::Show(1);
    EXPECT_TRUE(animation->IsPlaying(sr::Str("Pop")));
    EXPECT_EQ(FakeAudio::Plays(gestures->promptClip), 1);
    animation->get_Item(sr::Str("Pop"))->set_time(0.37f);  // part-way through

    Game::GesturesHUD::SetPaused(true);
    EXPECT_FALSE(prompts[1]->get_activeSelf());
    Game::GesturesHUD::SetPaused(true);  // again while hidden: the saved time stays
    Game::GesturesHUD::SetPaused(false);
    EXPECT_TRUE(prompts[1]->get_activeSelf());
    EXPECT_TRUE(animation->IsPlaying(sr::Str("Pop")));
    EXPECT_FLOAT_EQ(PopTime(animation), 0.37f);
    EXPECT_EQ(FakeAudio::Plays(gestures->promptClip), 1);
    EXPECT_EQ(gestures->get_Current(), 1);

    // Shown again, it starts from the beginning with its sound; a prompt
    // without an animation shows silently.
    Game::GesturesHUD::Show(1);
    EXPECT_FLOAT_EQ(PopTime(animation), 0.f);
    EXPECT_EQ(FakeAudio::Plays(gestures->promptClip), 2);
    Game::GesturesHUD::Show(2);
    EXPECT_TRUE(prompts[2]->get_activeSelf());
    EXPECT_EQ(FakeAudio::Plays(gestures->promptClip), 2);
}

TEST_F(HudGestures, ThePromptsHandlersAreFound) {
    EXPECT_TRUE(MethodsFoundByName(RivalTracker::StaticClass(),
                                   {BusHandler("RivalEntriesDelivered"), BusHandler("HudPanelReshown"),
                                    BusHandler("RunStarted"), BusHandler("TutorialStepStarted"),
                                    BusHandler("TutorialSequenceFinished"), BusHandler("RivalPromptSuppressed"), BusHandler("RivalPromptReleased"),
                                    BusHandler("RivalPromptHidden")}));
    EXPECT_TRUE(MethodsFoundByName(Game::UnlockPrompt::StaticClass(),
                                   {BusHandler("UnlockPromptsHidden"), BusHandler("UnlockPromptShown")}));
    EXPECT_TRUE(MethodsFoundByName(Game::TokenCountPrompt::StaticClass(),
                                   {BusHandler("UnlockPromptsHidden"), BusHandler("TokenCountShown"),
                                    BusHandler("TokenCountStarted")}));
    EXPECT_TRUE(MethodsFoundByName(Game::HudToggle::StaticClass(), {MessageReceiver("OnHudToggle")}));
    EXPECT_TRUE(MethodsFoundByName(Game::HudRunReport::StaticClass(), {BusHandler("HudReady")}));
}

}  // namespace
}  // namespace gametest
