// Named tween paths and their two registries, and tween presets: their
// arguments between table and stored arrays, and their playing.
#include <functional>
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenGizmos.h"
#include "Game/Tween/TweenPath.h"
#include "Game/Tween/TweenPreset.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/AudioTestSupport.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/TweenTestSupport.h"

namespace gametest {
namespace {

using Game::TweenEngine;
using Game::TweenPath;
using Game::TweenPathRegistry;
using Game::TweenPreset;
using Game::TweenPresetKind;
using OrvanEngine::Vector3;
namespace A = Game::TweenArg;
using Values = TweenPreset::ArgumentValues;
using Boxed = sr::Ref<System::Object>;
using Placed = sr::Ref<OrvanEngine::GameObject>;

class TweenPresets : public GameFrameTest {
protected:
    // A path of the name and nodes, registered as its object wakes.
    sr::Ref<TweenPath> Path(const char* name, std::vector<Vector3> points = {}) {
        Placed object = Make(name);
        object->SetActive(false);
        sr::Ref<TweenPath> path = Add<TweenPath>(object);
        path->lookupName = sr::Str(name);
        if (!points.empty()) {
            path->nodes->Clear();
            for (Vector3 p : points) path->nodes->Add(p);
        }
        object->SetActive(true);
        return path;
    }
    sr::Ref<TweenPreset> Preset(const Placed& object, TweenPresetKind kind, const sr::Ref<Values>& values) {
        sr::Ref<TweenPreset> preset = Add<TweenPreset>(object);
        preset->presetKind = kind;
        preset->SetValues(values);
        preset->argumentValues = nullptr;  // as loaded with a scene
        return preset;
    }
    static sr::Ref<Values> ValuesOf(std::initializer_list<std::pair<std::string_view, Boxed>> entries) {
        sr::Ref<Values> values = Values::New();
        for (const auto& [key, value] : entries) values->Add(sr::Str(key), value);
        return values;
    }
    static std::string Text(const Boxed& value) { return value.get() ? value->ToString()->ToUtf8() : "(none)"; }
    static sr::Ref<TweenEngine::ArgumentTable> Launched() { return (*TweenEngine::Tweens())[0]; }

    scriptingtest::LogRecorder log;
};

TEST_F(TweenPresets, NamesDifferingInCaseCollideInThePathRegistryWhileTheExactIndexKeepsBoth) {
    sr::Ref<TweenPath> first = Path("Loop", {{1, 0, 0}, {2, 0, 0}});
    sr::Ref<TweenPath> second = Path("loop", {{9, 9, 9}, {8, 8, 8}});
    EXPECT_EQ(log.With("same key").size(), 1u);  // the second's registration refused
    EXPECT_EQ((*TweenPath::GetPathNodes(sr::Str("LOOP")))[0], Vector3(1, 0, 0));
    EXPECT_EQ(TweenPathRegistry::FindPath(sr::Str("Loop")), first);
    EXPECT_EQ(TweenPathRegistry::FindPath(sr::Str("loop")), second);
    Path("MixedCase");
    EXPECT_TRUE(TweenPathRegistry::FindPath(sr::Str("mixedcase")) == nullptr);
}

TEST_F(TweenPresets, ANewPathGivesTwoZeroPointsAsACopyAndAnUnknownNameGivesNone) {
    sr::Ref<TweenPath> path = Path("Fresh");
    auto nodes = TweenPath::GetPathNodes(sr::Str("fresh"));
    ASSERT_EQ(nodes->Length(), 2);
    EXPECT_EQ((*nodes)[0], Vector3(0, 0, 0));
    EXPECT_EQ((*nodes)[1], Vector3(0, 0, 0));
    (*nodes)[0] = Vector3(5, 5, 5);
    EXPECT_EQ((*path->nodes)[0], Vector3(0, 0, 0));
    EXPECT_TRUE(TweenPath::GetPathNodes(sr::Str("elsewhere")).get() == nullptr);
    EXPECT_THROW(TweenPath::GetPathNodes(nullptr), sr::Error<System::ArgumentNullException>);
}

TEST_F(TweenPresets, ADestroyedPathLeavesBothRegistriesSoTheSceneLoadedAgainRegistersItsPath) {
    sr::Ref<TweenPath> old = Path("Track", {{1, 1, 1}, {2, 2, 2}});
    OrvanEngine::Object::Destroy(old->get_gameObject());
    Frame();
    EXPECT_TRUE(TweenPath::GetPathNodes(sr::Str("Track")).get() == nullptr);
    EXPECT_TRUE(TweenPathRegistry::FindPath(sr::Str("Track")).get() == nullptr);
    Path("Track", {{3, 3, 3}, {4, 4, 4}});
    EXPECT_TRUE(log.With("same key").empty());
    EXPECT_EQ((*TweenPath::GetPathNodes(sr::Str("track")))[0], Vector3(3, 3, 3));
}

// A store and a load give back each value, compared by its own type.
struct RoundTrip {
    TweenPresetKind kind;
    std::string_view key;
    Boxed value;
    std::function<bool(const Boxed&, const Boxed&)> same;
};

template<class T>
bool SameBox(const Boxed& a, const Boxed& b) {
    return sr::Unbox<T>(a) == sr::Unbox<T>(b);
}
bool SameRef(const Boxed& a, const Boxed& b) { return a.get() == b.get(); }
bool SameText(const Boxed& a, const Boxed& b) { return a->ToString()->ToUtf8() == b->ToString()->ToUtf8(); }
template<class T>
bool SameItems(const Boxed& a, const Boxed& b) {
    if (!b.get() || b->GetClass() != a->GetClass()) return false;
    const auto& x = *static_cast<sr::Array<T>*>(a.get());
    const auto& y = *static_cast<sr::Array<T>*>(b.get());
    if (x.Length() != y.Length()) return false;
    for (int32_t i = 0; i < x.Length(); ++i)
        if (!(x[i] == y[i])) return false;
    return true;
}

TEST_F(TweenPresets, StoringAndLoadingGiveBackEveryTypeOfValue) {
    TestAudioClips clips;
    Placed holder = Make("holder"), other = Make("other");
    sr::Ref<OrvanEngine::AudioSource> source = Add<OrvanEngine::AudioSource>(other);
    auto points = sr::Array<Vector3>::New(2);
    (*points)[0] = Vector3(1, 2, 3);
    (*points)[1] = Vector3(4, 5, 6);
    auto transforms = TweenEngine::TransformArray::New(2);
    (*transforms)[0] = holder->get_transform();
    (*transforms)[1] = other->get_transform();
    using K = TweenPresetKind;
    const std::vector<RoundTrip> cases = {
        {K::MoveOffset, A::Time, sr::Box(2.5f), SameBox<float>},
        {K::MoveOffset, A::FaceAlongMotion, sr::Box(true), SameBox<bool>},
        {K::MoveOffset, A::Axis, sr::Str("y"), SameText},
        {K::MoveOffset, A::Amount, sr::Box(Vector3(1, 2, 3)), SameBox<Vector3>},
        {K::MoveOffset, A::Space, sr::Box(OrvanEngine::Space::Self), SameBox<OrvanEngine::Space>},
        {K::MoveOffset, A::Ease, sr::Box(Game::EasingKind::Spring), SameBox<Game::EasingKind>},
        {K::MoveOffset, A::Loop, sr::Box(Game::LoopMode::PingPong), SameBox<Game::LoopMode>},
        {K::MoveOffset, A::CompleteCallbackTarget, other, SameRef},
        {K::ColorToTarget, A::Color, sr::Box(OrvanEngine::Color(1, 0.5f, 0, 1)), SameBox<OrvanEngine::Color>},
        {K::AudioReturn, A::AudioSource, source, SameRef},
        {K::AudioPlayOnce, A::AudioClip, clips.Make(), SameRef},
        {K::MoveToTarget, A::Position, sr::Box(Vector3(7, 8, 9)), SameBox<Vector3>},
        {K::MoveToTarget, A::Position, other->get_transform(), SameRef},
        {K::MoveToTarget, A::Position, nullptr, SameRef},
        {K::MoveToTarget, A::Path, points, SameItems<Vector3>},
        {K::MoveToTarget, A::Path, transforms, SameItems<TweenEngine::TransformRef>},
        {K::MoveToTarget, A::Path, sr::Str("Loop"), SameText},
    };
    for (const RoundTrip& c : cases) {
        sr::Ref<TweenPreset> preset = Preset(holder, c.kind, ValuesOf({{c.key, c.value}, {A::Delay, sr::Box(1.0f)}}));
        preset->LoadValues();
        ASSERT_EQ(preset->argumentValues->get_Count(), 2) << c.key;
        EXPECT_TRUE(c.same(c.value, preset->argumentValues->get_Item(sr::Str(c.key)))) << c.key << " " << Text(c.value);
        EXPECT_FLOAT_EQ(sr::Unbox<float>(preset->argumentValues->get_Item(sr::Str(A::Delay))), 1.0f);
    }
    clips.DestroyAll();
}

TEST_F(TweenPresets, APointListAndAPointShareTheVectorsTheListThroughItsIndexes) {
    auto points = sr::Array<Vector3>::New(2);
    (*points)[0] = Vector3(1, 0, 0);
    (*points)[1] = Vector3(2, 0, 0);
    sr::Ref<TweenPreset> preset = Preset(Make("lists"), TweenPresetKind::MoveToTarget,
                                         ValuesOf({{A::Path, points}, {A::Position, sr::Box(Vector3(9, 9, 9))}}));
    ASSERT_EQ(preset->vectorValues->Length(), 3);
    ASSERT_EQ(preset->vectorLists->Length(), 1);
    const auto& indexes = *(*preset->vectorLists)[0]->indexes;
    ASSERT_EQ(indexes.Length(), 2);
    EXPECT_EQ(indexes[1], 1);
    EXPECT_EQ((*preset->slots)[1], 2);  // the point after the list's two
    EXPECT_EQ((*preset->markers)[0]->ToUtf8(), "vector");
}

TEST_F(TweenPresets, AnArrayOfAnotherKindUnderAPathKeyIsDroppedAndAWrongTypeFailsTheStore) {
    Placed holder = Make("holder");
    sr::Ref<TweenPreset> preset = Preset(holder, TweenPresetKind::MoveToTarget,
                                         ValuesOf({{A::Path, sr::Array<float>::New(2)}, {A::Time, sr::Box(1.0f)}}));
    EXPECT_EQ(preset->keys->Length(), 1);
    EXPECT_THROW(Preset(holder, TweenPresetKind::MoveToTarget, ValuesOf({{A::Time, sr::Str("long")}})),
                 sr::Error<System::InvalidCastException>);
    sr::Ref<TweenPreset> empty = Add<TweenPreset>(holder);
    empty->LoadValues();
    EXPECT_EQ(empty->argumentValues->get_Count(), 0);
}

TEST_F(TweenPresets, APresetPlaysOnStartAlongANamedPathAndEachPlayLaunchesOneMoreTween) {
    Path("Circuit", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    Placed runner = Make("runner");
    sr::Ref<TweenPreset> preset = Preset(runner, TweenPresetKind::MoveToTarget,
                                         ValuesOf({{A::Path, sr::Str("Circuit")}, {A::Time, sr::Box(4.0f)}}));
    EXPECT_TRUE(TweensOn(runner).empty());
    Frame();  // Start
    ASSERT_EQ(TweensOn(runner).size(), 1u);
    const Boxed nodes = Launched()->TryGet(A::Path);
    ASSERT_TRUE(nodes.get() && nodes->GetClass() == sr::ClassOf<sr::Array<Vector3>>());
    EXPECT_EQ((*static_cast<sr::Array<Vector3>*>(nodes.get()))[2], Vector3(4, 0, 4));
    preset->Play();
    preset->Play();
    EXPECT_EQ(TweensOn(runner).size(), 3u);
}

TEST_F(TweenPresets, AStartDelayWaitsItsSecondsAndAnUnknownPathOrKindLaunchesNothing) {
    Placed runner = Make("runner");
    sr::Ref<TweenPreset> late = Preset(runner, TweenPresetKind::MoveToTarget,
                                       ValuesOf({{A::Position, sr::Box(Vector3(1, 0, 0))}}));
    late->startDelay = 2.0f;
    Frames(15);
    EXPECT_TRUE(TweensOn(runner).empty());
    Frames(10);
    EXPECT_EQ(TweensOn(runner).size(), 1u);

    Placed lost = Make("lost");
    Preset(lost, TweenPresetKind::MoveToTarget, ValuesOf({{A::Path, sr::Str("Nowhere")}}));
    Placed odd = Make("odd");
    sr::Ref<TweenPreset> outside = Add<TweenPreset>(odd);
    outside->presetKind = static_cast<TweenPresetKind>(36);
    Frame();
    EXPECT_TRUE(TweensOn(lost).empty());
    EXPECT_TRUE(TweensOn(odd).empty());
    EXPECT_EQ(log.With("Tween preset on \"lost\" names no registered path \"Nowhere\"").size(), 1u);
    EXPECT_EQ(log.With("Tween preset kind out of range: 36").size(), 1u);
}

TEST_F(TweenPresets, FindTakesTheFirstPresetOfTheNameAndNamesTheObjectWhenThereIsNone) {
    Placed holder = Make("holder");
    sr::Ref<TweenPreset> first = Add<TweenPreset>(holder), second = Add<TweenPreset>(holder);
    first->presetName = sr::Str("pulse");
    second->presetName = sr::Str("pulse");
    EXPECT_EQ(TweenPreset::Find(holder, sr::Str("pulse")), first);
    try {
        TweenPreset::Find(holder, sr::Str("Pulse"));
        ADD_FAILURE() << "no failure";
    } catch (const sr::Error<System::ArgumentException>& e) {
        EXPECT_NE(std::string(e.what()).find("No tween preset named \"Pulse\" on \"holder\"."), std::string::npos)
            << e.what();
    }
}

TEST_F(TweenPresets, TheBuildTurnsReadableArgumentsIntoTheStoredArraysAndLeavesStoredOnesAlone) {
    sr::Ref<TweenPreset> preset = Add<TweenPreset>(Make("built"));
    const char* readable[] = {"path=ShowcaseLoop", "duration=4", "loopmode=Restart", "position=1,2,3"};
    preset->keys = sr::Array<sr::Ref<System::String>>::New(4);
    for (int32_t i = 0; i < 4; ++i) (*preset->keys)[i] = sr::Str(readable[i]);
    preset->PrepareForBuild();
    EXPECT_TRUE(preset->argumentValues.get() == nullptr);
    preset->LoadValues();
    const auto& values = *preset->argumentValues;
    EXPECT_EQ(values.get_Item(sr::Str("path"))->ToString()->ToUtf8(), "ShowcaseLoop");
    EXPECT_FLOAT_EQ(sr::Unbox<float>(values.get_Item(sr::Str("duration"))), 4.0f);
    EXPECT_EQ(sr::Unbox<Game::LoopMode>(values.get_Item(sr::Str("loopmode"))), Game::LoopMode::Restart);
    EXPECT_EQ(sr::Unbox<Vector3>(values.get_Item(sr::Str("position"))), Vector3(1, 2, 3));
    EXPECT_EQ((*preset->markers)[0]->ToUtf8(), "pathname");

    const int32_t stored = preset->keys->Length();
    preset->PrepareForBuild();  // "path" and the others hold no "=": already stored
    EXPECT_EQ(preset->keys->Length(), stored);
    preset->keys = sr::Array<sr::Ref<System::String>>::New(1);
    (*preset->keys)[0] = sr::Str("duration=soon");
    EXPECT_THROW(preset->PrepareForBuild(), sr::Error<System::ArgumentException>);
}

TEST_F(TweenPresets, TheBuildRefusesAPathNameTakenInAnotherLetterCaseInTheSameFile) {
    std::vector<Game::BuiltObjectView> built;
    const char* names[] = {"Loop", "Other", "LOOP"};
    for (int i = 0; i < 3; ++i) {
        sr::Ref<TweenPath> path = Add<TweenPath>(Make(names[i]));
        path->lookupName = sr::Str(names[i]);
        built.push_back({"level0", names[i], 10 + i, path});
    }
    sr::Ref<TweenPath> elsewhere = Add<TweenPath>(Make("elsewhere"));
    elsewhere->lookupName = sr::Str("loop");
    built.push_back({"level1", "elsewhere", 3, elsewhere});  // another file may use the name
    std::vector<Game::DataBuildFault> faults;
    TweenPath::CheckBuiltNames(built, faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].object, "LOOP");
    EXPECT_EQ(faults[0].line, 12);
    EXPECT_NE(faults[0].message.find("Loop"), std::string::npos) << faults[0].message;
}

}  // namespace
}  // namespace gametest
