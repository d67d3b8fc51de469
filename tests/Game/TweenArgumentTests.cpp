// A tween component reading its table as it wakes: its own table from the
// registry, the defaults for what the table leaves out, enumerations by
// value or by name, its curve, and the tween ids.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "Game/Framework/GameStatics.h"
#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Runtime/Scripting/Components/ScriptRandom.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace gametest {
namespace {

using Game::ColorProperty;
using Game::DictionaryWrapper;
using Game::EasingKind;
using Game::LoopMode;
using Game::TweenEngine;
using OrvanEngine::Space;
namespace A = Game::TweenArg;

class TweenArguments : public GameTest {
protected:
    // A table for the object, put at the front of the registry as a launch
    // does, and the component that woke on it.
    sr::Ref<TweenEngine> Woken(const sr::Ref<OrvanEngine::GameObject>& object, sr::Ref<DictionaryWrapper> table) {
        table->Set(A::Target, object);
        TweenEngine::Tweens()->Insert(0, table);
        return sr::Ref<TweenEngine>(dynamic_cast<TweenEngine*>(object->AddComponent<TweenEngine>().get()));
    }
    static sr::Ref<DictionaryWrapper> Table(std::string_view key, sr::Ref<System::Object> value) {
        sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
        table->Set(key, std::move(value));
        return table;
    }
};

TEST_F(TweenArguments, AnEmptyTableGivesTheDefaults) {
    sr::Ref<TweenEngine> tween = Woken(Make("cube"), DictionaryWrapper::New());
    EXPECT_EQ(tween->id, nullptr);
    EXPECT_EQ(tween->kindName, nullptr);
    EXPECT_EQ(tween->duration, 1.0f);
    EXPECT_EQ(tween->delay, 0.0f);
    EXPECT_EQ(tween->easing, EasingKind::ExpoOut);
    EXPECT_EQ(tween->loopMode, LoopMode::None);
    EXPECT_EQ(tween->space, Space::Self);
    EXPECT_EQ(tween->colorProperty, ColorProperty::Color);
    EXPECT_FALSE(tween->useLocal);
    EXPECT_FALSE(tween->useRealTime);
    EXPECT_FALSE(tween->usesRigidbody);
    ASSERT_NE(tween->easingCurve, nullptr);
    EXPECT_EQ(tween->easingCurve->Invoke(2, 6, 1), TweenEngine::CurveExpoOut(2, 6, 1));
}

TEST_F(TweenArguments, TheTableSetsTheTextsNumbersAndFlags) {
    sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
    table->Set(A::Id, sr::Str("abc"));
    table->Set(A::Kind, sr::Str("move"));
    table->Set(A::Method, sr::Str("to"));
    table->Set(A::Label, sr::Str("wobble"));
    table->Set(A::Time, sr::Box(2.5f));
    table->Set(A::Delay, sr::Box(0.25f));
    table->Set(A::UseLocal, sr::Box(true));
    table->Set(A::RealTime, sr::Box(true));
    sr::Ref<TweenEngine> tween = Woken(Make("cube"), table);
    EXPECT_EQ(tween->id, "abc");
    EXPECT_EQ(tween->kindName, "move");
    EXPECT_EQ(tween->methodName, "to");
    EXPECT_EQ(tween->label, "wobble");
    EXPECT_EQ(tween->duration, 2.5f);
    EXPECT_EQ(tween->delay, 0.25f);
    EXPECT_TRUE(tween->useLocal);
    EXPECT_TRUE(tween->useRealTime);
    EXPECT_EQ(tween->args.get(), table.get());  // the registry's own table
}

TEST_F(TweenArguments, EnumerationsAreReadByValueOrByNameInAnyCaseAndFallBackWhenUnreadable) {
    struct Case {
        const char* what;
        sr::Ref<System::Object> value;
        EasingKind easing;
        LoopMode loop;
        Space space;
        ColorProperty property;
    };
    const Case cases[] = {
        {"the members' own values", nullptr, EasingKind::BounceOut, LoopMode::PingPong, Space::World,
         ColorProperty::Tint},
        {"names in another case", sr::Str("x"), EasingKind::BounceOut, LoopMode::PingPong, Space::World,
         ColorProperty::TintColor},
        {"names of no member", sr::Str("wobbly"), EasingKind::ExpoOut, LoopMode::None, Space::Self,
         ColorProperty::Color},
        {"values of another type", sr::Box(2.0f), EasingKind::ExpoOut, LoopMode::None, Space::Self,
         ColorProperty::Color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sr::Ref<DictionaryWrapper> table = DictionaryWrapper::New();
        if (!c.value) {
            table->Set(A::Ease, sr::Box(EasingKind::BounceOut));
            table->Set(A::Loop, sr::Box(LoopMode::PingPong));
            table->Set(A::Space, sr::Box(Space::World));
            table->Set(A::ColorProperty, sr::Box(ColorProperty::Tint));
        } else if (c.value->ToString() == "x") {
            table->Set(A::Ease, sr::Str("bounceOUT"));
            table->Set(A::Loop, sr::Str("pingpong"));
            table->Set(A::Space, sr::Str("WORLD"));
            table->Set(A::ColorProperty, sr::Str("tintcolor"));
        } else {
            for (std::string_view key : {A::Ease, A::Loop, A::Space, A::ColorProperty}) table->Set(key, c.value);
        }
        sr::Ref<TweenEngine> tween = Woken(Make("cube"), table);
        EXPECT_EQ(tween->easing, c.easing);
        EXPECT_EQ(tween->loopMode, c.loop);
        EXPECT_EQ(tween->space, c.space);
        EXPECT_EQ(tween->colorProperty, c.property);
        ASSERT_NE(tween->easingCurve, nullptr);
        EXPECT_EQ(tween->easingCurve->Invoke(2, 6, 0.5f), TweenEngine::CurveOf(c.easing)(2, 6, 0.5f));
    }
}

TEST_F(TweenArguments, AnEasingWithoutACurveLeavesTheTweenWithoutOne) {
    for (auto easing : {sr::Box(EasingKind::Punch), sr::Box(static_cast<EasingKind>(40)), sr::Ref<System::Object>(sr::Str("40"))}) {
        sr::Ref<TweenEngine> tween = Woken(Make("cube"), Table(A::Ease, easing));
        EXPECT_EQ(tween->easingCurve, nullptr) << easing->ToString()->ToUtf8();
    }
}

TEST_F(TweenArguments, EachTweenOfAnObjectFindsItsOwnTableTheNewestAtTheFront) {
    sr::Ref<OrvanEngine::GameObject> cube = Make("cube");
    sr::Ref<TweenEngine> first = Woken(cube, Table(A::Label, sr::Str("first")));
    Woken(Make("other"), Table(A::Label, sr::Str("other")));
    sr::Ref<TweenEngine> second = Woken(cube, Table(A::Label, sr::Str("second")));
    EXPECT_EQ(first->label, "first");
    EXPECT_EQ(second->label, "second");
    EXPECT_NE(first->args.get(), second->args.get());
}

TEST_F(TweenArguments, MistypedValuesAndAMissingTableFail) {
    sr::Ref<TweenEngine> tween = Woken(Make("cube"), Table(A::Time, sr::Box(2.0f)));
    // Numbers must be floats; texts texts; flags flags; a table's target
    // an object.
    const std::pair<std::string_view, sr::Ref<System::Object>> mistyped[] = {
        {A::Time, sr::Box(2)}, {A::Delay, sr::Box(0.5)}, {A::Kind, sr::Box(3)},
        {A::UseLocal, sr::Box(1)}, {A::RealTime, sr::Str("true")}};
    for (const auto& [key, value] : mistyped) {
        SCOPED_TRACE(std::string(key));
        sr::Ref<DictionaryWrapper> table = Table(A::Target, tween->get_gameObject());
        table->Set(key, value);
        TweenEngine::Tweens()->Insert(0, table);
        EXPECT_THROW(tween->ReadArguments(), sr::Error<System::InvalidCastException>);
        TweenEngine::Tweens()->RemoveAt(0);
    }
    TweenEngine::Tweens()->Insert(0, Table(A::Target, sr::Str("cube")));
    EXPECT_THROW(tween->ReadArguments(), sr::Error<System::InvalidCastException>);

    // No table for the object: its component keeps its zero fields.
    scriptingtest::LogRecorder log;
    sr::Ref<OrvanEngine::GameObject> bare = Make("bare");
    TweenEngine::Tweens()->Clear();
    auto lone = sr::Ref<TweenEngine>(dynamic_cast<TweenEngine*>(bare->AddComponent<TweenEngine>().get()));
    ASSERT_NE(lone, nullptr);
    EXPECT_FALSE(log.With("NullReferenceException").empty());
    EXPECT_EQ(lone->args, nullptr);
    EXPECT_EQ(lone->duration, 0.0f);
    EXPECT_EQ(lone->easing, EasingKind::QuadIn);
    EXPECT_EQ(lone->easingCurve, nullptr);
}

TEST_F(TweenArguments, KindAndMethodTextsAreTheirMembersNamesInLowerCase) {
    auto check = [](auto member, std::string_view text) {
        const std::string name = sr::ToLowerInvariant(sr::EnumToString(member).get())->ToUtf8();
        EXPECT_EQ(text, name);
    };
    for (int32_t i = 0; i < sr::EnumMemberCount<Game::TweenKind>(); ++i)
        check(static_cast<Game::TweenKind>(i), Game::TweenText::Kind(static_cast<Game::TweenKind>(i)));
    for (int32_t i = 0; i < sr::EnumMemberCount<Game::TweenMethod>(); ++i)
        check(static_cast<Game::TweenMethod>(i), Game::TweenText::Method(static_cast<Game::TweenMethod>(i)));
    EXPECT_EQ(sr::EnumMemberCount<Game::TweenKind>(), 10);
    EXPECT_EQ(Game::TweenText::PropertyName(ColorProperty::Color), "_Color");
    EXPECT_EQ(Game::TweenText::PropertyName(ColorProperty::Tint), "_Tint");
}

TEST_F(TweenArguments, IdsHaveFifteenCharactersAmongTheFirstSixtyOfTheAlphabet) {
    std::set<char> seen;
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        const std::string id = TweenEngine::GenerateTweenId()->ToUtf8();
        ASSERT_EQ(id.size(), 15u);
        ids.insert(id);
        seen.insert(id.begin(), id.end());
    }
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_EQ(std::string(seen.begin(), seen.end()).size(), 60u);
    for (char c : seen) EXPECT_LT(TweenEngine::IdAlphabet.find(c), 60u) << c;
}

TEST_F(TweenArguments, IdsLeaveTheGamesRandomNumbersAlone) {
    const ScriptRandomState before = GetScriptRandomState();
    for (int i = 0; i < 3; ++i) TweenEngine::GenerateTweenId();
    const ScriptRandomState after = GetScriptRandomState();
    EXPECT_EQ(std::make_tuple(after.x, after.y, after.z, after.w), std::make_tuple(before.x, before.y, before.z, before.w));
}

TEST_F(TweenArguments, TheStaticsResetToAnEmptyRegistryAndTheFirstIdAgain) {
    const std::vector<std::string> names = Game::GameStatics().Names();
    for (const char* name : {"TweenEngine.registry", "TweenEngine.fadeOverlay", "TweenEngine.idRandom"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    const std::string first = TweenEngine::GenerateTweenId()->ToUtf8();
    TweenEngine::TweenPositionTo(Make("moved"), OrvanEngine::Vector3(1.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(TweenEngine::CountTweens(), 1);
    Game::ResetGameStatics();
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
    EXPECT_EQ(TweenEngine::GenerateTweenId()->ToUtf8(), first);
}

}  // namespace
}  // namespace gametest
