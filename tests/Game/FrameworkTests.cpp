// The conventions game classes are written in: singletons, the statics
// reset between test cases, class names read as enumeration members, the
// check of methods called by name, and script exceptions of "Game.dll"
// classes.
#include <algorithm>

#include "Game/Framework/GameStatics.h"
#include "Game/Framework/ImageProbes.h"
#include "Game/Framework/GameImageProbe.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Liveness.h"
#include "ScriptAPI/Object.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/HandlerCheck.h"

namespace gametest {
namespace {

using OrvanEngine::GameObject;

class SingletonComponents : public GameTest {};

TEST_F(SingletonComponents, TwoSingletonClassesShareOneImageEachWithItsOwnRecord) {
    const sr::Image* image = sr::FindImage("GameTest");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ClassFromName("", "ManagerA"), ManagerA::StaticClass());
    EXPECT_EQ(image->ClassFromName("", "ManagerB"), ManagerB::StaticClass());
    // Their bases are two instances of the one generic definition, entered
    // in the game's image once.
    const sr::Class* baseA = ManagerA::StaticClass()->Parent();
    const sr::Class* baseB = ManagerB::StaticClass()->Parent();
    EXPECT_NE(baseA, baseB);
    EXPECT_EQ(baseA->GenericDefinition(), baseB->GenericDefinition());
    EXPECT_EQ(baseA->GenericDefinition(), sr::FindImage("Game")->ClassFromName("", "Singleton`1"));
    EXPECT_EQ(baseA->GetImage(), sr::FindImage("Game"));
    EXPECT_EQ(baseA->Parent(), OrvanEngine::ScriptBehaviour::StaticClass());

    EXPECT_EQ(ManagerA::get_Instance().get(), nullptr);
    sr::Ref<ManagerA> a = Add<ManagerA>(Make("a"));
    sr::Ref<ManagerB> b = Add<ManagerB>(Make("b"));
    EXPECT_EQ(ManagerA::get_Instance().get(), a.get());
    EXPECT_EQ(ManagerB::get_Instance().get(), b.get());
    EXPECT_EQ(a->awakes, 1);
}

TEST_F(SingletonComponents, ASecondInstanceIsRecordedAndTheFirstLivesOn) {
    sr::Ref<ManagerA> first = Add<ManagerA>(Make("first"));
    sr::Ref<ManagerA> second = Add<ManagerA>(Make("second"));
    EXPECT_EQ(ManagerA::get_Instance().get(), second.get());
    EXPECT_FALSE(first == nullptr);
    EXPECT_TRUE(first->get_enabled());
    // A destroyed instance stays recorded: null by the engine's test only.
    OrvanEngine::Object::DestroyImmediate(sr::Ref<OrvanEngine::Object>(second));
    EXPECT_TRUE(ManagerA::get_Instance() == nullptr);
    EXPECT_EQ(ManagerA::get_Instance().get(), second.get());
}

TEST_F(SingletonComponents, WaitForInstanceEndsAtOnceWhenALiveInstanceIsRecorded) {
    sr::Coro waiting = ManagerB::WaitForInstance();
    EXPECT_TRUE(waiting.MoveNext());  // none yet: one frame more
    EXPECT_TRUE(waiting.MoveNext());
    sr::Ref<ManagerB> b = Add<ManagerB>(Make("b"));
    EXPECT_FALSE(waiting.MoveNext());
    EXPECT_FALSE(ManagerB::WaitForInstance().MoveNext());
}

TEST_F(SingletonComponents, AComponentOfAnotherClassFailsTheCastAndIsNotRecorded) {
    scriptingtest::LogRecorder log;
    Add<Impostor>(Make("impostor"));
    EXPECT_EQ(log.With("InvalidCastException").size(), 1u);
    EXPECT_EQ(ManagerA::get_Instance().get(), nullptr);
}

TEST_F(SingletonComponents, TheRecordIsARootOfTheUnloadWalk) {
    sr::Ref<ManagerA> a = Add<ManagerA>(Make("a"));
    struct Seen {
        std::vector<System::Object*> objects;
    } seen;
    sr::LivenessState* state = sr::LivenessBegin(
        ManagerA::StaticClass(), 0,
        [](System::Object** objects, int count, void* user) {
            auto& list = static_cast<Seen*>(user)->objects;
            list.insert(list.end(), objects, objects + count);
        },
        &seen, nullptr, nullptr);
    sr::LivenessFromStatics(state);
    sr::LivenessEnd(state);
    EXPECT_EQ(seen.objects, (std::vector<System::Object*>{a.get()}));
}

// The listener resets the game's statics after every test case: the
// first case changes them, the second reads their declared values.
TEST_F(SingletonComponents, StaticsReset1_ACaseChangesTheStatics) {
    Add<ManagerA>(Make("a"));
    ManagerA::hits = 42;
    ManagerA::label = sr::Str("changed");
    ASSERT_NE(ManagerA::get_Instance().get(), nullptr);
}

TEST_F(SingletonComponents, StaticsReset2_TheNextCaseReadsTheirDeclaredValues) {
    EXPECT_EQ(ManagerA::hits, 5);
    EXPECT_EQ(ManagerA::label.get(), nullptr);
    EXPECT_EQ(ManagerA::get_Instance().get(), nullptr);
}

TEST(GameStatics, OneListHoldsTheImagesStaticFieldsAndSingletonRecords) {
    const std::vector<std::string> names = Game::GameStatics().Names();
    for (const char* name : {"GameKeptSingleton", "ManagerA.hits", "ManagerA.label", "ManagerA", "ManagerB"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(SingletonComponents, AClassNameReadsAsTheMemberOfThatName) {
    sr::Ref<ManagerB> b = Add<ManagerB>(Make("b"));
    sr::Ref<Game::GameSpareProbe> other = Add<Game::GameSpareProbe>(Make("other"));
    auto kindOf = [](const sr::Ref<OrvanEngine::Component>& component, bool ignoreCase) {
        sr::Ref<System::String> name = static_cast<System::Type*>(component->GetClass()->SystemType())->get_Name();
        return sr::EnumParse<ManagerKind>(name->View(), ignoreCase);
    };
    EXPECT_EQ(kindOf(b, false), ManagerKind::ManagerB);
    EXPECT_TRUE(sr::EnumIsDefined(sr::ClassOf<ManagerKind>(), u"ManagerB"));
    EXPECT_THROW(kindOf(other, false), sr::Error<System::ArgumentException>);
    EXPECT_THROW(sr::EnumParse<ManagerKind>(u"managerb", false), sr::Error<System::ArgumentException>);
}

// The UI kit's callbacks reach the click probe by name, with the clicked object.
TEST(HandlerCheck, TheImagesProbesAreReachedByName) {
    EXPECT_TRUE(MethodsFoundByName(Game::GameClickProbe::StaticClass(), {MessageReceiver("Clicked")}));
}

TEST(HandlerCheck, FindsWhatIsRegisteredAndNamesWhatIsNot) {
    const sr::Class* klass = Listener::StaticClass();
    EXPECT_TRUE(MethodsFoundByName(klass, {BusHandler("Scored"), BusHandler("AnyEvent"), InvokeTarget("Reload"),
                                           MessageReceiver("Reload"), CoroutineByName("Spin")}));
    const ::testing::AssertionResult result = MethodsFoundByName(
        klass, {BusHandler("Scored"), BusHandler("Reset"), InvokeTarget("Report"), CoroutineByName("Reload"),
                MessageReceiver("Missing")});
    ASSERT_FALSE(result);
    const std::string message = result.message();
    for (const char* line : {"Listener.OnReset (bus handler): not found by reflection",
                             "Listener.Report (Invoke target): takes parameters",
                             "Listener.Reload (coroutine): is no coroutine",
                             "Listener.Missing (message receiver): not found"})
        EXPECT_NE(message.find(line), std::string::npos) << line << "\n" << message;
    EXPECT_EQ(message.find("OnScored"), std::string::npos) << message;
}

class GameScriptExceptions : public GameTest {};

TEST_F(GameScriptExceptions, AnExceptionEscapingAMessageIsLoggedOnceAndTheSenderGoesOn) {
    sr::Ref<GameObject> go = Make("probe");
    sr::Ref<Game::GameImageProbe> probe = Add<Game::GameImageProbe>(go);
    scriptingtest::LogRecorder log;
    go->SendMessage(sr::Str("FailInMessage"));
    go->SendMessage(sr::Str("FailInMessage"));
    EXPECT_EQ(log.With("GameImageProbe failed in a message").size(), 2u);
    EXPECT_EQ(log.With("InvalidOperationException").size(), 2u);
}

}  // namespace
}  // namespace gametest
