// The tutorial read-out (the step and its progress, else the track's
// distance against its mark, else hidden) and the small progress displays
// that fill themselves as they start: the character's name, the event's
// count and the next map reward with the portrait.
#include "Game/Map/MapNames.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Map/MapNames.h"
#include "Game/HUD/ProgressLabels.h"
#include "Game/HUD/NextRewardPanel.h"
#include "Game/Tutorial/TutorialReadout.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackServices.h"
#include "tests/Game/ContentPackTestSupport.h"
#include "tests/Game/MapTestSupport.h"

namespace gametest::readout {
namespace {

using Game::StepKind;
using Game::TutorialReadout;
using Game::TutorialSequencer;
using Panelkit::UILabel;

class RunReadoutTest : public MapTest {
protected:
    sr::Ref<UILabel> Label(const char* name) { return Add<UILabel>(Make(name)); }

    sr::Ref<TutorialSequencer> Sequencer() {
        const auto sequencer = Add<TutorialSequencer>(Make("Tutorial"));
        sequencer->showReadout = true;
        for (const auto& [name, kind] : {std::pair{"Exit", StepKind::Exit}, std::pair{"Drills", StepKind::Drills},
                                         std::pair{"Hidden", StepKind::Hidden}}) {
            auto step = sr::New<Game::SequenceStep>();
            step->name = sr::Str(name);
            step->kind = kind;
            step->distance = 30.f;
            step->duration = 5.f;
            sequencer->steps->Add(step);
        }
        TutorialSequencer::Instance = sequencer;
        return sequencer;
    }

    // The hero's tracker on the track generator, standing at the distance
    // with the next distance marker at the mark.
    void HeroAt(float distance, float mark) {
        const auto hero = Make("Hero");
        hero->SetActive(false);
        const auto tracker = Add<Game::CharacterSplineTracker>(hero);
        tracker->path = Add<Game::TrackLanePath>(hero);
        tracker->generator = Add<Game::TrackGenerator>(hero);
        tracker->generator->GeneratedLength = mark;
        tracker->generator->RefreshDistanceMark(distance);
        Game::PlayerCharacter::SplineTracker = tracker;
    }
};

// A distance step (kind 7) shows the distance line, a timed one (kinds 8
// and above) the time line; without a step shown the track read-out follows
// when asked for, or everything hides keeping its last texts.
TEST_F(RunReadoutTest, TheReadoutShowsTheStepTheTrackOrNothing) {
    const auto readout = Add<TutorialReadout>(Make("Readout"));
    readout->stepLabel = Label("Step");
    readout->detailLabel = Label("Detail");
    readout->companion = Add<UILabel>(Make("Companion"));
    const auto shown = [&] {
        return std::vector<bool>{readout->stepLabel->get_enabled(), readout->detailLabel->get_enabled(),
                                 readout->companion->get_enabled()};
    };
    Frame();
    EXPECT_EQ(shown(), std::vector<bool>(3, false)) << "no sequencer, no track read-out";

    const auto sequencer = Sequencer();
    sequencer->Begin();
    sequencer->StepDistance = 12.f;
    sequencer->LastDistance = 40.f;
    sequencer->StepTime = 1.5f;
    sequencer->TotalTime = 7.5f;
    struct Case {
        int32_t index;
        const char* step;
        const char* detail;
    };
    for (const Case& c : {Case{0, "Step 0: Exit", "12.0 of 30.0 (run 40.0)"},
                          Case{1, "Step 1: Drills", "1.5 of 5.0 s (total 7.5 s)"},
                          Case{2, "Step 2: Hidden", "1.5 of 5.0 s (total 7.5 s)"}}) {
        sequencer->CurrentIndex = c.index;
        Frame();
        EXPECT_EQ(readout->stepLabel->get_text()->ToUtf8(), c.step);
        EXPECT_EQ(readout->detailLabel->get_text()->ToUtf8(), c.detail);
        EXPECT_EQ(shown(), std::vector<bool>(3, true));
    }

    sequencer->showReadout = false;  // counts as no sequencer
    Frame();
    EXPECT_EQ(shown(), std::vector<bool>(3, false));
    EXPECT_EQ(readout->stepLabel->get_text()->ToUtf8(), "Step 2: Hidden") << "hidden labels keep their text";

    readout->showTrackInfo = true;
    Frame();
    EXPECT_EQ(shown(), std::vector<bool>(3, false)) << "no hero tracker";
    HeroAt(480.f, 500.f);
    sequencer->showReadout = true;
    sequencer->CurrentIndex = -1;  // the tutorial finished
    Frame();
    EXPECT_EQ(readout->stepLabel->get_text()->ToUtf8(), "Track 480.0 / mark 500.0");
    EXPECT_EQ(readout->detailLabel->get_text()->ToUtf8(), TutorialReadout::BeforeMark);
    EXPECT_EQ(shown(), std::vector<bool>(3, true));
    Game::PlayerCharacter::SplineTracker->generator->RefreshDistanceMark(500.f);
    Frame();
    EXPECT_EQ(readout->detailLabel->get_text()->ToUtf8(), TutorialReadout::PastMark);
}

// Missing parts are skipped: the companion alone still follows.
TEST_F(RunReadoutTest, AReadoutWithoutLabelsStillSwitchesItsCompanion) {
    const auto readout = Add<TutorialReadout>(Make("Readout"));
    readout->companion = Add<UILabel>(Make("Companion"));
    Sequencer()->Begin();
    Frame();
    EXPECT_TRUE(readout->companion->get_enabled());
    TutorialSequencer::Instance->Stop();
    Frame();
    EXPECT_FALSE(readout->companion->get_enabled());
}

TEST_F(RunReadoutTest, TheNameAndEventDisplaysFillThemselvesAtStart) {
    UseTexts({{Game::CharacterNameLabel::SentenceKey, "Run as {0}!"}, {"CHARACTER_02", "sella"}});
    Game::CharacterSelection::currentCharacter = 2;
    const auto name = Add<Game::CharacterNameLabel>(Make("Name"));
    name->label = Label("NameLabel");
    Frame();
    EXPECT_EQ(name->label->get_text()->ToUtf8(), "Run as sella!") << "not title-cased";

    struct Case {
        bool running;
        int32_t counter, goal;
        float fraction;
        const char* text;
    };
    for (const Case& c : {Case{true, 3, 12, 0.25f, "3 / 12"}, Case{true, 0, 12, 0.f, "0 / 12"},
                          Case{false, 3, 12, 0.f, "3 / 0"}}) {  // no pack: nothing needed
        Game::ProgressKeys::HasActivePack = false;
        if (c.running)
            Game::ProgressKeys::SetActivePack(
                gametest::ReadPack(gametest::Descriptor("Target = " + std::to_string(c.goal))));
        Game::ProgressKeys::SetCounter(c.counter);
        const auto bar = Add<Game::EventProgressBar>(Make("Event"));
        bar->countLabel = Label("Count");
        bar->bar = Add<Panelkit::UIProgressBar>(Make("Bar"));
        bar->eventIcon = Add<Panelkit::UITexture>(Make("Icon"));
        Frame();
        EXPECT_FLOAT_EQ(bar->bar->get_value(), c.fraction) << c.text;
        EXPECT_EQ(bar->countLabel->get_text()->ToUtf8(), c.text);
        EXPECT_EQ(bar->eventIcon->get_mainTexture(), nullptr) << "no content in play";
    }
}

// The next reward at the whole distance run in all: an item shows its text
// beside its icon, the goal (no icon) the plain text, each counting the
// metres left as the map's banner does (14.1 to go is 14); the bar runs
// between the previous and the next reward (empty before the first).
TEST_F(RunReadoutTest, TheNextRewardPanelShowsTheRewardAheadAndThePortrait) {
    MakeMap();
    UseTexts({{Game::MapNames::RewardNoticeFormatKey, "next in {0}"}});
    tracker->currentStage = Stage(1);
    auto rewards = Game::MapRewardTrack::RewardList::New();
    for (const float at : {0.5f, 1.f}) {
        auto reward = at < 1.f ? sr::New<Game::MapReward>(Game::MapRewardKind::Item, sr::Str("magnet"))
                               : sr::New<Game::MapReward>(Game::MapRewardKind::Goal);
        reward->position = at;
        rewards->Add(reward);
    }
    Stage(1)->SetRewards(rewards);
    const auto portrait = OrvanEngine::Texture2D::Create(2, 2);
    struct Case {
        float total;
        bool withIcon;
        const char* text;
        float bar;
    };
    for (const Case& c : {Case{60.9f, true, "next in 14", 0.f}, Case{80.f, false, "next in 20", 0.2f}}) {
        Game::PlayerStats::SetStatFloat(Game::Stats::MapDistance, c.total);
        const auto panel = Add<Game::NextRewardPanel>(Make("NextReward"));
        panel->rewardIcon = Add<Panelkit::UITexture>(Make("RewardIcon"));
        panel->portrait = Add<Panelkit::UITexture>(Make("Portrait"));
        panel->iconLabel = Label("IconLabel");
        panel->plainLabel = Label("PlainLabel");
        panel->rewardBar = Add<Panelkit::UIProgressBar>(Make("Bar"));
        panel->defaultPortrait = portrait;
        Frame();
        const auto& label = c.withIcon ? panel->iconLabel : panel->plainLabel;
        EXPECT_EQ(label->get_text()->ToUtf8(), c.text);
        EXPECT_EQ(panel->iconLabel->get_gameObject()->get_activeSelf(), c.withIcon);
        EXPECT_EQ(panel->rewardIcon->get_gameObject()->get_activeSelf(), c.withIcon);
        EXPECT_EQ(panel->plainLabel->get_gameObject()->get_activeSelf(), !c.withIcon);
        EXPECT_NEAR(panel->rewardBar->get_value(), c.bar, 1e-5f);
        EXPECT_EQ(panel->portrait->get_mainTexture().get(), portrait.get()) << "the first character";
    }

    Game::CharacterSelection::currentCharacter = 3;  // no store item: the portrait stays as it is
    const auto panel = Add<Game::NextRewardPanel>(Make("NextReward"));
    panel->portrait = Add<Panelkit::UITexture>(Make("Portrait"));
    panel->defaultPortrait = portrait;
    Frame();
    EXPECT_EQ(panel->portrait->get_mainTexture(), nullptr);
}

}  // namespace
}  // namespace gametest::readout
