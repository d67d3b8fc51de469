// The panel shown after a run: opened by the flow's run end with the run's
// score and rings, laid out in its map or normal form, the result panel it
// picks, its cards moving on by real time, and its leave button.
#include <string>
#include <vector>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Map/MapButtonLock.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Panels/PanelServices.h"
#include "Game/AfterRun/PostRunPanelLayout.h"
#include "Game/AfterRun/PostRunResults.h"
#include "Game/AfterRun/RunFlowActions.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TournamentTestSupport.h"

namespace gametest::postrun {
namespace {

using Game::PostRunPanelLayout;
using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

// A result panel: counts the triggers that toggle it.
class TriggerCount : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TriggerCount, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(int32_t, triggers) = 0;
    SR_METHOD(Trigger);
    void Trigger() { ++triggers; }
};

// Stands in for the menu actions: records the leave it was sent.
class LeaveProbe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LeaveProbe, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, last);
    SR_METHOD(OnPausedLeave);
    SR_METHOD(OnRunLeave);
    void OnPausedLeave(const sr::Ref<System::Object>&) { last = sr::Str("OnPausedLeave"); }
    void OnRunLeave(const sr::Ref<System::Object>&) { last = sr::Str("OnRunLeave"); }
};

class PostRunPanelTest : TestClassesOf<TriggerCount, LeaveProbe>, public GameFlowTest {
protected:
    // The post-run panel (inactive until its panel shows it): its body of
    // designed height 400, the map's lower edge at offset 10, two anchors,
    // the five result panels and one normal extra.
    void BuildPanel() {
        Add<Game::UnscaledTime>(Make("Clock"));
        root = Make("PostRun");
        root->SetActive(false);
        body = Make("Body");
        bodyWidget = Add<Panelkit::UIWidget>(body);
        bodyWidget->set_height(400);
        const auto mapEdge = Add<Panelkit::UIWidget>(Make("MapEdge"));
        mapEdge->get_bottomAnchor()->absolute = 10;
        normalAnchor = Make("NormalAnchor")->get_transform();
        normalAnchor->set_position(Vector3(0, -50, 0));
        mapAnchor = Make("MapAnchor")->get_transform();
        mapAnchor->set_position(Vector3(0, 120, 0));
        extra = Make("Extra");
        extra->SetActive(false);
        layout = Add<PostRunPanelLayout>(root);
        layout->panelBody = body;
        layout->mapBottomWidget = mapEdge;
        layout->extraHeight = 150;
        layout->mapBottomOffset = 90;
        layout->normalAnchor = normalAnchor;
        layout->mapAnchor = mapAnchor;
        layout->normalExtras = sr::NewArray<sr::Ref<GameObject>>(1);
        (*layout->normalExtras)[0] = extra;
        for (const char* name : {"Result", "Alternative", "Tournament", "BoostPrompt", "Map"})
            panels.push_back(Add<TriggerCount>(Make(name)));
        layout->resultPanel = panels[0]->get_gameObject();
        layout->alternativePanel = panels[1]->get_gameObject();
        layout->tournamentPanel = panels[2]->get_gameObject();
        layout->boostPromptPanel = panels[3]->get_gameObject();
        layout->mapPanel = panels[4]->get_gameObject();
    }
    void Open() {
        root->SetActive(true);
        Frames(2);
    }
    void Close() {
        root->SetActive(false);
        Frame();
    }
    // The name of the panel the opening triggered, "" for none.
    std::string Triggered() const {
        const auto panel = layout->get_TriggeredPanel();
        return panel != nullptr ? panel->get_name()->ToUtf8() : std::string();
    }

    sr::Ref<GameObject> root, body, extra;
    sr::Ref<Panelkit::UIWidget> bodyWidget;
    sr::Ref<OrvanEngine::Transform> normalAnchor, mapAnchor;
    sr::Ref<PostRunPanelLayout> layout;
    std::vector<sr::Ref<TriggerCount>> panels;
};

TEST_F(PostRunPanelTest, TheNamedMethodsAreFound) {
    EXPECT_TRUE(MethodsFoundByName(PostRunPanelLayout::StaticClass(),
                                   {MessageReceiver("OnDisable"), MessageReceiver("OnDestroy"), BusHandler("MapDisplayOpened")}));
    EXPECT_TRUE(MethodsFoundByName(Game::PostRunResults::StaticClass(), {BusHandler("RunEnded")}));
    EXPECT_TRUE(MethodsFoundByName(Game::RunFlowActions::StaticClass(),
                                   {MessageReceiver("ShowMap"), MessageReceiver("LeaveMap"), MessageReceiver("LeaveRun")}));
    EXPECT_TRUE(MethodsFoundByName(Game::MenuActions::StaticClass(),
                                   {MessageReceiver("OnPausedLeave"), MessageReceiver("OnRunLeave")}));
}

// Showing the map releases the map screen's fifth button.
TEST_F(PostRunPanelTest, ShowingTheMapReleasesTheMapScreensFifthButton) {
    const auto button = Make("ButtonE");
    button->SetActive(false);
    const auto lockObject = Make("Lock");
    lockObject->SetActive(false);
    Add<Game::MapButtonLock>(lockObject)->buttonE = button;
    lockObject->SetActive(true);
    Add<Game::RunFlowActions>(Make("Actions"))->ShowMap();
    EXPECT_TRUE(button->get_activeSelf());
}

// The flow's run end (a death without a revive) halts the run on the
// game-over panel, whose opening shows the post-run panel with the run's
// score and the rings the end counted in.
TEST_F(PostRunPanelTest, TheRunsEndOpensThePanelWithTheRunsScoreAndRings) {
    BuildPanel();
    const auto results = Add<Game::PostRunResults>(root);
    results->scoreLabel = Add<Panelkit::UILabel>(Make("Score"));
    results->ringsLabel = Add<Panelkit::UILabel>(Make("Rings"));
    Add<Game::PostRunFeatureSwitch>(Make("Switches"));
    // The game-over panel registers under its key when it wakes.
    const auto gameOverObject = Make("GameOver");
    gameOverObject->SetActive(false);
    const auto gameOverPanel = Add<Game::AnimatedPanel>(gameOverObject);
    gameOverPanel->key = sr::Str("GameOver");
    gameOverPanel->panelObject = gameOverObject;
    gameOverPanel->extraObjects = sr::NewArray<sr::Ref<GameObject>>(1);
    (*gameOverPanel->extraObjects)[0] = root;
    gameOverObject->SetActive(true);
    gameOver = gameOverPanel;
    Start();
    Add<Game::SessionState>(Make("Session"));
    Setting(Game::Setting::NewPlayerRuns, 1000);
    Manager::SetState(State::Playing);
    Frames(2);
    Game::SessionState::get_Instance()->Score = 1234567;
    Game::RunStats::ringsBanked = 56;

    Manager::OfferRevive(0);
    EXPECT_EQ(Manager::get_CurrentState(), State::Paused);
    EXPECT_TRUE(Recorded("RunEnded"));
    ASSERT_TRUE(FramesUntil([&] { return root->get_activeSelf(); }, 20));
    Frames(2);
    EXPECT_EQ(results->scoreLabel->get_text()->ToUtf8(), Game::NumberFormatter::Format(1234567)->ToUtf8());
    EXPECT_EQ(results->ringsLabel->get_text()->ToUtf8(), "56");
    EXPECT_EQ(Triggered(), "Result");
    EXPECT_EQ(panels[0]->triggers, 1);
    EXPECT_TRUE(extra->get_activeSelf());
}

TEST_F(PostRunPanelTest, TheMapFormGrowsTheBodyAndTheNormalFormRestoresItsDesign) {
    Start();
    BuildPanel();
    const auto strip = Add<Game::MapStripManager>(Make("Strip"));
    strip->displayMode = Game::MapStripManager::kPostRunDisplay;
    Open();
    EXPECT_EQ(Triggered(), "Map");
    EXPECT_EQ(bodyWidget->get_height(), 550);
    EXPECT_EQ(layout->mapBottomWidget->get_bottomAnchor()->absolute, 90);
    EXPECT_EQ(body->get_transform()->get_position(), mapAnchor->get_position());
    EXPECT_FALSE(extra->get_activeSelf());

    // Closing toggles the map panel back; the next opening is laid out anew.
    Close();
    EXPECT_EQ(panels[4]->triggers, 2);
    strip->displayMode = 0;
    Open();
    EXPECT_EQ(bodyWidget->get_height(), 400);
    EXPECT_EQ(layout->mapBottomWidget->get_bottomAnchor()->absolute, 10);
    EXPECT_EQ(body->get_transform()->get_position(), normalAnchor->get_position());
    EXPECT_TRUE(extra->get_activeSelf());
    EXPECT_EQ(panels[4]->triggers, 2);
    Close();
    EXPECT_FALSE(extra->get_activeSelf());
}

TEST_F(PostRunPanelTest, TheNormalFormTriggersOneResultPanelByTheRunsEnd) {
    struct Case {
        int32_t tournamentState;  // -1: no tournament manager
        bool switchOn;
        bool postRunFlag;
        int32_t runs;      // statistic 0; setting 23 is 5
        int32_t selected;  // boosts already chosen
        const char* expected;
    } cases[] = {
        {6, true, true, 5, 0, "Tournament"},    // the tournament's result wins over everything
        {2, false, false, 5, 0, "Tournament"},
        {3, true, false, 5, 0, "BoostPrompt"},  // not a result state
        {-1, true, false, 5, 0, "BoostPrompt"},
        {-1, true, false, 5, 2, "BoostPrompt"},  // a slot is still free
        {-1, true, false, 5, 3, "Result"},       // no free slot
        {-1, true, false, 4, 0, "Result"},       // another run count
        {-1, true, true, 5, 0, "Alternative"},   // the long-time players' end
        {-1, false, true, 5, 0, "Alternative"},
        {-1, false, false, 5, 0, ""},            // nothing to show
    };
    Start();
    BuildPanel();
    const auto switches = Add<Game::PostRunFeatureSwitch>(Make("Switches"));
    Setting(Game::Setting::NewPlayerRuns, 5);
    for (const Case& c : cases) {
        const auto host = Make("Tournament");
        if (c.tournamentState >= 0) MakeTournament(host, Game::TournamentState(c.tournamentState));
        Game::PostRunState::postRunFlag = c.postRunFlag;
        switches->enabled = c.switchOn;
        Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, c.runs);
        for (int32_t slot = 0; slot < Game::Loadout::kSlots; ++slot)
            Game::Loadout::SetSecondary(slot, slot < c.selected ? 11 + slot : Game::Loadout::kEmpty);
        Open();
        EXPECT_EQ(Triggered(), c.expected) << "tournament " << c.tournamentState << " switch " << c.switchOn
                                           << " flag " << c.postRunFlag << " runs " << c.runs << " selected "
                                           << c.selected;
        Close();
        OrvanEngine::Object::DestroyImmediate(host);
    }
}

// With the map's stages known the map shows by itself after every run; after
// the run that marks a new player, while a boost slot is free, the boost
// prompt is triggered beside it, and toggled back when the panel closes.
TEST_F(PostRunPanelTest, TheMapFormInvitesTheNewPlayerToPickBoosts) {
    struct Case {
        int32_t runs;      // statistic 0; setting 23 is 1
        int32_t selected;  // boosts already chosen
        bool invited;
    } cases[] = {{1, 0, true}, {1, 2, true}, {1, 3, false}, {2, 0, false}, {0, 0, false}};
    Start();
    BuildPanel();
    Add<Game::PostRunFeatureSwitch>(Make("Switches"));
    const auto strip = Add<Game::MapStripManager>(Make("Strip"));
    strip->dataLoaded = true;
    Setting(Game::Setting::NewPlayerRuns, 1);
    for (const Case& c : cases) {
        Game::PlayerStats::SetStat(Game::Stats::RunsPlayed, c.runs);
        for (int32_t slot = 0; slot < Game::Loadout::kSlots; ++slot)
            Game::Loadout::SetSecondary(slot, slot < c.selected ? 11 + slot : Game::Loadout::kEmpty);
        const int32_t before = panels[3]->triggers;
        Open();
        EXPECT_EQ(Triggered(), "Map") << "runs " << c.runs << " selected " << c.selected;
        EXPECT_EQ(panels[3]->triggers - before, c.invited ? 1 : 0) << "runs " << c.runs << " selected " << c.selected;
        Close();
        EXPECT_EQ(panels[3]->triggers - before, c.invited ? 2 : 0) << "runs " << c.runs << " selected " << c.selected;
        strip->displayMode = 0;
    }
}

// Two cards in a horizontal view on real time while the run's time stands
// still: after 4 s the view moves to the second card; a view the player
// moved elsewhere is left alone.
TEST_F(PostRunPanelTest, TheCardsMoveOnEveryFourRealSecondsUntilThePlayerMovesThem) {
    Start();
    BuildPanel();
    Add<Game::MapStripManager>(Make("Strip"))->displayMode = Game::MapStripManager::kPostRunDisplay;
    const auto view = Make("Cards");
    const auto clip = Add<Panelkit::UIPanel>(view);
    clip->set_clipping(1);
    clip->set_clipRegion(OrvanEngine::Vector4(0, 0, 200, 100));
    Add<Panelkit::UIScrollView>(view)->movement = Panelkit::UIScrollView::kHorizontal;
    const auto path = Make("CardPath");
    path->get_transform()->SetParent(view->get_transform(), false);
    for (float x : {0.f, 300.f}) {
        const auto point = Make("Point");
        point->get_transform()->SetParent(path->get_transform(), false);
        point->get_transform()->set_localPosition(Vector3(x, 0, 0));
    }
    const auto centerer = Add<Panelkit::UICenterOnChild>(path);
    layout->cardPath = path;
    const auto missions = Add<Game::MissionsCard>(Make("Missions"));
    const auto challenges = Add<Game::ChallengesCard>(Make("Challenges"));
    for (const auto& card : {missions->get_gameObject(), challenges->get_gameObject()}) {
        card->get_transform()->SetParent(view->get_transform(), false);
        card->SetActive(false);
        Add<Panelkit::UIWidget>(card);
    }
    layout->missionsCard = missions;
    layout->challengesCard = challenges;
    OrvanEngine::Time::set_timeScale(0.f);

    Open();
    EXPECT_TRUE(missions->get_gameObject()->get_activeSelf());
    EXPECT_EQ(challenges->get_transform()->get_localPosition(), Vector3(300, 0, 0));
    EXPECT_EQ(centerer->get_centeredObject().get(), missions->get_gameObject().get());
    ASSERT_NE(layout->get_ChallengesPresenter().get(), nullptr);
    EXPECT_EQ(layout->get_MissionsPresenter()->starts, 1);
    EXPECT_EQ(layout->get_ChallengesPresenter()->starts, 1);
    const int32_t updates = layout->get_ChallengesPresenter()->updates;
    Frames(36);
    EXPECT_EQ(centerer->get_centeredObject().get(), missions->get_gameObject().get());
    Frames(5);
    EXPECT_EQ(centerer->get_centeredObject().get(), challenges->get_gameObject().get());
    EXPECT_GE(layout->get_ChallengesPresenter()->updates - updates, 40);

    // Closed, the cards hide and the view goes back to the first one; the
    // next opening's view, moved by the player, stays where it was put.
    Close();
    EXPECT_FALSE(challenges->get_gameObject()->get_activeSelf());
    EXPECT_EQ(centerer->get_centeredObject().get(), missions->get_gameObject().get());
    Open();
    centerer->CenterOn(path->get_transform()->GetChild(1));
    Frames(90);
    EXPECT_EQ(centerer->get_centeredObject().get(), path->get_transform()->GetChild(1)->get_gameObject().get());
}

TEST_F(PostRunPanelTest, LeavingTheRunIsThePausedLeaveFromAHaltedRun) {
    Start();
    const auto probe = Add<LeaveProbe>(Make("Menu actions"));
    Add<Game::MenuActions>(probe->get_gameObject());
    const auto actions = Add<Game::RunFlowActions>(Make("Leave"));
    Manager::SetState(State::Playing);
    actions->LeaveRun();
    EXPECT_EQ(probe->last->ToUtf8(), "OnRunLeave");
    Manager::SetState(State::Paused);
    const auto tournament = MakeTournament(Make("Tournament"), Game::TournamentState::ResultSubmitted);
    actions->LeaveRun();
    EXPECT_EQ(probe->last->ToUtf8(), "OnPausedLeave");
    EXPECT_EQ(tournament->get_State(), Game::TournamentState::Idle);
}

}  // namespace
}  // namespace gametest::postrun
