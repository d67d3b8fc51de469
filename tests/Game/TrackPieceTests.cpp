// Track pieces over named children: anchors and their lane points, camera
// markers, the joining of pieces, open sides; and the kind predicates and
// labels of the catalogue.
#include <string>

#include "Game/Track/TrackContentChecks.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackPieceDecoration.h"
#include "Kits/Pool/PoolManager.h"
#include "Platform/ScriptRuntime/CycleCollection.h"
#include "Game/Track/TrackServices.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/Regex.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/OrvanException.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::TrackDatabase;
using Game::TrackPiece;
using Game::TrackPieceKind;
using OrvanEngine::GameObject;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void ExpectPieceNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class TrackPieceTest : public TrackTest {
protected:
    // The message of the engine exception the piece's wake raises, or "".
    std::string WakeError(const sr::Ref<TrackPiece>& piece) {
        const sr::Method* awake = sr::GetMethod(piece->GetClass(), "Awake", sr::BindingFlags::kInstanceAnyAccess);
        try {
            sr::InvokeMethod(awake, piece.get(), nullptr);
        } catch (const sr::Error<OrvanEngine::OrvanException>& error) {
            return error.Exception()->MessageUtf8();
        }
        return "";
    }
};

TEST_F(TrackPieceTest, AnchorsGetLaneIndicesInNameOrderAndLanePointsTwoUnitsApart) {
    sr::Ref<GameObject> object = PieceObject("Deck");
    Child(object, "StartAnchor_1", Vector3(5, 0, 0));
    sr::Ref<GameObject> three = Child(object, "StartAnchor_3", Vector3(0, 1, 0));
    three->get_transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // its right axis is -z
    Child(object, "EndAnchor_3", Vector3(0, 0, 10));
    Child(object, "Decoration");
    sr::Ref<TrackPiece> piece = Add<TrackPiece>(object);

    ASSERT_EQ(piece->StartAnchors->get_Count(), 2);
    const Game::TrackAnchor& first = (*piece->StartAnchors)[0];
    const Game::TrackAnchor& second = (*piece->StartAnchors)[1];
    EXPECT_EQ(first.get_Name()->ToUtf8(), "StartAnchor_1");
    ASSERT_EQ(first.LaneIndices->Length(), 1);
    EXPECT_EQ((*first.LaneIndices)[0], 0);
    ASSERT_EQ(second.LaneIndices->Length(), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ((*second.LaneIndices)[i], i + 1);

    // Lane 0 two units along the right axis, lane 1 at the anchor, lane 2 on the left.
    ASSERT_EQ(piece->EndLanePoints->get_Count(), 3);
    ExpectPieceNear(piece->EndLanePoints->GetPosition(0), Vector3(2, 0, 10), 1e-5f, "end lane 0");
    ExpectPieceNear(piece->EndLanePoints->GetPosition(1), Vector3(0, 0, 10), 1e-5f, "end lane 1");
    ExpectPieceNear(piece->EndLanePoints->GetPosition(2), Vector3(-2, 0, 10), 1e-5f, "end lane 2");
    ExpectPieceNear(piece->StartLanePoints->GetPosition(1), Vector3(0, 1, -2), 1e-5f, "rotated anchor's lane 1");
    // The points follow the piece.
    object->get_transform()->set_position(Vector3(0, 0, 100));
    ExpectPieceNear(piece->EndLanePoints->GetPosition(0), Vector3(2, 0, 110), 1e-5f, "moved lane 0");

    EXPECT_EQ(piece->Lanes->get_Count(), 3);
    EXPECT_EQ(piece->LaneIndexOf(piece->get_MiddleLane()), 1);
    EXPECT_EQ(TrackPiece::PieceOf(piece->GetLane(2)).get(), piece.get());
    EXPECT_EQ(piece->LaneIndexOf(MakeSpline({Vector3(0, 0, 0), Vector3(0, 0, 1)})), -1);
    EXPECT_TRUE(piece->Visible);
}

TEST_F(TrackPieceTest, AuthoringErrorsRaiseTheEngineExceptionAtWake) {
    scriptingtest::LogRecorder log;
    struct Case {
        const char* child;
        const char* error;  // a part of the message
    };
    for (const Case& c : {Case{"StartAnchor_4", "1, 2 or 3 lanes"}, Case{"EndAnchor_0004", "1, 2 or 3 lanes"},
                          Case{"CameraMarker_C_1", "CameraMarker_C_1"}}) {
        sr::Ref<GameObject> object = PieceObject("Broken");
        Child(object, c.child);
        sr::Ref<TrackPiece> piece = Add<TrackPiece>(object);
        EXPECT_NE(WakeError(piece).find(c.error), std::string::npos) << c.child;
    }
    // Markers of one key pair up, the first one's name naming the pair.
    sr::Ref<GameObject> object = PieceObject("Marked");
    Child(object, "CameraMarker_B_7", Vector3(0, 3, 0));
    Child(object, "CameraMarker_A_7", Vector3(0, 2, 0));
    Child(object, "CameraMarker_A_2");
    sr::Ref<TrackPiece> piece = Add<TrackPiece>(object);
    ASSERT_EQ(piece->CameraMarkers->get_Count(), 2);
    EXPECT_EQ((*piece->CameraMarkers)[0].Name->ToUtf8(), "CameraMarker_A_7");
    EXPECT_TRUE((*piece->CameraMarkers)[0].Second != nullptr);
    EXPECT_FALSE((*piece->CameraMarkers)[1].Second != nullptr);
}

// A lane count comes from an anchor's own name, read alike on each piece a
// pool makes; children that only look like anchors carry none, and a
// count too large to read fails every wake, not only the first.
TEST_F(TrackPieceTest, LaneCountsAreReadFromEachAnchorsNameAlikeOnEveryPiece) {
    for (int32_t round = 0; round < 2; ++round) {
        sr::Ref<GameObject> object = PieceObject("Twin");
        Child(object, "EndAnchor_1", Vector3(0, 0, 10));
        Child(object, "StartAnchor_2");
        Child(object, "Rail_3");
        Child(object, "Pier_StartAnchor_3");
        sr::Ref<TrackPiece> piece = Add<TrackPiece>(object);
        ASSERT_EQ(piece->StartAnchors->get_Count(), 1) << round;
        ASSERT_EQ(piece->EndAnchors->get_Count(), 1) << round;
        EXPECT_EQ((*piece->StartAnchors)[0].LaneIndices->Length(), 2) << round;
        EXPECT_EQ((*piece->EndAnchors)[0].LaneIndices->Length(), 1) << round;
    }
    EXPECT_EQ(TrackPiece::LaneCountOf(sr::Str("StartAnchor_3x")), 0);
    EXPECT_EQ(TrackPiece::LaneCountOf(sr::Str("EndAnchor_02")), 2);
    for (int32_t round = 0; round < 2; ++round)
        EXPECT_THROW(TrackPiece::LaneCountOf(sr::Str("StartAnchor_99999999999")), std::exception) << round;
}

// A name the anchor pattern plainly matches is read without it: at the
// edges of that form the count is the pattern's own.
TEST_F(TrackPieceTest, LaneCountsAtTheEdgesOfThePlainFormAreThePatternsCounts) {
    auto pattern = System::Text::RegularExpressions::Regex::New(sr::Str(Game::TrackPieceNames::LaneCountPattern).get());
    auto byPattern = [&](const char16_t* name) {
        for (const auto& match : *pattern->Matches(System::String::New(std::u16string_view(name)).get())) {
            auto groups = match->get_Groups();
            if (groups->get_Count() >= 3 && (*groups)[2]->get_Success())
                return System::Int32::Parse((*groups)[2]->get_Value().get());
        }
        return 0;
    };
    for (const char16_t* name :
         {u"StartAnchor_0", u"EndAnchor_3", u"EndAnchor_007", u"StartAnchor_123456789", u"StartAnchor_1234567890",
          u"StartAnchor_", u"StartAnchor", u"StartAnchor_3\n", u"StartAnchor_3 ", u"StartAnchor_\u0663",
          u"startanchor_2", u"EndAnchor__2", u"EndAnchor_2_1", u"XStartAnchor_2", u"StartAnchor_2\nx"})
        EXPECT_EQ(TrackPiece::LaneCountOf(System::String::New(std::u16string_view(name))), byPattern(name))
            << System::String::New(std::u16string_view(name))->ToUtf8();
}

TEST_F(TrackPieceTest, AligningAnAnchorJoinsTwoArbitrarilyPlacedPieces) {
    sr::Ref<GameObject> container = Make("Container");
    sr::Ref<GameObject> a = Child(container, "A", Vector3(3, 1, -4));
    a->get_transform()->set_rotation(Quaternion::Euler(10, 35, -5));
    sr::Ref<GameObject> end = Child(a, "EndAnchor_3", Vector3(1, 2, 10));
    end->get_transform()->set_localRotation(Quaternion::Euler(0, -20, 3));
    sr::Ref<GameObject> b = Child(container, "B", Vector3(-7, 4, 2));
    b->get_transform()->set_rotation(Quaternion::Euler(-15, 120, 8));
    sr::Ref<GameObject> start = Child(b, "StartAnchor_3", Vector3(-3, 0.5f, 1));
    start->get_transform()->set_localRotation(Quaternion::Euler(5, 40, 0));
    sr::Ref<TrackPiece> second = Add<TrackPiece>(b);

    (*second->StartAnchors)[0].AlignToAnchor(end->get_transform());
    ExpectPieceNear(start->get_transform()->get_position(), end->get_transform()->get_position(), 1e-4f, "joined position");
    EXPECT_NEAR(Vector3::Dot(start->get_transform()->get_forward(), end->get_transform()->get_forward()), 1.f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(start->get_transform()->get_up(), end->get_transform()->get_up()), 1.f, 1e-4f);
    EXPECT_EQ(b->get_transform()->get_parent().get(), container->get_transform().get());
}

TEST_F(TrackPieceTest, OpenSidesAndTheStretchesBetweenThem) {
    auto piece = [&](TrackPieceKind kind, float start) {
        sr::Ref<TrackPiece> p = Add<TrackPiece>(PieceObject("Piece"));
        p->Variant = VariantOfKind(kind);
        p->StartDistance = start;
        return p;
    };
    sr::Ref<TrackPiece> open12 = piece(TrackPieceKind::Kind12, 0);
    for (int32_t side : {0, 1, 2}) EXPECT_EQ(open12->DistanceToOpenSide(side, 5), 0.f);

    // Open before p, p and its next closed, open after: 10 + 20 + 10 = 40 < 80.
    sr::Ref<TrackPiece> before = piece(TrackPieceKind::Kind3, 0);
    sr::Ref<TrackPiece> p = piece(TrackPieceKind::Kind0, 10);
    sr::Ref<TrackPiece> next = piece(TrackPieceKind::Kind0, 20);
    sr::Ref<TrackPiece> after = piece(TrackPieceKind::Kind4, 30);
    before->Next = p;
    p->Previous = before;
    p->Next = next;
    next->Previous = p;
    next->Next = after;
    after->Previous = next;
    EXPECT_TRUE(p->IsNearOpenSide(0));
    EXPECT_FLOAT_EQ(p->DistanceToOpenSide(0, 12), 18.f);
    EXPECT_FLOAT_EQ(p->DistanceToOpenSide(2, 12), TrackPiece::kNoOpenSide);
    next->PlacementFlag = true;
    EXPECT_FALSE(p->IsNearOpenSide(0));
    EXPECT_FALSE(before->IsNearOpenSide(0));  // open there itself

    // The backward walk stops after 20 pieces: 3 + 3 + 20 × 3 = 66 < 80,
    // where the 25 closed pieces behind would have made it 84.
    sr::Ref<TrackPiece> last;
    for (int i = 0; i < 26; ++i) {
        sr::Ref<TrackPiece> closed = Add<TrackPiece>(PieceObject("Closed", 3.f));
        closed->Variant = VariantOfKind(TrackPieceKind::Kind0);
        closed->Previous = last;
        last = closed;
    }
    EXPECT_TRUE(last->IsNearOpenSide(0));

    // The forward walk looks at the asking piece and the ones after it, 64 in
    // all: an open side on the 64th is found, one on the 65th is not.
    for (const int32_t closedAhead : {TrackPiece::kForwardWalkLimit - 1, TrackPiece::kForwardWalkLimit}) {
        sr::Ref<TrackPiece> first = piece(TrackPieceKind::Kind0, 0);
        sr::Ref<TrackPiece> at = first;
        for (int32_t i = 1; i < closedAhead; ++i) {
            at->Next = piece(TrackPieceKind::Kind0, float(i));
            at = at->Next;
        }
        at->Next = piece(TrackPieceKind::Kind6, 500);
        const float expected = closedAhead < TrackPiece::kForwardWalkLimit ? 495.f : TrackPiece::kNoOpenSide;
        EXPECT_FLOAT_EQ(first->DistanceToOpenSide(2, 5), expected) << closedAhead;
        EXPECT_FLOAT_EQ(first->DistanceToOpenSide(0, 5), TrackPiece::kNoOpenSide) << closedAhead;
    }

    // A piece without lanes counts as the middle lane for LaneIndexOf.
    sr::Ref<TrackPiece> bare = Add<TrackPiece>(Make("Bare"));
    bare->Lanes = nullptr;
    EXPECT_EQ(bare->LaneIndexOf(nullptr), 1);
}

TEST_F(TrackPieceTest, EnteringALaneHandsTheCameraMarkersToTheSplineCameraTillThePieceIsDestroyed) {
    sr::Ref<GameObject> object = PieceObject("Marked");
    Child(object, "CameraMarker_A_1");
    sr::Ref<TrackPiece> piece = Add<TrackPiece>(object);
    int handed = 0;
    int32_t value = 0;
    sr::Ref<OrvanEngine::Transform> node;
    Game::SplineCameraLink::receiver = [&](const sr::Ref<OrvanEngine::Transform>& first, const sr::Ref<System::Object>&,
                                           int32_t v) {
        ++handed;
        node = first;
        value = v;
    };
    piece->GetLane(0)->RaiseExited();
    EXPECT_EQ(handed, 0);
    piece->GetLane(2)->RaiseEntered();
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(node.get(), piece->get_MiddleLane()->get_Item(0)->get_transform().get());

    // A destroyed piece takes its handlers off its lanes: each named the
    // other, so neither script object could go.
    const sr::Ref<Game::Spline> lane = piece->GetLane(2);
    auto handler = [&](const char* name) {
        const sr::Field* field = Game::Spline::StaticClass()->FieldFromName(name);
        return *reinterpret_cast<System::Object* const*>(reinterpret_cast<const char*>(lane.get()) + field->offset);
    };
    ASSERT_NE(handler("entered"), nullptr);
    ASSERT_NE(handler("exited"), nullptr);
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(object));
    EXPECT_EQ(handler("entered"), nullptr);
    EXPECT_EQ(handler("exited"), nullptr);
}

TEST_F(TrackPieceTest, DestroyedJoinedPiecesAndTheirLanesAreNotLeftHoldingEachOther) {
    // Each lane's spline names its piece, the piece its lanes, and joined
    // pieces each other: once destroyed, nothing but those links held them.
    sr::CollectCycles();  // what earlier tests left
    {
        sr::Ref<GameObject> first = PieceObject("First"), second = PieceObject("Second");
        sr::Ref<TrackPiece> a = Add<TrackPiece>(first), b = Add<TrackPiece>(second);
        ASSERT_EQ(a->GetLane(1)->get_Piece().get(), a.get());
        a->Next = b;
        b->Previous = a;
        OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(first));
        OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(second));
        EXPECT_EQ(a->Next.get(), nullptr);  // not only a destroyed object
        EXPECT_EQ(b->Previous.get(), nullptr);
        EXPECT_EQ(b->GetLane(1).get(), nullptr);
    }
    const std::map<std::string, size_t> garbage = sr::CycleGarbageByClass();
    EXPECT_EQ(garbage.count(TrackPiece::StaticClass()->FullName()), 0u);
    EXPECT_EQ(garbage.count(Game::Spline::StaticClass()->FullName()), 0u);
}

TEST_F(TrackPieceTest, KindPredicatesThemePermissionsAndLabels) {
    struct Side {
        int32_t kind;
        int32_t side;
        bool open;
    };
    for (const Side& c : {Side{12, 0, true}, Side{12, 1, true}, Side{12, 2, true}, Side{4, 0, true},
                          Side{4, 2, false}, Side{7, 2, true}, Side{7, 0, false}, Side{0, 0, false}})
        EXPECT_EQ(TrackDatabase::KindOpenOnSide(TrackPieceKind(c.kind), c.side), c.open) << c.kind << "/" << c.side;
    EXPECT_EQ(TrackDatabase::SideOfKind(TrackPieceKind::Kind5), 0);
    EXPECT_EQ(TrackDatabase::SideOfKind(TrackPieceKind::Kind9), 2);

    auto theme = sr::New<Game::TrackTheme>();
    theme->Flags = Game::TrackTheme::kSideKinds;
    for (int32_t kind = 0; kind <= 16; ++kind) {
        bool accepted = kind != 9 && kind != 13 && kind < 14;
        EXPECT_EQ(theme->AcceptsKind(TrackPieceKind(kind), false), accepted) << kind;
        EXPECT_FALSE(theme->AcceptsKind(TrackPieceKind(kind), true)) << kind;
    }
    theme->Flags = Game::TrackTheme::kKind13;
    EXPECT_TRUE(theme->AcceptsKind(TrackPieceKind::Kind13, false));

    auto definition = sr::New<Game::TrackPieceDefinition>();
    definition->Name = sr::Str("Deck");
    definition->Kind = TrackPieceKind::Kind3;
    EXPECT_EQ(definition->ToString()->ToUtf8(), "Deck (Kind3)");
    auto variant = sr::New<Game::TrackPieceVariant>(sr::Str("Pieces/Deck"), 2, definition, false);
    EXPECT_EQ(variant->ToString()->ToUtf8(), "Deck (Kind3) #2: Deck");
    EXPECT_FALSE(variant->AllowsKind(TrackPieceKind::Kind16));
    EXPECT_TRUE(variant->IsPlain());
}

TEST_F(TrackPieceTest, ADecorationIsPickedSpawnedOntoThePieceAndHandedBack) {
    sr::Ref<GameObject> object = PieceObject("Deck");
    object->get_transform()->set_position(Vector3(0, 0, 30));
    object->get_transform()->set_rotation(Quaternion::Euler(0, 45, 0));
    sr::Ref<TrackPiece> piece = Add<TrackPiece>(object);
    sr::Ref<Game::TrackPieceDecoration> decoration = Add<Game::TrackPieceDecoration>(object);
    auto random = sr::New<System::Random>(5);
    EXPECT_EQ(decoration->PickDecorationName(random).get(), nullptr);  // no names

    sr::Ref<PoolKit::SpawnPool> pool = PoolKit::PoolManager::get_Pools()->Create(sr::Str("Scenery"));
    sr::Ref<GameObject> tree = Make("Tree");
    auto prefabPool = sr::New<PoolKit::PrefabPool>();
    prefabPool->prefab = tree->get_transform();
    pool->CreatePrefabPool(prefabPool);
    decoration->DecorationNames = Game::TrackPieceDecoration::NameList::New();
    decoration->DecorationNames->Add(sr::Str("Tree"));
    decoration->AlwaysDecorate = true;
    decoration->SpawnDecoration(pool, random);
    ASSERT_TRUE(decoration->Spawned != nullptr);
    EXPECT_EQ(decoration->Spawned->get_parent().get(), object->get_transform().get());
    ExpectPieceNear(decoration->Spawned->get_position(), Vector3(0, 0, 30), 1e-5f, "on the piece");
    EXPECT_TRUE(decoration->Spawned->get_rotation() == Quaternion::Euler(0, 45, 0));

    decoration->DespawnDecoration();
    EXPECT_EQ(decoration->Spawned->get_parent().get(), pool->get_transform().get());
    EXPECT_FALSE(decoration->Spawned->get_gameObject()->get_activeSelf());

    // Thinned, about one in three picks is dropped unless the piece is always decorated.
    decoration->AlwaysDecorate = false;
    int picked = 0;
    for (int i = 0; i < 300; ++i) picked += decoration->PickDecorationName(random) != nullptr;
    EXPECT_GT(picked, 150);
    EXPECT_LT(picked, 250);
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::TrackPieceNames::DecorationThinningFeature, false);
    for (int i = 0; i < 20; ++i) EXPECT_NE(decoration->PickDecorationName(random).get(), nullptr);
}

TEST_F(TrackPieceTest, WithoutOptionalDetailTheMarkedChildrenGoAtStart) {
    Game::DeviceFeatureTable::SetFeatureEnabled(Game::TrackPieceNames::OptionalDetailFeature, false);
    sr::Ref<GameObject> object = PieceObject("Deck");
    sr::Ref<GameObject> optional = Child(object, "LampOptionalDetailSuffix");
    sr::Ref<GameObject> kept = Child(object, "Lamp");
    Add<TrackPiece>(object);
    Frame();  // Start, then the destruction
    Frame();
    EXPECT_TRUE(optional == nullptr);
    EXPECT_FALSE(kept == nullptr);
}

TEST_F(TrackPieceTest, TheContentCheckRefusesAPieceWhoseLanePointsMissTheLaneStarts) {
    struct Case {
        const char* anchor;
        Vector3 at;
        const char* fault;  // null: accepted
    };
    for (const Case& c : {Case{"StartAnchor_3", Vector3(0, 0, 0), nullptr},
                          Case{"StartAnchor_3", Vector3(0, 0, 0.01f),
                               "start lane point 0 (2, 0, 0.01) is not on the start (2, 0, 0) of lane spline 0"},
                          Case{"StartAnchor_4", Vector3(0, 0, 0), "1, 2 or 3 lanes"}}) {
        sr::Ref<GameObject> object = PieceObject("Deck");
        Child(object, c.anchor, c.at);
        // Built content has not woken: the check reads the children itself.
        sr::Ref<TrackPiece> piece = Add<TrackPiece>(object);
        piece->StartLanePoints = nullptr;
        std::vector<Game::DataBuildFault> faults;
        Game::CheckTrackPieceLanes({Game::BuiltObjectView{"Prefabs/Deck", "Deck/TrackPiece", 7, piece}}, faults);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.anchor;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.anchor;
        EXPECT_EQ(faults[0].line, 7);
        EXPECT_NE(faults[0].message.find(c.fault), std::string::npos) << faults[0].message;
    }
}

}  // namespace
}  // namespace gametest
