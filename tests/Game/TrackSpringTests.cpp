// The springs and the small pieces of the track: the screen's tiles by its
// kind (a random theme shows its own tile whatever it became), its place by
// the side, the kinds drawn, the spring's screen, collider and particles,
// the pad that stays where it was used, the distance sign's text and its
// step forward, and the set piece's collider.
#include <set>
#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/BoostPad.h"
#include "Game/Track/DistanceTV.h"
#include "Game/Track/Spring.h"
#include "Game/Track/SpringTV.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateParameters.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Text/TextMesh.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest::springs {
namespace {

using Game::Spring;
using Game::SpringTV;
using OrvanEngine::Vector3;

class TrackSpringTest : public GameFrameTest {
protected:
    void TearDown() override {
        Game::Loadout::ClearEquipped();
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    sr::Ref<Spring> MakeSpring() {
        const auto object = Make("Spring");
        Add<OrvanEngine::BoxCollider>(object);
        return Add<Spring>(object);
    }
    // A screen handed out for a side.
    sr::Ref<SpringTV> MakeScreen(int32_t side) {
        auto tv = Add<SpringTV>(Make("SpringTV"));
        tv->OnSpawned(nullptr, sr::Box(side), nullptr);
        return tv;
    }
    // The template parameters' two screen weights.
    void Weights(float c, float d) {
        if (parameters == nullptr) parameters = Add<Game::TemplateParameters>(Make("Parameters"));
        parameters->ThemeChanceC = c;
        parameters->ThemeChanceD = d;
    }
    sr::Ref<Game::TemplateParameters> parameters;
};

TEST_F(TrackSpringTest, TilesSitByColumnAndRowOnTheSheet) {
    struct Case {
        int32_t column, row;
        float x, y;
    };
    for (const Case& c : {Case{0, 0, 0.f, 0.33333f}, Case{1, 0, 0.16665f, 0.33333f}, Case{2, 1, 0.3333f, 0.f},
                          Case{4, 2, 0.6666f, -0.33333f}}) {
        const OrvanEngine::Vector2 at = SpringTV::TileOffset(c.column, c.row);
        EXPECT_NEAR(at.x, c.x, 1e-5f) << c.column << " " << c.row;
        EXPECT_NEAR(at.y, c.y, 1e-5f) << c.column << " " << c.row;
    }
}

TEST_F(TrackSpringTest, TheScreenShowsTheRequestedKindsTileAndKeepsWhatTheKindBecame) {
    auto spring = MakeSpring();
    auto random = sr::New<System::Random>(5);
    struct Case {
        int32_t kind;
        float chanceC;  // with 1 a random theme becomes a theme screen, with 0 a plain one
        int32_t column, row, keptKind;
    };
    for (const Case& c : {Case{4, 1.f, 1, 0, 1}, Case{4, 0.f, 1, 0, 0}, Case{6, 0.f, 1, 0, 6}, Case{0, 0.f, 0, 0, 0},
                          Case{3, 0.f, 2, 1, 3}, Case{7, 0.f, 3, 0, 7}}) {
        Weights(c.chanceC, 0.f);
        auto tv = MakeScreen(1);
        tv->Setup(spring, random, c.kind, 9, false);
        EXPECT_EQ(tv->TileColumn, c.column) << c.kind;
        EXPECT_EQ(tv->TileRow, c.row) << c.kind;
        EXPECT_EQ(tv->Kind, c.keptKind) << c.kind;
        // A theme screen names the theme drawn (none without a track); the others keep the value given.
        if (c.kind != 4 || c.keptKind == 0) EXPECT_EQ(tv->Reward, 9) << c.kind;
        EXPECT_EQ(tv->get_transform()->get_parent().get(), spring->get_transform().get());
    }
    EXPECT_EQ(spring->GetTVKind(), 7);  // the last screen attached
    auto flagged = MakeScreen(1);
    flagged->Setup(spring, random, SpringTV::kSceneSwitch, 0, true);
    EXPECT_EQ(flagged->Extra, SpringTV::kFlaggedBit);
    auto plain = MakeScreen(1);
    plain->Setup(spring, random, SpringTV::kSceneSwitch, 0, false);
    EXPECT_EQ(plain->Extra, 0);
}

TEST_F(TrackSpringTest, TheScreenStandsBesideASideLaneAndOverTheMiddleOne) {
    auto spring = MakeSpring();
    for (const auto& [side, x] : {std::pair{0, 1.2f}, std::pair{1, 0.f}, std::pair{2, -1.2f}}) {
        auto tv = MakeScreen(side);
        tv->Setup(spring, sr::New<System::Random>(1), 0, 0, false);
        EXPECT_FLOAT_EQ(tv->get_transform()->get_localPosition().x, x) << side;
    }
}

// A screen set up bobs over its place, and goes on bobbing from that place
// after its object was switched off and on again (a track piece hidden
// until it comes near); one taken back stays still until set up again.
TEST_F(TrackSpringTest, TheScreenBobsOverItsPlaceAndGoesOnAfterItsObjectIsSwitchedOffAndOn) {
    OrvanEngine::Random::InitState(3);
    auto spring = MakeSpring();
    auto tv = MakeScreen(2);
    // Rising slowly for long, below a unit: every frame moves it a little.
    tv->BobCurve = OrvanEngine::AnimationCurve::Straight(0, 0, 1000, 1);
    tv->Setup(spring, sr::New<System::Random>(1), 0, 0, false);
    const auto height = [&] { return tv->get_transform()->get_localPosition().y; };
    Frames(2);
    ASSERT_TRUE(tv->get_IsBobbing());
    const float before = height();
    Frames(3);
    EXPECT_GT(height(), before);
    EXPECT_FLOAT_EQ(tv->get_transform()->get_localPosition().x, -1.2f);

    tv->get_gameObject()->SetActive(false);
    EXPECT_FALSE(tv->get_IsBobbing());
    tv->get_transform()->set_localPosition(Vector3(-1.2f, 50, 0));  // wherever the bob had left it
    tv->get_gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(tv->get_IsBobbing());
    const float again = height();
    Frames(3);
    EXPECT_GT(height(), again) << "bobbing again";
    // Over where Setup placed it, not over where it had got to.
    EXPECT_LT(height(), 1.f);
    EXPECT_FLOAT_EQ(tv->get_transform()->get_localPosition().x, -1.2f);

    tv->SendMessage(sr::Str("OnPoolDespawned"), nullptr, OrvanEngine::SendMessageOptions::RequireReceiver);
    tv->get_gameObject()->SetActive(false);
    tv->get_gameObject()->SetActive(true);
    Frames(2);
    EXPECT_FALSE(tv->get_IsBobbing());
    const float idle = height();
    Frames(3);
    EXPECT_FLOAT_EQ(height(), idle);
}

TEST_F(TrackSpringTest, TheKindsDrawnLeaveOutTheExcludedOneAndTheRandomKindNeverGivesFourOrSeven) {
    auto random = sr::New<System::Random>(11);
    std::set<int32_t> except, any;
    for (int i = 0; i < 400; ++i) {
        except.insert(SpringTV::PickKindExcept(3, random));
        any.insert(SpringTV::PickRandomKind(random));
    }
    EXPECT_EQ(except, (std::set<int32_t>{0, 1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(any, (std::set<int32_t>{0, 1, 2, 3, 5, 6}));
    auto all = SpringTV::KindList::New();
    for (int32_t kind = 0; kind < SpringTV::KindCount; ++kind) all->Add(kind);
    EXPECT_EQ(SpringTV::PickKindExcept(all, random), -1);
}

TEST_F(TrackSpringTest, ASpringWithoutAScreenReadsZerosAndRearmsItsColliderAndParticlesAtARunsStart) {
    EXPECT_TRUE(MethodsFoundByName(Spring::StaticClass(), {BusHandler(std::string(Game::EventName(Game::Events::RunStarted))),
                                                           MessageReceiver("OnPoolSpawned"), MessageReceiver("Awake"),
                                                           MessageReceiver("OnEnable")}));
    auto spring = MakeSpring();
    spring->Particles = Add<OrvanEngine::ParticleSystem>(Make("Sparkles"));
    EXPECT_EQ(spring->GetTVKind() + spring->GetTVReward() + spring->GetTVExtra(), 0);
    spring->DisableCollider();
    EXPECT_FALSE(spring->LaunchCollider->get_enabled());
    Game::EventBus::Send<Game::Events::RunStarted>();
    EXPECT_TRUE(spring->LaunchCollider->get_enabled());
    Frame();
    Frame();
    EXPECT_FALSE(spring->Particles->get_gameObject()->get_activeSelf());  // no boost equipped
    const int32_t character = Game::CharacterSelection::get_CurrentCharacter();
    Game::PowerupGenerator::ChangeCount(Spring::kParticleRow, character, 1, true);
    ASSERT_GE(Game::Loadout::TryEquip(Spring::kParticleRow), 0);
    spring->Rearm();
    Frame();
    Frame();
    EXPECT_TRUE(spring->Particles->get_gameObject()->get_activeSelf());
}

TEST_F(TrackSpringTest, AUsedPadStaysWithItsColliderOffAndTheSetPieceSwitchesItsOwnOff) {
    const auto object = Make("Pad");
    const auto collider = Add<OrvanEngine::BoxCollider>(object);
    auto pad = Add<Game::BoostPad>(object);
    int releases = 0;
    pad->AddReleaseHandler(Game::SpawnableObject::ReleaseHandler::FromCallable(
        [&releases](sr::Ref<Game::SpawnableObject>) { ++releases; }));
    pad->Release();
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_TRUE(object->get_activeSelf());
    EXPECT_EQ(releases, 0);

    const auto piece = Make("SetPiece");
    const auto pieceCollider = Add<OrvanEngine::BoxCollider>(piece);
    Add<Game::SetPiece>(piece);
    Frame();  // Start
    EXPECT_FALSE(pieceCollider->get_enabled());
}

TEST_F(TrackSpringTest, TheDistanceSignShowsItsNumberAndStepsForwardWhenHandedOut) {
    const auto object = Make("Sign");
    object->get_transform()->set_rotation(OrvanEngine::Quaternion::Euler(0, 90, 0));
    auto sign = Add<Game::DistanceTV>(object);
    sign->Label = Add<OrvanEngine::TextMesh>(Make("Label"));
    sign->SetDistance(500);
    const auto* label = static_cast<TextMesh*>(Object::FindLoadedObject(sign->Label->GetInstanceID()));
    EXPECT_EQ(std::string(label->GetText().c_str()), "500" + std::string(Game::DistanceTV::DistanceSuffix));
    sign->OnSpawned(nullptr, nullptr, nullptr);
    const Vector3 at = object->get_transform()->get_position();
    EXPECT_NEAR(at.x, 3.f, 1e-4f);  // along its own forward, turned to +x
    EXPECT_NEAR(at.z, 0.f, 1e-4f);
}

}  // namespace
}  // namespace gametest::springs
