// What every tween entry point shares: the pair builder, the normaliser of
// the caller's table and the launcher.
#include <string>
#include <vector>

#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/TweenTestSupport.h"

namespace gametest {
namespace {

using Game::DictionaryWrapper;
using Game::EasingKind;
using Game::TweenEngine;
using ObjectRef = sr::Ref<System::Object>;
namespace A = Game::TweenArg;

sr::Ref<sr::Array<ObjectRef>> LaunchPairs(std::vector<ObjectRef> items) {
    auto array = sr::NewArray<ObjectRef>(static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) (*array)[static_cast<int32_t>(i)] = items[i];
    return array;
}

std::vector<std::string> LaunchKeys(const DictionaryWrapper& table) {
    std::vector<std::string> keys;
    for (const DictionaryWrapper::Entry& entry : table) keys.push_back(entry.first->ToString()->ToUtf8());
    return keys;
}

class TweenLaunch : public GameTest {
protected:
    // A table form's order: normalise, then launch the copy.
    static void Launch(const sr::Ref<OrvanEngine::GameObject>& target, const sr::Ref<DictionaryWrapper>& table) {
        TweenEngine::LaunchTween(target, TweenEngine::NormalizeArgs(table));
    }
};

TEST_F(TweenLaunch, ThePairBuilderTakesKeyValuePairsAndRefusesAnOddCountOrAKeyTwice) {
    sr::Ref<DictionaryWrapper> empty = TweenEngine::MakeArgs(LaunchPairs({}));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_Count(), 0);
    EXPECT_EQ(TweenEngine::MakeArgs(LaunchPairs({sr::Str("duration")})), nullptr);
    EXPECT_EQ(TweenEngine::MakeArgs(LaunchPairs({sr::Str("a"), sr::Box(1), sr::Str("b")})), nullptr);

    sr::Ref<DictionaryWrapper> table =
        TweenEngine::MakeArgs(LaunchPairs({sr::Str("position"), sr::Box(1.5f), sr::Str("duration"), sr::Box(2)}));
    EXPECT_EQ(LaunchKeys(*table), (std::vector<std::string>{"position", "duration"}));
    EXPECT_EQ(sr::Unbox<int32_t>(table->TryGet("duration")), 2);  // numbers wait for the normaliser

    EXPECT_THROW(TweenEngine::MakeArgs(LaunchPairs({sr::Str("a"), sr::Box(1), sr::Str("a"), sr::Box(2)})),
                 sr::Error<System::ArgumentException>);
    EXPECT_THROW(TweenEngine::MakeArgs(LaunchPairs({nullptr, sr::Box(1)})), sr::Error<System::ArgumentNullException>);
}

TEST_F(TweenLaunch, TheNormaliserMakesNumbersFloatsInTheCallersTableAndKeysLowerCaseInItsCopy) {
    sr::Ref<DictionaryWrapper> given = DictionaryWrapper::New();
    given->Set("Duration", sr::Box(2));
    given->Set("DELAY", sr::Box(0.25));
    given->Set("Local", sr::Box(true));
    given->Set("Easing", sr::Box(EasingKind::Linear));
    given->Set("Count", sr::Box(int64_t{7}));
    given->Set("Name", sr::Str("Wobble"));
    sr::Ref<DictionaryWrapper> normal = TweenEngine::NormalizeArgs(given);
    EXPECT_EQ(LaunchKeys(*normal), (std::vector<std::string>{"duration", "delay", "local", "easing", "count", "name"}));
    EXPECT_EQ(sr::Unbox<float>(normal->TryGet("duration")), 2.0f);
    EXPECT_EQ(sr::Unbox<float>(normal->TryGet("delay")), 0.25f);
    // Other values stay as they were, texts keep their case.
    EXPECT_EQ(sr::Unbox<bool>(normal->TryGet("local")), true);
    EXPECT_EQ(sr::Unbox<EasingKind>(normal->TryGet("easing")), EasingKind::Linear);
    EXPECT_EQ(sr::Unbox<int64_t>(normal->TryGet("count")), 7);
    EXPECT_EQ(sr::Ref<System::String>(static_cast<System::String*>(normal->TryGet("name").get())), "Wobble");
    // The conversions reach the caller's table, the lower-case keys do not.
    EXPECT_EQ(sr::Unbox<float>(given->TryGet("Duration")), 2.0f);
    EXPECT_EQ(sr::Unbox<float>(given->TryGet("DELAY")), 0.25f);
    EXPECT_FALSE(given->ContainsKey("duration"));
    // Later changes to either table stay there.
    given->Set("Speed", sr::Box(1.0f));
    EXPECT_FALSE(normal->ContainsKey("speed"));

    // Keys lower-case whatever the current culture's rules.
    sr::Ref<System::Globalization::CultureInfo> before = System::Globalization::CultureInfo::get_CurrentCulture();
    System::Globalization::CultureInfo::set_CurrentCulture(
        System::Globalization::CultureInfo::GetCultureInfo("tr-TR").get());
    sr::Ref<DictionaryWrapper> turkish = TweenEngine::NormalizeArgs(TweenEngine::MakeArgs(LaunchPairs({sr::Str("ID"), sr::Str("x")})));
    System::Globalization::CultureInfo::set_CurrentCulture(before.get());
    EXPECT_TRUE(turkish->ContainsKey(A::Id));
}

TEST_F(TweenLaunch, AWholeNumberDurationReachesTheTweenAsAFloat) {
    sr::Ref<OrvanEngine::GameObject> cube = Make("cube");
    sr::Ref<DictionaryWrapper> given = TweenEngine::MakeArgs(LaunchPairs({sr::Str("Duration"), sr::Box(2)}));
    Launch(cube, given);
    std::vector<sr::Ref<TweenEngine>> tweens = TweensOn(cube);
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_EQ(tweens[0]->duration, 2.0f);
    EXPECT_EQ(sr::Unbox<float>(given->TryGet("Duration")), 2.0f);
    // The tween runs on the registry's table: the normalised copy, with an
    // id and its target.
    sr::Ref<DictionaryWrapper> registered = (*TweenEngine::Tweens())[0];
    EXPECT_EQ(tweens[0]->args.get(), registered.get());
    EXPECT_NE(registered.get(), given.get());
    EXPECT_EQ(tweens[0]->id->Length(), TweenEngine::IdLength);
    EXPECT_EQ(registered->TryGet(A::Target).get(), cube.get());
}

TEST_F(TweenLaunch, KeysEqualInLowerCaseLaunchNothing) {
    sr::Ref<OrvanEngine::GameObject> cube = Make("cube");
    sr::Ref<DictionaryWrapper> given = DictionaryWrapper::New();
    given->Set("delay", sr::Box(1.0f));
    given->Set("Delay", sr::Box(2.0f));
    EXPECT_THROW(Launch(cube, given), sr::Error<System::ArgumentException>);
    EXPECT_EQ(TweenEngine::Tweens()->get_Count(), 0);
    EXPECT_TRUE(TweensOn(cube).empty());
    // So does a value of none.
    sr::Ref<DictionaryWrapper> holed = DictionaryWrapper::New();
    holed->Set("onbeginargs", nullptr);
    EXPECT_THROW(Launch(cube, holed), sr::Error<System::NullReferenceException>);
    EXPECT_TRUE(TweensOn(cube).empty());
}

TEST_F(TweenLaunch, AGivenTargetAndIdStayTheNewestTableStandsInFront) {
    sr::Ref<OrvanEngine::GameObject> cube = Make("cube");
    sr::Ref<OrvanEngine::GameObject> other = Make("other");
    Launch(cube, TweenEngine::MakeArgs(LaunchPairs({sr::Str("id"), sr::Str("mine"), sr::Str("name"), sr::Str("first")})));
    Launch(cube, TweenEngine::MakeArgs(LaunchPairs({sr::Str("name"), sr::Str("second")})));
    sr::Ref<TweenEngine::Registry> tweens = TweenEngine::Tweens();
    ASSERT_EQ(tweens->get_Count(), 2);
    EXPECT_EQ((*tweens)[1]->TryGet(A::Id)->ToString(), "mine");
    const std::string made = (*tweens)[0]->TryGet(A::Id)->ToString()->ToUtf8();
    EXPECT_EQ(made.size(), 15u);
    std::vector<sr::Ref<TweenEngine>> onCube = TweensOn(cube);
    ASSERT_EQ(onCube.size(), 2u);
    EXPECT_EQ(onCube[0]->label, "first");
    EXPECT_EQ(onCube[1]->label, "second");
    EXPECT_EQ(onCube[1]->id, made.c_str());

    // A table naming another object keeps it: the component added to the
    // launch's object then finds no table of its own.
    Launch(cube, TweenEngine::MakeArgs(LaunchPairs({sr::Str("target"), other})));
    EXPECT_EQ((*tweens)[0]->TryGet(A::Target).get(), other.get());
    ASSERT_EQ(TweensOn(cube).size(), 3u);
    EXPECT_EQ(TweensOn(cube)[2]->args.get(), (*tweens)[1].get());  // the newest of the cube's own
}

}  // namespace
}  // namespace gametest
