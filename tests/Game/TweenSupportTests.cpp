// The tween support types: the path spline and the tween argument catalogue.
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Game/Tween/PathSpline.h"
#include "Game/Tween/TweenArgs.h"
#include "Game/Tween/TweenArgumentTable.h"
#include "Game/Tween/TweenDefaults.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GameTestSupport.h"

namespace gametest {
namespace {

using Game::PathSpline;
using Game::TweenArgumentTable;
using Game::TweenPresetKind;
using Game::TweenValueType;
using OrvanEngine::Vector3;
using KeyNotFound = sr::Error<System::Collections::Generic::KeyNotFoundException>;
namespace A = Game::TweenArg;

void ExpectPoint(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class PathSplineTest : public GameTest {};

TEST_F(PathSplineTest, TheCurveRunsThroughTheInnerPointsAndCarriesOnPastTheEnd) {
    struct Case {
        std::initializer_list<Vector3> points;
        float t;
        Vector3 expected;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.0f, {1, 0, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.5f, {1.5f, 0, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1.0f, {2, 0, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 2.0f, {3, 0, 0}},  // the last section, carried on
        // Two sections: halfway is the middle point, the ends the second and
        // second-to-last, whatever the bend.
        {{{0, 0, 0}, {1, 0, 0}, {2, 4, 1}, {3, 0, 0}, {9, 9, 9}}, 0.0f, {1, 0, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 4, 1}, {3, 0, 0}, {9, 9, 9}}, 0.5f, {2, 4, 1}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 4, 1}, {3, 0, 0}, {9, 9, 9}}, 1.0f, {3, 0, 0}},
        // Catmull-Rom in one section: 0.5 * (2b + (c - a) u + ...), u = 0.5.
        {{{0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 2, 0}}, 0.5f, {0, 1, 0}},
        {{{0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 2, 0}}, 0.25f, {0, 0.40625f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        sr::Ref<PathSpline> spline = sr::New<PathSpline>(Points(c.points));
        ExpectPoint(spline->Interpolate(c.t), c.expected);
    }
}

TEST_F(PathSplineTest, KeepsItsOwnCopyOfThePoints) {
    auto points = Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    sr::Ref<PathSpline> spline = sr::New<PathSpline>(points);
    ASSERT_NE(spline->points.get(), points.get());
    ASSERT_EQ(spline->points->Length(), 4);
    (*points)[1] = Vector3(10, 10, 10);
    (*points)[2] = Vector3(20, 20, 20);
    ExpectPoint(spline->Interpolate(0.5f), {1.5f, 0, 0});
    ExpectPoint((*spline->points)[1], {1, 0, 0});
}

TEST_F(PathSplineTest, TooFewPointsOrAFractionBelowZeroFailAsAnIndex) {
    auto four = Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float t : {-0.01f, -5.0f, nan, -std::numeric_limits<float>::infinity()})
        EXPECT_THROW(sr::New<PathSpline>(four)->Interpolate(t), sr::Error<System::IndexOutOfRangeException>) << t;
    for (auto points : {Points({}), Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})})
        EXPECT_THROW(sr::New<PathSpline>(points)->Interpolate(0.5f), sr::Error<System::IndexOutOfRangeException>);
    // A huge fraction stays in the last section (no integer overflow).
    EXPECT_NEAR(sr::New<PathSpline>(four)->Interpolate(1e10f).x, 1e10f, 1e4f);
    EXPECT_THROW(sr::New<PathSpline>(sr::Ref<PathSpline::PointArray>()), sr::Error<System::NullReferenceException>);
}

class TweenArgumentCatalogue : public GameTest {
protected:
    static constexpr TweenPresetKind Kind(int32_t value) { return static_cast<TweenPresetKind>(value); }
    static bool Holds(TweenPresetKind kind, std::string_view name) {
        return TweenArgumentTable::Get(kind).ContainsKey(name);
    }
};

TEST_F(TweenArgumentCatalogue, ThirtySixKindsOfSixHundredAndOneEntriesOverFortyThreeNamesAndThirteenTypes) {
    // Entries per kind, kinds 0 to 35.
    const int32_t counts[] = {17, 17, 4,  15, 15, 21, 21, 8,  17, 17, 3,  17, 17, 3,  24, 24, 27, 27,
                              10, 22, 19, 18, 20, 20, 20, 20, 6,  19, 19, 19, 19, 5,  22, 18, 17, 14};
    ASSERT_EQ(sr::EnumMemberCount<TweenPresetKind>(), 36);
    int32_t entries = 0;
    std::set<std::string> names;
    std::set<TweenValueType> types;
    for (int32_t kind = 0; kind < 36; ++kind) {
        const Game::TweenKindArguments& arguments = TweenArgumentTable::Get(Kind(kind));
        EXPECT_EQ(arguments.get_Count(), counts[kind]) << "kind " << kind;
        entries += arguments.get_Count();
        for (const auto& [name, type] : arguments) {
            names.insert(name);
            types.insert(type);
        }
    }
    EXPECT_EQ(entries, 601);
    EXPECT_EQ(names.size(), 43u);
    EXPECT_EQ(types.size(), 13u);
    EXPECT_EQ(&TweenArgumentTable::Table(), &TweenArgumentTable::Table());
}

TEST_F(TweenArgumentCatalogue, EveryNameHasOneTypeButTheAmountIsAnAlphaOnlyInTheFades) {
    std::map<std::string, TweenValueType> typeOf;
    for (int32_t kind = 0; kind < 36; ++kind)
        for (const auto& [name, type] : TweenArgumentTable::Get(Kind(kind))) {
            if (name == A::Amount) continue;
            auto [at, added] = typeOf.emplace(name, type);
            EXPECT_EQ(at->second, type) << name << " in kind " << kind;
        }
    const std::set<TweenPresetKind> fades = {TweenPresetKind::ScreenFadeReturn, TweenPresetKind::ScreenFadeToTarget,
                                             TweenPresetKind::FadeReturn, TweenPresetKind::FadeToTarget};
    int32_t withAmount = 0;
    for (int32_t kind = 0; kind < 36; ++kind) {
        if (!Holds(Kind(kind), A::Amount)) continue;
        ++withAmount;
        EXPECT_EQ(TweenArgumentTable::ValueTypeOf(Kind(kind), A::Amount),
                  fades.count(Kind(kind)) ? TweenValueType::Float : TweenValueType::Vector3)
            << "kind " << kind;
    }
    EXPECT_EQ(withAmount, 16);
}

TEST_F(TweenArgumentCatalogue, LookupsByKindAndName) {
    using K = TweenPresetKind;
    using T = TweenValueType;
    struct Case {
        K kind;
        std::string_view name;
        T type;
    };
    const Case found[] = {
        {K::ScreenFadeToTarget, A::Amount, T::Float},      {K::MoveOffset, A::Amount, T::Vector3},
        {K::ScaleKick, A::Position, T::Vector3OrTransform}, {K::MoveReturn, A::Path, T::PathPointsOrName},
        {K::MoveToTarget, A::Path, T::PathPointsOrName},    {K::AudioPlayOnce, A::AudioClip, T::AudioClip},
        {K::ColorStep, A::ColorProperty, T::String},       {K::AudioReturn, A::Ease, T::EasingKind},
        {K::ScaleShake, A::Loop, T::LoopMode},             {K::RotateTurns, A::Space, T::Space},
        {K::FadeReturn, A::CompleteCallbackTarget, T::GameObject},
    };
    for (const Case& c : found) EXPECT_EQ(TweenArgumentTable::ValueTypeOf(c.kind, c.name), c.type) << c.name;
    // The same through a script text, as a stored preset names its arguments.
    EXPECT_EQ(TweenArgumentTable::ValueTypeOf(K::MoveOffset, sr::Str(A::Amount)), T::Vector3);
    EXPECT_THROW(TweenArgumentTable::ValueTypeOf(K::MoveOffset, sr::Ref<System::String>()),
                 sr::Error<System::ArgumentNullException>);

    const std::pair<K, std::string_view> missing[] = {
        {K::AudioPlayOnce, A::Time},  {K::AudioPlayOnce, A::Loop}, {K::MoveStep, A::Path},
        {K::PositionKick, A::Ease},   {K::RotationKick, A::Ease},  {K::ScaleKick, A::Ease},
        {K::PositionShake, A::Ease},  {K::RotationShake, A::Ease}, {K::ScaleShake, A::Ease},
        {K::MoveOffset, "Amount"},    {K::MoveOffset, ""},
    };
    for (const auto& [kind, name] : missing)
        EXPECT_THROW(TweenArgumentTable::ValueTypeOf(kind, name), KeyNotFound) << name;
    for (int32_t kind = 0; kind < 36; ++kind)
        EXPECT_EQ(Holds(Kind(kind), A::Path), kind == 16 || kind == 17) << "kind " << kind;
    for (int32_t kind : {36, -1, 1000})
        EXPECT_THROW(TweenArgumentTable::Get(Kind(kind)), KeyNotFound) << "kind " << kind;
}

TEST_F(TweenArgumentCatalogue, TheTwoRelativeMovesHoldTheSameArguments) {
    const Game::TweenKindArguments& offset = TweenArgumentTable::Get(TweenPresetKind::MoveOffset);
    const Game::TweenKindArguments& relative = TweenArgumentTable::Get(TweenPresetKind::MoveRelative);
    ASSERT_EQ(offset.get_Count(), 24);
    ASSERT_EQ(relative.get_Count(), 24);
    for (const auto& [name, type] : offset) EXPECT_EQ(relative.Get(name), type) << name;
}

TEST_F(TweenArgumentCatalogue, RacingFirstUsesPublishOneCatalogue) {
    std::atomic<const TweenArgumentTable::Catalogue*> slot{nullptr};
    constexpr int kThreads = 8;
    std::vector<const TweenArgumentTable::Catalogue*> seen(kThreads, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[size_t(i)] = &TweenArgumentTable::Publish(slot);
        });
    go = true;
    for (std::thread& t : threads) t.join();
    ASSERT_NE(slot.load(), nullptr);
    for (const auto* table : seen) EXPECT_EQ(table, slot.load());
    EXPECT_EQ((*slot.load())[17].get_Count(), 27);
    delete slot.load();
}

// Each default stands in for an argument of that type: a tween kind that
// takes the argument reads a value of the default's type.
TEST_F(TweenArgumentCatalogue, TheDefaultsFitTheArgumentsTheyReplace) {
    using D = Game::TweenDefaults;
    using K = TweenPresetKind;
    static_assert(std::is_same_v<decltype(+D::duration), float> && std::is_same_v<decltype(+D::delay), float>);
    static_assert(std::is_same_v<std::remove_const_t<decltype(D::easing)>, Game::EasingKind>);
    static_assert(std::is_same_v<std::remove_const_t<decltype(D::space)>, OrvanEngine::Space>);
    const std::pair<std::string_view, TweenValueType> replaced[] = {
        {A::Time, TweenValueType::Float},     {A::Delay, TweenValueType::Float},
        {A::Ease, TweenValueType::EasingKind}, {A::Space, TweenValueType::Space},
        {A::UseLocal, TweenValueType::Bool},  {A::RealTime, TweenValueType::Bool},
    };
    for (const auto& [name, type] : replaced) {
        const K kind = name == A::Space ? K::MoveOffset : name == A::UseLocal ? K::MoveToTarget : K::AudioReturn;
        EXPECT_EQ(TweenArgumentTable::ValueTypeOf(kind, name), type) << name;
    }
    EXPECT_EQ(static_cast<int32_t>(D::easing), 16);
    EXPECT_EQ(D::duration, 1.0f);
}

}  // namespace
}  // namespace gametest
