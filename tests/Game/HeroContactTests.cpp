// The hero's trigger contacts: a hazard's outcome crashes him (by its
// cause), makes him stumble into his grace time, or lets him strike it;
// nothing happens while the game steers him, while collisions are off or
// while the tutorial plays the run; a wall crashes a running hero. The
// marker event lets him recover, the shield too, used up clearing the way.
// A capsule or a content pack's token touched is taken once. An up swipe that starts a jump counts
// its statistics.
#include <string>
#include <vector>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/AttackState.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/CrashState.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Framework/EventBus.h"
#include "Game/Online/ContentPacks/PackToken.h"
#include "Game/Online/ContentPacks/PackTokens.h"
#include "Game/Store/PromoRewards.h"
#include "Game/Track/Obstacles.h"
#include "Game/Track/Spline.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Game/Track/Wall.h"
#include "ScriptAPI/Collider.h"
#include "tests/Game/GameFlowTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/SplinePathSupport.h"

namespace gametest::herocontacts {
namespace {

using Game::HitResponseKind;
using OrvanEngine::Vector3;

// Records the contact's bus events and the messages a hazard receives.
class ContactRecorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ContactRecorder, OrvanEngine::ScriptBehaviour);

public:
    static inline std::vector<std::string> heard;
    SR_NONSERIALIZED_FIELD(int32_t, struck) = 0;

private:
    SR_METHOD(OnHeroHit);
    SR_METHOD(OnEnemyContact);
    SR_METHOD(OnEnemyHit);
    SR_METHOD(OnStruck);
    SR_METHOD(OnHeroFatalContact);
    SR_METHOD(OnHeroStumbled);
    void OnHeroHit() { heard.push_back("HeroHit"); }
    void OnEnemyContact(sr::Ref<System::Object>, int32_t how) { heard.push_back("EnemyContact " + std::to_string(how)); }
    void OnEnemyHit(sr::Ref<System::Object>, int32_t how) { heard.push_back("EnemyHit " + std::to_string(how)); }
    void OnStruck(sr::Ref<System::Object>) {
        heard.push_back("OnStruck");
        ++struck;
    }
    void OnHeroFatalContact(sr::Ref<System::Object>) { heard.push_back("OnHeroFatalContact"); }
    void OnHeroStumbled(sr::Ref<System::Object>) { heard.push_back("OnHeroStumbled"); }
};

class HeroContactTest : TestClassesOf<ContactRecorder>, public WithSplinePaths<GameFlowTest> {
protected:
    void SetUp() override {
        WithSplinePaths<GameFlowTest>::SetUp();
        recorder = Add<ContactRecorder>(Make("Recorder"));
        for (std::string_view name : {Game::EventName(Game::Events::HeroHit),
                                      Game::EventName(Game::Events::EnemyContact)})
            Game::EventBus::AddListener(name, recorder);
        MakeHero();
    }
    // A running hero on a straight spline, nothing heard yet.
    void MakeHero() {
        ContactRecorder::heard.clear();
        const auto hero = Make("Hero");
        handling = Add<Game::CharacterHandling>(hero);
        handling->stumbleGraceTime = 0.7f;
        Game::PlayerCharacter::set_Handling(handling);
        tracking = Add<Game::CharacterSplineTracker>(hero);
        tracking->tracker = On(Path({Vector3(0, 0, 0), Vector3(0, 0, 50)}), 10.f, 20.f);
        tracking->stateMachine = sr::New<Game::CharacterMotionStateMachine>(sr::New<Game::RunState>());
        tracking->stateMachine->Update();
    }
    // A hazard whose response always answers the kind; an enemy when asked,
    // else of the class given.
    template<class Plain = Game::ContactSpawnable>
    sr::Ref<OrvanEngine::Collider> Hazard(HitResponseKind kind, bool enemy) {
        const auto object = Make("Hazard");
        const auto box = Add<OrvanEngine::BoxCollider>(object);
        Add<ContactRecorder>(object);
        sr::Ref<Game::ContactSpawnable> spawnable;
        if (enemy) spawnable = Add<Game::SteppingEnemy>(object);
        else spawnable = Add<Plain>(object);
        spawnable->Resolver = sr::New<Game::HitResponse>(kind);
        return box;
    }
    // The hero caught in the state over his run, nothing pending (the
    // state is not entered: the contacts read only its class).
    void PutInState(const sr::Ref<Game::CharacterMotionState>& state) {
        tracking->stateMachine->States->Push(state);
    }
    std::string Pending() const {
        const auto pending = tracking->stateMachine->GetPending();
        return pending == nullptr ? "none" : pending->GetClass()->Name();
    }
    std::string Heard() const {
        std::string all;
        for (const std::string& h : ContactRecorder::heard) all += (all.empty() ? "" : ", ") + h;
        return all;
    }

    sr::Ref<Game::CharacterHandling> handling;
    sr::Ref<Game::CharacterSplineTracker> tracking;
    sr::Ref<ContactRecorder> recorder;
};

TEST_F(HeroContactTest, EachOutcomeCrashesStumblesOrStrikes) {
    struct Case {
        HitResponseKind kind;
        bool enemy;
        const char* pending;
        int crashMode;
        float grace;
        const char* heard;
    };
    for (const Case& c : {
             // A fatal hit on a straight slides (mode 1); the second kind crashes in mode 2.
             Case{HitResponseKind::Fatal, false, "CrashState", 1, 0.f, "OnHeroFatalContact"},
             Case{HitResponseKind::BossHit, false, "CrashState", 2, 0.f, "OnHeroFatalContact"},
             Case{HitResponseKind::Stumble, true, "none", 0, 0.7f, "OnHeroStumbled, EnemyContact 4, HeroHit"},
             Case{HitResponseKind::Defeat, true, "none", 0, 0.f, "OnStruck, EnemyContact 0"},
             Case{HitResponseKind::NoHit, true, "none", 0, 0.f, ""},
         }) {
        MakeHero();
        tracking->HandleContact(Hazard(c.kind, c.enemy));
        EXPECT_EQ(Pending(), c.pending) << static_cast<int>(c.kind);
        if (c.crashMode != 0) {
            const auto crash = tracking->stateMachine->GetPending();
            EXPECT_EQ(static_cast<Game::CrashState&>(*crash).get_Mode(), c.crashMode);
        }
        EXPECT_FLOAT_EQ(tracking->graceTimer, c.grace) << static_cast<int>(c.kind);
        EXPECT_EQ(Heard(), c.heard) << static_cast<int>(c.kind);
    }
}

TEST_F(HeroContactTest, AWallCrashesARunningHeroUnlessTheGameSteersHimOrTheTutorialPlays) {
    struct Case {
        const char* what;
        int controlMode;
        bool collisions, tutorialInPlay;
        const char* pending;
    };
    for (const Case& c : {Case{"running", 0, true, false, "CrashState"}, Case{"steered", 1, true, false, "none"},
                          Case{"collisions off", 0, false, false, "none"},
                          Case{"tutorial in play", 0, true, true, "none"}}) {
        MakeHero();
        const auto object = Make("Wall");
        const auto box = Add<OrvanEngine::BoxCollider>(object);
        Add<Game::Wall>(object);
        tracking->SetControlMode(c.controlMode);
        tracking->collisionsEnabled = c.collisions;
        SetTutorialInPlay(c.tutorialInPlay);
        tracking->HandleContact(box);
        EXPECT_EQ(Pending(), c.pending) << c.what;
    }
}

TEST_F(HeroContactTest, ClearingAheadSweepsTheObjectsInReachButNotTheEnemiesTheSweepIgnores) {
    const auto host = Make("TrackHost");
    Add<Game::TrackDatabase>(host);
    Add<Game::TrackGenerationParameters>(host);
    tracking->generator = Add<Game::TrackGenerator>(host);
    tracking->generator->Triggers = sr::New<Game::TrackTriggerList>();
    tracking->trackDistance = 10.f;
    struct Case {
        const char* what;
        int32_t kind;
        float distance;
        bool leaping;
        int struck;
    };
    const Case cases[] = {{"a wall just behind", 0x8, 6.f, false, 1},   {"an enemy ahead", 0x2, 30.f, false, 1},
                          {"a leaping enemy", 0x1, 20.f, true, 0},      {"a wall out of reach", 0x8, 61.f, false, 0},
                          {"a ring line", 0x100, 20.f, false, 0}};
    std::vector<sr::Ref<ContactRecorder>> objects;
    for (const Case& c : cases) {
        const auto object = Make(c.what);
        objects.push_back(Add<ContactRecorder>(object));
        if (c.leaping) Add<Game::LeapingEnemy>(object);
        else if (c.kind == 0x2) Add<Game::SteppingEnemy>(object);
        tracking->generator->Triggers->Add(sr::New<Game::ObjectTrigger>(c.kind, Game::TrackSide::Middle, object),
                                           sr::Str("Test"), nullptr, c.distance);
    }
    ContactRecorder::heard.clear();
    // A recovery gives the promotion its notice only when it clears the way.
    const auto promo = Add<Game::PromoRewards>(Make("Promotion"));
    tracking->ResetRun(false, false);
    EXPECT_FALSE(promo->pending);
    tracking->ResetRun(false, true);
    EXPECT_TRUE(promo->pending);
    EXPECT_FLOAT_EQ(promo->pendingDelay, 0.2f);
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->struck, cases[i].struck) << cases[i].what;
    EXPECT_EQ(Heard(), "OnStruck, OnStruck, EnemyContact 4");
}

TEST_F(HeroContactTest, AnUpSwipeThatStartsAJumpInTheMiddleLaneCountsBothStatistics) {
    const int up = Game::PlayerStats::GetStat(Game::CharacterSplineTracker::kUpMoveStat);
    const int middle = Game::PlayerStats::GetStat(Game::CharacterSplineTracker::kMiddleLaneMoveStat);
    tracking->SendMessage(sr::Str("OnSwipeUp"));
    EXPECT_EQ(Pending(), "JumpState");
    EXPECT_EQ(Game::PlayerStats::GetStat(Game::CharacterSplineTracker::kUpMoveStat), up + 1);
    EXPECT_EQ(Game::PlayerStats::GetStat(Game::CharacterSplineTracker::kMiddleLaneMoveStat), middle + 1);
}

// A down swipe in the air is the jump attack (a plain drop keeps its own
// class): from the middle lane it counts as a middle-lane move, and an enemy
// beaten in it is reported as beaten by the attack.
TEST_F(HeroContactTest, ADownSwipeInAJumpIsTheJumpAttackAndAnEnemyBeatenInItIsHitByTheAttack) {
    tracking->motion = sr::New<Game::CharacterMotion>();
    tracking->SendMessage(sr::Str("OnSwipeUp"));
    tracking->stateMachine->Update();
    ASSERT_EQ(tracking->stateMachine->Peek()->GetClass()->Name(), std::string("JumpState"));
    const int middle = Game::PlayerStats::GetStat(Game::CharacterSplineTracker::kMiddleLaneMoveStat);
    tracking->SendMessage(sr::Str("OnSwipeDown"));
    EXPECT_EQ(Pending(), "AttackState");
    EXPECT_EQ(Game::PlayerStats::GetStat(Game::CharacterSplineTracker::kMiddleLaneMoveStat), middle + 1);
    tracking->stateMachine->Update();
    // The statistics and hit chains hear the same contact as a hit.
    Game::EventBus::AddListener(Game::EventName(Game::Events::EnemyHit), recorder);
    tracking->HandleContact(Hazard(HitResponseKind::Defeat, true));
    EXPECT_EQ(Heard(), "OnStruck, EnemyHit 2, EnemyContact 2");
    // Back on the ground the same enemy is beaten by plain contact.
    MakeHero();
    tracking->HandleContact(Hazard(HitResponseKind::Defeat, true));
    EXPECT_EQ(Heard(), "OnStruck, EnemyHit 0, EnemyContact 0");
}

// What an enemy answers to a hero in his jump attack (no breaking state of
// its own, so a stumble or a fatal hit): a targetable enemy is beaten by the
// attack; a spiked one, never targetable, still hurts him.
TEST_F(HeroContactTest, AnEnemyTheJumpAttackMeetsIsBeatenUnlessItCannotBeTargeted) {
    struct Case {
        HitResponseKind kind;
        bool spiked;
        const char* pending;
        const char* heard;
    };
    for (const Case& c : {
             Case{HitResponseKind::Stumble, false, "none", "OnStruck, EnemyHit 2, EnemyContact 2"},
             Case{HitResponseKind::Fatal, false, "none", "OnStruck, EnemyHit 2, EnemyContact 2"},
             Case{HitResponseKind::Stumble, true, "none", "OnHeroStumbled, EnemyHit 4, EnemyContact 4, HeroHit"},
             Case{HitResponseKind::Fatal, true, "CrashState", "OnHeroFatalContact"},
         }) {
        MakeHero();
        tracking->motion = sr::New<Game::CharacterMotion>();
        tracking->SendMessage(sr::Str("OnSwipeUp"));
        tracking->stateMachine->Update();
        tracking->SendMessage(sr::Str("OnSwipeDown"));
        tracking->stateMachine->Update();
        ASSERT_EQ(tracking->stateMachine->Peek()->GetClass()->Name(), std::string("AttackState"));
        Game::EventBus::AddListener(Game::EventName(Game::Events::EnemyHit), recorder);
        ContactRecorder::heard.clear();
        tracking->HandleContact(c.spiked ? Hazard<Game::SpikedEnemy>(c.kind, false) : Hazard(c.kind, true));
        EXPECT_EQ(Heard(), c.heard) << static_cast<int>(c.kind) << c.spiked;
        EXPECT_EQ(Pending(), c.pending) << static_cast<int>(c.kind) << c.spiked;
        Game::EventBus::RemoveListener(Game::EventName(Game::Events::EnemyHit), recorder);
    }
}

// The hazard is one whose hits count: only the unprotected hit counts.
TEST_F(HeroContactTest, ProtectionLetsTheHeroRecoverAndOnlyTheShieldClearsTheWayAndIsUsedUp) {
    const auto host = Make("TrackHost");
    Add<Game::TrackDatabase>(host);
    Add<Game::TrackGenerationParameters>(host);
    const auto generator = Add<Game::TrackGenerator>(host);
    generator->Triggers = sr::New<Game::TrackTriggerList>();
    const auto aheadObject = Make("Wall ahead");
    const auto ahead = Add<ContactRecorder>(aheadObject);
    generator->Triggers->Add(sr::New<Game::ObjectTrigger>(0x8, Game::TrackSide::Middle, aheadObject), sr::Str("Test"),
                             nullptr, 20.f);
    const auto shield = Add<Game::TimedUpgradeStateB>(Make("Shield"));
    const auto marker = Add<Game::MarkerEventState>(Make("Marker"));
    struct Case {
        const char* what;
        bool shieldUp, markerOn;
        HitResponseKind kind;
        const char* pending;
        int resets, cleared;
        bool shieldAfter;
    };
    for (const Case& c : {Case{"unprotected", false, false, HitResponseKind::Fatal, "CrashState", 0, 0, false},
                          Case{"the shield", true, false, HitResponseKind::Fatal, "none", 1, 1, false},
                          Case{"the shield, a stumble", true, false, HitResponseKind::Stumble, "none", 1, 1, false},
                          Case{"the shield, a pass", true, false, HitResponseKind::Defeat, "none", 0, 0, true},
                          Case{"the marker", false, true, HitResponseKind::Fatal, "none", 1, 0, false},
                          Case{"the marker and shield", true, true, HitResponseKind::BossHit, "none", 1, 0, true}}) {
        MakeHero();
        tracking->generator = generator;
        tracking->trackDistance = 10.f;
        ahead->struck = 0;
        shield->IsActive = c.shieldUp;
        marker->IsActive = c.markerOn;
        const int countedA = Game::PlayerStats::GetStat(26), countedB = Game::PlayerStats::GetStat(27);
        tracking->HandleContact(Hazard<Game::CountedHazard>(c.kind, false));
        EXPECT_EQ(Pending(), c.pending) << c.what;
        const int counted = !c.shieldUp && !c.markerOn ? 1 : 0;
        EXPECT_EQ(Game::PlayerStats::GetStat(26) - countedA, counted) << c.what;
        EXPECT_EQ(Game::PlayerStats::GetStat(27) - countedB, counted) << c.what;
        EXPECT_EQ(tracking->runResets, c.resets) << c.what;
        EXPECT_EQ(ahead->struck, c.cleared) << c.what;
        EXPECT_EQ(shield->IsActive, c.shieldAfter) << c.what;
        EXPECT_EQ(Heard().find("OnHeroFatalContact") != std::string::npos, c.resets == 0 && c.kind == HitResponseKind::Fatal)
            << c.what;
    }
    marker->IsActive = false;
}

// A trigger that keeps touching the hero hits him only while he runs on the
// ground (not in the air), only when it is a hazard block itself, and not
// while the game steers him.
TEST_F(HeroContactTest, AHazardBlockStillTouchingTheHeroHitsHimOnlyWhileHeRunsOnTheGround) {
    struct Case {
        const char* what;
        bool blockState, block;
        int controlMode;
        const char* pending;
    };
    for (const Case& c : {Case{"a block", true, true, 0, "CrashState"}, Case{"another hazard", true, false, 0, "none"},
                          Case{"jumping", false, true, 0, "none"}, Case{"steered", true, true, 1, "none"}}) {
        MakeHero();
        if (!c.blockState) PutInState(sr::New<Game::JumpState>());
        tracking->SetControlMode(c.controlMode);
        const auto hazard = c.block ? Hazard<Game::HazardBlock>(HitResponseKind::Fatal, false)
                                    : Hazard<Game::CountedHazard>(HitResponseKind::Fatal, false);
        tracking->HandleBlockContact(hazard);
        EXPECT_EQ(Pending(), c.pending) << c.what;
    }
}

// The objects passed in a frame count by the hero's state: rolling, the
// hazard blocks of mode 3, once however many; jumping, the spiked and
// stepping enemies on his lane and, by name, the other objects on his lane.
// Objects outside the frame's stretch, off his lane or inactive, and every
// object in any other state (the jump attack's drop too), count nothing.
TEST_F(HeroContactTest, TheObjectsPassedInAFrameCountByTheHerosStateAndLane) {
    const auto host = Make("TrackHost");
    Add<Game::TrackDatabase>(host);
    Add<Game::TrackGenerationParameters>(host);
    const auto generator = Add<Game::TrackGenerator>(host);
    const auto stats = Add<Game::PlayerStats>(Make("Stats"));
    stats->passedObjectPrefixes = Game::PlayerStats::TextList::New();
    stats->passedObjectPrefixes->Add(sr::Str("Crate"));
    using Side = Game::TrackSide;
    // A spiked or stepping enemy's lane is its own, an object's its record's.
    const auto object = [&](const char* name, int32_t kind, Side side, float distance, int blockMode = -1) {
        const auto made = Make(name);
        if (blockMode >= 0) Add<Game::HazardBlock>(made)->Mode = blockMode;
        if (kind == 1) Add<Game::SpikedEnemy>(made)->lane = static_cast<int32_t>(side);
        if (kind == 2) Add<Game::SteppingEnemy>(made)->lane = static_cast<int32_t>(side);
        generator->Triggers->Add(sr::New<Game::ObjectTrigger>(kind, side, made), sr::Str("Test"), nullptr, distance);
        return made;
    };
    struct Case {
        const char* what;
        sr::Ref<Game::CharacterMotionState> state;
        std::vector<int> deltas;  // statistics 30, 31, 100, 101, 102, 103
    };
    const int ids[] = {30, 31, 100, 101, 102, 103};
    for (const Case& c : {Case{"rolling", sr::New<Game::RollState>(), {1, 1, 0, 0, 0, 0}},
                          Case{"jumping", sr::New<Game::JumpState>(), {0, 0, 1, 1, 1, 1}},
                          Case{"dropping in the jump attack", sr::New<Game::AttackState>(), {0, 0, 0, 0, 0, 0}},
                          Case{"running", sr::New<Game::RunState>(), {0, 0, 0, 0, 0, 0}}}) {
        MakeHero();
        PutInState(c.state);
        generator->Triggers = sr::New<Game::TrackTriggerList>();
        tracking->generator = generator;
        tracking->trackDistance = 10.f;
        ASSERT_EQ(tracking->GetLane(), 1);
        object("Block A", 32, Side::Middle, 12.f, 3);
        object("Block B", 64, Side::Left, 14.f, 3);
        object("Block of mode 2", 32, Side::Middle, 15.f, 2);
        object("Block beyond", 32, Side::Middle, 25.f, 3);
        object("Spiked", 1, Side::Middle, 13.f);
        object("Spiked aside", 1, Side::Right, 13.f);
        object("Stepping", 2, Side::Middle, 16.f);
        object("Stepping behind", 2, Side::Middle, 8.f);
        object("Crate", 32, Side::Middle, 17.f);
        object("Crate aside", 32, Side::Left, 17.f);
        object("Crate gone", 32, Side::Middle, 18.f)->SetActive(false);
        object("Barrel", 32, Side::Middle, 18.f);
        int before[6];
        for (int i = 0; i < 6; ++i) before[i] = Game::PlayerStats::GetStat(ids[i]);
        tracking->CountPassedObjects(20.f);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Game::PlayerStats::GetStat(ids[i]) - before[i], c.deltas[size_t(i)]) << c.what << " " << ids[i];
    }
}

TEST_F(HeroContactTest, ACapsuleTouchedIsGrantedOnceAndHides) {
    const auto magnet = Add<Game::TimedUpgradeStateA>(Make("Magnet"));
    magnet->Cost = 100;  // a random capsule always draws the magnet
    const auto object = Make("Capsule");
    const auto box = Add<OrvanEngine::BoxCollider>(object);
    Add<Game::PowerupCapsule>(object)->set_Kind(Game::PowerupItemKind::Random);
    const int taken = Game::PlayerStats::GetStat(50);
    tracking->HandleContact(box);
    EXPECT_TRUE(magnet->StartRequested);
    EXPECT_FALSE(box->get_enabled());
    tracking->HandleContact(box);
    EXPECT_EQ(Game::PlayerStats::GetStat(50), taken + 1);
    EXPECT_EQ(Pending(), "none");
}

TEST_F(HeroContactTest, APackTokenTouchedIsCountedOnceAndHides) {
    const auto counter = Add<Game::PackTokenCounter>(Make("Counter"));
    const auto object = Make("Token");
    const auto box = Add<OrvanEngine::BoxCollider>(object);
    const auto token = Add<Game::PackToken>(object);
    token->TokenCollider = box;
    tracking->HandleContact(box);
    EXPECT_EQ(counter->get_Count(), 1);
    EXPECT_FALSE(box->get_enabled());
    // Touched again, or taken first by the pickup collector along the lane
    // (which turns the collider off too), it counts no more.
    tracking->HandleContact(box);
    EXPECT_EQ(counter->get_Count(), 1);
    EXPECT_EQ(Pending(), "none");
}

TEST(HeroContactNames, TheContactsMethodsAreFoundByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::CharacterSplineTracker::StaticClass(),
                                   {MessageReceiver("OnTriggerEnter"), MessageReceiver("OnTriggerExit"),
                                    MessageReceiver("OnTriggerStay")}));
}

}  // namespace
}  // namespace gametest::herocontacts
