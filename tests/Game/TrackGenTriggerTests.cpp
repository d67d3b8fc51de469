// The track's triggers: kind matching and labels, object triggers that
// follow their object, and the distance-ordered trigger list with its
// ranges, removal and hand-over of tutorial kinds.
#include <string>
#include <vector>

#include "Game/Framework/FlowServices.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::ObjectTrigger;
using Game::TrackSide;
using Game::TrackTrigger;
using Game::TrackTriggerList;

class TrackGenTriggerTest : public TrackTest {
protected:
    sr::Ref<OrvanEngine::GameObject> RenderedObject(const char* name) {
        Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform", "MeshRenderer"});
        made.push_back(native->GetInstanceID());
        return sr::Ref<OrvanEngine::GameObject>(
            static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    }
    static sr::Ref<TrackTrigger> Trigger(int32_t kind, TrackSide side = TrackSide::Left) {
        return sr::New<TrackTrigger>(kind, side);
    }
    static std::vector<float> Distances(const TrackTriggerList& list, float from, float to) {
        std::vector<float> found;
        list.ForEach([&](float d, const sr::Ref<TrackTrigger>&) {
            if (d >= from && d <= to) found.push_back(d);
        });
        return found;
    }
};

TEST_F(TrackGenTriggerTest, KindsFitWhenTheyAreAtMostOneBitOfTheOtherAndPrintTheirNames) {
    struct Case {
        int32_t a, b;
        bool fits;
    };
    for (const Case& c : {Case{0, 0, true}, Case{0, 1024, true}, Case{4, 6, true}, Case{4, 3, false}, Case{6, 7, false},
                         Case{1024, 1024, true}})
        EXPECT_EQ(TrackTrigger::KindFits(c.a, c.b), c.fits) << c.a << " in " << c.b;
    EXPECT_EQ(TrackTrigger::KindsToText(5)->ToUtf8(), "[Obstacle|Spring]");
    EXPECT_EQ(TrackTrigger::KindsToText(0)->ToUtf8(), "[none]");
    EXPECT_EQ(Trigger(1024, TrackSide::Right)->ToString()->ToUtf8(), "kind [OpenSide] side Right");
    EXPECT_EQ(sr::New<ObjectTrigger>(1, TrackSide::Middle)->ToString()->ToUtf8(),
              "(no object) / kind [Obstacle] side Middle");
}

TEST_F(TrackGenTriggerTest, AnObjectTriggerChecksFalseOnceItsObjectIsInactiveOrHasARendererOff) {
    EXPECT_TRUE(sr::New<ObjectTrigger>(1, TrackSide::Left)->Check());

    sr::Ref<OrvanEngine::GameObject> plain = Make("Plain");
    auto plainTrigger = sr::New<ObjectTrigger>(1, TrackSide::Left, plain);
    EXPECT_TRUE(plainTrigger->HasObject);
    EXPECT_TRUE(plainTrigger->Check());
    plain->SetActive(false);
    EXPECT_FALSE(plainTrigger->Check());

    sr::Ref<OrvanEngine::GameObject> drawn = RenderedObject("Drawn");
    auto drawnTrigger = sr::New<ObjectTrigger>(1, TrackSide::Left, drawn);
    ASSERT_EQ(drawnTrigger->Renderers->Length(), 1);
    EXPECT_TRUE(drawnTrigger->Check());
    (*drawnTrigger->Renderers)[0]->set_enabled(false);
    EXPECT_FALSE(drawnTrigger->Check());
    EXPECT_EQ(drawnTrigger->ToString()->ToUtf8(), "Drawn / kind [Obstacle] side Left");
}

TEST_F(TrackGenTriggerTest, RangesAreClosedAndComeInDistanceOrderFilteredByKindAndSide) {
    TrackTriggerList list;
    list.Add(Trigger(1, TrackSide::Left), nullptr, nullptr, 5.f);
    list.Add(Trigger(2, TrackSide::Right), nullptr, nullptr, 1.f);
    list.Add(Trigger(3, TrackSide::Right), nullptr, nullptr, 3.f);
    list.Add(Trigger(1, TrackSide::Right), nullptr, nullptr, 9.f);
    auto found = TrackTriggerList::TriggerList::New();
    list.Collect(found, 1.f, 5.f);
    ASSERT_EQ(found->get_Count(), 3);
    EXPECT_EQ((*found)[0]->Kind, 2);
    EXPECT_EQ((*found)[1]->Kind, 3);
    EXPECT_EQ((*found)[2]->Kind, 1);
    list.CollectMatching(1, found, 0.f, 10.f);
    EXPECT_EQ(found->get_Count(), 3);  // kinds 1, 3, 1
    list.CollectMatching(1, TrackSide::Right, found, 0.f, 10.f);
    EXPECT_EQ(found->get_Count(), 2);
    list.CollectMatchingInto(2, TrackSide::Left, found, 0.f, 10.f);
    EXPECT_EQ(found->get_Count(), 0);

    EXPECT_FALSE(list.CheckRange(0x7FF, 6.f, 8.f));  // empty range
    EXPECT_FALSE(list.CheckRange(0x7FF, 8.f, 6.f));
    EXPECT_TRUE(list.CheckAround(2, 2.f, 1.f));
    EXPECT_FALSE(list.CheckRange(2, TrackSide::Left, 0.f, 10.f));

    list.RemoveBefore(3.f);
    EXPECT_EQ(Distances(list, -1.f, 100.f), (std::vector<float>{5.f, 9.f}));
    list.RemoveBefore(4.999f);
    EXPECT_EQ(list.get_Count(), 2);
}

// The tree puts a trigger added at a distance it holds before the ones
// there; the list still hands them out in the order they were added, across
// rebuilds and removals.
TEST_F(TrackGenTriggerTest, TriggersOfOneDistanceComeInTheOrderTheyWereAdded) {
    TrackTriggerList list;
    const auto kinds = [&list](float from, float to) {
        std::vector<int32_t> found;
        auto buffer = TrackTriggerList::TriggerList::New();
        list.Collect(buffer, from, to);
        for (const sr::Ref<TrackTrigger>& t : *buffer) found.push_back(t->Kind);
        return found;
    };
    for (int32_t kind : {1, 2, 4}) list.Add(Trigger(kind), nullptr, nullptr, 10.f);
    list.Add(Trigger(8), nullptr, nullptr, 3.f);
    list.Add(Trigger(16), nullptr, nullptr, 12.f);
    EXPECT_EQ(kinds(0.f, 20.f), (std::vector<int32_t>{8, 1, 2, 4, 16}));
    for (int i = 0; i < 11; ++i) list.Add(Trigger(32), nullptr, nullptr, 20.f + float(i));
    ASSERT_EQ(list.get_Balances(), 1);
    list.Add(Trigger(64), nullptr, nullptr, 10.f);
    EXPECT_EQ(kinds(10.f, 10.f), (std::vector<int32_t>{1, 2, 4, 64}));
    list.RemoveBefore(3.f);
    EXPECT_EQ(kinds(0.f, 12.f), (std::vector<int32_t>{1, 2, 4, 64, 16}));
    EXPECT_EQ(list.get_Count(), 16);
    EXPECT_TRUE(list.CheckAround(64, 11.f, 1.f));
    EXPECT_FALSE(list.CheckAround(64, 11.5f, 1.f));
}

TEST_F(TrackGenTriggerTest, CheckRangeStopsAtTheFirstTriggerThatChecksTrue) {
    TrackTriggerList list;
    sr::Ref<OrvanEngine::GameObject> hidden = Make("Hidden");
    hidden->SetActive(false);
    list.Add(sr::New<ObjectTrigger>(1, TrackSide::Left, hidden), nullptr, nullptr, 1.f);
    EXPECT_FALSE(list.CheckRange(1, 0.f, 2.f));
    list.Add(sr::New<ObjectTrigger>(1, TrackSide::Left), nullptr, nullptr, 2.f);
    EXPECT_TRUE(list.CheckRange(1, 0.f, 2.f));
}

TEST_F(TrackGenTriggerTest, EverySixteenthAddRebalancesAndOnlyTutorialKindsReachTheTutorial) {
    TrackTriggerList list;
    for (int i = 0; i < 15; ++i) list.Add(Trigger(1024), nullptr, nullptr, float(i));
    EXPECT_EQ(list.get_Balances(), 0);
    EXPECT_EQ(list.get_AddsSinceBalance(), 15);
    EXPECT_EQ(list.get_Tree()->GetBalance().second, 15.f);  // rising distances: one long branch
    list.Add(Trigger(1024), nullptr, nullptr, 15.f);
    EXPECT_EQ(list.get_Balances(), 1);
    EXPECT_EQ(list.get_AddsSinceBalance(), 0);
    EXPECT_EQ(list.get_Tree()->GetBalance().second, 5.f);  // 16 triggers rebuilt: ceil(log2 17) levels
    EXPECT_EQ(list.get_Count(), 16);

    // The tutorial keeps a gate only of what it hears of, and only in play.
    const auto tutorial = SetTutorialInPlay(false);
    EXPECT_EQ(list.Add(Trigger(0x200), sr::Str("12_Deck"), nullptr, 1.f).get(), nullptr);  // tutorial not in play
    SetTutorialInPlay(true);
    EXPECT_EQ(list.Add(Trigger(1024), sr::Str("12_Deck"), nullptr, 2.f).get(), nullptr);
    const sr::Ref<System::Object> gate = list.Add(Trigger(0x200), sr::Str("12_Deck"), nullptr, 3.f);
    EXPECT_EQ(list.Add(Trigger(0x100), sr::Str("12_Deck"), nullptr, 4.f).get(), nullptr);
    ASSERT_EQ(tutorial->gates->get_Count(), 1);
    EXPECT_EQ(gate.get(), (*tutorial->gates)[0].get());
    EXPECT_EQ((*tutorial->gates)[0]->name->ToUtf8(), "12_Deck");
    EXPECT_EQ((*tutorial->gates)[0]->distance, 3.f);
}

}  // namespace
}  // namespace gametest
